/*
 * Qt Test cases for TuMoLocationData venue records stored in a KesuDB database file. They cover
 * table creation, insert, update, select by example, get, remove, text normalisation in setters,
 * validation flags, same and similar matching, and merging. init opens a new connection on the
 * path from fresh() before each test function, and cleanup deletes it. The helpers venue and names
 * build records and read back their names. rawValue, rawRows and columnNames take the file path
 * rather than db, so they check what actually sits in the table.
 */
#include "appdbfixtures.h"
#include "tumocompetition.h"
#include "tumolocationdata.h"
#include "tumocoretest.h"

using namespace appdb;

namespace {
// Builds an unsaved venue whose ID is whatever a default-constructed record holds. The optional
// fields default to null strings, and every field goes through its setter, so its normalisation
// applies.
TuMoLocationData venue(int club, const QString &name, const QString &city, const QString &street = QString(),
                       const QString &code = QString(), const QString &phone = QString())
{
    TuMoLocationData v;
    v.setClub(club);
    v.setName(name);
    v.setCity(city);
    v.setStreet(street);
    v.setCode(code);
    v.setPhone(phone);
    return v;
}

// Keeps list order and duplicates, so comparing the result against an expected list also checks
// order and count.
QStringList names(const KesuDBList<TuMoLocationData> &list)
{
    QStringList out;
    for (const TuMoLocationData &v : list)
        out << v.name();
    return out;
}
}

class TestTuMoLocationData : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tableIsCreatedOnce();
    void insertGivesANewRowEveryTime();
    void textsAreStoredAsTyped();
    void updateRewritesTheRowOfItsId();
    void selectByExample_data();
    void selectByExample();
    void getChangesNothingWhenNotFound();
    void removeDeletesOneRow();
    void removalRefusedWhileACompetitionPlaysThere();
    void setterSimplifiesTheText();
    void validateFlags_data();
    void validateFlags();
    void sameAndSimilar_data();
    void sameAndSimilar();
    void mergeTakesWhatIsMissing();
    void mergeOfAnotherClubDoesNothing();

private:
    // Owned by the test object; created in init and deleted in cleanup, so no connection outlives
    // a test function.
    KesuDB *db = nullptr;
    QString path;
};

void TestTuMoLocationData::init()
{
    path = fresh(QStringLiteral("venues.ldb"));
    db = new KesuDB;
    QVERIFY(db->open(path));
    // checkTable must succeed on the newly opened file, so every test starts with a TuMoLocation
    // table in place.
    QVERIFY(TuMoLocationData::checkTable(db));
}

void TestTuMoLocationData::cleanup()
{
    delete db;
    db = nullptr;
}

void TestTuMoLocationData::tableIsCreatedOnce()
{
    // Pins both the column set and its order; no rows exist right after init.
    QCOMPARE(columnNames(path, QStringLiteral("TuMoLocation")),
             (QStringList{"ID", "Club", "Name", "Code", "City", "Street", "Phone"}));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM TuMoLocation;"), QStringLiteral("0"));
    // An existing table, even an empty one, is left as it is.
    const QString schema = rawValue(path, "PRAGMA schema_version;");
    QVERIFY(TuMoLocationData::createTable(db));
    QVERIFY(TuMoLocationData::checkTable(db));
    QCOMPARE(rawValue(path, "PRAGMA schema_version;"), schema);
}

void TestTuMoLocationData::insertGivesANewRowEveryTime()
{
    TuMoLocationData v = venue(3, QStringLiteral("Halle"), QStringLiteral("Ulm"), QStringLiteral("Weg 1"));
    // insert returns the new row ID and also stores it in the record. Calling it again on the same
    // object adds a second row rather than updating the first.
    const int first = v.insert(db);
    QVERIFY(first > 0);
    QCOMPARE(v.id(), first);
    const int second = v.insert(db);
    QVERIFY(second > first);
    // Optional fields left as null strings come back as empty text in the raw rows.
    QCOMPARE(rawRows(path, "SELECT ID, Club, Name, Code, City, Street, Phone FROM TuMoLocation ORDER BY ID;"),
             (QList<QStringList>{{QString::number(first), "3", "Halle", "", "Ulm", "Weg 1", ""},
                                 {QString::number(second), "3", "Halle", "", "Ulm", "Weg 1", ""}}));
}

