/*
 * Checks KeptMenu, which creates a menu tied to an owner and connects its entries to handlers. The
 * menu goes with its owner, except that while an entry's handler is still running it outlives the
 * owner until the handler returns, and is deleted after that. The first test drives this through a
 * real button menu and nested event loops; the second uses a bare QObject owner to show the
 * ordinary case.
 */
#include "keptmenu.h"
#include "tumotest.h"

#include <QAction>
#include <QDialog>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

class TestKeptMenu : public QObject
{
    Q_OBJECT

private slots:
    void theMenuOutlivesItsOwnerWhileAnEntryWaits_data();
    void theMenuOutlivesItsOwnerWhileAnEntryWaits();
    void theMenuGoesWithItsOwnerWhenNoEntryRuns();
};

void TestKeptMenu::theMenuOutlivesItsOwnerWhileAnEntryWaits_data()
{
    QTest::addColumn<bool>("allWindows"); // as the program closes them on SIGTERM
    QTest::newRow("owner closed") << false;
    QTest::newRow("all windows closed") << true;
}

// An entry chosen from a button's menu waits with the window running; the window closed
// meanwhile is deleted, and the menu, which Qt uses again once the entry returns, stays
// until then and goes after.
void TestKeptMenu::theMenuOutlivesItsOwnerWhileAnEntryWaits()
{
    QFETCH(bool, allWindows);
    // QPointer turns null once the object is deleted, which is how the test tells that the owner
    // and the menu have gone. WA_DeleteOnClose makes closing the dialog delete it.
    QPointer<QDialog> owner = new QDialog;
    owner->setAttribute(Qt::WA_DeleteOnClose);
    auto *button = new QPushButton(QStringLiteral("Exportieren"), owner);
    QPointer<QMenu> menu = KeptMenu::create(owner);
    QAction *entry = menu->addAction(QStringLiteral("warten"));
    bool waited = false;
    bool keptAfterTheOwner = false;
    // The handler runs a nested event loop. A zero timer closes the owner, or all windows, from
    // inside that loop, and a 5 ms watch ends the loop once the QPointer shows the owner deleted.
    KeptMenu::connectEntry(menu, entry, owner, [&] {
        QEventLoop wait;
        QTimer::singleShot(0, [&] {
            if (allWindows)
                QApplication::closeAllWindows();
            else
                owner->close();
        });
        QTimer watch;
        connect(&watch, &QTimer::timeout, &wait, [&] {
            if (!owner)
                wait.quit();
        });
        watch.start(5);
        wait.exec();
        waited = true;
        // Recorded inside the handler, after the owner is gone: the menu must still exist at this
        // point.
        keptAfterTheOwner = !owner && menu;
    });
    button->setMenu(menu);
    owner->show();
    QVERIFY(QTest::qWaitForWindowExposed(owner));

    // showMenu blocks in the popup's own loop, so a 10 ms timer polls for the popup and clicks the
    // entry once the popup is up.
    QTimer chooser;
    connect(&chooser, &QTimer::timeout, [&] {
        auto *shown = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!shown)
            return;
        chooser.stop();
        QTest::mouseClick(shown, Qt::LeftButton, Qt::NoModifier, shown->actionGeometry(entry).center());
    });
    chooser.start(10);
    // Returns only after the entry was chosen and its handler, with its nested loop, has finished.
    button->showMenu();
    QVERIFY(waited);
    QVERIFY(keptAfterTheOwner);
    // QTRY keeps processing events, so a deletion of the menu done through the event loop is seen
    // here.
    QTRY_VERIFY(!menu);
}

void TestKeptMenu::theMenuGoesWithItsOwnerWhenNoEntryRuns()
{
    // A plain QObject owner with no window; triggering the entry here does not delete anything.
    auto *owner = new QObject;
    QPointer<QMenu> menu = KeptMenu::create(owner);
    bool ran = false;
    KeptMenu::connectEntry(menu, menu->addAction(QStringLiteral("los")), owner, [&ran] { ran = true; });
    menu->actions().first()->trigger();
    QVERIFY(ran);
    QVERIFY(menu);
    delete owner;
    // Without a running entry, the menu is gone as soon as the owner is deleted, with no events
    // processed in between.
    QVERIFY(!menu);
}

TUMO_TEST_MAIN(TestKeptMenu)
#include "tst_keptmenu.moc"
