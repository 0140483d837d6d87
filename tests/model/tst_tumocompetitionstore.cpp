#include "appdbfixtures.h"
#include "craftedimage.h"
#include "picturefill.h"
#include "pictureworker.h"
#include "standinworker.h"
#include "teambase.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumorankinglist.h"
#include "tumocoretest.h"
#include "uid.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <climits>

using namespace appdb;

class TestTuMoCompetitionStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void roundTripKeepsEveryField();
    void emptyDaysAndGroupsSurvive();
    void failureMidSaveLeavesTheStoredCompetition();
    void failedFirstSaveLeavesNoRow();
    void removeDeletesEverything();
    void olderFileGainsTheIndexesAndReadsTheSame_data();
    void olderFileGainsTheIndexesAndReadsTheSame();
    void malformedUuidIsReplacedOnLoad();
    void uuidReplacedOnLoadIsStored_data();
    void uuidReplacedOnLoadIsStored();
    void damagedNumbersAreRefusedOnLoad_data();
    void damagedNumbersAreRefusedOnLoad();
    void numbersAtTheLimitsLoad();
    void soundOrMissingRankingPointsLoad_data();
    void soundOrMissingRankingPointsLoad();
    void competitionAtTheTotalsLoads_data();
    void competitionAtTheTotalsLoads();
    void optionVectorBeyondEveryIndexIsRefused_data();
    void optionVectorBeyondEveryIndexIsRefused();
    void scoresAndBonusAtTheIntegerLimitsRankWithoutWrapping_data();
    void scoresAndBonusAtTheIntegerLimitsRankWithoutWrapping();
    void referencesAtTheIntegerLimitNameNothing();
    void teamListsAndTable();
    void bonusPointsBySlot();
    void assignedCompetitionRanksWithItsOwnPoints();
    void teamLogosHoldTheViewAboutASecondAndComeLater();
    void slotsMappedWhileLogosComeShareTheViewsSecond();
    void aCopyMadeWhileLogosComeGetsThemToo();

private:
    int addTeam(const QString &name, int regulars);
    // A team of a club of its own with that logo; its ID, or -1.
    int addClubTeam(const QString &name, const QByteArray &logo);
    TuMoCompetition sample();

    // Owned by the test class: init creates it on a new file for every test and cleanup deletes
    // it, so no test sees rows left by another.
    TuMoDB *db = nullptr;
    // The club every athlete from addTeam belongs to. sample uses its negated ID as a group's
    // venue, and also as the responsible person when its contact has no positive ID.
    Club verein;
    // IDs of the four teams made in init, in order. sample and most tests map teams.at(n - 1) to
    // slot -n. Only the second team has four regulars; the others have two.
    QList<int> teams;
};

// The club name holds <, > and &, and the second team's name holds < and >. Later checks use them
// to see that locationText and htmlTeams escape what they print.
void TestTuMoCompetitionStore::init()
{
    db = new TuMoDB;
    QVERIFY(db->open(fresh(QStringLiteral("store.ldb"))));
    verein = club(QStringLiteral("RV <Nord> & Co"));
    QVERIFY(db->addVerein(verein) > 0);
    teams.clear();
    // Team IDs are kept in creation order because slot numbers are derived from the list position.
    teams << addTeam(QStringLiteral("Nord 1"), 2) << addTeam(QStringLiteral("Nord <2>"), 4)
          << addTeam(QStringLiteral("Nord 3"), 2) << addTeam(QStringLiteral("Nord 4"), 2);
}

// Runs after every test, including those that switch to a spending worker. It resets the worker
// choice first, then deletes the database and nulls the pointer so the next init starts from
// nothing.
void TestTuMoCompetitionStore::cleanup()
{
    standin::useWorker(QString());
    delete db;
    db = nullptr;
}

// Builds a team with discipline 1 and age class 1, plus as many regulars as asked, all in verein.
// Each athlete gets a distinct name and birthday. For example, addTeam("Nord 3", 2) adds "Nord 3
// Spieler0" born 2 Jan 2000 and "Nord 3 Spieler1" born 3 Jan 2000. It returns whatever db->addTeam
// returns for the team.
int TestTuMoCompetitionStore::addTeam(const QString &name, int regulars)
{
    TuMoTeamData team;
    team.setName(name);
    team.discipline = 1;
    team.ageClass = 1;
    for (int i = 0; i < regulars; ++i) {
        Athlete a = person(QStringLiteral("Eva"), QStringLiteral("%1 Spieler%2").arg(name).arg(i), verein.id(),
                           QDate(2000, 1, 2 + i));
        team.regulars << db->addAthlete(a);
    }
    return db->addTeam(team);
}

// Each call adds a new club, so each team's logo belongs to a club of its own. The team has one
// regular of that club, named after it. A failed club insert stops the call before any athlete or
// team is written.
int TestTuMoCompetitionStore::addClubTeam(const QString &name, const QByteArray &logo)
{
    Club own = club(name);
    own.setLogo(logo);
    if (db->addVerein(own) <= 0)
        return -1;
    TuMoTeamData team;
    team.setName(own.name());
    Athlete player = person(QStringLiteral("Eva"), own.name(), own.id(), QDate(2000, 1, 2));
    team.regulars << db->addAthlete(player);
    return db->addTeam(team);
}

// Fills nearly every stored field. Day 1 has group 1 with match 1 (slot -1 against -2, with
// results, cards, a condition and a label) and group 2 with the decisive match 2 (-3 against -4).
// Day 2 has group 1 with match 3, whose references -3001 and -4001 are not among the four mapped
// slots. The name and remark hold quotes, ?, and %1 so a round trip shows stored text comes back
// unchanged.
TuMoCompetition TestTuMoCompetitionStore::sample()
{
    TuMoCompetition c(db, QStringLiteral("Pokal \"Nord\""));
    c.type = TuMoCompetition::PreliminaryAndFinal;
    c.state = TuMoCompetition::Current;
    c.discipline = 1;
    c.ageClass = 3;
    c.rankingPointsId = 2;
    c.regularTime = 7;
    c.displayNameKind = 0;
    c.competitionClass = QStringLiteral("Elite");
    c.remark = QStringLiteral("Bemerkung; mit ? und %1");
    c.footer = QStringLiteral("Fuß");
    c.setEntryFee(12.5, QStringLiteral("EUR"));
    c.cycleball = {QStringLiteral("bay"), QStringLiteral("L1"), QStringLiteral("2024")};
    // A negative reference names a club by its ID, the same convention the group venue uses below.
    c.responsible = verein.contact().id() > 0 ? verein.contact().id() : -verein.id();
    // Slot -1 gets teams.at(0), and so on up to slot -4 with teams.at(3).
    for (int n = 1; n <= teams.size(); ++n)
        c.mapTeam(-n, teams.at(n - 1));
    // Renames slot 3 only inside this competition; the round trip reads it back as teamName(-3).
    c.setTeamName(3, QStringLiteral("Gast"));
    // Slot 4 is out of competition. After loading, its name carries the "(AK)" suffix, as
    // roundTripKeepsEveryField checks.
    c.setOutOfCompetition({4});
    TuMoMatch m;
    m.setNumber(1);
    m.setTeam1(-1);
    m.setTeam2(-2);
    // The two halves are stored separately. The round trip compares the Final result text against
    // the original's rather than against a literal.
    m.setResult(QStringLiteral("1:1"), TuMoMatch::FirstHalf);
    m.setResult(QStringLiteral("3:2"), TuMoMatch::SecondHalf);
    m.setTeamCondition2(1);
    m.addCard1(TuMoMatchCard{TuMoMatchCard::Yellow, QStringLiteral("Eva \"E\""), QStringLiteral("Foul")});
    m.addCard2(TuMoMatchCard{TuMoMatchCard::Red, QStringLiteral("Ute"), QStringLiteral("Unsportlich")});
    m.setLabel(QStringLiteral("Eröffnung"));
    // addMatch takes a 1-based day and group and creates them when needed. Match 1 therefore ends
    // up at m_matchDays[0].m_groups[0], which the reference below relies on.
    c.addMatch(1, 1, m);
    // Starts a fresh match so match 2 carries none of match 1's results, cards or label.
    m = TuMoMatch();
    m.setNumber(2);
    m.setTeam1(-3);
    m.setTeam2(-4);
    m.setDecisive(true);
    c.addMatch(1, 2, m);
    m = TuMoMatch();
    m.setNumber(3);
    m.setTeam1(-3001);
    m.setTeam2(-4001);
    c.addMatch(2, 1, m);
    // Valid only because the addMatch calls above have already created day 1 and its first group.
    TuMoMatchGroup &group = c.m_matchDays[0].m_groups[0];
    group.name = QStringLiteral("Gruppe A");
    group.location = -verein.id();
    group.dateTime = QDateTime(QDate(2024, 5, 4), QTime(10, 0));
    group.chiefText = QStringLiteral("Kurt");
    group.jury = QStringLiteral("Anna\nBert");
    // One substitute record for the first team. After loading, its text form is "<team
    // id>:11:12,".
    group.substitudes() << TuMoSubstitude(teams.at(0), 11, 12);
    c.m_matchDays[1].m_groups[0].specialRanking = {-1003, -2003};
    c.m_matchDays[1].name = QStringLiteral("Finale");
    c.m_matchDays[0].isProtected = true;
    return c;
}

