#ifndef LEAGUESLISTING_H
#define LEAGUESLISTING_H

#include "nameiconlisting.h"

// The name-and-icon listing of the leagues teams play in; the league's name is its long name.
class LeaguesListing : public NameIconListing
{
    Q_OBJECT

public:
    LeaguesListing(QWidget *parent, AddressDB *db);
    ~LeaguesListing() override;
};

#endif // LEAGUESLISTING_H
