/*
 * Builds the two-row choice: row 0 pairs a radio button with a template selector filled from the
 * competition headers of state 1, and row 1 pairs one with the file-import label. The radio
 * buttons sit in an exclusive group whose IDs equal their grid rows. selectionChanged() uses this
 * to enable the column-1 widget of the checked row and disable the other one. templateID() then
 * derives the answer from whether the selector is enabled.
 */
#include "tumocompetitionadmin_dialognew.h"

#include "kesudbselector.h"
#include "kesudbstring.h"
#include "tumodb.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TuMoCompetitionAdmin_DialogNew::TuMoCompetitionAdmin_DialogNew(QWidget *parent, TuMoDB *db)
    : QDialog(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Bitte wählen Sie, wie der neue Wettbewerb angelegt werden soll. "), this));

    grid = new QGridLayout;
    layout->addLayout(grid);
    // Column 2 holds no widget and takes the spare width.
    grid->setColumnStretch(2, 10);

    // The group is no widget; the dialog owns it all the same.
    group = new QButtonGroup;
    group->setParent(this);
    group->setExclusive(true);
    connect(group, QOverload<QAbstractButton *>::of(&QButtonGroup::buttonClicked), this,
            &TuMoCompetitionAdmin_DialogNew::selectionChanged);

    auto *fromTemplate = new QRadioButton(this);
    grid->addWidget(fromTemplate, 0, 0);
    // Button IDs equal the grid rows; selectionChanged() relies on that.
    group->addButton(fromTemplate, 0);
    auto *templateRow = new QWidget(this);
    auto *rowLayout = new QHBoxLayout(templateRow);
    rowLayout->setSpacing(0);
    rowLayout->setContentsMargins(0, 0, 10, 0);
    rowLayout->addWidget(new QLabel(tr("basiered auf <b>Vorlage</b>:"), templateRow));
    selector = new KesuDBSelector(templateRow, 0, -1);
    rowLayout->addWidget(selector);
    grid->addWidget(templateRow, 0, 1);
    // The template row is the default choice.
    fromTemplate->setChecked(true);

    auto *fromFile = new QRadioButton(this);
    grid->addWidget(fromFile, 1, 0);
    group->addButton(fromFile, 1);
    grid->addWidget(new QLabel(tr("basiered auf <b>Import</b> einer CSV, LIG oder TUMO Datei"), this), 1, 1);

    layout->addSpacing(10);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(10);
    auto *ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setDefault(true);
    // Only Ok is offered; closing the window rejects, and openNew() then does nothing.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(ok);
    buttons->addStretch(10);
    layout->addLayout(buttons);

    QList<TuMoCompetitionHeader> headers;
    QList<KesuDBString> templates;
    // Without a database, or when the query fails, the selector stays empty.
    if (db && db->getCompetitionHeadersOfState(headers, 1)) {
        for (const TuMoCompetitionHeader &header : qAsConst(headers))
            templates.append(KesuDBString(header.name, header.ID));
    }
    selector->setList(templates);

    // Called by hand because setChecked() does not emit buttonClicked; this disables the file row
    // at the start.
    selectionChanged();
}

TuMoCompetitionAdmin_DialogNew::~TuMoCompetitionAdmin_DialogNew() = default;

void TuMoCompetitionAdmin_DialogNew::selectionChanged()
{
    const int id = group->checkedId();
    // Walks every grid row; a row without a widget in column 1 is passed over.
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (QLayoutItem *item = grid->itemAtPosition(row, 1)) {
            if (QWidget *widget = item->widget())
                widget->setEnabled(row == id);
        }
    }
}

int TuMoCompetitionAdmin_DialogNew::templateID()
{
    // A disabled selector means that the file row is checked.
    if (!selector->isEnabled())
        return -1;
    return selector->currentID();
}
