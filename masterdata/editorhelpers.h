#ifndef EDITORHELPERS_H
#define EDITORHELPERS_H

#include "kesudialog.h"

#include <QSignalBlocker>

#include <initializer_list>
#include <utility>
#include <vector>

class QObject;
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

// Holds back the change signals of the widgets an editor fills from its record, for as
// long as it lives: showing a record never writes back into it, so an editor that was
// only opened holds no change and the record keeps what it holds. Null widgets are
// passed over, for editors whose fields depend on the record's kind.
class QuietFilling
{
public:
    explicit QuietFilling(std::initializer_list<QObject *> widgets);
    QuietFilling(const QuietFilling &) = delete;
    QuietFilling &operator=(const QuietFilling &) = delete;

private:
    std::vector<QSignalBlocker> blockers;
};

#endif // EDITORHELPERS_H
