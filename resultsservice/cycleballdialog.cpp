/*
 * Builds a dialog that first shows a waiting or failure text and then a grid of choice buttons,
 * with Abort rejecting it; a clicked choice stores the value carried in its button's property and
 * accepts the dialog.
 */
#include "cycleballdialog.h"

#include "kesubasetext.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

CycleballDialog::CycleballDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Vandor"));
    auto *layout = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    layout->addSpacing(10);
    m_grid = new QGridLayout;
    layout->addLayout(m_grid);
    layout->addSpacing(10);
    auto *row = new QHBoxLayout;
    row->addStretch(10);
    auto *abort = new QPushButton(kesuBaseText(KesuTextAbort), this);
    connect(abort, &QPushButton::clicked, this, &QDialog::reject);
    row->addWidget(abort);
    row->addStretch(10);
    layout->addLayout(row);
}

void CycleballDialog::setText(const QString &text)
{
    m_label->setText(text);
    // The reason of a failed read comes after the dialog is shown and is longer than the
    // waiting text: the dialog grows to show it whole, in lines of a readable width.
    m_label->setMinimumWidth(m_label->fontMetrics().averageCharWidth() * 60);
    adjustSize();
}

int CycleballDialog::rowsFor(int n)
{
    // Shrinks the rows to keep columns short: 25 choices give 13 rows in two columns, 31 give 10
    // rows, and 100 give 33 and then 17 rows in six columns; no choices still give one row.
    int rows = n;
    if (rows > 30)
        rows = (rows + 1) / 3;
    if (rows > 10)
        rows = (rows + 1) / 2;
    return qMax(rows, 1);
}

void CycleballDialog::setChoices(const QStringList &choices)
{
    const int rows = rowsFor(choices.size());
    for (int i = 0; i < choices.size(); ++i) {
        const QStringList parts = choices.at(i).split(QLatin1Char('|'));
        // A choice without a separator is skipped, yet its index still takes a grid cell and
        // leaves a gap there; with more than one separator, the text before the first is the label
        // and the text after the last is the value.
        if (parts.size() < 2)
            continue;
        auto *button = new QPushButton(parts.first(), this);
        button->setProperty("url", parts.last());
        connect(button, &QPushButton::clicked, this, &CycleballDialog::setValue);
        m_grid->addWidget(button, i % rows, i / rows);
    }
    m_label->setText(QStringLiteral("<p>") + tr("Bitte wählen Sie aus.") + QStringLiteral("<br>"));
    adjustSize();
}

void CycleballDialog::setValue()
{
    // Without a sending button, as in a direct call, the value stays as it was but the dialog is
    // still accepted.
    if (sender())
        m_value = sender()->property("url").toString();
    accept();
}
