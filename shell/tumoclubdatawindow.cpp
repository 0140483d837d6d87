/*
 * Gives the base window one button for the club-data administration and also opens that
 * administration once by itself.
 */
#include "tumoclubdatawindow.h"

#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TuMoClubDataWindow::TuMoClubDataWindow(QWidget *parent, TuMoDB *db)
    : TuMoMainWindow(tr("Vereinsdaten"), parent, db)
{
    auto *layout = new QVBoxLayout(buttonPanel);
    layout->setContentsMargins(0, 10, 0, 10);
    auto *button = new QPushButton(tr("Vereinsdaten"), buttonPanel);
    connect(button, &QPushButton::clicked, this, &TuMoClubDataWindow::clubAdmin);
    layout->addWidget(button);
    layout->addSpacing(10);
    // Fires 100 ms later from the event loop, after construction, so the window can be shown
    // before the modal dialog starts.
    QTimer::singleShot(100, this, &TuMoClubDataWindow::clubAdmin);
}

void TuMoClubDataWindow::clubAdmin()
{
    runAdmin(QStringLiteral("TuMoClubDataAdmin"));
}
