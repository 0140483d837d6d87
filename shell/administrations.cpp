/*
 * Hooks the competition, competition template and ranking-points administrations into the main
 * window by name, each as a factory that builds a new dialog for the given parent and database. It
 * then installs the template import's outside sources and gives the import dialog a factory for
 * its online reader.
 */
#include "administrations.h"

#include "cycleballimport.h"
#include "templateimport.h"
#include "tumocompetitionadmin.h"
#include "tumocompetitiontemplateadmin.h"
#include "tumoimportdialog.h"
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
    TemplateImport::installOutsideSources();
    // The registration import offers the service's clubs as a kind of its own.
    TuMoImportDialog::setOnlineReader([] { return new CycleballImport(QString(), nullptr); });
}
