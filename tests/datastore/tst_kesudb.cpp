/*
 * Exercises the KesuDB SQLite wrapper with Qt Test. It covers opening and refusing files, read and
 * write password locks, bound values, inserts whose new ID falls outside the program's range,
 * transactions, type checks by magic number, kept prepared statements and typed row reading. Each
 * test works on its own file in the working directory, usually after fresh() deletes any leftover.
 * Several tests first write a file with one KesuDB object and reopen it with another, so the state
 * under test comes from disk. The helpers rawRows and rawExecOn use a separate sqlite3 connection,
 * so a test can check what was really committed without going through the class under test.
 */
#include "kesudb.h"
#include "texthelpers.h"
#include "tumocoretest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>

#include <crypt.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A second, raw connection to check what really reached the file.
QList<QStringList> rawRows(const QString &path, const char *sql)
{
    // An empty list comes back both when the file cannot be opened and when the SQL fails to
    // prepare, as well as for a query with no rows.
    QList<QStringList> rows;
    sqlite3 *db = nullptr;
    // Read-only open means a missing file is not created here, unlike in rawExecOn.
    if (sqlite3_open_v2(path.toLocal8Bit().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return rows;
    sqlite3_stmt *st = nullptr;
    // Only the first statement of sql is prepared; the tail pointer is not asked for.
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList row;
            // Every column is read as text, so numbers come back as their decimal digits: a stored
            // magic of 4711 reads as "4711".
            for (int i = 0; i < sqlite3_column_count(st); ++i)
                row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
            rows << row;
        }
    }
    // sqlite3_finalize accepts a null statement, so this runs even when prepare failed.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// A database type of its own, as the derived facades are.
class TypedDB : public KesuDB
{
public:
    // One magic serves as both the value this type writes into a file without a descriptor and the
    // requiredMagic of the base; Wider below changes only requiredMagic.
    explicit TypedDB(int magic) : own(magic) { requiredMagic = magic; }
    // Its result decides whether open succeeds, as typeCheckSetsUpAndRejects shows.
    bool checkType() override
    {
        // A file without a descriptor is claimed by writing this type's magic, so a fresh
        // TypedDB(111) reports magic 111 right after open.
        if (!hasDescriptor) {
            setMagic(own);
            return true;
        }
        if (magic() == own)
            return true;
        // On a mismatch, both password checks run with no password before the type error is set.
        // typeMismatchWithRequiredMagicStaysOpenLocked expects such a file, when kept open, to be
        // both read- and write-locked.
        checkReadPassword(nullptr);
        checkWritePassword(nullptr);
        setLastError(ErrorWrongType);
        return false;
    }
    // The magic this type writes into new files and accepts in existing ones.
    int own;
};

// Deletes any leftover from an earlier run and returns the same relative name, so open starts on a
// file that does not exist yet.
QString fresh(const char *name)
{
    QFile::remove(QString::fromLatin1(name));
    return QString::fromLatin1(name);
}

// SHA-256 of the whole file, or an empty array if it cannot be opened; compared before and after a
// refused insert to show that not one byte changed.
QByteArray fileHash(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

// sqlite3_open creates a missing file, and sqlite3_exec runs each statement of sql in turn,
// stopping at the first error.
bool rawExecOn(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    const bool ok = sqlite3_open(path.toLocal8Bit().constData(), &db) == SQLITE_OK
                    && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}
}

// Each private slot is one test; a slot ending in _data builds the rows that the slot of the same
// name, without the suffix, runs once per row.
class TestKesuDB : public QObject
{
    Q_OBJECT

private slots:
    void openCreatesAFileWithoutDescriptor();
    void openingAMissingFileReadOnlyFails();
    void somethingOtherThanAFileIsRefusedAtOnce_data();
    void somethingOtherThanAFileIsRefusedAtOnce();
    void readOnlyFileWithoutDescriptorIsClosedWithOk();
    void writeHashLocksWritesButNotReads();
    void readHashLocksReads();
    void unwritableFileOpensWriteLocked();
    void insertAndCount();
    void newRowBeyondTheIdRangeIsTakenBack_data();
    void newRowBeyondTheIdRangeIsTakenBack();
    void queryRunsOnlyTheFirstStatement();
    void readDescriptorKeepsLastError();
    void ensureDescriptorOnLockedFileFails();
    void descriptorValuesSetOneAfterAnotherStay();
    void errorTexts_data();
    void errorTexts();
    void boundValuesAreStoredExactly_data();
    void boundValuesAreStoredExactly();
    void boundValueCountMustMatch();
    void failedWriteReportsSqliteMessage();
    void transactionRollsBackAndKeepsTheCause();
    void nestedTransactionsCommitTogether();
    void typeCheckSetsUpAndRejects();
    void typeMismatchWithRequiredMagicStaysOpenLocked();
    void passwordsUseModernHashes();
    void oldDesHashesStillVerify();
    void fileIsOpenedDurable();
    void addMissingColumnsUpgradesATable();
    void tablesAndVacuum();
    void statementWithPlaceholdersIsPreparedOnce();
    void keptStatementsFollowTheFile();
    void rowsReadAsNumbersMatchTheirTexts_data();
    void rowsReadAsNumbersMatchTheirTexts();
    void readingStopsWhereTheReaderSaysSo();
    void listLeavesDamagedRowsOutAndTellsThemOnce_data();
    void listLeavesDamagedRowsOutAndTellsThemOnce();
};

// A new file emits newDB exactly once and has no descriptor yet, so magic reads -1, version is
// empty and the last error is the text for code 0.
void TestKesuDB::openCreatesAFileWithoutDescriptor()
{
    KesuDB db;
    QSignalSpy spy(&db, &KesuDB::newDB);
    QVERIFY(db.open(fresh("new.ldb")));
    QVERIFY(QFile::exists(QStringLiteral("new.ldb")));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(db.magic(), -1);
    QCOMPARE(db.version(), QString());
    QCOMPARE(db.lastErrorText(), QStringLiteral("Ok"));
    QVERIFY(!db.isWriteLocked());
    QVERIFY(db.openError().isEmpty());
    QVERIFY(db.takeNotices().isEmpty());
}

void TestKesuDB::openingAMissingFileReadOnlyFails()
{
    KesuDB db;
    QSignalSpy spy(&db, &KesuDB::newDB);
    // The second argument asks for read-only, so a missing file is not created, open fails and
    // newDB never fires.
    QVERIFY(!db.open(fresh("missing.ldb"), true));
    QVERIFY(!db.isOpen());
    QCOMPARE(spy.count(), 0);
    // openError starts with the path and a <br> separator, followed by a non-empty reason.
    QVERIFY(db.openError().startsWith(QStringLiteral("missing.ldb<br>")));
    QVERIFY(db.openError().size() > int(strlen("missing.ldb<br>")));
    // A later open that succeeds forgets the failure.
    QVERIFY(db.open(fresh("present.ldb")));
    QVERIFY(db.openError().isEmpty());
}

void TestKesuDB::somethingOtherThanAFileIsRefusedAtOnce_data()
{
    // Rows cover a named pipe opened read-write and read-only, and a directory.
    QTest::addColumn<bool>("pipe");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("named pipe") << true << false;
    QTest::newRow("named pipe, read only") << true << true;
    QTest::newRow("folder") << false << false;
}

void TestKesuDB::somethingOtherThanAFileIsRefusedAtOnce()
{
    QFETCH(bool, pipe);
    QFETCH(bool, readOnly);
    const QString path = pipe ? QStringLiteral("pipe.ldb") : QStringLiteral("folder.ldb");
    QFile::remove(path);
    if (pipe)
        QCOMPARE(mkfifo(path.toLocal8Bit().constData(), 0600), 0);
    else
        QVERIFY(QDir().mkpath(path));
    // SQLite would wait in its first read of the pipe for a writer that never comes.
    KesuDB db;
    QSignalSpy spy(&db, &KesuDB::newDB);
    // The refusal happens before any database is set up: newDB does not fire, and the reason names
    // the path as no ordinary file.
    QVERIFY(!db.open(path, readOnly));
    QVERIFY(!db.isOpen());
    QCOMPARE(spy.count(), 0);
    QVERIFY2(db.openError().startsWith(path + QStringLiteral("<br>")) && db.openError().contains(QStringLiteral("keine gewöhnliche Datei")),
             qPrintable(db.openError()));
    // The path still exists as the pipe or folder, so open neither removed it nor replaced it with
    // a database file.
    QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
}

void TestKesuDB::readOnlyFileWithoutDescriptorIsClosedWithOk()
{
    {
        KesuDB db;
        // A plain KesuDB writes a table but no descriptor, so TypedDB later finds no descriptor
        // and would need to write its magic.
        QVERIFY(db.open(fresh("plain.ldb")));
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a);")));
    }
    TypedDB db(4711);
    QSignalSpy spy(&db, &KesuDB::newDB);
    // Read-only rules out writing the magic, so open fails on this file.
    QVERIFY(!db.open(QStringLiteral("plain.ldb"), true));
    QVERIFY(!db.isOpen());
    // newDB still fires once, because the file has no descriptor, yet open fails and the reason
    // given is the code-0 text "Ok".
    QCOMPARE(spy.count(), 1);
    QCOMPARE(db.openError(), QStringLiteral("plain.ldb<br>Ok"));
}

