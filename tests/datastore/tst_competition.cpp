/*
 * Tests Competition, a plain record of date, place, organiser and name with static database
 * helpers, against a database that init opens and prepares with createTable and alterTable. The
 * tests cover defaults and clear, validity, how stored dates are read and written back, texts kept
 * as typed, filters, selection by id, update, remove, and that every insert gives a new row.
 * Several tests write rows with raw SQL or read them with rawRows to see the stored form without
 * going through Competition.
 */
#include "competition.h"
#include "datehelpers.h"
#include "kesudb.h"
#include "registerfixtures.h"
#include "tumocoretest.h"

using fixtures::rawRows;

namespace {
// Fills date, place, organiser and name; the date defaults to a fixed day so tests can leave it
// out.
Competition makeEvent(const QString &place, const QString &name, const QDate &date = QDate(2026, 6, 13))
{
    Competition c;
    c.date = date;
    c.place = place;
    c.organiser = QStringLiteral("RV Musterstadt");
    c.name = name;
    return c;
}
}

class TestCompetition : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup() { db.close(); }

    void newRecordAndClear();
    void validity_data();
    void validity();
    void datesAsStored_data();
    void datesAsStored();
    void textsAreStoredAsTyped();
    void filters_data();
    void filters();
    void selectById();
    void updateAndRemove();
    void insertGivesANewRow();

private:
    KesuDB db;
};

void TestCompetition::init()
{
    QVERIFY(fixtures::openPlain(db, QStringLiteral("events.ldb")));
    QVERIFY(Competition::createTable(&db));
    QVERIFY(Competition::alterTable(&db));
}

void TestCompetition::newRecordAndClear()
{
    Competition c = makeEvent(QStringLiteral("Ulm"), QStringLiteral("Pokal"));
    QCOMPARE(Competition().id, 0);
    QVERIFY(Competition().name.isNull());
    c.extraText = QStringLiteral("host.1A2B3C4D5E");
    c.lastError = 9;
    c.id = 4;
    // clear resets the record fields and the id, but the checks below expect extraText and
    // lastError to stay as they were.
    c.clear();
    QVERIFY(!c.date.isValid());
    QVERIFY(c.place.isEmpty() && c.organiser.isEmpty() && c.name.isEmpty());
    QCOMPARE(c.id, 0);
    QCOMPARE(c.extraText, QStringLiteral("host.1A2B3C4D5E"));
    QCOMPARE(c.lastError, 9);
}

void TestCompetition::validity_data()
{
    // A record is valid only with a valid date and a non-empty place; the rows leave out one at a
    // time.
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("place");
    QTest::addColumn<bool>("valid");
    QTest::newRow("complete") << QDate(2026, 6, 13) << "Ulm" << true;
    QTest::newRow("open day") << QDate() << "Ulm" << false;
    QTest::newRow("no place") << QDate(2026, 6, 13) << "" << false;
}

void TestCompetition::validity()
{
    QFETCH(QDate, date);
    QFETCH(QString, place);
    QFETCH(bool, valid);
    QCOMPARE(makeEvent(place, QStringLiteral("Pokal"), date).isValid(), valid);
}

void TestCompetition::datesAsStored_data()
{
    // stored is spliced into the SQL as a literal; NULL, 0 and small values up to 2999 of either
    // sign are expected to read as no date, 43200 as the first day of 1970, and a date after 2038
    // to round-trip through dateToDb.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDate>("date");
    QTest::newRow("null") << "NULL" << QDate();
    QTest::newRow("zero") << "0" << QDate();
    QTest::newRow("small number") << "2999" << QDate();
    QTest::newRow("small negative") << "-2999" << QDate();
    QTest::newRow("1 January 1970") << "43200" << QDate(1970, 1, 1);
    QTest::newRow("after 2038") << QString::number(dateToDb(QDate(2045, 3, 3))) << QDate(2045, 3, 3);
}

void TestCompetition::datesAsStored()
{
    QFETCH(QString, stored);
    QFETCH(QDate, date);
    // The VALUES are positional, so the five columns must be in table order; row id 3 is the one
    // selected below.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO wettkampf VALUES (3, %1, 'Ulm', 'RV', 'Pokal');").arg(stored)));
    Competition c;
    QVERIFY(Competition::selectById(&db, c, 3));
    QCOMPARE(c.date, date);
    // Written back: a valid day keeps its seconds, an open day is NULL.
    QVERIFY(c.update(&db));
    // quote returns the SQL literal of the column, so a NULL shows up as the text "NULL" and a
    // number as its digits.
    const QString raw = rawRows(db.path(), "SELECT quote(Datum) FROM wettkampf;").value(0).value(0);
    QCOMPARE(raw, date.isValid() ? QString::number(dateToDb(date)) : QStringLiteral("NULL"));
}

