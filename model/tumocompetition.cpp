/*
 * Keeps competitions in three tables and maps them to the in-memory TuMoCompetition. These are a
 * header row per competition, a skeleton placing each match on a day and in a group, and a sparse
 * table of option strings keyed by competition, day, group and index. Static queries search the
 * option rows for teams, venues, clubs, people and ranking systems, and rewrite them in one
 * transaction when records are merged. load() first counts every row against the template limits,
 * then reads options and matches, and only then builds days and groups. save() rewrites everything
 * below the header in one transaction, and team names and logos are cached per slot and display
 * kind.
 */
#include "tumocompetition.h"

#include "athlete.h"
#include "kesudb.h"
#include "recordconditions.h"
#include "recordhelpers.h"
#include "teambase.h"
#include "texthelpers.h"
#include "tumodb.h"
#include "tumomatch.h"
#include "tumorankinglist.h"
#include "uid.h"

#include <QDebug>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

// The table names as Latin-1 texts so they can be passed to QString::arg() in statements.
QLatin1String competitions()
{
    return QLatin1String(TuMoCompetition::competitionsTable());
}

QLatin1String skeleton()
{
    return QLatin1String(TuMoCompetition::skeletonTable());
}

QLatin1String options()
{
    return QLatin1String(TuMoCompetition::optionsTable());
}

// Between a slot's team and its name, and between the parts of other option values.
const QChar optionSeparator = QLatin1Char('|');

// One stored option element.
struct OptionRow
{
    // The implicit rowid of the options table, which has no key of its own; writeOption() rewrites
    // exactly this row through it.
    qint64 rowId = 0;
    int competition = 0;
    int day = 0;
    // The group number; 0 marks the competition's or a day's own options.
    int area = 0;
    // The idx column. For the competition's own row, indices from FirstSlotOption on hold one team
    // slot each.
    int index = 0;
    QString value;
};

// The option rows that match the condition. A file without the options table has no
// competitions and therefore none.
bool readOptions(KesuDB *db, const QString &condition, const QVariantList &values, QList<OptionRow> &out)
{
    // Cleared up front, so a caller never keeps rows of an earlier read.
    out.clear();
    if (!db->hasTable(options()))
        return true;
    const bool read = db->queryRows(QStringLiteral("SELECT rowid, competition, day, area, idx, value FROM %1 WHERE %2;")
                                        .arg(options(), condition),
                                    values, [&out](const KesuRow &row) {
                                        OptionRow option;
                                        option.rowId = row.toInt64(0);
                                        option.competition = row.toInt(1);
                                        option.day = row.toInt(2);
                                        option.area = row.toInt(3);
                                        option.index = row.toInt(4);
                                        option.value = row.text(5);
                                        out << option;
                                    });
    // A partly read list is dropped, so callers never act on half the rows.
    if (!read)
        out.clear();
    return read;
}

// The number an option row names, as the load reads it: a slot's team before its name,
// the whole value of any other option.
QString numberText(const OptionRow &row)
{
    // Slot values have the form "team|name", and section() keeps the part before the first
    // separator. Example: "12|Reserve" gives "12", while a venue value "-5" is read whole.
    const bool slot = row.day == 0 && row.area == 0 && row.index >= TuMoCompetition::FirstSlotOption;
    return slot ? row.value.section(optionSeparator, 0, 0) : row.value;
}

// The competitions of the rows whose value, read as a number, is `wanted`.
QList<int> competitionsWithValue(KesuDB *db, const QString &condition, const QVariantList &values,
                                 const QList<int> &wanted, bool *ok)
{
    QList<OptionRow> rows;
    const bool read = readOptions(db, condition, values, rows);
    if (ok)
        *ok = read;
    QList<int> found;
    for (const OptionRow &row : qAsConst(rows)) {
        int value = 0;
        // Rows of a competition 0 or below are skipped. A competition with several matching rows
        // appears once per row.
        if (row.competition > 0 && exactInt(numberText(row), &value) && wanted.contains(value))
            found << row.competition;
    }
    return found;
}

// A slot's team ("12|Slot name") replaced; false when it is another or none.
bool replaceSlotTeam(const QString &text, int from, int to, QString *out)
{
    const int separator = text.indexOf(optionSeparator);
    // Only the part before the first separator is compared, and the slot name is kept with its
    // separator. Example: from 12 to 30 turns "12|Reserve" into "30|Reserve" and a bare "12" into
    // "30".
    if (!isNumber(separator < 0 ? text : text.left(separator), from))
        return false;
    *out = QString::number(to) + (separator < 0 ? QString() : text.mid(separator));
    return true;
}

// Substitutions "team:player:substitute," with the chosen fields re-pointed; entries
// that do not have three fields stay as they are.
bool replaceInSubstitutions(const QString &text, const QList<int> &fields, int from, int to, QString *out)
{
    // Empty entries, such as the one after a trailing comma, are kept, so the joined text differs
    // only in the re-pointed fields. Example: with fields {1, 2} and 7 re-pointed to 9, "3:7:8,"
    // becomes "3:9:8,".
    QStringList entries = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    bool changed = false;
    for (QString &entry : entries) {
        QStringList parts = entry.split(QLatin1Char(':'), Qt::KeepEmptyParts);
        if (parts.size() != 3)
            continue;
        // Field 0 holds the team and fields 1 and 2 the two people. A field equal to from is
        // replaced in any of the chosen positions.
        for (int field : fields) {
            if (isNumber(parts.at(field), from)) {
                parts[field] = QString::number(to);
                changed = true;
            }
        }
        entry = parts.join(QLatin1Char(':'));
    }
    if (changed)
        *out = entries.join(QLatin1Char(','));
    return changed;
}

bool writeOption(KesuDB *db, const OptionRow &row, const QString &value, QList<int> *changed)
{
    // The row is addressed by rowid because one competition can have several rows with the same
    // day, area and index.
    if (!db->exec(QStringLiteral("UPDATE %1 SET value = ? WHERE rowid = ?;").arg(options()), {value, row.rowId}))
        return false;
    // Each competition is listed once, however many of its rows change.
    if (changed && !changed->contains(row.competition))
        changed->append(row.competition);
    return true;
}

// Rewrites, as one, every option row of the condition that replace() changes; the
// competitions rewritten go to changed once all is committed.
bool rewriteOptions(KesuDB *db, const QString &condition, const QVariantList &values,
                    const std::function<bool(const OptionRow &, QString *)> &replace, QList<int> *changed)
{
    KesuTransaction transaction(db);
    QList<OptionRow> rows;
    // Rows are read inside the transaction that rewrites them. A failed write returns before the
    // commit, so no row of the batch stays half rewritten.
    if (!transaction.isActive() || !readOptions(db, condition, values, rows))
        return false;
    QList<int> rewritten;
    for (const OptionRow &row : qAsConst(rows)) {
        QString value;
        if (replace(row, &value) && !writeOption(db, row, value, &rewritten))
            return false;
    }
    if (!transaction.commit())
        return false;
    // changed is only filled after the commit, so a caller's list stays as it was after any
    // failure.
    if (changed)
        *changed = rewritten;
    return true;
}

bool hasColumn(KesuDB *db, const char *table, const QString &name, bool *ok)
{
    // ok tells whether the column list could be read. A failed read also yields "column missing",
    // so callers must look at ok before acting on the result.
    KesuDBResult columns;
    *ok = db->columns(table, &columns);
    return columns.columns.contains(name, Qt::CaseSensitive);
}

} // namespace

bool TuMoCompetition::createTables(KesuDB *db)
{
    // Each table is only created when it is missing, so the call can run on every open. The
    // indexes on the competition column serve the per-competition queries below.
    if (!db->hasTable(competitions())
        && !db->exec(QStringLiteral("CREATE TABLE %1 ( ID       INTEGER PRIMARY KEY,Name     VARCHAR(128),Type     INTEGER,state    INTEGER,uuid     VARCHAR(128) ) ;")
                         .arg(competitions())))
        return false;
    if (!db->hasTable(skeleton())
        && !db->exec(QStringLiteral("CREATE TABLE %1 ( competition   INTEGER,day           INTEGER,area          INTEGER,match         INTEGER,seqnum        INTEGER ) ;")
                         .arg(skeleton())))
        return false;
    if (!db->hasTable(options())
        && !db->exec(QStringLiteral("CREATE TABLE %1 ( competition INTEGER,day         INTEGER,area        INTEGER,idx         INTEGER,value       VARCHAR(128) ) ;")
                         .arg(options())))
        return false;
    return db->ensureIndex(skeletonTable(), "competition") && db->ensureIndex(optionsTable(), "competition");
}