// The first save inserts the competition, gives it a positive ID, and emits
// signalCompetitionChanged once with the saved header. A fresh object is then loaded by that ID.
// It must compare equal as a whole, and the spot checks below cover quoted names, cards, labels,
// the decisive flag, substitutes, the special ranking, protection and the venue text.
void TestTuMoCompetitionStore::roundTripKeepsEveryField()
{
    QSignalSpy changed(db, &TuMoDB::signalCompetitionChanged);
    TuMoCompetition c = sample();
    QVERIFY2(c.save(), qPrintable(c.message));
    QVERIFY(c.ID > 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<TuMoCompetitionHeader>(), c.header());

    TuMoCompetition back(db);
    QVERIFY(TuMoCompetition::load(db, back, c.ID));
    QVERIFY(back == c);
    QCOMPARE(back.name, QStringLiteral("Pokal \"Nord\""));
    QCOMPARE(back.remark, c.remark);
    QCOMPARE(back.entryFee(), 12.5);
    QCOMPARE(back.teamName(-3), QStringLiteral("Gast"));
    QCOMPARE(back.teamName(-4), QStringLiteral("Nord 4 (AK)"));
    const TuMoMatch &first = back.m_matchDays.at(0).m_groups.at(0).m_matchList.at(0);
    QCOMPARE(first.cards1().at(0).person, QStringLiteral("Eva \"E\""));
    QCOMPARE(first.cards2().at(0).type, int(TuMoMatchCard::Red));
    QCOMPARE(first.label(), QStringLiteral("Eröffnung"));
    QCOMPARE(first.teamCondition2(), 1);
    QCOMPARE(first.resultText(TuMoMatch::Final), c.m_matchDays.at(0).m_groups.at(0).m_matchList.at(0).resultText(TuMoMatch::Final));
    QVERIFY(back.m_matchDays.at(0).m_groups.at(1).m_matchList.at(0).isDecisive());
    QCOMPARE(back.m_matchDays.at(0).m_groups.at(0).substitudes().toString(), QStringLiteral("%1:11:12,").arg(teams.at(0)));
    QCOMPARE(back.m_matchDays.at(1).m_groups.at(0).specialRanking, (QVector<int>{-1003, -2003}));
    QVERIFY(back.m_matchDays.at(0).isProtected);
    // The venue is the negated club ID, so its text is the club's name with <, > and & written as
    // HTML entities.
    QCOMPARE(back.m_matchDays.at(0).m_groups.at(0).locationText(false), QStringLiteral("RV &lt;Nord&gt; &amp; Co"));

    // A second save rewrites, it does not add.
    back.m_matchDays[0].m_groups[0].m_matchList[0].setCards2({});
    // Match 1's team-2 cards were emptied before this second save. The save must delete the stored
    // card rows rather than leave them, which the MATCH_CARDS count for team 2 shows.
    QVERIFY(back.save());
    QCOMPARE(rawValue(db->path(), "SELECT COUNT(*) FROM TUMO_COMPETITIONS;"), QStringLiteral("1"));
    QCOMPARE(rawValue(db->path(), "SELECT COUNT(*) FROM MATCH_CARDS WHERE team = 2;"), QStringLiteral("0"));
    // One skeleton row per match: three for the sample, however often it has been saved.
    QCOMPARE(rawValue(db->path(), "SELECT COUNT(*) FROM TUMO_SKELETON;"), QStringLiteral("3"));
    // Seven property rows per match, however often it is saved.
    QCOMPARE(rawValue(db->path(), "SELECT COUNT(*) FROM MATCH_DATA;"), QStringLiteral("21"));
}

// Days and groups without matches must survive too. There are three days: the first and third
// carry only names, and the second has two groups, the second of them named "leer" with nothing in
// it. Loading must bring back the same counts and names and an equal competition.
void TestTuMoCompetitionStore::emptyDaysAndGroupsSurvive()
{
    TuMoCompetition c(db, QStringLiteral("Liga"));
    c.type = TuMoCompetition::League;
    c.m_matchDays.resize(3);
    c.m_matchDays[0].name = QStringLiteral("1. Spieltag");
    c.m_matchDays[1].m_groups.resize(2);
    c.m_matchDays[1].m_groups[1].name = QStringLiteral("leer");
    c.m_matchDays[2].name = QStringLiteral("3. Spieltag");
    QVERIFY(c.save());
    TuMoCompetition back(db);
    QVERIFY(TuMoCompetition::load(db, back, c.ID));
    QCOMPARE(back.m_matchDays.size(), 3);
    QCOMPARE(back.m_matchDays.at(1).groupCount(), 2);
    QCOMPARE(back.m_matchDays.at(1).m_groups.at(1).name, QStringLiteral("leer"));
    QCOMPARE(back.m_matchDays.at(2).name, QStringLiteral("3. Spieltag"));
    QVERIFY(back == c);
}

void TestTuMoCompetitionStore::failureMidSaveLeavesTheStoredCompetition()
{
    TuMoCompetition c = sample();
    QVERIFY(c.save());
    // The trigger aborts only the insertion of a card whose person is 'Neu', so the edited save
    // fails partway through its writes.
    QVERIFY(db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON MATCH_CARDS WHEN NEW.person = 'Neu' "
                                    "BEGIN SELECT RAISE(ABORT, 'Karte abgelehnt'); END;")));
    QSignalSpy changed(db, &TuMoDB::signalCompetitionChanged);
    TuMoCompetition edited = c;
    edited.name = QStringLiteral("Geändert");
    edited.m_matchDays[0].m_groups[0].m_matchList[0].setResult(QStringLiteral("9:9"), TuMoMatch::SecondHalf);
    // Adds to match 2 the one card the trigger refuses, next to the renamed competition and
    // changed result.
    edited.m_matchDays[0].m_groups[1].m_matchList[0].addCard1(TuMoMatchCard{3, QStringLiteral("Neu"), QString()});
    // The failed save reports the trigger's error text in message and emits no change signal. The
    // stored competition still loads equal to the first save, so none of the edit's writes remain.
    QVERIFY(!edited.save());
    QVERIFY2(edited.message.contains(QStringLiteral("Karte abgelehnt")), qPrintable(edited.message));
    QCOMPARE(changed.count(), 0);
    TuMoCompetition stored(db);
    QVERIFY(TuMoCompetition::load(db, stored, c.ID));
    QVERIFY(stored == c);
}

void TestTuMoCompetitionStore::failedFirstSaveLeavesNoRow()
{
    // Every skeleton insert is refused, so a first save of the sample fails. Afterwards the ID
    // stays 0, message is exactly the raised text, and neither the competition row nor its option
    // rows are left in the file.
    QVERIFY(db->exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON TUMO_SKELETON "
                                    "BEGIN SELECT RAISE(ABORT, 'kein Gerüst'); END;")));
    TuMoCompetition c = sample();
    QVERIFY(!c.save());
    QCOMPARE(c.ID, 0);
    QCOMPARE(c.message, QStringLiteral("kein Gerüst"));
    QCOMPARE(rawValue(db->path(), "SELECT COUNT(*) FROM TUMO_COMPETITIONS;"), QStringLiteral("0"));
    QCOMPARE(rawValue(db->path(), "SELECT COUNT(*) FROM TUMO_COMPETITION_OPTIONS;"), QStringLiteral("0"));
}