void TestKesuDB::writeHashLocksWritesButNotReads()
{
    {
        KesuDB db;
        // The inner block destroys the writing object before the second one opens, so the lock
        // state below comes from what the file stores.
        QVERIFY(db.open(fresh("locked.ldb")));
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a);")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (1);")));
        QVERIFY(db.setWritePassword("geheim"));
    }
    KesuDB db;
    QVERIFY(db.open(QStringLiteral("locked.ldb")));
    QVERIFY(db.isWriteLocked());
    // A write-locked database refuses writes through exec with a protection message.
    QVERIFY(!db.exec(QStringLiteral("INSERT INTO t VALUES (2);")));
    QCOMPARE(db.lastErrorText(), QStringLiteral("Die Datenbank ist Zugriffgeschützt."));
    KesuDBResult result;
    // A write password does not block reads.
    QVERIFY(db.query(QStringLiteral("SELECT a FROM t;"), &result));
    QCOMPARE(result.rows.size(), 1);

    // A wrong password leaves the lock in place; the right one lifts it for this object, and
    // writes then succeed.
    QVERIFY(!db.checkWritePassword("falsch"));
    QVERIFY(db.isWriteLocked());
    QVERIFY(db.checkWritePassword("geheim"));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (2);")));
}

void TestKesuDB::readHashLocksReads()
{
    {
        KesuDB db;
        QVERIFY(db.open(fresh("readlock.ldb")));
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a);")));
        QVERIFY(db.setReadPassword("lesen"));
    }
    KesuDB db;
    QVERIFY(db.open(QStringLiteral("readlock.ldb")));
    QVERIFY(db.isReadLocked());
    KesuDBResult result;
    // A read password blocks queries as well.
    QVERIFY(!db.query(QStringLiteral("SELECT a FROM t;"), &result));
    QCOMPARE(db.lastErrorText(), QStringLiteral("Die Datenbank ist lesegeschützt."));
    // The read lock also hides the table list: tables() returns empty rather than naming t.
    QVERIFY(db.tables().isEmpty());
    QVERIFY(db.checkReadPassword("lesen"));
    QVERIFY(db.query(QStringLiteral("SELECT a FROM t;"), &result));
}

void TestKesuDB::unwritableFileOpensWriteLocked()
{
    // Root bypasses file permission bits, so a 0400 file would still be writable and the lock
    // would not appear.
    if (geteuid() == 0)
        QSKIP("root may write every file");
    {
        KesuDB db;
        QVERIFY(db.open(fresh("readonly.ldb")));
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a);")));
    }
    // 0400 leaves the owner only read permission; open still succeeds but reports the file
    // write-locked.
    QVERIFY(chmod("readonly.ldb", 0400) == 0);
    KesuDB db;
    QVERIFY(db.open(QStringLiteral("readonly.ldb")));
    QVERIFY(db.isWriteLocked());
}

