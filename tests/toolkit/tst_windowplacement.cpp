#include "tumotest.h"
#include "windowplacement.h"

#include <QScreen>
#include <QWidget>

// Windows that size or place themselves open fully on the screen, with their frame.
class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void windowOpensFullyOnTheScreen_data();
    void windowOpensFullyOnTheScreen();
    void windowOpensOnTheOwnersScreen();
};

void TestWindowPlacement::windowOpensFullyOnTheScreen_data()
{
    // The test screen is 800 × 600; a position of (-1, -1) means never placed.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QString>("where");
    QTest::newRow("never placed") << QSize(300, 200) << QSize() << QPoint(-1, -1) << "centred";
    QTest::newRow("placed on the screen") << QSize(300, 200) << QSize() << QPoint(100, 50) << "where it was";
    QTest::newRow("partly below the screen") << QSize(300, 200) << QSize() << QPoint(400, 500) << "centred";
    QTest::newRow("left of the screen") << QSize(300, 200) << QSize() << QPoint(-250, 10) << "centred";
    QTest::newRow("taller than the screen") << QSize(640, 700) << QSize() << QPoint(-1, -1) << "centred";
    QTest::newRow("the screen's size") << QSize(800, 600) << QSize() << QPoint(0, 0) << "centred";
    QTest::newRow("minimum larger than the screen") << QSize(900, 700) << QSize(900, 700) << QPoint(-1, -1)
                                                    << "centred";
}

void TestWindowPlacement::windowOpensFullyOnTheScreen()
{
    QFETCH(QSize, size);
    QFETCH(QSize, minimum);
    QFETCH(QPoint, position);
    QFETCH(QString, where);
    QWidget window;
    if (minimum.isValid())
        window.setMinimumSize(minimum);
    window.resize(size);
    if (position != QPoint(-1, -1))
        window.move(position);
    placeOnScreen(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect area = window.screen()->availableGeometry();
    QTRY_VERIFY(area.contains(window.frameGeometry()));
    if (where == QLatin1String("where it was"))
        QCOMPARE(window.pos(), position);
    else // by the frame at most, which is known only once the window is shown
        QVERIFY((window.frameGeometry().center() - area.center()).manhattanLength() <= 4);
    // Shrunk only as far as the screen needs.
    const QSize frame = window.frameGeometry().size() - window.size();
    QCOMPARE(window.size(), size.boundedTo(area.size() - frame));
}

// A window the user asked for from another window opens on that window's screen, and
// takes that window's frame into account before it has one of its own.
void TestWindowPlacement::windowOpensOnTheOwnersScreen()
{
    QWidget owner;
    owner.resize(200, 100);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QWidget window;
    window.resize(800, 600);
    placeOnScreen(&window, &owner);
    QCOMPARE(screenShowing(&window), screenShowing(&owner));
    const QRect area = availableArea(&owner);
    // Already before it is shown.
    const QSize frame = owner.frameGeometry().size() - owner.size();
    QVERIFY(area.contains(QRect(window.pos(), window.size() + frame)));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(area.contains(window.frameGeometry()));
}

TUMO_TEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