// newIdentity is called before the second copy is saved, so it is stored as a second competition.
// Removing the first must emit one removal signal, leave no rows for it in any competition table,
// make it unloadable, and leave the second one loading with its two days.
void TestTuMoCompetitionStore::removeDeletesEverything()
{
    TuMoCompetition c = sample();
    QVERIFY(c.save());
    TuMoCompetition other = sample();
    other.newIdentity();
    QVERIFY(other.save());
    QSignalSpy removed(db, &TuMoDB::signalCompetitionRemoved);
    QVERIFY(TuMoCompetition::remove(db, c.ID));
    QCOMPARE(removed.count(), 1);
    // The literal competition = 1 is the ID the first save gets in a fresh file;
    // damagedNumbersAreRefusedOnLoad asserts this.
    for (const char *sql : {"SELECT COUNT(*) FROM TUMO_SKELETON WHERE competition = 1;",
                            "SELECT COUNT(*) FROM TUMO_COMPETITION_OPTIONS WHERE competition = 1;",
                            "SELECT COUNT(*) FROM MATCH_DATA WHERE competition = 1;",
                            "SELECT COUNT(*) FROM MATCH_CARDS WHERE competition = 1;"})
        QCOMPARE(rawValue(db->path(), sql), QStringLiteral("0"));
    TuMoCompetition back(db);
    QVERIFY(!TuMoCompetition::load(db, back, c.ID));
    QVERIFY(TuMoCompetition::load(db, back, other.ID));
    QCOMPARE(back.m_matchDays.size(), 2);
}

namespace {
// Listed in name order, which is the ORDER BY of indexNames, so the two lists compare directly.
const QStringList competitionIndexes = {"MATCH_CARDS_competition", "MATCH_DATA_competition",
                                        "TUMO_COMPETITION_OPTIONS_competition", "TUMO_SKELETON_competition"};

// Returns the names of the file's index definitions. sql IS NOT NULL leaves out the automatic
// indexes SQLite makes for keys, since those have no SQL text in sqlite_master.
QStringList indexNames(const QString &path)
{
    QStringList names;
    for (const QStringList &row :
         rawRows(path, "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name;"))
        names << row.value(0);
    return names;
}

// Every stored row of the competition tables, in the order of the file.
QList<QStringList> competitionRows(const QString &path)
{
    QList<QStringList> rows;
    // Fixed table order, each table sorted by rowid, so two reads of an unchanged file give equal
    // lists.
    for (const char *table : {"TUMO_COMPETITIONS", "TUMO_SKELETON", "TUMO_COMPETITION_OPTIONS", "MATCH_DATA",
                              "MATCH_CARDS"})
        rows += rawRows(path, QByteArray("SELECT * FROM ").append(table).append(" ORDER BY rowid;").constData());
    return rows;
}
} // namespace

// Runs the index test once on a writable file and once on a file with a write password.
void TestTuMoCompetitionStore::olderFileGainsTheIndexesAndReadsTheSame_data()
{
    QTest::addColumn<bool>("writeProtected");
    QTest::newRow("writable: gains the indexes") << false;
    QTest::newRow("write-protected: stays as it is") << true;
}

// A file written before the indexes by competition existed: opening it adds them and
// changes nothing else, and its competitions read back as they were. A write-protected
// file is left alone and reads the same without them.
void TestTuMoCompetitionStore::olderFileGainsTheIndexesAndReadsTheSame()
{
    // Two competitions are saved so that the index test below has rows of another competition that
    // the index must skip.
    QFETCH(bool, writeProtected);
    TuMoCompetition c = sample();
    QVERIFY(c.save());
    TuMoCompetition other = sample();
    other.newIdentity();
    QVERIFY(other.save());
    if (writeProtected)
        QVERIFY(db->setWritePassword("geheim"));
    const QString path = db->path();
    // Closes the database so the raw statements below change the file without an open TuMoDB on
    // it.
    delete db;
    db = nullptr;
    // A file saved now already has all four competition indexes. Dropping them makes it look like
    // a file from before they existed.
    QCOMPARE(indexNames(path), competitionIndexes);
    QVERIFY(rawExec(path, "DROP INDEX MATCH_CARDS_competition; DROP INDEX MATCH_DATA_competition;"
                          "DROP INDEX TUMO_COMPETITION_OPTIONS_competition; DROP INDEX TUMO_SKELETON_competition;"));
    // Rows and the file hash are taken after the drop and before reopening, so they describe the
    // older file exactly.
    const QList<QStringList> rows = competitionRows(path);
    const QByteArray before = fileHash(path);

    db = new TuMoDB;
    QVERIFY(db->open(path));
    QCOMPARE(db->isWriteLocked(), writeProtected);
    TuMoCompetition back(db);
    QVERIFY(TuMoCompetition::load(db, back, c.ID));
    QVERIFY(back == c);
    // Opening and loading leave every competition row unchanged, whether or not the indexes were
    // added.
    QCOMPARE(competitionRows(path), rows);
    if (writeProtected) {
        QVERIFY(indexNames(path).isEmpty());
        // An equal hash proves that opening and loading a write-protected file wrote nothing to
        // it.
        QCOMPARE(fileHash(path), before);
        return;
    }
    QCOMPARE(indexNames(path), competitionIndexes);
    // One competition's rows are found through its index, not by reading every row.
    for (const QString &index : competitionIndexes) {
        // Drops the last underscore-separated part of the index name. For example,
        // "TUMO_COMPETITION_OPTIONS_competition" becomes "TUMO_COMPETITION_OPTIONS".
        const QString table = index.section(QLatin1Char('_'), 0, -2);
        KesuDBResult plan;
        QVERIFY(db->query(QStringLiteral("EXPLAIN QUERY PLAN SELECT * FROM %1 WHERE competition = ?;").arg(table),
                          {c.ID}, &plan));
        // Column 3 of SQLite's EXPLAIN QUERY PLAN row is its detail text. It must name the index
        // rather than a scan of the table.
        QVERIFY2(plan.rows.value(0).value(3).contains(QStringLiteral("USING INDEX ") + index),
                 qPrintable(plan.rows.value(0).join(QLatin1Char(' '))));
    }
}

// A uuid holding a quote, an OR clause and a comment marker is not taken over on load: the loaded
// competition gets an acceptable one instead. When that text is put back and the competition is
// saved, the stored uuid is acceptable again, so saving replaces it as well.
void TestTuMoCompetitionStore::malformedUuidIsReplacedOnLoad()
{
    TuMoCompetition c = sample();
    QVERIFY(c.save());
    const QString bad = QStringLiteral("x\" OR 1=1; --");
    QVERIFY(db->exec(QStringLiteral("UPDATE TUMO_COMPETITIONS SET uuid = ?;"), {bad}));
    TuMoCompetition back(db);
    QVERIFY(TuMoCompetition::load(db, back, c.ID));
    QVERIFY(back.uuid != bad && isAcceptableUid(back.uuid));
    back.uuid = bad;
    QVERIFY(back.save());
    QVERIFY(isAcceptableUid(rawValue(db->path(), "SELECT uuid FROM TUMO_COMPETITIONS;")));
}

// Three stored uuids that are each not acceptable: too short, empty, and malformed.
void TestTuMoCompetitionStore::uuidReplacedOnLoadIsStored_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("short") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("malformed") << "../x\" OR 1=1";
}

// The export writes the uuid the competition has after loading, and a re-import looks the
// competition up by it: the database must hold it from the first load on.
void TestTuMoCompetitionStore::uuidReplacedOnLoadIsStored()
{
    // The first load must write its replacement uuid to the file. A second load must return the
    // same uuid rather than a new one, and the header lookup by that uuid must find the
    // competition's ID.
    QFETCH(QString, stored);
    TuMoCompetition c = sample();
    QVERIFY(c.save());
    QVERIFY(db->exec(QStringLiteral("UPDATE TUMO_COMPETITIONS SET uuid = ?;"), {stored}));
    TuMoCompetition first(db);
    QVERIFY(TuMoCompetition::load(db, first, c.ID));
    QVERIFY(isAcceptableUid(first.uuid));
    QCOMPARE(rawValue(db->path(), "SELECT uuid FROM TUMO_COMPETITIONS;"), first.uuid);
    TuMoCompetition second(db);
    QVERIFY(TuMoCompetition::load(db, second, c.ID));
    QCOMPARE(second.uuid, first.uuid);
    TuMoCompetitionHeader found;
    QVERIFY(db->getCompetitionHeaderByUuid(found, first.uuid));
    QCOMPARE(found.ID, c.ID);
}

