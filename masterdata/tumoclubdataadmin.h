#ifndef TUMOCLUBDATAADMIN_H
#define TUMOCLUBDATAADMIN_H

#include "club.h"
#include "kesudblist.h"
#include "tumoteamdata.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class AnsprechpartnerView;
class Competition;
class KesuDBListing;
class QButtonGroup;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class SportlerListing;
class TuMoDB;
class TuMoLocationListing;
class TuMoLocationSelector;
class TuMoTeamListing;
class VereinListing;
class VereinSelector;
class WettkampfEdit;

// The dialog in which a club official keeps the club's register (teams, persons, clubs,
// venues and leagues, one listing per tab) and prepares the club's registrations: a
// registration panel chooses the registering club, a league season or a tournament, and
// prints the registration form or writes it as a registration file for the checked
// teams. A filter narrows teams, persons and venues to one club and exports the
// addresses of the checked persons. It refuses to close while an editor of the records
// it administers holds unsaved changes.
class TuMoClubDataAdmin : public QDialog
{
    Q_OBJECT

public:
    // The registration form, the registration file and the address export are built by a
    // part of the program above this one, which fills these in.
    struct RegistrationOutput
    {
        std::function<void(TuMoDB *, const QList<int> &personIds)> exportAddresses;
        std::function<void(TuMoDB *, const KesuDBList<TuMoTeamData> &, const Club &, const Competition &)>
            printTournament;
        std::function<void(TuMoDB *, const KesuDBList<TuMoTeamData> &, const Club &, int season, int venueId)>
            printLeagueSeason;
        std::function<void(TuMoDB *, const KesuDBList<TuMoTeamData> &, const Club &, const Competition &)>
            exportTournament;
        std::function<void(TuMoDB *, const KesuDBList<TuMoTeamData> &, const Club &, int season, int venueId)>
            exportLeagueSeason;
    };
    static void setRegistrationOutput(const RegistrationOutput &output);

    // Kinds of registration (ids of the button group).
    enum Kind { LeagueSeason = 1, Tournament = 2 };

    TuMoClubDataAdmin(QWidget *parent, TuMoDB *db);
    ~TuMoClubDataAdmin() override;

    // The editor classes whose unsaved changes keep the dialog open.
    static QStringList editorClasses();

    // The registration import, which lives above this library; with one installed the
    // dialog offers an import button.
    using Importer = std::function<void(QWidget *parent, TuMoDB *db)>;
    static void setImporter(const Importer &importer);

    QTabWidget *tabs() const { return tabWidget; }
    TuMoTeamListing *teams() const { return teamListing; }
    SportlerListing *personListing() const { return persons; }
    VereinListing *clubListing() const { return clubs; }
    TuMoLocationListing *venueListing() const { return venues; }
    VereinSelector *clubFilter() const { return singleClubSelector; }
    QPushButton *addressButton() const { return addressExportButton; }
    QPushButton *meldungButton() const { return registrationButton; }
    QWidget *panel() const { return registrationPanel; }
    VereinSelector *registeringClubBox() const { return registeringClubSelector; }
    const Club &meldeVerein() const { return registeringClub; }
    WettkampfEdit *tournament() const { return tournamentEdit; }
    QGroupBox *league() const { return leagueBox; }
    QSpinBox *season() const { return seasonSpin; }
    TuMoLocationSelector *venue() const { return venueSelector; }
    QButtonGroup *kind() const { return registrationKind; }
    // The checked teams, read afresh.
    KesuDBList<TuMoTeamData> selectedTeams();

public slots:
    void tellCloseFailed();
    void delSelected();
    void openSelected(bool copy);
    void openSelected();
    void openNew();
    void tabChanged();
    void addressExport();
    void toggleMeldung();
    void copySelected();
    void meldeVereinSelected(int id);
    void editCurVerein();
    void meldeTypeSelected();
    void print();
    void exportSelected();
    void importRegistration();
    // Escape takes the road of the close button, through the close check.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    KesuDBListing *currentListing() const;
    QWidget *buildPanel();

    TuMoDB *db;
    QTabWidget *tabWidget;
    VereinSelector *singleClubSelector;
    TuMoTeamListing *teamListing;
    SportlerListing *persons;
    VereinListing *clubs;
    TuMoLocationListing *venues;
    QPushButton *addressExportButton;
    QPushButton *registrationButton;
    QWidget *registrationPanel;
    WettkampfEdit *tournamentEdit;
    Club registeringClub;
    VereinSelector *registeringClubSelector;
    AnsprechpartnerView *contactView;
    QButtonGroup *registrationKind;
    QGroupBox *leagueBox;
    QSpinBox *seasonSpin;
    TuMoLocationSelector *venueSelector;
};

#endif // TUMOCLUBDATAADMIN_H
