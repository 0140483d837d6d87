#ifndef FEDERATIONSLISTING_H
#define FEDERATIONSLISTING_H

#include "nameiconlisting.h"

// The name-and-icon listing of the federations, with short name, long name and logo.
class FederationsListing : public NameIconListing
{
    Q_OBJECT

public:
    FederationsListing(QWidget *parent, AddressDB *db);
    ~FederationsListing() override;
};

#endif // FEDERATIONSLISTING_H
