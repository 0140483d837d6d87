/*
 * Checks how ranking-points systems are stored in the application database and read back. Each
 * test slot runs against a new database file that init opens through TuMoDB; that open creates the
 * RankingPoints table with twelve default systems, so new inserts start at ID 13. The tests cover
 * several areas: creating and upgrading the table, turning points text into a list and back, the
 * changed and removed signals that writes emit, and how select, get, validity and equality behave.
 * The raw helpers read the file directly, so each check sees the stored text and not the object's
 * view of it.
 */
#include "appdbfixtures.h"
#include "tumodb.h"
#include "tumorankingpoints.h"
#include "tumocoretest.h"

#include <QSignalSpy>

using namespace appdb;

namespace {
// Builds a system that has not been saved, so it can be inserted or compared; its type defaults to
// 0.
TuMoRankingPoints pointsSystem(const QString &name, const QString &points, int type = 0)
{
    TuMoRankingPoints s;
    s.setName(name);
    s.setPoints(points);
    s.setType(type);
    return s;
}
}

// The stored half of the ranking-points systems: their table, its default systems and
// its upgrade, and the signals their writes raise on the application database.
class TestTuMoRankingPoints : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newTableHoldsTheDefaultSystems();
    void existingTableGetsNoDefaults();
    void olderTableGetsTheTypeColumn();
    void pointsText_data();
    void pointsText();
    void insertUpdateAndRemoveSignalOnce();
    void failedWritesStayQuiet();
    void textsAreStoredAsTyped();
    void selectAllOrOne();
    void getChangesNothingWhenNotFound();
    void validityAndComparison();

private:
    TuMoDB *db = nullptr;
    QString path;
};

void TestTuMoRankingPoints::init()
{
    // Each slot gets its own file, so rows and triggers added by one test never reach another and
    // the ID numbering always restarts after the twelve defaults.
    path = fresh(QStringLiteral("points.ldb"));
    db = new TuMoDB;
    QVERIFY(db->open(path));
}

void TestTuMoRankingPoints::cleanup()
{
    delete db;
    db = nullptr;
}

void TestTuMoRankingPoints::newTableHoldsTheDefaultSystems()
{
    // IDs 11 and 12 are the only defaults with type 1; the other ten have type 0.
    QCOMPARE(columnNames(path, QStringLiteral("RankingPoints")), (QStringList{"ID", "name", "points", "type"}));
    const QList<QStringList> expected = {
        {"1", "UCI Ranking - World Championships", "60;55;50;45;40;35;32;29;26;23;20;18;16;14;12;10;9;8;7;6;5;4;3;2;1;", "0"},
        {"2", "UCI Ranking - World Cup", "50;45;40;35;30;25;20;18;16;14;12;10;8;6;4;", "0"},
        {"3", "BDR Radball WM-Quali - Deutschlandpokal", "3;2;1;", "0"},
        {"4", "BDR Radball WM-Quali - EM", "3;2;1;", "0"},
        {"5", "BDR Radball WM-Quali - Bundesligarunde", "10;8;7;6;5;", "0"},
        {"6", "BDR Radball WM-Quali - Final Five", "8;6;4;3;2;", "0"},
        {"7", "BDR Radball WM-Quali - DM", "12;8;6;4;1;", "0"},
        {"8", "BDR Radpolo DM-Quali - Bundesligarunde", "10;8;6;5;4;3;2;1;", "0"},
        {"9", "BDR Radpolo DM-Quali - Deutschlandpokal", "8;7;6;5;4;3;2;1;", "0"},
        {"10", "BDR Radpolo DM-Quali - Best of Eight", "8;7;6;5;4;3;2;1;", "0"},
        {"11", "Swiss Finale 6 Teams", "4;3;2;1;0;0;", "1"},
        {"12", "Swiss Finale 5 Teams", "3;2;1;0;0;", "1"},
    };
    QCOMPARE(rawRows(path, "SELECT ID, name, points, type FROM RankingPoints ORDER BY ID;"), expected);
}

void TestTuMoRankingPoints::existingTableGetsNoDefaults()
{
    // Emptying the table leaves it in place, so createTable and upgradeTable treat it as existing
    // and must not add defaults again or emit any change signal.
    QVERIFY(db->exec(QStringLiteral("DELETE FROM RankingPoints;")));
    QSignalSpy changed(db, &TuMoDB::signalRankingPointsChanged);
    QVERIFY(TuMoRankingPoints::createTable(db));
    QVERIFY(TuMoRankingPoints::upgradeTable(db));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM RankingPoints;"), QStringLiteral("0"));
    QCOMPARE(changed.count(), 0);
}

