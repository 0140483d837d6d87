#ifndef TUMOLOCATIONADMIN_H
#define TUMOLOCATIONADMIN_H

#include "tumoadminbase.h"

class TuMoLocationListing;
class VereinListing;

// The administration of the venues ("Spielstätten bearbeiten"), with the clubs beside
// them, since every venue belongs to a club. Only venue editors hold it open.
class TuMoLocationAdmin : public TuMoAdminBase
{
    Q_OBJECT

public:
    TuMoLocationAdmin(QWidget *parent, TuMoDB *db);
    ~TuMoLocationAdmin() override;

    TuMoLocationListing *venueListing() const { return venues; }
    VereinListing *clubListing() const { return clubs; }

private:
    TuMoLocationListing *venues;
    VereinListing *clubs;
};

#endif // TUMOLOCATIONADMIN_H
