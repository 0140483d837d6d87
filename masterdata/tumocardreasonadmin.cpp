/*
 * Sets up the card reason administration with one listing tab per card type, going through the
 * types from Yellow to Red.
 */
#include "tumocardreasonadmin.h"

#include "tumocardreason.h"
#include "tumocardreasonlisting.h"

#include <QTabWidget>

TuMoCardReasonAdmin::TuMoCardReasonAdmin(QWidget *parent, TuMoDB *db)
    : TuMoAdminBase(parent, db)
{
    setWindowTitle(tr("Karten Ursachen bearbeiten"));
    editorClasses << QStringLiteral("TuMoCardReasonEdit");
    for (int type = TuMoCardReason::Yellow; type <= TuMoCardReason::Red; ++type)
        insertListing(new TuMoCardReasonListing(tabWidget, db, type));
}

TuMoCardReasonAdmin::~TuMoCardReasonAdmin() = default;

TuMoCardReasonListing *TuMoCardReasonAdmin::listing(int type) const
{
    // Type 1 maps to tab index 0, and an index with no tab gives null.
    return qobject_cast<TuMoCardReasonListing *>(tabWidget->widget(type - 1));
}