void TestTuMoRankingPoints::olderTableGetsTheTypeColumn()
{
    delete db;
    db = nullptr;
    // Builds a table with the earlier three-column layout and no type column, then upgrades it
    // through a plain KesuDB instead of TuMoDB.
    path = fresh(QStringLiteral("points-alt.ldb"));
    QVERIFY(rawExec(path, "CREATE TABLE RankingPoints ( ID INTEGER PRIMARY KEY,name VARCHAR(128),points VARCHAR(128) );"
                          "INSERT INTO RankingPoints VALUES (3, 'Alt', '3;2;1');"));
    KesuDB plain;
    QVERIFY(plain.open(path));
    QVERIFY(TuMoRankingPoints::upgradeTable(&plain));
    QCOMPARE(columnNames(path, QStringLiteral("RankingPoints")), (QStringList{"ID", "name", "points", "type"}));
    // The older rows keep their values and read as extra points by place.
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM RankingPoints;"), QStringLiteral("1"));
    TuMoRankingPoints stored;
    QVERIFY(TuMoRankingPoints::get(&plain, stored, 3));
    QCOMPARE(stored.name(), QStringLiteral("Alt"));
    QCOMPARE(stored.points(), (QList<int>{3, 2, 1}));
    QCOMPARE(stored.type(), 0);
    // If the second upgrade changed the schema, schema_version would increase; an unchanged value
    // shows that the upgrade skips a table that already has the type column.
    const QString schema = rawValue(path, "PRAGMA schema_version;");
    QVERIFY(TuMoRankingPoints::upgradeTable(&plain));
    QCOMPARE(rawValue(path, "PRAGMA schema_version;"), schema);
}

void TestTuMoRankingPoints::pointsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<int>>("points");
    QTest::addColumn<QString>("written");
    QTest::newRow("with end mark") << "3;2;1;" << QList<int>{3, 2, 1} << "3;2;1;";
    QTest::newRow("without end mark") << "3;2;1" << QList<int>{3, 2, 1} << "3;2;1;";
    // Empty parts and parts that are not numbers read as 0, while negative numbers are kept. For
    // example, "5;;x;-2" gives {5, 0, -2}, which is written back as "5;0;-2;" with a closing mark.
    QTest::newRow("empty and odd parts") << "5;;x;-2" << QList<int>{5, 0, -2} << "5;0;-2;";
    QTest::newRow("nothing") << "" << QList<int>() << "";
}

void TestTuMoRankingPoints::pointsText()
{
    QFETCH(QString, text);
    QFETCH(QList<int>, points);
    QFETCH(QString, written);
    // Starting from "9;9" shows that setPoints replaces the earlier list instead of adding to it.
    TuMoRankingPoints s = pointsSystem(QStringLiteral("Test"), QStringLiteral("9;9"));
    s.setPoints(text);
    QCOMPARE(s.points(), points);
    QCOMPARE(s.pointsText(), written);
    // An empty list is not inserted; validityAndComparison shows that a system needs at least one
    // point to be valid.
    if (points.isEmpty())
        return;
    QVERIFY(s.insert(db) > 0);
    QCOMPARE(rawValue(path, QStringLiteral("SELECT points FROM RankingPoints WHERE ID = %1;").arg(s.id()).toUtf8().constData()),
             written);
    TuMoRankingPoints stored;
    QVERIFY(TuMoRankingPoints::get(db, stored, s.id()));
    QCOMPARE(stored.points(), points);
}

void TestTuMoRankingPoints::insertUpdateAndRemoveSignalOnce()
{
    QSignalSpy changed(db, &TuMoDB::signalRankingPointsChanged);
    QSignalSpy removed(db, &TuMoDB::signalRankingPointsRemoved);
    // Listeners have run before the write returns.
    int seenInside = 0;
    connect(db, &TuMoDB::signalRankingPointsChanged, this, [&](int id) {
        TuMoRankingPoints read;
        if (TuMoRankingPoints::get(db, read, id))
            seenInside = read.type();
    });

    TuMoRankingPoints s = pointsSystem(QStringLiteral("Hausregel"), QStringLiteral("5;3;1"));
    // 13 is the first free ID after the twelve defaults that init creates.
    QCOMPARE(s.insert(db), 13);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 13);
    s.setType(TuMoRankingPoints::BonusGamePoints);
    QVERIFY(s.update(db));
    QCOMPARE(changed.count(), 2);
    // BonusGamePoints is stored as type 1, which the raw row below also shows.
    QCOMPARE(seenInside, 1);
    QCOMPARE(rawRows(path, "SELECT name, points, type FROM RankingPoints WHERE ID = 13;").value(0),
             (QStringList{"Hausregel", "5;3;1;", "1"}));

    QVERIFY(TuMoRankingPoints::remove(db, 13));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), 13);
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM RankingPoints;"), QStringLiteral("12"));
    TuMoRankingPoints gone;
    QVERIFY(!TuMoRankingPoints::get(db, gone, 13));
    // Removing a row emits only the removed signal; the changed count stays at the two signals
    // from the insert and the update.
    QCOMPARE(changed.count(), 2);
}

