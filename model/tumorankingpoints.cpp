/*
 * Stores ranking-point systems in the RankingPoints table and reads them back. A record keeps its
 * values as a list of ints and writes them as ";"-joined text. One INSERT OR REPLACE statement
 * serves both new rows, sent with a NULL ID, and rewrites, sent with the record's ID. insert(),
 * update() and remove() raise the database's change or removal signal by name after a successful
 * write. createTable() fills a new table with the built-in systems inside one transaction and
 * announces none of them.
 */
#include "tumorankingpoints.h"

#include "kesudb.h"
#include "recordconditions.h"
#include "recordhelpers.h"
#include "texthelpers.h"
#include "tumocompetition.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QStringList>

TuMoRankingPoints::TuMoRankingPoints()
{
    // The qualified call runs this class's clear; a virtual call from a constructor would not
    // reach a subclass anyway.
    TuMoRankingPoints::clear();
}

TuMoRankingPoints::~TuMoRankingPoints() = default;

void TuMoRankingPoints::clear()
{
    m_name.clear();
    m_points.clear();
    m_id = 0;
    // m_sql is left as it is; only the stored fields are reset.
    m_type = ExtraPointsByPlace;
}

bool TuMoRankingPoints::isValid() const
{
    return !m_name.isEmpty() && !m_points.isEmpty();
}

void TuMoRankingPoints::setName(const QString &name)
{
    // simplified() trims the name and collapses inner runs of whitespace, so "  World   Cup "
    // becomes "World Cup".
    m_name = name.simplified();
}

void TuMoRankingPoints::setPoints(const QString &text)
{
    m_points.clear();
    // Empty parts are skipped, so "3;;2;" yields only the values 3 and 2, and a trailing ";" adds
    // nothing.
    const QStringList parts = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &part : parts)
        m_points.append(stringToInt(part));
}

QString TuMoRankingPoints::pointsText() const
{
    QString text;
    // The trailing ";" after the last value reads back as an empty part, which setPoints and
    // select both skip, so the text round-trips.
    for (int value : m_points)
        text += QString::number(value) + QLatin1Char(';');
    return text;
}

bool TuMoRankingPoints::operator==(const TuMoRankingPoints &other) const
{
    // m_sql is not compared, so two records that built different statements still count as equal.
    return m_id == other.m_id && m_type == other.m_type && m_points == other.m_points
        && m_name == other.m_name;
}

namespace {
struct DefaultSystem
{
    const char *name;
    const char *points;
    int type;
};

// The built-in systems that createTable writes, in this order; the third field is the Type: 0 for
// extra points by place, 1 for bonus game points.
const DefaultSystem defaultSystems[] = {
    {"UCI Ranking - World Championships", "60;55;50;45;40;35;32;29;26;23;20;18;16;14;12;10;9;8;7;6;5;4;3;2;1", 0},
    {"UCI Ranking - World Cup", "50;45;40;35;30;25;20;18;16;14;12;10;8;6;4", 0},
    {"BDR Radball WM-Quali - Deutschlandpokal", "3;2;1", 0},
    {"BDR Radball WM-Quali - EM", "3;2;1", 0},
    {"BDR Radball WM-Quali - Bundesligarunde", "10;8;7;6;5", 0},
    {"BDR Radball WM-Quali - Final Five", "8;6;4;3;2", 0},
    {"BDR Radball WM-Quali - DM", "12;8;6;4;1", 0},
    {"BDR Radpolo DM-Quali - Bundesligarunde", "10;8;6;5;4;3;2;1", 0},
    {"BDR Radpolo DM-Quali - Deutschlandpokal", "8;7;6;5;4;3;2;1", 0},
    {"BDR Radpolo DM-Quali - Best of Eight", "8;7;6;5;4;3;2;1", 0},
    {"Swiss Finale 6 Teams", "4;3;2;1;0;0", 1},
    {"Swiss Finale 5 Teams", "3;2;1;0;0", 1},
};

// The records are no QObjects; the database facade declares their signals.
void announce(KesuDB *db, const char *signal, int id)
{
    // Invoking the signal by name with DirectConnection emits it at once instead of posting it to
    // an event loop.
    QMetaObject::invokeMethod(db, signal, Qt::DirectConnection, Q_ARG(int, id));
}
}

QString TuMoRankingPoints::sqlInsertOrReplace()
{
    m_sql = QStringLiteral("INSERT OR REPLACE INTO %1 ( ID, name, points, type ) VALUES ( ?, ?, ?, ? );")
                .arg(QLatin1String(tableName()));
    return m_sql;
}

QVariantList TuMoRankingPoints::sqlValues() const
{
    // An ID below 1 goes in as NULL, so SQLite assigns a fresh row ID to the INTEGER PRIMARY KEY;
    // a stored ID makes the statement replace the row that has it.
    return {m_id < 1 ? QVariant() : QVariant(m_id), m_name, pointsText(), m_type};
}