bool TuMoCompetition::upgradeTables(KesuDB *db)
{
    // Creation and both column upgrades share one transaction, so a file is either fully upgraded
    // or left as it was.
    KesuTransaction transaction(db);
    if (!transaction.isActive() || !createTables(db))
        return false;

    bool ok = true;
    // ok is checked only once the column seems missing, because a failed read also reports it
    // missing; an unknown state then aborts instead of altering the table.
    if (!hasColumn(db, skeletonTable(), QStringLiteral("seqnum"), &ok)) {
        const QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN seqnum INTEGER;").arg(skeleton());
        qDebug().noquote() << sql;
        if (!ok || !db->exec(sql))
            return false;
    }

    if (!hasColumn(db, competitionsTable(), QStringLiteral("uuid"), &ok)) {
        const QString sql = QStringLiteral("ALTER TABLE %1 ADD COLUMN uuid VARCHAR(128);").arg(competitions());
        qDebug().noquote() << sql;
        if (!ok || !db->exec(sql))
            return false;
        // The ALTER leaves the new column NULL in every existing row, so each competition is given
        // a uuid here.
        QList<TuMoCompetitionHeader> headers;
        if (!getHeaders(db, headers, nullptr))
            return false;
        // createUid() never hands out the same millisecond twice, so every competition
        // gets an identity of its own.
        for (const TuMoCompetitionHeader &header : qAsConst(headers)) {
            const QString uuid = createUid();
            qDebug().noquote() << "uuid update" << header.ID << uuid;
            if (!db->exec(QStringLiteral("UPDATE %1 SET uuid = ? WHERE ID = ?;").arg(competitions()),
                          {uuid, header.ID}))
                return false;
        }
    }
    return transaction.commit();
}

bool TuMoCompetition::getHeaders(KesuDB *db, QList<TuMoCompetitionHeader> &out, const TuMoCompetitionHeader *filter)
{
    // The column order here is the one the row reader below reads by position.
    const QString sql = QStringLiteral("SELECT ID, Name, Type, state, uuid FROM %1").arg(competitions());
    RecordConditions conditions;
    if (filter) {
        // Zero or empty filter fields mean "any", and each set field adds one condition.
        if (filter->ID != 0)
            conditions.add(QStringLiteral("ID = ?"), filter->ID);
        if (filter->type != 0)
            conditions.add(QStringLiteral("Type = ?"), filter->type);
        if (filter->state != 0)
            conditions.add(QStringLiteral("state = ?"), filter->state);
        if (!filter->uuid.isEmpty())
            conditions.add(QStringLiteral("uuid = ?"), filter->uuid);
    }
    return conditions.select(db, sql, out, [](const KesuRow &row) {
        TuMoCompetitionHeader header;
        header.ID = row.toInt(0);
        header.name = row.text(1);
        header.type = row.toInt(2);
        header.state = row.toInt(3);
        header.uuid = row.text(4);
        return header;
    });
}

bool TuMoCompetition::getHeadersOfState(KesuDB *db, QList<TuMoCompetitionHeader> &out, int state)
{
    out.clear();
    // State 0 would turn the filter off and list every competition, so states below 1 are refused
    // with an empty list.
    if (state < 1)
        return false;
    TuMoCompetitionHeader filter;
    filter.state = state;
    return getHeaders(db, out, &filter);
}

bool TuMoCompetition::getHeader(KesuDB *db, TuMoCompetitionHeader &out, int id)
{
    // ID 0 would likewise set no condition and match every header.
    if (id == 0)
        return false;
    TuMoCompetitionHeader filter;
    filter.ID = id;
    QList<TuMoCompetitionHeader> found;
    return db->readWhole([&] { return takeSingle(getHeaders(db, found, &filter), found, out); });
}

QList<int> TuMoCompetition::competitionsOfTeam(KesuDB *db, int teamId, int state, bool *ok)
{
    if (ok)
        *ok = true;
    if (teamId < 1)
        return QList<int>();
    // State 0 searches the slots of every competition.
    if (state == 0)
        return competitionsWithValue(db, QStringLiteral("day = 0 AND area = 0 AND idx >= ?"),
                                     {int(FirstSlotOption)}, {teamId}, ok);
    // A state filter needs the header table for its subquery; without that table there is no
    // competition of any state.
    if (!db->hasTable(competitions()))
        return QList<int>();
    return competitionsWithValue(db,
                                 QStringLiteral("day = 0 AND area = 0 AND idx >= ? AND competition IN "
                                                "( SELECT ID FROM %1 WHERE state = ? )")
                                     .arg(competitions()),
                                 {int(FirstSlotOption), state}, {teamId}, ok);
}

QList<int> TuMoCompetition::competitionsOfLocation(KesuDB *db, int locationId, bool *ok)
{
    if (ok)
        *ok = true;
    if (locationId < 1)
        return QList<int>();
    // Venues live in group rows, where both day and area are above 0.
    return competitionsWithValue(db, QStringLiteral("day > 0 AND area > 0 AND idx = ?"), {int(VenueOption)},
                                 {locationId}, ok);
}

QList<int> TuMoCompetition::competitionsOfClub(KesuDB *db, int clubId, bool *ok)
{
    if (ok)
        *ok = true;
    if (clubId < 1)
        return QList<int>();
    // Clubs are stored as negative numbers in the venue and responsible options, so the club ID is
    // searched negated. Example: club 7 matches the value "-7".
    return competitionsWithValue(db,
                                 QStringLiteral("( day > 0 AND area > 0 AND idx = ? ) OR "
                                                "( day = 0 AND area = 0 AND idx = ? )"),
                                 {int(VenueOption), int(ResponsibleOption)}, {-clubId}, ok);
}

QList<int> TuMoCompetition::competitionsOfRankingPoints(KesuDB *db, int pointsId, bool *ok)
{
    if (ok)
        *ok = true;
    if (pointsId < 1)
        return QList<int>();
    return competitionsWithValue(db, QStringLiteral("day = 0 AND area = 0 AND idx = ?"),
                                 {int(RankingPointsOption)}, {pointsId}, ok);
}

bool TuMoCompetition::replaceTeam(KesuDB *db, int from, int to, QList<int> *changed)
{
    // Invalid or identical IDs need no rewrite and count as success.
    if (from < 1 || to < 1 || from == to)
        return true;
    return rewriteOptions(
        db,
        QStringLiteral("( day = 0 AND area = 0 AND idx >= ? ) OR ( day > 0 AND area > 0 AND idx = ? )"),
        {int(FirstSlotOption), int(SubstitutesOption)},
        [from, to](const OptionRow &row, QString *value) {
            // Competition rows are team slots, whose team before the separator is replaced. Group
            // rows hold substitutions with the team in field 0.
            return row.day == 0 ? replaceSlotTeam(row.value, from, to, value)
                                : replaceInSubstitutions(row.value, {0}, from, to, value);
        },
        changed);
}

bool TuMoCompetition::replacePerson(KesuDB *db, int from, int to, QList<int> *changed)
{
    if (from < 1 || to < 1 || from == to)
        return true;
    return rewriteOptions(
        db,
        QStringLiteral("( day = 0 AND area = 0 AND idx = ? ) OR ( day > 0 AND area > 0 AND idx = ? )"),
        {int(ResponsibleOption), int(SubstitutesOption)},
        [from, to](const OptionRow &row, QString *value) {
            // In substitutions the person sits in field 1 or 2. The responsible option holds the
            // person alone and is rewritten only when it equals from exactly.
            if (row.day != 0)
                return replaceInSubstitutions(row.value, {1, 2}, from, to, value);
            *value = QString::number(to);
            // value is filled either way, but it is only written when true is returned.
            return isNumber(row.value, from);
        },
        changed);
}

bool TuMoCompetition::remove(TuMoDB *db, int id)
{
    // ID 0 removes nothing and reports failure.
    if (id == 0)
        return false;
    {
        // All rows of the competition go, or none.
        KesuTransaction transaction(db);
        if (!transaction.isActive()
            || !db->exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?;").arg(competitions()), {id})
            || !db->exec(QStringLiteral("DELETE FROM %1 WHERE competition = ?;").arg(skeleton()), {id})
            || !db->exec(QStringLiteral("DELETE FROM %1 WHERE competition = ?;").arg(options()), {id})
            || !TuMoMatch::removeAll(db, id) || !transaction.commit())
            return false;
    }
    qDebug("calling database->signalCompetitionRemoved %d", id);
    // The signal is only emitted after the transaction's scope has committed, so listeners never
    // hear of a removal that was rolled back.
    emit db->signalCompetitionRemoved(id);
    return true;
}

// The competition in memory ----------------------------------------------------------------

namespace {

// Draws a rounded square in the body colour with a darker one-pixel outline and a centred circle
// in the mark colour, 40% of the edge wide. The 1.5 offset keeps the pen inside the image.
// Example: edge 48 gives a corner radius of 8 and a circle of about 19 pixels.
QImage statePicture(int edge, const QColor &body, const QColor &mark)
{
    QImage image(edge, edge, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(body.darker(150), 1));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(1.5, 1.5, edge - 3, edge - 3), edge / 6.0, edge / 6.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(mark);
    painter.drawEllipse(QRectF(edge * 0.3, edge * 0.3, edge * 0.4, edge * 0.4));
    return image;
}

} // namespace

