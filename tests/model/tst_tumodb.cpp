/*
 * Runs the TuMoDB facade against real database files. Each test slot gets a newly opened
 * application file from init, and cleanup deletes it, so every test starts with the default rows
 * of a new file. The tests cover several areas: how opening treats new, older, foreign and locked
 * files; that each successful write emits exactly one facade signal and a failed one none; that
 * removals and joins are refused while teams, venues or competitions still name a record; that
 * damaged integer columns make a record unreadable instead of truncated; and the lookups of
 * vocabulary and of the portable text forms of teams and venues. Helpers in the anonymous
 * namespace build records, add one record of any kind, and count every facade signal at once
 * through Spies.
 */
#include "appdbfixtures.h"
#include "federations.h"
#include "leagues.h"
#include "nations.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumorankingpoints.h"
#include "tumocoretest.h"
#include "uid.h"

#include <QSignalSpy>
#include <QTranslator>

using namespace appdb;

namespace {
// Tables of a complete application file, in the order tableNames is expected to give them for a
// new file. QCOMPARE on a QStringList compares element by element, so the order matters there. The
// upgrade test only checks that each name is contained.
const QStringList applicationTables = {
    "Descriptor", "vereine", "sportler", "namen", "wettkampf", "TuMoTeams", "Leagues", "Federations",
    "Nations", "TuMoLocation", "CardReason", "RankingPoints", "TUMO_COMPETITIONS", "TUMO_SKELETON",
    "TUMO_COMPETITION_OPTIONS", "MATCH_DATA", "MATCH_CARDS"};

// Refusal text for a file of the wrong type. lastErrorText gives it alone, and openError gives it
// after the file's path and a "<br>".
const QString wrongType = QStringLiteral("Dies ist keine Datenbank vom erforderlichen Typ!");

// Every signal of the facade, counted.
struct Spies
{
    // Attaches one QSignalSpy to each of the thirteen facade signals. A spy records only what is
    // emitted after it is built, so tests construct Spies after their set-up writes, and those
    // writes are not counted.
    explicit Spies(TuMoDB *db)
        : teamChanged(db, &TuMoDB::signalTeamChanged), teamRemoved(db, &TuMoDB::signalTeamRemoved),
          locationChanged(db, &TuMoDB::signalLocationChanged), locationRemoved(db, &TuMoDB::signalLocationRemoved),
          reasonChanged(db, &TuMoDB::signalCardReasonChanged), reasonRemoved(db, &TuMoDB::signalCardReasonRemoved),
          pointsChanged(db, &TuMoDB::signalRankingPointsChanged),
          pointsRemoved(db, &TuMoDB::signalRankingPointsRemoved),
          competitionChanged(db, &TuMoDB::signalCompetitionChanged),
          competitionRemoved(db, &TuMoDB::signalCompetitionRemoved), vereinRemoved(db, &TuMoDB::signalVereinRemoved),
          sportlerChanged(db, &TuMoDB::signalSportlerChanged), sportlerRemoved(db, &TuMoDB::signalSportlerRemoved)
    {
    }
    // Sum over all spies. When a test expects, for example, 3 here after checking single spies, no
    // other facade signal fired.
    int total() const
    {
        int sum = 0;
        // The list must name every spy member; a spy left out would record signals without
        // counting toward the total.
        for (const QSignalSpy *spy : {&teamChanged, &teamRemoved, &locationChanged, &locationRemoved, &reasonChanged,
                                      &reasonRemoved, &pointsChanged, &pointsRemoved, &competitionChanged,
                                      &competitionRemoved, &vereinRemoved, &sportlerChanged, &sportlerRemoved})
            sum += spy->count();
        return sum;
    }
    // QSignalSpy cannot be copied, so Spies is only ever built in place on the stack of a test.
    // The members are initialised in this declaration order, which the constructor's list follows.
    QSignalSpy teamChanged, teamRemoved, locationChanged, locationRemoved, reasonChanged, reasonRemoved,
        pointsChanged, pointsRemoved, competitionChanged, competitionRemoved, vereinRemoved, sportlerChanged,
        sportlerRemoved;
};

// Translates only the discipline names, so that a language change can be seen.
class EnglishDisciplines : public QTranslator
{
public:
    // Answers only the context "TuMoDB" with the source "2er Radball". The empty string it returns
    // for everything else counts as no translation, so all other texts stay in German.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // Compares as Latin-1 views, so nothing is allocated for each text that is looked up.
        if (QLatin1String(context) == QLatin1String("TuMoDB") && QLatin1String(source) == QLatin1String("2er Radball"))
            return QStringLiteral("2-a-side cycle-ball");
        return QString();
    }
    // The translator loads no catalogue, so it reports itself as non-empty explicitly.
    bool isEmpty() const override { return false; }
};

// Builds an unsaved team record. The age class is fixed at 6, which every discipline offers (see
// ageClassesOfDiscipline), so any discipline used here gives a plausible team. Substitutes default
// to none.
TuMoTeamData team(const QString &name, int discipline, const QList<int> &regulars,
                  const QList<int> &substitutes = QList<int>())
{
    // The record starts with no stored ID; addTeam writes the new ID back into it.
    TuMoTeamData t;
    t.setName(name);
    t.discipline = discipline;
    t.ageClass = 6;
    t.regulars = regulars;
    t.substitutes = substitutes;
    return t;
}

// Adds a new record of the kind as its facade does; the record's own ID afterwards in
// `recordId`, the error text its caller shows in `message`. The ID handed back, or for a
// competition 1 for a save and -1 for none.
int addNewRecord(TuMoDB *db, const QString &kind, int *recordId, QString *message)
{
    *message = QString();
    // Starts at -1, so an unknown kind returns -1 and leaves recordId as the caller set it.
    int id = -1;
    if (kind == QLatin1String("person")) {
        // Each branch fills recordId from the record after the add, because the add methods write
        // the new ID into the passed record.
        Athlete a = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 0);
        // A person with club 0, so no club has to exist first.
        id = db->addAthlete(a);
        *recordId = a.id();
    } else if (kind == QLatin1String("club")) {
        Club c = club(QStringLiteral("RV Neu"));
        id = db->addVerein(c);
        *recordId = c.id();
    } else if (kind == QLatin1String("team")) {
        // Players 1 and 2 do not need to exist for addTeam; only the table's ID range is tested
        // with this record.
        TuMoTeamData t = team(QStringLiteral("RV Neu 1"), 1, {1, 2});
        id = db->addTeam(t);
        *recordId = t.id;
    } else if (kind == QLatin1String("venue")) {
        TuMoLocationData venue;
        venue.setName(QStringLiteral("Halle"));
        id = db->addLocation(venue);
        *recordId = venue.id();
    } else if (kind == QLatin1String("card reason")) {
        TuMoCardReason reason(TuMoCardReason::Yellow);
        reason.setText(QStringLiteral("Zeitspiel"));
        id = db->addCardReason(reason);
        *recordId = reason.id();
    } else if (kind == QLatin1String("ranking points")) {
        // Ranking points are written by the record itself through insert with the database, not by
        // a facade method.
        TuMoRankingPoints points;
        points.setName(QStringLiteral("Neu"));
        id = points.insert(db);
        *recordId = points.id();
    } else if (kind == QLatin1String("league") || kind == QLatin1String("federation")
               || kind == QLatin1String("nation")) {
        // All three objects are built, and only the one picked by the kind is passed on.
        Leagues league;
        Federations federation;
        Nations nation;
        // Leagues, federations and nations share the NameIcon interface, so one reference selects
        // the object that addNameIcon receives.
        NameIcon &entry = kind == QLatin1String("league") ? static_cast<NameIcon &>(league)
                          : kind == QLatin1String("federation") ? static_cast<NameIcon &>(federation)
                                                                 : static_cast<NameIcon &>(nation);
        entry.setName(QStringLiteral("NEU"));
        entry.setLongName(QStringLiteral("Neu"));
        // The same addNameIcon writes to Leagues, Federations or Nations depending on the dynamic
        // type of the entry.
        id = db->addNameIcon(entry);
        *recordId = entry.id();
    } else if (kind == QLatin1String("free name")) {
        NameEntry entry(QStringLiteral("Kasse"), 0);
        id = db->addName(entry);
        *recordId = entry.id();
    } else if (kind == QLatin1String("event")) {
        // A plain competition entry of the address database, stored in the wettkampf table.
        Competition event;
        event.name = QStringLiteral("Pokal");
        id = db->addCompetition(event);
        *recordId = event.id;
    } else if (kind == QLatin1String("competition")) {
        // A TuMoCompetition saves itself. Its bool result is mapped to 1 or -1, and its refusal
        // text comes from its own message field and not from the database. That is why this branch
        // returns before the lastErrorText read below.
        TuMoCompetition competition(db, QStringLiteral("Pokal"));
        id = competition.save() ? 1 : -1;
        *recordId = competition.ID;
        *message = competition.message;
        return id;
    }
    *message = db->lastErrorText();
    return id;
}
}

// Every private slot is one QtTest case. A slot ending in _data fills the rows for the slot of the
// same name, which QtTest runs once per row. init and cleanup run around every row.
class TestTuMoDB : public QObject
{
    Q_OBJECT

private slots:
    // Opens the shared database for each test. The open must succeed, because every test uses db
    // and path.
    void init();
    // Deleting a null pointer does nothing, so this also covers a test that deleted db itself and
    // set it to null.
    void cleanup();

    void newFileGetsEveryTableAndDefaultRows();
    void reopeningChangesNothing();
    void plainAddressDatabaseStaysOpenButLocked();
    void otherFilesAreClosed_data();
    void otherFilesAreClosed();
    void failedSetUpLeavesTheFileEmpty();
    void olderApplicationFileIsUpgradedInPlace();
    void lockedApplicationFileIsNotUpgraded();

    void writesSignalOnce_data();
    void writesSignalOnce();
    void failedWritesKeepTheCauseAndStayQuiet_data();
    void failedWritesKeepTheCauseAndStayQuiet();
    void updatesAndRemovalsWithoutIdAreRefused();
    void newRecordBeyondTheIdRangeIsRefused_data();
    void newRecordBeyondTheIdRangeIsRefused();

    void removalRefusedWhileAnyCompetitionUsesIt_data();
    void removalRefusedWhileAnyCompetitionUsesIt();
    void joinTeamRepointsCompetitions();
    void joinTeamWithoutSecondTeam_data();
    void joinTeamWithoutSecondTeam();
    void joinSportlerRepointsTeamsAndCompetitions();
    void failedJoinChangesNothingAndStaysQuiet_data();
    void failedJoinChangesNothingAndStaysQuiet();
    void athleteInATeamCannotBeRemoved();
    void clubOfAVenueCannotBeRemoved();
    void removalAllowedWhenOnlyLookAlikesAreNamed_data();
    void removalAllowedWhenOnlyLookAlikesAreNamed();
    void personOfADamagedTeamCannotBeRemoved_data();
    void personOfADamagedTeamCannotBeRemoved();
    void joinLeavesDamagedValuesAsTheyAre_data();
    void joinLeavesDamagedValuesAsTheyAre();
    void failedRemovalOfPersonOrClubStaysQuiet_data();
    void failedRemovalOfPersonOrClubStaysQuiet();

