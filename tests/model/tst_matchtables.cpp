/*
 * Tests how TuMoMatch keeps a match in the MATCH_DATA and MATCH_CARDS tables of a TuMoDB, opened
 * on a fresh file per test. StoredCompetition gives FakeMatchContext a database and an ID, and
 * playedMatch builds one fixed match that most tests write. Raw SQL on the file checks the rows
 * independently of how TuMoMatch reads them. write() refuses a match without a number, a team, a
 * saved competition or a database, and a failed rewrite leaves the rows stored before it.
 * removeAll takes one competition's rows and leaves those of others.
 */
#include "appdbfixtures.h"
#include "fakematchcontext.h"
#include "tumodb.h"
#include "tumomatch.h"
#include "tumocoretest.h"

using namespace appdb;

namespace {
// A stored competition as far as its matches see it.
class StoredCompetition : public FakeMatchContext
{
public:
    // The ID decides which competition's rows a match reads and writes; 0 counts as unsaved.
    StoredCompetition(TuMoDB *db, int id) : FakeMatchContext(id), m_db(db) {}
    // Without this override the base returns no database, and a match stays a plain value.
    TuMoDB *database() const override { return m_db; }

private:
    TuMoDB *m_db;
};

TuMoMatchCard card(int type, const QString &person, const QString &reason)
{
    TuMoMatchCard c;
    c.type = type;
    c.person = person;
    c.reason = reason;
    return c;
}

// Match 3 of the competition: slots 1 and 2, 4:2 after two stages, a card each side.
TuMoMatch playedMatch(TuMoMatchContext *competition)
{
    // Match number 3 between slot refs -1 and -2, with stages 2:1 and 4:2.
    TuMoMatch match(competition, 3);
    match.setTeam1(-1);
    match.setTeam2(-2);
    match.setStageResult(0, 2, 1);
    match.setStageResult(1, 4, 2);
    match.setTeamCondition2(1);
    match.setDecisive(true);
    // The label holds quotes, a semicolon, an ampersand and a backslash, all of which must come
    // back as typed.
    match.setLabel(QStringLiteral("Finale \"A\"; Müller & Co\\"));
    match.addCard1(card(TuMoMatchCard::Yellow, QStringLiteral("O\"Neil, Jo"), QStringLiteral("Foulspiel; grob")));
    match.addCard2(card(TuMoMatchCard::Red, QStringLiteral("Maier, Eva"), QStringLiteral("Tätlichkeit")));
    // A second card for team 1, added after team 2's card, so each team's list order is kept apart
    // from the order of the calls.
    match.addCard1(card(TuMoMatchCard::YellowRed, QStringLiteral("Huber, Ida"), QStringLiteral("Reklamieren")));
    return match;
}

QList<QStringList> cardRows(const QString &path)
{
    // Ordered by rowid, which is the order in which the rows were inserted.
    return rawRows(path, "SELECT competition, match, team, type, person, reason FROM MATCH_CARDS ORDER BY rowid;");
}
}

// The rows of matches in MATCH_DATA and MATCH_CARDS: their tables, the rewrite of one
// match's rows as a whole, reading them back and removing a competition's rows.
class TestMatchTables : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tablesAreCreatedOnce();
    void savedMatchReadsBack();
    void savingTwiceKeepsOneSetOfRows();
    void invalidMatchWritesNothing_data();
    void invalidMatchWritesNothing();
    void matchWithoutCardsOrLabelHasNoCardRows();
    void neverSavedMatchKeepsItsDefaults();
    void labelRowAmongCardRowsSetsOnlyTheLabel();
    void failedRewriteKeepsTheStoredRows_data();
    void failedRewriteKeepsTheStoredRows();
    void unsavedCompetitionWritesNothing();
    void removeAllTakesOnlyOneCompetition();

private:
    TuMoDB *db = nullptr;
    QString path;
};

void TestMatchTables::init()
{
    path = fresh(QStringLiteral("matches.ldb"));
    db = new TuMoDB;
    QVERIFY(db->open(path));
}

void TestMatchTables::cleanup()
{
    delete db;
    db = nullptr;
}

void TestMatchTables::tablesAreCreatedOnce()
{
    // Opening the fresh file already created both tables with these columns.
    QCOMPARE(columnNames(path, QStringLiteral("MATCH_DATA")),
             (QStringList{"competition", "match", "type", "team1", "team2"}));
    QCOMPARE(columnNames(path, QStringLiteral("MATCH_CARDS")),
             (QStringList{"competition", "match", "team", "type", "person", "reason"}));
    // SQLite raises schema_version on every schema change, so an equal value shows that create and
    // upgrade left an up-to-date file alone.
    const QString schema = rawValue(path, "PRAGMA schema_version;");
    QVERIFY(TuMoMatch::createTables(db));
    QVERIFY(TuMoMatch::upgradeTables(db));
    QCOMPARE(rawValue(path, "PRAGMA schema_version;"), schema);
    // A file that lacks one of them gets it.
    QVERIFY(db->exec(QStringLiteral("DROP TABLE MATCH_CARDS;")));
    QVERIFY(TuMoMatch::upgradeTables(db));
    QVERIFY(db->hasTable(QStringLiteral("MATCH_CARDS")));
}

