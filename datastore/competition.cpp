/*
 * Reads and writes competition events in the table wettkampf. A record is written by binding
 * sqlValues to the statement of sqlInsert, with an ID below 1 stored as NULL so that a new key is
 * given. select builds its WHERE clause only from the filter fields that are set, and turns each
 * row back into a value by column position, so the column order of createStatement and the row
 * reader must agree.
 */
#include "competition.h"

#include "datehelpers.h"
#include "kesudb.h"
#include "recordconditions.h"
#include "recordhelpers.h"
#include "texthelpers.h"

namespace {
const char *const createStatement =
    "CREATE TABLE %1 ( ID INTEGER PRIMARY KEY,Datum INTEGER,Ort VARCHAR(32),Veranstalter VARCHAR(32),Name VARCHAR(32) ) ;";
const char *const columnList = "ID, Datum, Ort, Veranstalter, Name";
}

Competition::Competition()
    : lastError(0), id(0)
{
    clear();
}

void Competition::clear()
{
    date = QDate();
    place = QString();
    organiser = QString();
    name = QString();
    id = 0;
}

bool Competition::isValid() const
{
    return date.isValid() && !place.isEmpty() && !organiser.isEmpty() && !name.isEmpty();
}

QString Competition::sqlInsert()
{
    sqlText = QStringLiteral("INSERT OR REPLACE INTO %1 ( %2 ) VALUES ( ?, ?, ?, ?, ? );")
                  .arg(QLatin1String(tableName()), QLatin1String(columnList));
    return sqlText;
}

QVariantList Competition::sqlValues() const
{
    // An invalid date is stored as NULL, not as 0.
    return {id < 1 ? QVariant() : QVariant(id),
            date.isValid() ? QVariant(dateToDb(date)) : QVariant(),
            place,
            organiser,
            name};
}

int Competition::insert(KesuDB *db)
{
    return insertRecord(db, id, sqlInsert(), [this] { return sqlValues(); });
}

bool Competition::update(KesuDB *db)
{
    return updateRecord(db, id, sqlInsert(), sqlValues(), &lastError);
}

bool Competition::remove(KesuDB *db, int id)
{
    return deleteRecord(db, tableName(), id);
}

bool Competition::createTable(KesuDB *db)
{
    // The table is created without first checking whether it exists.
    return db->exec(QString::fromLatin1(createStatement).arg(QLatin1String(tableName())));
}

bool Competition::alterTable(KesuDB *db)
{
    Q_UNUSED(db)
    return true;
}

bool Competition::select(KesuDB *db, QList<Competition> &out, const Competition *filter)
{
    const QString sql = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tableName()));
    RecordConditions conditions;
    if (filter) {
        if (filter->id != 0)
            conditions.add(QStringLiteral("ID = ?"), filter->id);
        if (!filter->place.isEmpty())
            conditions.add(QStringLiteral("Ort = ?"), filter->place);
        if (!filter->name.isEmpty())
            conditions.add(QStringLiteral("Name = ?"), filter->name);
        if (!filter->organiser.isEmpty())
            conditions.add(QStringLiteral("Veranstalter = ?"), filter->organiser);
    }
    // Columns are taken by position: ID, Datum, Ort, Veranstalter, Name, as in createStatement.
    return conditions.select(db, sql, out, [](const KesuRow &row) {
        Competition competition;
        competition.id = row.toInt(0);
        // Small numbers are no stored day (an empty or NULL cell reads as 0).
        const qint64 stored = row.toInt64(1);
        // Every stored day lies at least 43200 seconds from 0 (1970-01-01 gives 43200, 1969-12-31
        // gives -43200), so a value within ±2999, such as the 0 of an empty cell, leaves the date
        // null.
        if (stored < -2999 || stored > 2999)
            competition.date = dateFromDb(stored);
        competition.place = row.text(2);
        competition.organiser = row.text(3);
        competition.name = row.text(4);
        return competition;
    });
}

bool Competition::selectById(KesuDB *db, Competition &out, int id)
{
    // Finds the event through select with a filter holding only the ID.
    return ::selectById(
        db, id, out, [](int id) { Competition filter; filter.id = id; return filter; },
        [db](QList<Competition> &found, const Competition &filter) { return select(db, found, &filter); });
}
