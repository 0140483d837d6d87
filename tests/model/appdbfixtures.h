/*
 * Shared helpers for the application database tests, gathered in namespace appdb. They pull the
 * fixtures of registerfixtures into that namespace and read single values and column names
 * straight from a database file by its path. Other helpers write competition header and option
 * rows through an open KesuDB, read one option back and build an Athlete. Helpers that take a path
 * go around KesuDB; those that take a KesuDB go through its exec and query.
 */
#ifndef APPDBFIXTURES_H
#define APPDBFIXTURES_H

// Small helpers shared by the tests of the application database and its records.

#include "../datastore/registerfixtures.h"
#include "athlete.h"
#include "kesudb.h"

#include <QStringList>
#include <QVariantList>

namespace appdb {

using fixtures::club;
using fixtures::fileHash;
using fixtures::fresh;
using fixtures::lockWrites;
using fixtures::rawExec;
using fixtures::rawRows;
using fixtures::tableNames;
using fixtures::verifyWrittenAndRemoved;
using fixtures::writeGarbage;

inline QString rawValue(const QString &path, const char *sql)
{
    // Returns the first column of the first row; with no rows, value() falls back to an empty
    // string.
    return rawRows(path, sql).value(0).value(0);
}

inline QStringList columnNames(const QString &path, const QString &table)
{
    QStringList names;
    // table_info returns one row per column, with the column's name at index 1; the table name is
    // put in unquoted.
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1);").arg(table).toUtf8();
    for (const QStringList &row : rawRows(path, sql.constData()))
        names << row.value(1);
    return names;
}

// A stored competition as the competition's save leaves it: the header and option rows.
inline bool storeCompetition(KesuDB *db, int id, int state, const QString &uuid = QString(),
                             const QString &name = QStringLiteral("Pokal"))
{
    // Type is always 2. An empty uuid becomes "host.<id>ABCDEF", so id 5 gets "host.5ABCDEF" and
    // different IDs never share one.
    return db->exec(QStringLiteral("INSERT INTO TUMO_COMPETITIONS ( ID, Name, Type, state, uuid ) VALUES ( ?, ?, 2, ?, ? );"),
                    {id, name, state, uuid.isEmpty() ? QStringLiteral("host.%1ABCDEF").arg(id) : uuid});
}

inline bool storeOption(KesuDB *db, int competition, int day, int area, int index, const QString &value)
{
    // Values go in by position, in the table's column order.
    return db->exec(QStringLiteral("INSERT INTO TUMO_COMPETITION_OPTIONS VALUES ( ?, ?, ?, ?, ? );"),
                    {competition, day, area, index, value});
}

inline QString optionValue(KesuDB *db, int competition, int day, int area, int index)
{
    KesuDBResult result;
    db->query(QStringLiteral("SELECT value FROM TUMO_COMPETITION_OPTIONS WHERE competition = ? AND day = ? AND area = ? AND idx = ?;"),
              {competition, day, area, index}, &result);
    // Gives an empty string when no row matches.
    return result.rows.value(0).value(0);
}

inline Athlete person(const QString &first, const QString &family, int club, const QDate &birthday = QDate(),
                      const QString &nation = QString())
{
    Athlete a;
    a.setFirstName(first);
    a.setFamilyName(family);
    a.setClubId(club);
    // Every person built here carries only the athlete role bit.
    a.setAttributeBits(Athlete::RoleAthlete);
    a.setBirthday(birthday);
    a.setNation(nation);
    return a;
}

} // namespace appdb

#endif // APPDBFIXTURES_H
