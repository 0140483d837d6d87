#ifndef MASTERDATAADMINS_H
#define MASTERDATAADMINS_H

// Makes the master-data administrations known to the main windows (club data, leagues
// with federations and nations, venues, card reasons) and gives the club-data
// administration its registration form, registration file and address export.
void registerMasterDataAdministrations();

#endif // MASTERDATAADMINS_H
