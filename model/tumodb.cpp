/*
 * Adds the application's records to the address database: teams, venues, card reasons,
 * competitions and leagues, the discipline and age-class vocabularies, and portable texts that
 * name a team, person or venue across files. On opening, checkType() sets up a file with no tables
 * in one transaction, or locks it as the wrong type, and createTables() then checks and upgrades
 * each table of a file carrying the application magic. Changes that touch several records, such as
 * joining teams or persons and removing unused persons or clubs, run in one transaction. Their
 * change signals go out only after the commit succeeds. Lookups from portable text return no
 * record rather than a doubtful one.
 */
#include "tumodb.h"

#include "federations.h"
#include "leagues.h"
#include "nations.h"
#include "recordhelpers.h"
#include "texthelpers.h"
#include "tumocompetition.h"
#include "tumomatch.h"
#include "tumorankingpoints.h"
#include "tumosubstitudelist.h"
#include "tumoteam.h"
#include "uid.h"

#include <QDebug>
#include <QSignalBlocker>

namespace {
// The age classes in the order the choosers show them; positions matter, see
// getAgeClasses().
const TuMoAgeClass ageClassTable[] = {
    {7, 0, 10, QString()}, {1, 0, 12, QString()}, {2, 0, 14, QString()}, {3, 11, 16, QString()},
    {4, 11, 18, QString()}, {5, 15, 22, QString()}, {6, 15, 99, QString()},
};

// A function-local static, so the text is built on first use; disciplineName() and ageClassName()
// return it for an id they do not know.
const QString &unknownText()
{
    static const QString text = QStringLiteral("Unknown");
    return text;
}
}

TuMoDB::TuMoDB()
{
    // Registered so that signalCompetitionChanged() and signalCardReasonChanged() can carry these
    // types as values through Qt's meta-type system, for example over queued connections.
    qRegisterMetaType<TuMoCompetitionHeader>();
    qRegisterMetaType<TuMoCardReason>();
}

TuMoDB::~TuMoDB() = default;

// Opening a file -------------------------------------------------------------------------

bool TuMoDB::isEmptyFile()
{
    // A file SQLite cannot read at all is no empty file.
    KesuDBResult result;
    // True only if the query succeeds and sqlite_master lists no table at all; a failed query
    // gives false, so checkType() does not set up a file it cannot read.
    return query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table';"), &result)
        && stringToInt(result.rows.value(0).value(0)) == 0;
}

bool TuMoDB::checkType()
{
    // Magic -1 together with no tables marks a new file. Both setup steps and the commit must
    // succeed, in that order, or the file is locked with the error text of the failing step.
    if (magic() == -1 && isEmptyFile()) {
        qDebug("this is a new Database, setting up for usage ...");
        bool ok;
        {
            // A new file receives everything or stays as empty as it came.
            KesuTransaction transaction(this);
            ok = transaction.isActive() && setUpAddressFile() && setUpApplicationFile() && transaction.commit();
        }
        if (!ok) {
            // The last error is read before lockAsWrongType() replaces it, so the SQLite cause is
            // kept after the wrong-type text.
            lockAsWrongType(lastErrorText());
            return false;
        }
    }
    // Any other magic is locked, including -1 on a file that already has tables.
    if (magic() == applicationMagic)
        return createTables();
    lockAsWrongType(QString());
    return false;
}

bool TuMoDB::setUpApplicationFile()
{
    qDebug("this is a new Database, setting up for usage ...");
    Leagues leagues;
    Federations federations;
    Nations nations;
    // The descriptor exists now; read so, the magic is set in place.
    readDescriptor();
    // The magic is set before any table is created, and the chain stops at the first table that
    // fails.
    return setMagic(applicationMagic) && TuMoTeamData::createTable(this) && leagues.createTable(this)
        && federations.createTable(this) && nations.createTable(this) && TuMoLocationData::createTable(this)
        && TuMoCardReason::createTable(this) && TuMoRankingPoints::createTable(this)
        && TuMoCompetition::createTables(this) && TuMoMatch::createTables(this);
}

