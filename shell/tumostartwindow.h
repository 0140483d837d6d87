#ifndef TUMOSTARTWINDOW_H
#define TUMOSTARTWINDOW_H

#include <QWidget>

class QButtonGroup;

// The start menu: the program's logo and the buttons that choose the next central window
// (1 club data, 2 master data, 4 running a competition), the version and Quit.
class TuMoStartWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TuMoStartWindow(QWidget *parent);

    QButtonGroup *choices() const { return group; }

private:
    QButtonGroup *group;
};

#endif // TUMOSTARTWINDOW_H