// Each row gives SQL that damages the saved sample, and the exact message the load must fail with.
// In the templates, %1 is the day, %2 the group, and %3 the option index or match number.
void TestTuMoCompetitionStore::damagedNumbersAreRefusedOnLoad_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");

    const QString option = QStringLiteral("Eine Einstellung des Wettkampfs ist beschädigt (Spieltag %1, Gruppe %2, Eintrag %3).");
    const QString match = QStringLiteral("Ein Spiel des Wettkampfs ist beschädigt (Spieltag %1, Gruppe %2, Spiel %3).");
    // The option row columns are competition, day, area, index and value. For example, "0, 0,
    // 2147483647" inserts (1, 0, 0, 2147483647, 'x').
    const auto addOption = [](const char *values) {
        return QStringLiteral("INSERT INTO TUMO_COMPETITION_OPTIONS VALUES ( 1, %1, 'x' );").arg(QLatin1String(values));
    };
    QTest::newRow("option index at the integer limit") << addOption("0, 0, 2147483647") << option.arg(0).arg(0).arg(2147483647);
    QTest::newRow("option index of two billion") << addOption("0, 0, 2000000000") << option.arg(0).arg(0).arg(2000000000);
    QTest::newRow("option index at the 64-bit limit") << addOption("0, 0, 9223372036854775807")
                                                      << option.arg(0).arg(0).arg(QStringLiteral("9223372036854775807"));
    // Index 1020 is one past the last index a group takes; numbersAtTheLimitsLoad and
    // optionVectorBeyondEveryIndexIsRefused accept 1019.
    QTest::newRow("option past the last place") << addOption("1, 1, 1020") << option.arg(1).arg(1).arg(1020);
    QTest::newRow("options of day two billion") << addOption("2000000000, 0, 0") << option.arg(2000000000).arg(0).arg(0);
    QTest::newRow("options of group two billion") << addOption("1, 2000000000, 0") << option.arg(1).arg(2000000000).arg(0);
    // Day 1001 is refused, while numbersAtTheLimitsLoad loads a day 1000.
    QTest::newRow("options of day 1001") << addOption("1001, 0, 0") << option.arg(1001).arg(0).arg(0);
    // Match 3 is the sample's only match on day 2 group 1, so moving it changes which day or group
    // the message names.
    QTest::newRow("match on day two billion")
        << "UPDATE TUMO_SKELETON SET day = 2000000000 WHERE match = 3;" << match.arg(2000000000).arg(1).arg(3);
    QTest::newRow("match in group two billion")
        << "UPDATE TUMO_SKELETON SET area = 2000000000 WHERE match = 3;" << match.arg(2).arg(2000000000).arg(3);
    // A match number lives in both the skeleton and the property rows, so both are changed to keep
    // them matched.
    QTest::newRow("match number at the integer limit")
        << "UPDATE TUMO_SKELETON SET match = 2147483647 WHERE match = 3;"
           "UPDATE MATCH_DATA SET match = 2147483647 WHERE match = 3;"
        << match.arg(2).arg(1).arg(2147483647);
    // Match number 100001 is refused, while numbersAtTheLimitsLoad loads 100000.
    QTest::newRow("match number 100001")
        << "UPDATE TUMO_SKELETON SET match = 100001 WHERE match = 3;"
           "UPDATE MATCH_DATA SET match = 100001 WHERE match = 3;"
        << match.arg(2).arg(1).arg(100001);
    // Property rows with type 1 hold a match's two team references. These values are refused even
    // though they fit a 32-bit int.
    QTest::newRow("team at the negative integer limit")
        << "UPDATE MATCH_DATA SET team1 = -2147483648 WHERE match = 3 AND type = 1;" << match.arg(2).arg(1).arg(3);
    QTest::newRow("team at the integer limit")
        << "UPDATE MATCH_DATA SET team2 = 2147483647 WHERE match = 3 AND type = 1;" << match.arg(2).arg(1).arg(3);
    // -8000 is refused, while numbersAtTheLimitsLoad loads -7999 and 7999.
    QTest::newRow("team beyond the last place of group E")
        << "UPDATE MATCH_DATA SET team1 = -8000 WHERE match = 3 AND type = 1;" << match.arg(2).arg(1).arg(3);

    // The sample has three groups; each day that names group 1000 adds the groups below it.
    const QString thousandDays = QStringLiteral("WITH RECURSIVE d(n) AS ( SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 1000 ) ");
    // Each day n from 1 to 1000 gets a match numbered 100 + n in group 1000. Days 1 and 2 grow to
    // 1000 groups each, which reaches the total of 2000. Day 3 would pass it, so its match 103 is
    // the one named.
    QTest::newRow("group 1000 on each of 1000 days, by matches")
        << thousandDays + "INSERT INTO TUMO_SKELETON SELECT 1, n, 1000, 100 + n, 0 FROM d;" + thousandDays
               + "INSERT INTO MATCH_DATA SELECT 1, 100 + n, 1, -1, -2 FROM d;"
        << match.arg(3).arg(1000).arg(103);
    // The same growth done through option rows instead of matches fails at day 3, group 1000,
    // entry 0.
    QTest::newRow("group 1000 on each of 1000 days, by options")
        << thousandDays + "INSERT INTO TUMO_COMPETITION_OPTIONS SELECT 1, n, 1000, 0, 'G' FROM d;"
        << option.arg(3).arg(1000).arg(0);
    // 9998 matches numbered 4 to 10001 go into day 1 group 2. Together with the sample's three
    // they make 10,001, and the last one, 10001, is the one named.
    QTest::newRow("10,001 matches")
        << "WITH RECURSIVE m(n) AS ( SELECT 1 UNION ALL SELECT n + 1 FROM m WHERE n < 9998 ) "
           "INSERT INTO TUMO_SKELETON SELECT 1, 1, 2, 3 + n, n FROM m;"
        << match.arg(1).arg(2).arg(10001);
    // Values that are no integer of their column are not read as their leading digits or
    // integral part (which the next save would write back).
    QTest::newRow("match on day 1e300") << "UPDATE TUMO_SKELETON SET day = 1e300 WHERE match = 3;"
                                        << match.arg(QStringLiteral("1.0e+300")).arg(1).arg(3);
    QTest::newRow("match on day 1e20") << "UPDATE TUMO_SKELETON SET day = 1e20 WHERE match = 3;"
                                       << match.arg(QStringLiteral("1.0e+20")).arg(1).arg(3);
    QTest::newRow("match in group 2.5") << "UPDATE TUMO_SKELETON SET area = 2.5 WHERE match = 3;"
                                        << match.arg(2).arg(QStringLiteral("2.5")).arg(3);
    QTest::newRow("match number 12abc") << "UPDATE TUMO_SKELETON SET match = '12abc' WHERE match = 3;"
                                        << match.arg(2).arg(1).arg(QStringLiteral("12abc"));
    QTest::newRow("match on day 0x10") << "UPDATE TUMO_SKELETON SET day = '0x10' WHERE match = 3;"
                                       << match.arg(QStringLiteral("0x10")).arg(1).arg(3);
    // Without a declared type a file keeps a text with a space as it is.
    QTest::newRow("match on day ' 7' of a table without types")
        << "CREATE TABLE s ( competition, day, area, match, seqnum ); INSERT INTO s SELECT * FROM TUMO_SKELETON;"
           "DROP TABLE TUMO_SKELETON; ALTER TABLE s RENAME TO TUMO_SKELETON;"
           "UPDATE TUMO_SKELETON SET day = ' 7' WHERE match = 3;"
        << match.arg(QStringLiteral(" 7")).arg(1).arg(3);
    QTest::newRow("options of day 12abc") << addOption("'12abc', 0, 0") << option.arg(QStringLiteral("12abc")).arg(0).arg(0);
    QTest::newRow("options of group 1e300") << addOption("1, 1e300, 0") << option.arg(1).arg(QStringLiteral("1.0e+300")).arg(0);
    QTest::newRow("option index 2.5") << addOption("0, 0, 2.5") << option.arg(0).arg(0).arg(QStringLiteral("2.5"));
    // 2^40 = 1099511627776 goals fit the 64-bit column but not an int.
    QTest::newRow("goals 2^40")
        << "UPDATE MATCH_DATA SET team1 = 1099511627776 WHERE match = 1 AND type = 3;" << match.arg(1).arg(1).arg(1);
    QTest::newRow("goals 2.5") << "UPDATE MATCH_DATA SET team2 = 2.5 WHERE match = 1 AND type = 3;"
                               << match.arg(1).arg(1).arg(1);
    QTest::newRow("team 1e20") << "UPDATE MATCH_DATA SET team1 = 1e20 WHERE match = 3 AND type = 1;"
                               << match.arg(2).arg(1).arg(3);
    QTest::newRow("property type 3abc") << "UPDATE MATCH_DATA SET type = '3abc' WHERE match = 1 AND type = 3;"
                                        << match.arg(1).arg(1).arg(1);
    // A property row for match 1.5 belongs to no skeleton match, so the message shows "?" for day
    // and group.
    QTest::newRow("property of match 1.5") << "UPDATE MATCH_DATA SET match = 1.5 WHERE match = 1 AND type = 3;"
                                           << match.arg(QStringLiteral("?")).arg(QStringLiteral("?")).arg(QStringLiteral("1.5"));
    QTest::newRow("card of team 1e300") << "UPDATE MATCH_CARDS SET team = 1e300 WHERE match = 1 AND team = 1;"
                                        << match.arg(1).arg(1).arg(1);
    QTest::newRow("card type 2x") << "UPDATE MATCH_CARDS SET type = '2x' WHERE match = 1 AND team = 2;"
                                  << match.arg(1).arg(1).arg(1);
    // So are the numbers an option value holds.
    const auto setOption = [](int day, int area, int index, const char *value) {
        return QStringLiteral("UPDATE TUMO_COMPETITION_OPTIONS SET value = '%4' WHERE day = %1 AND area = %2 AND idx = %3;")
            .arg(day)
            .arg(area)
            .arg(index)
            .arg(QLatin1String(value));
    };
    QTest::newRow("discipline 1.0e+300") << setOption(0, 0, 0, "1.0e+300") << option.arg(0).arg(0).arg(0);
    QTest::newRow("slots out of competition with 2^40") << setOption(0, 0, 9, "-4,1099511627776,") << option.arg(0).arg(0).arg(9);
    QTest::newRow("responsible 3x") << setOption(0, 0, 10, "3x") << option.arg(0).arg(0).arg(10);
    QTest::newRow("team of a slot 12abc") << setOption(0, 0, 20, "12abc|Nord") << option.arg(0).arg(0).arg(20);
    QTest::newRow("venue 2.5") << setOption(1, 1, 1, "2.5") << option.arg(1).arg(1).arg(1);
    QTest::newRow("substitute ' 12'") << setOption(1, 1, 6, "1:11: 12,") << option.arg(1).arg(1).arg(6);
    QTest::newRow("special place 0x10") << setOption(2, 1, 20, "0x10") << option.arg(2).arg(1).arg(20);
    // Damage to the competition row itself gets a different message, which names the table, the
    // value and the column.
    QTest::newRow("competition type 2.5")
        << "UPDATE TUMO_COMPETITIONS SET Type = 2.5;"
        << "Ein Eintrag der Tabelle TUMO_COMPETITIONS ist beschädigt: „2.5“ in der Spalte Type ist keine gültige Zahl.";
    QTest::newRow("competition state 3x")
        << "UPDATE TUMO_COMPETITIONS SET state = '3x';"
        << "Ein Eintrag der Tabelle TUMO_COMPETITIONS ist beschädigt: „3x“ in der Spalte state ist keine gültige Zahl.";
    // So are the values of the ranking points it applies (system 2), which rank it.
    QTest::newRow("ranking points 3x")
        << "UPDATE RankingPoints SET points = '5;3x;1' WHERE ID = 2;"
        << "Ein Eintrag der Tabelle RankingPoints ist beschädigt: „5;3x;1“ in der Spalte points ist keine gültige Zahl.";
    QTest::newRow("ranking points 1e300")
        << "UPDATE RankingPoints SET points = '1e300;2' WHERE ID = 2;"
        << "Ein Eintrag der Tabelle RankingPoints ist beschädigt: „1e300;2“ in der Spalte points ist keine gültige Zahl.";
    // A uuid replaced on a load that fails is not stored either.
    QTest::newRow("malformed uuid and a match on day 0")
        << "UPDATE TUMO_COMPETITIONS SET uuid = 'x'; UPDATE TUMO_SKELETON SET day = 0 WHERE match = 3;"
        << match.arg(0).arg(1).arg(3);
}