void TuMoDB::lockAsWrongType(const QString &cause)
{
    checkReadPassword(nullptr);
    checkWritePassword(nullptr);
    // The cause is added after a line break unless it is empty or just the "ok" text. Example: a
    // failed setup shows the wrong-type text, then the SQLite message.
    QString text = errorText(ErrorWrongType);
    if (!cause.isEmpty() && cause != errorText(ErrorOk))
        text += QStringLiteral("<br>") + cause;
    setLastError(text);
    qDebug().noquote() << text;
}

bool TuMoDB::createTables()
{
    // A locked file is never changed.
    if (!isOpen() || isReadLocked() || isWriteLocked())
        return true;
    KesuTransaction transaction(this);
    if (!transaction.isActive())
        return false;
    Leagues leagues;
    Federations federations;
    Nations nations;
    // Every check and upgrade shares one transaction, and the commit is reached only if each
    // returns true.
    const bool ok = AddressDB::createTables() && TuMoTeamData::checkTable(this) && leagues.checkTable(this)
        && federations.checkTable(this) && nations.checkTable(this) && TuMoLocationData::checkTable(this)
        && TuMoCardReason::checkTable(this) && TuMoRankingPoints::upgradeTable(this)
        && TuMoCompetition::upgradeTables(this) && TuMoMatch::upgradeTables(this);
    return ok && transaction.commit();
}

// Vocabularies -------------------------------------------------------------------------

int TuMoDB::minPlayers(int discipline)
{
    // Radball2 and Radpolo2 take exactly two players, Radball5 takes five to seven (see
    // maxPlayers()), and an unknown discipline gives 0 for both limits.
    switch (discipline) {
    case Radball2:
    case Radpolo2: return 2;
    case Radball5: return 5;
    default: return 0;
    }
}

int TuMoDB::maxPlayers(int discipline)
{
    switch (discipline) {
    case Radball2:
    case Radpolo2: return 2;
    case Radball5: return 7;
    default: return 0;
    }
}

int TuMoDB::maxSubstitutes(int)
{
    // The discipline is not consulted: every discipline allows four substitutes.
    return 4;
}

const QList<KesuDBString> *TuMoDB::getDisciplines()
{
    // Filled lazily with translated names. languageChanged() empties the list, so the next call
    // translates again in the current language. The pointer refers to the member itself.
    if (disciplines.isEmpty()) {
        disciplines << KesuDBString(tr("2er Radball"), Radball2) << KesuDBString(tr("2er Radpolo"), Radpolo2)
                    << KesuDBString(tr("5er Radball"), Radball5);
    }
    return &disciplines;
}

QString TuMoDB::disciplineName(int id)
{
    for (const KesuDBString &entry : *getDisciplines()) {
        if (entry.id == id)
            return entry.name;
    }
    return unknownText();
}

void TuMoDB::languageChanged()
{
    disciplines.clear();
}

void TuMoDB::getAgeClasses(QList<TuMoAgeClass> &out, int discipline)
{
    // The positions index ageClassTable. Radball2 takes positions 0 to 5, Radpolo2 takes 2 and 4,
    // and every discipline then gets position 6. Example: Radball5 gets only id 6. The table holds
    // empty names, which are filled by id here so that they follow the current language.
    out.clear();
    QList<int> positions;
    if (discipline == Radball2)
        positions << 0 << 1 << 2 << 3 << 4 << 5;
    else if (discipline == Radpolo2)
        positions << 2 << 4;
    positions << 6;
    for (int position : qAsConst(positions)) {
        TuMoAgeClass ageClass = ageClassTable[position];
        switch (ageClass.id) {
        case 1: ageClass.name = tr("Schüler U13"); break;
        case 2: ageClass.name = tr("Schüler U15"); break;
        case 3: ageClass.name = tr("Jugend U17"); break;
        case 4: ageClass.name = tr("Junioren U19"); break;
        case 5: ageClass.name = tr("Elite U23"); break;
        case 6: ageClass.name = tr("Elite"); break;
        case 7: ageClass.name = tr("Schüler U11"); break;
        default: break;
        }
        out << ageClass;
    }
}

