/*
 * Wraps a combo box of stored records, each shown by name and carrying its database ID as item
 * data, with optional edit, save and remove buttons beside it. Entries are held twice: in the
 * entries list, which keeps names and IDs, and in the combo box, whose indices match that list one
 * for one because setList() fills both together. Selection changes flow through selected(), which
 * updates typedText and the remove button and emits entrySelected and idSelected. Saving and
 * removing check locally, ask the user where needed and hand the database work to the owner
 * through signals whose errText reference the receiver fills on failure.
 */
#include "kesudbselector.h"

#include "kesubasetext.h"
#include "kesucombobox.h"
#include "kesuicon.h"
#include "prompter.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

KesuDBSelector::KesuDBSelector(QWidget *parent, int buttons, int width)
    : QWidget(parent), source(nullptr), removeButton(nullptr), saveButton(nullptr), editButton(nullptr),
      combo(nullptr)
{
    QHBoxLayout *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    combo = new KesuComboBox(this);
    combo->setObjectName(QStringLiteral("combo"));
    // The policy starts as NoInsert, so inserts() stays false and no empty first entry is added
    // unless an owner changes the policy through comboBox().
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setEditable(false);
    // Duplicates are allowed because records with equal names are told apart by ID only.
    combo->setDuplicatesEnabled(true);
    combo->setInputMethodHints(Qt::ImhNoPredictiveText);
    layout->addWidget(combo);

    // Index changes made by the user reach selected() directly; changes made inside this class run
    // with signals blocked and are reported by an explicit selected() call instead, so each is
    // reported once.
    connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &KesuDBSelector::selected);
    // Both activated and typed text update typedText, which save() compares with the stored name.
    connect(combo, &QComboBox::textActivated, this, &KesuDBSelector::editTextChanged);
    connect(combo, &QComboBox::editTextChanged, this, &KesuDBSelector::editTextChanged);

    if (buttons & EditToggle) {
        editButton = new QPushButton(this);
        editButton->setObjectName(QStringLiteral("editButton"));
        editButton->setCheckable(true);
        editButton->setIcon(kesuIcon(KesuIconPencil));
        editButton->setChecked(false);
        editButton->setFixedSize(editButton->sizeHint());
        editButton->setToolTip(tr("ermöglicht die Bearbeitung des ausgewählten Eintrags"));
        connect(editButton, &QPushButton::toggled, this, &KesuDBSelector::toggleEdit);
        // The toggle starts disabled and stays so until setEditEnabled(true) is called on a
        // non-empty list.
        setEditEnabled(false);
        layout->addWidget(editButton);
    }
    if (buttons & SaveButton) {
        saveButton = new QPushButton(this);
        saveButton->setObjectName(QStringLiteral("saveButton"));
        saveButton->setIcon(kesuIcon(KesuIconSave));
        saveButton->setToolTip(tr("speichert den ausgewählten Eintrag in der Datenbank"));
        saveButton->setFocusPolicy(Qt::NoFocus);
        saveButton->setFixedSize(saveButton->sizeHint());
        connect(saveButton, &QPushButton::clicked, this, &KesuDBSelector::save);
        layout->addWidget(saveButton);
    }
    if (buttons & RemoveButton) {
        removeButton = new QPushButton(this);
        removeButton->setObjectName(QStringLiteral("removeButton"));
        removeButton->setIcon(kesuIcon(KesuIconDelete));
        removeButton->setToolTip(tr("löscht den ausgewählten Eintrag aus der Datenbank"));
        removeButton->setFixedSize(removeButton->sizeHint());
        removeButton->setFocusPolicy(Qt::NoFocus);
        connect(removeButton, &QPushButton::clicked, this, &KesuDBSelector::remove);
        layout->addWidget(removeButton);
    }

    // Example: width 300 with a 30-pixel save button and a 30-pixel remove button leaves a
    // 240-pixel combo box; the result never drops below 50.
    if (width <= 0) {
        combo->setMinimumWidth(200);
    } else {
        // The edit toggle is left out of the sum, as the selectors laid out by width
        // expect.
        int comboWidth = width;
        if (removeButton)
            comboWidth -= removeButton->width();
        if (saveButton)
            comboWidth -= saveButton->width();
        combo->setFixedWidth(qMax(50, comboWidth));
    }
}

KesuDBSelector::~KesuDBSelector() = default;

bool KesuDBSelector::inserts() const
{
    return combo->insertPolicy() != QComboBox::NoInsert;
}

