/*
 * Checks TuMoTeamData, the team record kept in the TuMoTeams table: validation by check, insert,
 * update, get, select, remove and the table upgrade done by checkTable. init opens a fresh KesuDB
 * file and runs checkTable so the table exists. Many tests then read or write that file directly
 * through rawValue, rawRows or rawExec on path, to see exactly what was stored. The filter by
 * possible age class needs athletes with birthdays, so that test opens its own TuMoDB.
 */
#include "appdbfixtures.h"
#include "tumodb.h"
#include "tumoteamdata.h"
#include "tumocoretest.h"

#include <climits>

using namespace appdb;

namespace {
// Gives count consecutive ids from first; for example, range(10, 4) is 10, 11, 12, 13.
QList<int> range(int first, int count)
{
    QList<int> ids;
    for (int i = 0; i < count; ++i)
        ids << first + i;
    return ids;
}

// Builds an unsaved record; the age class defaults to 6.
TuMoTeamData team(const QString &name, int discipline, const QList<int> &regulars,
                  const QList<int> &substitutes = QList<int>(), int ageClass = 6)
{
    TuMoTeamData t;
    t.setName(name);
    t.discipline = discipline;
    t.ageClass = ageClass;
    t.regulars = regulars;
    t.substitutes = substitutes;
    return t;
}
}

class TestTuMoTeamData : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void checkAgainstPlayerLimits_data();
    void checkAgainstPlayerLimits();
    void rowHoldsSevenRegularsAndFourSubstitutes();
    void textsAreStoredAsTyped();
    void substitutesCloseUpAndMoveForward();
    void insertAlwaysMakesANewRowAndUpdateNeedsAnId();
    void selectByExample_data();
    void selectByExample();
    void selectByPossibleAgeClass_data();
    void selectByPossibleAgeClass();
    void getClearsTheRecordWhenNothingIsFound();
    void removeDeletesOneRow();
    void olderTableGetsItsLaterColumns();
    void completeTableIsLeftAlone();
    void convertedSharedRecordKeepsItsClass();

private:
    // Opened in init and deleted in cleanup; path names the same file for the raw reads.
    KesuDB *db = nullptr;
    QString path;
};

void TestTuMoTeamData::init()
{
    path = fresh(QStringLiteral("teams.ldb"));
    db = new KesuDB;
    QVERIFY(db->open(path));
    QVERIFY(TuMoTeamData::checkTable(db));
}

void TestTuMoTeamData::cleanup()
{
    delete db;
    db = nullptr;
}

void TestTuMoTeamData::checkAgainstPlayerLimits_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QList<int>>("regulars");
    QTest::addColumn<QList<int>>("substitutes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("flags");
    // Bit 0x01 marks a regular count outside the discipline's range, 0x10 too many or clashing
    // substitutes, and 0x02 a missing name. Disciplines 1 and 2 take exactly two regulars and
    // discipline 3 five to seven, and up to four substitutes pass.
    QTest::newRow("2er Radball, two") << 1 << range(1, 2) << range(10, 4) << "A" << 0;
    QTest::newRow("2er Radball, three") << 1 << range(1, 3) << QList<int>() << "A" << 0x01;
    QTest::newRow("2er Radball, one") << 1 << range(1, 1) << QList<int>() << "A" << 0x01;
    QTest::newRow("2er Radball, five substitutes") << 1 << range(1, 2) << range(10, 5) << "A" << 0x10;
    QTest::newRow("2er Radpolo, two") << 2 << range(1, 2) << QList<int>() << "A" << 0;
    QTest::newRow("5er Radball, five") << 3 << range(1, 5) << QList<int>() << "A" << 0;
    QTest::newRow("5er Radball, seven") << 3 << range(1, 7) << range(10, 4) << "A" << 0;
    QTest::newRow("5er Radball, four") << 3 << range(1, 4) << QList<int>() << "A" << 0x01;
    // Eight regulars and five substitutes break both limits, so the bits combine to 0x11.
    QTest::newRow("5er Radball, eight and five") << 3 << range(1, 8) << range(10, 5) << "A" << 0x11;
    // A discipline outside 1 to 3 fails the regular count.
    QTest::newRow("unknown discipline") << 4 << range(1, 2) << QList<int>() << "A" << 0x01;
    // The limits are not tested while a base check fails.
    QTest::newRow("no name, three") << 1 << range(1, 3) << QList<int>() << "" << 0x02;
    // The same id twice counts as a bad set of regulars, and a substitute that is also a regular
    // counts as a bad set of substitutes.
    QTest::newRow("regular twice") << 1 << QList<int>{1, 1} << QList<int>() << "A" << 0x01;
    QTest::newRow("substitute also regular") << 1 << range(1, 2) << QList<int>{2} << "A" << 0x10;
}