void TestTuMoRankingPoints::failedWritesStayQuiet()
{
    QSignalSpy changed(db, &TuMoDB::signalRankingPointsChanged);
    QSignalSpy removed(db, &TuMoDB::signalRankingPointsRemoved);
    TuMoRankingPoints unsaved = pointsSystem(QStringLiteral("neu"), QStringLiteral("1"));
    // A system that was never inserted has no stored ID, so update fails; remove with ID 0 fails
    // as well, and neither emits a signal.
    QVERIFY(!unsaved.update(db));
    QVERIFY(!TuMoRankingPoints::remove(db, 0));
    // Both triggers make SQLite abort the write with the message 'nein', so insert reaches the
    // database and fails there.
    QVERIFY(db->exec(QStringLiteral("CREATE TRIGGER no_update BEFORE UPDATE ON RankingPoints BEGIN SELECT RAISE(ABORT, 'nein'); END;"
                                    "CREATE TRIGGER no_insert BEFORE INSERT ON RankingPoints BEGIN SELECT RAISE(ABORT, 'nein'); END;")));
    // A failed insert returns -1 and also sets the object's ID to -1, while lastErrorText passes
    // on the trigger's message.
    QCOMPARE(unsaved.insert(db), -1);
    QCOMPARE(unsaved.id(), -1);
    QCOMPARE(db->lastErrorText(), QStringLiteral("nein"));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(removed.count(), 0);
}

void TestTuMoRankingPoints::textsAreStoredAsTyped()
{
    // The name contains quotes, a semicolon, a backslash, umlauts and more than 128 characters, so
    // it must be bound as a value and not cut to the declared VARCHAR length, which SQLite does
    // not enforce.
    const QString longName = QStringLiteral("\"Meister\"; Müller & Söhne\\ ") + QString(140, QLatin1Char('x'));
    TuMoRankingPoints s = pointsSystem(longName, QStringLiteral("1"));
    QVERIFY(s.insert(db) > 0);
    TuMoRankingPoints stored;
    QVERIFY(TuMoRankingPoints::get(db, stored, s.id()));
    QCOMPARE(stored.name(), longName);
    QCOMPARE(stored, s);
}

void TestTuMoRankingPoints::selectAllOrOne()
{
    // The list starts with an extra entry; a size of 12 afterwards shows that select replaces the
    // list contents instead of appending.
    KesuDBList<TuMoRankingPoints> list{QList<TuMoRankingPoints>{pointsSystem(QStringLiteral("alt"), QStringLiteral("1"))}};
    QVERIFY(TuMoRankingPoints::select(db, list, nullptr));
    QCOMPARE(list.size(), 12);
    // Index 10 holds the default with ID 11, the first system of type 1.
    QCOMPARE(list.at(10).name(), QStringLiteral("Swiss Finale 6 Teams"));
    QCOMPARE(list.at(10).type(), 1);
    TuMoRankingPoints filter;
    filter.setId(4);
    QVERIFY(TuMoRankingPoints::select(db, list, &filter));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).name(), QStringLiteral("BDR Radball WM-Quali - EM"));
    // A filter ID that is not in the table still returns true, with an empty list.
    filter.setId(40);
    QVERIFY(TuMoRankingPoints::select(db, list, &filter));
    QVERIFY(list.isEmpty());
}

void TestTuMoRankingPoints::getChangesNothingWhenNotFound()
{
    TuMoRankingPoints out = pointsSystem(QStringLiteral("alt"), QStringLiteral("7"));
    out.setId(99);
    const TuMoRankingPoints before = out;
    // A lookup that finds no row returns false and leaves every field of out unchanged, including
    // its ID of 99.
    QVERIFY(!TuMoRankingPoints::get(db, out, 0));
    QCOMPARE(out, before);
    QVERIFY(!TuMoRankingPoints::get(db, out, 13));
    QCOMPARE(out, before);
    QVERIFY(TuMoRankingPoints::get(db, out, 3));
    QCOMPARE(out.points(), (QList<int>{3, 2, 1}));
}

void TestTuMoRankingPoints::validityAndComparison()
{
    TuMoRankingPoints s;
    QVERIFY(!s.isValid());
    s.setName(QStringLiteral("  Haus   regel "));
    // setName trims the ends and collapses runs of inner spaces to one.
    QCOMPARE(s.name(), QStringLiteral("Haus regel"));
    QVERIFY(!s.isValid());
    // The text "0" gives the list {0}, and one entry is enough for isValid even when its value is
    // 0.
    s.setPoints(QStringLiteral("0"));
    QVERIFY(s.isValid());
    TuMoRankingPoints other = s;
    QVERIFY(other == s);
    // Equality compares the points list and the type, so {0} and {0, 0} differ, and so do two
    // systems whose only difference is the type.
    other.setPoints(QStringLiteral("0;0"));
    QVERIFY(other != s);
    other = s;
    other.setType(1);
    QVERIFY(other != s);
    // clear resets the ID to 0, the type to 0, and the name and points to empty.
    other.clear();
    QCOMPARE(other.type(), 0);
    QVERIFY(other.name().isEmpty() && other.points().isEmpty() && other.id() == 0);
}

TUMO_CORE_TEST_MAIN(TestTuMoRankingPoints)
#include "tst_tumorankingpoints.moc"
