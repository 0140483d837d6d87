#ifndef DETAILTOGGLEBUTTON_H
#define DETAILTOGGLEBUTTON_H

#include <QToolButton>

// The fold button in front of a detail section: checkable, its arrow points down while
// the section is open and right while it is folded away. The owner shows or hides the
// section on toggled(bool).
class DetailToggleButton : public QToolButton
{
    Q_OBJECT

public:
    DetailToggleButton(QWidget *parent, bool checked);

    using QAbstractButton::toggle;

public slots:
    // Sets the arrow for the state.
    void toggle(bool on);
};

#endif // DETAILTOGGLEBUTTON_H
