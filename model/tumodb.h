#ifndef TUMODB_H
#define TUMODB_H

#include "addressdb.h"
#include "kesudblist.h"
#include "kesudbstring.h"
#include "tumoageclass.h"
#include "tumocardreason.h"
#include "tumocompetitionheader.h"
#include "tumolocationdata.h"
#include "tumoteamdata.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The application's database: the address database extended by teams, venues, card
// reasons, ranking-points systems, leagues and competitions, recognised by the schema
// magic 202201. Opening a new file sets it up with every table and its default rows in
// one go; an older application file is upgraded in place; any other file is refused.
// It forwards reads and writes to the records that own their tables, refuses removals
// that would leave a competition, a team or a venue pointing at nothing, and announces
// every successful write with one changed or removed signal per record kind. It also
// carries the sport's fixed vocabularies (disciplines, player limits, age classes) and
// the portable texts in which teams and venues travel between databases.
class TuMoDB : public AddressDB
{
    Q_OBJECT

public:
    static const int applicationMagic = 202201;
    enum Discipline { Radball2 = 1, Radpolo2 = 2, Radball5 = 3 };

    TuMoDB();
    ~TuMoDB() override;

    // Sets a new, empty file up, upgrades an application file, and locks and refuses
    // every other file (a plain address database stays open, locked).
    bool checkType() override;
    // Refuses a club that a competition names as host of a group or whose contact is a
    // competition's responsible person, and a club that a venue belongs to; otherwise as
    // the address database.
    bool removeVerein(int id) override;
    // Refuses a person that a team holds, or that a competition of any state names as its
    // responsible person or in a group's substitutions.
    bool removeSportler(int id) override;
    // The address database's join, after every team and competition that named the
    // removed person names the kept one.
    int joinSportler(int a, int b) override;
    // Brings an application file up to date; a locked file is left alone.
    bool createTables() override;

    // Player limits of a discipline.
    static int minPlayers(int discipline);
    static int maxPlayers(int discipline);
    static int maxSubstitutes(int discipline);
    // {name, code} of the three disciplines, translated.
    const QList<KesuDBString> *getDisciplines();
    // "Unknown" for a code that is no discipline.
    QString disciplineName(int id);
    // The age classes a discipline offers, youngest first, "Elite" always last.
    static void getAgeClasses(QList<TuMoAgeClass> &out, int discipline);
    static void getAgeClassStrings(QList<KesuDBString> &out, int discipline);
    // "Unknown" for an ID that is no age class.
    static QString ageClassName(int id);

    // Teams.
    int addTeam(TuMoTeamData &team);
    bool updateTeam(TuMoTeamData &team);
    bool getTeam(TuMoTeamData &out, int id);
    bool getTeams(KesuDBList<TuMoTeamData> &out, const TuMoTeamData *filter = nullptr);
    bool getTeamsOfDiscipline(KesuDBList<TuMoTeamData> &out, int discipline);
    // Refused while any competition, whatever its state, names the team in a slot.
    bool removeTeam(int id);
    // Two records of one team become one: the smaller ID stays, every competition that
    // named the larger one names the smaller one, and the larger one is removed. Returns
    // the kept ID (-1 when both are 0).
    int joinTeam(int a, int b);

    // Venues; removal is refused while a competition's group plays there.
    int addLocation(TuMoLocationData &venue);
    bool updateLocation(TuMoLocationData &venue);
    bool removeLocation(int id);
    bool getLocation(TuMoLocationData &out, int id);
    bool getLocations(KesuDBList<TuMoLocationData> &out, const TuMoLocationData *filter = nullptr);

    // Card reasons; the changed signal carries the stored record.
    int addCardReason(TuMoCardReason &reason);
    bool updateCardReason(TuMoCardReason &reason);
    bool removeCardReason(int id);
    bool getCardReason(TuMoCardReason &out, int id);
    bool getCardReasonsOfType(KesuDBList<TuMoCardReason> &out, int type);
    bool getCardReasons(KesuDBList<TuMoCardReason> &out, const TuMoCardReason *filter = nullptr);

    // Competitions.
    bool getCompetitionHeaders(QList<TuMoCompetitionHeader> &out);
    bool getCompetitionHeader(TuMoCompetitionHeader &out, int id);
    bool getCompetitionHeadersOfState(QList<TuMoCompetitionHeader> &out, int state);
    // The one competition with that uuid. An empty or malformed uuid names none.
    bool getCompetitionHeaderByUuid(TuMoCompetitionHeader &out, const QString &uuid);
    bool removeCompetition(int id);

    // The long names of the leagues.
    bool getLeagueNames(QStringList &out);

    // Teams and venues as texts of names that find them again in another database:
    // "team|discipline|person|club|person|club…" and "venue|club" (or "club" for a club
    // that hosts a group itself).
    QString portableTeam(int id);
    // The team of the text, 0 when none (the user confirms a merely similar one).
    int teamFromPortable(const QString &text);
    QString portableLocation(int id);
    // The venue's ID, minus the club's ID, or 0.
    int locationFromPortable(const QString &text);

public slots:
    // The discipline names are translated afresh on the next request.
    void languageChanged();

signals:
    void signalTeamChanged(int ID);
    void signalTeamRemoved(int ID);
    void signalLocationChanged(int ID);
    void signalLocationRemoved(int ID);
    void signalCardReasonChanged(const TuMoCardReason &item);
    void signalCardReasonRemoved(int ID);
    void signalRankingPointsChanged(int ID);
    void signalRankingPointsRemoved(int ID);
    void signalCompetitionChanged(const TuMoCompetitionHeader &header);
    void signalCompetitionRemoved(int ID);

private:
    bool isEmptyFile();
    bool setUpApplicationFile();
    void lockAsWrongType(const QString &cause);
    // False, with the refusal as last error, while anything still names the person or
    // the club.
    bool sportlerIsUnused(int id);
    bool vereinIsUnused(int id);
    // Runs the check and the address database's removal in one transaction and keeps the
    // removed signal back; the caller emits it once the removal is committed.
    bool removeUnused(int id, const std::function<bool()> &checkAndRemove);
    // After a join: each rewritten competition announced once.
    void announceCompetitions(const QList<int> &ids);

    QList<KesuDBString> disciplines;
};

#endif // TUMODB_H
