#ifndef PROGRESSWINDOW_H
#define PROGRESSWINDOW_H

#include <QWidget>

class QProgressBar;

// The small window that shows how far the download of an update has come.
class ProgressWindow : public QWidget
{
    Q_OBJECT

public:
    ProgressWindow();

    void setValue(int value);
    // A maximum below 1 shows a busy indicator.
    void setMaximum(int maximum);
    QProgressBar *progressBar() const { return bar; }

private:
    QProgressBar *bar;
};

#endif // PROGRESSWINDOW_H
