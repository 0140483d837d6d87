#ifndef MENUFIXTURE_H
#define MENUFIXTURE_H

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTimer>
#include <QtTest>

namespace menufixture {

// Opens the context menu of `table` at `where` (in its viewport); once the menu is up,
// deletes `window`, the table's window, and then chooses the entry whose data is `entry`,
// as a user still could in a menu that outlives its table. Returns whether the entry was
// there to choose.
inline bool chooseAfterTheWindowWent(QAbstractScrollArea *table, const QPoint &where, QWidget *window, int entry)
{
    bool chosen = false;
    QTimer::singleShot(0, QCoreApplication::instance(), [window, entry, &chosen]() {
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        delete window;
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->data().toInt() == entry) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        }
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, table->viewport()->mapToGlobal(where));
    QApplication::sendEvent(table->viewport(), &event);
    return chosen;
}

} // namespace menufixture

#endif // MENUFIXTURE_H
