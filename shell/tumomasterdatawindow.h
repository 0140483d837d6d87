#ifndef TUMOMASTERDATAWINDOW_H
#define TUMOMASTERDATAWINDOW_H

#include "tumomainwindow.h"

// The central window after start: buttons for the administration of clubs, leagues with
// federations and nations, venues, card reasons, ranking-points systems, tournament and
// league systems, and competitions.
class TuMoMasterDataWindow : public TuMoMainWindow
{
    Q_OBJECT

public:
    TuMoMasterDataWindow(QWidget *parent, TuMoDB *db);

public slots:
    void clubAdmin();
    void NationAdmin();
    void LocationAdmin();
    void CardReasonAdmin();
    void RankingPointsAdmin();
    void TemplateAdmin();
    void CompetitionAdmin();
};

#endif // TUMOMASTERDATAWINDOW_H
