/*
 * Wraps a dialog's contents in a frameless scroll area that fills the dialog and sizes it to the
 * contents, within the available area of the screen. The constructor puts the area into the
 * dialog's layout. setWidget then adds the contents, enables touch on the viewport, grabs gestures
 * there and fits the dialog. gestureEvent handles Ctrl+wheel zoom and gestures over the frame and
 * the contents alike. A finished long press becomes a context-menu event for the child under the
 * finger.
 */
#include "kesutoucharea.h"

#include "touchinput.h"
#include "windowplacement.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTapAndHoldGesture>
#include <QVBoxLayout>
#include <QWheelEvent>

KesuTouchArea::KesuTouchArea(QWidget *dialog)
    : QScrollArea(dialog)
{
    // Without a dialog the area goes into no layout, and fitToScreen later leaves every size
    // alone.
    if (dialog) {
        auto *layout = new QVBoxLayout(dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(this);
    }
    setAttribute(Qt::WA_AcceptTouchEvents);
    setAttribute(Qt::WA_TouchPadAcceptSingleTouchEvents);
    setFrameShape(QFrame::NoFrame);
    setFrameShadow(QFrame::Plain);
    setWidgetResizable(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

KesuTouchArea::~KesuTouchArea() = default;

void KesuTouchArea::setWidget(QWidget *content)
{
    if (content) {
        content->show();
        QScrollArea::setWidget(content);
    }
    QWidget *port = viewport();
    port->setAttribute(Qt::WA_AcceptTouchEvents);
    port->setAttribute(Qt::WA_TouchPadAcceptSingleTouchEvents);
    // The gestures are grabbed on the viewport, which receives the touches over the contents, so
    // their events come through viewportEvent rather than event().
    const Qt::GestureFlags flags = Qt::ReceivePartialGestures;
    port->grabGesture(Qt::PanGesture, flags);
    port->grabGesture(Qt::PinchGesture, flags);
    port->grabGesture(Qt::SwipeGesture, flags);
    port->grabGesture(Qt::TapAndHoldGesture, flags);
    fitToScreen();
}

void KesuTouchArea::fitToScreen()
{
    updateGeometry();
    adjustSize();
    QWidget *dialog = parentWidget();
    if (!dialog)
        return;
    // The dialog opens over its parent, on that parent's screen.
    dialog->resize(sizeHint().boundedTo(availableArea(dialog->parentWidget()).size()));
}

// The contents' hint plus 30 pixels each way, bounded in fitToScreen by the available area: a 400
// x 300 hint asks for 430 x 330, while a 900 x 1000 hint with 700 pixels of height available
// becomes 930 x 700, and the rest scrolls.
QSize KesuTouchArea::sizeHint() const
{
    if (QWidget *content = widget())
        return content->sizeHint() + QSize(30, 30);
    return QScrollArea::sizeHint();
}

void KesuTouchArea::keyPressEvent(QKeyEvent *event)
{
    const QScrollBar *bar = nullptr;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        bar = verticalScrollBar();
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        bar = horizontalScrollBar();
        break;
    default:
        QScrollArea::keyPressEvent(event);
        return;
    }
    // Nothing to scroll: the dialog gets the key (to move between fields).
    if (!bar || !bar->isVisible()) {
        event->ignore();
        return;
    }
    // With a visible bar the scroll area scrolls by the arrow key, and the dialog never sees it.
    QScrollArea::keyPressEvent(event);
}

// Wheel and gesture events over the frame arrive here, and those over the contents arrive through
// viewportEvent; both go through gestureEvent first.
bool KesuTouchArea::event(QEvent *event)
{
    if (gestureEvent(event))
        return true;
    return QScrollArea::event(event);
}

bool KesuTouchArea::viewportEvent(QEvent *event)
{
    if (gestureEvent(event))
        return true;
    return QScrollArea::viewportEvent(event);
}

bool KesuTouchArea::gestureEvent(QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (!(wheel->modifiers() & Qt::ControlModifier))
            return false;
        // One wheel notch is an angle delta of 120, so 120/8/15 gives one point; integer division
        // turns smaller deltas into 0 steps, which change nothing, though the event is still
        // taken.
        const int steps = wheel->angleDelta().y() / 8 / 15;
        int size = font().pointSize() + steps;
        // The size is capped at twice the application font and must stay above zero: with an
        // application font of 10 and an area font of 19, one notch up gives 20, and a further
        // notch stays at 20.
        size = qMin(size, 2 * QApplication::font().pointSize());
        if (size != font().pointSize() && size > 0) {
            QFont bigger(font());
            bigger.setPointSize(size);
            setFont(bigger);
            fitToScreen();
        }
        event->accept();
        return true;
    }
    if (event->type() == QEvent::Gesture) {
        auto *gestures = static_cast<QGestureEvent *>(event);
        // Only the long press acts; swipes, pans, taps and pinches are swallowed.
        if (auto *hold = static_cast<QTapAndHoldGesture *>(gestures->gesture(Qt::TapAndHoldGesture))) {
            if (hold->state() == Qt::GestureFinished) {
                const QPointF position = hold->position();
                tapAndHold(QPoint(int(position.x()), int(position.y())));
            }
        }
        event->accept();
        return true;
    }
    return false;
}

void KesuTouchArea::tapAndHold(const QPoint &globalPoint)
{
    const QPoint local = mapFromGlobal(globalPoint);
    QWidget *child = childAt(local);
    if (!child)
        return;
    if (!TouchInput::useTouchInput())
        return;
    // Sent at once to the child under the point, in that child's coordinates, with the reason
    // Mouse, as a right click would be.
    QContextMenuEvent request(QContextMenuEvent::Mouse, child->mapFromGlobal(globalPoint), globalPoint);
    QApplication::sendEvent(child, &request);
}
