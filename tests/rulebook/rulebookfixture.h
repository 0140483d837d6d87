/*
 * Builds a small rulebook database file for tests from fixed data. tables() supplies the CREATE
 * statements and rows() supplies the records, each tied to its table by name. writeRulebook
 * creates a fresh file, runs the statements, inserts the rows through insertRows and adds a
 * Descriptor table holding the magic number and version, all in one transaction that is committed
 * last. Tables named in `without` are neither created nor filled, and addRows inserts further rows
 * into a file that already exists.
 */
#ifndef RULEBOOKFIXTURE_H
#define RULEBOOKFIXTURE_H

// A small rulebook of our own for the tests: a few invented exercises of disciplines 1,
// 2 and 5 in the tables and columns a rulebook file has.

#include "kesudb.h"

#include <QFile>
#include <QString>
#include <QVariantList>

namespace rulebookfixture {

// One record to insert: the table name as a literal and the values in that table's column order,
// since the inserts name no columns.
struct Row
{
    const char *table;
    QVariantList values;
};

// Rows within a table are not sorted by key (Disziplinen comes as 2, 1, 5). The data also holds an
// empty text, long texts, two taktisch rows for 1101a, comma and point decimals, NULL and zero
// follow-ups, and a negative maxUebungen.
inline QList<Row> rows()
{
    return {
        {"uebungen", {"1101a", QString::fromUtf8("Reitsitz freihändig"), "1.0"}},
        {"uebungen", {"1101b", QString::fromUtf8("Reitsitz einhändig"), "1.2"}},
        {"uebungen", {"1102a", "Lenkersitz vorwärts", "2.5"}},
        {"uebungen", {"1103a", "Standdrehung auf dem Pedal", "3.1"}},
        {"uebungen", {"1104a", "", "0.8"}},
        {"uebungen", {"1105a", QString::fromUtf8("Kopfstand auf dem Lenker mit gestreckten Beinen und "
                                                 "halber Drehung um die eigene Achse"), "4.6"}},
        {"uebungen", {"1301a", "Schlussfigur im Stand", "2.0"}},
        {"uebungen", {"2101a", "Schulterstand", "2.0"}},
        {"uebungen", {"2102a", "Doppelsteiger", "2.4"}},
        {"uebungen", {"2103a", QString::fromUtf8("Handstand des Obermanns auf den Schultern des Untermanns "
                                                 "während der Fahrt im Kreis"), "4.6"}},
        {"uebungen", {"2250a", "Schlusspose zu zweit", "3.0"}},
        {"uebungen", {"2301a", "Einradfahrt nebeneinander", "1.8"}},
        {"uebungen", {"2302a", "Einradkreis", "2.2"}},
        {"uebungen", {"5101a", "Einradkreisel", "1.6"}},
        {"taktisch", {"1101a", 2, "0,5"}},
        {"taktisch", {"1101a", 1, "0.3"}},
        {"taktisch", {"1102a", 1, "1,25"}},
        {"einzeln", {"1101"}},
        {"einzeln", {"1102"}},
        {"einzeln", {"13"}},
        {"einzeln", {"2101"}},
        {"Standdrehungen", {"1103"}},
        {"Standdrehungen", {"11"}},
        {"Folgeuebungen", {"1102a", 1103, 1104, QVariant(), QVariant(), QVariant(), QVariant()}},
        {"Folgeuebungen", {"2101a", 2102, 2250, 0, 0, 0, 0}},
        {"Figures", {"1", "5", 12, "", 0, 0}},
        {"Figures", {"2", "5", -1, "", 3, 9}},
        {"Altersklassen", {"5", 15, 18, "0", 0, "Junioren", "Juniorinnen"}},
        {"Altersklassen", {"5", 15, 18, "2", 0, "Junioren Paar", "Juniorinnen Paar"}},
        {"Altersklassen", {"6", 19, 99, "0", 0, QString::fromUtf8("Elite Männer"), "Elite Frauen"}},
        {"Altersklassen", {"3", 11, 14, "0", 0, QString::fromUtf8("Schüler U15"), QString::fromUtf8("Schülerinnen U15")}},
        {"Altersklassen", {"2", 8, 10, "5", 0, QString::fromUtf8("Schüler U11"), QString::fromUtf8("Schülerinnen U11")}},
        {"Disziplinen", {"2", "2er Kunstradfahren", 2}},
        {"Disziplinen", {"1", "1er Kunstradfahren", 1}},
        {"Disziplinen", {"5", "4er Einradfahren", 3}},
    };
}

inline const char *const *tables()
{
    // Null-terminated, so callers loop until the pointer is null, and static, so the returned
    // pointer stays valid. Each statement starts "CREATE TABLE name (", and writeRulebook relies
    // on that shape to read the name.
    static const char *const statements[] = {
        "CREATE TABLE uebungen (Nr TEXT, Text TEXT, Ziffer NUMERIC);",
        "CREATE TABLE taktisch (Nr TEXT, anzahl INTEGER, Ziffer TEXT);",
        "CREATE TABLE einzeln (Nr TEXT);",
        "CREATE TABLE Standdrehungen (Nr TEXT);",
        "CREATE TABLE Folgeuebungen (Nr TEXT, n1, n2, n3, n4, n5, n6);",
        "CREATE TABLE Figures (diszi TEXT, ak TEXT, maxUebungen INTEGER, reserve TEXT, minEinrad INTEGER, maxEinrad INTEGER);",
        "CREATE TABLE Altersklassen (Ak TEXT, minAlter INTEGER, maxAlter INTEGER, diszi TEXT, anzahl INTEGER, maennlich TEXT, weiblich TEXT);",
        "CREATE TABLE Disziplinen (Zeichen TEXT, Name TEXT, art INTEGER);",
        nullptr,
    };
    return statements;
}

inline bool insertRows(KesuDB &db, const QList<Row> &list, const QStringList &without)
{
    for (const Row &row : list) {
        // Skipping rows of left-out tables keeps inserts away from tables that were never created.
        if (without.contains(QLatin1String(row.table)))
            continue;
        // One placeholder per value binds values of any type. For example, three values give
        // "INSERT INTO uebungen VALUES (?,?,?);".
        QStringList marks;
        for (int i = 0; i < row.values.size(); ++i)
            marks << QStringLiteral("?");
        const QString sql =
            QStringLiteral("INSERT INTO %1 VALUES (%2);").arg(QLatin1String(row.table), marks.join(QLatin1Char(',')));
        // Stops at the first failed insert; rows inserted before it are not undone here.
        if (!db.exec(sql, row.values))
            return false;
    }
    return true;
}

// Writes the rulebook file with the given version text; tables named in `without` are
// left out. False when anything failed.
inline bool writeRulebook(const QString &path, const QString &version, const QStringList &without = QStringList(),
                          int magic = 640925)
{
    // Removing the file first means no table from an earlier run can make a CREATE fail or double
    // the rows.
    QFile::remove(path);
    KesuDB db;
    if (!db.open(path))
        return false;
    // Every early return leaves the transaction uncommitted; commit is the last link of the chain
    // below and is reached only when every step before it succeeded.
    KesuTransaction transaction(&db);
    // Only the statements from tables() pass the `without` check; the Descriptor table is created
    // in every case.
    for (const char *const *statement = tables(); *statement; ++statement) {
        const QString sql = QString::fromLatin1(*statement);
        // Takes the third space-separated word, so "CREATE TABLE taktisch (Nr ..." gives
        // "taktisch". The match against `without` is exact and case-sensitive.
        const QString table = sql.section(QLatin1Char(' '), 2, 2);
        if (!without.contains(table) && !db.exec(sql))
            return false;
    }
    // The Descriptor as the program that makes rulebooks writes it.
    return insertRows(db, rows(), without)
           && db.exec(QStringLiteral("CREATE TABLE Descriptor (magic INTEGER, version VARCHAR(128), "
                                     "rdPasswd VARCHAR(16), wrPasswd VARCHAR(16));"))
           && db.exec(QStringLiteral("INSERT INTO Descriptor VALUES (?, ?, '', '');"), {magic, version})
           && transaction.commit();
}

// Adds rows to a table of a rulebook file already written.
inline bool addRows(const QString &path, const QList<Row> &extra)
{
    // No `without` filter is applied, so every table named in extra must already exist in the
    // file. The rows are committed together only if each insert succeeded.
    KesuDB db;
    if (!db.open(path))
        return false;
    KesuTransaction transaction(&db);
    return insertRows(db, extra, QStringList()) && transaction.commit();
}

} // namespace rulebookfixture

#endif // RULEBOOKFIXTURE_H
