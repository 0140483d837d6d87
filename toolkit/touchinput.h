#ifndef TOUCHINPUT_H
#define TOUCHINPUT_H

#include <QFont>
#include <QSize>
#include <QString>

// The once-per-run choice between touch and keyboard input, and the touch look that goes
// with it. The choice is asked at the first call, when a touch screen and the on-screen
// keyboard are present, and read by every window that behaves differently for touch.
// The main-window frame offers it as ApplicationWindow::useTouchInput().
class TouchInput
{
public:
    // The decision: -1 before the first question, 0 keyboard, 1 touch.
    static int decision();
    // Asks once and returns whether touch input was chosen.
    static bool useTouchInput();
    // Forgets the decision, so that the next call asks again (tests, a new frame).
    static void forget();

    // The touch look for the whole application: style, global strut, font, the combo-box
    // arrow "arrowDown.png" in the working directory and the style sheet.
    static void setupTouchStyle(const QFont &frameFont);
    // The size of 5 mm in pixels at these dots per inch (cut to whole pixels).
    static QSize touchUnit(qreal dpiX, qreal dpiY);
    // The touch style sheet for a unit of w × h pixels.
    static QString touchStyleSheet(int w, int h);
    // The least size of interactive widgets in touch mode (empty otherwise). Qt's own
    // global strut is not available in this build, so windows read it here.
    static QSize globalStrut();
    // Tells the on-screen keyboard, when there is one, the code of the language now in use.
    static void languageChanged(const QString &code);
};

#endif // TOUCHINPUT_H
