/*
 * Sets up the venue administration on TuMoAdminBase: it adds the venue editor to the editor
 * classes checked on close and inserts the venue listing, then the club listing, in that order.
 */
#include "tumolocationadmin.h"

#include "tumodb.h"
#include "tumolocationlisting.h"
#include "vereinlisting.h"

#include <QTabWidget>

TuMoLocationAdmin::TuMoLocationAdmin(QWidget *parent, TuMoDB *db)
    : TuMoAdminBase(parent, db)
{
    setWindowTitle(tr("Spielstätten bearbeiten"));
    editorClasses << QStringLiteral("TuMoLocationEdit");
    venues = new TuMoLocationListing(tabWidget, db);
    insertListing(venues);
    clubs = new VereinListing(tabWidget, db);
    insertListing(clubs);
}

TuMoLocationAdmin::~TuMoLocationAdmin() = default;