    void damagedIntegersRefuseTheRecord_data();
    void damagedIntegersRefuseTheRecord();
    void competitionByUuid_data();
    void competitionByUuid();
    void competitionHeadersByState();
    void removeCompetitionSignalsOnce();

    void playerLimits_data();
    void playerLimits();
    void ageClassesOfDiscipline_data();
    void ageClassesOfDiscipline();
    void vocabularyNames();
    void languageChangeTranslatesDisciplinesAgain();
    void leagueNames();

    void portableTeamFindsItsTeamInAnotherDatabase();
    void portableTeamEdgeCases();
    void similarPortableTeamIsConfirmedByTheUser();
    void portableLocations_data();
    void portableLocations();

private:
    // Owned by the test object between init and cleanup. It is null outside that span and null
    // after olderApplicationFileIsUpgradedInPlace.
    TuMoDB *db = nullptr;
    // Path of the file db has open, for the raw SQL and hash helpers that read the file beside the
    // facade.
    QString path;
};

void TestTuMoDB::init()
{
    // Each test gets its own new file name, so the default counts checked below hold at the start
    // of every test.
    path = fresh(QStringLiteral("tumo.ldb"));
    db = new TuMoDB;
    QVERIFY(db->open(path));
}

void TestTuMoDB::cleanup()
{
    delete db;
    db = nullptr;
}

// A new file gets the magic value, every application table, no read or write lock, no open error
// and no notices.
void TestTuMoDB::newFileGetsEveryTableAndDefaultRows()
{
    QCOMPARE(db->magic(), 202201);
    QCOMPARE(tableNames(path), applicationTables);
    QVERIFY(!db->isReadLocked() && !db->isWriteLocked());
    QVERIFY(db->openError().isEmpty());
    QVERIFY(db->takeNotices().isEmpty());

    // Default row counts: 4 leagues, 17 federations, 36 nations, 14 card reasons and 12 ranking
    // point systems. damagedIntegersRefuseTheRecord relies on the 12 when it lists systems 2 to 12
    // after damaging system 1.
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM Leagues;"), QStringLiteral("4"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM Federations;"), QStringLiteral("17"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM Nations;"), QStringLiteral("36"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM CardReason;"), QStringLiteral("14"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM RankingPoints;"), QStringLiteral("12"));
    // Record tables start empty. Each query is built by appending the table name to the SELECT
    // text.
    for (const char *empty : {"TuMoTeams", "TuMoLocation", "TUMO_COMPETITIONS", "MATCH_DATA", "vereine"})
        QCOMPARE(rawValue(path, QByteArray("SELECT COUNT(*) FROM ").append(empty).constData()), QStringLiteral("0"));
}

void TestTuMoDB::reopeningChangesNothing()
{
    // Closed first so that the file and its schema version are read from a finished state.
    db->close();
    // SQLite raises schema_version on every schema change. Together with an unchanged file hash,
    // this shows that opening a current file writes nothing.
    const QString schema = rawValue(path, "PRAGMA schema_version;");
    const QByteArray before = fileHash(path);
    TuMoDB again;
    QVERIFY(again.open(path));
    QCOMPARE(again.magic(), 202201);
    // A current file produces no notices when it is opened again.
    QVERIFY(again.takeNotices().isEmpty());
    again.close();
    QCOMPARE(rawValue(path, "PRAGMA schema_version;"), schema);
    QCOMPARE(fileHash(path), before);
}

// A database of the address type alone is kept open by TuMoDB but locked for reading and writing,
// and the file stays byte for byte as it was.
void TestTuMoDB::plainAddressDatabaseStaysOpenButLocked()
{
    const QString plain = fresh(QStringLiteral("adressen.ldb"));
    {
        AddressDB address;
        QVERIFY(address.open(plain));
        Club c = club(QStringLiteral("RV Alt"));
        // One club is stored so that a read through the locked facade has a row it could return.
        QVERIFY(address.addVerein(c) > 0);
    }
    const QByteArray before = fileHash(plain);
    TuMoDB application;
    // open reports failure, yet the file stays open with both locks set.
    QVERIFY(!application.open(plain));
    QVERIFY(application.isOpen());
    QVERIFY(application.isReadLocked());
    QVERIFY(application.isWriteLocked());
    QCOMPARE(application.lastErrorText(), wrongType);
    QCOMPARE(application.openError(), plain + QStringLiteral("<br>") + wrongType);
    KesuDBList<Club> clubs;
    // The read lock refuses a list read even though the club exists.
    QVERIFY(!application.getVereine(clubs));
    TuMoTeamData t = team(QStringLiteral("A"), 1, {1, 2});
    // The write lock refuses an add, which returns -1.
    QCOMPARE(application.addTeam(t), -1);
    application.close();
    QCOMPARE(fileHash(plain), before);
}

// Three kinds of foreign file. One has a Descriptor with another magic value, one has tables but
// no Descriptor, and one is not a database at all. An empty setup selects the last kind.
void TestTuMoDB::otherFilesAreClosed_data()
{
    QTest::addColumn<QByteArray>("setup");
    QTest::newRow("rulebook database")
        << QByteArray("CREATE TABLE Descriptor (  magic INTEGER, version VARCHAR(128),  rdPasswd VARCHAR(16), "
                      "wrPasswd VARCHAR(16) ); INSERT INTO Descriptor VALUES (640925, '', '', '');");
    QTest::newRow("tables without descriptor") << QByteArray("CREATE TABLE fremd (a); INSERT INTO fremd VALUES (1);");
    QTest::newRow("not a database") << QByteArray();
}

// Unlike the address file, these files are not kept open. open fails, isOpen is false, and the
// file is left unchanged.
void TestTuMoDB::otherFilesAreClosed()
{
    QFETCH(QByteArray, setup);
    const QString other = fresh(QStringLiteral("other.ldb"));
    // The empty setup row writes garbage bytes instead of running SQL.
    if (setup.isEmpty())
        QVERIFY(writeGarbage(other));
    else
        QVERIFY(rawExec(other, setup.constData()));
    const QByteArray before = fileHash(other);
    TuMoDB foreign;
    QVERIFY(!foreign.open(other));
    QVERIFY(!foreign.isOpen());
    QCOMPARE(foreign.lastErrorText(), wrongType);
    QCOMPARE(foreign.openError(), other + QStringLiteral("<br>") + wrongType);
    QCOMPARE(fileHash(other), before);
}

void TestTuMoDB::failedSetUpLeavesTheFileEmpty()
{
    // A view takes the name of the last table: the set-up fails at its very end.
    const QString broken = fresh(QStringLiteral("broken.ldb"));
    // The view takes the name MATCH_CARDS, the last name in applicationTables, so only the last
    // step of the set-up collides with it.
    QVERIFY(rawExec(broken, "CREATE VIEW MATCH_CARDS AS SELECT 1;"));
    TuMoDB application;
    QVERIFY(!application.open(broken));
    QVERIFY(!application.isOpen());
    // The error starts with the wrong-type text and a "<br>", and then names the table that
    // failed.
    QVERIFY(application.lastErrorText().startsWith(wrongType + QStringLiteral("<br>")));
    QVERIFY(application.lastErrorText().contains(QStringLiteral("MATCH_CARDS")));
    // No table remains, so the tables created before the failing step are not left behind.
    QVERIFY(tableNames(broken).isEmpty());
}

void TestTuMoDB::olderApplicationFileIsUpgradedInPlace()
{
    // This test works on its own file, so the fixture database is deleted and set to null for
    // cleanup.
    delete db;
    db = nullptr;
    path = fresh(QStringLiteral("older.ldb"));
    {
        // AddressDB writes the address part of the schema, and the raw SQL then adds tables in an
        // older shape. TuMoTeams lacks class, r3 and r4, RankingPoints lacks type, TUMO_SKELETON
        // lacks seqnum, and TUMO_COMPETITIONS has no uuid value to read.
        AddressDB address;
        QVERIFY(address.open(path));
    }
    QVERIFY(rawExec(path,
                    "UPDATE Descriptor SET magic = 202201;"
                    "CREATE TABLE TuMoTeams ( ID INTEGER PRIMARY KEY,s0 INTEGER,s1 INTEGER,s2 INTEGER,s3 INTEGER,"
                    "s4 INTEGER,s5 INTEGER,s6 INTEGER,r1 INTEGER,r2 INTEGER,Name VARCHAR(32),Diszi INTEGER,ak INTEGER );"
                    "INSERT INTO TuMoTeams VALUES (1, 5, 6, 0, 0, 0, 0, 0, 0, 7, 'RV Alt 1', 1, 6);"
                    "CREATE TABLE RankingPoints ( ID INTEGER PRIMARY KEY,name VARCHAR(128),points VARCHAR(128) );"
                    "INSERT INTO RankingPoints VALUES (1, 'Alt', '3;2;1');"
                    "CREATE TABLE TUMO_COMPETITIONS ( ID INTEGER PRIMARY KEY,Name VARCHAR(128),Type INTEGER,state INTEGER );"
                    "INSERT INTO TUMO_COMPETITIONS VALUES (1, 'Liga', 1, 3);"
                    "INSERT INTO TUMO_COMPETITIONS VALUES (2, 'Pokal', 2, 4);"
                    "CREATE TABLE TUMO_SKELETON ( competition INTEGER,day INTEGER,area INTEGER,match INTEGER );"));

    TuMoDB older;
    // Opening upgrades the file in place and succeeds.
    QVERIFY(older.open(path));
    QCOMPARE(older.magic(), 202201);
    const QStringList present = tableNames(path);
    // Missing tables such as Leagues and CardReason are created, so every application table exists
    // afterwards.
    for (const QString &table : applicationTables)
        QVERIFY2(present.contains(table), qPrintable(table));
    // The old TuMoTeams has 13 columns: ID, s0 to s6, r1, r2, Name, Diszi and ak. mid(13) skips
    // them, so the added columns must follow in the order class, r3, r4.
    QCOMPARE(columnNames(path, QStringLiteral("TuMoTeams")).mid(13),
             (QStringList{"class", "r3", "r4"}));
    QVERIFY(columnNames(path, QStringLiteral("RankingPoints")).contains(QStringLiteral("type")));
    QVERIFY(columnNames(path, QStringLiteral("TUMO_SKELETON")).contains(QStringLiteral("seqnum")));

    TuMoTeamData stored;
    QVERIFY(older.getTeam(stored, 1));
    // The old row has s0=5, s1=6 and the other s columns 0, and r1=0, r2=7. Zeros are empty places
    // and are dropped, which gives regulars {5, 6} and substitutes {7}.
    QCOMPARE(stored.regulars, (QList<int>{5, 6}));
    QCOMPARE(stored.substitutes, QList<int>{7});
    // The added class column is empty for an old row.
    QVERIFY(stored.storedClass.isEmpty());
    TuMoRankingPoints points;
    QVERIFY(TuMoRankingPoints::get(&older, points, 1));
    // The added type column reads as 0 for the old row, and the stored text "3;2;1" becomes the
    // list {3, 2, 1}.
    QCOMPARE(points.type(), 0);
    QCOMPARE(points.points(), (QList<int>{3, 2, 1}));
    // An older table keeps its rows: no default systems are added to it.
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM RankingPoints;"), QStringLiteral("1"));
    // Tables created by the upgrade get their default rows, as in a new file, while the existing
    // RankingPoints keeps its single row.
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM Leagues;"), QStringLiteral("4"));
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM CardReason;"), QStringLiteral("14"));

    QList<TuMoCompetitionHeader> headers;
    QVERIFY(older.getCompetitionHeaders(headers));
    QCOMPARE(headers.size(), 2);
    // Both old competitions have received valid UIDs, and they are distinct.
    QVERIFY(isAcceptableUid(headers.at(0).uuid));
    QVERIFY(isAcceptableUid(headers.at(1).uuid));
    QVERIFY(headers.at(0).uuid != headers.at(1).uuid);

    // The upgraded file is opened once more and must stay unchanged, so a second upgrade does not
    // run.
    older.close();
    const QString schema = rawValue(path, "PRAGMA schema_version;");
    const QByteArray before = fileHash(path);
    TuMoDB again;
    QVERIFY(again.open(path));
    again.close();
    QCOMPARE(rawValue(path, "PRAGMA schema_version;"), schema);
    QCOMPARE(fileHash(path), before);
}