void TestTuMoTeamData::checkAgainstPlayerLimits()
{
    QFETCH(int, discipline);
    QFETCH(QList<int>, regulars);
    QFETCH(QList<int>, substitutes);
    QFETCH(QString, name);
    QFETCH(int, flags);
    TuMoTeamData t = team(name, discipline, regulars, substitutes);
    // check returns true only when no flag is set.
    QCOMPARE(t.check(), flags == 0);
    QCOMPARE(t.errorFlags, flags);
}

void TestTuMoTeamData::rowHoldsSevenRegularsAndFourSubstitutes()
{
    TuMoTeamData t = team(QStringLiteral("Fünfer"), 3, range(1, 8), range(20, 5));
    // The row has columns for seven regulars and four substitutes, so the eighth regular and the
    // fifth substitute are dropped on insert.
    QVERIFY(t.insert(db) > 0);
    TuMoTeamData stored;
    QVERIFY(TuMoTeamData::get(db, stored, t.id));
    QCOMPARE(stored.regulars, range(1, 7));
    QCOMPARE(stored.substitutes, range(20, 4));
    QCOMPARE(stored.discipline, 3);
    QCOMPARE(stored.ageClass, 6);
    // team() leaves extra unset, and it reads back as 0.
    QCOMPARE(stored.extra, 0);
}

void TestTuMoTeamData::textsAreStoredAsTyped()
{
    // Leading, trailing and repeated blanks are collapsed on insert, visible in t.name at once.
    // Quotes, the semicolon, the ampersand and the backslash are kept, and are stored as they are
    // in the raw column.
    TuMoTeamData t = team(QStringLiteral("  RV \"Süd\";   Müller & Söhne\\1 "), 1, range(1, 2));
    t.storedClass = QStringLiteral("Klasse \"A\"; B & C");
    QVERIFY(t.insert(db) > 0);
    QCOMPARE(t.name, QStringLiteral("RV \"Süd\"; Müller & Söhne\\1"));
    TuMoTeamData stored;
    QVERIFY(TuMoTeamData::get(db, stored, t.id));
    QCOMPARE(stored.name, t.name);
    QCOMPARE(stored.storedClass, t.storedClass);
    QCOMPARE(rawValue(path, "SELECT Name FROM TuMoTeams;"), t.name);
    // The class filter finds the text as typed.
    TuMoTeamData filter;
    filter.storedClass = t.storedClass;
    KesuDBList<TuMoTeamData> found;
    QVERIFY(TuMoTeamData::select(db, found, &filter));
    QCOMPARE(found.size(), 1);
}

void TestTuMoTeamData::substitutesCloseUpAndMoveForward()
{
    // Columns run ID, s0 to s6, r1, r2, Name, Diszi, ak, class, r3, r4, so this row leaves r1 and
    // r3 at 0 with 12 in r2 and 15 in r4. get skips the zeros and reads 12 and 15, and update
    // writes them back from r1 onward.
    QVERIFY(rawExec(path, "INSERT INTO TuMoTeams VALUES (4, 1, 2, 0, 0, 0, 0, 0, 0, 12, 'A', 1, 6, '', 0, 15);"));
    TuMoTeamData t;
    QVERIFY(TuMoTeamData::get(db, t, 4));
    QCOMPARE(t.substitutes, (QList<int>{12, 15}));
    QVERIFY(t.update(db));
    QCOMPARE(rawRows(path, "SELECT r1, r2, r3, r4 FROM TuMoTeams;").value(0), (QStringList{"12", "15", "0", "0"}));
}

