/*
 * Tests KesuTextView, a read-only view that fits its font to its width and pages through long text
 * on a timer. Text arrives through newText, and setFitMode decides whether a refit replaces the
 * document with one in a fitted font. The tests call timeout() by hand as one paging tick. The
 * first tick sets a start wait from the page's reading time, later ticks scroll by a step tied to
 * the pace, and at the end of the page the view counts endTicks before emitting endPage. Paging
 * runs while the view is shown with a positive pace and fit mode 1.
 */
#include "kesutextview.h"
#include "tumotest.h"

#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QWheelEvent>

class TestKesuTextView : public QObject
{
    Q_OBJECT

private:
    // Joins numbered rows with <br>, so each row becomes its own line of the HTML document.
    static QString lines(int count)
    {
        QStringList rows;
        for (int i = 1; i <= count; ++i)
            rows << QStringLiteral("%1. Mannschaft").arg(i);
        return rows.join(QStringLiteral("<br>"));
    }
    // Gives the height of one line in the document's default font, used to turn pixel heights into
    // line counts.
    static int lineHeight(const KesuTextView &view)
    {
        return QFontMetrics(view.document()->defaultFont()).height();
    }

private slots:
    void pagingNeedsAPaceAndFitModeOne_data();
    void pagingNeedsAPaceAndFitModeOne();
    void hidingStopsPaging();
    void sameFitModeDoesNotRefit();
    void refitLeavesTheOldDocumentToTheEventLoop();
    void fitModeZeroLeavesTheFont();
    void nullTextOnlyResets();
    void fitsTheWidth();
    void tinyViewGetsTwoPoints();
    void startWaitIsTheReadingTimeOfAPage();
    void scrollStepFollowsThePace_data();
    void scrollStepFollowsThePace();
    void shortTextWaitsThenEndsThePage();
    void inputIsIgnored();
    void sizeHintFollowsTheShares();
};

// The rows expect paging only when the pace is above zero and the fit mode is 1. A negative pace
// must also read back as zero or more.
void TestKesuTextView::pagingNeedsAPaceAndFitModeOne_data()
{
    QTest::addColumn<double>("pace");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("paging");
    QTest::newRow("pace 0") << 0.0 << 1 << false;
    QTest::newRow("negative pace") << -2.0 << 1 << false;
    QTest::newRow("mode 2") << 0.5 << 2 << false;
    QTest::newRow("mode 0") << 0.5 << 0 << false;
    QTest::newRow("mode 1") << 0.5 << 1 << true;
}

void TestKesuTextView::pagingNeedsAPaceAndFitModeOne()
{
    QFETCH(double, pace);
    QFETCH(int, mode);
    QFETCH(bool, paging);
    KesuTextView view(nullptr, pace);
    QVERIFY(view.pace() >= 0);
    view.resize(300, 200);
    view.setFitMode(mode);
    view.newText(lines(30));
    view.show();
    QCOMPARE(view.isPaging(), paging);
    QVERIFY(view.isReadOnly());
}

void TestKesuTextView::hidingStopsPaging()
{
    KesuTextView view(nullptr, 1);
    view.setFitMode(1);
    view.show();
    QVERIFY(view.isPaging());
    view.hide();
    QVERIFY(!view.isPaging());
    view.show();
    QVERIFY(view.isPaging());
    view.setPace(0);
    QVERIFY(!view.isPaging());
}

// Setting the fit mode already in effect keeps the same document, while changing it builds a new
// one.
void TestKesuTextView::sameFitModeDoesNotRefit()
{
    KesuTextView view(nullptr, 0);
    view.resize(300, 200);
    view.setFitMode(2);
    QTextDocument *fitted = view.document();
    view.setFitMode(2);
    QCOMPARE(view.document(), fitted);
    view.setFitMode(1);
    QVERIFY(view.document() != fitted);
}