void TuMoDB::getAgeClassStrings(QList<KesuDBString> &out, int discipline)
{
    out.clear();
    QList<TuMoAgeClass> classes;
    getAgeClasses(classes, discipline);
    for (const TuMoAgeClass &ageClass : qAsConst(classes))
        out << KesuDBString(ageClass.name, ageClass.id);
}

QString TuMoDB::ageClassName(int id)
{
    QList<KesuDBString> all;
    // Radball2's list contains all seven table ids, so every id of the table is found whatever its
    // discipline.
    getAgeClassStrings(all, Radball2);
    for (const KesuDBString &entry : qAsConst(all)) {
        if (entry.id == id)
            return entry.name;
    }
    return unknownText();
}

// Teams ---------------------------------------------------------------------------------

int TuMoDB::addTeam(TuMoTeamData &team)
{
    return addRecord(team, [this](int id) { emit signalTeamChanged(id); });
}

bool TuMoDB::updateTeam(TuMoTeamData &team)
{
    const bool updated = team.update(this);
    return announceUpdate(updated, "updateTeam", team.lastError, [this, &team] { emit signalTeamChanged(team.id); });
}

bool TuMoDB::getTeam(TuMoTeamData &out, int id)
{
    return TuMoTeamData::get(this, out, id);
}

bool TuMoDB::getTeams(KesuDBList<TuMoTeamData> &out, const TuMoTeamData *filter)
{
    return TuMoTeamData::select(this, out, filter);
}

bool TuMoDB::getTeamsOfDiscipline(KesuDBList<TuMoTeamData> &out, int discipline)
{
    return TuMoTeamData::selectDiscipline(this, out, discipline);
}

bool TuMoDB::removeTeam(int id)
{
    return removeRecord(id, TuMoTeamData::remove, [this](int removed) { emit signalTeamRemoved(removed); });
}

int TuMoDB::joinTeam(int a, int b)
{
    int removed;
    // keptOfJoin() chooses which id survives and reports the other in removed; 0 means no join,
    // returned as -1.
    int kept = keptOfJoin(a, b, &removed);
    if (kept == 0) {
        kept = -1;
    } else if (joined) {
        qDebug("doing joinTeam removing ID=%d", removed);
        QList<int> changed;
        bool ok;
        {
            // Competitions follow the team only to a team that exists; the removal is
            // then no longer refused for them.
            TuMoTeamData keptTeam;
            KesuTransaction transaction(this);
            ok = transaction.isActive();
            // If the kept team cannot be read, competitions are not redirected, but the removal is
            // still tried in the same transaction.
            if (ok && getTeam(keptTeam, kept))
                ok = TuMoCompetition::replaceTeam(this, removed, kept, &changed);
            ok = ok && TuMoTeamData::remove(this, removed) && transaction.commit();
        }
        if (ok) {
            // Signals go out only after a successful commit: first each changed competition, then
            // the removed team. The kept id is returned even when the transaction failed.
            announceCompetitions(changed);
            emit signalTeamRemoved(removed);
        }
    }
    qDebug("Team %d + %d joined to ID=%d", a, b, kept);
    return kept;
}

// Persons and clubs --------------------------------------------------------------------------

bool TuMoDB::removeSportler(int id)
{
    if (!removeUnused(id, [this, id] { return sportlerIsUnused(id) && AddressDB::removeSportler(id); }))
        return false;
    emit signalSportlerRemoved(id);
    return true;
}

