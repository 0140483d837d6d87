#ifndef TUMOCLUBDATAWINDOW_H
#define TUMOCLUBDATAWINDOW_H

#include "tumomainwindow.h"

// The central window of a club's own data: one button for the club-data administration,
// which it also opens by itself right after it is shown.
class TuMoClubDataWindow : public TuMoMainWindow
{
    Q_OBJECT

public:
    TuMoClubDataWindow(QWidget *parent, TuMoDB *db);

public slots:
    void clubAdmin();
};

#endif // TUMOCLUBDATAWINDOW_H