void TestKesuDB::insertAndCount()
{
    KesuDB db;
    QVERIFY(db.open(fresh("insert.ldb")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY, a);")));
    // insert returns the rowid of the new row, here 1 and then 2 in an empty table.
    QCOMPARE(db.insert(QStringLiteral("INSERT INTO t VALUES (NULL, 'x');")), 1);
    QCOMPARE(db.insert(QStringLiteral("INSERT INTO t VALUES (NULL, ?);"), {QStringLiteral("y")}), 2);
    // A failed statement yields -1.
    QCOMPARE(db.insert(QStringLiteral("INSERT INTO nowhere VALUES (1);")), -1);
    // A statement that inserts nothing reports the previous insert's row.
    QCOMPARE(db.insert(QStringLiteral("UPDATE t SET a = 'z' WHERE ID = 1;")), 2);
    QCOMPARE(db.count("t"), 2);
    // The condition text is appended after the table name; the QString form also binds values to
    // its placeholders.
    QCOMPARE(db.count("t", "WHERE a = 'z'"), 1);
    QCOMPARE(db.count("t", QStringLiteral("WHERE a = ?"), {QStringLiteral("y")}), 1);
    // A missing table counts as 0, and SQLite's own message is kept as the last error.
    QCOMPARE(db.count("nowhere"), 0);
    QVERIFY(db.lastErrorText().contains(QStringLiteral("no such table")));
}

void TestKesuDB::newRowBeyondTheIdRangeIsTakenBack_data()
{
    // rows holds SQL run on the raw connection before the test, insert is the statement under
    // test, bound says whether it takes one bound value, and inTransaction wraps it in a
    // KesuTransaction.
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("insert");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("inTransaction");
    // The table is named in lower case, as SQLite lets a statement do; the message names it
    // as the file holds it.
    QTest::newRow("beyond 31 bits, bound")
        << "INSERT INTO Vereine VALUES (2147483647, 'Letzter');" << "INSERT INTO vereine VALUES (NULL, ?);" << true
        << false;
    // 4294967296 is 2^32, so the automatic ID becomes 4294967297.
    QTest::newRow("beyond 32 bits, text")
        << "INSERT INTO Vereine VALUES (4294967296, 'Letzter');" << "INSERT INTO vereine VALUES (NULL, 'Neu');"
        << false << false;
    // As in the first row, but the refused insert follows another write inside an open
    // transaction, and that write must survive it.
    QTest::newRow("beyond 31 bits, inside a transaction")
        << "INSERT INTO Vereine VALUES (2147483647, 'Letzter');" << "INSERT INTO vereine VALUES (NULL, ?);" << true
        << true;
    // The replace deletes the row whose name it takes before it writes the new one: that
    // row comes back too.
    QTest::newRow("replace that deletes a row")
        << "INSERT INTO Vereine VALUES (2147483647, 'Letzter');"
        << "INSERT OR REPLACE INTO vereine ( ID, Name ) VALUES (NULL, 'Erster');" << false << false;
    // An ID of 0 or below names no record (a club's contact is a person of a negative ID).
    QTest::newRow("below 1") << "DELETE FROM Vereine; INSERT INTO Vereine VALUES (-5, 'Negativ');"
                             << "INSERT INTO vereine VALUES (NULL, ?);" << true << false;
}

// An ID beyond what the program holds would be taken for another (4294967297 for 1) or
// for none: the new row is taken back whole and refused, naming its table.
void TestKesuDB::newRowBeyondTheIdRangeIsTakenBack()
{
    QFETCH(QString, rows);
    QFETCH(QString, insert);
    QFETCH(bool, bound);
    QFETCH(bool, inTransaction);
    const QString path = fresh("range.ldb");
    // Written on the raw connection, so the file names the table Vereine while the statement under
    // test spells it vereine.
    QVERIFY(rawExecOn(path, "CREATE TABLE Vereine (ID INTEGER PRIMARY KEY, Name UNIQUE);"
                            "INSERT INTO Vereine VALUES (1, 'Erster');"
                            "CREATE TABLE log (a);"));
    QVERIFY(rawExecOn(path, rows.toUtf8().constData()));
    const char *const stored = "SELECT ID, Name FROM Vereine ORDER BY ID;";
    const QList<QStringList> before = rawRows(path, stored);
    KesuDB db;
    QVERIFY(db.open(path));
    // A first insert through db makes 1 the last inserted row, which the refused insert must not
    // change.
    QCOMPARE(db.insert(QStringLiteral("INSERT INTO log VALUES (1);")), 1);
    // The hash is taken after db's own write, so any later change to the file could only come from
    // the refused insert.
    const QByteArray hash = fileHash(path);
    {
        // With a null database no transaction is opened, so one code path serves both kinds of
        // row.
        KesuTransaction transaction(inTransaction ? &db : nullptr);
        if (inTransaction)
            QCOMPARE(db.insert(QStringLiteral("INSERT INTO log VALUES (2);")), 2);
        const int id = bound ? db.insert(insert, {QStringLiteral("Neu")}) : db.insert(insert);
        QCOMPARE(id, -1);
        QCOMPARE(db.lastErrorText(),
                 QStringLiteral("Die Tabelle Vereine vergibt keine Nummer mehr, die das Programm verwenden kann "
                                "(höchstens 2147483647). Der Eintrag wurde nicht gespeichert."));
        // In every row, the file on disk still matches the hash taken before the attempt.
        QCOMPARE(fileHash(path), hash);
        QCOMPARE(db.count("Vereine"), before.size());
        // The rest of the transaction stands until its owner rolls it back.
        QCOMPARE(db.count("log"), inTransaction ? 2 : 1);
        // The refused row left no trace: a statement that inserts nothing still names the
        // last row written.
        QCOMPARE(db.insert(QStringLiteral("INSERT INTO log SELECT 1 WHERE 0;")), inTransaction ? 2 : 1);
    }
    // The transaction was never committed, so leaving the block drops the second log row, and one
    // row remains in both cases.
    QCOMPARE(db.count("log"), 1);
    db.close();
    // A separate connection sees exactly the rows from before, including row 1 that the REPLACE
    // had deleted.
    QCOMPARE(rawRows(path, stored), before);
    QCOMPARE(fileHash(path), hash);
}

void TestKesuDB::queryRunsOnlyTheFirstStatement()
{
    KesuDB db;
    QVERIFY(db.open(fresh("two.ldb")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a INTEGER, b VARCHAR(32));")));
    KesuDBResult result;
    // Only the SELECT runs; the DROP after the semicolon is ignored, so t still exists.
    QVERIFY(db.query(QStringLiteral("SELECT a, b, a+1 FROM t; DROP TABLE t;"), &result));
    QVERIFY(db.hasTable(QStringLiteral("t")));
    QCOMPARE(result.columns, QStringList({"a", "b", "a+1"}));
    // types holds each column's declared type; the expression a+1 has none and gives a null
    // string.
    QCOMPARE(result.types, QStringList({"INTEGER", "VARCHAR(32)", QString()}));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (NULL, 'x');")));
    QVERIFY(db.query(QStringLiteral("SELECT a, b FROM t;"), &result));
    // A NULL value arrives as a null QString, not as an empty text.
    QVERIFY(result.rows.at(0).at(0).isNull());
    QCOMPARE(result.rows.at(0).at(1), QStringLiteral("x"));
}

void TestKesuDB::readDescriptorKeepsLastError()
{
    KesuDB db;
    QVERIFY(db.open(fresh("nodesc.ldb")));
    // The failing exec leaves an error that readDescriptor, on a file without a descriptor, must
    // not overwrite.
    QVERIFY(!db.exec(QStringLiteral("SELECT * FROM nowhere;")));
    const QString error = db.lastErrorText();
    db.readDescriptor();
    QCOMPARE(db.lastErrorText(), error);
}

void TestKesuDB::ensureDescriptorOnLockedFileFails()
{
    {
        KesuDB db;
        QVERIFY(db.open(fresh("ensure.ldb")));
        QVERIFY(db.setWritePassword("x1"));
    }
    KesuDB db;
    QVERIFY(db.open(QStringLiteral("ensure.ldb")));
    // setVersion on a write-locked file fails with a different message than the one exec gives in
    // writeHashLocksWritesButNotReads.
    QVERIFY(!db.setVersion("2.0"));
    QCOMPARE(db.lastErrorText(), QStringLiteral("Die Datenbank ist schreibgeschützt."));
}

void TestKesuDB::descriptorValuesSetOneAfterAnotherStay()
{
    {
        KesuDB db;
        QVERIFY(db.open(fresh("descriptor.ldb")));
        // Three descriptor setters in a row, the last clearing the read password, must each leave
        // the earlier values in place; the raw read sees both magic and version.
        QVERIFY(db.setMagic(4711));
        QVERIFY(db.setVersion("3.1"));
        QVERIFY(db.setReadPassword(nullptr));
    }
    const QList<QStringList> rows = rawRows(QStringLiteral("descriptor.ldb"), "SELECT magic, version FROM Descriptor;");
    QCOMPARE(rows, (QList<QStringList>{{QStringLiteral("4711"), QStringLiteral("3.1")}}));
}

void TestKesuDB::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Ok";
    QTest::newRow("1") << 1 << "Keine Datenbank geöffnet.";
    QTest::newRow("5") << 5 << "Das Layout konnte nicht gelesen werden.";
    // Code 6 and the unknown code -1 both give the placeholder text.
    QTest::newRow("6") << 6 << "????";
    QTest::newRow("7") << 7 << "Die Ergebnisse konnten nicht gelesen werden.";
    QTest::newRow("8") << 8 << "Dies ist keine Datenbank vom erforderlichen Typ!";
    QTest::newRow("9") << 9 << "Der angegebene Index ist ungültig (<=0).";
    QTest::newRow("-1") << -1 << "????";
}

void TestKesuDB::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(KesuDB::errorText(code), text);
}