void TestTuMoDB::lockedApplicationFileIsNotUpgraded()
{
    // Dropping CardReason makes the file need an upgrade. The write password then forbids writing
    // that upgrade.
    QVERIFY(db->exec(QStringLiteral("DROP TABLE CardReason;")));
    QVERIFY(db->setWritePassword("geheim"));
    db->close();
    TuMoDB locked;
    QVERIFY(locked.open(path));
    // The file opens, but write-locked, and the dropped table is not created again.
    QVERIFY(locked.isWriteLocked());
    QVERIFY(!locked.hasTable(QStringLiteral("CardReason")));
    KesuDBList<TuMoCardReason> reasons;
    // Reading from the missing table fails.
    QVERIFY(!locked.getCardReasons(reasons));
    QStringList leagues;
    // Tables that are present stay readable: the 4 default leagues.
    QVERIFY(locked.getLeagueNames(leagues));
    QCOMPARE(leagues.size(), 4);
}

void TestTuMoDB::writesSignalOnce_data()
{
    // Row names are display labels. The card reason row carries the kind "reason" and the ranking
    // points row the kind "points", which the test slot matches on.
    QTest::addColumn<QString>("kind");
    QTest::newRow("team") << "team";
    QTest::newRow("venue") << "venue";
    QTest::newRow("card reason") << "reason";
    QTest::newRow("ranking points") << "points";
}

// Each kind is added, updated and removed once. In all, exactly three facade signals must follow:
// two change signals and one removal.
void TestTuMoDB::writesSignalOnce()
{
    QFETCH(QString, kind);
    Spies spies(db);
    QSignalSpy *changed = nullptr;
    QSignalSpy *removed = nullptr;
    int id = 0;
    if (kind == QLatin1String("team")) {
        TuMoTeamData t = team(QStringLiteral("RV Neu 1"), 1, {1, 2});
        id = db->addTeam(t);
        // addTeam returns the new ID and also writes it into the record.
        QCOMPARE(t.id, id);
        t.setName(QStringLiteral("RV Neu 2"));
        QVERIFY(db->updateTeam(t));
        QVERIFY(db->removeTeam(id));
        changed = &spies.teamChanged;
        removed = &spies.teamRemoved;
    } else if (kind == QLatin1String("venue")) {
        TuMoLocationData venue;
        venue.setName(QStringLiteral("Sporthalle"));
        venue.setClub(1);
        id = db->addLocation(venue);
        venue.setCity(QStringLiteral("Ulm"));
        QVERIFY(db->updateLocation(venue));
        QVERIFY(db->removeLocation(id));
        changed = &spies.locationChanged;
        removed = &spies.locationRemoved;
    } else if (kind == QLatin1String("reason")) {
        TuMoCardReason reason(TuMoCardReason::Red);
        reason.setText(QStringLiteral("Spucken"));
        id = db->addCardReason(reason);
        // The change signal carries the record itself, with the ID it has just been given.
        QCOMPARE(spies.reasonChanged.at(0).at(0).value<TuMoCardReason>().id(), id);
        reason.setText(QStringLiteral("Anspucken"));
        QVERIFY(db->updateCardReason(reason));
        // The second change signal carries the updated text.
        QCOMPARE(spies.reasonChanged.at(1).at(0).value<TuMoCardReason>().text(), QStringLiteral("Anspucken"));
        QVERIFY(db->removeCardReason(id));
        QCOMPARE(spies.reasonChanged.count(), 2);
        QCOMPARE(spies.reasonRemoved.count(), 1);
        QCOMPARE(spies.reasonRemoved.at(0).at(0).toInt(), id);
        QCOMPARE(spies.total(), 3);
        // The card reason branch checks its spies itself and returns before the shared check
        // below.
        return;
    } else {
        TuMoRankingPoints points;
        points.setName(QStringLiteral("Hausregel"));
        points.setPoints(QStringLiteral("5;3;1"));
        // insert returns the new ID and keeps it in the record, which update then uses.
        id = points.insert(db);
        points.setType(TuMoRankingPoints::BonusGamePoints);
        QVERIFY(points.update(db));
        QVERIFY(TuMoRankingPoints::remove(db, id));
        changed = &spies.pointsChanged;
        removed = &spies.pointsRemoved;
    }
    // Shared check by the fixture helper for the change and removal spies of the kind, with the ID
    // that was written.
    verifyWrittenAndRemoved(*changed, *removed, id);
    QCOMPARE(spies.total(), 3);
}

void TestTuMoDB::failedWritesKeepTheCauseAndStayQuiet_data()
{
    // table is the table whose writes lockWrites blocks, and updateError is the text expected
    // after a failed update.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("updateError");
    // The facade's update methods put their name in front of the cause, while the ranking points
    // update reports the bare cause.
    QTest::newRow("team") << "team" << "TuMoTeams" << "updateTeam(): gesperrt";
    QTest::newRow("venue") << "venue" << "TuMoLocation" << "updateLocation(): gesperrt";
    QTest::newRow("card reason") << "reason" << "CardReason" << "updateCardReason(): gesperrt";
    QTest::newRow("ranking points") << "points" << "RankingPoints" << "gesperrt";
}

void TestTuMoDB::failedWritesKeepTheCauseAndStayQuiet()
{
    QFETCH(QString, kind);
    QFETCH(QString, table);
    QFETCH(QString, updateError);
    // The records are stored before the lock. The ranking points use default system 1, so every
    // kind has a stored record to update and remove.
    TuMoTeamData t = team(QStringLiteral("RV Neu 1"), 1, {1, 2});
    TuMoLocationData venue;
    venue.setName(QStringLiteral("Halle"));
    TuMoCardReason reason(TuMoCardReason::Yellow);
    reason.setText(QStringLiteral("Zeitspiel"));
    QVERIFY(db->addTeam(t) > 0 && db->addLocation(venue) > 0 && db->addCardReason(reason) > 0);
    TuMoRankingPoints points;
    QVERIFY(TuMoRankingPoints::get(db, points, 1));
    // From here on, every write to the table fails with the cause "gesperrt".
    QVERIFY(lockWrites(db, table));

    Spies spies(db);
    int added = 0;
    bool updated = true;
    bool removed = true;
    if (kind == QLatin1String("team")) {
        // A copy is added, so the stored record keeps its ID for the update and removal that
        // follow.
        TuMoTeamData more = t;
        added = db->addTeam(more);
        // A failed add leaves the ID at -1, and a failed team add reports the bare cause.
        QCOMPARE(more.id, -1);
        QCOMPARE(db->lastErrorText(), QStringLiteral("gesperrt"));
        updated = db->updateTeam(t);
        QCOMPARE(db->lastErrorText(), updateError);
        removed = db->removeTeam(t.id);
    } else if (kind == QLatin1String("venue")) {
        TuMoLocationData more = venue;
        added = db->addLocation(more);
        updated = db->updateLocation(venue);
        QCOMPARE(db->lastErrorText(), updateError);
        removed = db->removeLocation(venue.id());
    } else if (kind == QLatin1String("reason")) {
        TuMoCardReason more = reason;
        added = db->addCardReason(more);
        updated = db->updateCardReason(reason);
        QCOMPARE(db->lastErrorText(), updateError);
        removed = db->removeCardReason(reason.id());
    } else {
        TuMoRankingPoints more = points;
        added = more.insert(db);
        QCOMPARE(more.id(), -1);
        updated = points.update(db);
        QCOMPARE(db->lastErrorText(), updateError);
        removed = TuMoRankingPoints::remove(db, points.id());
    }
    // Add returns -1, update and removal return false, and the last text is the bare cause of the
    // removal.
    QCOMPARE(added, -1);
    QVERIFY(!updated);
    QVERIFY(!removed);
    QCOMPARE(db->lastErrorText(), QStringLiteral("gesperrt"));
    // No facade signal follows any failed write.
    QCOMPARE(spies.total(), 0);
}

void TestTuMoDB::updatesAndRemovalsWithoutIdAreRefused()
{
    // Text for an ID that is zero or negative.
    const QString invalidIndex = QStringLiteral("Der angegebene Index ist ungültig (<=0).");
    Spies spies(db);
    TuMoTeamData t = team(QStringLiteral("RV Neu 1"), 1, {1, 2});
    // A record that was never stored has no ID. The update is refused before any write, the error
    // code is set on the record itself, and the text carries the method name.
    QVERIFY(!db->updateTeam(t));
    QCOMPARE(t.lastError, int(KesuDB::ErrorInvalidIndex));
    QCOMPARE(db->lastErrorText(), QStringLiteral("updateTeam(): ") + invalidIndex);
    TuMoLocationData venue;
    QVERIFY(!db->updateLocation(venue));
    QCOMPARE(db->lastErrorText(), QStringLiteral("updateLocation(): ") + invalidIndex);
    // The card reason is built but not stored, so it has no ID either.
    TuMoCardReason reason(1);
    QVERIFY(!db->updateCardReason(reason));
    QCOMPARE(db->lastErrorText(), QStringLiteral("updateCardReason(): ") + invalidIndex);
    // Removal by ID reports the same text without a method name, for 0 as well as for a negative
    // ID such as -2.
    QVERIFY(!db->removeTeam(0));
    QCOMPARE(db->lastErrorText(), invalidIndex);
    QVERIFY(!db->removeLocation(0));
    QVERIFY(!db->removeCardReason(-2));
    QVERIFY(!db->removeCompetition(0));
    QCOMPARE(db->lastErrorText(), invalidIndex);
    QVERIFY(!TuMoRankingPoints::remove(db, 0));
    // No refused call emits a signal.
    QCOMPARE(spies.total(), 0);
}

void TestTuMoDB::newRecordBeyondTheIdRangeIsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("table");
    // Each kind added through addNewRecord, paired with the table its row goes to. The row name is
    // the kind.
    const QList<QPair<QString, QString>> kinds{
        {"person", "sportler"},       {"club", "vereine"},          {"team", "TuMoTeams"},
        {"venue", "TuMoLocation"},    {"card reason", "CardReason"}, {"ranking points", "RankingPoints"},
        {"league", "Leagues"},        {"federation", "Federations"}, {"nation", "Nations"},
        {"free name", "namen"},       {"event", "wettkampf"},       {"competition", "TUMO_COMPETITIONS"}};
    for (const auto &kind : kinds)
        QTest::newRow(qPrintable(kind.first)) << kind.first << kind.second;
}

