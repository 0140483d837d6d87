/*
 * Builds the column dialog for a registration list and turns what the user chooses into a
 * TuMoCsvImport::Mapping. The constructor places one label and combo box per field on a grid, at
 * the positions in the places table, and then adds the controls for defaults and master data.
 * After that, preselect picks columns when the header matches one of three known layouts. Each
 * combo box lists an empty entry first and then the header names, so an entry's index is its
 * column plus one, and mapping undoes that offset. mapColumns checks the reader's header, runs the
 * dialog modally through Prompter and, on OK, hands the mapping to the reader.
 */
#include "csvcolumndialog.h"

#include "addressdb.h"
#include "kesubasetext.h"
#include "nationselector.h"
#include "prompter.h"
#include "wertungsbogen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The texts passed here are marked with QT_TRANSLATE_NOOP, so that the translation
// update finds them in the context they are looked up in.
QString trImport(const char *text)
{
    // The lookup happens at run time, so a label follows the language that is loaded when the
    // dialog is built.
    return QCoreApplication::translate("AddressImport", text);
}

struct FieldPlace
{
    int row;
    int column;  // of the label; the selector stands right of it
};

// The grid places of the 24 fields, in field order.
const FieldPlace places[TuMoCsvImport::FieldCount] = {
    {0, 0}, {0, 3}, {1, 0}, {1, 3}, {2, 0}, {2, 3}, {2, 6}, {3, 0}, {3, 3}, {3, 6}, {4, 0}, {4, 3},
    {6, 0}, {6, 3}, {7, 0}, {7, 3}, {7, 6}, {10, 0}, {10, 3}, {10, 6}, {11, 0}, {14, 0}, {14, 3}, {14, 6}};

// Gives the label text for a field index, in the same order as places and the presets. Any index
// from 23 upward falls to the default phone label, whose place stands in row 14 under the
// emergency contact heading.
QString fieldLabel(int field)
{
    switch (field) {
    case 0: return AddressDB::labelText(AddressDB::LabelFirstName);
    case 1: return AddressDB::labelText(AddressDB::LabelFamilyName);
    case 2: return AddressDB::labelText(AddressDB::LabelBorn);
    case 3: return trImport(QT_TRANSLATE_NOOP("AddressImport", "Geschlecht"));
    case 4: return Wertungsbogen::text(Wertungsbogen::SheetUciId);
    case 5: return AddressDB::labelText(AddressDB::LabelNation);
    case 6: return trImport(QT_TRANSLATE_NOOP("AddressImport", "Sprache"));
    case 7: return AddressDB::labelText(AddressDB::LabelPostCode);
    case 8: return AddressDB::labelText(AddressDB::LabelCity);
    case 9: return AddressDB::labelText(AddressDB::LabelStreet);
    case 10: return AddressDB::labelText(AddressDB::LabelPhone);
    case 11: return AddressDB::labelText(AddressDB::LabelEmail);
    case 12: return Wertungsbogen::text(Wertungsbogen::SheetClub);
    case 13: return Wertungsbogen::text(Wertungsbogen::SheetFederation);
    case 14: return trImport(QT_TRANSLATE_NOOP("AddressImport", "Team"));
    case 15: return trImport(QT_TRANSLATE_NOOP("AddressImport", "Sportart"));
    case 16: return trImport(QT_TRANSLATE_NOOP("AddressImport", "Spielklasse"));
    case 17: return trImport(QT_TRANSLATE_NOOP("AddressImport", "Sportler"));
    case 18: return trImport(QT_TRANSLATE_NOOP("AddressImport", "Kommissär"));
    case 19: return trImport(QT_TRANSLATE_NOOP("AddressImport", "Verantwortlicher"));
    case 20: return trImport(QT_TRANSLATE_NOOP("AddressImport", "Fachwart"));
    case 21: return AddressDB::labelText(AddressDB::LabelFirstName);
    case 22: return AddressDB::labelText(AddressDB::LabelFamilyName);
    default: return AddressDB::labelText(AddressDB::LabelPhone);
    }
}

// Columns of the three known list layouts, field by field; -1 is no column.
const int presetKanton[TuMoCsvImport::FieldCount] = {2, 1, 20, 11, 0, 12, 13, 5, 6, 4, 8, 10,
                                                     15, 7, 16, 17, 18, -1, -1, -1, -1, 21, -1, 22};
