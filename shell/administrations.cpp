#include "administrations.h"

#include "tumoapplication.h"
#include "tumocompetitionadmin.h"
#include "tumocompetitiontemplateadmin.h"
#include "tumomainwindow.h"
#include "tumorankingpointsadmin.h"

void registerCompetitionAdministrations()
{
    TuMoMainWindow::registerDialog(QStringLiteral("TuMoCompetitionAdmin"), [](QWidget *parent, TuMoDB *db) {
        return new TuMoCompetitionAdmin(parent, db);
    });
    TuMoMainWindow::registerDialog(QStringLiteral("TuMoCompetitionTemplateAdmin"), [](QWidget *parent, TuMoDB *db) {
        return new TuMoCompetitionTemplateAdmin(parent, db);
    });
    TuMoMainWindow::registerDialog(QStringLiteral("TuMoRankingPointsAdmin"), [](QWidget *parent, TuMoDB *db) {
        return new TuMoRankingPointsAdmin(parent, db);
    });
    // Until the registration import is there, the file menu's import reads template files.
    TuMoApplication::setImporter([](TuMoDB *db, QString *) {
        return TuMoCompetitionTemplateAdmin::importChosenFile(nullptr, db);
    });
}
