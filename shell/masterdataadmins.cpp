/*
 * Registers four master-data administration dialogs with the main window by name, each as a
 * factory that builds the dialog over the given parent and database. It then gives the club-data
 * administration one set of output callbacks. Each callback builds a new CSV address exporter,
 * registration printer or registration exporter over the database it is handed, and calls it with
 * the arguments it received. The club-data administration reaches these classes only through the
 * callbacks set here.
 */
#include "masterdataadmins.h"

#include "csvaddressexport.h"
#include "tumocardreasonadmin.h"
#include "tumoclubdataadmin.h"
#include "tumolocationadmin.h"
#include "tumomainwindow.h"
#include "tumodb.h"
#include "tumomeldeexport.h"
#include "tumomeldung.h"
#include "tumonationfederationadmin.h"

void registerMasterDataAdministrations()
{
    TuMoMainWindow::registerDialog(QStringLiteral("TuMoClubDataAdmin"), [](QWidget *parent, TuMoDB *db) {
        return new TuMoClubDataAdmin(parent, db);
    });
    TuMoMainWindow::registerDialog(QStringLiteral("TuMoNationFederationAdmin"), [](QWidget *parent, TuMoDB *db) {
        return new TuMoNationFederationAdmin(parent, db);
    });
    TuMoMainWindow::registerDialog(QStringLiteral("TuMoLocationAdmin"), [](QWidget *parent, TuMoDB *db) {
        return new TuMoLocationAdmin(parent, db);
    });
    TuMoMainWindow::registerDialog(QStringLiteral("TuMoCardReasonAdmin"), [](QWidget *parent, TuMoDB *db) {
        return new TuMoCardReasonAdmin(parent, db);
    });

    // Every field forwards its arguments unchanged; the tournament variants take a competition,
    // the league-season variants a season with a venue number.
    TuMoClubDataAdmin::RegistrationOutput output;
    output.exportAddresses = [](TuMoDB *db, const QList<int> &ids) { CsvAddressExport(db).exportAddresses(ids); };
    output.printTournament = [](TuMoDB *db, const KesuDBList<TuMoTeamData> &teams, const Club &club,
                                const Competition &tournament) { TuMoMeldung(db).previewTournament(teams, club, tournament); };
    output.printLeagueSeason = [](TuMoDB *db, const KesuDBList<TuMoTeamData> &teams, const Club &club, int season,
                                  int venue) { TuMoMeldung(db).previewLeagueSeason(teams, club, season, venue); };
    output.exportTournament = [](TuMoDB *db, const KesuDBList<TuMoTeamData> &teams, const Club &club,
                                 const Competition &tournament) {
        TuMoMeldeExport(db).exportTournament(teams, club, tournament);
    };
    output.exportLeagueSeason = [](TuMoDB *db, const KesuDBList<TuMoTeamData> &teams, const Club &club, int season,
                                   int venue) { TuMoMeldeExport(db).exportLeagueSeason(teams, club, season, venue); };
    // Installed only after every field is filled.
    TuMoClubDataAdmin::setRegistrationOutput(output);
}