int TuMoDB::joinSportler(int a, int b)
{
    if (a == b || a == 0 || b == 0)
        return AddressDB::joinSportler(a, b);

    // The lower id survives. Example: joining 12 and 5 keeps 5 and removes 12.
    const int kept = qMin(a, b);
    const int removed = qMax(a, b);
    Athlete keptPerson;
    // Teams and competitions follow the person only to a person that exists.
    if (getAthlete(keptPerson, kept)) {
        QList<int> changedTeams;
        QList<int> changedCompetitions;
        bool ok;
        {
            KesuTransaction transaction(this);
            KesuDBList<TuMoTeamData> teams;
            // A team left out as damaged would keep naming the person removed below.
            ok = transaction.isActive() && readWhole([&] { return getTeams(teams); });
            for (int i = 0; ok && i < teams.size(); ++i) {
                TuMoTeamData &team = teams[i];
                // Only the first place the removed person holds in a team is rewritten, as a
                // regular if found there, otherwise as a substitute; teams without the person are
                // not updated.
                const int regular = team.regulars.indexOf(removed);
                if (regular >= 0) {
                    team.regulars[regular] = kept;
                } else {
                    const int substitute = team.substitutes.indexOf(removed);
                    if (substitute < 0)
                        continue;
                    team.substitutes[substitute] = kept;
                }
                // The loop ends at the first update that fails, and nothing is committed then.
                ok = team.update(this);
                changedTeams << team.id;
            }
            ok = ok && TuMoCompetition::replacePerson(this, removed, kept, &changedCompetitions)
                && transaction.commit();
        }
        if (ok) {
            for (int team : qAsConst(changedTeams))
                emit signalTeamChanged(team);
            announceCompetitions(changedCompetitions);
        }
    }
    // Now that nothing names it any more, the removal of the person goes through.
    return AddressDB::joinSportler(a, b);
}

bool TuMoDB::removeVerein(int id)
{
    if (!removeUnused(id, [this, id] { return vereinIsUnused(id) && AddressDB::removeVerein(id); }))
        return false;
    emit signalVereinRemoved(id);
    return true;
}

bool TuMoDB::sportlerIsUnused(int id)
{
    // Every team, or the person is not taken for unused: a damaged one may name it.
    KesuDBList<TuMoTeamData> teams;
    if (!readWhole([&] { return getTeams(teams); }))
        return false;
    for (const TuMoTeamData &team : qAsConst(teams)) {
        if (team.contains(id)) {
            setLastError(tr("Der Sportler ist noch in Teams enthalten!"));
            return false;
        }
    }
    // Whatever its state, a competition would show a removed person as unknown.
    bool named = false;
    // Competition rows with day 0 and area 0 hold the responsible person as a number. Rows with
    // day and area above 0 hold substitution lists, where the person may be the player or the
    // substitute. The callback returns false to stop reading at the first match.
    if (!queryRowsWhile(QStringLiteral("SELECT day, value FROM %1 WHERE ( day = 0 AND area = 0 AND idx = ? ) OR "
                                       "( day > 0 AND area > 0 AND idx = ? );")
                            .arg(QLatin1String(TuMoCompetition::optionsTable())),
                        {int(TuMoCompetition::ResponsibleOption), int(TuMoCompetition::SubstitutesOption)},
                        [id, &named](const KesuRow &row) {
                            const QString value = row.text(1);
                            if (row.toInt(0) == 0) {
                                named = isNumber(value, id);
                            } else {
                                TuMoSubstitudeList substitutions;
                                substitutions.fromString(value);
                                for (const TuMoSubstitude &entry : qAsConst(substitutions))
                                    named = named || entry.player == id || entry.substitute == id;
                            }
                            return !named;
                        }))
        return false;
    if (named) {
        setLastError(tr("Die Person ist in Wettbewerben enthalten."));
        return false;
    }
    return true;
}

bool TuMoDB::vereinIsUnused(int id)
{
    bool readable = true;
    // A club whose competitions cannot all be read is not taken for unused.
    const QList<int> users = TuMoCompetition::competitionsOfClub(this, id, &readable);
    if (!readable)
        return false;
    if (!users.isEmpty()) {
        setLastError(tr("Der Verein ist in Wettbewerben enthalten."));
        return false;
    }
    TuMoLocationData filter;
    filter.setClub(id);
    KesuDBList<TuMoLocationData> venues;
    if (!getLocations(venues, &filter))
        return false;
    if (!venues.isEmpty()) {
        setLastError(tr("Der Verein ist einer Spielstätte zugeordnet."));
        return false;
    }
    return true;
}