void TestMatchTables::savedMatchReadsBack()
{
    StoredCompetition competition(db, 5);
    const TuMoMatch match = playedMatch(&competition);
    // The rows below belong to competition 5, match 3.
    QVERIFY(match.write());
    // Type 1 holds the two slot refs, and each stage result follows at its index plus 2: 2:1 at
    // type 2 and 4:2 at type 3. Stages not played read -1:-1.
    QCOMPARE(rawRows(path, "SELECT competition, match, type, team1, team2 FROM MATCH_DATA ORDER BY rowid;"),
             (QList<QStringList>{{"5", "3", "1", "-1", "-2"},
                                 {"5", "3", "2", "2", "1"},
                                 {"5", "3", "3", "4", "2"},
                                 {"5", "3", "4", "-1", "-1"},
                                 {"5", "3", "5", "-1", "-1"},
                                 {"5", "3", "7", "0", "1"},
                                 {"5", "3", "8", "1", "1"}}));
    // Team 1's cards first, each team's in list order, the label last; texts as typed.
    QCOMPARE(cardRows(path),
             (QList<QStringList>{{"5", "3", "1", "3", "O\"Neil, Jo", "Foulspiel; grob"},
                                 {"5", "3", "1", "4", "Huber, Ida", "Reklamieren"},
                                 {"5", "3", "2", "5", "Maier, Eva", "Tätlichkeit"},
                                 {"5", "3", "0", "0", "", "Finale \"A\"; Müller & Co\\"}}));

    // This constructor loads match 3 of the competition from the tables.
    const TuMoMatch loaded(&competition, 3);
    QCOMPARE(loaded.team1(), -1);
    QCOMPARE(loaded.team2(), -2);
    QCOMPARE(loaded.cards1(), match.cards1());
    QCOMPARE(loaded.cards2(), match.cards2());
    QCOMPARE(loaded.label(), match.label());
    QList<TuMoMatchProperty> stored;
    QList<TuMoMatchProperty> written;
    // The stored rows, read as properties, must equal those the written match reports.
    QVERIFY(loaded.loadProperties(stored));
    match.getProperties(written);
    QCOMPARE(stored, written);
}

void TestMatchTables::savingTwiceKeepsOneSetOfRows()
{
    StoredCompetition competition(db, 5);
    TuMoMatch match = playedMatch(&competition);
    QVERIFY(match.write());
    // Stage 2 is now 5:5 and team 2's cards are gone. The rewrite replaces the rows, so the data
    // rows stay at seven and the card rows drop from four to three, one of them the label.
    match.setStageResult(2, 5, 5);
    match.setCards2({});
    QVERIFY(match.write());
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_DATA;"), QStringLiteral("7"));
    QCOMPARE(rawValue(path, "SELECT team1 || ':' || team2 FROM MATCH_DATA WHERE type = 4;"), QStringLiteral("5:5"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_CARDS;"), QStringLiteral("3"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_CARDS WHERE team = 0;"), QStringLiteral("1"));
}

void TestMatchTables::invalidMatchWritesNothing_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("team1");
    QTest::addColumn<int>("team2");
    // A match number or team ref of 0 makes write() refuse before any row is written.
    QTest::newRow("no number") << 0 << -1 << -2;
    QTest::newRow("no first team") << 3 << 0 << -2;
    QTest::newRow("no second team") << 3 << -1 << 0;
}

void TestMatchTables::invalidMatchWritesNothing()
{
    QFETCH(int, number);
    QFETCH(int, team1);
    QFETCH(int, team2);
    StoredCompetition competition(db, 5);
    TuMoMatch match = playedMatch(&competition);
    match.setNumber(number);
    match.setTeam1(team1);
    match.setTeam2(team2);
    QVERIFY(!match.write());
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_DATA;"), QStringLiteral("0"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_CARDS;"), QStringLiteral("0"));
}

void TestMatchTables::matchWithoutCardsOrLabelHasNoCardRows()
{
    StoredCompetition competition(db, 5);
    TuMoMatch match = playedMatch(&competition);
    QVERIFY(match.write());
    // With no cards and no label, the rewrite deletes the old card rows and writes none; the seven
    // data rows stay.
    match.setCards1({});
    match.setCards2({});
    match.setLabel(QString());
    QVERIFY(match.write());
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_CARDS;"), QStringLiteral("0"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_DATA;"), QStringLiteral("7"));
}

void TestMatchTables::neverSavedMatchKeepsItsDefaults()
{
    StoredCompetition competition(db, 5);
    // Match 9 has no rows, so it keeps its number and its default values.
    const TuMoMatch loaded(&competition, 9);
    QCOMPARE(loaded.number(), 9);
    QCOMPARE(loaded.team1(), 0);
    QCOMPARE(loaded.team2(), 0);
    QVERIFY(loaded.cards1().isEmpty() && loaded.cards2().isEmpty());
    QVERIFY(loaded.label().isEmpty());
    // The list starts with an entry, so the test can see that loadProperties empties it.
    QList<TuMoMatchProperty> rows{{1, 2, 3}};
    QVERIFY(loaded.loadProperties(rows));
    QVERIFY(rows.isEmpty());
}