TuMoCompetition::TuMoCompetition(TuMoDB *database, const QString &competitionName)
{
    db = database;
    name = competitionName;
    // clear() leaves db and name alone, so both are set before it.
    clear();
}

TuMoCompetition::TuMoCompetition(const TuMoCompetition &other)
    : TuMoMatchContext(other), TuMoCompetitionValues(other)
{
    // The copied matches still point at the source competition; repointing makes them belong to
    // this copy.
    repointMatches();
}

TuMoCompetition &TuMoCompetition::operator=(const TuMoCompetition &other)
{
    if (this == &other)
        return *this;
    TuMoMatchContext::operator=(other);
    TuMoCompetitionValues::operator=(other);
    repointMatches();
    return *this;
}

TuMoCompetition TuMoCompetition::withMatchDays(const QVector<TuMoMatchDay> &days) const
{
    TuMoCompetition out(db, name);
    out.TuMoMatchContext::operator=(*this);
    // The values share this competition's days until they are replaced: nothing is copied.
    out.TuMoCompetitionValues::operator=(*this);
    // Only the days are swapped; repointing then makes their matches belong to the returned
    // object.
    out.m_matchDays = days;
    out.repointMatches();
    return out;
}

TuMoCompetition::~TuMoCompetition() = default;

void TuMoCompetition::repointMatches()
{
    // Each match keeps a pointer to its competition and reads slots and names through it. After a
    // copy or a swap of days the pointer must be renewed, or the matches would read another
    // object's slots.
    for (TuMoMatchDay &day : m_matchDays) {
        for (TuMoMatchGroup &group : day.m_groups) {
            for (TuMoMatch &match : group.m_matchList)
                match.setCompetition(this);
        }
    }
}

void TuMoCompetition::clear()
{
    message.clear();
    m_matchDays.clear();
    type = NoType;
    state = Template;
    ID = 0;
    // A cleared competition gets a fresh uuid, so it counts as a new one until load() sets the
    // stored uuid.
    uuid = createUid();
    // -1 marks discipline, age class and ranking points as unset.
    discipline = -1;
    ageClass = -1;
    rankingPointsId = -1;
    regularTime = 5;
    breakTime = 2;
    injuryTime = 5;
    displayNameKind = 0;
    logoKind = 0;
    competitionClass.clear();
    teamSlots.clear();
    slotNames.clear();
    outOfCompetition.clear();
    ignoreOutOfCompetition = false;
    responsible = 0;
    remark.clear();
    footer.clear();
    cycleball = CycleballParameters();
    m_entryFee = 0.0;
    m_currency.clear();
    teamNameCache.clear();
    // -1 is no valid kind, so the next teamName() or teamLogo() call rebuilds its cache.
    teamNameCacheKind = -1;
    teamLogoCache.clear();
    teamLogoCacheKind = -1;
    teamLogoLater.clear();
}

void TuMoCompetition::newIdentity()
{
    // With ID 0 the next save inserts a new header row, and the fresh uuid gives the competition
    // an identity of its own.
    ID = 0;
    uuid = createUid();
}

TuMoCompetitionHeader TuMoCompetition::header() const
{
    TuMoCompetitionHeader h;
    h.ID = ID;
    h.name = name;
    h.uuid = uuid;
    h.type = type;
    h.state = state;
    return h;
}

QString TuMoCompetition::typeName(int type)
{
    switch (type) {
    case League:
        return tr("Liga");
    case Tournament:
        return tr("Turnier");
    case PreliminaryAndFinal:
        return tr("Vor- und Finalrunde");
    case WorldCup:
        return tr("WorldCup");
    default:
        return tr("unbekannt");
    }
}

QString TuMoCompetition::stateName(int state)
{
    switch (state) {
    case Template:
        return tr("Vorlage");
    case Preparation:
        return tr("Vorbereitung");
    case Current:
        return tr("aktuell");
    case Finished:
        return tr("beendet");
    default:
        return tr("unbekannt");
    }
}

QImage TuMoCompetition::stateIcon(int state)
{
    // Template and unknown states have no icon.
    switch (state) {
    case Preparation:
        return statePicture(48, QColor(190, 190, 190), QColor(40, 90, 200));
    case Current:
        return statePicture(32, QColor(170, 170, 170), QColor(110, 110, 110));
    case Finished:
        return statePicture(32, QColor(60, 170, 60), QColor(20, 110, 20));
    default:
        return QImage();
    }
}

int TuMoCompetition::time(int kind) const
{
    // Kind 0 is the regular time, 1 the break and 2 the injury time; any other kind gives 0.
    switch (kind) {
    case 0:
        return regularTime;
    case 1:
        return breakTime;
    case 2:
        return injuryTime;
    default:
        return 0;
    }
}

bool TuMoCompetition::getResponsible(Athlete &out) const
{
    out.clear();
    // Responsible 0 means nobody is set, and out stays cleared.
    if (!db || responsible == 0)
        return false;
    return db->getPerson(out, responsible);
}

TuMoRankingPoints *TuMoCompetition::rankingPoints()
{
    // The system is only reread when the ID has changed since the last call. A system that is
    // missing or cannot be read leaves a cleared one, so the returned pointer always refers to the
    // member.
    if (rankingPointsId != rankingPointsCacheId) {
        if (!db || !TuMoRankingPoints::get(db, points, rankingPointsId))
            points.clear();
        rankingPointsCacheId = rankingPointsId;
    }
    return &points;
}

void TuMoCompetition::dump() const
{
    qDebug().noquote() << "TuMoCompetition type=" + QString::number(type) + " -- " + name;
    for (const TuMoMatchDay &day : m_matchDays)
        day.dump();
}

bool TuMoCompetition::addMatch(int day, int group, const TuMoMatch &match)
{
    // Days count from 1, and day 0 or below is refused.
    if (day < 1)
        return false;
    // Missing days up to the wanted one are created empty. Example: adding to day 3 of a
    // competition with one day appends days 2 and 3 first.
    while (m_matchDays.size() < day)
        m_matchDays.append(TuMoMatchDay());
    // Every match of the competition points back at it.
    TuMoMatch own = match;
    own.setCompetition(this);
    return m_matchDays[day - 1].addMatch(group, own);
}

int TuMoCompetition::nextMatchNumber() const
{
    // Starting at 1 gives the first match of an empty competition the number 1.
    int next = 1;
    for (const TuMoMatchDay &day : m_matchDays)
        next = qMax(next, day.nextMatchNumber());
    return next;
}

int TuMoCompetition::teamID(int ref) const
{
    // Wide, so that any stored reference has a slot number.
    const qint64 n = qAbs(qint64(ref));
    // References may be negative, as matches store slots, or positive; both name slot |ref|. The
    // 64-bit absolute value keeps INT_MIN from overflowing.
    if (n == 0 || n > teamSlots.size())
        return 0;
    // A slot past the list has no team and gives 0.
    return teamSlots.at(int(n) - 1);
}

void TuMoCompetition::mapTeam(int ref, int teamId)
{
    // The slot number grows the slot list, so it is bounded like the references.
    const qint64 wide = qAbs(qint64(ref));
    // A reference above MaxReferenceNumber is ignored, so a damaged value cannot make the slot
    // list huge.
    if (wide == 0 || wide > TuMoMatch::MaxReferenceNumber)
        return;
    const int n = int(wide);
    // New slots are filled with 0, which refreshNameCache() shows as the bare slot number.
    if (teamSlots.size() < n)
        teamSlots.resize(n);
    teamSlots[n - 1] = teamId;
    // Only the changed slot is refreshed; both refreshes first size their caches to the slot
    // count.
    refreshNameCache(n);
    refreshLogoCache(n);
}

void TuMoCompetition::setTeamName(int slot, const QString &text)
{
    if (slot < 1 || slot > TuMoMatch::MaxReferenceNumber)
        return;
    // The same bound as for team slots keeps a damaged slot number from growing the name list.
    if (slotNames.size() < slot)
        slotNames.resize(slot);
    slotNames[slot - 1] = text;
    refreshNameCache(slot);
}

void TuMoCompetition::refreshNameCache(int slot)
{
    // The cache follows the slot count, not the count of names, so a name set for a slot beyond
    // the last mapped one only shows once mapTeam() reaches it.
    teamNameCache.resize(teamSlots.size());
    const int first = slot == 0 ? 1 : slot;
    const int last = slot == 0 ? teamSlots.size() : slot;
    // A single slot beyond the mapped slots has nothing to refresh.
    if (last > teamNameCache.size())
        return;
    for (int n = first; n <= last; ++n) {
        QString text;
        TuMoTeamData team;
        if (n <= slotNames.size() && !slotNames.at(n - 1).isEmpty())
            text = slotNames.at(n - 1);
        else if (teamSlots.at(n - 1) <= 0)
            text = QString::number(n);
        else if (db && db->getTeam(team, teamSlots.at(n - 1)))
            text = TeamBase(db, &team).getName(teamNameCacheKind);
        else
            text = QStringLiteral("???");
        teamNameCache[n - 1] = text;
    }
}

