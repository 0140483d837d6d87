/*
 * Hands NameIconListing its title, the long-name form and a Leagues instance.
 */
#include "leagueslisting.h"

#include "leagues.h"

LeaguesListing::LeaguesListing(QWidget *parent, AddressDB *db)
    : NameIconListing(parent, db, tr("Spielklassen"), NameIconLongName, Leagues())
{
}

LeaguesListing::~LeaguesListing() = default;
