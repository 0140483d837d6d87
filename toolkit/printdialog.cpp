/*
 * Builds a window listing documents to output: a group box of radio buttons, one per creator given
 * to addCreator, an output row of five buttons and a close button. A click on a radio button
 * reaches auswahlChanged through idClicked, which enables only that creator's options widget and
 * the outputs its capability bits allow. Each output slot asks chosen() for the checked creator
 * and forwards to the matching call on it. The param value from the constructor or setParam goes
 * to every creator, including those added later.
 */
#include "printdialog.h"

#include "doccreator.h"
#include "kesubasetext.h"
#include "kesuicon.h"
#include "peltotitle.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

PrintDialog::PrintDialog(QWidget *parent, int param)
    : QDialog(parent), param(param)
{
    setWindowTitle(QStringLiteral("Pelto PrintDialog - Qt"));
    setWindowIcon(kesuIcon(KesuIconDiscGreen));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new PeltoTitle(kesuBaseText(KesuTextPrint), this));

    choiceBox = new QGroupBox(tr("Auswahl"), this);
    choiceGrid = new QGridLayout(choiceBox);
    choice = new QButtonGroup(this);
    choice->setExclusive(true);
    connect(choice, &QButtonGroup::idClicked, this, &PrintDialog::auswahlChanged);
    layout->addWidget(choiceBox);

    auto *outputBox = new QGroupBox(tr("Ausgabe"), this);
    auto *outputs = new QHBoxLayout(outputBox);
    outputs->addStretch(0);
    // Each button is followed by a stretch, and a stretch also comes before the first, so the
    // buttons spread evenly along the row; the button is returned so the member fields can keep
    // it.
    auto addButton = [&](int icon, const QString &text, void (PrintDialog::*slot)()) {
        auto *button = new QPushButton(kesuIcon(icon), text, outputBox);
        connect(button, &QPushButton::clicked, this, slot);
        outputs->addWidget(button);
        outputs->addStretch(0);
        return button;
    };
    printButton = addButton(26, kesuBaseText(KesuTextPrint), &PrintDialog::printAll);
    previewButton = addButton(27, kesuBaseText(KesuTextPrintPreview), &PrintDialog::previewAll);
    pdfButton = addButton(51, tr("PDF"), &PrintDialog::Pdf);
    // The "Office" button runs Html, which asks the creator for word(); "Excel" runs Xls, which
    // asks for excel().
    officeButton = addButton(48, tr("Office"), &PrintDialog::Html);
    excelButton = addButton(49, tr("Excel"), &PrintDialog::Xls);
    layout->addWidget(outputBox);

    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch(10);
    auto *closeButton = new QPushButton(kesuIcon(KesuIconClose), kesuBaseText(KesuTextClose), this);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
    closeRow->addWidget(closeButton);
    layout->addLayout(closeRow);
}

PrintDialog::~PrintDialog() = default;

void PrintDialog::addCreator(DocCreator *creator)
{
    if (!creator)
        return;
    // The application's documents are made for the dialog alone.
    if (!creator->parent())
        creator->setParent(this);
    // The id is taken before the creator is appended, so a button's id is always its creator's
    // index in creators, which chosen() and auswahlChanged rely on.
    const int id = creators.size();
    auto *button = new QRadioButton(creator->title(), choiceBox);
    choice->addButton(button, id);
    // The first creator goes one row above rowCount() and each later one at rowCount(), the row
    // after the last used: an empty grid counted as one row gives row 0, then row 1 for the
    // second.
    const int row = choiceGrid->rowCount() - (creators.isEmpty() ? 1 : 0);
    QWidget *options = creator->optionsWidget(choiceBox);
    choiceGrid->addWidget(button, row, 0, Qt::AlignVCenter);
    if (options) {
        choiceGrid->addWidget(options, row, 1, Qt::AlignVCenter);
        // Options stay disabled until their document is chosen; auswahlChanged reaches this widget
        // again through the same optionsWidget(choiceBox) call.
        options->setEnabled(false);
    }
    creators << creator;
    creator->setParam(param);
    // setChecked emits no idClicked, so the first document's selection is applied by calling
    // auswahlChanged directly.
    if (id == 0) {
        button->setChecked(true);
        // The keyboard starts at the documents, where the arrow keys choose one.
        button->setFocus();
        auswahlChanged(0);
    }
}

void PrintDialog::setParam(int value)
{
    param = value;
    for (DocCreator *creator : qAsConst(creators))
        creator->setParam(value);
}

void PrintDialog::auswahlChanged(int id)
{
    // Only the options of the chosen document are enabled; an id of -1 disables all of them.
    for (int i = 0; i < creators.size(); ++i) {
        if (QWidget *options = creators.at(i)->optionsWidget(choiceBox))
            options->setEnabled(i == id);
    }
    // With no valid choice, print and preview stay enabled but the file outputs are not; the
    // output slots then find no chosen creator and do nothing.
    if (id < 0 || id >= creators.size()) {
        printButton->setEnabled(true);
        previewButton->setEnabled(true);
        pdfButton->setEnabled(false);
        officeButton->setEnabled(false);
        excelButton->setEnabled(false);
        return;
    }
    // Each output follows its own bit: a creator reporting CanPrint | CanPdf enables print and PDF
    // only.
    const int bits = creators.at(id)->capabilities();
    printButton->setEnabled(bits & DocCreator::CanPrint);
    previewButton->setEnabled(bits & DocCreator::CanPreview);
    pdfButton->setEnabled(bits & DocCreator::CanPdf);
    excelButton->setEnabled(bits & DocCreator::CanSpreadsheet);
    officeButton->setEnabled(bits & DocCreator::CanWordProcessor);
}

DocCreator *PrintDialog::chosen() const
{
    const int id = choice->checkedId();
    // checkedId() is -1 while no button is checked, which gives nullptr.
    return id >= 0 && id < creators.size() ? creators.at(id) : nullptr;
}

void PrintDialog::printAll()
{
    if (DocCreator *creator = chosen())
        creator->print();
}

void PrintDialog::previewAll()
{
    if (DocCreator *creator = chosen())
        creator->preview();
}

void PrintDialog::Pdf()
{
    if (DocCreator *creator = chosen())
        creator->pdf();
}

void PrintDialog::Html()
{
    if (DocCreator *creator = chosen())
        creator->word();
}

void PrintDialog::Xls()
{
    if (DocCreator *creator = chosen())
        creator->excel();
}