void TuMoCompetition::refreshLogoCache(int slot)
{
    teamLogoCache.resize(teamSlots.size());
    teamLogoLater.resize(teamSlots.size());
    const int first = slot == 0 ? 1 : slot;
    const int last = slot == 0 ? teamSlots.size() : slot;
    if (last > teamLogoCache.size())
        return;
    // A slot mapped anew shares what is left of the view's allowance with those before.
    if (slot == 0 || !teamLogoFill) {
        // emplace() replaces the previous fill object with a new one.
        teamLogoFill.emplace();
    }
    for (int n = first; n <= last; ++n) {
        // A slot without a readable team gets a null image and no pending key, so nothing arriving
        // later is put into it.
        if (!readSlotLogo(n)) {
            teamLogoCache[n - 1] = QImage();
            teamLogoLater[n - 1].clear();
        }
    }
}

bool TuMoCompetition::readSlotLogo(int slot)
{
    TuMoTeamData team;
    if (teamSlots.at(slot - 1) <= 0 || !db || !db->getTeam(team, teamSlots.at(slot - 1)))
        return false;
    // getLogo() may hand back a null image now and leave a key in the slot's entry of
    // teamLogoLater. takeArrivedLogos() later matches that key against arrived pictures.
    teamLogoCache[slot - 1] = TeamBase(db, &team).getLogo(teamLogoCacheKind, *teamLogoFill, &teamLogoLater[slot - 1]);
    return true;
}

bool TuMoCompetition::takeArrivedLogos()
{
    // A document waits for every logo (the fill waits whole then); a view takes what has
    // been read since, and shows the rest when it arrives.
    const auto waiting = [](const QByteArray &key) { return !key.isEmpty(); };
    // Without a fill or without any pending key there is nothing to take, and false tells the
    // caller nothing changed.
    if (!teamLogoFill || std::none_of(teamLogoLater.cbegin(), teamLogoLater.cend(), waiting))
        return false;
    bool taken = false;
    // Inside an active WholeScope the fill waits for all pictures; elsewhere only the pictures
    // already read are taken.
    const PictureFill::Wait wait = PictureFill::WholeScope::active() ? PictureFill::Whole : PictureFill::NoWait;
    for (const PictureFill::Arrival &arrival : teamLogoFill->arrivals(wait)) {
        // One arrival can fill several slots that wait for the same key, such as two teams of the
        // same club.
        for (int n = 1; n <= teamLogoLater.size() && n <= teamLogoCache.size(); ++n) {
            if (teamLogoLater.at(n - 1) != arrival.key)
                continue;
            teamLogoCache[n - 1] = arrival.image;
            teamLogoLater[n - 1].clear();
            taken = true;
        }
    }
    return taken;
}

QString TuMoCompetition::teamName(int ref)
{
    // A change of the display kind rebuilds every name. Otherwise the cache is used as it stands,
    // kept current by mapTeam() and setTeamName().
    if (displayNameKind != teamNameCacheKind) {
        teamNameCacheKind = displayNameKind;
        refreshNameCache(0);
    }
    if (ref >= 0)
        return QStringLiteral("???");
    const qint64 n = -qint64(ref);
    QString text = n <= teamNameCache.size() ? teamNameCache.at(int(n) - 1) : QString::number(n);
    // The "AK" mark is added to slots that play out of competition, unless the competition is set
    // to ignore the marks.
    if (isOutOfCompetition(ref, false))
        text += QStringLiteral(" (") + QCoreApplication::translate("TuMoMatch", "AK") + QLatin1Char(')');
    return text;
}

QImage TuMoCompetition::teamLogo(int ref)
{
    // A change of the logo kind reloads every slot; otherwise pictures that arrived since the last
    // call are taken in first.
    if (logoKind != teamLogoCacheKind) {
        teamLogoCacheKind = logoKind;
        refreshLogoCache(0);
    } else {
        takeArrivedLogos();
    }
    if (ref < 0 && ref >= -teamLogoCache.size())
        return teamLogoCache.at(-ref - 1);
    return QImage();
}

bool TuMoCompetition::isOutOfCompetition(int ref, bool force) const
{
    // force checks the marks even when the competition ignores them.
    if (!force && ignoreOutOfCompetition)
        return false;
    // The list holds references, that is negated slot numbers.
    return outOfCompetition.contains(ref);
}

void TuMoCompetition::setOutOfCompetition(const QList<int> &slotNumbers)
{
    for (int slot : slotNumbers) {
        // Slots are stored negated and each only once. Example: slots {2, 5} store -2 and -5, and
        // marking slot 2 again changes nothing.
        if (!outOfCompetition.contains(-slot))
            outOfCompetition.append(-slot);
    }
}

void TuMoCompetition::unsetOutOfCompetition(const QList<int> &slotNumbers)
{
    for (int slot : slotNumbers)
        outOfCompetition.removeAll(-slot);
}

int TuMoCompetition::teamCount() const
{
    // The count is the number of teams the rankings know, which can differ from the number of
    // mapped slots.
    TuMoRankingList list;
    dayRankings(list);
    return list.size();
}

void TuMoCompetition::dayRankings(TuMoRankingList &out) const
{
    // A preliminary-and-final competition with exactly two days is ranked by its final alone.
    // Until the final has results, the preliminary round ranks instead. Every other competition
    // merges the rankings of all its days.
    if (type == PreliminaryAndFinal && m_matchDays.size() == 2) {
        m_matchDays.at(1).ranking(out);
        if (out.hasNoResults()) {
            out.clear();
            m_matchDays.at(0).ranking(out);
        }
    } else {
        for (const TuMoMatchDay &day : qAsConst(m_matchDays)) {
            TuMoRankingList dayList;
            day.ranking(dayList);
            out.merge(dayList);
        }
    }
}

void TuMoCompetition::ranking(TuMoRankingList &out)
{
    dayRankings(out);
    const TuMoRankingPoints *system = rankingPoints();
    // Only a valid system of type 1 adds bonus points, given by slot: the value at position n goes
    // to slot n. Example: values {3, 2, 1} give slot 2 a bonus of 2 and slot 4 none.
    if (system->isValid() && system->type() == 1) {
        const QList<int> values = system->points();
        for (int i = 0; i < out.size(); ++i) {
            const qint64 n = -qint64(out.at(i).ref);
            if (n >= 1 && n <= values.size())
                out[i].bonus = values.at(int(n) - 1);
        }
    }
    // The list is sorted after the bonuses are set.
    out.sort();
}

TuMoSubstitudeList TuMoCompetition::getSubstitudes() const
{
    TuMoSubstitudeList all;
    // Substitutions of all days are collected first and sorted once.
    for (const TuMoMatchDay &day : m_matchDays)
        all.append(day.getSubstitudes());
    all.sort();
    return all;
}

KesuDBList<Athlete> TuMoCompetition::organiserContacts() const
{
    KesuDBList<Athlete> contacts;
    for (const TuMoMatchDay &day : m_matchDays) {
        for (const TuMoMatchGroup &group : day.m_groups) {
            Athlete contact;
            // Contacts are only added once each. The venues below are not de-duplicated, so a
            // venue used by several groups appears once per group.
            if (group.hostContact(contact) && !contacts.contains(contact))
                contacts.append(contact);
        }
    }
    return contacts;
}

KesuDBList<TuMoLocationData> TuMoCompetition::getLocations() const
{
    KesuDBList<TuMoLocationData> venues;
    for (const TuMoMatchDay &day : m_matchDays) {
        for (const TuMoMatchGroup &group : day.m_groups) {
            TuMoLocationData venue;
            if (group.getLocation(venue))
                venues.append(venue);
        }
    }
    return venues;
}