int TuMoRankingPoints::store(KesuDB *db)
{
    // The ID is reset first, so sqlValues sends NULL and a new row is made even for a record
    // copied from a stored one.
    m_id = 0;
    m_id = db->insert(sqlInsertOrReplace(), sqlValues());
    return m_id;
}

int TuMoRankingPoints::insert(KesuDB *db)
{
    // Only a successful write is announced; after a failure m_id holds -1.
    if (store(db) != -1)
        announce(db, "signalRankingPointsChanged", m_id);
    return m_id;
}

bool TuMoRankingPoints::update(KesuDB *db)
{
    // Without an ID the replace statement would create a new row instead of rewriting one, so the
    // update is refused.
    if (m_id < 1 || !db->exec(sqlInsertOrReplace(), sqlValues()))
        return false;
    announce(db, "signalRankingPointsChanged", m_id);
    return true;
}

bool TuMoRankingPoints::remove(KesuDB *db, int id)
{
    // The lambda lists the competitions that use this system; deleteUnusedRecord refuses while any
    // exist, and then nothing is announced.
    if (!deleteUnusedRecord(
            db, tableName(), id,
            [db, id](bool *readable) { return TuMoCompetition::competitionsOfRankingPoints(db, id, readable); },
            QCoreApplication::translate("TuMoRankingPoints", "Das Punktesystem ist in Wettbewerben enthalten.")))
        return false;
    announce(db, "signalRankingPointsRemoved", id);
    return true;
}

bool TuMoRankingPoints::createTable(KesuDB *db)
{
    // An existing table is left untouched, so the built-in systems are added only once, when the
    // table is first created.
    if (db->hasTable(QLatin1String(tableName())))
        return true;
    // The table and its systems appear together. Nothing is announced: the rows are
    // part of setting the table up, and listeners read the table when it is opened.
    KesuTransaction transaction(db);
    if (!transaction.isActive()
        || !db->exec(QStringLiteral("CREATE TABLE %1 ( ID       INTEGER PRIMARY KEY,name     VARCHAR(128),points   VARCHAR(128),type     INTEGER ) ;")
                         .arg(QLatin1String(tableName()))))
        return false;
    // Each built-in system goes through store(), which writes the row without an announcement.
    for (const DefaultSystem &system : defaultSystems) {
        TuMoRankingPoints points;
        points.setName(QString::fromUtf8(system.name));
        points.setPoints(QString::fromUtf8(system.points));
        points.setType(system.type);
        points.store(db);
    }
    // Committing makes the table and its default rows visible together; the method returns the
    // commit's result.
    return transaction.commit();
}

bool TuMoRankingPoints::upgradeTable(KesuDB *db)
{
    if (!db->hasTable(QLatin1String(tableName())))
        return createTable(db);
    KesuDBResult present;
    if (!db->columns(tableName(), &present))
        return false;
    // Only the type column is checked; a table that already has it needs no change.
    if (present.columns.contains(QStringLiteral("type"), Qt::CaseSensitive))
        return true;
    qDebug("ALTER DB update RankingPoints");
    // SQLite fills the new column with NULL in every existing row.
    return db->exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN type     INTEGER;").arg(QLatin1String(tableName())));
}

bool TuMoRankingPoints::select(KesuDB *db, KesuDBList<TuMoRankingPoints> &out, const TuMoRankingPoints *filter)
{
    const QString sql = QStringLiteral("SELECT ID, name, points, type FROM %1").arg(QLatin1String(tableName()));
    RecordConditions conditions;
    // Only the ID narrows the query; a null filter or an ID of 0 selects every system.
    if (filter && filter->m_id != 0)
        conditions.add(QStringLiteral("ID = ?"), filter->m_id);
    qDebug().noquote() << sql + conditions.where() + QLatin1Char(';');

    return conditions.select(db, sql, out, [](const KesuRow &row) {
        TuMoRankingPoints points;
        points.m_id = row.toInt(0);
        points.m_name = row.text(1);
        // Stored values are numbers exactly, with the blanks around them that older
        // versions wrote (blanks alone read as 0, as they always did): one read as its
        // leading digits would rank every competition of the system with it.
        const QStringList parts = row.text(2).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString &part : parts) {
            const QString number = part.trimmed();
            int value = 0;
            // Example: " 5 " reads as 5 and " " as 0. "5x" marks the points column damaged, and
            // the value still takes its place in the list.
            if (!number.isEmpty() && !exactInt(number, &value))
                row.markDamaged(2);
            points.m_points.append(value);
        }
        // Rows of older files have no type yet: extra points by place.
        points.m_type = row.toInt(3);
        return points;
    });
}

bool TuMoRankingPoints::get(KesuDB *db, TuMoRankingPoints &out, int id)
{
    // The first lambda builds a filter holding only the ID, and the second runs select with it;
    // selectById combines the two.
    return selectById(
        db, id, out, [](int id) { TuMoRankingPoints filter; filter.m_id = id; return filter; },
        [db](KesuDBList<TuMoRankingPoints> &found, const TuMoRankingPoints &filter) { return select(db, found, &filter); });
}
