#include "keptmenu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

const QString entriesName = QStringLiteral("keptMenuEntries");

// The menu's count of its entries running, and whether its owner went meanwhile.
class Entries : public QObject
{
public:
    explicit Entries(QMenu *menu) : QObject(menu) { setObjectName(entriesName); }

    int running = 0;
    bool ownerGone = false;
};

} // namespace

QMenu *KeptMenu::create(QObject *owner)
{
    auto *menu = new QMenu;
    auto *entries = new Entries(menu);
    QObject::connect(owner, &QObject::destroyed, entries, [menu, entries] {
        if (entries->running > 0)
            entries->ownerGone = true;
        else
            delete menu;
    });
    return menu;
}

void KeptMenu::connectEntry(QMenu *menu, QAction *entry, QObject *context, const std::function<void()> &run)
{
    const QPointer<Entries> entries =
        static_cast<Entries *>(menu->findChild<QObject *>(entriesName, Qt::FindDirectChildrenOnly));
    QObject::connect(entry, &QAction::triggered, context, [menu, entries, run] {
        if (!entries) {
            run();
            return;
        }
        ++entries->running;
        run();
        // Posted from here, the deletion comes once the menu's handling of the click has
        // returned to the event loop, after Qt's last use of the menu.
        if (entries && --entries->running == 0 && entries->ownerGone)
            menu->deleteLater();
    });
}