// A refit runs within resize events, also while Qt walks the view's children to show
// them: the document it replaces, a child of the view, must not vanish under that walk.
void TestKesuTextView::refitLeavesTheOldDocumentToTheEventLoop()
{
    KesuTextView view(nullptr, 0);
    view.resize(300, 200);
    view.setFitMode(1);
    view.newText(QStringLiteral("Tabelle"));
    const QPointer<QTextDocument> replaced = view.document();
    view.refit();
    QVERIFY(view.document() != replaced);
    QVERIFY(replaced);
    // Processing DeferredDelete events is what finally destroys the replaced document, after which
    // the QPointer reads as null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!replaced);
}

// No fit mode is set here, and newText must leave the default font untouched.
void TestKesuTextView::fitModeZeroLeavesTheFont()
{
    KesuTextView view(nullptr, 0);
    view.resize(600, 400);
    const QFont before = view.document()->defaultFont();
    view.newText(QStringLiteral("Tabelle"));
    QCOMPARE(view.document()->defaultFont(), before);
}

// A null QString only resets the paging state: startTicks returns to -2, the same value seen after
// a page ends, and the document and text stay. An empty but non-null string is new text and
// replaces the document.
void TestKesuTextView::nullTextOnlyResets()
{
    KesuTextView view(nullptr, 0);
    view.resize(300, 200);
    view.setFitMode(1);
    view.newText(QStringLiteral("Tabelle"));
    QTextDocument *fitted = view.document();
    view.newText(QString());
    QCOMPARE(view.document(), fitted);
    QCOMPARE(view.toPlainText(), QStringLiteral("Tabelle"));
    QCOMPARE(view.startTicks(), -2);
    view.newText(QLatin1String(""));
    QVERIFY(view.toPlainText().isEmpty());
    QVERIFY(view.document() != fitted);
}

// The copy measures the view's HTML in the fitted font with wrapping off (text width -1), so its
// width is the widest line's natural width. That width must stay within 400 pixels of the 415
// pixel view, while the font still grows past 12 points.
void TestKesuTextView::fitsTheWidth()
{
    KesuTextView view(nullptr, 0);
    view.resize(415, 300);
    view.setFitMode(1);
    view.newText(QStringLiteral("1. Radsportverein"));
    QTextDocument measure;
    measure.setHtml(view.toHtml());
    measure.setDefaultFont(view.document()->defaultFont());
    measure.setTextWidth(-1);
    measure.adjustSize();
    QVERIFY(measure.size().width() <= 400);
    QVERIFY(view.document()->defaultFont().pointSize() > 12);
}

// In a 20 by 20 view the long line cannot fit, and the font size stops at 2 points instead of
// going lower.
void TestKesuTextView::tinyViewGetsTwoPoints()
{
    KesuTextView view(nullptr, 0);
    view.resize(20, 20);
    view.setFitMode(1);
    view.newText(QStringLiteral("Eine lange Zeile mit der Rangliste aller Gruppen"));
    QCOMPARE(view.document()->defaultFont().pointSize(), 2);
}

// The view is 12.5 lines high plus the frame, so a page step holds 12 whole lines. The start wait
// uses the formula checked in shortTextWaitsThenEndsThePage: 12 * 0.5 * 1000 / 100 = 60, minus
// one, gives 59.
void TestKesuTextView::startWaitIsTheReadingTimeOfAPage()
{
    KesuTextView view(nullptr, 0.5);
    view.setFitMode(1);
    view.setFitMode(0); // no refit: the font stays, paging is driven by hand
    view.newText(lines(60));
    const int lh = lineHeight(view);
    view.resize(300, 12 * lh + lh / 2 + 2 * view.frameWidth());
    view.show();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(view.verticalScrollBar()->pageStep() / lh, 12);
    view.timeout();
    QCOMPARE(view.startTicks(), 59);
}