void TuMoCompetition::getOptions(QVector<QVariant> &out, bool exportNames) const
{
    out.clear();
    // The vector holds FirstSlotOption fixed entries, then one per slot. Unmapped slots stay
    // invalid and are not stored. Example: three slots with slot 2 unmapped give entries at
    // FirstSlotOption and FirstSlotOption + 2.
    out.resize(teamSlots.size() + FirstSlotOption);
    out[0] = discipline;
    out[1] = ageClass;
    // The stored form writes database IDs. The export form writes names and portable texts, which
    // setOptions() resolves again with importNames.
    if (!exportNames) {
        out[2] = rankingPointsId;
    } else if (db) {
        TuMoRankingPoints system;
        // An unknown system leaves the entry invalid, so no row is written for it.
        if (TuMoRankingPoints::get(db, system, rankingPointsId))
            out[2] = system.name();
    }
    out[3] = regularTime;
    out[4] = breakTime;
    out[5] = injuryTime;
    out[6] = displayNameKind;
    out[7] = logoKind;
    out[8] = competitionClass;
    QString marks;
    for (int ref : outOfCompetition)
        marks += QStringLiteral("%1,").arg(ref);
    out[9] = marks;
    if (exportNames && db)
        out[10] = db->portablePerson(responsible);
    else
        out[10] = responsible;
    out[11] = remark;
    // The three service settings are joined by position, which setOptions() splits back in the
    // same order.
    out[12] = QStringList{cycleball.subdomain, cycleball.leagueOid, cycleball.season}.join(optionSeparator);
    out[13] = footer;
    // The fee is written with two decimals and padded to seven characters; setOptions() trims
    // before reading it. Example: 12.5 in EUR gives "  12.50|EUR".
    out[14] = QString::asprintf("%7.2f", m_entryFee) + optionSeparator + m_currency;
    for (int n = 1; n <= teamSlots.size(); ++n) {
        if (teamSlots.at(n - 1) <= 0)
            continue;
        const QString slotName = n <= slotNames.size() ? slotNames.at(n - 1) : QString();
        const QString team = exportNames && db ? db->portableTeam(teamSlots.at(n - 1)) : QString::number(teamSlots.at(n - 1));
        // The separator is written even for an empty slot name, as in "12|".
        out[FirstSlotOption + n - 1] = team + optionSeparator + slotName;
    }
}

void TuMoCompetition::setOptions(const QVector<QVariant> &in, bool importNames)
{
    const int n = in.size();
    // The first eight entries are plain numbers. Position 2 holds the ranking points and is left
    // out here, because its form depends on importNames.
    int *const numbers[] = {&discipline, &ageClass, nullptr, &regularTime, &breakTime, &injuryTime,
                            &displayNameKind, &logoKind};
    for (int i = 0; i < 8 && i < n; ++i) {
        if (numbers[i])
            *numbers[i] = in.at(i).toInt();
    }
    // The age class is taken strictly above zero and loosely below.
    ageClass = TuMoDB::signedReference(ageClass);
    if (n >= 9)
        competitionClass = in.at(8).toString();
    // The marks, service settings, fee and slots are reset even when the vector is too short to
    // hold them. The plain numbers, class, remark and footer keep their previous values then.
    outOfCompetition.clear();
    if (n >= 10) {
        const QStringList marks = in.at(9).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (const QString &mark : marks)
            outOfCompetition.append(stringToInt(mark));
    }
    if (n >= 12)
        remark = in.at(11).toString();
    if (n >= 14)
        footer = in.at(13).toString();
    cycleball = CycleballParameters();
    m_entryFee = 0.0;
    m_currency.clear();
    // The fee is only read when the service entry is there as well.
    if (n >= 13) {
        const QStringList parts = in.at(12).toString().split(optionSeparator, Qt::KeepEmptyParts);
        qDebug("cycleball options: %d", int(parts.size()));
        cycleball.subdomain = parts.value(0);
        cycleball.leagueOid = parts.value(1);
        cycleball.season = parts.value(2);
        if (n >= 15) {
            const QStringList fee = in.at(14).toString().split(optionSeparator, Qt::KeepEmptyParts);
            if (fee.size() >= 2)
                m_currency = fee.at(1);
            // value(0) gives an empty text for a missing part, so a missing fee reads as 0.
            m_entryFee = fee.value(0).trimmed().toDouble();
        }
    }
    teamSlots.clear();
    slotNames.clear();
    teamNameCache.clear();
    teamLogoCache.clear();
    teamLogoLater.clear();
    // Resetting both cache kinds makes the next teamName() and teamLogo() rebuild their caches.
    teamNameCacheKind = -1;
    teamLogoCacheKind = -1;
    if (!importNames) {
        if (n >= 3)
            rankingPointsId = in.at(2).toInt();
        if (n >= 11)
            responsible = TuMoDB::signedReference(in.at(10).toInt());
    } else {
        if (n >= 3) {
            // On import the system is looked up by its simplified name among all stored systems;
            // without a match the ID stays 0.
            rankingPointsId = 0;
            KesuDBList<TuMoRankingPoints> systems;
            // A damaged system might be the one of that name.
            if (db && db->readWhole([&] { return TuMoRankingPoints::select(db, systems, nullptr); })) {
                const QString wanted = in.at(2).toString().simplified();
                for (const TuMoRankingPoints &system : qAsConst(systems)) {
                    if (system.name() == wanted) {
                        rankingPointsId = system.id();
                        break;
                    }
                }
            }
        }
        if (n >= 11)
            responsible = db ? db->personFromPortable(in.at(10).toString()) : 0;
    }
    // Slots are read after the caches were reset, and mapTeam() and setTeamName() refresh each
    // slot's cache as they go.
    for (int i = FirstSlotOption; i < n; ++i) {
        // Invalid entries are the gaps of slots that were unmapped when written.
        if (!in.at(i).isValid())
            continue;
        const int slot = i - FirstSlotOption + 1;
        const QString text = in.at(i).toString();
        const QStringList parts = text.split(optionSeparator, Qt::KeepEmptyParts);
        if (!importNames) {
            mapTeam(slot, stringToInt(parts.at(0)));
            if (parts.size() >= 2 && !parts.at(1).isEmpty())
                setTeamName(slot, parts.at(1));
        } else {
            // The portable text is handed over whole; without a database the slot is mapped to 0.
            mapTeam(slot, db ? db->teamFromPortable(text) : 0);
            // A portable team text has an even number of parts: an odd count ends in a
            // slot name. An empty one names nothing, as in the stored form.
            if (parts.size() % 2 == 1 && !parts.last().isEmpty())
                setTeamName(slot, parts.last());
        }
    }
}

bool TuMoCompetition::checkState(int newState)
{
    message.clear();
    // Keeping the current state needs no check and clears any earlier message.
    if (newState == state)
        return true;
    switch (newState) {
    case Current: {
        QList<int> seenIds;
        QStringList seenNames;
        // Slots are checked up to the number of teams the rankings know, and each problem adds one
        // HTML line. Only a slot that passes is remembered, so a duplicate is reported at its
        // second occurrence. Example: slots 1 and 3 both mapped to team 12 report slot 3.
        const int count = teamCount();
        for (int n = 1; n <= count; ++n) {
            // The display name includes the out-of-competition mark where it applies, so a marked
            // and an unmarked slot of the same name do not clash.
            const QString display = teamName(-n);
            const int id = teamID(n);
            TuMoTeamData team;
            if (id < 1)
                message += tr("Mannschaft %1 wurde nicht zugewiesen").arg(n) + QStringLiteral(".<br>");
            else if (db && !db->getTeam(team, id))
                message += tr("Die Mannschaft %1 existiert nicht").arg(n) + QStringLiteral(".<br>");
            else if (seenIds.contains(id))
                message += tr("Mannschaft '%1' ist mehrfach enthalten (%2)").arg(display.toHtmlEscaped()).arg(n)
                           + QStringLiteral(".<br>");
            else if (seenNames.contains(display))
                message += tr("Der Mannschaftsname '%1' ist mehrfach enthalten").arg(display.toHtmlEscaped())
                           + QStringLiteral(".<br>");
            else {
                seenIds << id;
                seenNames << display;
            }
        }
        QString serviceMessage;
        QString details;
        // The service's naming rule is only checked when all three service settings are filled in.
        if (cycleball.isComplete() && !CycleballParameters::checkTeamNames(*this, serviceMessage, details))
            message += QStringLiteral("<p>") + tr("Es sind <b>Vandor Parameter</b> hinterlegt, aber")
                       + QStringLiteral("<br>") + serviceMessage;
        break;
    }
    case Finished:
        break;
    // Going back to preparation is refused once any team has played a match.
    case Preparation: {
        TuMoRankingList list;
        ranking(list);
        for (const TuMoRankingEntry &entry : list) {
            if (entry.played() > 0) {
                message = tr("Es liegen bereits Ergebnisse vor.");
                break;
            }
        }
        break;
    }
    // Template and any unknown state end here and are refused.
    default:
        message = tr("normale Wettbewerbe können nciht als Template abgelegt werden");
        break;
    }
    // The change is allowed exactly when no check left a message.
    return message.isEmpty();
}

bool TuMoCompetition::setState(int newState)
{
    if (!checkState(newState))
        return false;
    state = newState;
    return true;
}

