#ifndef REGISTERFIXTURES_H
#define REGISTERFIXTURES_H

// Small helpers shared by the tests of the register records and the address database.

#include "club.h"
#include "kesudb.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QStringList>

#include <sqlite3.h>

namespace fixtures {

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

// The tables of a file in the order they were made.
inline QStringList tableNames(const QString &path)
{
    QStringList names;
    for (const QStringList &row : rawRows(path, "SELECT name FROM sqlite_master WHERE type='table' ORDER BY rowid;"))
        names << row.value(0);
    return names;
}

// A file that is no database at all.
inline bool writeGarbage(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(4096, 'x')) == 4096;
}

// The file's bytes, hashed: an unchanged hash shows that nothing wrote to it.
inline QByteArray fileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Every insert and delete on the table fails with "gesperrt", as on a file that another
// program has locked.
inline bool lockWrites(KesuDB *db, const QString &table)
{
    return db->exec(QStringLiteral("CREATE TRIGGER lock_insert BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;"
                                   "CREATE TRIGGER lock_delete BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;")
                        .arg(table));
}

// A record added, updated and removed: two changed signals and one removed signal, each
// with the record's ID.
inline void verifyWrittenAndRemoved(const QSignalSpy &changed, const QSignalSpy &removed, int id)
{
    QVERIFY(id > 0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toInt(), id);
    QCOMPARE(changed.at(1).at(0).toInt(), id);
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), id);
}

// What a write is told when the file gives its new row an ID the program cannot hold.
inline QString idRangeRefusal(const QString &table)
{
    return QStringLiteral("Die Tabelle %1 vergibt keine Nummer mehr, die das Programm verwenden kann "
                          "(höchstens 2147483647). Der Eintrag wurde nicht gespeichert.")
        .arg(table);
}

// The rows of a test over a file whose table holds a row at `last`: the last ID the
// program can hold (told the next one, it took -2147483648 for stored) and one beyond
// 32 bits (told 1 for the next one, it wrote the next save over the first row).
inline void lastIdRows()
{
    QTest::addColumn<QString>("last");
    QTest::newRow("at 2147483647") << "2147483647";
    QTest::newRow("at 4294967296") << "4294967296";
}

// A club of that name and, where given, federation.
inline Club club(const QString &name, const QString &federation = QString())
{
    Club c;
    c.setName(name);
    c.setFederation(federation);
    return c;
}

// A tiny PNG of our own making.
inline QByteArray pngBytes(const QColor &color, int edge = 4)
{
    QImage image(edge, edge, QImage::Format_ARGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A plain database file with no descriptor, for the records' own table operations.
inline bool openPlain(KesuDB &db, const QString &name)
{
    return db.open(fresh(name));
}

} // namespace fixtures

#endif // REGISTERFIXTURES_H