// Each row gives a pace and how far each tick scrolls once scrolling has begun, with the single
// step fixed at 20. Smaller pace values scroll further per tick.
void TestKesuTextView::scrollStepFollowsThePace_data()
{
    QTest::addColumn<double>("pace");
    QTest::addColumn<int>("step");
    QTest::newRow("pace 0.5") << 0.5 << 4;
    QTest::newRow("pace 4") << 4.0 << 1;
    QTest::newRow("pace 0.1") << 0.1 << 20;
}

void TestKesuTextView::scrollStepFollowsThePace()
{
    QFETCH(double, pace);
    QFETCH(int, step);
    KesuTextView view(nullptr, pace);
    view.newText(lines(80));
    view.resize(300, 200);
    view.show();
    QCoreApplication::sendPostedEvents();
    QScrollBar *bar = view.verticalScrollBar();
    QVERIFY(bar->maximum() > 100);
    bar->setSingleStep(20);
    int ticks = 0;
    // Ticks run until the start wait is over and the first scroll happens. The 100000-call cap
    // makes a view that never scrolls fail instead of hanging.
    while (bar->value() == 0 && ticks++ < 100000)
        view.timeout();
    QCOMPARE(bar->value(), step);
    view.timeout();
    QCOMPARE(bar->value(), 2 * step);
}

// Three rows fit a 300 pixel high view, so nothing scrolls, and the start wait is the reading time
// of the whole document. If the document measures 3 lines, int(3 * 0.2 * 1000 / 100) − 1 gives 5
// ticks.
void TestKesuTextView::shortTextWaitsThenEndsThePage()
{
    KesuTextView view(nullptr, 0.2);
    view.newText(lines(3));
    view.resize(300, 300);
    view.show();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(view.verticalScrollBar()->maximum(), 0);
    QSignalSpy endPage(&view, &KesuTextView::endPage);
    const int documentLines = int(view.document()->size().height()) / lineHeight(view);
    view.timeout();
    QCOMPARE(view.startTicks(), int(documentLines * 0.2 * 1000 / 100) - 1);
    int ticks = 1;
    // The 1000-tick cap, shared by both loops, stops a view that never reaches the end from
    // looping forever.
    while (!view.atEndOfPage() && ticks < 1000) {
        view.timeout();
        ++ticks;
    }
    QVERIFY(view.atEndOfPage());
    QVERIFY(view.endTicks() > 0);
    while (endPage.isEmpty() && ticks < 1000) {
        view.timeout();
        ++ticks;
    }
    // After endPage the view leaves the end-of-page state, and startTicks is back at -2 for the
    // next page's wait.
    QCOMPARE(endPage.count(), 1);
    QVERIFY(!view.atEndOfPage());
    QCOMPARE(view.startTicks(), -2);
}

// The key and wheel events are consumed, since sendEvent returns true, but they move nothing. The
// context-menu event stays unaccepted, so it can pass on to the parent.
void TestKesuTextView::inputIsIgnored()
{
    KesuTextView view(nullptr, 0);
    view.newText(lines(80));
    view.resize(300, 200);
    view.show();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QVERIFY(QApplication::sendEvent(&view, &down));
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QVERIFY(QApplication::sendEvent(&view, &wheel));
    QCOMPARE(view.verticalScrollBar()->value(), 0);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5));
    QApplication::sendEvent(&view, &menu);
    QVERIFY(!menu.isAccepted());
}

// setContentSize takes shares of the parent's size in percent: 50 % of 1000 gives 500 wide, and 25
// % of 600 gives 150 high. A negative share brings back the plain size hint.
void TestKesuTextView::sizeHintFollowsTheShares()
{
    QWidget parent;
    parent.resize(1000, 600);
    auto *view = new KesuTextView(&parent, 0);
    const QSize plain = view->sizeHint();
    view->setContentSize(QSize(50, 25));
    QCOMPARE(view->sizeHint(), QSize(500, 150));
    view->setContentSize(QSize(50, -1));
    QCOMPARE(view->sizeHint(), plain);
}

TUMO_TEST_MAIN(TestKesuTextView)
#include "tst_kesutextview.moc"