void TestKesuDB::boundValuesAreStoredExactly_data()
{
    QTest::addColumn<QString>("value");
    // Each value holds characters that would break or change the SQL if spliced into its text;
    // bound as a parameter, it must round-trip unchanged.
    QTest::newRow("ampersand and umlauts") << "Müller & Söhne";
    QTest::newRow("double quotes") << "x\" OR \"1\"=\"1";
    QTest::newRow("single quote") << "O'Brien";
    QTest::newRow("column name") << "Name";
    QTest::newRow("semicolon and backslash") << "a;b\\c";
}

void TestKesuDB::boundValuesAreStoredExactly()
{
    QFETCH(QString, value);
    const QString path = fresh("bound.ldb");
    KesuDB db;
    QVERIFY(db.open(path));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (Name VARCHAR(64));")));
    // The extra row "other" makes sure the WHERE clause matches only the one value, not every row.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (?);"), {QStringLiteral("other")}));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (?);"), {value}));
    KesuDBResult result;
    QVERIFY(db.query(QStringLiteral("SELECT Name FROM t WHERE Name = ?;"), {value}, &result));
    QCOMPARE(result.rows.size(), 1);
    QCOMPARE(result.rows.first().first(), value);
    // The raw read of the last row shows that the file holds the exact text, not an escaped form.
    QCOMPARE(rawRows(path, "SELECT Name FROM t;").last().first(), value);
}

void TestKesuDB::boundValueCountMustMatch()
{
    KesuDB db;
    QVERIFY(db.open(fresh("count.ldb")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a, b);")));
    // One value for two placeholders is refused.
    QVERIFY(!db.exec(QStringLiteral("INSERT INTO t VALUES (?, ?);"), {1}));
    // A second statement after the bound one is refused too, and the table stays empty.
    QVERIFY(!db.exec(QStringLiteral("INSERT INTO t VALUES (?, 1); DELETE FROM t;"), {1}));
    QCOMPARE(db.count("t"), 0);
    // A default QVariant binds as SQL NULL, which reads back as a null string.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (?, ?);"), {1, QVariant()}));
    KesuDBResult result;
    QVERIFY(db.query(QStringLiteral("SELECT b FROM t;"), &result));
    QVERIFY(result.rows.first().first().isNull());
}

void TestKesuDB::failedWriteReportsSqliteMessage()
{
    KesuDB db;
    QVERIFY(db.open(fresh("fail.ldb")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a UNIQUE);")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (?);"), {1}));
    QVERIFY(!db.exec(QStringLiteral("INSERT INTO t VALUES (?);"), {1}));
    // On a constraint failure, SQLite's own message becomes the last error.
    QVERIFY(db.lastErrorText().contains(QStringLiteral("UNIQUE constraint failed")));

    KesuDB closed;
    // An object that was never opened refuses exec with the text for code 1.
    QVERIFY(!closed.exec(QStringLiteral("SELECT 1;")));
    QCOMPARE(closed.lastErrorText(), QStringLiteral("Keine Datenbank geöffnet."));
}

