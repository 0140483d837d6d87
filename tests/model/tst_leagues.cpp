/*
 * Tests the Leagues table on a fresh KesuDB file per test. On a new file, checkTable creates the
 * table with four default leagues, IDs 1 to 4. Creating it again fails, and checking an existing
 * table adds no defaults. names() replaces the given list with the long name of every row and
 * leaves the list empty when the table cannot be read.
 */
#include "appdbfixtures.h"
#include "leagues.h"
#include "tumocoretest.h"

using namespace appdb;

namespace {
// In ID order, as checkTable writes them.
const QStringList defaultLeagues = {"1. Bundesliga", "2. Bundesliga", "Oberliga", "Verbandsliga"};
}

class TestLeagues : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newTableHoldsTheFourLeagues();
    void existingTableGetsNoDefaults();
    void namesListEveryLongName();
    void unreadableTableGivesAnEmptyList();

private:
    KesuDB *db = nullptr;
    QString path;
};

void TestLeagues::init()
{
    path = fresh(QStringLiteral("leagues.ldb"));
    db = new KesuDB;
    QVERIFY(db->open(path));
}

void TestLeagues::cleanup()
{
    delete db;
    db = nullptr;
}

void TestLeagues::newTableHoldsTheFourLeagues()
{
    Leagues leagues;
    QCOMPARE(leagues.tableName(), QStringLiteral("Leagues"));
    QVERIFY(leagues.checkTable(db));
    QList<QStringList> expected;
    for (int i = 0; i < defaultLeagues.size(); ++i)
        expected << QStringList{QString::number(i + 1), QString(), defaultLeagues.at(i)};
    QCOMPARE(rawRows(path, "SELECT ID, Name, LongName FROM Leagues ORDER BY ID;"), expected);
    KesuDBList<NameIcon> rows;
    QVERIFY(leagues.select(db, rows, nullptr));
    QCOMPARE(rows.size(), 4);
    for (const NameIcon &row : qAsConst(rows))
        QVERIFY(row.icon().isEmpty());
}

void TestLeagues::existingTableGetsNoDefaults()
{
    Leagues leagues;
    QVERIFY(leagues.createTable(db));
    // The table exists but is empty, so any default seen later would have to come from the check.
    QVERIFY(db->exec(QStringLiteral("DELETE FROM Leagues;")));
    // A second creation fails and writes nothing; the check leaves the table alone.
    QVERIFY(!leagues.createTable(db));
    QVERIFY(leagues.checkTable(db));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM Leagues;"), QStringLiteral("0"));
}

void TestLeagues::namesListEveryLongName()
{
    Leagues leagues;
    QVERIFY(leagues.checkTable(db));
    Leagues empty;
    // An insert with no values after the four defaults gets ID 5 and shows up in names() as an
    // empty string.
    QCOMPARE(empty.insert(db), 5);
    Leagues typed;
    // The quotes, semicolon and ampersand have to come back unchanged.
    typed.setLongName(QStringLiteral("Liga \"Süd\"; Müller & Co"));
    QVERIFY(typed.insert(db) > 0);
    // The preset entry must be gone afterwards.
    QStringList names{QStringLiteral("alt")};
    QVERIFY(leagues.names(db, names));
    QCOMPARE(names, (defaultLeagues + QStringList{QString(), QStringLiteral("Liga \"Süd\"; Müller & Co")}));
}

void TestLeagues::unreadableTableGivesAnEmptyList()
{
    // There is no checkTable here, so the table does not exist.
    Leagues leagues;
    QStringList names{QStringLiteral("alt")};
    QVERIFY(!leagues.names(db, names));
    QVERIFY(names.isEmpty());
}

TUMO_CORE_TEST_MAIN(TestLeagues)
#include "tst_leagues.moc"