// A damaged or hostile file names numbers that would become sizes or wrap, or more days,
// groups and matches than a competition holds; it is refused with a message before they
// are built. Nothing of it is read (what a caller would show, save or export of a part
// is not what the file holds), and the file stays as it is.
void TestTuMoCompetitionStore::damagedNumbersAreRefusedOnLoad()
{
    // Every row is written against competition 1, which is why the saved ID is asserted below.
    QFETCH(QString, sql);
    QFETCH(QString, message);
    TuMoCompetition c = sample();
    QVERIFY(c.save());
    QCOMPARE(c.ID, 1);
    // Damages the file directly, outside TuMoDB.
    QVERIFY(rawExec(db->path(), sql.toUtf8().constData()));
    // Hashed after the damage and before the load, so an equal hash at the end means the failed
    // load wrote nothing.
    const QByteArray before = fileHash(db->path());
    TuMoCompetition back(db);
    QVERIFY(!TuMoCompetition::load(db, back, c.ID));
    QCOMPARE(back.message, message);
    // A refused load leaves the target as a default object: no ID, no name, NoType, no days and no
    // slots.
    QCOMPARE(back.ID, 0);
    QVERIFY(back.name.isEmpty());
    QCOMPARE(back.type, int(TuMoCompetition::NoType));
    QVERIFY(back.m_matchDays.isEmpty());
    QVERIFY(back.teamSlots.isEmpty());
    QCOMPARE(fileHash(db->path()), before);
}

void TestTuMoCompetitionStore::numbersAtTheLimitsLoad()
{
    TuMoCompetition c = sample();
    QVERIFY(c.save());
    // Each value sits exactly at an accepted limit. Match 100000 has teams -7999 and 7999. Option
    // index 1018 of the competition maps a team to slot 999. Index 1019 of day 1000 group 1000
    // gives that group a special ranking of 1000 places.
    QVERIFY(rawExec(db->path(), "UPDATE TUMO_SKELETON SET match = 100000 WHERE match = 3;"
                                "UPDATE MATCH_DATA SET match = 100000 WHERE match = 3;"
                                "UPDATE MATCH_DATA SET team1 = -7999, team2 = 7999 WHERE match = 100000 AND type = 1;"
                                "INSERT INTO TUMO_COMPETITION_OPTIONS VALUES ( 1, 0, 0, 1018, '5|Letzter' );"
                                "INSERT INTO TUMO_COMPETITION_OPTIONS VALUES ( 1, 1000, 1000, 1019, '-1003' );"));
    TuMoCompetition back(db);
    QVERIFY2(TuMoCompetition::load(db, back, c.ID), qPrintable(back.message));
    // Naming day 1000 and its group 1000 creates every day and group below them.
    QCOMPARE(back.m_matchDays.size(), 1000);
    QCOMPARE(back.m_matchDays.last().m_groups.size(), 1000);
    QCOMPARE(back.m_matchDays.last().m_groups.last().specialRanking.size(), 1000);
    QCOMPARE(back.teamSlots.size(), 999);
    QCOMPARE(back.teamID(-999), 5);
    // Match 100000 is the former match 3, so it is still the first match of day 2 group 1.
    const TuMoMatch &last = back.m_matchDays.at(1).m_groups.at(0).m_matchList.first();
    QCOMPARE(last.number(), 100000);
    QCOMPARE(last.team1Name(), TuMoMatch::teamRefText(-7999));
    // No number is left for a new match, and none wraps round to 1.
    QCOMPARE(back.nextMatchNumber(), 100001);
}

// A system stored with blanks before its numbers reads as 3, 2, 1. A system ID the file does not
// hold reads as an empty list.
void TestTuMoCompetitionStore::soundOrMissingRankingPointsLoad_data()
{
    QTest::addColumn<int>("system");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QList<int>>("read");
    QTest::newRow("blanks of older versions") << 2 << " 3; 2;1" << QList<int>{3, 2, 1};
    QTest::newRow("a system that is gone") << 99 << "5;3;1" << QList<int>();
}