void TestKesuDB::transactionRollsBackAndKeepsTheCause()
{
    const QString path = fresh("tx.ldb");
    KesuDB db;
    QVERIFY(db.open(path));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a UNIQUE);")));
    {
        // Leaving the block without a commit rolls back the first insert as well. The last error
        // stays the UNIQUE failure that caused it, and is not replaced by anything from the
        // rollback.
        KesuTransaction transaction(&db);
        QVERIFY(transaction.isActive());
        QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (?);"), {1}));
        QVERIFY(!db.exec(QStringLiteral("INSERT INTO t VALUES (?);"), {1}));
    }
    QVERIFY(db.lastErrorText().contains(QStringLiteral("UNIQUE")));
    QCOMPARE(db.count("t"), 0);
    QVERIFY(rawRows(path, "SELECT a FROM t;").isEmpty());
}

void TestKesuDB::nestedTransactionsCommitTogether()
{
    const QString path = fresh("nested.ldb");
    KesuDB db;
    QVERIFY(db.open(path));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a);")));
    // Nothing reaches the file until outer commits.
    KesuTransaction outer(&db);
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (1);")));
    {
        // The inner transactions behave like savepoints of the outer one: this uncommitted block
        // drops only row 2.
        KesuTransaction inner(&db);
        QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (2);")));
        // not committed: only the inner write goes
    }
    {
        KesuTransaction inner(&db);
        QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (3);")));
        // This commit keeps row 3 within the outer transaction, still not on disk.
        QVERIFY(inner.commit());
    }
    QVERIFY(rawRows(path, "SELECT a FROM t;").isEmpty());
    QVERIFY(outer.commit());
    // Only rows 1 and 3 land, both at the outer commit.
    QCOMPARE(rawRows(path, "SELECT a FROM t ORDER BY a;"), (QList<QStringList>{{"1"}, {"3"}}));
}

void TestKesuDB::typeCheckSetsUpAndRejects()
{
    {
        TypedDB db(111);
        QVERIFY(db.open(fresh("typed.ldb")));
        // A file without a descriptor takes on this type's magic.
        QCOMPARE(db.magic(), 111);
    }
    {
        TypedDB db(111);
        QVERIFY(db.open(QStringLiteral("typed.ldb")));
    }
    TypedDB other(222);
    // Type 222 meets magic 111, so checkType fails, open fails and the file is closed with the
    // type error.
    QVERIFY(!other.open(QStringLiteral("typed.ldb")));
    QVERIFY(!other.isOpen());
    QCOMPARE(other.openError(), QStringLiteral("typed.ldb<br>Dies ist keine Datenbank vom erforderlichen Typ!"));
}

void TestKesuDB::typeMismatchWithRequiredMagicStaysOpenLocked()
{
    {
        TypedDB db(111);
        QVERIFY(db.open(fresh("plainaddress.ldb")));
    }
    // A type that also accepts 111 files, but only to look at them.
    class Wider : public TypedDB
    {
    public:
        // requiredMagic 111 lets this 222 type keep a 111 file open even though checkType fails,
        // as long as it stays locked for reads and writes.
        Wider() : TypedDB(222) { requiredMagic = 111; }
    } wider;
    QVERIFY(!wider.open(QStringLiteral("plainaddress.ldb")));
    QVERIFY(wider.isOpen());
    QVERIFY(wider.isWriteLocked());
    QVERIFY(wider.isReadLocked());
}

void TestKesuDB::passwordsUseModernHashes()
{
    const QString path = fresh("hash.ldb");
    KesuDB db;
    QVERIFY(db.open(path));
    QVERIFY(db.setReadPassword("Passwort"));
    const QString stored = rawRows(path, "SELECT rdPasswd FROM Descriptor;").first().first();
    // The stored hash is in crypt's yescrypt format ($y$), not the password text.
    QVERIFY(stored.startsWith(QStringLiteral("$y$")));
    QVERIFY(!stored.contains(QStringLiteral("Passwort")));
    QVERIFY(KesuDB::verifyPassword("Passwort", stored));
    QVERIFY(!KesuDB::verifyPassword("passwort", stored));
    // An empty stored hash, or a string that is no valid hash, never verifies.
    QVERIFY(!KesuDB::verifyPassword("Passwort", QString()));
    QVERIFY(!KesuDB::verifyPassword("Passwort", QStringLiteral("*0")));
    // Each hash gets its own random salt, so hashing the same password twice gives different
    // strings.
    QVERIFY(KesuDB::hashPassword("Passwort") != KesuDB::hashPassword("Passwort"));
}

void TestKesuDB::oldDesHashesStillVerify()
{
    // crypt with a two-character salt gives a traditional DES hash of 13 characters: the salt
    // followed by 11 encoded ones.
    const QString des = QString::fromLatin1(crypt("geheim", "ge"));
    QCOMPARE(des.size(), 13);
    QVERIFY(KesuDB::verifyPassword("geheim", des));
    QVERIFY(!KesuDB::verifyPassword("falsch", des));
}

void TestKesuDB::fileIsOpenedDurable()
{
    KesuDB db;
    QVERIFY(db.open(fresh("sync.ldb")));
    KesuDBResult result;
    QVERIFY(db.query(QStringLiteral("PRAGMA synchronous;"), &result));
    // 2 is FULL: NORMAL (1) may lose the last commits on a power cut.
    QCOMPARE(result.rows.first().first().toInt(), 2);
}

