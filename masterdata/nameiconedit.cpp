#include "nameiconedit.h"

#include "addressdb.h"
#include "blobhelpers.h"
#include "editorhelpers.h"
#include "logoinput.h"
#include "nameiconlisting.h"
#include "prompter.h"
#include "texthelpers.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

NameIconEdit::NameIconEdit(AddressDB *db, const NameIcon &record, int fields, const QString &title)
    : KesuDialog(nullptr, db, 0), current(record), saved(record), nameEdit(nullptr), longNameEdit(nullptr),
      logo(nullptr)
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
    updateWidgets();
}

NameIconEdit::~NameIconEdit() = default;

NameIconEdit *NameIconEdit::open(AddressDB *db, const NameIcon &record, int fields, const QString &title)
{
    if (record.id() != 0) {
        // Leagues, federations and nations count their IDs each on their own.
        const QWidgetList widgets = QApplication::allWidgets();
        for (QWidget *widget : widgets) {
            auto *editor = qobject_cast<NameIconEdit *>(widget);
            if (editor && editor->current.id() == record.id() && editor->current.isSameKind(record)) {
                editor->activate();
                return editor;
            }
        }
    }
    NameIconEdit *editor = new NameIconEdit(db, record, fields, title);
    editor->activate();
    return editor;
}

int NameIconEdit::currentID()
{
    return current.id();
}

bool NameIconEdit::isModified()
{
    return current != saved;
}

void NameIconEdit::updateWidgets()
{
    // Filled quietly: icon bytes that are not what the logo input would write stay as
    // they are until the user gives another picture.
    const QuietFilling quiet({nameEdit, longNameEdit, logo});
    if (nameEdit)
        nameEdit->setText(current.name());
    if (longNameEdit)
        longNameEdit->setText(current.longName());
    if (logo)
        logo->setLogo(current.icon());
}

void NameIconEdit::slotName(const QString &text)
{
    current.setName(text);
}

void NameIconEdit::slotLongName(const QString &text)
{
    current.setLongName(text);
}

void NameIconEdit::slotLogoInput()
{
    current.setIcon(logo->logoData("PNG"));
}

void NameIconEdit::message(QMessageBox::Icon icon, const QString &text)
{
    Prompter::instance()->message(this, icon, windowTitle(), text, QMessageBox::Ok, QMessageBox::Ok);
}

void NameIconEdit::test()
{
}

bool NameIconEdit::save()
{
    const bool missing = nameEdit ? current.name().isEmpty() : (longNameEdit && current.longName().isEmpty());
    if (missing) {
        message(QMessageBox::Critical, tr("Der Name MUSS eingetragen sein!"));
        return false;
    }
    bool ok;
    if (current.id() != 0) {
        ok = db && db->updateNameIcon(current);
    } else {
        ok = db && db->addNameIcon(current) >= 1;
        // Nothing was stored: the record stays a new one.
        if (!ok)
            current.setId(0);
    }
    if (!ok) {
        message(QMessageBox::Critical, plainMessageText(db ? db->lastErrorText() : QString()));
        return false;
    }
    saved = current;
    return true;
}

void NameIconEdit::undoAll()
{
    current = saved;
    updateWidgets();
}

void NameIconEdit::slotItemChanged(const NameIcon &item)
{
    if (item.id() == 0 || item.id() != current.id() || !item.isSameKind(current))
        return;
    saved.takeValues(item);
    if (saved == current)
        return;
    message(QMessageBox::Warning, tr("Daten NEU aus der Datenbank übernommen !"));
    current = saved;
    updateWidgets();
}

void NameIconEdit::slotItemRemoved(const NameIcon &item)
{
    if (item.id() == 0 || item.id() != current.id() || !item.isSameKind(current))
        return;
    if (askToKeepRemovedRecord(this)) {
        current.setId(0);
        save();
        return;
    }
    saved = current;
    close();
}