void TestTuMoLocationData::textsAreStoredAsTyped()
{
    // Quotes, semicolons, an ampersand and a backslash check that every character of each value
    // reaches the table unchanged.
    TuMoLocationData v = venue(1, QStringLiteral("Halle \"Süd\"; Müller & Söhne\\2"), QStringLiteral("Köln"),
                               QStringLiteral("Weg \"A\" 1; Hof"), QStringLiteral("50667"),
                               QStringLiteral("0221 / 12 34 & 56"));
    QVERIFY(v.insert(db) > 0);
    QCOMPARE(rawValue(path, "SELECT Name FROM TuMoLocation;"), v.name());
    QCOMPARE(rawValue(path, "SELECT Phone FROM TuMoLocation;"), v.phone());
    TuMoLocationData stored;
    QVERIFY(TuMoLocationData::get(db, stored, v.id()));
    // A round trip through get must give a record equal to the inserted one, ID included.
    QCOMPARE(stored, v);
    // The name filter finds the name as typed.
    TuMoLocationData filter;
    filter.setName(v.name());
    KesuDBList<TuMoLocationData> found;
    QVERIFY(TuMoLocationData::select(db, found, &filter));
    QCOMPARE(found.size(), 1);
}

void TestTuMoLocationData::updateRewritesTheRowOfItsId()
{
    TuMoLocationData a = venue(1, QStringLiteral("A"), QStringLiteral("Ulm"));
    TuMoLocationData b = venue(1, QStringLiteral("B"), QStringLiteral("Ulm"));
    QVERIFY(a.insert(db) > 0 && b.insert(db) > 0);
    a.setCity(QStringLiteral("Neu-Ulm"));
    QVERIFY(a.update(db));
    QCOMPARE(rawRows(path, "SELECT Name, City FROM TuMoLocation ORDER BY ID;"),
             (QList<QStringList>{{"A", "Neu-Ulm"}, {"B", "Ulm"}}));

    // This record was never inserted, so update has no row of its ID to rewrite; it must fail and
    // must not add a row.
    TuMoLocationData unsaved = venue(1, QStringLiteral("C"), QStringLiteral("Ulm"));
    QVERIFY(!unsaved.update(db));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM TuMoLocation;"), QStringLiteral("2"));
}

void TestTuMoLocationData::selectByExample_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("club");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("found");
    // Expected names are in ID order over the three venues inserted by selectByExample: 1 Halle of
    // club 1, 2 Halle of club 2, 3 Nord of club 2. A zero ID, a zero club or an empty name leaves
    // that field out of the filter.
    QTest::newRow("no condition") << 0 << 0 << "" << QStringList{"Halle", "Halle", "Nord"};
    QTest::newRow("club") << 0 << 2 << "" << QStringList{"Halle", "Nord"};
    QTest::newRow("name of every club") << 0 << 0 << "Halle" << QStringList{"Halle", "Halle"};
    QTest::newRow("club and name") << 0 << 2 << "Nord" << QStringList{"Nord"};
    QTest::newRow("name is compared exactly") << 0 << 0 << "halle" << QStringList();
    // With an ID, club and name of the filter do not count.
    QTest::newRow("id alone") << 3 << 1 << "Halle" << QStringList{"Nord"};
}

void TestTuMoLocationData::selectByExample()
{
    QFETCH(int, id);
    QFETCH(int, club);
    QFETCH(QString, name);
    QFETCH(QStringList, found);
    TuMoLocationData a = venue(1, QStringLiteral("Halle"), QStringLiteral("Ulm"));
    TuMoLocationData b = venue(2, QStringLiteral("Halle"), QStringLiteral("Bonn"));
    TuMoLocationData c = venue(2, QStringLiteral("Nord"), QStringLiteral("Bonn"));
    // The data rows refer to ID 3, so these inserts must receive exactly the IDs 1, 2 and 3.
    QVERIFY(a.insert(db) == 1 && b.insert(db) == 2 && c.insert(db) == 3);

    TuMoLocationData filter;
    filter.setId(id);
    filter.setClub(club);
    filter.setName(name);
    // The list already holds a, so the expected results also show that select replaces earlier
    // contents instead of appending to them.
    KesuDBList<TuMoLocationData> list{QList<TuMoLocationData>{a}};
    QVERIFY(TuMoLocationData::select(db, list, &filter));
    QCOMPARE(names(list), found);
}

void TestTuMoLocationData::getChangesNothingWhenNotFound()
{
    TuMoLocationData v = venue(1, QStringLiteral("Halle"), QStringLiteral("Ulm"));
    QVERIFY(v.insert(db) > 0);
    // out starts with non-empty values so that a failed get visibly leaves it untouched. Both ID 0
    // and an ID past the only row fail.
    TuMoLocationData out = venue(9, QStringLiteral("alt"), QStringLiteral("alt"));
    const TuMoLocationData before = out;
    QVERIFY(!TuMoLocationData::get(db, out, 0));
    QCOMPARE(out, before);
    QVERIFY(!TuMoLocationData::get(db, out, v.id() + 1));
    QCOMPARE(out, before);
    QVERIFY(TuMoLocationData::get(db, out, v.id()));
    QCOMPARE(out, v);
}