// The last ID the program can hold is taken: the next record of the kind is refused by
// its table's name, nothing is written and nothing announced.
void TestTuMoDB::newRecordBeyondTheIdRangeIsRefused()
{
    QFETCH(QString, kind);
    QFETCH(QString, table);
    // Takes 2147483647, the largest 32-bit signed integer, as an ID in the table, so no higher ID
    // fits a new record.
    QVERIFY(rawExec(path, QStringLiteral("INSERT INTO %1 ( ID ) VALUES ( 2147483647 );").arg(table).toUtf8().constData()));
    // The hash taken here must still match after the refused add, which shows that nothing was
    // written.
    const QByteArray hash = fileHash(path);
    Spies spies(db);
    // The address database signals for clubs, names, name icons and events are not in Spies, so
    // they are spied on separately.
    QSignalSpy clubs(db, &AddressDB::signalVereinChanged);
    QSignalSpy names(db, &AddressDB::signalNameChanged);
    QSignalSpy icons(db, &AddressDB::signalNameIconChanged);
    QSignalSpy events(db, &AddressDB::signalWettkampfChanged);

    int recordId = 0;
    QString message;
    QCOMPARE(addNewRecord(db, kind, &recordId, &message), -1);
    // The refusal text comes from the fixture and names the table.
    QCOMPARE(message, fixtures::idRangeRefusal(table));
    // The record is left without an ID of its own.
    QVERIFY(recordId < 1);
    QCOMPARE(fileHash(path), hash);
    QCOMPARE(spies.total() + clubs.count() + names.count() + icons.count() + events.count(), 0);
}

void TestTuMoDB::removalRefusedWhileAnyCompetitionUsesIt_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("refusal");
    // Each kind of use paired with the refusal its removal gets. Only the team text speaks of
    // active competitions, yet every state refuses.
    const QString messages[][2] = {
        {"team", "Das Team ist in aktiven Wettbewerben enthalten."},
        {"venue", "Die Spielstätte ist in Wettbewerben enthalten."},
        {"club as host", "Der Verein ist in Wettbewerben enthalten."},
        {"club as responsible", "Der Verein ist in Wettbewerben enthalten."},
        {"ranking points", "Das Punktesystem ist in Wettbewerben enthalten."},
        {"person as responsible", "Die Person ist in Wettbewerben enthalten."},
        {"person as substituted player", "Die Person ist in Wettbewerben enthalten."},
        {"person as substitute", "Die Person ist in Wettbewerben enthalten."},
        {"person in a later substitution", "Die Person ist in Wettbewerben enthalten."},
    };
    // Index 0 is empty, so state numbers 1 to 4 pick their label directly.
    const char *const states[] = {"", "template", "preparation", "running", "finished"};
    for (const auto &message : messages) {
        // 9 kinds times 4 states gives 36 rows, named for example "venue, running".
        for (int state = 1; state <= 4; ++state) {
            QTest::addRow("%s, %s", qPrintable(message[0]), states[state])
                << message[0] << state << message[1];
        }
    }
}

void TestTuMoDB::removalRefusedWhileAnyCompetitionUsesIt()
{
    QFETCH(QString, kind);
    QFETCH(int, state);
    QFETCH(QString, refusal);
    // Host club, a team of persons 61 and 62, a venue of the host club and a person who can be
    // responsible. None of them is used yet.
    Club host = club(QStringLiteral("RV Gastgeber"));
    QVERIFY(db->addVerein(host) > 0);
    TuMoTeamData t = team(QStringLiteral("RV Gastgeber 1"), 1, {61, 62});
    QVERIFY(db->addTeam(t) > 0);
    TuMoLocationData venue;
    venue.setName(QStringLiteral("Halle"));
    venue.setClub(host.id());
    QVERIFY(db->addLocation(venue) > 0);
    Athlete responsible = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 0);
    QVERIFY(db->addAthlete(responsible) > 0);
    const int personId = responsible.id();
    // A second competition naming other things must not matter.
    QVERIFY(storeCompetition(db, 1, 3));
    QVERIFY(storeOption(db, 1, 0, 0, 20, QStringLiteral("%1|").arg(t.id + 40)));
    QVERIFY(storeOption(db, 1, 0, 0, TuMoCompetition::ResponsibleOption, QString::number(personId + 40)));
    QVERIFY(storeOption(db, 1, 1, 1, TuMoCompetition::SubstitutesOption, QStringLiteral("7:71:72,")));
    // Competition 2 is stored in the state of the row, and only it names the record under test.
    QVERIFY(storeCompetition(db, 2, state));

    std::function<bool()> removal;
    std::function<bool()> stillThere;
    QSignalSpy *removedSignal = nullptr;
    Spies spies(db);
    if (kind == QLatin1String("team")) {
        // Slot option values hold a team ID, a bar and a label, for example "3|Gäste".
        QVERIFY(storeOption(db, 2, 0, 0, 21, QStringLiteral("%1|Gäste").arg(t.id)));
        removal = [&] { return db->removeTeam(t.id); };
        stillThere = [&] { TuMoTeamData found; return db->getTeam(found, t.id); };
        removedSignal = &spies.teamRemoved;
    } else if (kind == QLatin1String("venue")) {
        // A positive venue option names a venue. A negative one names a club as host, as in the
        // club branch below.
        QVERIFY(storeOption(db, 2, 1, 2, TuMoCompetition::VenueOption, QString::number(venue.id())));
        removal = [&] { return db->removeLocation(venue.id()); };
        stillThere = [&] { TuMoLocationData found; return db->getLocation(found, venue.id()); };
        removedSignal = &spies.locationRemoved;
    } else if (kind.startsWith(QLatin1String("club"))) {
        // A negative responsible option names a club as well, so both club rows use -host.id().
        if (kind.endsWith(QLatin1String("host")))
            QVERIFY(storeOption(db, 2, 1, 1, TuMoCompetition::VenueOption, QString::number(-host.id())));
        else
            QVERIFY(storeOption(db, 2, 0, 0, TuMoCompetition::ResponsibleOption, QString::number(-host.id())));
        removal = [&] { return db->removeVerein(host.id()); };
        stillThere = [&] { Club found; return db->getVerein(found, host.id()); };
        removedSignal = &spies.vereinRemoved;
    } else if (kind.startsWith(QLatin1String("person"))) {
        if (kind.endsWith(QLatin1String("responsible"))) {
            QVERIFY(storeOption(db, 2, 0, 0, TuMoCompetition::ResponsibleOption, QString::number(personId)));
        } else {
            // Substitution entries end with a comma and hold three numbers separated by colons.
            // The first names a team, and the second and third name persons. The default puts the
            // person second. A kind ending in "substitute" puts it third, and one ending in
            // "substitution" puts it into a second entry.
            QString substitutions = QStringLiteral("7:%1:72,").arg(personId);
            if (kind.endsWith(QLatin1String("substitute")))
                substitutions = QStringLiteral("7:71:%1,").arg(personId);
            else if (kind.endsWith(QLatin1String("substitution")))
                substitutions = QStringLiteral("7:71:72,8:81:%1,").arg(personId);
            QVERIFY(storeOption(db, 2, 2, 3, TuMoCompetition::SubstitutesOption, substitutions));
        }
        removal = [&] { return db->removeSportler(personId); };
        stillThere = [&] { Athlete found; return db->getAthlete(found, personId); };
        removedSignal = &spies.sportlerRemoved;
    } else {
        // Ranking point system 7 is one of the default systems.
        QVERIFY(storeOption(db, 2, 0, 0, TuMoCompetition::RankingPointsOption, QStringLiteral("7")));
        removal = [&] { return TuMoRankingPoints::remove(db, 7); };
        stillThere = [&] { TuMoRankingPoints found; return TuMoRankingPoints::get(db, found, 7); };
        removedSignal = &spies.pointsRemoved;
    }

    // The removal is refused with the kind's text, the record stays, and no signal is emitted.
    QVERIFY(!removal());
    QCOMPARE(db->lastErrorText(), refusal);
    QVERIFY(stillThere());
    QCOMPARE(spies.total(), 0);

    // Once the competition is gone, nothing holds the record any more.
    QVERIFY(db->removeCompetition(2));
    // The club is still the club of the venue, so its removal stays refused until the venue is
    // removed.
    if (kind.startsWith(QLatin1String("club"))) {
        // Its venue still holds the club.
        QVERIFY(!removal());
        QVERIFY(db->removeLocation(venue.id()));
    }
    // The removal now succeeds and emits its removal signal once.
    QVERIFY(removal());
    QVERIFY(!stillThere());
    QCOMPARE(removedSignal->count(), 1);
}

void TestTuMoDB::joinTeamRepointsCompetitions()
{
    TuMoTeamData kept = team(QStringLiteral("RV Eins 1"), 1, {1, 2});
    TuMoTeamData gone = team(QStringLiteral("RV Eins I"), 1, {1, 2});
    // Two teams with the same players, to be joined into kept.
    QVERIFY(db->addTeam(kept) > 0 && db->addTeam(gone) > 0);
    QVERIFY(storeCompetition(db, 4, 3, QString(), QStringLiteral("Liga")));
    // Competition 4 names gone in slot 20 with the label "Heim", names gone.id*10 in slot 21 (with
    // gone.id 2 that is 20, a different team), and lists one substitution for each team.
    QVERIFY(storeOption(db, 4, 0, 0, 20, QStringLiteral("%1|Heim").arg(gone.id)));
    QVERIFY(storeOption(db, 4, 0, 0, 21, QStringLiteral("%1|").arg(gone.id * 10)));
    QVERIFY(storeOption(db, 4, 2, 1, TuMoCompetition::SubstitutesOption,
                        QStringLiteral("%1:11:12,%2:13:14,").arg(gone.id).arg(kept.id)));
    // Competition 5 names only kept, so the join leaves it unchanged.
    QVERIFY(storeCompetition(db, 5, 4));
    QVERIFY(storeOption(db, 5, 0, 0, 20, QStringLiteral("%1|").arg(kept.id)));

    Spies spies(db);
    // The join returns the ID of the team that stays, and gone is deleted.
    QCOMPARE(db->joinTeam(gone.id, kept.id), kept.id);
    QVERIFY(db->wasJoined());
    TuMoTeamData found;
    QVERIFY(!db->getTeam(found, gone.id));
    // Slot 20 points to kept and keeps its label. Slot 21 keeps gone.id*10, because only a whole
    // ID matches.
    QCOMPARE(optionValue(db, 4, 0, 0, 20), QStringLiteral("%1|Heim").arg(kept.id));
    QCOMPARE(optionValue(db, 4, 0, 0, 21), QStringLiteral("%1|").arg(gone.id * 10));
    // The team field of the gone team's substitution is re-pointed, so both entries now name kept.
    QCOMPARE(optionValue(db, 4, 2, 1, TuMoCompetition::SubstitutesOption),
             QStringLiteral("%1:11:12,%1:13:14,").arg(kept.id));
    QCOMPARE(spies.teamRemoved.count(), 1);
    QCOMPARE(spies.teamRemoved.at(0).at(0).toInt(), gone.id);
    // Only competition 4 changed, and its header with ID and name comes with the signal.
    QCOMPARE(spies.competitionChanged.count(), 1);
    const auto header = spies.competitionChanged.at(0).at(0).value<TuMoCompetitionHeader>();
    QCOMPARE(header.ID, 4);
    QCOMPARE(header.name, QStringLiteral("Liga"));
    // Two signals in all. Keeping kept emits no team change.
    QCOMPARE(spies.total(), 2);
}

