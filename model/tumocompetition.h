#ifndef TUMOCOMPETITION_H
#define TUMOCOMPETITION_H

#include "cycleballparameters.h"
#include "kesudblist.h"
#include "picturefill.h"
#include "tumocompetitionheader.h"
#include "tumolocationdata.h"
#include "tumomatchcontext.h"
#include "tumomatchday.h"
#include "tumorankingpoints.h"
#include "tumoteamdata.h"

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QVariant>
#include <QVector>

#include <optional>

class Athlete;
class KesuDB;
class TuMoDB;
class TuMoRankingList;

// The values of a competition, copied as a whole by the compiler's copy; the competition
// itself only re-points its matches after a copy.
class TuMoCompetitionValues
{
public:
    enum Type { NoType = 0, League = 1, Tournament = 2, PreliminaryAndFinal = 3, WorldCup = 4 };
    enum State { Template = 1, Preparation = 2, Current = 3, Finished = 4 };

    TuMoDB *db = nullptr;
    QString message;
    QVector<TuMoMatchDay> m_matchDays;
    QString name;
    int type = 0;
    int state = Template;
    int ID = 0;
    QString uuid;
    int discipline = -1;
    int ageClass = -1;
    int rankingPointsId = -1;
    int regularTime = 5;
    int breakTime = 2;
    int injuryTime = 5;
    int displayNameKind = 0;
    int logoKind = 0;
    QString competitionClass;
    QVector<int> teamSlots;
    QVector<QString> slotNames;
    QList<int> outOfCompetition;
    bool ignoreOutOfCompetition = false;
    int responsible = 0;
    QString remark;
    QString footer;
    CycleballParameters cycleball;

protected:
    double m_entryFee = 0.0;
    QString m_currency;
    // Display names, logos and the ranking-points system, cached for the values above.
    QVector<QString> teamNameCache;
    int teamNameCacheKind = -1;
    QVector<QImage> teamLogoCache;
    int teamLogoCacheKind = -1;
    // Of each slot whose logo was still being read, the key its arrival is told by, and
    // the fill the logos were asked for through: a copy's fill waits for what this one
    // waits for, and hands it to the copy (which starts a fill of its own at its next
    // whole fill).
    QVector<QByteArray> teamLogoLater;
    std::optional<PictureFill> teamLogoFill;
    int rankingPointsCacheId = 0;
    TuMoRankingPoints points;
};

// A competition of the application's database: a league, tournament, preliminary and
// final round or world cup with its match days, groups and matches. A competition is
// stored in three tables: its header in TUMO_COMPETITIONS, the place of every match in
// TUMO_SKELETON and the option vectors of the competition, its days and its groups in
// TUMO_COMPETITION_OPTIONS (the matches' own rows are the match tables of TuMoMatch).
// The statics here own those tables: they create and upgrade them, list headers, delete
// a competition as a whole, and find and re-point what stored competitions refer to, so
// that nothing a competition still uses can be removed from under it.
//
// A competition is a value: copying it copies its days, groups and matches, and every
// match of the copy points at the copy. Team slots map the matches' slot references to
// teams; display names and logos are cached per slot.
class TuMoCompetition : public TuMoMatchContext, public TuMoCompetitionValues
{
    Q_DECLARE_TR_FUNCTIONS(TuMoCompetition)

public:
    // The most days a competition has, groups a day has and places a ranking has. Such
    // numbers in files become sizes, so a file naming more is refused.
    static constexpr int MaxDays = 1000;

    explicit TuMoCompetition(TuMoDB *db = nullptr, const QString &name = QString());
    TuMoCompetition(const TuMoCompetition &other);
    TuMoCompetition &operator=(const TuMoCompetition &other);
    ~TuMoCompetition() override;

    // A copy with these days in place of its own; cheaper than a copy whose days are
    // replaced afterwards, as its own days are never copied.
    TuMoCompetition withMatchDays(const QVector<TuMoMatchDay> &days) const;

    bool operator==(const TuMoCompetition &other) const;
    bool operator!=(const TuMoCompetition &other) const { return !(*this == other); }

    // Defaults everywhere but the name.
    void clear();
    // A new competition: no ID and a new uuid.
    void newIdentity();
    void setName(const QString &text) { name = text.simplified(); }
    TuMoCompetitionHeader header() const;

    static QString typeName(int type);
    static QString stateName(int state);
    static QImage stateIcon(int state);
    QString typeText() const { return typeName(type); }
    QString stateText() const { return stateName(state); }
    QImage icon() const { return stateIcon(state); }

    double entryFee() const { return m_entryFee; }
    QString currency() const { return m_currency; }
    double postage() const { return 0.0; }
    void setEntryFee(double fee, const QString &currencyText)
    {
        m_entryFee = fee;
        m_currency = currencyText;
    }
    // Minutes: 0 regular time, 1 break, 2 injury time.
    int time(int kind) const;
    bool getResponsible(Athlete &out) const;
    TuMoRankingPoints *rankingPoints();
    void dump() const;

