/*
 * Qt Test cases for TuMoCardReason against a real database file. For each test, init() opens a
 * connection on the path from fresh() and calls checkTable, which creates the CardReason table
 * with its default reasons; cleanup() deletes the connection. The tests compare what the class's
 * static select, get and remove functions and its insert and update members report against rows
 * that the fixture helpers (rawRows, rawValue, columnNames) read from the file by its path. The
 * two name lists below give the default texts in table order, so several tests count IDs from
 * them.
 */
#include "appdbfixtures.h"
#include "tumocardreason.h"
#include "tumocoretest.h"

using namespace appdb;

namespace {
// Yellow defaults in table order. Each is stored twice, as type 1 and type 2, so the yellow texts
// take IDs 1 to 10 and the red ones take 11 to 14, 14 rows in all.
const QStringList yellowReasons = {"Reklamieren", "Foulspiel", "Ball wegschlagen",
                                   "Unerlaubtes Verlassen des Spielfeldes", "Ungebührliches Benehmen"};
const QStringList redReasons = {"Beleidigung des Kommissärs", "Tätlichkeit gegen Spieler",
                                "Tätlichkeit gegen Kommissär", "grobes Foulspiel"};

// Keeps the list order, so a comparison checks both which rows came back and the order they came
// in.
QStringList texts(const KesuDBList<TuMoCardReason> &list)
{
    QStringList out;
    for (const TuMoCardReason &reason : list)
        out << reason.text();
    return out;
}

// The result has no ID. The text goes through setText, so it is trimmed and inner runs of spaces
// are reduced to one, as textsAreStoredAsTyped expects.
TuMoCardReason reason(int type, const QString &text)
{
    TuMoCardReason r(type);
    r.setText(text);
    return r;
}
}

class TestTuMoCardReason : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newTableHoldsTheDefaultReasons();
    void existingTableGetsNoDefaults();
    void failedCreationKeepsTheCause();
    void reasonsOfOneType_data();
    void reasonsOfOneType();
    void selectByExample_data();
    void selectByExample();
    void insertUpdateAndRemove();
    void textsAreStoredAsTyped();
    void getChangesNothingWhenNotFound();
    void storedTypeIsShownAsStored();
    void typeIsChecked_data();
    void typeIsChecked();
    void assignmentCopiesTheValuesOnly();

private:
    // Created in init() and deleted in cleanup(), so each test function gets its own connection
    // and sees only its own rows.
    KesuDB *db = nullptr;
    // Path of the database file; the fixture helpers read the file through it rather than through
    // db.
    QString path;
};

void TestTuMoCardReason::init()
{
    // The IDs expected below, with the first inserted row at 15, hold only when checkTable finds
    // no table here and creates one with the 14 defaults.
    path = fresh(QStringLiteral("reasons.ldb"));
    db = new KesuDB;
    QVERIFY(db->open(path));
    // Every test depends on this succeeding; existingTableGetsNoDefaults shows that an existing
    // table is left as it is.
    QVERIFY(TuMoCardReason::checkTable(db));
}

void TestTuMoCardReason::cleanup()
{
    delete db;
    db = nullptr;
}

void TestTuMoCardReason::newTableHoldsTheDefaultReasons()
{
    // Checks the column order as well as the column names.
    QCOMPARE(columnNames(path, QStringLiteral("CardReason")), (QStringList{"ID", "type", "text"}));
    QList<QStringList> expected;
    int id = 0;
    // Every yellow-card reason is offered for the yellow-red card right after.
    for (const QString &text : yellowReasons) {
        // Each yellow text takes an odd ID with type 1 and the next even ID with type 2. For
        // example, the first text gets 1/2 and the second gets 3/4.
        expected << QStringList{QString::number(++id), "1", text};
        expected << QStringList{QString::number(++id), "2", text};
    }
    // Red reasons follow at IDs 11 to 14, with type 3 and no second copy.
    for (const QString &text : redReasons)
        expected << QStringList{QString::number(++id), "3", text};
    QCOMPARE(rawRows(path, "SELECT ID, type, text FROM CardReason ORDER BY ID;"), expected);
}

void TestTuMoCardReason::existingTableGetsNoDefaults()
{
    // The table exists but is empty. Neither createTable nor checkTable may refill it, and an
    // unchanged schema_version shows that neither of them changed the schema.
    QVERIFY(db->exec(QStringLiteral("DELETE FROM CardReason;")));
    const QString schema = rawValue(path, "PRAGMA schema_version;");
    QVERIFY(TuMoCardReason::createTable(db));
    QVERIFY(TuMoCardReason::checkTable(db));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM CardReason;"), QStringLiteral("0"));
    QCOMPARE(rawValue(path, "PRAGMA schema_version;"), schema);
}

