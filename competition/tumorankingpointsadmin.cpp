/*
 * Sets up the ranking-points administration with one listing tab and names its editor class for
 * the base.
 */
#include "tumorankingpointsadmin.h"

#include "tumorankingpointslisting.h"

#include <QTabWidget>

TuMoRankingPointsAdmin::TuMoRankingPointsAdmin(QWidget *parent, TuMoDB *db)
    : TuMoAdminBase(parent, db)
{
    setWindowTitle(tr("Rangpunkte bearbeiten"));
    editorClasses << QStringLiteral("TuMoRankingPointsEdit");
    insertListing(new TuMoRankingPointsListing(tabWidget, db));
}

TuMoRankingPointsAdmin::~TuMoRankingPointsAdmin() = default;

TuMoRankingPointsListing *TuMoRankingPointsAdmin::listing() const
{
    // The constructor inserts the listing as the only tab, so tab 0 holds it.
    return qobject_cast<TuMoRankingPointsListing *>(tabWidget->widget(0));
}
