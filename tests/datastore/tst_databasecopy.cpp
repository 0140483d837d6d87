/*
 * Tests DatabaseCopy::copy, which copies either an open KesuDB or a database file given by path to
 * a target path and reports failures as German text. The copies are read with rawRows, apart from
 * KesuDB. The tests cover copying from both kinds of source, replacing an existing target as a
 * whole, failures that leave no target and no file starting with the target's name, a closed
 * database, and a named pipe as the source.
 */
#include "databasecopy.h"
#include "kesudb.h"
#include "registerfixtures.h"
#include "tumocoretest.h"

#include <QDir>

#include <sys/stat.h>

using fixtures::fresh;
using fixtures::rawRows;

class TestDatabaseCopy : public QObject
{
    Q_OBJECT

private slots:
    void copiesTheOpenDatabase();
    void copiesAClosedFile();
    void failedCopyLeavesNothingBehind();
    void closedDatabaseIsRefused();
    void aPipeAsSourceIsRefusedAtOnce();
};

void TestDatabaseCopy::copiesTheOpenDatabase()
{
    KesuDB db;
    QVERIFY(db.open(fresh(QStringLiteral("quelle.ldb"))));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2);")));
    QString error;
    QVERIFY(DatabaseCopy::copy(db, fresh(QStringLiteral("kopie.ldb")), &error));
    QCOMPARE(rawRows(QStringLiteral("kopie.ldb"), "SELECT a FROM t ORDER BY a;"), (QList<QStringList>{{"1"}, {"2"}}));
}

void TestDatabaseCopy::copiesAClosedFile()
{
    {
        // The inner scope ends this KesuDB before the copy, so the file is copied as a closed
        // file.
        KesuDB db;
        QVERIFY(db.open(fresh(QStringLiteral("datei.ldb"))));
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE t (a); INSERT INTO t VALUES ('x');")));
    }
    // An older copy is replaced as a whole.
    QVERIFY(fixtures::rawExec(fresh(QStringLiteral("ziel.ldb")), "CREATE TABLE alt (b);"));
    QString error;
    QVERIFY(DatabaseCopy::copy(QStringLiteral("datei.ldb"), QStringLiteral("ziel.ldb"), &error));
    QCOMPARE(rawRows(QStringLiteral("ziel.ldb"), "SELECT a FROM t;"), (QList<QStringList>{{"x"}}));
    // The old table is gone, so the target was replaced whole and not merged.
    QVERIFY(rawRows(QStringLiteral("ziel.ldb"), "SELECT name FROM sqlite_master WHERE name = 'alt';").isEmpty());
}

void TestDatabaseCopy::failedCopyLeavesNothingBehind()
{
    KesuDB db;
    QVERIFY(db.open(fresh(QStringLiteral("quelle2.ldb"))));
    QString error;
    // The target folder does not exist, so the copy fails and must set an error text.
    QVERIFY(!DatabaseCopy::copy(db, QStringLiteral("fehlt/kopie.ldb"), &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!DatabaseCopy::copy(QStringLiteral("gibtesnicht.ldb"), QStringLiteral("kopie2.ldb"), &error));
    QVERIFY(!QFile::exists(QStringLiteral("kopie2.ldb")));
    // Hidden files are listed too, so no leftover file starting with the target's name may remain.
    QVERIFY(QDir().entryList({QStringLiteral("kopie2.ldb.*")}, QDir::Files | QDir::Hidden).isEmpty());
}

void TestDatabaseCopy::closedDatabaseIsRefused()
{
    KesuDB db;
    QString error;
    QVERIFY(!DatabaseCopy::copy(db, QStringLiteral("leer.ldb"), &error));
    QCOMPARE(error, QStringLiteral("Keine Datenbank geöffnet."));
}

void TestDatabaseCopy::aPipeAsSourceIsRefusedAtOnce()
{
    QFile::remove(QStringLiteral("sicherung.ldb"));
    // mkfifo makes a named pipe at the source path; the copy must reject it as not an ordinary
    // file and create no target.
    QCOMPARE(mkfifo("sicherung.ldb", 0600), 0);
    QString error;
    QVERIFY(!DatabaseCopy::copy(QStringLiteral("sicherung.ldb"), fresh(QStringLiteral("ziel.ldb")), &error));
    QVERIFY2(error.contains(QStringLiteral("keine gewöhnliche Datei")), qPrintable(error));
    QVERIFY(!QFile::exists(QStringLiteral("ziel.ldb")));
}

TUMO_CORE_TEST_MAIN(TestDatabaseCopy)
#include "tst_databasecopy.moc"