void TestTuMoCardReason::failedCreationKeepsTheCause()
{
    // A view holds the name: the creation fails with SQLite's own reason.
    QVERIFY(db->exec(QStringLiteral("DROP TABLE CardReason; CREATE VIEW CardReason AS SELECT 1;")));
    QVERIFY(!TuMoCardReason::createTable(db));
    // lastErrorText must carry the database's own message. The message is printed when the check
    // fails.
    QVERIFY2(db->lastErrorText().contains(QStringLiteral("already exists")), qPrintable(db->lastErrorText()));
    // A failed creation leaves no table of that name behind.
    QVERIFY(!tableNames(path).contains(QStringLiteral("CardReason")));
}

void TestTuMoCardReason::reasonsOfOneType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("yellow") << 1 << yellowReasons;
    QTest::newRow("yellow-red") << 2 << yellowReasons;
    QTest::newRow("red") << 3 << redReasons;
    QTest::newRow("no such type") << 5 << QStringList();
    // Type 0 matches every row in ID order, so each yellow text appears twice in a row before the
    // red ones.
    QStringList all;
    for (const QString &text : yellowReasons)
        all << text << text;
    QTest::newRow("every type") << 0 << (all + redReasons);
}

void TestTuMoCardReason::reasonsOfOneType()
{
    QFETCH(int, type);
    QFETCH(QStringList, found);
    // The list starts with one old entry, so the comparison also proves that selectType replaces
    // the contents instead of appending.
    KesuDBList<TuMoCardReason> list{QList<TuMoCardReason>{reason(1, QStringLiteral("alt"))}};
    QVERIFY(TuMoCardReason::selectType(db, list, type));
    QCOMPARE(texts(list), found);
}

void TestTuMoCardReason::selectByExample_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("found");
    // ID 4 is the second row of the second yellow text, stored with type 2. A filter type of 0
    // adds no condition, while a non-zero type must match as well, so type 1 finds nothing.
    QTest::newRow("id") << 4 << 0 << QStringList{"Foulspiel"};
    QTest::newRow("id and its type") << 4 << 2 << QStringList{"Foulspiel"};
    QTest::newRow("id and another type") << 4 << 1 << QStringList();
    QTest::newRow("unknown id") << 99 << 0 << QStringList();
}

void TestTuMoCardReason::selectByExample()
{
    QFETCH(int, id);
    QFETCH(int, type);
    QFETCH(QStringList, found);
    TuMoCardReason filter(type);
    filter.setId(id);
    // The filter's text is no condition.
    filter.setText(QStringLiteral("Reklamieren"));
    KesuDBList<TuMoCardReason> list;
    QVERIFY(TuMoCardReason::select(db, list, &filter));
    QCOMPARE(texts(list), found);
    // A null filter selects all 14 defaults, and the result again replaces the previous list.
    QVERIFY(TuMoCardReason::select(db, list, nullptr));
    QCOMPARE(list.size(), 14);
}

void TestTuMoCardReason::insertUpdateAndRemove()
{
    TuMoCardReason r = reason(TuMoCardReason::Red, QStringLiteral("Spucken"));
    // The first insert after the defaults gets ID 15, and insert also writes the new ID into the
    // record.
    const int id = r.insert(db);
    QCOMPARE(id, 15);
    QCOMPARE(r.id(), id);
    // A second insert of the same record writes a second row.
    TuMoCardReason copy = r;
    // The copy still carries ID 15 yet gets row 16, so insert does not reuse the record's existing
    // ID.
    QCOMPARE(copy.insert(db), 16);

    r.setText(QStringLiteral("Anspucken"));
    r.setType(TuMoCardReason::Yellow);
    // update writes by ID, so only row 15 takes the new text and type, and row 16 keeps the values
    // it was copied with.
    QVERIFY(r.update(db));
    QCOMPARE(rawRows(path, "SELECT type, text FROM CardReason WHERE ID >= 15 ORDER BY ID;"),
             (QList<QStringList>{{"1", "Anspucken"}, {"3", "Spucken"}}));

    TuMoCardReason unsaved = reason(TuMoCardReason::Red, QStringLiteral("neu"));
    // A record without an ID cannot be updated, and removing ID 0 fails. Removing 15 leaves 15
    // rows: the 14 defaults plus row 16.
    QVERIFY(!unsaved.update(db));
    QVERIFY(!TuMoCardReason::remove(db, 0));
    QVERIFY(TuMoCardReason::remove(db, 15));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM CardReason;"), QStringLiteral("15"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM CardReason WHERE ID = 15;"), QStringLiteral("0"));
}