bool TuMoCompetition::operator==(const TuMoCompetition &other) const
{
    // The fee is compared to within a hundredth, the precision it is stored with. Caches, the
    // message and the database pointer do not count.
    if (type != other.type || state != other.state || ID != other.ID || uuid != other.uuid || name != other.name
        || discipline != other.discipline || ageClass != other.ageClass
        || competitionClass != other.competitionClass || rankingPointsId != other.rankingPointsId
        || displayNameKind != other.displayNameKind || logoKind != other.logoKind
        || regularTime != other.regularTime || breakTime != other.breakTime || injuryTime != other.injuryTime
        || teamSlots != other.teamSlots || slotNames != other.slotNames || outOfCompetition != other.outOfCompetition
        || responsible != other.responsible || remark != other.remark || footer != other.footer
        || qAbs(m_entryFee - other.m_entryFee) >= 0.01 || m_currency != other.m_currency
        || cycleball != other.cycleball || m_matchDays.size() != other.m_matchDays.size())
        return false;
    // Match days are compared in order and pairwise.
    for (int i = 0; i < m_matchDays.size(); ++i) {
        if (m_matchDays.at(i) != other.m_matchDays.at(i))
            return false;
    }
    return true;
}

// Loading and saving as a whole -------------------------------------------------------------

namespace {

// Option rows are stored sparsely: each value goes to its index, and what lies between
// stays invalid.
void putOption(QVector<QVariant> &vector, int index, const QString &value)
{
    // A negative index is dropped.
    if (index < 0)
        return;
    // Gaps stay invalid QVariants, which insertOptions() skips. Example: index 5 put into an empty
    // vector gives six entries, five of them invalid.
    if (vector.size() < index + 1)
        vector.resize(index + 1);
    vector[index] = value;
}

// The valid elements of an option vector as rows of (competition, day, area).
bool insertOptions(KesuStatement &insert, int id, int day, int area, const QVector<QVariant> &vector)
{
    for (int i = 0; i < vector.size(); ++i) {
        // Each value is stored under its vector position, so a reread row lands at the same index.
        if (vector.at(i).isValid() && !insert.run(id, day, area, i, vector.at(i).toString()))
            return false;
    }
    return true;
}

using OptionVectors = QMap<QPair<int, int>, QVector<QVariant>>;

// Option indices and the days and groups of rows become sizes: beyond what a competition
// can hold the file is damaged. The last team slot and the last special place are the
// highest indices a competition writes.
constexpr int MaxOptionIndex = TuMoCompetition::FirstSlotOption
                               + qMax(int(TuMoCompetition::MaxDays), int(TuMoMatch::MaxReferenceNumber)) - 1;

bool withinLimits(int day, int group, int index)
{
    static_assert(int(TuMoCompetition::FirstSlotOption) == int(TuMoMatchGroup::FirstSpecialOption),
                  "one bound serves the slots of a competition and the places of a group");
    // Callers pass index 0 where only the day and group are to be checked.
    return day <= TuMoCompetition::MaxDays && group <= TuMoCompetition::MaxDays && index <= MaxOptionIndex;
}

// A day reads its name and its protected flag; whatever else a row gives it would only
// take room until the next save leaves it out.
constexpr int DayOptionCount = 2;

// What the rows of a stored competition make, counted before anything is made of them and
// bounded by the totals of a template: every row may name a group far beyond the last on
// its day, and every group below it is made too. A file that passes them is damaged.
class StoredTally
{
public:
    StoredTally() : limits(TuMoCompetition::templateLimits()) {}