void TestTuMoDB::joinTeamWithoutSecondTeam_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("kept");
    // Joining a team with itself returns it. With both IDs 0 the result is -1, and with one ID 0
    // the other is returned. None of these IDs is looked up, since the fresh file has no teams.
    QTest::newRow("same team") << 5 << 5 << 5;
    QTest::newRow("no teams") << 0 << 0 << -1;
    QTest::newRow("first missing") << 0 << 7 << 7;
    QTest::newRow("second missing") << 7 << 0 << 7;
}

void TestTuMoDB::joinTeamWithoutSecondTeam()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, kept);
    Spies spies(db);
    QCOMPARE(db->joinTeam(a, b), kept);
    // No join happened, and nothing is announced.
    QVERIFY(!db->wasJoined());
    QCOMPARE(spies.total(), 0);
}

void TestTuMoDB::joinSportlerRepointsTeamsAndCompetitions()
{
    Club c = club(QStringLiteral("RV Eins"));
    QVERIFY(db->addVerein(c) > 0);
    Athlete keptPerson = person(QStringLiteral("Eva"), QStringLiteral("Maier"), c.id());
    Athlete other = person(QStringLiteral("Ida"), QStringLiteral("Huber"), c.id());
    // Eva Meier is joined into Eva Maier, and Ida stays as the unrelated team mate.
    Athlete gonePerson = person(QStringLiteral("Eva"), QStringLiteral("Meier"), c.id());
    QVERIFY(db->addAthlete(keptPerson) > 0 && db->addAthlete(other) > 0 && db->addAthlete(gonePerson) > 0);
    const int kept = keptPerson.id();
    const int gone = gonePerson.id();
    // The gone person is second regular of one team and substitute of another. The third team does
    // not name the person. Persons 98 and 99 are only numbers.
    TuMoTeamData regular = team(QStringLiteral("RV Eins 1"), 1, {other.id(), gone});
    TuMoTeamData substitute = team(QStringLiteral("RV Eins 2"), 1, {other.id(), 99}, {gone});
    TuMoTeamData untouched = team(QStringLiteral("RV Eins 3"), 1, {other.id(), 98});
    QVERIFY(db->addTeam(regular) > 0 && db->addTeam(substitute) > 0 && db->addTeam(untouched) > 0);
    QVERIFY(storeCompetition(db, 3, 3));
    // Competition 3 names the gone person as responsible and as the person leaving in a
    // substitution of the regular team.
    QVERIFY(storeOption(db, 3, 0, 0, TuMoCompetition::ResponsibleOption, QString::number(gone)));
    QVERIFY(storeOption(db, 3, 1, 1, TuMoCompetition::SubstitutesOption,
                        QStringLiteral("%1:%2:%3,").arg(regular.id).arg(gone).arg(other.id())));

    Spies spies(db);
    // The join returns the kept person.
    QCOMPARE(db->joinSportler(gone, kept), kept);
    QVERIFY(db->wasJoined());
    TuMoTeamData found;
    QVERIFY(db->getTeam(found, regular.id));
    // The gone person's place in a team is taken by the kept person, so order {other, kept} stays.
    QCOMPARE(found.regulars, (QList<int>{other.id(), kept}));
    QVERIFY(db->getTeam(found, substitute.id));
    QCOMPARE(found.substitutes, QList<int>{kept});
    // Both competition values name the kept person, and the team ID in the substitution stays.
    QCOMPARE(optionValue(db, 3, 0, 0, TuMoCompetition::ResponsibleOption), QString::number(kept));
    QCOMPARE(optionValue(db, 3, 1, 1, TuMoCompetition::SubstitutesOption),
             QStringLiteral("%1:%2:%3,").arg(regular.id).arg(kept).arg(other.id()));
    Athlete removed;
    QVERIFY(!db->getAthlete(removed, gone));

    // One team change per rewritten team, in the order regular then substitute, and none for the
    // team that does not name the person.
    QCOMPARE(spies.teamChanged.count(), 2);
    QCOMPARE(spies.teamChanged.at(0).at(0).toInt(), regular.id);
    QCOMPARE(spies.teamChanged.at(1).at(0).toInt(), substitute.id);
    QCOMPARE(spies.competitionChanged.count(), 1);
    QCOMPARE(spies.sportlerRemoved.count(), 1);
    QCOMPARE(spies.sportlerRemoved.at(0).at(0).toInt(), gone);
    // Four signals: two team changes, one competition change and one removal. Keeping a person
    // emits no change for that person.
    QCOMPARE(spies.total(), 4);
}

void TestTuMoDB::failedJoinChangesNothingAndStaysQuiet_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("trigger");
    // Each trigger stops the join at a different step. This one stops the final deletion of the
    // team.
    QTest::newRow("team cannot be deleted")
        << "team" << "CREATE TRIGGER t BEFORE DELETE ON TuMoTeams BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;";
    // Only updates of options with day > 0 fail, so the slot option at day 0 is updated before the
    // substitution at day 1 aborts. The earlier update must be undone.
    QTest::newRow("competition cannot be re-pointed")
        << "team"
        << "CREATE TRIGGER t BEFORE UPDATE ON TUMO_COMPETITION_OPTIONS WHEN NEW.day > 0 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;";
    // The row relies on rewriting a team of the person going through an insert into TuMoTeams.
    QTest::newRow("team of the person cannot be rewritten")
        << "person" << "CREATE TRIGGER t BEFORE INSERT ON TuMoTeams BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;";
    // Here every option update of the person's competition aborts.
    QTest::newRow("competition of the person cannot be re-pointed")
        << "person" << "CREATE TRIGGER t BEFORE UPDATE ON TUMO_COMPETITION_OPTIONS BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;";
}

void TestTuMoDB::failedJoinChangesNothingAndStaysQuiet()
{
    QFETCH(QString, kind);
    QFETCH(QString, trigger);
    Club c = club(QStringLiteral("RV Eins"));
    QVERIFY(db->addVerein(c) > 0);
    Athlete keptPerson = person(QStringLiteral("Eva"), QStringLiteral("Maier"), c.id());
    Athlete gonePerson = person(QStringLiteral("Eva"), QStringLiteral("Meier"), c.id());
    QVERIFY(db->addAthlete(keptPerson) > 0 && db->addAthlete(gonePerson) > 0);
    TuMoTeamData kept = team(QStringLiteral("RV Eins 1"), 1, {keptPerson.id(), 60});
    TuMoTeamData gone = team(QStringLiteral("RV Eins I"), 1, {gonePerson.id(), 61});
    QVERIFY(db->addTeam(kept) > 0 && db->addTeam(gone) > 0);
    QVERIFY(storeCompetition(db, 4, 3));
    QVERIFY(storeOption(db, 4, 0, 0, 20, QStringLiteral("%1|").arg(gone.id)));
    QVERIFY(storeOption(db, 4, 0, 0, TuMoCompetition::ResponsibleOption, QString::number(gonePerson.id())));
    QVERIFY(storeOption(db, 4, 1, 1, TuMoCompetition::SubstitutesOption,
                        QStringLiteral("%1:%2:61,").arg(gone.id).arg(gonePerson.id())));
    // The rows of both tables are read before the trigger exists, so they show the state the
    // failed join must restore.
    const QList<QStringList> teamsBefore = rawRows(path, "SELECT * FROM TuMoTeams ORDER BY ID;");
    const QList<QStringList> optionsBefore = rawRows(path, "SELECT * FROM TUMO_COMPETITION_OPTIONS ORDER BY rowid;");
    QVERIFY(db->exec(trigger));

    Spies spies(db);
    if (kind == QLatin1String("team")) {
        // The return value is not checked. The join must leave the gone record in place.
        db->joinTeam(gone.id, kept.id);
        TuMoTeamData found;
        QVERIFY(db->getTeam(found, gone.id));
    } else {
        db->joinSportler(gonePerson.id(), keptPerson.id());
        Athlete found;
        QVERIFY(db->getAthlete(found, gonePerson.id()));
    }
    // Teams and options hold exactly the rows they held before, and no signal was emitted.
    QCOMPARE(rawRows(path, "SELECT * FROM TuMoTeams ORDER BY ID;"), teamsBefore);
    QCOMPARE(rawRows(path, "SELECT * FROM TUMO_COMPETITION_OPTIONS ORDER BY rowid;"), optionsBefore);
    QCOMPARE(spies.total(), 0);
}

void TestTuMoDB::athleteInATeamCannotBeRemoved()
{
    Athlete a = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 1);
    QVERIFY(db->addAthlete(a) > 0);
    // The person is only a substitute, and that still holds the person.
    TuMoTeamData t = team(QStringLiteral("RV 1"), 1, {50, 51}, {a.id()});
    QVERIFY(db->addTeam(t) > 0);
    Spies spies(db);
    // Removing a person named by a team is refused with its own text.
    QVERIFY(!db->removeSportler(a.id()));
    QCOMPARE(db->lastErrorText(), QStringLiteral("Der Sportler ist noch in Teams enthalten!"));
    QCOMPARE(spies.total(), 0);
    // Once the team is gone, the removal succeeds and emits one signal.
    QVERIFY(db->removeTeam(t.id));
    QVERIFY(db->removeSportler(a.id()));
    QCOMPARE(spies.sportlerRemoved.count(), 1);
}

void TestTuMoDB::clubOfAVenueCannotBeRemoved()
{
    Club c = club(QStringLiteral("RV Gastgeber"));
    QVERIFY(db->addVerein(c) > 0);
    TuMoLocationData venue;
    venue.setName(QStringLiteral("Halle"));
    venue.setClub(c.id());
    QVERIFY(db->addLocation(venue) > 0);
    Spies spies(db);
    // A club that a venue names cannot be removed, and the club stays readable.
    QVERIFY(!db->removeVerein(c.id()));
    QCOMPARE(db->lastErrorText(), QStringLiteral("Der Verein ist einer Spielstätte zugeordnet."));
    Club found;
    QVERIFY(db->getVerein(found, c.id()));
    QCOMPARE(spies.total(), 0);
    // After the venue goes, the club is removed. Two signals follow: one for the venue and one for
    // the club.
    QVERIFY(db->removeLocation(venue.id()));
    QVERIFY(db->removeVerein(c.id()));
    QVERIFY(!db->getVerein(found, c.id()));
    QCOMPARE(spies.vereinRemoved.count(), 1);
    QCOMPARE(spies.total(), 2);
}