void TestTuMoCardReason::textsAreStoredAsTyped()
{
    // Quotes, a semicolon, an ampersand and a backslash are kept as typed; only the outer spaces
    // and the inner run of spaces change.
    TuMoCardReason r = reason(TuMoCardReason::Yellow, QStringLiteral("  \"Schwalbe\";   Müller & Co\\ "));
    QCOMPARE(r.text(), QStringLiteral("\"Schwalbe\"; Müller & Co\\"));
    QVERIFY(r.insert(db) > 0);
    // The database holds exactly the text that setText produced, with nothing escaped or quoted in
    // the stored value.
    QCOMPARE(rawValue(path, "SELECT text FROM CardReason WHERE ID = 15;"), r.text());
    TuMoCardReason stored;
    QVERIFY(TuMoCardReason::get(db, stored, r.id()));
    // The record read back by get equals the inserted one, ID included.
    QCOMPARE(stored, r);
}

void TestTuMoCardReason::getChangesNothingWhenNotFound()
{
    TuMoCardReason out = reason(TuMoCardReason::Red, QStringLiteral("alt"));
    out.setId(77);
    const TuMoCardReason before = out;
    // Zero, negative and unknown IDs all fail and leave the output record, including its ID of 77,
    // exactly as it was.
    for (int id : {0, -3, 99}) {
        QVERIFY(!TuMoCardReason::get(db, out, id));
        QCOMPARE(out, before);
    }
    // ID 11 is the first red default, as traced in newTableHoldsTheDefaultReasons.
    QVERIFY(TuMoCardReason::get(db, out, 11));
    QCOMPARE(out.text(), QStringLiteral("Beleidigung des Kommissärs"));
    QCOMPARE(out.type(), 3);
    QCOMPARE(out.id(), 11);
}

void TestTuMoCardReason::storedTypeIsShownAsStored()
{
    // The row is written past the class with type 7. get keeps that type as stored, but the record
    // is then not valid and has no type name.
    QVERIFY(rawExec(path, "INSERT INTO CardReason VALUES (40, 7, 'fremd');"));
    TuMoCardReason out;
    QVERIFY(TuMoCardReason::get(db, out, 40));
    QCOMPARE(out.type(), 7);
    QVERIFY(!out.isValid());
    QVERIFY(out.typeName().isEmpty());
}

void TestTuMoCardReason::typeIsChecked_data()
{
    QTest::addColumn<int>("constructed");
    QTest::addColumn<int>("set");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("yellow") << 1 << 0 << 1 << "gelbe Karte";
    QTest::newRow("yellow to yellow-red") << 1 << 2 << 2 << "gelb-rote Karte";
    QTest::newRow("yellow to red") << 1 << 3 << 3 << "rote Karte";
    // setType ignores values outside 1 to 3 and keeps the previous type, as the 0, 5 and -1 rows
    // show. A type given to the constructor is kept even when it is out of range.
    QTest::newRow("yellow to 5 stays yellow") << 1 << 5 << 1 << "gelbe Karte";
    QTest::newRow("constructed with 5") << 5 << 0 << 5 << "";
    QTest::newRow("none") << 0 << -1 << 0 << "";
}

void TestTuMoCardReason::typeIsChecked()
{
    QFETCH(int, constructed);
    QFETCH(int, set);
    QFETCH(int, type);
    QFETCH(QString, name);
    TuMoCardReason r = reason(constructed, QStringLiteral("Foulspiel"));
    r.setType(set);
    QCOMPARE(r.type(), type);
    QCOMPARE(r.typeName(), name);
    // isValid needs a type from 1 to 3 and a text that is not blank, so text made only of spaces
    // makes even a yellow reason invalid.
    QCOMPARE(r.isValid(), type >= 1 && type <= 3);
    r.setText(QStringLiteral("   "));
    QVERIFY(!r.isValid());
}

void TestTuMoCardReason::assignmentCopiesTheValuesOnly()
{
    TuMoCardReason source = reason(TuMoCardReason::Red, QStringLiteral("Tätlichkeit"));
    source.setId(3);
    // sqlText fills the source's sql() text. Assignment copies ID, type and text but not that
    // stored statement, and a copy gets no parent.
    source.sqlText();
    TuMoCardReason target(TuMoCardReason::Yellow);
    target = source;
    QCOMPARE(target, source);
    QVERIFY(target.sql().isEmpty());
    QVERIFY(!source.sql().isEmpty());
    const TuMoCardReason copied(source);
    QCOMPARE(copied.id(), 3);
    QVERIFY(copied.parent() == nullptr);
    // clear empties the text and resets the ID to 0 but keeps the type.
    target.clear();
    QCOMPARE(target.type(), int(TuMoCardReason::Red));
    QVERIFY(target.text().isEmpty());
    QCOMPARE(target.id(), 0);
}

TUMO_CORE_TEST_MAIN(TestTuMoCardReason)
#include "tst_tumocardreason.moc"