void TestCompetition::textsAreStoredAsTyped()
{
    Competition c = makeEvent(QStringLiteral("Halle \"Nord\"; Ulm & Neu-Ulm"), QStringLiteral("Pokal \\ 1"));
    QVERIFY(c.insert(&db) > 0);
    Competition back;
    QVERIFY(Competition::selectById(&db, back, c.id));
    QCOMPARE(back.place, c.place);
    QCOMPARE(back.name, c.name);
    QCOMPARE(back.date, c.date);
    // sqlText keeps the last statement, which shows insert writes with INSERT OR REPLACE.
    QVERIFY(c.sqlText.startsWith(QStringLiteral("INSERT OR REPLACE INTO wettkampf")));
}

void TestCompetition::filters_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("organiser");
    QTest::addColumn<QStringList>("found");
    // The empty filter matches all three rows in insert order; a place that is also a column name
    // matches only that place, and the value with quotes and OR matches nothing.
    QTest::newRow("empty filter") << 0 << "" << "" << "" << QStringList{"Ort", "Ulm", "Ulm"};
    QTest::newRow("place") << 0 << "Ulm" << "" << "" << QStringList{"Ulm", "Ulm"};
    QTest::newRow("place and name") << 0 << "Ulm" << "Cup" << "" << QStringList{"Ulm"};
    QTest::newRow("column name as place") << 0 << "Ort" << "" << "" << QStringList{"Ort"};
    QTest::newRow("quote trick") << 0 << "x\" OR \"1\"=\"1" << "" << "" << QStringList{};
    // Expects no rows, so the id is combined with the place instead of either one alone deciding.
    QTest::newRow("id and place") << 1 << "Ulm" << "" << "" << QStringList{};
    // The organiser "Name" is also a column name, and it finds only the third row.
    QTest::newRow("organiser") << 0 << "" << "" << "Name" << QStringList{"Ulm"};
}

void TestCompetition::filters()
{
    QFETCH(int, id);
    QFETCH(QString, place);
    QFETCH(QString, name);
    QFETCH(QString, organiser);
    QFETCH(QStringList, found);
    makeEvent(QStringLiteral("Ort"), QStringLiteral("Pokal")).insert(&db);
    makeEvent(QStringLiteral("Ulm"), QStringLiteral("Pokal")).insert(&db);
    Competition third = makeEvent(QStringLiteral("Ulm"), QStringLiteral("Cup"));
    third.organiser = QStringLiteral("Name");
    third.insert(&db);
    Competition filter;
    filter.id = id;
    filter.place = place;
    filter.name = name;
    filter.organiser = organiser;
    QList<Competition> out;
    QVERIFY(Competition::select(&db, out, &filter));
    QStringList places;
    for (const Competition &c : qAsConst(out))
        places << c.place;
    QCOMPARE(places, found);
    // The list already holds results, and a size of 3 shows select replaces its contents instead
    // of appending.
    QVERIFY(Competition::select(&db, out, nullptr));
    QCOMPARE(out.size(), 3);
}

void TestCompetition::selectById()
{
    Competition stored = makeEvent(QStringLiteral("Ulm"), QStringLiteral("Pokal"));
    stored.insert(&db);
    Competition out = makeEvent(QStringLiteral("unverändert"), QStringLiteral("x"));
    // Both failed lookups, id 0 and an id with no row, must leave out untouched.
    QVERIFY(!Competition::selectById(&db, out, 0));
    QVERIFY(!Competition::selectById(&db, out, stored.id + 1));
    QCOMPARE(out.place, QStringLiteral("unverändert"));
    QVERIFY(Competition::selectById(&db, out, stored.id));
    QCOMPARE(out.id, stored.id);
    QCOMPARE(out.place, QStringLiteral("Ulm"));
    QCOMPARE(out.organiser, QStringLiteral("RV Musterstadt"));
}

void TestCompetition::updateAndRemove()
{
    Competition c = makeEvent(QStringLiteral("Ulm"), QStringLiteral("Pokal"));
    // Before insert the id is 0, so update fails with error 9 and adds no row.
    QVERIFY(!c.update(&db));
    QCOMPARE(c.lastError, 9);
    QCOMPARE(db.count("wettkampf"), 0);
    QVERIFY(c.insert(&db) > 0);
    c.name = QStringLiteral("Cup");
    QVERIFY(c.update(&db));
    QCOMPARE(db.count("wettkampf"), 1);
    QVERIFY(!Competition::remove(&db, 0));
    // Removing an id that has no row is expected to return true and delete nothing.
    QVERIFY(Competition::remove(&db, c.id + 10));
    QCOMPARE(db.count("wettkampf"), 1);
    QVERIFY(Competition::remove(&db, c.id));
    QCOMPARE(db.count("wettkampf"), 0);
}

void TestCompetition::insertGivesANewRow()
{
    Competition c = makeEvent(QStringLiteral("Ulm"), QStringLiteral("Pokal"));
    const int first = c.insert(&db);
    // Inserting the same object again gives a larger id and a second row, and the record's id
    // follows the latest insert.
    const int second = c.insert(&db);
    QVERIFY(second > first);
    QCOMPARE(c.id, second);
    QCOMPARE(db.count("wettkampf"), 2);
}

TUMO_CORE_TEST_MAIN(TestCompetition)
#include "tst_competition.moc"
