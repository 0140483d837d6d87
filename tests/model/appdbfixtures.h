#ifndef APPDBFIXTURES_H
#define APPDBFIXTURES_H

// Small helpers shared by the tests of the application database and its records.

#include "athlete.h"
#include "club.h"
#include "kesudb.h"

#include <QFile>
#include <QStringList>
#include <QVariantList>

#include <sqlite3.h>

namespace appdb {

// Removes a leftover file of that name and returns the name.
inline QString fresh(const QString &name)
{
    QFile::remove(name);
    return name;
}

// What really reached the file, read through a second connection.
inline QList<QStringList> rawRows(const QString &path, const char *sql)
{
    QList<QStringList> rows;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.toLocal8Bit().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return rows;
    }
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                row << (text ? QString::fromUtf8(text) : QString());
            }
            rows << row;
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

inline QString rawValue(const QString &path, const char *sql)
{
    return rawRows(path, sql).value(0).value(0);
}

// Runs statements on a file through a second connection (to build old or odd files).
inline bool rawExec(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(path.toLocal8Bit().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                              nullptr) == SQLITE_OK
              && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

inline QStringList tableNames(const QString &path)
{
    QStringList names;
    for (const QStringList &row : rawRows(path, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid;"))
        names << row.value(0);
    return names;
}

inline QStringList columnNames(const QString &path, const QString &table)
{
    QStringList names;
    const QByteArray sql = QStringLiteral("PRAGMA table_info(%1);").arg(table).toUtf8();
    for (const QStringList &row : rawRows(path, sql.constData()))
        names << row.value(1);
    return names;
}

// A stored competition as the competition's save leaves it: the header and option rows.
inline bool storeCompetition(KesuDB *db, int id, int state, const QString &uuid = QString(),
                             const QString &name = QStringLiteral("Pokal"))
{
    return db->exec(QStringLiteral("INSERT INTO TUMO_COMPETITIONS ( ID, Name, Type, state, uuid ) VALUES ( ?, ?, 2, ?, ? );"),
                    {id, name, state, uuid.isEmpty() ? QStringLiteral("host.%1ABCDEF").arg(id) : uuid});
}

inline bool storeOption(KesuDB *db, int competition, int day, int area, int index, const QString &value)
{
    return db->exec(QStringLiteral("INSERT INTO TUMO_COMPETITION_OPTIONS VALUES ( ?, ?, ?, ?, ? );"),
                    {competition, day, area, index, value});
}

inline QString optionValue(KesuDB *db, int competition, int day, int area, int index)
{
    KesuDBResult result;
    db->query(QStringLiteral("SELECT value FROM TUMO_COMPETITION_OPTIONS WHERE competition = ? AND day = ? AND area = ? AND idx = ?;"),
              {competition, day, area, index}, &result);
    return result.rows.value(0).value(0);
}

inline Athlete person(const QString &first, const QString &family, int club, const QDate &birthday = QDate(),
                      const QString &nation = QString())
{
    Athlete a;
    a.setFirstName(first);
    a.setFamilyName(family);
    a.setClubId(club);
    a.setAttributeBits(Athlete::RoleAthlete);
    a.setBirthday(birthday);
    a.setNation(nation);
    return a;
}

inline Club club(const QString &name, const QString &federation = QString())
{
    Club c;
    c.setName(name);
    c.setFederation(federation);
    return c;
}

} // namespace appdb

#endif // APPDBFIXTURES_H
