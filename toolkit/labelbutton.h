#ifndef LABELBUTTON_H
#define LABELBUTTON_H

#include <QPushButton>

// The large-font button that shows a match clock's time. A double click, a right click
// or the menu key raise doubleClicked(), which opens the clock's settings.
class LabelButton : public QPushButton
{
    Q_OBJECT

public:
    explicit LabelButton(QWidget *parent);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

#endif // LABELBUTTON_H
