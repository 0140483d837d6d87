#ifndef WINDOWPLACEMENT_H
#define WINDOWPLACEMENT_H

#include <QRect>

class QScreen;
class QWidget;

// Where a window that sizes or places itself goes: fully on the screen that shows the
// window it belongs to, inside that screen's available area (the screen less its panels
// and docks), moved there and, when it is larger, shrunk to it. Every window of the
// program that chooses its own size or position goes through these functions, so that
// none opens partly off the screen or on another screen than the one the user works on.

// The screen that shows most of `widget`'s window; before that window is shown, the
// screen it will open on. Null only when there is no screen at all.
QScreen *screenShowing(const QWidget *widget);

// The available area of the screen that shows `widget`'s window; 1100 × 840 pixels at
// the origin when there is no screen.
QRect availableArea(const QWidget *widget);

// Fits the top-level `window` into the available area of the screen that shows `owner`
// (the window the user asked from; without one, the screen `window` opens on): shrunk
// when it is larger, with its minimum size too, then moved inside. A window never placed
// before is centred there; one that lies fully inside stays where it is. The window
// system's frame counts: once it is known (after the window is first shown), the window
// is fitted again with it.
void placeOnScreen(QWidget *window, const QWidget *owner = nullptr);

#endif // WINDOWPLACEMENT_H
