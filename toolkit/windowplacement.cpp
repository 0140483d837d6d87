#include "windowplacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// The frame the window system puts around the window, as far as it is known: a window
// system decorates a window only once it is shown, so before that the frame of the
// owner (a window of the same program on the same desktop) stands in.
QMargins knownFrame(const QWidget *window, const QWidget *owner)
{
    const QWindow *handle = window->windowHandle();
    if (handle && handle->handle() && !handle->frameMargins().isNull())
        return handle->frameMargins();
    if (owner && owner->window()->isVisible() && owner->window()->windowHandle())
        return owner->window()->windowHandle()->frameMargins();
    return QMargins();
}

void fit(QWidget *window, const QWidget *owner, const QMargins &frame)
{
    // The window system sizes a full-screen, maximised or minimised window itself.
    if (window->windowState() & (Qt::WindowFullScreen | Qt::WindowMaximized | Qt::WindowMinimized))
        return;
    const QRect area = availableArea(owner ? owner : window);
    const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    const QSize room = (area.size() - frameSize).expandedTo(QSize(1, 1));
    // A minimum larger than the screen would keep the window from fitting at all.
    if (window->minimumWidth() > room.width() || window->minimumHeight() > room.height())
        window->setMinimumSize(window->minimumSize().boundedTo(room));
    const QSize size = window->size().boundedTo(room);
    if (size != window->size())
        window->resize(size);

    // A window's position is that of its frame.
    QRect outer(window->pos(), window->size() + frameSize);
    const bool placedBefore = window->testAttribute(Qt::WA_Moved) || window->isVisible();
    if (!placedBefore || !area.contains(outer))
        outer.moveCenter(area.center());
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    if (outer.topLeft() != window->pos() || !window->testAttribute(Qt::WA_Moved))
        window->move(outer.topLeft());
}

const char fitterName[] = "windowPlacementFrameFitter";

// Fits the window again once the window system has shown it and its frame is known.
class FrameFitter : public QObject
{
public:
    explicit FrameFitter(QWidget *window)
        : QObject(window), window(window)
    {
        setObjectName(QLatin1String(fitterName));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == window && event->type() == QEvent::Show) {
            if (QWindow *handle = window->windowHandle())
                handle->installEventFilter(this);
        } else if (watched != window && event->type() == QEvent::Expose) {
            auto *handle = static_cast<QWindow *>(watched);
            if (handle->isExposed()) {
                handle->removeEventFilter(this);
                window->removeEventFilter(this);
                // After the expose has been handled, not within it.
                QPointer<QWidget> shown = window;
                QTimer::singleShot(0, window, [shown] {
                    if (shown && shown->isVisible())
                        fit(shown, nullptr, knownFrame(shown, nullptr));
                });
                setParent(nullptr);
                deleteLater();
            }
        }
        return false;
    }

private:
    QWidget *window;
};

} // namespace

QScreen *screenShowing(const QWidget *widget)
{
    if (!widget)
        return QGuiApplication::primaryScreen();
    const QWidget *window = widget->window();
    if (window->isVisible()) {
        if (QScreen *screen = QGuiApplication::screenAt(window->frameGeometry().center()))
            return screen;
    }
    return window->screen();
}

QRect availableArea(const QWidget *widget)
{
    const QScreen *screen = screenShowing(widget);
    return screen ? screen->availableGeometry() : QRect(0, 0, 1100, 840);
}

void placeOnScreen(QWidget *window, const QWidget *owner)
{
    if (!window || !window->isWindow())
        return;
    if (owner && owner->window() == window)
        owner = nullptr;
    // A window system that decorates windows itself tells their frame once the window
    // exists; fitting with it at once spares resizing the window after its first paint.
    if (!window->windowHandle())
        window->winId();
    fit(window, owner, knownFrame(window, owner));
    if (!window->isVisible() && !window->findChild<QObject *>(QLatin1String(fitterName), Qt::FindDirectChildrenOnly))
        new FrameFitter(window);
}