void KesuDBSelector::setList(const QList<KesuDBString> &list)
{
    // The shown text is read before clear(), so the same name can be selected again in the new
    // list even if its index moved.
    const QString shown = combo->currentText();
    entries = list;
    if (inserts())
        entries.prepend(KesuDBString(QString(), 0));

    // The blocker keeps clear() and addItem() from firing currentIndexChanged for every item; the
    // single report comes from setCurrentText() below.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (const KesuDBString &entry : qAsConst(entries))
        combo->addItem(entry.name, entry.id);
    setCurrentText(shown, false);
    // An empty list leaves nothing to delete; otherwise selected() narrows this to stored entries.
    if (removeButton)
        removeButton->setEnabled(!entries.isEmpty());
}

void KesuDBSelector::setSource(QList<KesuDBString *> *list)
{
    source = list;
    reload();
}

void KesuDBSelector::reload()
{
    if (!source)
        return;
    // Null entries in the source are skipped; the copies keep the selector unaffected by later
    // changes to the pointed-to records until the next reload().
    QList<KesuDBString> copy;
    for (const KesuDBString *entry : qAsConst(*source)) {
        if (entry)
            copy.append(*entry);
    }
    setList(copy);
}

int KesuDBSelector::currentID()
{
    // With no current item, as with an empty list, the ID is 0, the same as an entry not yet
    // stored.
    if (combo->currentIndex() < 0)
        return 0;
    // The ID comes from the item data that setList() stored beside each name.
    return combo->currentData(Qt::UserRole).toInt();
}

QString KesuDBSelector::currentName()
{
    const int index = combo->currentIndex();
    // The name comes from entries, not from the combo text, so it stays the stored name while the
    // user types in the editable field.
    if (index < 0 || index >= entries.size())
        return QString();
    return entries.at(index).name;
}

void KesuDBSelector::setCurrentText(const QString &name, bool keepUnknown)
{
    // Names must match exactly, and the first match wins when names repeat; an empty name never
    // matches and falls through.
    if (!entries.isEmpty() && !name.isEmpty()) {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).name == name) {
                selectEntry(i);
                return;
            }
        }
    }
    // An unknown name can only be kept in an inserting selector: it is written into the empty
    // first entry, whose ID 0 marks it as not stored.
    if (keepUnknown && inserts() && combo->count() > 0) {
        combo->setCurrentIndex(0);
        combo->setItemText(0, name);
        combo->setEditText(name);
        return;
    }
    // Otherwise entry 0 is reported without moving the combo box; with an empty list selected()
    // reports nothing selected (null entry, ID 0).
    selected(0);
}

void KesuDBSelector::setCurrentID(int id)
{
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).id == id) {
            selectEntry(i);
            return;
        }
    }
}

void KesuDBSelector::selectEntry(int index)
{
    // Reported once, whether or not the index changes.
    {
        // currentIndexChanged fires only on a real change, and would duplicate the report below
        // when it does, so it is blocked and selected() is called directly.
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(index);
    }
    selected(index);
}

void KesuDBSelector::setMaxLength(int n)
{
    // Only an editable combo box has a line edit; n of 0 leaves its current limit untouched, and
    // 32767 is QLineEdit's default maximum.
    if (combo->lineEdit() && n != 0)
        combo->lineEdit()->setMaxLength(n > 0 ? n : 32767);  // negative: no limit
    // The visible width is sized for 80 percent of the maximum length: n = 30 gives room for 24
    // characters; zero or negative n gives 0.
    combo->setMinimumContentsLength(qMax(0, 8 * n / 10));
}

void KesuDBSelector::setEditEnabled(bool on)
{
    // An empty list never becomes editable; with a toggle only the toggle is enabled and the user
    // switches editing on, without one the field becomes editable at once.
    if (on && combo->count() > 0) {
        if (editButton)
            editButton->setEnabled(true);
        else
            combo->setEditable(true);
    } else {
        if (editButton)
            editButton->setEnabled(false);
        // The field becomes read-only directly; the toggle's checked state is not changed here, so
        // no save() runs.
        combo->setEditable(false);
    }
}

void KesuDBSelector::selected(int index)
{
    if (index >= 0 && index < entries.size()) {
        const KesuDBString &entry = entries.at(index);
        // Only stored entries (ID not 0) may be removed.
        if (removeButton)
            removeButton->setEnabled(entry.id != 0);
        typedText = entry.name;
        // The pointer refers into entries, which the next setList() replaces, so it is meant for
        // use during the signal only.
        emit entrySelected(&entry);
        emit idSelected(entry.id);
    } else {
        // Without a valid entry receivers get a null entry and ID 0.
        typedText.clear();
        emit entrySelected(nullptr);
        emit idSelected(0);
    }
}