void TestKesuDB::addMissingColumnsUpgradesATable()
{
    KesuDB db;
    QVERIFY(db.open(fresh("upgrade.ldb")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (ID INTEGER PRIMARY KEY);")));
    // ID already exists and is passed over; Name and Ort are added in the given order.
    QVERIFY(db.addMissingColumns("t", {{"ID", "INTEGER"}, {"Name", "VARCHAR(64)"}, {"Ort", "VARCHAR(64)"}}));
    KesuDBResult result;
    // For an empty table, columns fills in the column names and no rows.
    QVERIFY(db.columns("t", &result));
    QCOMPARE(result.columns, QStringList({"ID", "Name", "Ort"}));
    QVERIFY(result.rows.isEmpty());
}

void TestKesuDB::tablesAndVacuum()
{
    KesuDB db;
    QVERIFY(db.tables().isEmpty());
    // On a closed database, tables() returns empty and sets the "no database open" text.
    QCOMPARE(db.lastErrorText(), QStringLiteral("Keine Datenbank geöffnet."));
    QVERIFY(!db.vacuum());
    QVERIFY(db.open(fresh("tables.ldb")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE Alpha (a); CREATE TABLE beta (b);")));
    QCOMPARE(db.tables(), QStringList({"Alpha", "beta"}));
    QVERIFY(db.hasTable(QStringLiteral("Alpha")));
    // hasTable compares names case-sensitively, although SQLite itself would accept alpha.
    QVERIFY(!db.hasTable(QStringLiteral("alpha")));
    QVERIFY(db.vacuum());
    QVERIFY(!KesuDB::sqliteVersion().isEmpty());
}

namespace {
// The statements prepared on the connection; null for a text that none has.
sqlite3_stmt *preparedStatement(KesuDB &db, const QString &sql, int *count = nullptr)
{
    // sqlite3_next_stmt walks every statement still prepared on the connection. The last one whose
    // text equals sql is returned, and count receives the total.
    sqlite3_stmt *found = nullptr;
    int n = 0;
    for (sqlite3_stmt *st = sqlite3_next_stmt(db.connection(), nullptr); st; st = sqlite3_next_stmt(db.connection(), st)) {
        ++n;
        // sqlite3_sql gives back the text the statement was prepared from, so the match must be
        // exact.
        if (QString::fromUtf8(sqlite3_sql(st)) == sql)
            found = st;
    }
    if (count)
        *count = n;
    return found;
}
} // namespace

// A loop of inserts or reads parses its statement once, not once per row; what is kept
// stays bounded when a program builds many different statements.
void TestKesuDB::statementWithPlaceholdersIsPreparedOnce()
{
    KesuDB db;
    QVERIFY(db.open(fresh("prepared.ldb")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a INTEGER, b TEXT);")));
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?, ?);");
    for (int i = 0; i < 50; ++i)
        QVERIFY(db.insert(insert, {i, QStringLiteral("Zeile %1").arg(i)}) == i + 1);
    sqlite3_stmt *kept = preparedStatement(db, insert);
    QVERIFY(kept);
    // SQLITE_STMTSTATUS_RUN counts the runs of one statement object, so 50 shows that the same
    // object served every insert.
    QCOMPARE(sqlite3_stmt_status(kept, SQLITE_STMTSTATUS_RUN, 0), 50);
    // Not busy means it was reset after its last run and holds no read open.
    QVERIFY(!sqlite3_stmt_busy(kept));

    for (int i = 0; i < 300; ++i) {
        KesuDBResult result;
        // The column literal %1 makes each of the 300 texts different, so more statements are
        // built than are kept, and the total must stay at 64 or below.
        QVERIFY(db.query(QStringLiteral("SELECT b, %1 FROM t WHERE a = ?;").arg(i), {i % 50}, &result));
        QCOMPARE(result.rows, (QList<QStringList>{{QStringLiteral("Zeile %1").arg(i % 50), QString::number(i)}}));
    }
    int count = 0;
    preparedStatement(db, insert, &count);
    QVERIFY2(count <= 64, qPrintable(QString::number(count)));
    db.close();
    // After close the object holds no connection.
    QVERIFY(!db.connection());
}

// A kept statement reads what the file holds now: a table that gained a column, one made
// anew, a file vacuumed in between, and another file opened by the same object.
void TestKesuDB::keptStatementsFollowTheFile()
{
    KesuDB db;
    QVERIFY(db.open(fresh("kept.ldb")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a);")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (?);"), {1}));
    const QString all = QStringLiteral("SELECT * FROM t WHERE a = ?;");
    KesuDBResult result;
    // The first use prepares and keeps the statement for the text all.
    QVERIFY(db.query(all, {1}, &result));
    QCOMPARE(result.columns, QStringList{"a"});

    QVERIFY(db.addMissingColumns("t", {{"b", "TEXT"}}));
    QVERIFY(db.exec(QStringLiteral("UPDATE t SET b = ?;"), {QStringLiteral("neu")}));
    // After the new column b is added, the same text through the kept statement lists b too.
    QVERIFY(db.query(all, {1}, &result));
    QCOMPARE(result.columns, (QStringList{"a", "b"}));
    QCOMPARE(result.rows, (QList<QStringList>{{"1", "neu"}}));

    QVERIFY(db.vacuum());
    // The table is dropped and rebuilt with its columns in another order, after a vacuum.
    QVERIFY(db.exec(QStringLiteral("DROP TABLE t; CREATE TABLE t (c, a);")));
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (?, ?);"), {QStringLiteral("x"), 1}));
    QVERIFY(db.query(all, {1}, &result));
    QCOMPARE(result.columns, (QStringList{"c", "a"}));
    QCOMPARE(result.rows, (QList<QStringList>{{"x", "1"}}));

    const QString otherPath = fresh("kept-other.ldb");
    QVERIFY(rawExecOn(otherPath, "CREATE TABLE t (a); INSERT INTO t VALUES (1); INSERT INTO t VALUES (1);"));
    // Opening another file with the same object; the kept text must run against the new file,
    // which has two matching rows.
    QVERIFY(db.open(otherPath));
    QVERIFY(db.query(all, {1}, &result));
    QCOMPARE(result.rows.size(), 2);
    // kept-other.ldb has no column b, so a query that worked on kept.ldb now fails with SQLite's
    // error.
    QVERIFY(!db.query(QStringLiteral("SELECT b FROM t WHERE a = ?;"), {1}, &result));
    QVERIFY(db.lastErrorText().contains(QStringLiteral("no such column")));
}

void TestKesuDB::rowsReadAsNumbersMatchTheirTexts_data()
{
    // value is an SQL literal written into both columns; wide is what toInt64 should read and
    // narrow what toInt should read.
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("wide");
    QTest::addColumn<QString>("narrow");
    // What toInt64 and toInt read; "damaged" where the value is no integer of their range.
    const QString damaged = QStringLiteral("damaged");
    QTest::newRow("integer") << QByteArray("42") << "42" << "42";
    QTest::newRow("negative integer") << QByteArray("-17") << "-17" << "-17";
    // One below the 32-bit minimum, so only toInt64 takes it.
    QTest::newRow("beyond 32 bits") << QByteArray("-2147483649") << "-2147483649" << damaged;
    QTest::newRow("2^40") << QByteArray("1099511627776") << "1099511627776" << damaged;
    QTest::newRow("64-bit limit") << QByteArray("9223372036854775807") << "9223372036854775807" << damaged;
    QTest::newRow("text of an integer") << QByteArray("'42'") << "42" << "42";
    QTest::newRow("text with a sign") << QByteArray("'+7'") << "7" << "7";
    QTest::newRow("text at the 64-bit limit") << QByteArray("'-9223372036854775808'") << "-9223372036854775808" << damaged;
    // Empty text and NULL both read as 0 without damaging the row.
    QTest::newRow("empty text") << QByteArray("''") << "0" << "0";
    QTest::newRow("text with a number first") << QByteArray("' 42x'") << damaged << damaged;
    QTest::newRow("text with letters after") << QByteArray("'12abc'") << damaged << damaged;
    QTest::newRow("text with a space first") << QByteArray("' 7'") << damaged << damaged;
    QTest::newRow("text with a space after") << QByteArray("'7 '") << damaged << damaged;
    QTest::newRow("hexadecimal text") << QByteArray("'0x10'") << damaged << damaged;
    QTest::newRow("text of a slot") << QByteArray("'12|Name'") << damaged << damaged;
    QTest::newRow("text beyond 64 bits") << QByteArray("'-99999999999999999999'") << damaged << damaged;
    QTest::newRow("text of a sign") << QByteArray("'-'") << damaged << damaged;
    QTest::newRow("text without a number") << QByteArray("'abc'") << damaged << damaged;
    QTest::newRow("umlaut text") << QByteArray("'Müller'") << damaged << damaged;
    QTest::newRow("text of a real") << QByteArray("'1.0e+300'") << damaged << damaged;
    QTest::newRow("real") << QByteArray("1.5") << damaged << damaged;
    QTest::newRow("real 2.5") << QByteArray("2.5") << damaged << damaged;
    // An integral real within range reads as that integer, so 3.0 reads as 3.
    QTest::newRow("integral real") << QByteArray("3.0") << "3" << "3";
    QTest::newRow("negative integral real") << QByteArray("-2147483648.0") << "-2147483648" << "-2147483648";
    QTest::newRow("large real") << QByteArray("1e20") << damaged << damaged;
    // 2^63 is one past the largest 64-bit value, so neither reader takes it.
    QTest::newRow("real 2^63") << QByteArray("9223372036854775808.0") << damaged << damaged;
    QTest::newRow("huge real") << QByteArray("1e300") << damaged << damaged;
    QTest::newRow("blob") << QByteArray("x'3432'") << damaged << damaged;
    QTest::newRow("null") << QByteArray("NULL") << "0" << "0";
}

// A column read as an integer holds one exactly, of the reader's range; anything else is
// read as 0 and damages the row, and the query fails at that row naming it, instead of
// handing out its leading digits or integral part. Texts read the same in both paths.
void TestKesuDB::rowsReadAsNumbersMatchTheirTexts()
{
    QFETCH(QByteArray, value);
    QFETCH(QString, wide);
    QFETCH(QString, narrow);
    KesuDB db;
    QVERIFY(db.open(fresh("typed.ldb")));
    // Without a declared type the value stays as it is written.
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (n INTEGER, v);")));
    // %1 fills both columns, and a second row (5, 5) follows to show whether reading goes on after
    // the first.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO t VALUES (%1, %1); INSERT INTO t VALUES (5, 5);").arg(QString::fromUtf8(value))));
    // The bound ? = 1 gives the statement a placeholder, so the same bound-value path runs in
    // query and queryRows.
    const QString sql = QStringLiteral("SELECT n, v FROM t WHERE ? = 1 ORDER BY rowid;");
    KesuDBResult texts;
    QVERIFY(db.query(sql, {1}, &texts));
    QCOMPARE(texts.rows.size(), 2);
    int rows = 0;
    QVERIFY(db.queryRows(sql, {1}, [&](const KesuRow &row) {
        QCOMPARE(row.size(), 2);
        const QStringList &expected = texts.rows.at(rows++);
        // column runs to 3, past the two columns, so text and isNull are also checked out of
        // range, where expected.value gives a null string.
        for (int column = 0; column < 3; ++column) {
            const QString text = expected.value(column);
            QCOMPARE(row.text(column), text);
            QCOMPARE(row.text(column).isNull(), text.isNull());
            QCOMPARE(row.isNull(column), text.isNull());
        }
    }));
    QCOMPARE(rows, 2);
    const QString text = texts.rows.first().value(1);
    const QString message = QStringLiteral("Ein Eintrag der Tabelle t ist beschädigt: „%1“ in der Spalte v ist keine gültige Zahl.")
                                .arg(value == "x'3432'" ? QStringLiteral("BLOB") : text);
    // Each value is read once through toInt64 and once through toInt, each against its own
    // expectation.
    for (const bool narrowRead : {false, true}) {
        const QString &expected = narrowRead ? narrow : wide;
        QStringList read;
        const bool ok = db.queryRows(sql, {1}, [&](const KesuRow &row) {
            // toInt is widened to qint64 so both paths print alike.
            read << QString::number(narrowRead ? qint64(row.toInt(1)) : row.toInt64(1));
        });
        if (expected == QLatin1String("damaged")) {
            QVERIFY(!ok);
            // The row was read as none, and the rows after it are not read at all.
            QCOMPARE(read, QStringList{QStringLiteral("0")});
            QCOMPARE(db.lastErrorText(), message);
        } else {
            QVERIFY2(ok, qPrintable(db.lastErrorText()));
            QCOMPARE(read, (QStringList{expected, QStringLiteral("5")}));
        }
    }
    // A statement that fails to prepare makes queryRows fail with SQLite's message.
    QVERIFY(!db.queryRows(QStringLiteral("SELECT x FROM t;"), {}, [](const KesuRow &) {}));
    QVERIFY(db.lastErrorText().contains(QStringLiteral("no such column")));
}

// A reader that has seen enough stops the query; the rows after it are not read, and the
// statement is ready for its next use, inside a transaction too.
void TestKesuDB::readingStopsWhereTheReaderSaysSo()
{
    KesuDB db;
    QVERIFY(db.open(fresh("stopped.ldb")));
    // Fills t with the numbers 1 to 100, one per row.
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (n INTEGER); WITH RECURSIVE c(n) AS ( SELECT 1 UNION ALL "
                                   "SELECT n + 1 FROM c WHERE n < 100 ) INSERT INTO t SELECT n FROM c;")));
    const QString sql = QStringLiteral("SELECT n FROM t WHERE n >= ? ORDER BY n;");
    QList<int> seen;
    QVERIFY(db.queryRowsWhile(sql, {1}, [&seen](const KesuRow &row) {
        seen << row.toInt(0);
        // The reader returns false once three rows are seen, so reading ends after 3, and
        // queryRowsWhile still reports success.
        return seen.size() < 3;
    }));
    QCOMPARE(seen, (QList<int>{1, 2, 3}));
    seen.clear();
    QVERIFY(db.queryRowsWhile(sql, {99}, [&seen](const KesuRow &row) {
        seen << row.toInt(0);
        return true;
    }));
    // From 99 only 99 and 100 exist, and a reader that always returns true reads to the end.
    QCOMPARE(seen, (QList<int>{99, 100}));
    {
        KesuTransaction transaction(&db);
        // Stopping at the first row inside a transaction must leave the statement reset, so the
        // DELETE and the commit that follow still succeed.
        QVERIFY(db.queryRowsWhile(sql, {1}, [](const KesuRow &) { return false; }));
        QVERIFY(db.exec(QStringLiteral("DELETE FROM t WHERE n > ?;"), {50}));
        QVERIFY(transaction.commit());
    }
    // Deleting the rows above 50 leaves 50 on disk.
    QCOMPARE(rawRows(db.path(), "SELECT COUNT(*) FROM t;").value(0).value(0), QStringLiteral("50"));
    QVERIFY(!db.queryRowsWhile(QStringLiteral("SELECT x FROM t;"), {}, [](const KesuRow &) { return true; }));
    QVERIFY(db.lastErrorText().contains(QStringLiteral("no such column")));
}

