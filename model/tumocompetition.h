#ifndef TUMOCOMPETITION_H
#define TUMOCOMPETITION_H

#include "tumocompetitionheader.h"

#include <QCoreApplication>
#include <QList>

class KesuDB;
class TuMoDB;

// A competition of the application's database: a league, tournament, preliminary and
// final round or world cup with its match days, groups and matches. A competition is
// stored in three tables: its header in TUMO_COMPETITIONS, the place of every match in
// TUMO_SKELETON and the option vectors of the competition, its days and its groups in
// TUMO_COMPETITION_OPTIONS (the matches' own rows are the match tables of TuMoMatch).
// The statics here own those tables: they create and upgrade them, list headers, delete
// a competition as a whole, and find and re-point what stored competitions refer to, so
// that nothing a competition still uses can be removed from under it.
class TuMoCompetition
{
    Q_DECLARE_TR_FUNCTIONS(TuMoCompetition)

public:
    // Option rows: (day 0, group 0) is the competition's vector, (d, 0) that of day d,
    // (d, g) that of group g of day d.
    enum CompetitionOption {
        RankingPointsOption = 2,  // ID of the ranking-points system
        ResponsibleOption = 10,   // > 0 a person, < 0 the contact person of club -value
        FirstSlotOption = 20      // slot n at 20 + n - 1: "team ID|slot name"
    };
    enum GroupOption {
        VenueOption = 1,          // > 0 a venue, < 0 club -value
        SubstitutesOption = 6     // "team:player:substitute," per substitution
    };

    static const char *competitionsTable() { return "TUMO_COMPETITIONS"; }
    static const char *skeletonTable() { return "TUMO_SKELETON"; }
    static const char *optionsTable() { return "TUMO_COMPETITION_OPTIONS"; }

    // Creates whichever of the three tables is missing.
    static bool createTables(KesuDB *db);
    // Creates missing tables and adds what older files lack: the match position of the
    // skeleton and the competitions' uuids (each stored competition gets its own).
    static bool upgradeTables(KesuDB *db);

    // The headers matching the filter's ID, type, state and uuid where they are set; all
    // without a filter.
    static bool getHeaders(KesuDB *db, QList<TuMoCompetitionHeader> &out, const TuMoCompetitionHeader *filter);
    // False for a state below 1.
    static bool getHeadersOfState(KesuDB *db, QList<TuMoCompetitionHeader> &out, int state);
    // Exactly one competition with that ID.
    static bool getHeader(KesuDB *db, TuMoCompetitionHeader &out, int id);

    // Competitions whose team slots name the team, once per such slot; state 0 looks at
    // every state. `ok` tells whether the tables could be read (a file without them has
    // no competitions).
    static QList<int> competitionsOfTeam(KesuDB *db, int teamId, int state, bool *ok = nullptr);
    // Competitions with a group playing at the venue, once per such group.
    static QList<int> competitionsOfLocation(KesuDB *db, int locationId, bool *ok = nullptr);
    // Competitions with a group hosted by the club or whose responsible person is the
    // club's contact, once per such reference.
    static QList<int> competitionsOfClub(KesuDB *db, int clubId, bool *ok = nullptr);
    // Competitions that apply the ranking-points system.
    static QList<int> competitionsOfRankingPoints(KesuDB *db, int pointsId, bool *ok = nullptr);

    // Makes every stored competition name team `to` where it named team `from`: its team
    // slots and the teams of its groups' substitutions. All or nothing; `changed`
    // receives each rewritten competition once.
    static bool replaceTeam(KesuDB *db, int from, int to, QList<int> *changed);
    // The same for a person: the responsible person and the players and substitutes of
    // the groups' substitutions.
    static bool replacePerson(KesuDB *db, int from, int to, QList<int> *changed);

    // Deletes the competition with all its rows, those of its matches included, and
    // announces it with the database's signalCompetitionRemoved.
    static bool remove(TuMoDB *db, int id);
};

#endif // TUMOCOMPETITION_H