void TestTuMoTeamData::insertAlwaysMakesANewRowAndUpdateNeedsAnId()
{
    TuMoTeamData t = team(QStringLiteral("A"), 1, range(1, 2));
    // insert ignores an existing id and sets t.id to the new row's id, which the later update then
    // uses.
    const int first = t.insert(db);
    QVERIFY(first > 0);
    const int second = t.insert(db);
    QVERIFY(second > first);
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM TuMoTeams;"), QStringLiteral("2"));

    t.setName(QStringLiteral("B"));
    QVERIFY(t.update(db));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM TuMoTeams WHERE Name = 'B';"), QStringLiteral("1"));

    TuMoTeamData unsaved = team(QStringLiteral("C"), 1, range(1, 2));
    // A record never inserted has id 0, so update fails with ErrorInvalidIndex and writes nothing.
    QVERIFY(!unsaved.update(db));
    QCOMPARE(unsaved.lastError, int(KesuDB::ErrorInvalidIndex));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM TuMoTeams;"), QStringLiteral("2"));
}

void TestTuMoTeamData::selectByExample_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QList<int>>("regulars");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("storedClass");
    QTest::addColumn<int>("ageClass");
    QTest::addColumn<QStringList>("names");
    // Zero or empty filter fields set no condition. A has players 4 and 17; B has 5 and 17 with
    // age class 4; C has five players in discipline 3; D has 17 and 40; A and C carry the class
    // Liga.
    QTest::newRow("no condition") << 0 << QList<int>() << 0 << "" << 0 << QStringList{"A", "B", "C", "D"};
    QTest::newRow("discipline") << 3 << QList<int>() << 0 << "" << 0 << QStringList{"C"};
    // Regulars in the filter match by position, and 0 leaves a place open: {0, 17} wants 17
    // second, which A and B have, while {17} wants it first, which only D has.
    QTest::newRow("player in the second place") << 0 << QList<int>{0, 17} << 0 << "" << 0 << QStringList{"A", "B"};
    QTest::newRow("player in another place") << 0 << QList<int>{17} << 0 << "" << 0 << QStringList{"D"};
    QTest::newRow("two places") << 0 << QList<int>{5, 17} << 0 << "" << 0 << QStringList{"B"};
    QTest::newRow("id") << 0 << QList<int>() << 3 << "" << 0 << QStringList{"C"};
    QTest::newRow("class") << 0 << QList<int>() << 0 << "Liga" << 0 << QStringList{"A", "C"};
    QTest::newRow("age class") << 0 << QList<int>() << 0 << "" << 4 << QStringList{"B"};
    QTest::newRow("discipline and class") << 1 << QList<int>() << 0 << "Liga" << 0 << QStringList{"A"};
    QTest::newRow("nothing matches") << 2 << QList<int>() << 0 << "" << 0 << QStringList();
}

void TestTuMoTeamData::selectByExample()
{
    QFETCH(int, discipline);
    QFETCH(QList<int>, regulars);
    QFETCH(int, id);
    QFETCH(QString, storedClass);
    QFETCH(int, ageClass);
    QFETCH(QStringList, names);
    TuMoTeamData a = team(QStringLiteral("A"), 1, {4, 17});
    a.storedClass = QStringLiteral("Liga");
    TuMoTeamData b = team(QStringLiteral("B"), 1, {5, 17}, {}, 4);
    TuMoTeamData c = team(QStringLiteral("C"), 3, range(30, 5));
    c.storedClass = QStringLiteral("Liga");
    TuMoTeamData d = team(QStringLiteral("D"), 1, {17, 40});
    for (TuMoTeamData *t : {&a, &b, &c, &d})
        QVERIFY(t->insert(db) > 0);

    TuMoTeamData filter;
    filter.discipline = discipline;
    filter.regulars = regulars;
    filter.id = id;
    filter.storedClass = storedClass;
    filter.ageClass = ageClass;
    // found starts with a copy of A, so the expected lists show that select replaces its contents;
    // A appears only once in the no-condition row.
    KesuDBList<TuMoTeamData> found{QList<TuMoTeamData>{a}};
    QVERIFY(TuMoTeamData::select(db, found, &filter));
    QStringList foundNames;
    for (const TuMoTeamData &t : qAsConst(found))
        foundNames << t.name;
    QCOMPARE(foundNames, names);
}

