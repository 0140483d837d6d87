/*
 * Both constructors share setUp(). It stores the ID as the action's data, connects
 * triggered(bool), sets the shortcut and inserts the action before the first entry of the widget
 * whose ID is not smaller. insertMenu() does the same for a submenu's menu action, so that entries
 * and submenus keep one order by ID.
 */
#include "kesuaction.h"

#include <QMenu>
#include <QWidget>

KesuAction::KesuAction(QWidget *menu, const QString &text, QObject *receiver, const char *member,
                       const QKeySequence &shortcut, int id)
    : QAction(text, menu)
{
    setUp(menu, receiver, member, shortcut, id);
}

KesuAction::KesuAction(QWidget *menu, const QIcon &icon, const QString &text, QObject *receiver,
                       const char *member, const QKeySequence &shortcut, int id)
    : QAction(icon, text, menu)
{
    setUp(menu, receiver, member, shortcut, id);
}

void KesuAction::setUp(QWidget *menu, QObject *receiver, const char *member,
                       const QKeySequence &shortcut, int id)
{
    setData(id);
    if (receiver && member)
        connect(this, SIGNAL(triggered(bool)), receiver, member);
    if (!shortcut.isEmpty())
        setShortcut(shortcut);
    // Without a menu the action is only set up, not placed anywhere.
    if (!menu)
        return;
    if (QAction *before = insertionPoint(menu, id))
        menu->insertAction(before, this);
    else
        menu->addAction(this);
}

QAction *KesuAction::insertionPoint(const QWidget *widget, int id)
{
    // The widget's entries are scanned in their current order. An equal ID counts as a stop, so
    // with IDs 10, 20 and 30 present, a new 20 lands before the old 20.
    for (QAction *action : widget->actions()) {
        if (action->data().isValid() && action->data().toInt() >= id)
            return action;
    }
    return nullptr;
}

QAction *KesuAction::insertMenu(QMenu *menu, QMenu *submenu, int id)
{
    if (!menu || !submenu)
        return nullptr;
    QAction *before = insertionPoint(menu, id);
    QAction *menuAction = before ? menu->insertMenu(before, submenu) : menu->addMenu(submenu);
    // The ID is set on the menu action, so entries inserted later order themselves against the
    // submenu too.
    menuAction->setData(id);
    return menuAction;
}
