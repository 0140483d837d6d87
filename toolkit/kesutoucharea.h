#ifndef KESUTOUCHAREA_H
#define KESUTOUCHAREA_H

#include <QPoint>
#include <QScrollArea>

class QGestureEvent;

// The scroll area that holds a dialog's whole contents, so that the dialog stays usable
// on small and touch screens: it fills the dialog, sizes the dialog to its contents but
// never beyond the screen, scrolls what does not fit, changes the font size with
// Ctrl + mouse wheel, leaves the arrow keys to the dialog while nothing needs scrolling,
// and turns a long press into a context-menu request (with touch input).
class KesuTouchArea : public QScrollArea
{
public:
    explicit KesuTouchArea(QWidget *dialog);
    ~KesuTouchArea() override;

    // Hands the area its contents; called once, after the contents are built.
    void setWidget(QWidget *content);
    // Resizes the dialog to the contents, within the screen's available area.
    void fitToScreen();
    QSize sizeHint() const override;

    // What a finished long press at this point (screen coordinates) does.
    void tapAndHold(const QPoint &globalPoint);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    bool gestureEvent(QEvent *event);
};

#endif // KESUTOUCHAREA_H
