/*
 * Tests KesuTouchArea, a scroll area that fills its dialog and sizes the dialog to its contents
 * within the screen. Arrow keys and the plain wheel scroll it, and Control plus the wheel changes
 * the font size. Touch support goes through TouchInput, whose decision init() clears before each
 * test. TouchScreen and PresentKeyboard install themselves as the TouchDevices and
 * OnScreenKeyboard backends for as long as they live. With both present and a scripted answer,
 * tapAndHold sends a context-menu event to the widget under the point.
 */
#include "kesutoucharea.h"
#include "onscreenkeyboard.h"
#include "touchdevices.h"
#include "touchinput.h"
#include "tumotest.h"

#include <QDialog>
#include <QGestureEvent>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSwipeGesture>
#include <QPinchGesture>
#include <QVBoxLayout>

namespace {

// Contents of a fixed size.
class Contents : public QWidget
{
public:
    // The minimum size equals the hint, so the area cannot squeeze the contents and must scroll
    // when they exceed the viewport.
    explicit Contents(QSize size) : hint(size) { setMinimumSize(size); }
    QSize sizeHint() const override { return hint; }
    QSize hint;
};

// A field that notes where a context menu was asked for.
class Field : public QLineEdit
{
public:
    using QLineEdit::QLineEdit;
    QList<QPoint> requests;

protected:
    // Records the local position instead of opening a menu, so the test can check which point was
    // delivered.
    void contextMenuEvent(QContextMenuEvent *event) override { requests << event->pos(); }
};

class TouchScreen : public TouchDevices
{
public:
    // Installs itself on construction and removes itself on destruction, so the fake device lasts
    // only for the enclosing scope.
    TouchScreen() { TouchDevices::install(this); }
    ~TouchScreen() override { TouchDevices::install(nullptr); }
    QList<QTouchDevice::DeviceType> types() const override { return {QTouchDevice::TouchScreen}; }
};

class PresentKeyboard : public OnScreenKeyboard
{
public:
    PresentKeyboard() { OnScreenKeyboard::install(this); }
    ~PresentKeyboard() override { OnScreenKeyboard::install(nullptr); }
    bool isInstalled() const override { return true; }
    bool create() override { return true; }
};

// Builds a wheel event with Control held. 120 angle units are one wheel notch, and negative values
// turn the other way.
QWheelEvent ctrlWheel(int delta)
{
    return QWheelEvent(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, delta), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
}

} // namespace

class TestKesuTouchArea : public QObject
{
    Q_OBJECT

private:
    static QSize available() { return QGuiApplication::primaryScreen()->availableGeometry().size(); }

private slots:
    void init();
    void fillsTheDialogAndFitsTheScreen();
    void tallContentsScrollAndTakeTheArrowKeys();
    void arrowKeysGoToTheDialogWhenNothingScrolls();
    void controlWheelChangesTheFont();
    void fontGrowsToTwiceTheApplicationFont();
    void fontNeverReachesZero();
    void wheelWithoutControlScrolls();
    void gesturesDoNothingButAreConsumed();
    void longPressAsksForAContextMenuWithTouchOnly();
};

// QtTest runs init before each test function. It forgets any earlier touch-input decision and sets
// the application font to 9 points, the base that fontGrowsToTwiceTheApplicationFont relies on.
void TestKesuTouchArea::init()
{
    TouchInput::forget();
    QFont font = QApplication::font();
    font.setPointSize(9);
    QApplication::setFont(font);
}

void TestKesuTouchArea::fillsTheDialogAndFitsTheScreen()
{
    QDialog dialog;
    auto *area = new KesuTouchArea(&dialog);
    QCOMPARE(dialog.layout()->count(), 1);
    QCOMPARE(dialog.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(area->frameShape(), QFrame::NoFrame);
    QVERIFY(area->widgetResizable());
    area->setWidget(new Contents(QSize(600, 400)));
    // The hint is the contents' size plus 30 each way, so 600 by 400 becomes 630 by 430. The
    // dialog is resized to it, but no larger than the screen's available area.
    QCOMPARE(area->sizeHint(), QSize(630, 430));
    QCOMPARE(dialog.size(), QSize(630, 430).boundedTo(available()));
    QVERIFY(area->viewport()->testAttribute(Qt::WA_AcceptTouchEvents));
}

void TestKesuTouchArea::tallContentsScrollAndTakeTheArrowKeys()
{
    QDialog dialog;
    auto *area = new KesuTouchArea(&dialog);
    // Contents 500 pixels taller than the available screen push the dialog to the full available
    // height and need a vertical scroll bar.
    auto *contents = new Contents(QSize(600, available().height() + 500));
    area->setWidget(contents);
    QCOMPARE(dialog.height(), available().height());
    QCOMPARE(dialog.width(), qMin(630, available().width()));
    dialog.show();
    QCoreApplication::sendPostedEvents();
    QVERIFY(area->verticalScrollBar()->isVisible());
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    // A Down key that can scroll is accepted and moves the bar.
    QApplication::sendEvent(area, &down);
    QVERIFY(down.isAccepted());
    QVERIFY(area->verticalScrollBar()->value() > 0);
}

// Contents smaller than the viewport leave nothing to scroll, so every arrow key stays unaccepted
// and can reach the dialog.
void TestKesuTouchArea::arrowKeysGoToTheDialogWhenNothingScrolls()
{
    QDialog dialog;
    auto *area = new KesuTouchArea(&dialog);
    area->setWidget(new Contents(QSize(200, 100)));
    dialog.show();
    QCoreApplication::sendPostedEvents();
    for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(area, &press);
        QVERIFY(!press.isAccepted());
    }
}

