#include "tumocompetition.h"

#include "kesudb.h"
#include "texthelpers.h"
#include "tumodb.h"
#include "tumomatch.h"
#include "uid.h"

#include <QDebug>
#include <QRegularExpression>
#include <QStringList>

namespace {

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

// One stored option element.
struct OptionRow
{
    qint64 rowId = 0;
    int competition = 0;
    int day = 0;
    int area = 0;
    int index = 0;
    QString value;
};

// The option rows that match the condition. A file without the options table has no
// competitions and therefore none.
bool readOptions(KesuDB *db, const QString &condition, const QVariantList &values, QList<OptionRow> &out)
{
    out.clear();
    if (!db->hasTable(options()))
        return true;
    KesuDBResult result;
    if (!db->query(QStringLiteral("SELECT rowid, competition, day, area, idx, value FROM %1 WHERE %2;")
                       .arg(options(), condition),
                   values, &result))
        return false;
    for (const QStringList &row : qAsConst(result.rows)) {
        OptionRow option;
        option.rowId = stringToInt64(row.value(0));
        option.competition = stringToInt(row.value(1));
        option.day = stringToInt(row.value(2));
        option.area = stringToInt(row.value(3));
        option.index = stringToInt(row.value(4));
        option.value = row.value(5);
        out << option;
    }
    return true;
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
        if (row.competition > 0 && wanted.contains(stringToInt(row.value)))
            found << row.competition;
    }
    return found;
}