void TestTuMoTeamData::selectByPossibleAgeClass_data()
{
    QTest::addColumn<int>("ageClass");
    QTest::addColumn<QStringList>("names");
    // Today is in 2025: ages 15 and 13 fit "Jugend U17" (3) and "Junioren U19" (4) of the
    // 2er Radball; the 2er Radpolo offers only 4 of these. A team without athletes fits
    // every class of its discipline, an athlete without a birthday none.
    QTest::newRow("Jugend U17") << -3 << QStringList{"Jugend", "ohne Sportler"};
    QTest::newRow("Junioren U19") << -4
                                  << QStringList{"Jugend", "Radpolo", "ohne Sportler", "Radpolo ohne Sportler"};
    QTest::newRow("Elite") << -6 << QStringList{"ohne Sportler", "Radpolo ohne Sportler"};
    QTest::newRow("Schüler U11") << -7 << QStringList{"ohne Sportler"};
    // Minus the lowest int is no int and so no class: nothing is filtered.
    QTest::newRow("lowest int") << INT_MIN
                                << QStringList{"Jugend", "Radpolo", "ohne Sportler", "ohne Geburtstag",
                                               "Radpolo ohne Sportler"};
}

void TestTuMoTeamData::selectByPossibleAgeClass()
{
    QFETCH(int, ageClass);
    QFETCH(QStringList, names);
    // Fixes the current time at 1 June 2025 for the age filter below.
    FakeClock clock(QDateTime(QDate(2025, 6, 1), QTime(12, 0)));
    TuMoDB tumo;
    QVERIFY(tumo.open(fresh(QStringLiteral("alter.ldb"))));
    Athlete older = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 1, QDate(2010, 12, 31));
    Athlete younger = person(QStringLiteral("Ida"), QStringLiteral("Huber"), 1, QDate(2012, 1, 1));
    Athlete unknown = person(QStringLiteral("Udo"), QStringLiteral("Lang"), 1);
    QVERIFY(tumo.addAthlete(older) > 0 && tumo.addAthlete(younger) > 0 && tumo.addAthlete(unknown) > 0);
    TuMoTeamData youth = team(QStringLiteral("Jugend"), 1, {older.id(), younger.id()});
    TuMoTeamData polo = team(QStringLiteral("Radpolo"), 2, {older.id(), younger.id()});
    // Ids 900 to 903 name no stored athletes, so these teams count as having none.
    TuMoTeamData nobody = team(QStringLiteral("ohne Sportler"), 1, {900, 901});
    TuMoTeamData withoutBirthday = team(QStringLiteral("ohne Geburtstag"), 1, {older.id(), unknown.id()});
    TuMoTeamData poloNobody = team(QStringLiteral("Radpolo ohne Sportler"), 2, {902, 903});
    for (TuMoTeamData *t : {&youth, &polo, &nobody, &withoutBirthday, &poloNobody})
        QVERIFY(tumo.addTeam(*t) > 0);

    TuMoTeamData filter;
    // A negative age class asks for teams that could play in the class of the opposite value; for
    // example, -3 asks for class 3.
    filter.ageClass = ageClass;
    KesuDBList<TuMoTeamData> found;
    QVERIFY(tumo.getTeams(found, &filter));
    QStringList foundNames;
    for (const TuMoTeamData &t : qAsConst(found))
        foundNames << t.name;
    QCOMPARE(foundNames, names);
}

void TestTuMoTeamData::getClearsTheRecordWhenNothingIsFound()
{
    TuMoTeamData t = team(QStringLiteral("A"), 1, range(1, 2));
    QVERIFY(t.insert(db) > 0);
    TuMoTeamData out = t;
    // A failed get, with id 0 or with an id past the last row, resets the record passed in rather
    // than leaving its old values.
    QVERIFY(!TuMoTeamData::get(db, out, 0));
    QCOMPARE(out.id, 0);
    QVERIFY(out.name.isEmpty());
    out = t;
    QVERIFY(!TuMoTeamData::get(db, out, t.id + 1));
    QVERIFY(out.regulars.isEmpty());
    // A successful get returns a record equal to the one inserted.
    QVERIFY(TuMoTeamData::get(db, out, t.id));
    QCOMPARE(out, t);
}