void TestTuMoLocationData::removeDeletesOneRow()
{
    TuMoLocationData a = venue(1, QStringLiteral("A"), QStringLiteral("Ulm"));
    TuMoLocationData b = venue(1, QStringLiteral("B"), QStringLiteral("Ulm"));
    QVERIFY(a.insert(db) > 0 && b.insert(db) > 0);
    // ID 0 returns false, unlike an ID whose row is already gone, as shown below.
    QVERIFY(!TuMoLocationData::remove(db, 0));
    QVERIFY(TuMoLocationData::remove(db, a.id()));
    QCOMPARE(rawRows(path, "SELECT Name FROM TuMoLocation;"), QList<QStringList>{QStringList{"B"}});
    // A row that is not there any more is no failure.
    QVERIFY(TuMoLocationData::remove(db, a.id()));
}

void TestTuMoLocationData::removalRefusedWhileACompetitionPlaysThere()
{
    QVERIFY(TuMoCompetition::createTables(db));
    TuMoLocationData v = venue(1, QStringLiteral("Halle"), QStringLiteral("Ulm"));
    QVERIFY(v.insert(db) > 0);
    QVERIFY(storeCompetition(db, 1, 4));
    // A club reference of the same number is no use of the venue.
    QVERIFY(storeOption(db, 1, 1, 1, TuMoCompetition::VenueOption, QString::number(-v.id())));
    // This option names the venue by its positive ID and is the one deleted below by day = 2; it
    // alone blocks the removal.
    QVERIFY(storeOption(db, 1, 2, 1, TuMoCompetition::VenueOption, QString::number(v.id())));
    QVERIFY(!TuMoLocationData::remove(db, v.id()));
    // The refusal leaves the German error text on the connection and keeps the row in place.
    QCOMPARE(db->lastErrorText(), QStringLiteral("Die Spielstätte ist in Wettbewerben enthalten."));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM TuMoLocation;"), QStringLiteral("1"));
    // Only the negative club reference remains, and the next remove must succeed despite it.
    QVERIFY(db->exec(QStringLiteral("DELETE FROM TUMO_COMPETITION_OPTIONS WHERE day = 2;")));
    QVERIFY(TuMoLocationData::remove(db, v.id()));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM TuMoLocation;"), QStringLiteral("0"));
}

void TestTuMoLocationData::setterSimplifiesTheText()
{
    TuMoLocationData v;
    // Runs of spaces and tabs collapse to one space and the ends are trimmed. The club is stored
    // as given, even when negative.
    v.setName(QStringLiteral("  Sport   halle\tNord "));
    QCOMPARE(v.name(), QStringLiteral("Sport halle Nord"));
    v.setClub(-4);
    QCOMPARE(v.club(), -4);
}

void TestTuMoLocationData::validateFlags_data()
{
    QTest::addColumn<int>("club");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("street");
    QTest::addColumn<QString>("city");
    QTest::addColumn<int>("flags");
    // flags is a bit set: 1 for a club that is not positive, 2 for no name, 4 for no street, 8 for
    // no city. A fresh venue sets all four bits, so 1+2+4+8 = 15.
    QTest::newRow("fresh venue") << 0 << "" << "" << "" << 15;
    QTest::newRow("complete") << 1 << "Halle" << "Weg 1" << "Ulm" << 0;
    QTest::newRow("no club") << 0 << "Halle" << "Weg 1" << "Ulm" << 1;
    QTest::newRow("negative club") << -1 << "Halle" << "Weg 1" << "Ulm" << 1;
    QTest::newRow("no name") << 1 << "" << "Weg 1" << "Ulm" << 2;
    QTest::newRow("no street") << 1 << "Halle" << "" << "Ulm" << 4;
    QTest::newRow("no city") << 1 << "Halle" << "Weg 1" << "" << 8;
}

void TestTuMoLocationData::validateFlags()
{
    QFETCH(int, club);
    QFETCH(QString, name);
    QFETCH(QString, street);
    QFETCH(QString, city);
    QFETCH(int, flags);
    // Postcode and phone may stay empty.
    TuMoLocationData v = venue(club, name, city, street);
    // validate returns true exactly when no bit is set, and flags() then reports the bits it
    // found.
    QCOMPARE(v.validate(), flags == 0);
    QCOMPARE(v.flags(), flags);
}