void TestTuMoDB::removalAllowedWhenOnlyLookAlikesAreNamed_data()
{
    // Numbers equal to the ID that name something else: a club's contact, a team, a venue.
    QTest::addColumn<QString>("kind");
    // day, area and index place the option. value gets the shared ID through %1, and a null value
    // stores no option.
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    // A negative responsible names a club, not a person.
    QTest::newRow("person: club contact as responsible")
        << "person" << 0 << 0 << int(TuMoCompetition::ResponsibleOption) << "-%1";
    // The first field of a substitution is a team.
    QTest::newRow("person: team of a substitution")
        << "person" << 1 << 1 << int(TuMoCompetition::SubstitutesOption) << "%1:71:72,";
    QTest::newRow("person: team slot") << "person" << 0 << 0 << int(TuMoCompetition::FirstSlotOption) << "%1|";
    // A positive venue option names a venue, not a club.
    QTest::newRow("person: venue of a group") << "person" << 1 << 1 << int(TuMoCompetition::VenueOption) << "%1";
    QTest::newRow("club: venue of a group") << "club" << 1 << 1 << int(TuMoCompetition::VenueOption) << "%1";
    // A positive responsible names a person, not a club.
    QTest::newRow("club: person as responsible")
        << "club" << 0 << 0 << int(TuMoCompetition::ResponsibleOption) << "%1";
    QTest::newRow("club: nothing at all") << "club" << 0 << 0 << 0 << QString();
    QTest::newRow("person: nothing at all") << "person" << 0 << 0 << 0 << QString();
    // Damaged values name nothing, not what their digits would.
    QTest::newRow("person: damaged responsible")
        << "person" << 0 << 0 << int(TuMoCompetition::ResponsibleOption) << "%1x";
    // The blank before the person's number makes the field damaged.
    QTest::newRow("person: damaged substitute")
        << "person" << 1 << 1 << int(TuMoCompetition::SubstitutesOption) << "71:72: %1,";
    // A real number and a trailing bar make the value damaged as well.
    QTest::newRow("club: damaged venue") << "club" << 1 << 1 << int(TuMoCompetition::VenueOption) << "-%1.0";
    QTest::newRow("club: damaged responsible")
        << "club" << 0 << 0 << int(TuMoCompetition::ResponsibleOption) << "-%1|";
}

void TestTuMoDB::removalAllowedWhenOnlyLookAlikesAreNamed()
{
    QFETCH(QString, kind);
    QFETCH(int, day);
    QFETCH(int, area);
    QFETCH(int, index);
    QFETCH(QString, value);
    Club c = club(QStringLiteral("RV Eins"));
    QVERIFY(db->addVerein(c) > 0);
    Athlete a = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 0);
    QVERIFY(db->addAthlete(a) > 0);
    // Club and person are the first rows of their tables, so they have the same ID. That makes
    // every look-alike exact.
    QCOMPARE(a.id(), c.id());
    // A venue of another club.
    TuMoLocationData venue;
    venue.setName(QStringLiteral("Halle"));
    // The venue belongs to the next club ID, so it does not hold club c the way
    // clubOfAVenueCannotBeRemoved requires.
    venue.setClub(c.id() + 1);
    QVERIFY(db->addLocation(venue) > 0);
    QVERIFY(storeCompetition(db, 2, 3));
    // Rows with a null value store no option, which checks a competition that names nothing.
    if (!value.isNull())
        QVERIFY(storeOption(db, 2, day, area, index, value.arg(a.id())));

    Spies spies(db);
    if (kind == QLatin1String("person")) {
        // Only the look-alike names the ID, so the removal goes through and emits its one signal.
        QVERIFY(db->removeSportler(a.id()));
        QCOMPARE(spies.sportlerRemoved.count(), 1);
        QCOMPARE(spies.sportlerRemoved.at(0).at(0).toInt(), a.id());
    } else {
        QVERIFY(db->removeVerein(c.id()));
        QCOMPARE(spies.vereinRemoved.count(), 1);
        QCOMPARE(spies.vereinRemoved.at(0).at(0).toInt(), c.id());
    }
    QCOMPARE(spies.total(), 1);
}

void TestTuMoDB::personOfADamagedTeamCannotBeRemoved_data()
{
    QTest::addColumn<bool>("join");
    QTest::newRow("removed") << false;
    QTest::newRow("joined with another") << true;
}

// The check that nothing uses a person reads every team: one it cannot read may name the
// person, and refuses the removal (also the one of a join, which would leave the team
// naming a person that is gone) instead of being passed over. Nothing is written.
void TestTuMoDB::personOfADamagedTeamCannotBeRemoved()
{
    QFETCH(bool, join);
    Athlete kept = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 0);
    Athlete a = person(QStringLiteral("Eva"), QStringLiteral("Meier"), 0);
    QVERIFY(db->addAthlete(kept) > 0 && db->addAthlete(a) > 0);
    // The person is a regular of a team whose discipline is then damaged to "1x".
    TuMoTeamData t = team(QStringLiteral("RV 1"), 1, {a.id(), 51});
    QVERIFY(db->addTeam(t) > 0);
    QVERIFY(rawExec(path, "UPDATE TuMoTeams SET Diszi = '1x';"));
    const QByteArray before = fileHash(path);
    Spies spies(db);
    // The join's removal of the gone person is refused in the same way, and its result is not
    // checked.
    if (join)
        db->joinSportler(a.id(), kept.id());
    else
        QVERIFY(!db->removeSportler(a.id()));
    // The error names the table, the damaged value and its column.
    QCOMPARE(db->lastErrorText(),
             QStringLiteral("Ein Eintrag der Tabelle TuMoTeams ist beschädigt: „1x“ in der Spalte Diszi ist keine gültige Zahl."));
    QCOMPARE(spies.total(), 0);
    QCOMPARE(fileHash(path), before);
}

void TestTuMoDB::joinLeavesDamagedValuesAsTheyAre_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("area");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    // Every value carries the ID of the record that goes, but in a form that names nothing. The ID
    // is followed by letters, comes after a blank, or is written as a real number.
    QTest::newRow("team of a slot with letters") << "team" << 0 << 0 << int(TuMoCompetition::FirstSlotOption) << "%1x|Heim";
    QTest::newRow("team of a slot after a blank") << "team" << 0 << 0 << int(TuMoCompetition::FirstSlotOption) << " %1|Heim";
    QTest::newRow("team of a substitution as a real")
        << "team" << 1 << 1 << int(TuMoCompetition::SubstitutesOption) << "%1.0:11:12,";
    QTest::newRow("responsible with letters") << "person" << 0 << 0 << int(TuMoCompetition::ResponsibleOption) << "%1x";
    QTest::newRow("substitute after a blank")
        << "person" << 1 << 1 << int(TuMoCompetition::SubstitutesOption) << "11: %1:12,";
}

// Joining two records re-points the competitions that name the one that goes; a damaged
// value names none of them and is not rewritten as if its digits were the record.
void TestTuMoDB::joinLeavesDamagedValuesAsTheyAre()
{
    QFETCH(QString, kind);
    QFETCH(int, day);
    QFETCH(int, area);
    QFETCH(int, index);
    QFETCH(QString, value);
    Club c = club(QStringLiteral("RV Eins"));
    QVERIFY(db->addVerein(c) > 0);
    Athlete keptPerson = person(QStringLiteral("Eva"), QStringLiteral("Maier"), c.id());
    Athlete gonePerson = person(QStringLiteral("Eva"), QStringLiteral("Meier"), c.id());
    QVERIFY(db->addAthlete(keptPerson) > 0 && db->addAthlete(gonePerson) > 0);
    TuMoTeamData kept = team(QStringLiteral("RV Eins 1"), 1, {keptPerson.id(), 60});
    // Both teams share keptPerson, so the person join has only competition values to re-point.
    TuMoTeamData gone = team(QStringLiteral("RV Eins I"), 1, {keptPerson.id(), 61});
    QVERIFY(db->addTeam(kept) > 0 && db->addTeam(gone) > 0);
    const bool teams = kind == QLatin1String("team");
    // The stored value is filled with the team's or the person's ID, depending on the kind of the
    // row.
    const QString stored = value.arg(teams ? gone.id : gonePerson.id());
    QVERIFY(storeCompetition(db, 4, 3));
    QVERIFY(storeOption(db, 4, day, area, index, stored));

    if (teams)
        QCOMPARE(db->joinTeam(gone.id, kept.id), kept.id);
    else
        QCOMPARE(db->joinSportler(gonePerson.id(), keptPerson.id()), keptPerson.id());
    QVERIFY(db->wasJoined());
    // The join goes through, but the damaged value is kept exactly as stored.
    QCOMPARE(optionValue(db, 4, day, area, index), stored);
    // Nor does it keep the record that went in use.
    TuMoTeamData team;
    Athlete athlete;
    // The gone record is deleted even though a damaged value still carries its digits.
    QVERIFY(teams ? !db->getTeam(team, gone.id) : !db->getAthlete(athlete, gonePerson.id()));
}

void TestTuMoDB::failedRemovalOfPersonOrClubStaysQuiet_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("error");
    // Triggers abort the deletion of a person or a club with the cause "gesperrt".
    QTest::newRow("person cannot be deleted")
        << "person" << "CREATE TRIGGER t BEFORE DELETE ON sportler BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;"
        << "gesperrt";
    QTest::newRow("club cannot be deleted")
        << "club" << "CREATE TRIGGER t BEFORE DELETE ON vereine BEGIN SELECT RAISE(ABORT, 'gesperrt'); END;"
        << "gesperrt";
    // The address database's own refusal still holds.
    QTest::newRow("club still has members")
        << "club" << "INSERT INTO sportler ( ID, Nachname, Verein ) VALUES ( 90, 'Huber', 1 );"
        << "Dem Verein sind noch Sportler zugeordnet!";
}

void TestTuMoDB::failedRemovalOfPersonOrClubStaysQuiet()
{
    QFETCH(QString, kind);
    QFETCH(QString, statement);
    QFETCH(QString, error);
    Club c = club(QStringLiteral("RV Eins"));
    QVERIFY(db->addVerein(c) > 0);
    // The club must have ID 1 for the inserted member to belong to it.
    QCOMPARE(c.id(), 1);
    Athlete a = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 0);
    QVERIFY(db->addAthlete(a) > 0);
    // The statement of the row runs after the records are stored, so only the removal below meets
    // it.
    QVERIFY(db->exec(statement));

    Spies spies(db);
    if (kind == QLatin1String("person")) {
        // The removal fails with the cause of the row, and the record stays readable.
        QVERIFY(!db->removeSportler(a.id()));
        QCOMPARE(db->lastErrorText(), error);
        Athlete found;
        QVERIFY(db->getAthlete(found, a.id()));
    } else {
        QVERIFY(!db->removeVerein(c.id()));
        QCOMPARE(db->lastErrorText(), error);
        Club found;
        QVERIFY(db->getVerein(found, c.id()));
    }
    QCOMPARE(spies.total(), 0);
    // ID 0 is refused for both kinds with the invalid index text, again without a signal.
    QVERIFY(!db->removeSportler(0));
    QVERIFY(!db->removeVerein(0));
    QCOMPARE(db->lastErrorText(), QStringLiteral("Der angegebene Index ist ungültig (<=0)."));
    QCOMPARE(spies.total(), 0);
}