void TestTuMoTeamData::removeDeletesOneRow()
{
    TuMoTeamData a = team(QStringLiteral("A"), 1, range(1, 2));
    TuMoTeamData b = team(QStringLiteral("B"), 1, range(1, 2));
    QVERIFY(a.insert(db) > 0 && b.insert(db) > 0);
    // Id 0 removes nothing and reports failure.
    QVERIFY(!TuMoTeamData::remove(db, 0));
    QVERIFY(TuMoTeamData::remove(db, a.id));
    QCOMPARE(rawRows(path, "SELECT Name FROM TuMoTeams;"), QList<QStringList>{QStringList{"B"}});
}

void TestTuMoTeamData::olderTableGetsItsLaterColumns()
{
    delete db;
    path = fresh(QStringLiteral("alt.ldb"));
    // Builds the older layout by hand: it has no class, r3 or r4 columns and holds one substitute,
    // 3, in r1.
    QVERIFY(rawExec(path, "CREATE TABLE TuMoTeams ( ID INTEGER PRIMARY KEY,s0 INTEGER,s1 INTEGER,s2 INTEGER,s3 INTEGER,"
                          "s4 INTEGER,s5 INTEGER,s6 INTEGER,r1 INTEGER,r2 INTEGER,Name VARCHAR(32),Diszi INTEGER,ak INTEGER );"
                          "INSERT INTO TuMoTeams VALUES (1, 1, 2, 0, 0, 0, 0, 0, 3, 0, 'A', 1, 6);"));
    db = new KesuDB;
    QVERIFY(db->open(path));
    QVERIFY(TuMoTeamData::checkTable(db));
    // checkTable appends the missing columns after ak, so they land at the end in the order class,
    // r3, r4.
    QCOMPARE(columnNames(path, QStringLiteral("TuMoTeams")).mid(10),
             (QStringList{"Name", "Diszi", "ak", "class", "r3", "r4"}));
    TuMoTeamData t;
    QVERIFY(TuMoTeamData::get(db, t, 1));
    QCOMPARE(t.substitutes, QList<int>{3});
    t.substitutes << 4 << 5 << 6;
    t.storedClass = QStringLiteral("Liga");
    QVERIFY(t.update(db));
    QVERIFY(TuMoTeamData::get(db, t, 1));
    // The substitutes 5 and 6 need the added r3 and r4 columns to survive the round trip.
    QCOMPARE(t.substitutes, (QList<int>{3, 4, 5, 6}));
    QCOMPARE(t.storedClass, QStringLiteral("Liga"));
}

void TestTuMoTeamData::completeTableIsLeftAlone()
{
    // SQLite changes schema_version with any change to the schema, so an equal value shows
    // checkTable altered nothing.
    const QString schema = rawValue(path, "PRAGMA schema_version;");
    QVERIFY(TuMoTeamData::checkTable(db));
    QCOMPARE(rawValue(path, "PRAGMA schema_version;"), schema);
    // Creating it a second time is an error of SQLite's own.
    QVERIFY(!TuMoTeamData::createTable(db));
    QVERIFY(db->lastErrorText().contains(QStringLiteral("already exists")));
}

void TestTuMoTeamData::convertedSharedRecordKeepsItsClass()
{
    TeamDataBase shared;
    shared.setName(QStringLiteral("Import"));
    shared.teamClass = QStringLiteral("Oberliga");
    shared.regulars = range(1, 2);
    shared.discipline = 1;
    shared.extra = 3;
    // Converting from the shared record copies teamClass into storedClass as well, and keeps extra
    // and the regulars.
    const TuMoTeamData t(shared);
    QCOMPARE(t.storedClass, QStringLiteral("Oberliga"));
    QCOMPARE(t.teamClass, QStringLiteral("Oberliga"));
    QCOMPARE(t.extra, 3);
    QCOMPARE(t.regulars, range(1, 2));
    TuMoTeamData other = t;
    other.storedClass = QStringLiteral("Liga");
    // storedClass takes part in the comparison, so changing only it makes the records unequal.
    QVERIFY(other != t);
}

TUMO_CORE_TEST_MAIN(TestTuMoTeamData)
#include "tst_tumoteamdata.moc"