// One notch up grows 10 points to 11, passes the font to the child field and resizes the dialog. A
// half notch (60) is accepted but leaves 11. Two notches down (−240), sent to the area itself
// rather than its viewport, go from 11 to 9.
void TestKesuTouchArea::controlWheelChangesTheFont()
{
    QDialog dialog;
    auto *area = new KesuTouchArea(&dialog);
    QFont font = area->font();
    font.setPointSize(10);
    area->setFont(font);
    auto *field = new QLineEdit;
    auto *contents = new QWidget;
    (new QVBoxLayout(contents))->addWidget(field);
    area->setWidget(contents);
    const QSize before = dialog.size();

    QWheelEvent notch = ctrlWheel(120);
    QVERIFY(QApplication::sendEvent(area->viewport(), &notch));
    QCOMPARE(area->font().pointSize(), 11);
    QCOMPARE(field->font().pointSize(), 11);
    QVERIFY(dialog.size() != before);

    QWheelEvent small = ctrlWheel(60);
    QVERIFY(QApplication::sendEvent(area->viewport(), &small));
    QVERIFY(small.isAccepted());
    QCOMPARE(area->font().pointSize(), 11);

    QWheelEvent back = ctrlWheel(-240);
    QVERIFY(QApplication::sendEvent(area, &back));
    QCOMPARE(area->font().pointSize(), 9);
}

// With the application font at 9 points from init, the limit is 18. Three notches up from 17 reach
// 18 and stop there.
void TestKesuTouchArea::fontGrowsToTwiceTheApplicationFont()
{
    KesuTouchArea area(nullptr);
    QFont font = area.font();
    font.setPointSize(17);
    area.setFont(font);
    for (int i = 0; i < 3; ++i) {
        QWheelEvent notch = ctrlWheel(120);
        QApplication::sendEvent(area.viewport(), &notch);
    }
    QCOMPARE(area.font().pointSize(), 18);
}

// A notch down at 1 point is consumed but leaves the size at 1.
void TestKesuTouchArea::fontNeverReachesZero()
{
    KesuTouchArea area(nullptr);
    QFont font = area.font();
    font.setPointSize(1);
    area.setFont(font);
    QWheelEvent toward = ctrlWheel(-120);
    QVERIFY(QApplication::sendEvent(area.viewport(), &toward));
    QCOMPARE(area.font().pointSize(), 1);
}

// Without Control the wheel scrolls the contents and leaves the font size as it was.
void TestKesuTouchArea::wheelWithoutControlScrolls()
{
    QDialog dialog;
    auto *area = new KesuTouchArea(&dialog);
    area->setWidget(new Contents(QSize(600, available().height() + 500)));
    dialog.show();
    QCoreApplication::sendPostedEvents();
    const int size = area->font().pointSize();
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(area->viewport(), &wheel);
    QVERIFY(area->verticalScrollBar()->value() > 0);
    QCOMPARE(area->font().pointSize(), size);
}

// The swipe and pinch are accepted by the viewport, yet neither scrolls nor changes the font.
void TestKesuTouchArea::gesturesDoNothingButAreConsumed()
{
    QDialog dialog;
    auto *area = new KesuTouchArea(&dialog);
    area->setWidget(new Contents(QSize(600, available().height() + 500)));
    dialog.show();
    const int size = area->font().pointSize();
    QSwipeGesture swipe;
    QPinchGesture pinch;
    QGestureEvent gestures(QList<QGesture *>{&swipe, &pinch});
    QVERIFY(QApplication::sendEvent(area->viewport(), &gestures));
    QCOMPARE(area->verticalScrollBar()->value(), 0);
    QCOMPARE(area->font().pointSize(), size);
}

void TestKesuTouchArea::longPressAsksForAContextMenuWithTouchOnly()
{
    QDialog dialog;
    auto *area = new KesuTouchArea(&dialog);
    auto *contents = new QWidget;
    auto *field = new Field;
    (new QVBoxLayout(contents))->addWidget(field);
    area->setWidget(contents);
    dialog.show();
    QCoreApplication::sendPostedEvents();
    const QPoint pressed = field->mapToGlobal(QPoint(7, 5));

    area->tapAndHold(pressed); // keyboard input: nothing
    QVERIFY(field->requests.isEmpty());

    // forget clears the earlier decision, so useTouchInput decides again with the fake touch
    // screen and keyboard installed and choice 1 scripted. The test expects that to turn touch
    // input on.
    TouchInput::forget();
    TouchScreen screen;
    PresentKeyboard keyboard;
    ScriptedPrompter::current()->answerChoice(1);
    QVERIFY(TouchInput::useTouchInput());
    area->tapAndHold(pressed);
    // The global press point is mapped back into the field, which receives the same local point
    // (7, 5) it came from.
    QCOMPARE(field->requests, QList<QPoint>{QPoint(7, 5)});

    area->tapAndHold(area->mapToGlobal(QPoint(-50, -50))); // nothing there
    QCOMPARE(field->requests.size(), 1);
}

TUMO_TEST_MAIN(TestKesuTouchArea)
#include "tst_kesutoucharea.moc"
