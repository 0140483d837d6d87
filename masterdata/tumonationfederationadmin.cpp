/*
 * Builds the master-data window as a tab widget holding a listing each for leagues, federations
 * and nations, and gives access to those tabs by index.
 */
#include "tumonationfederationadmin.h"

#include "federationslisting.h"
#include "leagueslisting.h"
#include "nationslisting.h"
#include "tumodb.h"

#include <QTabWidget>

TuMoNationFederationAdmin::TuMoNationFederationAdmin(QWidget *parent, TuMoDB *db)
    : TuMoAdminBase(parent, db)
{
    setWindowTitle(tr("Stammdaten bearbeiten"));
    editorClasses << QStringLiteral("NameIconEdit");
    insertListing(new LeaguesListing(tabWidget, db));
    insertListing(new FederationsListing(tabWidget, db));
    insertListing(new NationsListing(tabWidget, db));
}

TuMoNationFederationAdmin::~TuMoNationFederationAdmin() = default;

NameIconListing *TuMoNationFederationAdmin::listing(int index) const
{
    // qobject_cast gives nullptr when the tab at that index is not a NameIconListing, or when no
    // tab exists there.
    return qobject_cast<NameIconListing *>(tabWidget->widget(index));
}