    // False when the match is one too many or takes its day's groups past the total.
    bool addMatch(int day, int group) { return ++matches <= limits.matches && addGroup(day, group); }
    // The day gets every group up to this one; false past the total.
    bool addGroup(int day, int group)
    {
        // Groups count per day from 1 up to the highest seen. A row naming group 40 on a fresh day
        // counts 40 groups at once, and a later row naming group 5 on that day adds nothing.
        int &highest = highestGroup[day];
        if (group > highest) {
            groups += group - highest;
            highest = group;
        }
        return groups <= limits.groups;
    }

private:
    TuMoCompetition::TemplateLimits limits;
    int matches = 0;
    int groups = 0;
    QHash<int, int> highestGroup;
};

// The numbers as the row holds them, however far beyond an int they lie.
QString damagedMatchText(const QString &day, const QString &group, const QString &number)
{
    return TuMoCompetition::tr("Ein Spiel des Wettkampfs ist beschädigt (Spieltag %1, Gruppe %2, Spiel %3).")
        .arg(day, group, number);
}

QString damagedOptionText(const KesuRow &row)
{
    return TuMoCompetition::tr("Eine Einstellung des Wettkampfs ist beschädigt (Spieltag %1, Gruppe %2, Eintrag %3).")
        .arg(row.text(0), row.text(1), row.text(2));
}

// Counts the matches of the skeleton and the groups they make, in the order of the file,
// and stops at the first row that passes a limit: a file naming a million groups is
// refused after a few rows instead of after building them.
bool countMatches(KesuDB *db, int id, StoredTally &tally, QString *failure)
{
    bool damaged = false;
    const bool read = db->queryRowsWhile(
        QStringLiteral("SELECT day, area, match FROM %1 WHERE competition = ?;").arg(skeleton()), {id},
        [&](const KesuRow &row) {
            const int day = row.toInt(0);
            const int group = row.toInt(1);
            const int number = row.toInt(2);
            // A row is refused when it reports damage, when its match number is too high, when its
            // day or group passes the limits, or when the tally overflows.
            damaged = row.isDamaged() || number > TuMoMatch::MaxNumber || !withinLimits(day, group, 0)
                      || !tally.addMatch(day, group);
            if (damaged)
                *failure = damagedMatchText(row.text(0), row.text(1), row.text(2));
            // Returning false stops the query at the first damaged row.
            return !damaged;
        });
    // When the query failed without a damaged row, the database's own error becomes the reason.
    if (!read && !damaged)
        *failure = db->lastErrorText();
    return read && !damaged;
}

// Whether a text is a number as the option vectors write them. The empty text is none
// (0), as an empty integer column.
bool isWholeNumber(const QString &text)
{
    qint64 n = 0;
    // The range check refuses a value that fits 64 bits but no int. Example: "3000000000" is
    // refused.
    return text.isEmpty() || (exactInteger(text, &n) && n >= INT_MIN && n <= INT_MAX);
}

// Whether the numbers an option value holds for the competition or a group (IDs, times,
// kinds, references, substitutions) are numbers exactly: one that is none would be read
// as 0 or as its leading digits and written back so at the next save.
bool isSoundOptionValue(int day, int group, int index, const QString &value)
{
    // The competition's settings 0 to 7 (discipline, age class, ranking points, the
    // three times, name and logo kinds) and the slots that play out of competition.
    constexpr int lastNumberOption = 7;
    constexpr int outOfCompetitionOption = 9;
    const auto allWhole = [](const QStringList &parts) { return std::all_of(parts.begin(), parts.end(), isWholeNumber); };
    if (day == 0 && group == 0) {
        // Only the team part of a slot must be a number; the slot name is free text.
        if (index >= TuMoCompetition::FirstSlotOption)
            return isWholeNumber(value.section(optionSeparator, 0, 0));
        if (index == outOfCompetitionOption)
            return allWhole(value.split(QLatin1Char(','), Qt::SkipEmptyParts));
        // Options above 7 are free text, apart from the responsible person, which must be a whole
        // number or empty.
        return (index > lastNumberOption && index != TuMoCompetition::ResponsibleOption) || isWholeNumber(value);
    }
    // Day options, and rows where only one of day and group is 0, are taken as text.
    if (day == 0 || group == 0)
        return true;
    if (index == TuMoCompetition::SubstitutesOption) {
        // Entries without three fields are passed over when read, as they always were.
        const QStringList entries = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
        return std::all_of(entries.begin(), entries.end(), [&allWhole](const QString &entry) {
            const QStringList fields = entry.split(QLatin1Char(':'), Qt::SkipEmptyParts);
            return fields.size() != 3 || allWhole(fields);
        });
    }
    // Group options below FirstSpecialOption are text, except the venue. From FirstSpecialOption
    // on every value must be a whole number.
    return (index != TuMoCompetition::VenueOption && index < TuMoMatchGroup::FirstSpecialOption) || isWholeNumber(value);
}

// Every option row of a competition, by (day, group); false with the reason when the rows
// cannot be read or are damaged. Groups that only option rows name count as well.
bool readAllOptions(KesuDB *db, int id, StoredTally &tally, OptionVectors &out, QString *failure)
{
    out.clear();
    bool damaged = false;
    const bool read = db->queryRowsWhile(
        QStringLiteral("SELECT day, area, idx, value FROM %1 WHERE competition = ?;").arg(options()), {id},
        [&](const KesuRow &row) {
            const int day = row.toInt(0);
            const int group = row.toInt(1);
            const int index = row.toInt(2);
            damaged = row.isDamaged() || !withinLimits(day, group, index)
                      || (day > 0 && group > 0 && !tally.addGroup(day, group));
            if (damaged) {
                *failure = damagedOptionText(row);
                return false;
            }
            // Only (0, 0), (d, 0) and (d, g) name a vector of the competition.
            const bool named = day > 0 ? group >= 0 : group == 0 && day == 0;
            // A day's vector keeps only its first DayOptionCount entries; other indices of a day
            // row are dropped without error.
            if (named && index >= 0 && (day == 0 || group > 0 || index < DayOptionCount)) {
                const QString value = row.text(3);
                if (!isSoundOptionValue(day, group, index, value)) {
                    damaged = true;
                    *failure = damagedOptionText(row);
                    return false;
                }
                // out[] creates the vector of a (day, group) pair on its first row.
                putOption(out[qMakePair(day, group)], index, value);
            }
            return true;
        });
    if (!read && !damaged)
        *failure = db->lastErrorText();
    return read && !damaged;
}

// The matches of the skeleton, in their groups' order, with their property and card rows.
// The skeleton has been counted: it holds no more matches than a competition may.
bool readMatches(TuMoCompetition &c, QString *failure)
{
    KesuDB *db = c.db;
    struct Place
    {
        int day;
        int group;
        int number;
    };
    QVector<Place> places;
    bool damaged = false;
    const auto refuse = [&damaged, failure](const QString &text) {
        damaged = true;
        *failure = text;
        return false;
    };
    // The skeleton is read ordered by seqnum, then match number, which is the order the matches
    // take within their groups.
    if (!db->queryRowsWhile(QStringLiteral("SELECT day, area, match FROM %1 WHERE competition = ? ORDER BY seqnum, match ASC;")
                                .arg(skeleton()),
                            {c.ID}, [&](const KesuRow &row) {
                                // The place is appended before the damage check, but a damaged row
                                // stops the read and the function returns before any place is
                                // used.
                                places.append({row.toInt(0), row.toInt(1), row.toInt(2)});
                                return !row.isDamaged()
                                       || refuse(damagedMatchText(row.text(0), row.text(1), row.text(2)));
                            })) {
        if (!damaged)
            *failure = db->lastErrorText();
        return false;
    }
    // One query per table instead of two per match. Rows of matches that are no longer in
    // the skeleton make nothing; of a property only the last row counts, as when a match
    // reads them one after the other, and kinds a match does not know count for nothing.
    // A damaged row is named by the day and group of its match where the skeleton has it.
    QHash<int, QList<TuMoMatchProperty>> properties;
    QHash<int, QList<TuMoMatch::CardRow>> cards;
    QHash<int, QPair<int, int>> dayAndGroup;
    for (const Place &place : qAsConst(places)) {
        // Every skeleton number gets an empty entry, so find() can tell rows of known matches from
        // leftovers.
        properties.insert(place.number, {});
        cards.insert(place.number, {});
        dayAndGroup.insert(place.number, qMakePair(place.day, place.group));
    }
    const auto damagedRow = [&](const KesuRow &row) {
        // When the match column itself is damaged its number means nothing, so day and group are
        // shown as "?".
        const auto known = row.firstDamagedColumn() == 0 ? dayAndGroup.constEnd() : dayAndGroup.constFind(row.toInt(0));
        if (known == dayAndGroup.constEnd())
            return refuse(damagedMatchText(QStringLiteral("?"), QStringLiteral("?"), row.text(0)));
        return refuse(damagedMatchText(QString::number(known->first), QString::number(known->second), row.text(0)));
    };
    if (!db->queryRowsWhile(QStringLiteral("SELECT match, type, team1, team2 FROM %1 WHERE competition = ? ORDER BY rowid;")
                                .arg(QLatin1String(TuMoMatch::dataTable())),
                            {c.ID},
                            [&](const KesuRow &row) {
                                const auto match = properties.find(row.toInt(0));
                                const TuMoMatchProperty property{row.toInt(1), row.toInt(2), row.toInt(3)};
                                if (row.isDamaged())
                                    return damagedRow(row);
                                // Property rows of unknown matches, or of kinds outside Teams to
                                // Decisive, are skipped.
                                if (match == properties.end() || property.type < TuMoMatchProperty::Teams
                                    || property.type > TuMoMatchProperty::Decisive)
                                    return true;
                                // A later row of the same kind replaces the earlier one in place.
                                for (TuMoMatchProperty &known : *match) {
                                    if (known.type == property.type) {
                                        known = property;
                                        return true;
                                    }
                                }
                                match->append(property);
                                return true;
                            })
        || !db->queryRowsWhile(QStringLiteral("SELECT match, team, type, person, reason FROM %1 WHERE competition = ? ORDER BY rowid;")
                                   .arg(QLatin1String(TuMoMatch::cardsTable())),
                               {c.ID}, [&](const KesuRow &row) {
                                   const auto match = cards.find(row.toInt(0));
                                   const TuMoMatch::CardRow card{row.toInt(1), {row.toInt(2), row.text(3), row.text(4)}};
                                   if (row.isDamaged())
                                       return damagedRow(row);
                                   if (match != cards.end())
                                       match->append(card);
                                   return true;
                               })) {
        if (!damaged)
            *failure = db->lastErrorText();
        return false;
    }
    for (const Place &place : qAsConst(places)) {
        // New matches are numbered on from the highest number, days and groups are
        // created up to the ones named: beyond the limits the file is damaged.
        bool broken = place.number > TuMoMatch::MaxNumber || !withinLimits(place.day, place.group, 0);
        if (!broken) {
            TuMoMatch match(nullptr, place.number);
            match.setCompetition(&c);
            match.setProperties(properties.value(place.number));
            for (const TuMoMatch::CardRow &card : cards.value(place.number))
                match.addCardRow(card);
            // A team reference outside the allowed range, or a match the day refuses, marks the
            // place as damaged.
            broken = !TuMoMatch::isReferenceInRange(match.team1()) || !TuMoMatch::isReferenceInRange(match.team2())
                     || !c.addMatch(place.day, place.group, match);
        }
        if (broken) {
            *failure = damagedMatchText(QString::number(place.day), QString::number(place.group),
                                        QString::number(place.number));
            return false;
        }
    }
    return true;
}

} // namespace

bool TuMoCompetition::load(TuMoDB *db, TuMoCompetition &c, int id)
{
    // The competition is cleared first, so a failed load never leaves old content. The name
    // survives clear() and is kept for a refusal.
    c.clear();
    c.db = db;
    const QString nameBefore = c.name;
    if (!db || id == 0)
        return false;
    // A header that cannot be read says why; one that is not there is simply none.
    TuMoCompetitionHeader filter;
    filter.ID = id;
    QList<TuMoCompetitionHeader> found;
    if (!db->readWhole([&] { return getHeaders(db, found, &filter); })) {
        c.message = db->lastErrorText();
        return false;
    }
    // No header, or more than one, returns false with an empty message.
    if (found.size() != 1)
        return false;
    const TuMoCompetitionHeader header = found.first();
    c.ID = header.ID;
    // ensureUid() may replace an unusable uuid; the replacement is written back at the end.
    c.uuid = ensureUid(header.uuid);
    c.name = header.name;
    c.type = header.type;
    c.state = header.state;

    // Everything the rows name is counted before anything is made of it. A competition
    // that cannot be read as a whole is not read at all: what a caller would show, save
    // or export of a part of it is not what the file holds.
    QString failure;
    StoredTally tally;
    OptionVectors vectors;
    const auto refuse = [&]() {
        qDebug().noquote() << "TuMoCompetition::load" << id << failure;
        c.clear();
        c.db = db;
        c.name = nameBefore;
        c.message = failure;
        return false;
    };
    // Matches are counted before the options because both feed the same group tally. Only after
    // both counts pass are the matches built.
    if (!countMatches(db, id, tally, &failure) || !readAllOptions(db, id, tally, vectors, &failure)
        || !readMatches(c, &failure))
        return refuse();

    // The competition's own options come first, which also maps the team slots.
    if (vectors.contains(qMakePair(0, 0)))
        c.setOptions(vectors.value(qMakePair(0, 0)), false);
    // The ranking points the competition applies rank it: a system whose stored values
    // are damaged would rank it without them. One that is gone is none, as it always was.
    TuMoRankingPoints system;
    // A failed read that still reports the ok error text means the system does not exist, which is
    // accepted. Any other error refuses the load.
    if (c.rankingPointsId > 0 && db->hasTable(QLatin1String(TuMoRankingPoints::tableName()))
        && !TuMoRankingPoints::get(db, system, c.rankingPointsId)
        && db->lastErrorText() != KesuDB::errorText(KesuDB::ErrorOk)) {
        failure = db->lastErrorText();
        return refuse();
    }
    // Days and groups without matches are known by their option rows alone.
    for (auto it = vectors.constBegin(); it != vectors.constEnd(); ++it) {
        const int day = it.key().first;
        const int group = it.key().second;
        if (day < 1)
            continue;
        while (c.m_matchDays.size() < day)
            c.m_matchDays.append(TuMoMatchDay());
        QVector<TuMoMatchGroup> &groups = c.m_matchDays[day - 1].m_groups;
        while (groups.size() < group)
            groups.append(TuMoMatchGroup());
    }
    for (int d = 1; d <= c.m_matchDays.size(); ++d) {
        TuMoMatchDay &day = c.m_matchDays[d - 1];
        // Options are applied once the days and groups exist.
        if (vectors.contains(qMakePair(d, 0)))
            day.setOptions(vectors.value(qMakePair(d, 0)));
        for (int g = 1; g <= day.m_groups.size(); ++g) {
            if (vectors.contains(qMakePair(d, g)))
                day.m_groups[g - 1].setOptions(vectors.value(qMakePair(d, g)), false);
        }
    }

    // A uuid is only taken over when it is one we can trust in statements and file names.
    // One replaced here is stored at once, so that the competition keeps it: an export
    // carries the uuid the database holds, and a re-import finds the competition by it.
    if (c.uuid != header.uuid
        && !db->exec(QStringLiteral("UPDATE %1 SET uuid = ? WHERE ID = ?;").arg(competitions()), {c.uuid, c.ID}))
        qDebug().noquote() << "TuMoCompetition::load: uuid not replaced" << id << db->lastErrorText();
    return true;
}

