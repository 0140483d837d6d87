#ifndef TUMORANKINGPOINTSADMIN_H
#define TUMORANKINGPOINTSADMIN_H

#include "tumoadminbase.h"

class TuMoRankingPointsListing;

// The administration of the ranking-points systems: one tab with the listing of every
// system; the base's buttons open, delete and create systems through it.
class TuMoRankingPointsAdmin : public TuMoAdminBase
{
    Q_OBJECT

public:
    TuMoRankingPointsAdmin(QWidget *parent, TuMoDB *db);
    ~TuMoRankingPointsAdmin() override;

    TuMoRankingPointsListing *listing() const;
};

#endif // TUMORANKINGPOINTSADMIN_H
