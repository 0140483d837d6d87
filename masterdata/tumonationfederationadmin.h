#ifndef TUMONATIONFEDERATIONADMIN_H
#define TUMONATIONFEDERATIONADMIN_H

#include "tumoadminbase.h"

class NameIconListing;

// The administration of the small vocabularies ("Stammdaten bearbeiten"): leagues,
// federations and nations, one tab each. Any open name-and-icon editor with unsaved
// changes holds it open.
class TuMoNationFederationAdmin : public TuMoAdminBase
{
    Q_OBJECT

public:
    TuMoNationFederationAdmin(QWidget *parent, TuMoDB *db);
    ~TuMoNationFederationAdmin() override;

    // Tab 0 leagues, 1 federations, 2 nations.
    NameIconListing *listing(int index) const;
};

#endif // TUMONATIONFEDERATIONADMIN_H