void KesuDBSelector::editTextChanged(QString newText)
{
    typedText = newText;
}

void KesuDBSelector::toggleEdit()
{
    // Seeding typedText with the current name makes an untouched field compare equal in save();
    // switching the toggle off saves what was typed.
    const bool on = editButton && editButton->isChecked();
    combo->setEditable(on);
    if (on)
        typedText = currentName();  // editing starts from the stored name
    else
        save();
}

void KesuDBSelector::save()
{
    // An empty name or a missing current entry is refused here; otherwise a receiver of
    // checkEntryValid may refuse by filling the text.
    QString errText;
    const int index = combo->currentIndex();
    if (typedText.isEmpty())
        errText = tr("Ein leerer Eintrag kann nicht gespeichert werden!");
    else if (index < 0 || index >= entries.size())
        errText = tr("Der Eintrag ist unbekannt!");
    else
        emit checkEntryValid(errText);

    if (errText.isEmpty()) {
        QString message;
        bool done = false;
        // Three cases: name unchanged, where the owner reports other changes through
        // checkEntryChanged; renamed in a non-inserting selector, where the record is updated at
        // once and the combo item renamed when the owner accepts; renamed in an inserting
        // selector, where the user is asked below.
        if (typedText == currentName()) {
            emit checkEntryChanged(message);
        } else if (!inserts()) {
            emit updateCurrentEntry(message);
            if (message.isEmpty()) {
                combo->setItemText(index, typedText);
                done = true;
            }
        } else {
            // Names may come from imported files: shown as text, never as markup.
            message = tr("<html>Sie haben den Eintrag<br><b>%1</b> geändert in <b>%2</b>.")
                          .arg(currentName().toHtmlEscaped(), typedText.toHtmlEscaped());
        }

        // An empty message means there is nothing to store. An entry not yet stored (ID 0) is
        // inserted without a question.
        if (!done && !message.isEmpty()) {
            if (currentID() == 0) {
                emit insertCurrentEntry(errText);
            } else {
                message += QStringLiteral("<br><br>") + tr("Was wollen Sie tun?");
                QStringList buttons;
                buttons << tr("überschreiben");
                if (inserts())
                    buttons << tr("neu anlegen");
                buttons << kesuBaseText(KesuTextCancel);
                // Cancel is always last: inserting gives overwrite, new, cancel (cancel = 2);
                // otherwise overwrite, cancel (cancel = 1), so answer 1 is an insert only when the
                // new button exists.
                const int cancel = buttons.size() - 1;
                const int answer = Prompter::instance()->choice(this, QMessageBox::Question, questionTitle(), message,
                                                                buttons, cancel, cancel);
                if (answer == 0) {
                    emit updateCurrentEntry(errText);
                    if (errText.isEmpty())
                        combo->setItemText(combo->currentIndex(), typedText);
                } else if (answer == 1 && answer != cancel) {
                    emit insertCurrentEntry(errText);
                }
            }
        }
    }

    // Any error from the checks or from the owner's update or insert is shown once as a warning.
    if (!errText.isEmpty())
        Prompter::instance()->message(this, QMessageBox::Warning, questionTitle(), errText, QMessageBox::Ok,
                                      QMessageBox::Ok);
}

void KesuDBSelector::remove()
{
    // An entry with ID 0 exists only in the list, so there is nothing to delete and the user is
    // told instead.
    if (currentID() == 0) {
        Prompter::instance()->message(this, QMessageBox::Information, questionTitle(),
                                      tr("Der Eintrag befindet sich noch nicht in der Datenbank"), QMessageBox::Ok,
                                      QMessageBox::Ok);
        return;
    }
    // The confirmation defaults to No, so pressing Enter keeps the record.
    if (Prompter::instance()->message(this, QMessageBox::Question, questionTitle(),
                                      kesuBaseText(KesuTextDeleteEntry).arg(currentName()),
                                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QString errText;
    // The selector does not drop the entry itself; only the receiver acts on the database, and an
    // error text it sets is shown.
    emit removeCurrentEntry(errText);
    if (!errText.isEmpty())
        Prompter::instance()->message(this, QMessageBox::Warning, questionTitle(), errText, QMessageBox::Ok,
                                      QMessageBox::Ok);
}

QString KesuDBSelector::questionTitle() const
{
    // A selector sits inside a window; without a title of its own the question carries
    // that window's title.
    return windowTitle().isEmpty() ? window()->windowTitle() : windowTitle();
}