bool TuMoCompetition::loadOptions(int day, int area, QVector<QVariant> &options)
{
    options.clear();
    // An index beyond every vector would become its size.
    bool damaged = false;
    // Reading in descending index order lets the first row size the vector at once, so later rows
    // never resize it.
    const bool ok = db
        && db->queryRowsWhile(QStringLiteral("SELECT idx, value FROM %1 WHERE competition = ? AND day = ? AND area = ? ORDER BY idx DESC;")
                                  .arg(optionsTable()),
                              {ID, day, area}, [&options, &damaged](const KesuRow &row) {
                                  damaged = row.toInt(0) > MaxOptionIndex;
                                  if (!damaged)
                                      putOption(options, row.toInt(0), row.text(1));
                                  return !damaged;
                              });
    if (!ok || damaged)
        options.clear();
    return ok && !damaged;
}

bool TuMoCompetition::saveOptions(int day, int area, const QVector<QVariant> &options)
{
    if (!db)
        return false;
    KesuTransaction transaction(db);
    // The old rows of this day and area are deleted and the new ones inserted in one transaction,
    // so a failure leaves the old rows in place.
    if (!transaction.isActive()
        || !db->exec(QStringLiteral("DELETE FROM %1 WHERE competition = ? AND day = ? AND area = ?;").arg(optionsTable()),
                     {ID, day, area}))
        return false;
    // Five values are bound in column order: competition, day, area, index and value.
    KesuStatement insert(db, QStringLiteral("INSERT INTO %1 VALUES( ?, ?, ?, ?, ? );").arg(optionsTable()));
    return insertOptions(insert, ID, day, area, options) && transaction.commit();
}

bool TuMoCompetition::saveSkeleton(int dayIndex, int groupIndex, int seqnum, const TuMoMatch &match)
{
    if (!db)
        return false;
    // Day and group indices come in 0-based and are stored 1-based.
    const QVariantList where{ID, match.number()};
    const int rows = db->count(skeletonTable(), QStringLiteral("WHERE competition = ? AND match = ?"), where);
    // A negative count means the query failed.
    if (rows < 0)
        return false;
    // An existing place of the match is moved rather than duplicated.
    if (rows > 0)
        return db->exec(QStringLiteral("UPDATE %1 SET day = ?, area = ?, seqnum = ? WHERE competition = ? AND match = ?;")
                            .arg(skeletonTable()),
                        {dayIndex + 1, groupIndex + 1, seqnum, ID, match.number()});
    return db->exec(QStringLiteral("INSERT INTO %1 VALUES( ?, ?, ?, ?, ? );").arg(skeletonTable()),
                    {ID, dayIndex + 1, groupIndex + 1, match.number(), seqnum});
}

bool TuMoCompetition::save()
{
    message.clear();
    if (!db)
        return false;
    // Kept so that a new competition whose insert is rolled back gets its old ID of 0 back.
    const int storedId = ID;
    bool ok;
    {
        KesuTransaction transaction(db);
        ok = transaction.isActive() && writeAll() && transaction.commit();
    }
    if (!ok) {
        // Rolled back: a new competition has no row after all.
        ID = storedId;
        message = db->lastErrorText();
        qDebug().noquote() << "TuMoCompetition::save failed:" << message;
        return false;
    }
    qDebug("calling database->signalCompetitionChanged %d", ID);
    emit db->signalCompetitionChanged(header());
    return true;
}

bool TuMoCompetition::writeAll()
{
    // An unusable uuid is replaced before it reaches a statement.
    if (!isAcceptableUid(uuid))
        uuid = createUid();
    if (ID < 1) {
        // A new competition binds NULL as its ID and takes the ID the database hands out.
        const int newId = db->insert(QStringLiteral("INSERT INTO %1 ( ID, Name, Type, state, uuid ) VALUES( NULL, ?, ?, ?, ? );")
                                         .arg(competitions()),
                                     {name, type, state, uuid});
        if (newId <= 0)
            return false;
        ID = newId;
    } else if (!db->exec(QStringLiteral("INSERT OR REPLACE INTO %1 ( ID, Name, Type, state, uuid ) VALUES( ?, ?, ?, ?, ? );")
                             .arg(competitions()),
                         {ID, name, type, state, uuid})) {
        return false;
    }

    // Everything below the header is rewritten: rows of matches that are gone go too.
    for (const QLatin1String &table : {skeleton(), options(), QLatin1String(TuMoMatch::dataTable()),
                                       QLatin1String(TuMoMatch::cardsTable())}) {
        // All rows below the header are deleted and written anew from memory, so matches removed
        // in memory leave no rows behind.
        if (!db->exec(QStringLiteral("DELETE FROM %1 WHERE competition = ?;").arg(table), {ID}))
            return false;
    }

    KesuStatement optionInsert(db, QStringLiteral("INSERT INTO %1 VALUES( ?, ?, ?, ?, ? );").arg(options()));
    KesuStatement skeletonInsert(db, QStringLiteral("INSERT INTO %1 ( competition, day, area, match, seqnum ) VALUES( ?, ?, ?, ?, ? );")
                                         .arg(skeleton()));
    KesuStatement dataInsert(db, QStringLiteral("INSERT INTO %1 ( competition, match, type, team1, team2 ) VALUES ( ?, ?, ?, ?, ? );")
                                     .arg(QLatin1String(TuMoMatch::dataTable())));
    KesuStatement cardInsert(db, QStringLiteral("INSERT INTO %1 ( competition, match, team, type, person, reason ) VALUES ( ?, ?, ?, ?, ?, ? );")
                                     .arg(QLatin1String(TuMoMatch::cardsTable())));
    // All four statements are prepared before any row is written, so a statement that fails to
    // prepare stops the save before the first insert.
    if (!optionInsert.isValid() || !skeletonInsert.isValid() || !dataInsert.isValid() || !cardInsert.isValid())
        return false;

    QVector<QVariant> vector;
    getOptions(vector, false);
    if (!insertOptions(optionInsert, ID, 0, 0, vector))
        return false;
    qDebug("TuMoCompetition::save() %p", static_cast<void *>(this));
    QList<TuMoMatchProperty> rows;
    // Days and groups are written 1-based. A match's position in its group becomes its seqnum, so
    // load() restores the same order.
    for (int d = 0; d < m_matchDays.size(); ++d) {
        const TuMoMatchDay &day = m_matchDays.at(d);
        day.getOptions(vector);
        if (!insertOptions(optionInsert, ID, d + 1, 0, vector))
            return false;
        for (int g = 0; g < day.m_groups.size(); ++g) {
            const TuMoMatchGroup &group = day.m_groups.at(g);
            group.getOptions(vector, false);
            if (!insertOptions(optionInsert, ID, d + 1, g + 1, vector))
                return false;
            for (int m = 0; m < group.m_matchList.size(); ++m) {
                const TuMoMatch &match = group.m_matchList.at(m);
                // An incomplete match aborts the whole save. Its text is set as the database's
                // last error, which save() reports as the message.
                if (!match.isValid()) {
                    db->setLastError(tr("Spiel %1 ist unvollständig und kann nicht gespeichert werden.").arg(match.number()));
                    return false;
                }
                const int number = match.number();
                if (!skeletonInsert.run(ID, d + 1, g + 1, number, m))
                    return false;
                // The property list is reused for every match and cleared before each fill.
                rows.clear();
                match.getProperties(rows);
                for (const TuMoMatchProperty &row : qAsConst(rows)) {
                    if (!dataInsert.run(ID, number, row.type, row.t1, row.t2))
                        return false;
                }
                for (const TuMoMatch::CardRow &card : match.cardRows()) {
                    if (!cardInsert.run(ID, number, card.team, card.card.type, card.card.person, card.card.reason))
                        return false;
                }
            }
        }
    }
    return true;
}