// The ranking points a competition applies are read with it; a system with the blanks
// older versions wrote is sound, and one that is gone is none, as it always was.
void TestTuMoCompetitionStore::soundOrMissingRankingPointsLoad()
{
    // rankingPoints() returns an object even for the missing system 99, and its list is empty. The
    // UPDATE changes system 2 in both rows; only the first competition applies it.
    QFETCH(int, system);
    QFETCH(QString, points);
    QFETCH(QList<int>, read);
    TuMoCompetition c = sample();
    c.rankingPointsId = system;
    QVERIFY(c.save());
    QVERIFY(db->exec(QStringLiteral("UPDATE RankingPoints SET points = ? WHERE ID = 2;"), {points}));
    TuMoCompetition back(db);
    QVERIFY2(TuMoCompetition::load(db, back, c.ID), qPrintable(back.message));
    QCOMPARE(back.rankingPointsId, system);
    QCOMPARE(back.rankingPoints()->points(), read);
}

// The first row loads the bulk data alone. The second names day 1000's own options and its
// existing group 2, which adds no group. The last two add one group or one match beyond the totals
// and must fail with the given message.
void TestTuMoCompetitionStore::competitionAtTheTotalsLoads_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("message");
    QTest::newRow("10,000 matches in 2,000 groups") << "" << "";
    QTest::newRow("a group named again by its options")
        << "INSERT INTO TUMO_COMPETITION_OPTIONS VALUES ( 1, 1000, 2, 0, 'Gruppe B' );"
           "INSERT INTO TUMO_COMPETITION_OPTIONS VALUES ( 1, 1000, 0, 0, 'Letzter Tag' );"
        << "";
    QTest::newRow("one group more")
        << "INSERT INTO TUMO_COMPETITION_OPTIONS VALUES ( 1, 1000, 3, 0, 'Gruppe C' );"
        << "Eine Einstellung des Wettkampfs ist beschädigt (Spieltag 1000, Gruppe 3, Eintrag 0).";
    QTest::newRow("one match more")
        << "INSERT INTO TUMO_SKELETON VALUES ( 1, 1, 1, 10001, 5 ); INSERT INTO MATCH_DATA VALUES ( 1, 10001, 1, -1, -2 );"
        << "Ein Spiel des Wettkampfs ist beschädigt (Spieltag 1, Gruppe 1, Spiel 10001).";
}

// A stored competition may hold as much as a template may make: 10,000 matches and 2,000
// groups. It loads up to these totals and is refused one match or group beyond.
void TestTuMoCompetitionStore::competitionAtTheTotalsLoads()
{
    QFETCH(QString, sql);
    QFETCH(QString, message);
    // Stores an empty competition 1 in state Current through the fixture; the rows below give it
    // its days, groups and matches.
    QVERIFY(storeCompetition(db, 1, TuMoCompetition::Current));
    // Ten matches a day on 1,000 days, five in each of two groups.
    QVERIFY(rawExec(db->path(), "WITH RECURSIVE m(n) AS ( SELECT 1 UNION ALL SELECT n + 1 FROM m WHERE n < 10000 ) "
                                "INSERT INTO TUMO_SKELETON SELECT 1, ( n - 1 ) / 10 + 1, ( n - 1 ) % 10 / 5 + 1, n, ( n - 1 ) % 5 FROM m;"
                                "WITH RECURSIVE m(n) AS ( SELECT 1 UNION ALL SELECT n + 1 FROM m WHERE n < 10000 ) "
                                "INSERT INTO MATCH_DATA SELECT 1, n, 1, -1 - n % 4, -5 FROM m;"));
    if (!sql.isEmpty())
        QVERIFY(rawExec(db->path(), sql.toUtf8().constData()));
    TuMoCompetition back(db);
    // The load must succeed exactly when no message is expected, and its message must match either
    // way.
    QCOMPARE(TuMoCompetition::load(db, back, 1), message.isEmpty());
    QCOMPARE(back.message, message);
    if (!message.isEmpty())
        return;
    QCOMPARE(back.m_matchDays.size(), 1000);
    int groups = 0;
    int matches = 0;
    for (const TuMoMatchDay &day : qAsConst(back.m_matchDays)) {
        groups += day.groupCount();
        for (const TuMoMatchGroup &group : day.m_groups)
            matches += group.m_matchList.size();
    }
    QCOMPARE(groups, 2000);
    QCOMPARE(matches, 10000);
    const TuMoMatchGroup &last = back.m_matchDays.last().m_groups.last();
    QCOMPARE(last.m_matchList.last().number(), 10000);
    QCOMPARE(last.m_matchList.last().team2(), -5);
}

// Index 1019 is the last a group's options may use; anything beyond is refused, up to the 64-bit
// limit.
void TestTuMoCompetitionStore::optionVectorBeyondEveryIndexIsRefused_data()
{
    QTest::addColumn<qint64>("index");
    QTest::addColumn<bool>("read");
    QTest::newRow("last place of a group") << qint64(1019) << true;
    QTest::newRow("one beyond") << qint64(1020) << false;
    QTest::newRow("integer limit") << qint64(INT_MAX) << false;
    QTest::newRow("64-bit limit") << qint64(LLONG_MAX) << false;
}

// A single vector read on its own is bounded as the whole competition's are: the index
// would become its size.
void TestTuMoCompetitionStore::optionVectorBeyondEveryIndexIsRefused()
{
    // loadOptions reads one group's option vector on its own, here day 1 group 1, which holds the
    // sample's "Gruppe A".
    QFETCH(qint64, index);
    QFETCH(bool, read);
    TuMoCompetition c = sample();
    QVERIFY(c.save());
    QVERIFY(db->exec(QStringLiteral("INSERT INTO TUMO_COMPETITION_OPTIONS VALUES ( ?, 1, 1, ?, '-1001' );"), {c.ID, index}));
    QVector<QVariant> options;
    QCOMPARE(c.loadOptions(1, 1, options), read);
    // A read vector grows to the highest index plus one: 1019 gives 1020 entries, with the group
    // name still at position 0. A refused one stays empty.
    QCOMPARE(options.size(), read ? int(index) + 1 : 0);
    if (read)
        QCOMPARE(options.at(0).toString(), QStringLiteral("Gruppe A"));
}

// Each row gives the bonus list (empty for no ranking system) and the expected "slot place.
// for:against difference points" lines.
void TestTuMoCompetitionStore::scoresAndBonusAtTheIntegerLimitsRankWithoutWrapping_data()
{
    QTest::addColumn<QString>("bonus");
    QTest::addColumn<QString>("ranking");
    // Slot 1 wins twice by the largest score an int holds, slot 2 wins once and loses
    // once by it, slot 3 loses twice.
    QTest::newRow("goals")
        << "" << "-1 1. 2147483647:0 2147483647 p6|-2 2. 2147483647:2147483647 0 p3|-3 3. 0:2147483647 -2147483647 p0";
    // Slot -1 gets a bonus of 2147483647 and slot -2 gets -2147483648. With its six points, slot
    // -1 stays at 2147483647. Slot -2 gets 3 + (-2147483648) = -2147483645, which ranks it below
    // slot -3 with 0.
    QTest::newRow("bonus at both ends")
        << "2147483647;-2147483648;"
        << "-1 1. 2147483647:0 2147483647 p2147483647|-3 2. 0:2147483647 -2147483647 p0|"
           "-2 3. 2147483647:2147483647 0 p-2147483645";
}