void TestMatchTables::labelRowAmongCardRowsSetsOnlyTheLabel()
{
    // The rows go in unsorted, with the team 0 label row between two cards. The loader sorts them
    // by team: team 1 goes to cards1, team 2 to cards2, and team 0 is taken as the label only.
    QVERIFY(rawExec(path, "INSERT INTO MATCH_CARDS VALUES (5, 3, 2, 3, 'Maier, Eva', 'Foulspiel');"
                          "INSERT INTO MATCH_CARDS VALUES (5, 3, 0, 0, '', 'Halbfinale');"
                          "INSERT INTO MATCH_CARDS VALUES (5, 3, 1, 5, 'Huber, Ida', 'Tätlichkeit');"));
    StoredCompetition competition(db, 5);
    const TuMoMatch loaded(&competition, 3);
    QCOMPARE(loaded.label(), QStringLiteral("Halbfinale"));
    QCOMPARE(loaded.cards1(), QList<TuMoMatchCard>{card(5, QStringLiteral("Huber, Ida"), QStringLiteral("Tätlichkeit"))});
    QCOMPARE(loaded.cards2(), QList<TuMoMatchCard>{card(3, QStringLiteral("Maier, Eva"), QStringLiteral("Foulspiel"))});
}

void TestMatchTables::failedRewriteKeepsTheStoredRows_data()
{
    QTest::addColumn<QString>("trigger");
    // Each trigger aborts a different step of the rewrite: deleting the old card rows, inserting
    // the label row, or inserting the data row of type 5. Its message is "gesperrt".
    QTest::newRow("card rows cannot be deleted")
        << "CREATE TRIGGER t BEFORE DELETE ON MATCH_CARDS BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;";
    QTest::newRow("label cannot be written")
        << "CREATE TRIGGER t BEFORE INSERT ON MATCH_CARDS WHEN NEW.team = 0 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;";
    QTest::newRow("a property row cannot be written")
        << "CREATE TRIGGER t BEFORE INSERT ON MATCH_DATA WHEN NEW.type = 5 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;";
}

void TestMatchTables::failedRewriteKeepsTheStoredRows()
{
    QFETCH(QString, trigger);
    StoredCompetition competition(db, 5);
    TuMoMatch match = playedMatch(&competition);
    QVERIFY(match.write());
    const QList<QStringList> dataBefore = rawRows(path, "SELECT * FROM MATCH_DATA ORDER BY rowid;");
    const QList<QStringList> cardsBefore = cardRows(path);
    // Installed after the first write, so that write succeeds.
    QVERIFY(db->exec(trigger));

    // The changes touch stage data, cards and label, so each trigger's step is reached.
    match.setStageResult(2, 7, 7);
    match.addCard2(card(TuMoMatchCard::Yellow, QStringLiteral("Lang, Udo"), QStringLiteral("Zeitspiel")));
    match.setLabel(QStringLiteral("Endspiel"));
    QVERIFY(!match.write());
    // The trigger's RAISE message arrives as the database's last error text.
    QCOMPARE(db->lastErrorText(), QStringLiteral("gesperrt"));
    // The match is stored as before: no second label, no half-written rows.
    QCOMPARE(rawRows(path, "SELECT * FROM MATCH_DATA ORDER BY rowid;"), dataBefore);
    QCOMPARE(cardRows(path), cardsBefore);
}

void TestMatchTables::unsavedCompetitionWritesNothing()
{
    // Competition ID 0 means the competition has not been saved.
    StoredCompetition competition(db, 0);
    const TuMoMatch match = playedMatch(&competition);
    QVERIFY(!match.write());
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_DATA;"), QStringLiteral("0"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_CARDS;"), QStringLiteral("0"));
    // Without a database the match is only a value.
    FakeMatchContext detached(5);
    const TuMoMatch loose = playedMatch(&detached);
    QVERIFY(!loose.write());
}

void TestMatchTables::removeAllTakesOnlyOneCompetition()
{
    // Both competitions hold the same match 3, so only the competition column tells their rows
    // apart.
    StoredCompetition five(db, 5);
    StoredCompetition six(db, 6);
    QVERIFY(playedMatch(&five).write());
    QVERIFY(playedMatch(&six).write());
    QVERIFY(TuMoMatch::removeAll(db, 5));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_DATA WHERE competition = 5;"), QStringLiteral("0"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_CARDS WHERE competition = 5;"), QStringLiteral("0"));
    // Competition 6 keeps its seven data rows and four card rows.
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_DATA WHERE competition = 6;"), QStringLiteral("7"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM MATCH_CARDS WHERE competition = 6;"), QStringLiteral("4"));
}

TUMO_CORE_TEST_MAIN(TestMatchTables)
#include "tst_matchtables.moc"
