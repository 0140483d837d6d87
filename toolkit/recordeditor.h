#ifndef RECORDEDITOR_H
#define RECORDEDITOR_H

#include "kesudb.h"
#include "kesudialog.h"
#include "prompter.h"
#include "texthelpers.h"

#include <QMessageBox>

#include <utility>

class QWidget;

// The editor of class `Editor` already showing record `id` is raised and returned; for
// ID 0 (a new record or a copy) or when there is none, a new editor is made from `args`,
// shown and returned. So a stored record never has two editors.
template <class Editor, class... Args>
Editor *raiseOrCreate(const char *className, int id, Args &&...args)
{
    if (id != 0) {
        if (auto *found = qobject_cast<Editor *>(KesuDialog::findOpen(className, id))) {
            found->activate();
            return found;
        }
    }
    Editor *editor = new Editor(std::forward<Args>(args)...);
    editor->activate();
    return editor;
}

// Asks, in an editor whose record was removed elsewhere, what becomes of the values it
// shows (Discard, the default, or Save); true when they are to be stored anew.
bool askToKeepRemovedRecord(QWidget *editor);

// Asks, in a window holding changes not yet saved, whether to save them (the default),
// discard them or go on editing (Abort, also for Escape); the window is raised first.
QMessageBox::StandardButton askToSaveChanges(QWidget *window);

// How the editor base reads and forgets a record's database ID. A record kind that keeps
// its ID in a plain member specialises it.
template <class Record>
struct RecordId
{
    static int of(const Record &record) { return record.id(); }
    static void forget(Record &record) { record.setId(0); }
};

// The half that every record editor shares: the record as shown and edited (`working`)
// and as last read or written (`saved`), compared by value to tell whether anything is
// unsaved; undo; and what becomes of the editor when its record is changed or removed
// elsewhere. The editor itself builds its window, fills it in showData(), checks and
// stores the record in save(), and connects the database signals of its record kind to
// its own slots, which hand over to takeOverStored() and recordRemovedElsewhere().
template <class Record>
class RecordEditor : public KesuDialog
{
public:
    int currentID() override { return RecordId<Record>::of(working); }
    bool isModified() override { return working != saved; }
    void undoAll() override
    {
        working = saved;
        showData();
    }

    const Record &record() const { return working; }
    const Record &savedRecord() const { return saved; }

protected:
    // A free-standing editor on `db`, starting with `record` as shown and as saved.
    RecordEditor(AddressDB *db, int mode, const Record &record = Record())
        : KesuDialog(nullptr, db, mode), working(record), saved(record)
    {
    }

    // Fills the widgets from the record without writing back into it.
    virtual void showData() = 0;

    // True when `id` is the ID of the stored record shown here; a new record has none.
    bool showsStored(int id) { return id > 0 && id == currentID(); }

    // The record as another window stored it becomes the saved state. What differs from
    // the values shown replaces them, after `notice` tells the user so; unsaved edits are
    // lost then, as the record elsewhere has the last word.
    void takeOverStored(const Record &stored, const QString &notice)
    {
        saved = stored;
        if (saved == working)
            return;
        message(QMessageBox::Warning, notice);
        working = saved;
        showData();
    }

    // The record was removed elsewhere: the user stores the values shown as a new record,
    // or the editor closes without them and without asking a second time.
    void recordRemovedElsewhere()
    {
        if (askToKeepRemovedRecord(this)) {
            RecordId<Record>::forget(working);
            save();
            return;
        }
        saved = working;
        close();
    }

    // Writes the record over the stored one, or as a new one that `add` gives its ID; a
    // failed insert leaves it a new record. A failed write shows the store's own text.
    template <class Store>
    bool writeRecord(Store *store, int (Store::*add)(Record &), bool (Store::*update)(Record &))
    {
        bool ok;
        if (currentID() == 0) {
            ok = store && (store->*add)(working) >= 1;
            if (!ok)
                RecordId<Record>::forget(working);
        } else {
            ok = store && (store->*update)(working);
        }
        if (!ok)
            message(QMessageBox::Critical, plainMessageText(store ? store->lastErrorText() : QString()));
        return ok;
    }

    // After the stored record could not be read: one that is there but damaged (a number
    // that is none) is named with the store's own text, so that the editor, which then
    // starts as a new record, is not taken for the record; one that is gone says nothing.
    void reportUnreadable(KesuDB *store)
    {
        if (store && store->lastErrorText() != KesuDB::errorText(KesuDB::ErrorOk))
            message(QMessageBox::Critical, plainMessageText(store->lastErrorText()));
    }

    // A message box titled like the editor, with one OK button.
    void message(QMessageBox::Icon icon, const QString &text)
    {
        Prompter::instance()->message(this, icon, windowTitle(), text, QMessageBox::Ok, QMessageBox::Ok);
    }

    Record working;
    Record saved;
};

#endif // RECORDEDITOR_H
