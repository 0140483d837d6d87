#ifndef TUMOCARDREASONADMIN_H
#define TUMOCARDREASONADMIN_H

#include "tumoadminbase.h"

class TuMoCardReasonListing;

// The administration of the card reasons: one tab per card type (yellow, yellow-red,
// red), each listing the reasons of that type.
class TuMoCardReasonAdmin : public TuMoAdminBase
{
    Q_OBJECT

public:
    TuMoCardReasonAdmin(QWidget *parent, TuMoDB *db);
    ~TuMoCardReasonAdmin() override;

    // The listing of a card type (1 to 3).
    TuMoCardReasonListing *listing(int type) const;
};

#endif // TUMOCARDREASONADMIN_H
