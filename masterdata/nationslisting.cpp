/*
 * Builds the nations listing with short name, long name and icon over a nations template.
 */
#include "nationslisting.h"

#include "nations.h"

NationsListing::NationsListing(QWidget *parent, AddressDB *db)
    : NameIconListing(parent, db, tr("Nationen"), NameIconShortName | NameIconLongName | NameIconIcon, Nations())
{
}

NationsListing::~NationsListing() = default;