// Goals and bonus points come as a file holds them. Their sums stay at the ends of an int
// instead of wrapping round, so more goals or points never rank lower.
void TestTuMoCompetitionStore::scoresAndBonusAtTheIntegerLimitsRankWithoutWrapping()
{
    // Without a bonus list no ranking system is set, so only match points count.
    QFETCH(QString, bonus);
    QFETCH(QString, ranking);
    TuMoCompetition c(db, QStringLiteral("Extrem"));
    c.type = TuMoCompetition::Tournament;
    c.state = TuMoCompetition::Current;
    for (int n = 1; n <= 3; ++n)
        c.mapTeam(-n, teams.at(n - 1));
    if (!bonus.isEmpty()) {
        TuMoRankingPoints system;
        system.setName(QStringLiteral("Bonus"));
        system.setType(TuMoRankingPoints::BonusGamePoints);
        system.setPoints(bonus);
        c.rankingPointsId = system.insert(db);
        QVERIFY(c.rankingPointsId > 0);
    }
    // Three matches between three slots, each saved as 1:0 for the first-named team, so slot 1
    // wins twice and slot 2 once.
    const QList<QPair<int, int>> fixtures = {{-1, -2}, {-1, -3}, {-2, -3}};
    for (int i = 0; i < fixtures.size(); ++i) {
        TuMoMatch m;
        m.setNumber(i + 1);
        m.setTeam1(fixtures.at(i).first);
        m.setTeam2(fixtures.at(i).second);
        m.setResult(QStringLiteral("1:0"), TuMoMatch::SecondHalf);
        c.addMatch(1, 1, m);
    }
    QVERIFY(c.save());
    // Sets the first team's goals in every type 3 property row to INT_MAX. Slot -1 then scores
    // INT_MAX twice, and its sum of goals stays at 2147483647.
    QVERIFY(rawExec(db->path(), "UPDATE MATCH_DATA SET team1 = 2147483647 WHERE type = 3;"));
    TuMoCompetition back(db);
    QVERIFY2(TuMoCompetition::load(db, back, c.ID), qPrintable(back.message));
    TuMoRankingList list;
    back.ranking(list);
    // Each entry becomes one text line so a single comparison checks every place, goal count,
    // difference and point total.
    QStringList lines;
    for (const TuMoRankingEntry &e : list)
        lines << QStringLiteral("%1 %2. %3:%4 %5 p%6")
                     .arg(e.ref)
                     .arg(e.place)
                     .arg(e.goalsFor)
                     .arg(e.goalsAgainst)
                     .arg(e.goalDifference())
                     .arg(e.points());
    QCOMPARE(lines.join(QLatin1Char('|')), ranking);
}

// A person, venue or age class stored as the lowest int names nothing: minus it, the club
// or class it would name, is no int. The competition loads without them, and everything
// that follows their references (responsible person, venue, host, the exchange form and
// the teams of the age class) finds nothing instead of wrapping round.
void TestTuMoCompetitionStore::referencesAtTheIntegerLimitNameNothing()
{
    TuMoCompetition c = sample();
    QVERIFY(c.save());
    // The options at day 0, area 0, indexes 1 and 10 hold the age class and the responsible
    // person. Index 1 of day 1 group 1 is that group's venue. All three are set to INT_MIN.
    QVERIFY(rawExec(db->path(), "UPDATE TUMO_COMPETITION_OPTIONS SET value = '-2147483648' "
                                "WHERE ( day = 0 AND area = 0 AND idx IN ( 1, 10 ) ) OR ( day = 1 AND area = 1 AND idx = 1 );"));
    TuMoCompetition back(db);
    QVERIFY2(TuMoCompetition::load(db, back, c.ID), qPrintable(back.message));
    QCOMPARE(back.responsible, 0);
    QCOMPARE(back.ageClass, 0);
    Athlete responsible;
    QVERIFY(!back.getResponsible(responsible));
    const TuMoMatchGroup &group = back.m_matchDays.at(0).m_groups.at(0);
    QCOMPARE(group.location, 0);
    QVERIFY(group.locationText(false).isEmpty());
    Athlete host;
    QVERIFY(!group.hostContact(host));
    QVector<QVariant> exchanged;
    // In the exchange form, both the responsible person and the venue come out as empty text
    // rather than as a wrapped number.
    back.getOptions(exchanged, true);
    QCOMPARE(exchanged.at(10).toString(), QString());
    group.getOptions(exchanged, true);
    QCOMPARE(exchanged.at(1).toString(), QString());
}

// Only slots -1 and -3 are mapped, and slot 3 is renamed "Drei". The first two calls list only the
// mapped slots: one shows the renamed slot, the other the team's own name "Nord 3". The third call
// lists three entries; the unmapped slot 2 has ID 0.
void TestTuMoCompetitionStore::teamListsAndTable()
{
    TuMoCompetition c(db);
    c.mapTeam(-1, teams.at(0));
    c.mapTeam(-3, teams.at(2));
    c.setTeamName(3, QStringLiteral("Drei"));
    QCOMPARE(c.getTeams(true, false).size(), 2);
    QCOMPARE(c.getTeams(true, false).at(1).name, QStringLiteral("Drei"));
    QCOMPARE(c.getTeams(true, true).at(1).name, QStringLiteral("Nord 3"));
    const KesuDBList<TuMoTeamData> all = c.getTeams(false, false);
    QCOMPARE(all.size(), 3);
    QCOMPARE(all.at(1).id, 0);

    // Slot 5 holds the same team as slot 1. Match 1 puts slots 1 and 2 in group 1, and match 2
    // puts slots 3 and 4 in group 2.
    TuMoCompetition t(db);
    for (int n = 1; n <= 4; ++n)
        t.mapTeam(-n, teams.at(n - 1));
    t.mapTeam(-5, teams.at(0));
    TuMoMatch m;
    m.setNumber(1);
    m.setTeam1(-1);
    m.setTeam2(-2);
    t.addMatch(1, 1, m);
    m.setNumber(2);
    m.setTeam1(-3);
    m.setTeam2(-4);
    t.addMatch(1, 2, m);
    const QList<KesuDBList<TuMoTeamData>> groups = t.teamGroups(false);
    QCOMPARE(groups.size(), 2);
    // Slot 5 holds the team of slot 1, so it plays where that team plays.
    QCOMPARE(groups.at(0).size(), 3);
    QCOMPARE(groups.at(1).size(), 2);

    QString html;
    // With flags 4 | 2, the table has a heading cell for each group and escapes the team names.
    // The counts and row spans below depend on each team's athletes. With flag 4 alone, there is a
    // single empty lead row and five centered cells of 7% width.
    t.htmlTeams(html, 4 | 2);
    QVERIFY(html.contains(QStringLiteral("Gr. 1")) && html.contains(QStringLiteral("Gr. 2")));
    QVERIFY(html.contains(QStringLiteral("bgcolor=\"#e0e0e0\" align=\"center\" valign=\"middle\"> Gr. 1")));
    // The second team's name appears escaped and never raw.
    QVERIFY(html.contains(QStringLiteral("Nord &lt;2&gt;")));
    QVERIFY(!html.contains(QStringLiteral("Nord <2>")));
    // Three cells per athlete: two athletes fill two rows, team 2's four fill four.
    QCOMPARE(html.count(QStringLiteral("<tr><td colspan=\"2\"></td>")), 7);
    QVERIFY(html.contains(QStringLiteral("rowspan=\"8\"")) && html.contains(QStringLiteral("rowspan=\"4\"")));
    html.clear();
    t.htmlTeams(html, 4);
    QCOMPARE(html.count(QStringLiteral("<tr><td colspan=\"2\"></td>")), 1);
    QCOMPARE(html.count(QStringLiteral("<td align=\"center\" width=\"7%\">")), 5);
}

// The ranking points "3;2;1;" give bonus points by slot. Slot -1 gets 3 and slot -3 gets 1, while
// slot -4 finds no fourth value and gets 0. With no results entered, the bonus alone puts slot -1
// first.
void TestTuMoCompetitionStore::bonusPointsBySlot()
{
    TuMoRankingPoints system;
    system.setName(QStringLiteral("Bonus"));
    system.setType(1);
    system.setPoints(QStringLiteral("3;2;1;"));
    const int id = system.insert(db);
    QVERIFY(id > 0);
    TuMoCompetition c(db);
    c.rankingPointsId = id;
    for (int n = 1; n <= 4; ++n)
        c.mapTeam(-n, teams.at(n - 1));
    TuMoMatch m;
    m.setNumber(1);
    m.setTeam1(-1);
    m.setTeam2(-4);
    c.addMatch(1, 1, m);
    m.setNumber(2);
    m.setTeam1(-2);
    m.setTeam2(-3);
    c.addMatch(1, 1, m);
    TuMoRankingList list;
    c.ranking(list);
    QHash<int, int> bonus;
    for (const TuMoRankingEntry &e : list)
        bonus[e.ref] = e.bonus;
    QCOMPARE(bonus.value(-1), 3);
    QCOMPARE(bonus.value(-3), 1);
    QCOMPARE(bonus.value(-4), 0);
    QCOMPARE(list.at(0).ref, -1);
}