bool TuMoDB::removeUnused(int id, const std::function<bool()> &checkAndRemove)
{
    // Ids below 1 are refused before any transaction starts.
    if (id < 1) {
        setLastError(ErrorInvalidIndex);
        return false;
    }
    // The checks and the removal as one, so that nothing can take the record up in
    // between.
    KesuTransaction transaction(this);
    if (!transaction.isActive())
        return false;
    bool removed;
    {
        // The address database announces its removal at once, while ours may still be
        // rolled back; the caller announces it after the commit.
        const QSignalBlocker quiet(this);
        // QSignalBlocker silences only this object's signals, and only until the block ends.
        removed = checkAndRemove();
    }
    // If the check refuses, nothing is committed and the refusing check's error stays as the last
    // error.
    return removed && transaction.commit();
}

// Venues --------------------------------------------------------------------------------

int TuMoDB::addLocation(TuMoLocationData &venue)
{
    return addRecord(venue, [this](int id) { emit signalLocationChanged(id); });
}

bool TuMoDB::updateLocation(TuMoLocationData &venue)
{
    const bool updated = venue.update(this);
    return announceUpdate(updated, "updateLocation", venue.id() < 1 ? int(ErrorInvalidIndex) : int(ErrorOk),
                          [this, &venue] { emit signalLocationChanged(venue.id()); });
}

bool TuMoDB::removeLocation(int id)
{
    return removeRecord(id, TuMoLocationData::remove, [this](int removed) { emit signalLocationRemoved(removed); });
}

bool TuMoDB::getLocation(TuMoLocationData &out, int id)
{
    return TuMoLocationData::get(this, out, id);
}

bool TuMoDB::getLocations(KesuDBList<TuMoLocationData> &out, const TuMoLocationData *filter)
{
    return TuMoLocationData::select(this, out, filter);
}

// Card reasons ----------------------------------------------------------------------------

int TuMoDB::addCardReason(TuMoCardReason &reason)
{
    // The signal carries the whole record rather than the id.
    return addRecord(reason, [this, &reason](int) { emit signalCardReasonChanged(reason); });
}

bool TuMoDB::updateCardReason(TuMoCardReason &reason)
{
    const bool updated = reason.update(this);
    return announceUpdate(updated, "updateCardReason", reason.id() < 1 ? int(ErrorInvalidIndex) : int(ErrorOk),
                          [this, &reason] { emit signalCardReasonChanged(reason); });
}

bool TuMoDB::removeCardReason(int id)
{
    return removeRecord(id, TuMoCardReason::remove, [this](int removed) { emit signalCardReasonRemoved(removed); });
}

bool TuMoDB::getCardReason(TuMoCardReason &out, int id)
{
    return TuMoCardReason::get(this, out, id);
}

bool TuMoDB::getCardReasonsOfType(KesuDBList<TuMoCardReason> &out, int type)
{
    return TuMoCardReason::selectType(this, out, type);
}

bool TuMoDB::getCardReasons(KesuDBList<TuMoCardReason> &out, const TuMoCardReason *filter)
{
    return TuMoCardReason::select(this, out, filter);
}

// Competitions ---------------------------------------------------------------------------

bool TuMoDB::getCompetitionHeaders(QList<TuMoCompetitionHeader> &out)
{
    return TuMoCompetition::getHeaders(this, out, nullptr);
}

bool TuMoDB::getCompetitionHeader(TuMoCompetitionHeader &out, int id)
{
    return TuMoCompetition::getHeader(this, out, id);
}

bool TuMoDB::getCompetitionHeadersOfState(QList<TuMoCompetitionHeader> &out, int state)
{
    return TuMoCompetition::getHeadersOfState(this, out, state);
}

bool TuMoDB::getCompetitionHeaderByUuid(TuMoCompetitionHeader &out, const QString &uuid)
{
    // Cleared first, so every refusal leaves an empty header behind.
    out = TuMoCompetitionHeader();
    // No uuid is no condition at all: it would find whatever competition happens to be
    // alone. A malformed one names nothing either.
    if (!isAcceptableUid(uuid))
        return false;
    TuMoCompetitionHeader filter;
    filter.uuid = uuid;
    QList<TuMoCompetitionHeader> found;
    return readWhole([&] { return takeSingle(TuMoCompetition::getHeaders(this, found, &filter), found, out); });
}

