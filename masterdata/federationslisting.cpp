/*
 * Passes the federations' title, shown columns and record type to the shared name-and-icon
 * listing.
 */
#include "federationslisting.h"

#include "federations.h"

FederationsListing::FederationsListing(QWidget *parent, AddressDB *db)
    : NameIconListing(parent, db, tr("Verbände"), NameIconShortName | NameIconLongName | NameIconIcon, Federations())
{
}

FederationsListing::~FederationsListing() = default;