void TestTuMoLocationData::sameAndSimilar_data()
{
    QTest::addColumn<int>("club");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("street");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("similar");
    // Against club 1, "Halle \"Nord\"" in Berlin, "Hauptstraße 5".
    QTest::newRow("identical") << 1 << "Halle \"Nord\"" << "Berlin" << "Hauptstraße 5" << true << true;
    // Rows marked same show that case is ignored and that single and double quotes count as equal.
    // A street may be empty or part of the other street. A differing street, or a longer name and
    // city, still counts as similar. Another city or another club is neither.
    QTest::newRow("other case, quote as stored before") << 1 << "HALLE 'NORD'" << "berlin" << "Hauptstraße 5" << true << true;
    QTest::newRow("street left out") << 1 << "Halle \"Nord\"" << "Berlin" << "" << true << true;
    QTest::newRow("street part of the other") << 1 << "Halle \"Nord\"" << "Berlin" << "Hauptstraße" << true << true;
    QTest::newRow("other street") << 1 << "Halle \"Nord\"" << "Berlin" << "Ring 2" << false << true;
    QTest::newRow("longer name and city") << 1 << "Sporthalle \"Nord\"" << "Berlin-Mitte" << "" << false << true;
    QTest::newRow("other city") << 1 << "Halle \"Nord\"" << "Bonn" << "Hauptstraße 5" << false << false;
    QTest::newRow("other club") << 2 << "Halle \"Nord\"" << "Berlin" << "Hauptstraße 5" << false << false;
}

void TestTuMoLocationData::sameAndSimilar()
{
    QFETCH(int, club);
    QFETCH(QString, name);
    QFETCH(QString, city);
    QFETCH(QString, street);
    QFETCH(bool, same);
    QFETCH(bool, similar);
    const TuMoLocationData stored = venue(1, QStringLiteral("Halle \"Nord\""), QStringLiteral("Berlin"),
                                          QStringLiteral("Hauptstraße 5"));
    const TuMoLocationData incoming = venue(club, name, city, street);
    // Each relation is checked in both directions, so it must hold symmetrically for every row.
    QCOMPARE(incoming.isSame(stored), same);
    QCOMPARE(stored.isSame(incoming), same);
    QCOMPARE(incoming.isSimilar(stored), similar);
    QCOMPARE(stored.isSimilar(incoming), similar);
}

void TestTuMoLocationData::mergeTakesWhatIsMissing()
{
    TuMoLocationData own = venue(1, QStringLiteral("Halle"), QStringLiteral("Berlin"), QStringLiteral("Weg 1"));
    own.setId(7);
    TuMoLocationData other = venue(1, QStringLiteral("Sporthalle"), QStringLiteral("Berlin"), QStringLiteral("Ring 2"),
                                   QStringLiteral("10115"), QString());
    other.setId(9);
    // merge appends to the report, so text already there must stay in front.
    QString report = QStringLiteral("vorher\n");
    // The postcode is taken into the empty field; the differing street only reported.
    QVERIFY(own.merge(other, false, &report));
    QCOMPARE(own.code(), QStringLiteral("10115"));
    QCOMPARE(own.street(), QStringLiteral("Weg 1"));
    // A difference is reported as one HTML line with the field label and the old value --> new
    // value.
    QCOMPARE(report, QStringLiteral("vorher\n<b>Street:</b>  Weg 1 --> Ring 2<br>\n"));
    // Nothing left to take without overwriting.
    QVERIFY(!own.merge(other, false, nullptr));
    // With overwriting on, the differing street replaces the own one, and the call reports a
    // change.
    QVERIFY(own.merge(other, true, nullptr));
    QCOMPARE(own.street(), QStringLiteral("Ring 2"));
    // Name, club and ID are never merged.
    QCOMPARE(own.name(), QStringLiteral("Halle"));
    QCOMPARE(own.id(), 7);
}

void TestTuMoLocationData::mergeOfAnotherClubDoesNothing()
{
    TuMoLocationData own = venue(1, QStringLiteral("Halle"), QStringLiteral("Berlin"));
    const TuMoLocationData before = own;
    // This record has a street that own lacks, yet nothing is taken or reported, even with
    // overwriting on.
    const TuMoLocationData other = venue(2, QStringLiteral("Halle"), QStringLiteral("Berlin"), QStringLiteral("Weg 1"));
    QString report;
    QVERIFY(!own.merge(other, true, &report));
    QCOMPARE(own, before);
    QVERIFY(report.isEmpty());
}

TUMO_CORE_TEST_MAIN(TestTuMoLocationData)
#include "tst_tumolocationdata.moc"