bool TuMoDB::removeCompetition(int id)
{
    // Ids below 1 are refused here and never passed on to TuMoCompetition::remove().
    if (id < 1) {
        setLastError(ErrorInvalidIndex);
        return false;
    }
    return TuMoCompetition::remove(this, id);
}

void TuMoDB::announceCompetitions(const QList<int> &ids)
{
    // A competition whose header cannot be read is not announced.
    for (int id : ids) {
        TuMoCompetitionHeader header;
        if (getCompetitionHeader(header, id))
            emit signalCompetitionChanged(header);
    }
}

// Leagues --------------------------------------------------------------------------------

bool TuMoDB::getLeagueNames(QStringList &out)
{
    Leagues leagues;
    return leagues.names(this, out);
}

// Portable texts --------------------------------------------------------------------------

QString TuMoDB::portableTeam(int id)
{
    const TuMoTeam team(this, id);
    // The format is name|discipline, then each regular as portablePerson() writes it.
    // teamFromPortable() reads people back in pairs of fields, so "Tigers|1|a|b|c|d" names two
    // regulars.
    QString text = team.getName(TeamBase::TeamName) + QLatin1Char('|') + QString::number(team.data().discipline);
    for (int regular : team.data().regulars)
        text += QLatin1Char('|') + portablePerson(regular);
    return text;
}

int TuMoDB::teamFromPortable(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    // Name, discipline and at least one two-field person are needed. An odd trailing field is
    // ignored by the pair loop.
    if (parts.size() < 4)
        return 0;
    TuMoTeamData record;
    record.discipline = stringToInt(parts.at(1));
    KesuDBList<TuMoTeamData> teams;
    // A damaged team may be the one named: none is taken rather than another.
    if (!readWhole([&] { return getTeamsOfDiscipline(teams, record.discipline); }))
        return 0;
    record.setName(parts.at(0));
    for (int i = 2; i + 1 < parts.size(); i += 2)
        record.regulars << personFromPortable(parts.at(i) + QLatin1Char('|') + parts.at(i + 1));

    // The best match wins: first a team that is the same, then a similar one with the same
    // starters, then whatever findSimilar() picks; 0 if none.
    for (const TuMoTeamData &team : qAsConst(teams)) {
        if (team.isSame(record))
            return team.id;
    }
    for (const TuMoTeamData &team : qAsConst(teams)) {
        if (team.isSimilar(record) && team.sameStarters(record))
            return team.id;
    }
    const TuMoTeamData *confirmed = teams.findSimilar(record);
    return confirmed ? confirmed->id : 0;
}

QString TuMoDB::portableLocation(int id)
{
    TuMoLocationData venue;
    // For an id below 1 no read is made, and the empty venue is passed on.
    if (id >= 1)
        getLocation(venue, id);
    return portableText(id, venue.name(), venue.club());
}

int TuMoDB::locationFromPortable(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    int clubId;
    if (!clubFromPortable(parts, &clubId))
        return 0;
    // A single part names only a club, returned as its negated id.
    if (parts.size() == 1)
        return -clubId;

    TuMoLocationData venueFilter;
    venueFilter.setClub(clubId);
    venueFilter.setName(parts.first());
    KesuDBList<TuMoLocationData> venues;
    // A damaged venue may be the one named, or make the name one of two.
    if (!readWhole([&] { return getLocations(venues, &venueFilter); }))
        return -clubId;
    int found = 0;
    int count = 0;
    for (const TuMoLocationData &venue : qAsConst(venues)) {
        if (venue.name() == venueFilter.name()) {
            found = venue.id();
            ++count;
        }
    }
    // Exactly one venue of the club with that name gives its id. None, several, or an unreadable
    // list give the negated club id instead. Example: two venues with the same name at club 4 give
    // -4.
    return count == 1 ? found : -clubId;
}