void TestTuMoCompetitionStore::assignedCompetitionRanksWithItsOwnPoints()
{
    // Two files whose ranking-points systems share an ID but not their points.
    auto addSystem = [](TuMoDB *file, const QString &points) {
        TuMoRankingPoints system;
        system.setName(QStringLiteral("Punkte"));
        system.setType(1);
        system.setPoints(points);
        return system.insert(file);
    };
    TuMoDB other;
    QVERIFY(other.open(fresh(QStringLiteral("andere.ldb"))));
    const int id = addSystem(db, QStringLiteral("3;2;1;"));
    QCOMPARE(addSystem(&other, QStringLiteral("9;8;7;")), id);

    // Each competition reads the system with that ID from its own database, so the same ID yields
    // different points.
    TuMoCompetition here(db);
    here.rankingPointsId = id;
    QCOMPARE(here.rankingPoints()->points(), (QList<int>{3, 2, 1}));
    TuMoCompetition there(&other);
    there.rankingPointsId = id;
    QCOMPARE(there.rankingPoints()->points(), (QList<int>{9, 8, 7}));

    // The cache travels with the values it describes.
    there = here;
    QCOMPARE(there.rankingPoints()->points(), (QList<int>{3, 2, 1}));
    // Both copy construction and copying a const copy keep the points of the competition they came
    // from.
    const TuMoCompetition copy(here);
    QCOMPARE(TuMoCompetition(copy).rankingPoints()->points(), (QList<int>{3, 2, 1}));
}

// A competition whose teams' clubs keep logos in another format than the register keeps
// them in, each keeping the worker 0.3 s: a view that asks for them (a ranking, a
// scoreboard) waits about its second, and takes the rest as they arrive; a document waits
// for every one.
void TestTuMoCompetitionStore::teamLogosHoldTheViewAboutASecondAndComeLater()
{
    // The test is skipped when no worker of known cost can be started; each logo then keeps the
    // worker about 0.3 s.
    if (!standin::useSpendingWorker(0.3))
        QSKIP("python3 is needed for a worker of known cost");
    // The counter keeps the view's and the document's competitions apart (2 * run and 2 * run + 1)
    // on every call within one process. Together with the process ID, it makes their club names
    // and logo inputs different.
    static int run = 0;
    ++run;
    const auto competition = [this](int salt) {
        TuMoCompetition c(db, QStringLiteral("Liga"));
        c.logoKind = TeamBase::ClubLogo;
        for (int n = 1; n <= 8; ++n) {
            c.mapTeam(-n, addClubTeam(QStringLiteral("RV %1 %2").arg(salt).arg(n),
                                      crafted::svgLogo(100 + n, 100 + salt + int(QCoreApplication::applicationPid() % 1000) * 4)));
        }
        return c;
    };
    // Counts the slots -1 to -8 whose logo has arrived; a logo still coming reads as null.
    const auto shown = [](TuMoCompetition &c) {
        int logos = 0;
        for (int n = 1; n <= 8; ++n)
            logos += c.teamLogo(-n).isNull() ? 0 : 1;
        return logos;
    };

    TuMoCompetition view = competition(2 * run);
    QElapsedTimer timer;
    timer.start();
    const int first = shown(view);
    const qint64 held = timer.elapsed();
    qInfo("the first look held the view %lld ms and found %d logos", held, first);
    // Eight logos read at once would hold it 2.4 s.
    QVERIFY2(held < PictureFill::allowanceMs + 1000, qPrintable(QString::number(held)));
    // At least one logo is still missing, so the rest arrive after the view has returned.
    QVERIFY(first < 8);
    // QTRY polls and processes events until all eight have arrived, for up to 60 s.
    QTRY_COMPARE_WITH_TIMEOUT(shown(view), 8, 60000);

    TuMoCompetition document = competition(2 * run + 1);
    // While this scope exists, teamLogo waits for every logo, so a document sees all eight on its
    // first look.
    const PictureFill::WholeScope whole;
    QCOMPARE(shown(document), 8);
}

// While a competition's team logos are still coming (each keeping the worker 0.2 s), eight
// slots mapped one after another, as a draw fills them, share what is left of the view's
// second rather than each waiting a second of its own behind the others (eight seconds);
// each logo comes once the worker has read it.
void TestTuMoCompetitionStore::slotsMappedWhileLogosComeShareTheViewsSecond()
{
    // Each logo here keeps the worker about 0.2 s. Sixteen teams are made, each with a club and
    // logo of its own; only the first eight are mapped before timing.
    if (!standin::useSpendingWorker(0.2))
        QSKIP("python3 is needed for a worker of known cost");
    QList<int> slotTeams;
    for (int n = 1; n <= 16; ++n) {
        slotTeams << addClubTeam(QStringLiteral("RV Los %1").arg(n),
                                 crafted::svgLogo(100 + n, 2100 + int(QCoreApplication::applicationPid() % 1000)));
        QVERIFY(slotTeams.last() > 0);
    }
    TuMoCompetition view(db, QStringLiteral("Liga"));
    view.logoKind = TeamBase::ClubLogo;
    for (int n = 1; n <= 8; ++n)
        view.mapTeam(-n, slotTeams.at(n - 1));
    const auto shown = [&view](int count) {
        int logos = 0;
        for (int n = 1; n <= count; ++n)
            logos += view.teamLogo(-n).isNull() ? 0 : 1;
        return logos;
    };
    // Not all eight logos have arrived yet, so the mapping below happens while they are still
    // coming.
    QVERIFY(shown(8) < 8);
    const qint64 worker = PictureWorker::processId();
    QVERIFY(worker > 0);

    // The worker's processor time is read around the mapping. It shows how much of its work the
    // view waited for during the eight mapTeam calls.
    const qint64 spentBefore = standin::processorMs(worker);
    QElapsedTimer timer;
    timer.start();
    for (int n = 9; n <= 16; ++n)
        view.mapTeam(-n, slotTeams.at(n - 1));
    const qint64 held = timer.elapsed();
    const qint64 spent = standin::processorMs(worker) - spentBefore;
    qInfo("mapping eight slots held the view %lld ms while the worker spent %lld ms", held, spent);
    // The worker spends less than the allowance while the eight slots are mapped, and the view is
    // held at most the allowance plus two seconds. Mapping therefore does not wait for each new
    // logo in turn.
    QVERIFY2(spent < PictureFill::allowanceMs, qPrintable(QString::number(spent)));
    QVERIFY2(held < PictureFill::allowanceMs + 2000, qPrintable(QString::number(held)));
    // All sixteen logos arrive afterwards, the new slots' included.
    QTRY_COMPARE_WITH_TIMEOUT(shown(16), 16, 60000);
}

// A competition copied while its team logos are still coming (for a table, or a document
// that waits for every logo) is handed them as the one it was copied from is, and
// neither takes them from the other.
void TestTuMoCompetitionStore::aCopyMadeWhileLogosComeGetsThemToo()
{
    // Each logo keeps the worker about 0.2 s. The copies are made while at least one of the view's
    // logos is still missing.
    if (!standin::useSpendingWorker(0.2))
        QSKIP("python3 is needed for a worker of known cost");
    TuMoCompetition view(db, QStringLiteral("Liga"));
    view.logoKind = TeamBase::ClubLogo;
    for (int n = 1; n <= 8; ++n) {
        view.mapTeam(-n, addClubTeam(QStringLiteral("RV Kopie %1").arg(n),
                                     crafted::svgLogo(100 + n, 3100 + int(QCoreApplication::applicationPid() % 1000))));
    }
    const auto shown = [](TuMoCompetition &c) {
        int logos = 0;
        for (int n = 1; n <= 8; ++n)
            logos += c.teamLogo(-n).isNull() ? 0 : 1;
        return logos;
    };
    QVERIFY(shown(view) < 8);
    // Two copies are made: one is polled like a table, and one is read like a document inside a
    // whole scope.
    TuMoCompetition table = view;
    TuMoCompetition document = view;
    // The original and the table copy both reach all eight logos, so neither takes the logos away
    // from the other.
    QTRY_COMPARE_WITH_TIMEOUT(shown(view), 8, 60000);
    QTRY_COMPARE_WITH_TIMEOUT(shown(table), 8, 60000);
    // The document copy, read inside a whole scope, waits for and shows all eight logos.
    const PictureFill::WholeScope whole;
    QCOMPARE(shown(document), 8);
}

TUMO_CORE_TEST_MAIN(TestTuMoCompetitionStore)
#include "tst_tumocompetitionstore.moc"