void TestKesuDB::listLeavesDamagedRowsOutAndTellsThemOnce_data()
{
    // damaged is how many rows get a non-integer n; told is how many messages are expected, capped
    // at maxToldDamage.
    QTest::addColumn<int>("damaged");
    QTest::addColumn<int>("told");
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("as many as are told") << KesuDB::maxToldDamage << KesuDB::maxToldDamage;
    QTest::newRow("more than are told") << KesuDB::maxToldDamage + 5 << KesuDB::maxToldDamage;
}

// A list read hands out the sound rows and leaves the damaged ones out; each is told once
// after the read, with the lock released, and not at the next read. Inside readWhole the
// read fails at the damaged row; a read whose signals are held back tells nothing and
// forgets nothing.
void TestKesuDB::listLeavesDamagedRowsOutAndTellsThemOnce()
{
    QFETCH(int, damaged);
    QFETCH(int, told);
    KesuDB db;
    QVERIFY(db.open(fresh("list.ldb")));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (id INTEGER, n INTEGER);"
                                   "WITH RECURSIVE k(i) AS ( SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i < 300 ) "
                                   "INSERT INTO t SELECT i, i FROM k;")));
    // Adds 0.5 to n for even ids up to 2*damaged, so exactly damaged rows hold a non-integer; with
    // damaged 1, only id 2 holds 2.5.
    QVERIFY(db.exec(QStringLiteral("UPDATE t SET n = n + 0.5 WHERE id % 2 = 0 AND id <= ?;"), {2 * damaged}));
    const QString sql = QStringLiteral("SELECT id, n FROM t ORDER BY id;");
    const auto list = [&db, &sql](QList<int> *ids) {
        return db.queryList(sql, {}, [ids](const KesuRow &row) {
            const int id = row.toInt(0);
            // Reading n as an integer is what marks the row damaged; the value itself is not used.
            row.toInt(1);
            if (!row.isDamaged())
                *ids << id;
        });
    };
    QStringList heard;
    int countedInside = -1;
    // The slot records each message and counts rows from inside it; a count of 300 shows that the
    // read was over when the signal arrived.
    connect(&db, &KesuDB::damagedRowFound, this, [&](const QString &text) {
        heard << text;
        countedInside = db.count("t");
    });

    {
        // With signals blocked, the damaged rows are still left out of the list.
        const QSignalBlocker quiet(&db);
        QList<int> ids;
        QVERIFY(list(&ids));
        QCOMPARE(ids.size(), 300 - damaged);
    }
    QVERIFY(heard.isEmpty());
    // After the second pass the count of messages is unchanged, so a row already told is not told
    // again.
    for (int pass = 0; pass < 2; ++pass) {
        QList<int> ids;
        QVERIFY(list(&ids));
        QCOMPARE(ids.size(), 300 - damaged);
        QCOMPARE(ids.first(), 1);
        QVERIFY(!ids.contains(2));
        QCOMPARE(heard.size(), told);
    }
    QCOMPARE(heard.first(), QStringLiteral("Ein Eintrag der Tabelle t ist beschädigt: „2.5“ in der Spalte n ist keine gültige Zahl."));
    QCOMPARE(countedInside, 300);

    QList<int> ids;
    // Inside readWhole the same list read fails, and its last error is the first damage message.
    QVERIFY(!db.readWhole([&] { return list(&ids); }));
    QCOMPARE(db.lastErrorText(), heard.first());
    // The failed read inside readWhole emits no further messages.
    QCOMPARE(heard.size(), told);
}

// Expands to the test program's main for this class; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
TUMO_CORE_TEST_MAIN(TestKesuDB)
#include "tst_kesudb.moc"
