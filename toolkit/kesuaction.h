#ifndef KESUACTION_H
#define KESUACTION_H

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QString>

class QMenu;
class QObject;
class QWidget;

// A menu entry that carries its action ID (see ActionTexts) as data and places itself in
// its menu by that ID, so that entries added later by other windows fall into a fixed
// order among the frame's own. Entries without an ID are passed over by the ordering.
class KesuAction : public QAction
{
public:
    // `member` is a slot in SLOT() form, connected to triggered(bool); a null receiver
    // or member leaves the entry unconnected.
    KesuAction(QWidget *menu, const QString &text, QObject *receiver, const char *member,
               const QKeySequence &shortcut, int id);
    KesuAction(QWidget *menu, const QIcon &icon, const QString &text, QObject *receiver,
               const char *member, const QKeySequence &shortcut, int id);

    // Inserts the submenu before the first entry whose ID is not less than `id` (else at
    // the end) and gives the submenu's menu action the ID; returns that menu action.
    static QAction *insertMenu(QMenu *menu, QMenu *submenu, int id);
    // The entry of `widget` before which an entry with `id` belongs, or nullptr for the end.
    static QAction *insertionPoint(const QWidget *widget, int id);

private:
    void setUp(QWidget *menu, QObject *receiver, const char *member,
               const QKeySequence &shortcut, int id);
};

#endif // KESUACTION_H
