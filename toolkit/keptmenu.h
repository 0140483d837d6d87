#ifndef KEPTMENU_H
#define KEPTMENU_H

#include <functional>

class QAction;
class QMenu;
class QObject;

// Menus whose entries may wait with the window running (for a web answer, a file or
// colour dialog, an editor run modally) while Qt runs the menu: a button's menu or a
// context menu. An entry runs inside the menu's handling of the click; the window may
// close meanwhile and delete the menu's owner, and Qt goes on using the menu once the
// entry returns. Such a menu has no parent: its owner's end deletes it at once while no
// entry of it runs, else from the event loop once the last one has returned.
namespace KeptMenu {

// A menu without a parent that goes with `owner` as said above.
QMenu *create(QObject *owner);
// Runs `run` whenever `entry`, an entry of `menu` or of one of its submenus, is chosen;
// `context` is the connection's, as in QObject::connect(). `run` may wait.
void connectEntry(QMenu *menu, QAction *entry, QObject *context, const std::function<void()> &run);

} // namespace KeptMenu

#endif // KEPTMENU_H