void TestTuMoDB::damagedIntegersRefuseTheRecord_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");
    // shown is how the value appears in the error message. SQLite writes a stored real such as
    // 1e300 as "1.0e+300".
    QTest::addColumn<QString>("shown");
    // Records read through their select conditions.
    QTest::newRow("club of a person, text") << "person" << "sportler" << "Verein" << "'12abc'" << "12abc";
    // 2^40 is an integer, but outside the int range.
    QTest::newRow("club of a person, 2^40") << "person" << "sportler" << "Verein" << "1099511627776" << "1099511627776";
    QTest::newRow("birthday of a person, 1e300") << "person" << "sportler" << "Jahrgang" << "1e300" << "1.0e+300";
    QTest::newRow("club of a venue, 2.5") << "venue" << "TuMoLocation" << "Club" << "2.5" << "2.5";
    // Hexadecimal text is not read as a number.
    QTest::newRow("club of a venue, hexadecimal") << "venue" << "TuMoLocation" << "Club" << "'0x10'" << "0x10";
    // Records whose rows were read as texts.
    QTest::newRow("regular of a team, 1e20") << "team" << "TuMoTeams" << "s1" << "1e20" << "1.0e+20";
    QTest::newRow("age class of a team, text") << "team" << "TuMoTeams" << "ak" << "'6a'" << "6a";
    QTest::newRow("ranking points type, 1.5") << "points" << "RankingPoints" << "type" << "1.5" << "1.5";
    // Numbers inside a stored text.
    QTest::newRow("ranking points value, 3x") << "points" << "RankingPoints" << "points" << "'5;3x;1'" << "5;3x;1";
    QTest::newRow("ranking points value, 1e3") << "points" << "RankingPoints" << "points" << "'1e3;2'" << "1e3;2";
}

// A register row whose integer column holds no integer of its range is not read as its
// leading digits or integral part, which an editor would show and save back. Read by its
// ID, the record fails and names the damaged value; a list of its kind hands out the
// sound records and leaves it out, and the database tells it once, however often the
// list is read. The file is left as it is.
void TestTuMoDB::damagedIntegersRefuseTheRecord()
{
    QFETCH(QString, kind);
    QFETCH(QString, table);
    QFETCH(QString, column);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    // Two records of each kind, so that one can be damaged while the other must still be listed.
    Club verein = club(QStringLiteral("RV Nord"));
    QVERIFY(db->addVerein(verein) > 0);
    Athlete a = person(QStringLiteral("Eva"), QStringLiteral("Nord"), verein.id(), QDate(2001, 2, 3));
    QVERIFY(db->addAthlete(a) > 0);
    Athlete b = person(QStringLiteral("Udo"), QStringLiteral("Nord"), verein.id(), QDate(2002, 3, 4));
    QVERIFY(db->addAthlete(b) > 0);
    TuMoLocationData venue;
    venue.setName(QStringLiteral("Halle"));
    venue.setClub(verein.id());
    QVERIFY(db->addLocation(venue) > 0);
    TuMoLocationData other;
    other.setName(QStringLiteral("Arena"));
    other.setClub(verein.id());
    QVERIFY(db->addLocation(other) > 0);
    TuMoTeamData t = team(QStringLiteral("Nord 1"), 1, {a.id(), b.id()});
    QVERIFY(db->addTeam(t) > 0);
    TuMoTeamData u = team(QStringLiteral("Nord 2"), 1, {b.id(), a.id()});
    QVERIFY(db->addTeam(u) > 0);
    // The record that gets damaged for each kind. For points it is default system 1.
    const QHash<QString, int> damagedId{{"person", a.id()}, {"venue", venue.id()}, {"team", t.id}, {"points", 1}};
    const int id = damagedId.value(kind);
    // Builds, for example, "UPDATE sportler SET Verein = '12abc' WHERE ID = 1;".
    const QByteArray sql = QStringLiteral("UPDATE %1 SET %2 = %3 WHERE ID = %4;").arg(table, column, value).arg(id).toUtf8();
    QVERIFY(rawExec(path, sql.constData()));
    const QByteArray before = fileHash(path);
    const QString message = QStringLiteral("Ein Eintrag der Tabelle %1 ist beschädigt: „%2“ in der Spalte %3 ist keine gültige Zahl.")
                                .arg(table, shown, column);
    // damagedRowFound carries the text that names the damaged value.
    QSignalSpy told(db, &KesuDB::damagedRowFound);

    // The IDs a list hands out, read twice; and whether the record is read by its ID.
    const auto listed = [&]() {
        // The list is read twice. ok stays true only if both reads succeed, and any failure turns
        // the result into {-1}, which matches no expected list.
        QList<int> ids;
        bool ok = true;
        for (int pass = 0; pass < 2; ++pass) {
            ids.clear();
            if (kind == QLatin1String("person")) {
                KesuDBList<Athlete> persons;
                ok = db->getPersons(persons) && ok;
                for (const Athlete &p : qAsConst(persons))
                    ids << p.id();
            } else if (kind == QLatin1String("venue")) {
                KesuDBList<TuMoLocationData> venues;
                ok = db->getLocations(venues) && ok;
                for (const TuMoLocationData &v : qAsConst(venues))
                    ids << v.id();
            } else if (kind == QLatin1String("team")) {
                KesuDBList<TuMoTeamData> teams;
                ok = db->getTeams(teams) && ok;
                for (const TuMoTeamData &v : qAsConst(teams))
                    ids << v.id;
            } else {
                KesuDBList<TuMoRankingPoints> systems;
                ok = TuMoRankingPoints::select(db, systems, nullptr) && ok;
                for (const TuMoRankingPoints &v : qAsConst(systems))
                    ids << v.id();
            }
        }
        return ok ? ids : QList<int>{-1};
    };
    // Without the damaged record, each list holds only the sound one. For points that means
    // systems 2 to 12, eleven of the twelve defaults.
    const QHash<QString, QList<int>> sound{{"person", {b.id()}}, {"venue", {other.id()}}, {"team", {u.id}},
                                          {"points", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
    QCOMPARE(listed(), sound.value(kind));
    // Two reads of the list tell the damaged row exactly once.
    QCOMPARE(told.count(), 1);
    QCOMPARE(told.first().first().toString(), message);

    // The damaged record read alone by its ID fails.
    bool single = true;
    if (kind == QLatin1String("person")) {
        Athlete one;
        single = db->getPerson(one, a.id());
    } else if (kind == QLatin1String("venue")) {
        TuMoLocationData one;
        single = db->getLocation(one, venue.id());
    } else if (kind == QLatin1String("team")) {
        TuMoTeamData one;
        single = db->getTeam(one, t.id);
    } else {
        TuMoRankingPoints one;
        single = TuMoRankingPoints::get(db, one, 1);
    }
    QVERIFY(!single);
    // The failed read leaves the same message as the last error, but no second signal.
    QCOMPARE(db->lastErrorText(), message);
    QCOMPARE(told.count(), 1);
    // Reading has written nothing to the file.
    QCOMPARE(fileHash(path), before);
}

void TestTuMoDB::competitionByUuid_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("uuid");
    QTest::addColumn<int>("found");
    // Two well-formed UIDs. The other rows use an empty, unknown, quote-laden or short UID.
    const QString one = QStringLiteral("kasse.18F2A3B4C5D");
    const QString two = QStringLiteral("kasse.18F2A3B4C5E");
    QTest::newRow("its uuid") << QStringList{one, two} << two << 2;
    QTest::newRow("empty uuid, one competition") << QStringList{one} << QString() << 0;
    QTest::newRow("unknown uuid") << QStringList{one} << QStringLiteral("kasse.000000000") << 0;
    // The quotes must stay part of the looked-up value and not change the query.
    QTest::newRow("malformed uuid") << QStringList{one} << QStringLiteral("\" OR 1=1 --") << 0;
    // A short value is not found even when a competition stores exactly that value.
    QTest::newRow("too short") << QStringList{QStringLiteral("short")} << QStringLiteral("short") << 0;
    // Two competitions with the same UID make the lookup fail instead of picking one.
    QTest::newRow("two with that uuid") << QStringList{one, one} << one << 0;
}

void TestTuMoDB::competitionByUuid()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, uuid);
    QFETCH(int, found);
    // The competitions get IDs 1, 2 and so on, in the order of the list.
    for (int i = 0; i < stored.size(); ++i)
        QVERIFY(storeCompetition(db, i + 1, 2, stored.at(i)));
    TuMoCompetitionHeader header;
    // The header starts with other values, to show that success overwrites it and failure resets
    // it to a default header.
    header.ID = 77;
    header.name = QStringLiteral("alt");
    QCOMPARE(db->getCompetitionHeaderByUuid(header, uuid), found != 0);
    QCOMPARE(header.ID, found);
    if (found)
        QCOMPARE(header.uuid, uuid);
    else
        QCOMPARE(header, TuMoCompetitionHeader());
}

void TestTuMoDB::competitionHeadersByState()
{
    QVERIFY(storeCompetition(db, 1, 3));
    QVERIFY(storeCompetition(db, 2, 4));
    QVERIFY(storeCompetition(db, 3, 3));
    QList<TuMoCompetitionHeader> headers;
    // Two competitions are in state 3, listed by ID, so the second is ID 3.
    QVERIFY(db->getCompetitionHeadersOfState(headers, 3));
    QCOMPARE(headers.size(), 2);
    QCOMPARE(headers.at(1).ID, 3);
    // No competition is in state 0. The call fails and leaves the list empty.
    QVERIFY(!db->getCompetitionHeadersOfState(headers, 0));
    QVERIFY(headers.isEmpty());
    QVERIFY(db->getCompetitionHeaders(headers));
    QCOMPARE(headers.size(), 3);
    TuMoCompetitionHeader header;
    // The header read by its ID holds the stored state 4, and type 2 for a competition stored by
    // storeCompetition.
    QVERIFY(db->getCompetitionHeader(header, 2));
    QCOMPARE(header.state, 4);
    QCOMPARE(header.type, 2);
    // An ID that is not stored fails.
    QVERIFY(!db->getCompetitionHeader(header, 9));
}

void TestTuMoDB::removeCompetitionSignalsOnce()
{
    QVERIFY(storeCompetition(db, 6, 3));
    QVERIFY(storeOption(db, 6, 0, 0, 20, QStringLiteral("1|")));
    Spies spies(db);
    // Removing a competition also deletes its options, and emits one removal signal with the ID.
    QVERIFY(db->removeCompetition(6));
    QCOMPARE(spies.competitionRemoved.count(), 1);
    QCOMPARE(spies.competitionRemoved.at(0).at(0).toInt(), 6);
    QCOMPARE(spies.total(), 1);
    QCOMPARE(rawValue(path, "SELECT COUNT(*) FROM TUMO_COMPETITION_OPTIONS;"), QStringLiteral("0"));
}

void TestTuMoDB::playerLimits_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // 2er Radball and 2er Radpolo allow exactly 2 players, and 5er Radball allows 5 to 7.
    // Discipline 0 and the unknown 4 give 0 for both limits.
    QTest::newRow("2er Radball") << 1 << 2 << 2;
    QTest::newRow("2er Radpolo") << 2 << 2 << 2;
    QTest::newRow("5er Radball") << 3 << 5 << 7;
    QTest::newRow("none") << 0 << 0 << 0;
    QTest::newRow("unknown") << 4 << 0 << 0;
}

