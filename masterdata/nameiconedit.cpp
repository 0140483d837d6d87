/*
 * Edits one name-and-icon record in a form whose rows follow the field bits. Each field's change
 * slot writes into the working record, and showData fills the fields from it. save checks the
 * required name before writing and then takes the result as the saved state. open reuses an editor
 * that already shows the same stored record, and database change and removal signals act only in
 * the editor whose record has the same ID and kind.
 */
#include "nameiconedit.h"

#include "addressdb.h"
#include "blobhelpers.h"
#include "editorhelpers.h"
#include "logoinput.h"
#include "nameiconlisting.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

// Rows exist only for the bits that are set; the pointers of the others stay null, and every later
// use checks them.
NameIconEdit::NameIconEdit(AddressDB *db, const NameIcon &record, int fields, const QString &title)
    : RecordEditor(db, 0, record), nameEdit(nullptr), longNameEdit(nullptr), logo(nullptr)
{
    setWindowTitle(title);
    QVBoxLayout *box = new QVBoxLayout(this);
    QFormLayout *form = new QFormLayout;
    form->setSpacing(5);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (fields & NameIconShortName) {
        nameEdit = new QLineEdit(this);
        nameEdit->setObjectName(QStringLiteral("name"));
        form->addRow(tr("Name:"), nameEdit);
        connect(nameEdit, &QLineEdit::textChanged, this, &NameIconEdit::slotName);
    }
    if (fields & NameIconLongName) {
        longNameEdit = new QLineEdit(this);
        longNameEdit->setObjectName(QStringLiteral("longName"));
        // With both name fields the long one gets its own label; alone, it is the name. For
        // example, fields 6 (long name and icon) give the rows "Name:" and "Logo:".
        form->addRow((fields & NameIconShortName) ? tr("lange Bezeichnung:") : tr("Name:"), longNameEdit);
        connect(longNameEdit, &QLineEdit::textChanged, this, &NameIconEdit::slotLongName);
    }
    if (fields & NameIconIcon) {
        logo = new LogoInput(this, QSize(75, 75), true);
        logo->setObjectName(QStringLiteral("logo"));
        logo->setMaxSize(defaultLogoSize());
        form->addRow(tr("Logo:"), logo);
        connect(logo, &LogoInput::logoChanged, this, &NameIconEdit::slotLogoInput);
    }
    box->addLayout(form);
    buttonRow(box, SaveButton | HelpButton);
    if (db) {
        connect(db, &AddressDB::signalNameIconChanged, this, &NameIconEdit::slotItemChanged);
        connect(db, &AddressDB::signalNameIconRemoved, this, &NameIconEdit::slotItemRemoved);
    }
    // Filling comes last, once every field and connection exists.
    showData();
}

NameIconEdit::~NameIconEdit() = default;

NameIconEdit *NameIconEdit::open(AddressDB *db, const NameIcon &record, int fields, const QString &title)
{
    // A record with ID 0 is never matched, so each new record gets its own editor.
    if (record.id() != 0) {
        // Leagues, federations and nations count their IDs each on their own.
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets) {
            auto *editor = qobject_cast<NameIconEdit *>(widget);
            if (editor && editor->showsStored(record)) {
                editor->activate();
                return editor;
            }
        }
    }
    NameIconEdit *editor = new NameIconEdit(db, record, fields, title);
    editor->activate();
    return editor;
}

void NameIconEdit::showData()
{
    // Filled quietly: icon bytes that are not what the logo input would write stay as
    // they are until the user gives another picture.
    const QuietFilling quiet({nameEdit, longNameEdit, logo});
    if (nameEdit)
        nameEdit->setText(working.name());
    if (longNameEdit)
        longNameEdit->setText(working.longName());
    if (logo)
        logo->setLogo(working.icon());
}

void NameIconEdit::slotName(const QString &text)
{
    working.setName(text);
}

void NameIconEdit::slotLongName(const QString &text)
{
    working.setLongName(text);
}

void NameIconEdit::slotLogoInput()
{
    // Any picture change stores the input's picture as PNG bytes, replacing the record's icon
    // bytes.
    working.setIcon(logo->logoData("PNG"));
}

void NameIconEdit::test()
{
}

bool NameIconEdit::save()
{
    // The required name is the short one when its field exists, else the long one; with neither
    // field nothing is required. For example, fields 2 with an empty long name fail, and fields 4
    // never do.
    const bool missing = nameEdit ? working.name().isEmpty() : (longNameEdit && working.longName().isEmpty());
    if (missing) {
        message(QMessageBox::Critical, tr("Der Name MUSS eingetragen sein!"));
        return false;
    }
    // After a failed write the saved state keeps its old value.
    if (!writeRecord(db, &AddressDB::addNameIcon, &AddressDB::updateNameIcon))
        return false;
    saved = working;
    return true;
}

void NameIconEdit::slotItemChanged(const NameIcon &item)
{
    if (!showsStored(item))
        return;
    // The incoming values are laid over a copy of the saved state, not over the working record,
    // before takeOverStored takes it along with the notice.
    NameIcon stored = saved;
    stored.takeValues(item);
    takeOverStored(stored, tr("Daten NEU aus der Datenbank übernommen !"));
}

void NameIconEdit::slotItemRemoved(const NameIcon &item)
{
    if (showsStored(item))
        recordRemovedElsewhere();
}