const int presetNationalLicence[TuMoCsvImport::FieldCount] = {1, 0, 2, 3, 7, 4, 5, 15, 16, 17, 18, 19,
                                                              6, -1, -1, -1, -1, 9, 10, 11, 12, 13, -1, 14};
const int presetKRLizenz[TuMoCsvImport::FieldCount] = {1, 0, 2, -1, 12, -1, -1, 5, 6, 3, 7, 10,
                                                       19, 20, -1, -1, -1, 15, 14, 21, 16, -1, -1, -1};

} // namespace

CsvColumnDialog::CsvColumnDialog(QWidget *parent, const QStringList &header)
    : QDialog(parent)
{
    auto *grid = new QGridLayout(this);
    // Each field takes a label column and a selector column, and fields in one row start three
    // columns apart, so columns 2, 5 and 8 are the gaps between them. The listed rows are empty
    // spacers between the field blocks and the headings.
    for (int column : {2, 5, 8})
        grid->setColumnMinimumWidth(column, 20);
    for (int row : {5, 8, 12, 15, 18, 21})
        grid->setRowMinimumHeight(row, 20);

    QStringList items;
    // The empty first entry means no column, so entry k of a selector stands for header column k -
    // 1.
    items << QString();
    // The names as read; the last still ends with the line break, which a label need not show.
    items << header;
    for (int field = 0; field < TuMoCsvImport::FieldCount; ++field) {
        auto *selector = new QComboBox(this);
        selector->setEditable(false);
        for (const QString &item : qAsConst(items))
            selector->addItem(item.trimmed(), item);
        m_selectors << selector;
        grid->addWidget(new QLabel(fieldLabel(field), this), places[field].row, places[field].column);
        grid->addWidget(selector, places[field].row, places[field].column + 1);
    }

    auto *roles =
        new QLabel(QStringLiteral("<b>") + trImport(QT_TRANSLATE_NOOP("AddressImport", "Eigenschaften")), this);
    grid->addWidget(roles, 9, 0, 1, 2);
    auto *emergency =
        new QLabel(QStringLiteral("<b>") + trImport(QT_TRANSLATE_NOOP("AddressImport", "Notfall Kontakt")), this);
    grid->addWidget(emergency, 13, 0, 1, 2);
    const char *defaults =
        QT_TRANSLATE_NOOP("AddressImport", "<b>Vorgabewerte</b> (falls nicht in den Daten enhalten)");
    // Row 16 heads the defaults in row 17, and row 19 heads the master-data boxes in row 20.
    grid->addWidget(new QLabel(trImport(defaults), this), 16, 0, 1, 9);
    const char *masterData = QT_TRANSLATE_NOOP("AddressImport", "<b>Stammdaten</b> neue Werte übernehmen");
    grid->addWidget(new QLabel(trImport(masterData), this), 19, 0, 1, 9);

    grid->addWidget(new QLabel(trImport(QT_TRANSLATE_NOOP("AddressImport", "Geschlecht")), this), 17, 0);
    auto *genderBox = new QWidget(this);
    auto *genderLayout = new QHBoxLayout(genderBox);
    genderLayout->setContentsMargins(0, 0, 0, 0);
    // Ids 1 and 2 are the gender values that mapping hands on; with neither button checked,
    // checkedId gives -1, which mapping turns into 0.
    m_gender = new QButtonGroup(this);
    m_gender->setExclusive(true);
    auto *male = new QRadioButton(AddressDB::labelText(AddressDB::LabelMale), genderBox);
    auto *female = new QRadioButton(AddressDB::labelText(AddressDB::LabelFemale), genderBox);
    m_gender->addButton(male, 1);
    m_gender->addButton(female, 2);
    genderLayout->addWidget(male);
    genderLayout->addWidget(female);
    grid->addWidget(genderBox, 17, 1);
    grid->addWidget(new QLabel(AddressDB::labelText(AddressDB::LabelNation), this), 17, 3);
    m_nation = new NationSelector(this, QString());
    // No default nation until the user picks one: the selector would otherwise offer its
    // first code, and every row without a nation would silently get it.
    m_nation->setCurrentIndex(-1);
    m_nation->setEditText(QString());
    grid->addWidget(m_nation, 17, 4);
    grid->addWidget(new QLabel(Wertungsbogen::text(Wertungsbogen::SheetClub), this), 17, 6);
    m_club = new QLineEdit(this);
    grid->addWidget(m_club, 17, 7);

    const QString boxTexts[3] = {AddressDB::labelText(AddressDB::LabelNation), Wertungsbogen::text(Wertungsbogen::SheetFederation),
                                 trImport(QT_TRANSLATE_NOOP("AddressImport", "Spielklasse"))};
    // The box order sets the mask bit, because mapping shifts by the box's list index: nation is
    // bit 0, federation bit 1 and class bit 2.
    for (int i = 0; i < 3; ++i) {
        auto *box = new QCheckBox(boxTexts[i], this);
        m_masterData << box;
        grid->addWidget(box, 20, 1 + 3 * i);
    }

    m_ok = new QPushButton(kesuBaseText(KesuTextOk), this);
    grid->addWidget(m_ok, 22, 6);
    auto *cancelBox = new QWidget(this);
    auto *cancelLayout = new QHBoxLayout(cancelBox);
    cancelLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes Cancel to the right edge of its cell, next to OK in column 6.
    cancelLayout->addStretch(10);
    m_cancel = new QPushButton(kesuBaseText(KesuTextCancel), cancelBox);
    cancelLayout->addWidget(m_cancel);
    grid->addWidget(cancelBox, 22, 4);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // As the default button, OK accepts the dialog on Enter.
    m_ok->setDefault(true);

    preselect(items);
}