    bool addMatch(int day, int group, const TuMoMatch &match);
    // One past the highest match number; beyond TuMoMatch::MaxNumber when no number is
    // left for a new match.
    int nextMatchNumber() const;

    // The match context.
    int competitionID() const override { return ID; }
    TuMoDB *database() const override { return db; }
    int teamID(int ref) const override;
    QString teamName(int ref) override;
    QImage teamLogo(int ref) override;
    // Takes the team logos that a view showed as none for now and that have been read
    // since (PictureArrivals); false when none came.
    bool takeArrivedLogos();
    int teamLogoKind() const override { return logoKind; }
    bool isOutOfCompetition(int ref, bool force) const override;

    void mapTeam(int ref, int teamId);
    void setTeamName(int slot, const QString &text);
    void setOutOfCompetition(const QList<int> &slotNumbers);
    void unsetOutOfCompetition(const QList<int> &slotNumbers);
    // Teams that appear in the competition ranking.
    int teamCount() const;

    // Team records by slot; names are the competition's display names unless asked for
    // the database names. Unassigned slots give empty records unless skipped.
    KesuDBList<TuMoTeamData> getTeams(bool skipUnassigned, bool keepDatabaseNames) const;
    // The teams grouped by the set of groups they play in.
    QList<KesuDBList<TuMoTeamData>> teamGroups(bool skipUnassigned) const;
    // Flags: 1 substitutes too, 2 name, licence and birthday per athlete, 4 one block
    // per team group, 8 border and no alternating colours.
    void htmlTeams(QString &html, int flags) const;

    void ranking(TuMoRankingList &out);
    TuMoSubstitudeList getSubstitudes() const;
    KesuDBList<Athlete> organiserContacts() const;
    KesuDBList<TuMoLocationData> getLocations() const;

    void getOptions(QVector<QVariant> &out, bool exportNames) const;
    void setOptions(const QVector<QVariant> &in, bool importNames);

    // Whether the competition may move to the state; the reasons (HTML) in `message`.
    bool checkState(int newState);
    bool setState(int newState);

    // Template files: tournament (*.csv), league (*.lig) and preliminary and final
    // round systems (*.tumo). A template is taken as a whole or not at all: on failure
    // `message` says why and on which line, and the competition stays as it was.
    bool importFile(const QString &fileName);
    bool parseTemplate(const QList<QStringList> &lines);

    // What a template may be and make at most. Its numbers become sizes and every line may
    // name a group far beyond the last, so the totals are bounded besides each line: a
    // hostile file is refused within moments and little memory. Real game systems stay far
    // below (a league of 20 teams: 380 matches in 38 groups, a file of some kilobytes).
    struct TemplateLimits
    {
        qint64 fileBytes = 1024 * 1024;
        int lineBytes = 1024;
        int matches = 10000;
        // Every group a day has, also the empty ones below a group that a line names.
        int groups = 2000;
    };
    static TemplateLimits templateLimits();
    // Tests and fuzzing lower the limits, so that small inputs reach them.
    static void setTemplateLimits(const TemplateLimits &limits);

    // Loads a stored competition as a whole.
    static bool load(TuMoDB *db, TuMoCompetition &c, int id);
    // Saves the competition as a whole, in one transaction: on failure nothing stored
    // changes, `message` holds SQLite's message and no change is announced.
    bool save();
    bool saveOptions(int day, int area, const QVector<QVariant> &options);
    bool loadOptions(int day, int area, QVector<QVariant> &options);
    bool saveSkeleton(int dayIndex, int groupIndex, int seqnum, const TuMoMatch &match);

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

    // Creates whichever of the three tables is missing, and the indexes by competition
    // of the skeleton and the options: without them, reading or rewriting one
    // competition reads the rows of every other one in the file.
    static bool createTables(KesuDB *db);
    // Creates missing tables and indexes and adds what older files lack: the match
    // position of the skeleton and the competitions' uuids (each stored competition gets
    // its own).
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

private:
    void repointMatches();
    void dayRankings(TuMoRankingList &out) const;
    void refreshNameCache(int slot);
    void refreshLogoCache(int slot);
    // Reads the logo of the team in the slot (from 1) into the cache through the fill;
    // false, and the cache as it was, when the slot holds no team.
    bool readSlotLogo(int slot);
    bool writeAll();

    // What a template has made so far, up to its current line.
    struct TemplateTally
    {
        int line = 0;
        int matches = 0;
        int groups = 0;
    };
    bool parseTemplateLine(const QStringList &fields, TemplateTally &tally);
    bool parseComplexLine(const QStringList &fields, TemplateTally &tally);
    bool addTemplateMatch(int day, int group, const TuMoMatch &match, TemplateTally &tally);
    bool acceptTemplate(TuMoCompetition &made, int lines);
    bool refuseTemplate(const TuMoCompetition &made, int line);
};

#endif // TUMOCOMPETITION_H
