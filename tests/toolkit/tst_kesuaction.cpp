/*
 * Checks that a KesuAction created on a menu inserts itself among that menu's actions by the
 * integer id in its data, and that KesuAction::insertMenu does the same for submenus. Each test
 * builds its own QMenu. fileMenu lays down the entries with ids 98, 99 and 109 that other entries
 * are placed around, and ids reads the resulting order back, giving -1 for actions that carry no
 * id.
 */
#include "kesuaction.h"
#include "tumotest.h"

#include <QMenu>

class TestKesuAction : public QObject
{
    Q_OBJECT

public slots:
    // Public slot that the string-based SLOT connection in the last test reaches; triggered counts
    // its calls.
    void record() { ++triggered; }

private:
    int triggered = 0;

    // An action whose data is invalid shows as -1, so untagged entries stay visible in the
    // compared list.
    static QList<int> ids(const QWidget &menu)
    {
        QList<int> result;
        for (QAction *action : menu.actions())
            result << (action->data().isValid() ? action->data().toInt() : -1);
        return result;
    }
    // The frame's File menu: separator 98, Quit 99, separator 109.
    void fileMenu(QMenu &menu)
    {
        // Separators carry ids through setData as well, so new entries are placed around them like
        // around any other entry.
        menu.addSeparator()->setData(98);
        new KesuAction(&menu, QStringLiteral("Quit"), nullptr, nullptr, QKeySequence(), 99);
        menu.addSeparator()->setData(109);
    }

private slots:
    void entriesPlaceThemselvesByTheirId_data();
    void entriesPlaceThemselvesByTheirId();
    void sameIdGoesBeforeTheExistingOne();
    void entriesWithoutIdArePassedOver();
    void submenusTakePartInTheOrder();
    void connectsAndTakesShortcutAndIcon();
};

void TestKesuAction::entriesPlaceThemselvesByTheirId_data()
{
    QTest::addColumn<QList<int>>("added");
    QTest::addColumn<QList<int>>("order");
    // A single entry with id 12 goes before 98, the first larger id, and so ends up at the top.
    QTest::newRow("12 first") << QList<int>{12} << QList<int>{12, 98, 99, 109};
    QTest::newRow("10 before 12") << QList<int>{12, 10} << QList<int>{10, 12, 98, 99, 109};
    QTest::newRow("13 after 12") << QList<int>{12, 13} << QList<int>{12, 13, 98, 99, 109};
    // 105 lands between 99 and 109; 150, larger than every id present, is appended at the end.
    QTest::newRow("105 before 109") << QList<int>{105} << QList<int>{98, 99, 105, 109};
    QTest::newRow("150 at the end") << QList<int>{150} << QList<int>{98, 99, 109, 150};
}

void TestKesuAction::entriesPlaceThemselvesByTheirId()
{
    QFETCH(QList<int>, added);
    QFETCH(QList<int>, order);
    QMenu menu;
    fileMenu(menu);
    for (int id : added)
        new KesuAction(&menu, QString::number(id), nullptr, nullptr, QKeySequence(), id);
    QCOMPARE(ids(menu), order);
}

void TestKesuAction::sameIdGoesBeforeTheExistingOne()
{
    QMenu menu;
    fileMenu(menu);
    // A new entry with the same id as an existing one goes in front of it: index 1 after the
    // separator 98, which pushes Quit to index 2.
    auto *second = new KesuAction(&menu, QStringLiteral("zweites"), nullptr, nullptr, QKeySequence(), 99);
    QCOMPARE(menu.actions().at(1), second);
    QCOMPARE(menu.actions().at(2)->text(), QStringLiteral("Quit"));
}

void TestKesuAction::entriesWithoutIdArePassedOver()
{
    QMenu menu;
    // The untagged action stays first. Entries 20 and then 10 are ordered among themselves only,
    // giving -1, 10, 20.
    QAction *plain = menu.addAction(QStringLiteral("Fusion"));
    new KesuAction(&menu, QStringLiteral("a"), nullptr, nullptr, QKeySequence(), 20);
    new KesuAction(&menu, QStringLiteral("b"), nullptr, nullptr, QKeySequence(), 10);
    QCOMPARE(ids(menu), (QList<int>{-1, 10, 20}));
    QCOMPARE(menu.actions().first(), plain);
}

void TestKesuAction::submenusTakePartInTheOrder()
{
    QMenu menu;
    new KesuAction(&menu, QStringLiteral("Sprache"), nullptr, nullptr, QKeySequence(), 110);
    QMenu style(QStringLiteral("Style"));
    // insertMenu returns the action that holds the submenu, tagged with id 103 and ordered like
    // any other entry.
    QAction *styleAction = KesuAction::insertMenu(&menu, &style, 103);
    QCOMPARE(styleAction->data().toInt(), 103);
    QCOMPARE(styleAction->menu(), &style);
    QMenu names(QStringLiteral("Namen Format"));
    KesuAction::insertMenu(&menu, &names, 140);
    new KesuAction(&menu, QStringLiteral("Schrift"), nullptr, nullptr, QKeySequence(), 101);
    auto *between = new KesuAction(&menu, QStringLiteral("x"), nullptr, nullptr, QKeySequence(), 120);
    QCOMPARE(ids(menu), (QList<int>{101, 103, 110, 120, 140}));
    // 120 falls between 110 and the submenu 140, so it is at index 3.
    QCOMPARE(menu.actions().at(3), between);
}

void TestKesuAction::connectsAndTakesShortcutAndIcon()
{
    QMenu menu;
    QIcon icon(QPixmap(8, 8));
    // Connected through the SLOT string to record. The shortcut, icon, parent and id given here
    // must all be kept by the action.
    auto *quit = new KesuAction(&menu, icon, QStringLiteral("Quit"), this, SLOT(record()),
                                QKeySequence(QKeySequence::Quit), 99);
    QCOMPARE(quit->data().toInt(), 99);
    QCOMPARE(quit->shortcut(), QKeySequence(QKeySequence::Quit));
    QVERIFY(!quit->icon().isNull());
    QCOMPARE(quit->parent(), &menu);
    quit->trigger();
    QCOMPARE(triggered, 1);
    // Passing no slot leaves the action unconnected, so triggering it does not change the count;
    // an empty key sequence leaves no shortcut.
    auto *unconnected = new KesuAction(&menu, QStringLiteral("x"), this, nullptr, QKeySequence(), 1);
    unconnected->trigger();
    QCOMPARE(triggered, 1);
    QVERIFY(unconnected->shortcut().isEmpty());
}

TUMO_TEST_MAIN(TestKesuAction)
#include "tst_kesuaction.moc"