CsvColumnDialog::~CsvColumnDialog() = default;

// Chooses a preset by a name the header contains and requires enough columns for it; n also counts
// the empty entry, so n > 21 means at least 21 header columns. Kanton is tested first, so a header
// that holds several of these names gets that layout.
void CsvColumnDialog::preselect(const QStringList &items)
{
    const int n = items.size();
    const int *preset = nullptr;
    if (n > 21 && items.contains(QStringLiteral("Kanton")))
        preset = presetKanton;
    else if (n > 19 && items.contains(QStringLiteral("NationalLicence")))
        preset = presetNationalLicence;
    else if (n > 21 && items.contains(QStringLiteral("KRLizenz")))
        preset = presetKRLizenz;
    if (!preset)
        return;
    for (int field = 0; field < TuMoCsvImport::FieldCount; ++field) {
        // The value is shifted by one for the empty entry, so a preset -1 selects that empty
        // entry. Example: Kanton's birth date column 20 becomes entry 21, which exists when the
        // header has at least 21 columns.
        const int item = preset[field] + 1;
        // A preset column the header lacks leaves the selector without a choice.
        m_selectors.at(field)->setCurrentIndex(item < n ? item : -1);
    }
}

// Reverses the entry offset: entry 0 gives -1 and entry k gives column k - 1, while a selector
// left without a choice gives -2. columnValue reads an empty text for either negative value.
TuMoCsvImport::Mapping CsvColumnDialog::mapping() const
{
    TuMoCsvImport::Mapping m;
    for (const QComboBox *selector : m_selectors)
        m.columns << (selector->currentIndex() < 0 ? -2 : selector->currentIndex() - 1);
    m.gender = qMax(0, m_gender->checkedId());
    m.nation = m_nation->currentText();
    m.club = m_club->text();
    for (int i = 0; i < m_masterData.size(); ++i) {
        if (m_masterData.at(i)->isChecked())
            m.mask |= 1u << i;
    }
    return m;
}

void CsvColumnDialog::mapColumns(TuMoCsvImport *reader, QWidget *parent)
{
    // A header beyond any address list is refused before the selectors are filled with it;
    // the reader keeps the reason for the import's message.
    if (!reader->checkHeader())
        return;
    // readHeader rewinds the file, so the dialog shows the first row with at least two columns,
    // wherever checkHeader left the file.
    CsvColumnDialog dialog(parent, reader->readHeader());
    // If the dialog is rejected or closed, the reader keeps whatever mapping it had before.
    if (Prompter::instance()->exec(&dialog) != QDialog::Accepted)
        return;
    const TuMoCsvImport::Mapping m = dialog.mapping();
    qDebug() << "index map" << m.columns;
    qDebug() << "def value" << m.gender << m.nation << m.club;
    qDebug() << " flags:" << m.mask;
    reader->setMapping(m);
}
