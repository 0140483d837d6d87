/*
 * A parentless window with a label above one progress bar, whose range the download code sets
 * through setMaximum() and then fills through setValue().
 */
#include "progresswindow.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

ProgressWindow::ProgressWindow()
    : QWidget(nullptr), bar(new QProgressBar(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QCoreApplication::translate(
        "QWidget", "Die benötigte Datei wird heruntergeladen.<br>Dies kann etwas dauern..."), this));
    layout->addSpacing(10);
    layout->addWidget(bar);
}

void ProgressWindow::setValue(int value)
{
    bar->setValue(value);
}

void ProgressWindow::setMaximum(int maximum)
{
    // A maximum of 1 or more is a plain range from 0; below that, the range 0 to 0 makes the bar
    // show as busy.
    if (maximum >= 1) {
        bar->setMaximum(maximum);
        return;
    }
    bar->setValue(maximum);
    bar->reset();
    bar->setRange(0, 0);
}