// A number at the start of a text ("12|Slot name") replaced; false when it is another.
bool replaceLeadingNumber(const QString &text, int from, int to, QString *out)
{
    static const QRegularExpression leading(QStringLiteral("\\A(\\s*[+-]?\\d+)(.*)\\z"),
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = leading.match(text);
    if (!match.hasMatch() || stringToInt(match.captured(1)) != from)
        return false;
    *out = QString::number(to) + match.captured(2);
    return true;
}

// Substitutions "team:player:substitute," with the chosen fields re-pointed; entries
// that do not have three fields stay as they are.
bool replaceInSubstitutions(const QString &text, const QList<int> &fields, int from, int to, QString *out)
{
    QStringList entries = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    bool changed = false;
    for (QString &entry : entries) {
        QStringList parts = entry.split(QLatin1Char(':'), Qt::KeepEmptyParts);
        if (parts.size() != 3)
            continue;
        for (int field : fields) {
            if (stringToInt(parts.at(field)) == from) {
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
    if (!db->exec(QStringLiteral("UPDATE %1 SET value = ? WHERE rowid = ?;").arg(options()), {value, row.rowId}))
        return false;
    if (changed && !changed->contains(row.competition))
        changed->append(row.competition);
    return true;
}

bool hasColumn(KesuDB *db, const char *table, const QString &name, bool *ok)
{
    KesuDBResult columns;
    *ok = db->columns(table, &columns);
    return columns.columns.contains(name, Qt::CaseSensitive);
}

} // namespace

bool TuMoCompetition::createTables(KesuDB *db)
{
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
    return true;
}

bool TuMoCompetition::upgradeTables(KesuDB *db)
{
    KesuTransaction transaction(db);
    if (!transaction.isActive() || !createTables(db))
        return false;

    bool ok = true;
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
    out.clear();
    QString sql = QStringLiteral("SELECT ID, Name, Type, state, uuid FROM %1").arg(competitions());
    QStringList conditions;
    QVariantList values;
    if (filter) {
        if (filter->ID != 0) {
            conditions << QStringLiteral("ID = ?");
            values << filter->ID;
        }
        if (filter->type != 0) {
            conditions << QStringLiteral("Type = ?");
            values << filter->type;
        }
        if (filter->state != 0) {
            conditions << QStringLiteral("state = ?");
            values << filter->state;
        }
        if (!filter->uuid.isEmpty()) {
            conditions << QStringLiteral("uuid = ?");
            values << filter->uuid;
        }
    }
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QLatin1Char(';');

    KesuDBResult result;
    if (!db->query(sql, values, &result))
        return false;
    for (const QStringList &row : qAsConst(result.rows)) {
        TuMoCompetitionHeader header;
        header.ID = stringToInt(row.value(0));
        header.name = row.value(1);
        header.type = stringToInt(row.value(2));
        header.state = stringToInt(row.value(3));
        header.uuid = row.value(4);
        out << header;
    }
    return true;
}

bool TuMoCompetition::getHeadersOfState(KesuDB *db, QList<TuMoCompetitionHeader> &out, int state)
{
    out.clear();
    if (state < 1)
        return false;
    TuMoCompetitionHeader filter;
    filter.state = state;
    return getHeaders(db, out, &filter);
}

bool TuMoCompetition::getHeader(KesuDB *db, TuMoCompetitionHeader &out, int id)
{
    if (id == 0)
        return false;
    TuMoCompetitionHeader filter;
    filter.ID = id;
    QList<TuMoCompetitionHeader> found;
    if (!getHeaders(db, found, &filter) || found.size() != 1)
        return false;
    out = found.first();
    return true;
}

QList<int> TuMoCompetition::competitionsOfTeam(KesuDB *db, int teamId, int state, bool *ok)
{
    if (ok)
        *ok = true;
    if (teamId < 1)
        return QList<int>();
    if (state == 0)
        return competitionsWithValue(db, QStringLiteral("day = 0 AND area = 0 AND idx >= ?"),
                                     {int(FirstSlotOption)}, {teamId}, ok);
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
    return competitionsWithValue(db, QStringLiteral("day > 0 AND area > 0 AND idx = ?"), {int(VenueOption)},
                                 {locationId}, ok);
}

QList<int> TuMoCompetition::competitionsOfClub(KesuDB *db, int clubId, bool *ok)
{
    if (ok)
        *ok = true;
    if (clubId < 1)
        return QList<int>();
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
    if (from < 1 || to < 1 || from == to)
        return true;
    KesuTransaction transaction(db);
    QList<OptionRow> rows;
    if (!transaction.isActive()
        || !readOptions(db,
                        QStringLiteral("( day = 0 AND area = 0 AND idx >= ? ) OR "
                                       "( day > 0 AND area > 0 AND idx = ? )"),
                        {int(FirstSlotOption), int(SubstitutesOption)}, rows))
        return false;
    QList<int> rewritten;
    for (const OptionRow &row : qAsConst(rows)) {
        QString value;
        const bool replaced = row.day == 0 ? replaceLeadingNumber(row.value, from, to, &value)
                                           : replaceInSubstitutions(row.value, {0}, from, to, &value);
        if (replaced && !writeOption(db, row, value, &rewritten))
            return false;
    }
    if (!transaction.commit())
        return false;
    if (changed)
        *changed = rewritten;
    return true;
}

bool TuMoCompetition::replacePerson(KesuDB *db, int from, int to, QList<int> *changed)
{
    if (from < 1 || to < 1 || from == to)
        return true;
    KesuTransaction transaction(db);
    QList<OptionRow> rows;
    if (!transaction.isActive()
        || !readOptions(db,
                        QStringLiteral("( day = 0 AND area = 0 AND idx = ? ) OR "
                                       "( day > 0 AND area > 0 AND idx = ? )"),
                        {int(ResponsibleOption), int(SubstitutesOption)}, rows))
        return false;
    QList<int> rewritten;
    for (const OptionRow &row : qAsConst(rows)) {
        QString value;
        bool replaced;
        if (row.day == 0) {
            replaced = stringToInt(row.value) == from;
            value = QString::number(to);
        } else {
            replaced = replaceInSubstitutions(row.value, {1, 2}, from, to, &value);
        }
        if (replaced && !writeOption(db, row, value, &rewritten))
            return false;
    }
    if (!transaction.commit())
        return false;
    if (changed)
        *changed = rewritten;
    return true;
}

bool TuMoCompetition::remove(TuMoDB *db, int id)
{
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
    emit db->signalCompetitionRemoved(id);
    return true;
}