void TestTuMoDB::playerLimits()
{
    QFETCH(int, discipline);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QCOMPARE(TuMoDB::minPlayers(discipline), minimum);
    QCOMPARE(TuMoDB::maxPlayers(discipline), maximum);
    // Every discipline in these rows allows 4 substitutes, the unknown one as well.
    QCOMPARE(TuMoDB::maxSubstitutes(discipline), 4);
}

void TestTuMoDB::ageClassesOfDiscipline_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("ids");
    // Discipline 1 offers seven classes, starting with ID 7 (Schüler U11) and then IDs 1 to 6.
    // Radpolo offers IDs 2, 4 and 6. 5er Radball and discipline 0 offer only Elite, ID 6.
    QTest::newRow("2er Radball")
        << 1
        << QStringList{"Schüler U11", "Schüler U13", "Schüler U15", "Jugend U17", "Junioren U19", "Elite U23", "Elite"}
        << QList<int>{7, 1, 2, 3, 4, 5, 6};
    QTest::newRow("2er Radpolo") << 2 << QStringList{"Schüler U15", "Junioren U19", "Elite"} << QList<int>{2, 4, 6};
    QTest::newRow("5er Radball") << 3 << QStringList{"Elite"} << QList<int>{6};
    QTest::newRow("none") << 0 << QStringList{"Elite"} << QList<int>{6};
}

void TestTuMoDB::ageClassesOfDiscipline()
{
    QFETCH(int, discipline);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, ids);
    // The list starts with an entry that must be replaced, not kept.
    QList<KesuDBString> strings{KesuDBString(QStringLiteral("alt"), 99)};
    TuMoDB::getAgeClassStrings(strings, discipline);
    QCOMPARE(strings.size(), names.size());
    for (int i = 0; i < strings.size(); ++i) {
        QCOMPARE(strings.at(i).name, names.at(i));
        QCOMPARE(strings.at(i).id, ids.at(i));
    }
    QList<TuMoAgeClass> classes;
    TuMoDB::getAgeClasses(classes, discipline);
    // The last class of every discipline in these rows spans ages 15 to 99.
    QCOMPARE(classes.last().minAge, 15);
    QCOMPARE(classes.last().maxAge, 99);
}

void TestTuMoDB::vocabularyNames()
{
    QCOMPARE(db->disciplineName(3), QStringLiteral("5er Radball"));
    // An unknown discipline or age class ID gives the name "Unknown".
    QCOMPARE(db->disciplineName(0), QStringLiteral("Unknown"));
    QCOMPARE(TuMoDB::ageClassName(7), QStringLiteral("Schüler U11"));
    QCOMPARE(TuMoDB::ageClassName(0), QStringLiteral("Unknown"));
    // The discipline list has three entries in ID order, so the second is 2er Radpolo with ID 2.
    const QList<KesuDBString> *disciplines = db->getDisciplines();
    QCOMPARE(disciplines->size(), 3);
    QCOMPARE(disciplines->at(1), KesuDBString(QStringLiteral("2er Radpolo"), 2));
}

void TestTuMoDB::languageChangeTranslatesDisciplinesAgain()
{
    QCOMPARE(db->disciplineName(1), QStringLiteral("2er Radball"));
    EnglishDisciplines english;
    QCoreApplication::installTranslator(&english);
    // Installing the translator alone does not change the name. Only languageChanged makes the
    // facade translate again.
    QCOMPARE(db->disciplineName(1), QStringLiteral("2er Radball"));
    db->languageChanged();
    QCOMPARE(db->disciplineName(1), QStringLiteral("2-a-side cycle-ball"));
    // The translator is removed, so later tests see German names again.
    QCoreApplication::removeTranslator(&english);
}

void TestTuMoDB::leagueNames()
{
    // The preset entry is replaced, and the four default leagues follow in their stored order.
    QStringList names{QStringLiteral("alt")};
    QVERIFY(db->getLeagueNames(names));
    QCOMPARE(names, (QStringList{"1. Bundesliga", "2. Bundesliga", "Oberliga", "Verbandsliga"}));
}

void TestTuMoDB::portableTeamFindsItsTeamInAnotherDatabase()
{
    // ScriptedQuestions records every question and answers from its queue. Here no question may be
    // asked.
    ScriptedQuestions questions;
    Club c = club(QStringLiteral("RV Müller & Söhne"));
    QVERIFY(db->addVerein(c) > 0);
    Athlete a = person(QStringLiteral("Eva"), QStringLiteral("Maier"), c.id());
    Athlete b = person(QStringLiteral("Ida"), QStringLiteral("Huber"), c.id());
    QVERIFY(db->addAthlete(a) > 0 && db->addAthlete(b) > 0);
    // The quotes and the ampersand in the names test that they pass through the text form
    // unchanged.
    TuMoTeamData t = team(QStringLiteral("RV \"Müller\" 1"), 1, {a.id(), b.id()});
    QVERIFY(db->addTeam(t) > 0);
    const QString text = db->portableTeam(t.id);
    // The text form is the team name, the discipline, and for each player "Last, First" followed
    // by the club name, all separated by bars.
    QCOMPARE(text, QStringLiteral("RV \"Müller\" 1|1|Maier, Eva|RV Müller & Söhne|Huber, Ida|RV Müller & Söhne"));
    // In its own database the text finds the same team.
    QCOMPARE(db->teamFromPortable(text), t.id);

    // The same club, persons and team under other IDs.
    TuMoDB other;
    QVERIFY(other.open(fresh(QStringLiteral("andere.ldb"))));
    // A filler club shifts every ID, and the persons are added in the other order, so nothing
    // matches by ID.
    Club filler = club(QStringLiteral("RV Vorher"));
    Club same = c;
    QVERIFY(other.addVerein(filler) > 0 && other.addVerein(same) > 0);
    Athlete a2 = person(QStringLiteral("Eva"), QStringLiteral("Maier"), same.id());
    Athlete b2 = person(QStringLiteral("Ida"), QStringLiteral("Huber"), same.id());
    QVERIFY(other.addAthlete(b2) > 0 && other.addAthlete(a2) > 0);
    // The decoy has the same name but discipline 2. The twin has another name and the same players
    // in the other order.
    TuMoTeamData decoy = team(QStringLiteral("RV \"Müller\" 1"), 2, {a2.id(), b2.id()});
    TuMoTeamData twin = team(QStringLiteral("anders benannt"), 1, {b2.id(), a2.id()});
    QVERIFY(other.addTeam(decoy) > 0 && other.addTeam(twin) > 0);
    // The match goes by discipline and players, not by name or order, so the twin is found without
    // asking.
    QCOMPARE(other.teamFromPortable(text), twin.id);
    QVERIFY(questions.asked.isEmpty());
}

void TestTuMoDB::portableTeamEdgeCases()
{
    // An unknown team gives an empty name and discipline 0.
    QCOMPARE(db->portableTeam(42), QStringLiteral("|0"));
    // A player without a club part, or with an unknown club, finds no team.
    QCOMPARE(db->teamFromPortable(QStringLiteral("Team|1|Maier, Eva")), 0);
    QCOMPARE(db->teamFromPortable(QStringLiteral("Team|1|Maier, Eva|Unbekannt")), 0);
}

void TestTuMoDB::similarPortableTeamIsConfirmedByTheUser()
{
    Club c = club(QStringLiteral("RV Eins"));
    QVERIFY(db->addVerein(c) > 0);
    Athlete a = person(QStringLiteral("Eva"), QStringLiteral("Maier"), c.id());
    Athlete b = person(QStringLiteral("Ida"), QStringLiteral("Huber"), c.id());
    Athlete s = person(QStringLiteral("Udo"), QStringLiteral("Lang"), c.id());
    QVERIFY(db->addAthlete(a) > 0 && db->addAthlete(b) > 0 && db->addAthlete(s) > 0);
    // The stored team has its second player as substitute: similar, not the same.
    TuMoTeamData stored = team(QStringLiteral("RV Eins 1"), 1, {a.id(), s.id()}, {b.id()});
    QVERIFY(db->addTeam(stored) > 0);
    const QString text = QStringLiteral("RV Eins 1|1|Maier, Eva|RV Eins|Huber, Ida|RV Eins");
    ScriptedQuestions questions;
    // The queued false declines the similar team, so the lookup returns 0 after exactly one
    // question of kind "Team".
    questions.answers << false;
    QCOMPARE(db->teamFromPortable(text), 0);
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.first().kind, QStringLiteral("Team"));
    // A queued true accepts it, and the stored team's ID is returned.
    questions.answers << true;
    QCOMPARE(db->teamFromPortable(text), stored.id);
}

void TestTuMoDB::portableLocations_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("found");
    // A venue name and a club name separated by a bar find the venue. A club name alone finds the
    // club as host.
    QTest::newRow("venue") << "Sporthalle Nord|RV Eins" << "venue";
    QTest::newRow("club as host") << "RV Eins" << "club";
    // An unknown venue of a known club falls back to the club.
    QTest::newRow("unknown venue of a known club") << "Turnhalle|RV Eins" << "club";
    // Three parts, an ambiguous club name, an unknown club or an empty text find nothing.
    QTest::newRow("three parts") << "a|b|c" << "none";
    QTest::newRow("club name twice") << "RV Doppelt" << "none";
    QTest::newRow("unknown club") << "Sporthalle Nord|RV Zwei" << "none";
    QTest::newRow("no club name") << "|" << "none";
    QTest::newRow("nothing") << "" << "none";
}

void TestTuMoDB::portableLocations()
{
    QFETCH(QString, text);
    QFETCH(QString, found);
    Club eins = club(QStringLiteral("RV Eins"));
    // Two clubs with the same name make the name "RV Doppelt" ambiguous.
    Club doppelt1 = club(QStringLiteral("RV Doppelt"));
    Club doppelt2 = club(QStringLiteral("RV Doppelt"));
    QVERIFY(db->addVerein(eins) > 0 && db->addVerein(doppelt1) > 0 && db->addVerein(doppelt2) > 0);
    TuMoLocationData venue;
    venue.setName(QStringLiteral("Sporthalle Nord"));
    venue.setClub(eins.id());
    TuMoLocationData second;
    second.setName(QStringLiteral("Sporthalle"));
    second.setClub(eins.id());
    // A second venue of the same club, stored first and with a shorter name, must not be taken for
    // "Sporthalle Nord".
    QVERIFY(db->addLocation(second) > 0 && db->addLocation(venue) > 0);

    // A venue ID gives "venue|club", and a negative club ID gives the club name alone.
    QCOMPARE(db->portableLocation(venue.id()), QStringLiteral("Sporthalle Nord|RV Eins"));
    QCOMPARE(db->portableLocation(-eins.id()), QStringLiteral("RV Eins"));
    // ID 0 gives an empty text. An unknown venue 999 gives only the bar.
    QCOMPARE(db->portableLocation(0), QString());
    QCOMPARE(db->portableLocation(999), QStringLiteral("|"));

    // Maps the expected result to the venue's ID, to the negative ID of RV Eins, or to 0 for none.
    const int expected = found == QLatin1String("venue") ? venue.id() : found == QLatin1String("club") ? -eins.id() : 0;
    QCOMPARE(db->locationFromPortable(text), expected);
}

TUMO_CORE_TEST_MAIN(TestTuMoDB)
#include "tst_tumodb.moc"
