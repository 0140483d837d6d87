/*
 * Tests the register database of clubs (vereine), persons (sportler), competitions (wettkampf),
 * free names (namen) and name-icon tables such as Nations. init gives each test a freshly created
 * register.ldb, and cleanup deletes the connection and resets the global name format. Several
 * tests check the file itself through a second SQLite connection or a byte hash: a refused or
 * unchanged operation must leave the file untouched. Spies listens to all ten change and removal
 * signals, so a test can prove that a successful write signals exactly once and a failed one not
 * at all.
 */
#include "addressdb.h"
#include "kesuprops.h"
#include "nations.h"
#include "registerfixtures.h"
#include "tumocoretest.h"

#include <QSignalSpy>

using namespace fixtures;

namespace {
// The descriptor row an address database carries; the same magic value is what magic() reports for
// a newly created file.
const char *const addressDescriptor =
    "CREATE TABLE Descriptor (  magic INTEGER, version VARCHAR(128),  rdPasswd VARCHAR(16), wrPasswd VARCHAR(16) );"
    "INSERT INTO Descriptor VALUES (940829, '', '', '');";

// An older layout: vereine and sportler lack the later columns, and there are no namen or
// wettkampf tables. The club's contact is one text in Fachwart, and the person has only a birth
// year.
const char *const olderTables =
    "CREATE TABLE vereine ( ID INTEGER PRIMARY KEY,Name VARCHAR(32),Verband VARCHAR(32),Nummer VARCHAR(16),"
    "Fachwart VARCHAR(32),PLZ VARCHAR(10),Ort VARCHAR(32),Str VARCHAR(32),Tel VARCHAR(32),Email VARCHAR(64),"
    "Fax VARCHAR(32) );"
    "CREATE TABLE sportler ( Verein INTEGER,ID INTEGER PRIMARY KEY,Jahrgang INTEGER,Lizense VARCHAR(12),"
    "Vorname VARCHAR(32),Nachname  VARCHAR(32),m_w CHAR,PLZ VARCHAR(10),Ort VARCHAR(32),Str VARCHAR(32),"
    "Tel VARCHAR(32),Email VARCHAR(64) );"
    "INSERT INTO vereine (ID, Name, Fachwart) VALUES (1, 'RV Alt', 'Hans Meier');"
    "INSERT INTO sportler (Verein, ID, Jahrgang, Vorname, Nachname) VALUES (1, 1, 1987, 'Eva', 'Maier');";

// Roles are attribute bits; by default the person is an athlete only.
Athlete person(const QString &first, const QString &family, int club, int roles = Athlete::RoleAthlete)
{
    Athlete a;
    a.setFirstName(first);
    a.setFamilyName(family);
    a.setClubId(club);
    a.setAttributeBits(roles);
    return a;
}

// An application database refuses some removals; the join must not care.
class RefusingDB : public AddressDB
{
public:
    // Records each attempted removal and refuses it, so a join's result can be checked apart from
    // whether the removal succeeded.
    bool removeSportler(int id) override
    {
        tried << id;
        return false;
    }
    QList<int> tried;
};

// The signals of one record kind, counted.
struct Spies
{
    // Each spy connects when Spies is built, so only signals emitted afterwards are counted.
    explicit Spies(AddressDB *db)
        : vereinChanged(db, &AddressDB::signalVereinChanged), vereinRemoved(db, &AddressDB::signalVereinRemoved),
          sportlerChanged(db, &AddressDB::signalSportlerChanged),
          sportlerRemoved(db, &AddressDB::signalSportlerRemoved),
          wettkampfChanged(db, &AddressDB::signalWettkampfChanged),
          wettkampfRemoved(db, &AddressDB::signalWettkampfRemoved), nameChanged(db, &AddressDB::signalNameChanged),
          nameRemoved(db, &AddressDB::signalNameRemoved), iconChanged(db, &AddressDB::signalNameIconChanged),
          iconRemoved(db, &AddressDB::signalNameIconRemoved)
    {
    }
    // Sums every signal kind, so a test can show that no other kind fired besides the one it
    // expects.
    int total() const
    {
        return vereinChanged.count() + vereinRemoved.count() + sportlerChanged.count() + sportlerRemoved.count()
               + wettkampfChanged.count() + wettkampfRemoved.count() + nameChanged.count() + nameRemoved.count()
               + iconChanged.count() + iconRemoved.count();
    }
    QSignalSpy vereinChanged, vereinRemoved, sportlerChanged, sportlerRemoved, wettkampfChanged, wettkampfRemoved,
        nameChanged, nameRemoved, iconChanged, iconRemoved;
};
}

class TestAddressDB : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newFileBecomesAnAddressDatabase();
    void otherFilesAreRefused_data();
    void otherFilesAreRefused();
    void olderFileIsCompletedOnce();
    void lockedFileIsNotUpgraded();
    void writesSignalOnce_data();
    void writesSignalOnce();
    void failedWritesKeepSqliteMessageAndStayQuiet_data();
    void failedWritesKeepSqliteMessageAndStayQuiet();
    void updatesWithoutIdAreRefused();
    void newClubBeyondTheIdRangeIsRefused_data();
    void newClubBeyondTheIdRangeIsRefused();
    void clubRemovalRefusals_data();
    void clubRemovalRefusals();
    void clubRemovalNeedsAReadableRegister();
    void removeAllClubsOnlyWithoutPersons();
    void joinKeepsTheSmallerId_data();
    void joinKeepsTheSmallerId();
    void joinIgnoresARefusedRemoval();
    void contactPersonOfAClub();
    void clubReferencesAtTheIntegerLimitNameNoClub();
    void personWithClubData();
    void personSearchesByRoleAndClub();
    void filterValuesMatchOnlyThemselves();
    void portableTextsLeadBack();
    void portableTextsFindOnlyUniqueEntries_data();
    void portableTextsFindOnlyUniqueEntries();
    void portableTextsTravelToAnotherDatabase();
    void nameIconRemovalSignalsTheOldEntry();
    void freeNamesAreSortedAndSimplified();
    void labelTexts_data();
    void labelTexts();

private:
    AddressDB *db = nullptr;
    QString path;
};

void TestAddressDB::init()
{
    // A leftover file is removed first, so every test starts from a newly created database.
    path = fresh(QStringLiteral("register.ldb"));
    db = new AddressDB;
    QVERIFY(db->open(path));
    // A new file needs no upgrade, so there are no notices and no open error.
    QVERIFY(db->takeNotices().isEmpty());
    QVERIFY(db->openError().isEmpty());
}

void TestAddressDB::cleanup()
{
    delete db;
    db = nullptr;
    // portableTextsLeadBack changes this process-wide setting; resetting it keeps later tests on
    // format 0.
    KesuProps::setNameFormat(0);
}

void TestAddressDB::newFileBecomesAnAddressDatabase()
{
    QCOMPARE(db->magic(), 940829);
    // The tables appear in creation order, Descriptor first.
    QCOMPARE(tableNames(path), (QStringList{"Descriptor", "vereine", "sportler", "namen", "wettkampf"}));
    QVERIFY(!db->isWriteLocked());
    QVERIFY(!db->isReadLocked());
    db->close();

    // Reopening an existing current file still emits newDB once. It must not write anything: both
    // the schema version and the file's hash stay the same.
    const QString schema = rawRows(path, "PRAGMA schema_version;").value(0).value(0);
    const QByteArray before = fileHash(path);
    AddressDB again;
    QSignalSpy opened(&again, &KesuDB::newDB);
    QVERIFY(again.open(path));
    QCOMPARE(opened.count(), 1);
    again.close();
    QCOMPARE(rawRows(path, "PRAGMA schema_version;").value(0).value(0), schema);
    QCOMPARE(fileHash(path), before);
    QVERIFY(again.takeNotices().isEmpty());
}

void TestAddressDB::otherFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("setup");
    QTest::addColumn<bool>("garbage");
    // Three files that are not address databases: a descriptor with a different magic, tables
    // without a descriptor, and bytes that are no SQLite file.
    QTest::newRow("application database")
        << QByteArray("CREATE TABLE Descriptor (  magic INTEGER, version VARCHAR(128),  rdPasswd VARCHAR(16), "
                      "wrPasswd VARCHAR(16) ); INSERT INTO Descriptor VALUES (202201, '', '', '');")
        << false;
    QTest::newRow("tables without descriptor") << QByteArray("CREATE TABLE fremd (a); INSERT INTO fremd VALUES (1);")
                                               << false;
    QTest::newRow("no database at all") << QByteArray() << true;
}

void TestAddressDB::otherFilesAreRefused()
{
    QFETCH(QByteArray, setup);
    QFETCH(bool, garbage);
    const QString other = fresh(QStringLiteral("other.ldb"));
    if (garbage)
        QVERIFY(writeGarbage(other));
    else
        QVERIFY(rawExec(other, setup.constData()));
    const QByteArray before = fileHash(other);

    AddressDB foreign;
    QVERIFY(!foreign.open(other));
    QVERIFY(!foreign.isOpen());
    QCOMPARE(foreign.lastErrorText(), QStringLiteral("Dies ist keine Datenbank vom erforderlichen Typ!"));
    // openError prefixes the path and an HTML line break to the same message that lastErrorText
    // gives.
    QCOMPARE(foreign.openError(), other + QStringLiteral("<br>Dies ist keine Datenbank vom erforderlichen Typ!"));
    // A refused file is left byte for byte as it was.
    QCOMPARE(fileHash(other), before);
}

void TestAddressDB::olderFileIsCompletedOnce()
{
    delete db;
    db = nullptr;
    path = fresh(QStringLiteral("older.ldb"));
    QVERIFY(rawExec(path, addressDescriptor));
    QVERIFY(rawExec(path, olderTables));

    {
        // Scoped so this connection closes before the upgraded file is hashed.
        AddressDB older;
        QVERIFY(older.open(path));
        const QList<KesuNotice> notices = older.takeNotices();
        // The upgrade of the older file reports exactly one notice.
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().title, QStringLiteral("Sportler Daten"));
        QVERIFY(older.hasTable(QStringLiteral("namen")));
        QVERIFY(older.hasTable(QStringLiteral("wettkampf")));
        KesuDBResult columns;
        QVERIFY(older.columns("vereine", &columns));
        // The upgrade adds the missing tables and the newer vereine columns.
        QVERIFY(columns.columns.contains(QStringLiteral("Nation")) && columns.columns.contains(QStringLiteral("Logo")));
        Athlete eva;
        QVERIFY(older.getAthlete(eva, 1));
        // A stored person with no role bits is read as an athlete.
        QVERIFY(eva.isAthlete());
        // A stored birth year becomes 1 January of that year: 1987 gives 1987-01-01.
        QCOMPARE(eva.birthday(), QDate(1987, 1, 1));
        Club alt;
        QVERIFY(older.getVerein(alt, 1));
        // The single Fachwart text is split, and its last word becomes the contact's family name.
        QCOMPARE(alt.contact().familyName(), QStringLiteral("Meier"));
    }
    const QByteArray before = fileHash(path);
    AddressDB again;
    QVERIFY(again.open(path));
    // The second open finds nothing to upgrade: no notice, and the file hash is unchanged.
    QVERIFY(again.takeNotices().isEmpty());
    again.close();
    QCOMPARE(fileHash(path), before);
}

void TestAddressDB::lockedFileIsNotUpgraded()
{
    delete db;
    db = nullptr;
    path = fresh(QStringLiteral("locked.ldb"));
    QVERIFY(rawExec(path, addressDescriptor));
    QVERIFY(rawExec(path, olderTables));
    {
        // Scoped so the write password is stored and this plain connection is closed before
        // AddressDB opens the file.
        KesuDB plain;
        QVERIFY(plain.open(path));
        QVERIFY(plain.setWritePassword("geheim"));
    }
    AddressDB locked;
    QVERIFY(locked.open(path));
    // With a write password set, the file opens write-locked: it is still readable but not
    // upgraded, and no notice is given.
    QVERIFY(locked.isWriteLocked());
    QVERIFY(!locked.hasTable(QStringLiteral("namen")));
    QVERIFY(locked.takeNotices().isEmpty());
    Club alt;
    QVERIFY(locked.getVerein(alt, 1));
}

void TestAddressDB::writesSignalOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("club") << "club";
    QTest::newRow("person") << "person";
    QTest::newRow("competition") << "competition";
    QTest::newRow("name-and-icon") << "nameicon";
    QTest::newRow("free name") << "name";
}

void TestAddressDB::writesSignalOnce()
{
    QFETCH(QString, kind);
    // For each kind one record is added, updated and removed. That yields two changed signals and
    // one removed signal, all carrying the record's ID, and a total of three.
    Spies spies(db);
    QSignalSpy *changed = nullptr;
    QSignalSpy *removed = nullptr;
    int id = 0;
    if (kind == QLatin1String("club")) {
        Club c = club(QStringLiteral("RV Musterstadt"));
        id = db->addVerein(c);
        c.setNumber(QStringLiteral("1"));
        QVERIFY(db->updateVerein(c));
        QVERIFY(db->removeVerein(id));
        changed = &spies.vereinChanged;
        removed = &spies.vereinRemoved;
    } else if (kind == QLatin1String("person")) {
        Athlete a = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 1);
        id = db->addAthlete(a);
        a.setCity(QStringLiteral("Ulm"));
        QVERIFY(db->updateAthlete(a));
        QVERIFY(db->removeSportler(id));
        changed = &spies.sportlerChanged;
        removed = &spies.sportlerRemoved;
    } else if (kind == QLatin1String("competition")) {
        Competition c;
        c.name = QStringLiteral("Pokal");
        id = db->addCompetition(c);
        c.place = QStringLiteral("Ulm");
        QVERIFY(db->updateCompetition(c));
        QVERIFY(db->removeWettkampf(id));
        changed = &spies.wettkampfChanged;
        removed = &spies.wettkampfRemoved;
    } else if (kind == QLatin1String("nameicon")) {
        // The name-icon table must exist first. Its signals carry the NameIcon rather than an ID,
        // so this kind is checked here and returns early.
        QVERIFY(Nations().NameIcon::createTable(db));
        Nations n;
        n.setName(QStringLiteral("GER"));
        id = db->addNameIcon(n);
        n.setLongName(QStringLiteral("Germany"));
        QVERIFY(db->updateNameIcon(n));
        QVERIFY(db->removeNameIcon(n));
        QCOMPARE(spies.iconChanged.count(), 2);
        QCOMPARE(spies.iconRemoved.count(), 1);
        QCOMPARE(spies.total(), 3);
        // The second changed signal carries the entry as updated.
        QCOMPARE(spies.iconChanged.at(1).at(0).value<NameIcon>().longName(), QStringLiteral("Germany"));
        return;
    } else {
        NameEntry entry(QStringLiteral("Kasse"), 0);
        id = db->addName(entry);
        // addName also stores the new ID in the entry.
        QCOMPARE(entry.id(), id);
        entry.setName(QStringLiteral("Kasse 2"));
        QVERIFY(db->updateName(entry));
        QVERIFY(db->removeName(id));
        changed = &spies.nameChanged;
        removed = &spies.nameRemoved;
    }
    verifyWrittenAndRemoved(*changed, *removed, id);
    QCOMPARE(spies.total(), 3);
}

void TestAddressDB::failedWritesKeepSqliteMessageAndStayQuiet_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("updateError");
    // Per kind: the table that gets locked, and the message a failed update leaves, which is the
    // method name followed by the SQLite message.
    QTest::newRow("club") << "club" << "vereine" << "updateVerein(): gesperrt";
    QTest::newRow("person") << "person" << "sportler" << "updateAthlete(): gesperrt";
    QTest::newRow("competition") << "competition" << "wettkampf" << "updateCompetition(): gesperrt";
    QTest::newRow("name-and-icon") << "nameicon" << "Nations" << "updateNameIcon(): gesperrt";
    QTest::newRow("free name") << "name" << "namen" << "updateName(): gesperrt";
}

void TestAddressDB::failedWritesKeepSqliteMessageAndStayQuiet()
{
    QFETCH(QString, kind);
    QFETCH(QString, table);
    QFETCH(QString, updateError);
    // Every record exists before the triggers are created, so the update and the removal each have
    // a real target.
    QVERIFY(Nations().NameIcon::createTable(db));
    Club c = club(QStringLiteral("RV Musterstadt"));
    Athlete a = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 0);
    Competition event;
    event.name = QStringLiteral("Pokal");
    Nations n;
    n.setName(QStringLiteral("GER"));
    NameEntry entry(QStringLiteral("Kasse"), 0);
    QVERIFY(db->addVerein(c) > 0 && db->addAthlete(a) > 0 && db->addCompetition(event) > 0);
    QVERIFY(db->addNameIcon(n) > 0 && db->addName(entry) > 0);
    // From here on, inserts and deletes on the chosen table abort with "gesperrt".
    QVERIFY(lockWrites(db, table));

    Spies spies(db);
    bool updated = true;
    bool removed = true;
    int added = 0;
    if (kind == QLatin1String("club")) {
        Club more = club(QStringLiteral("RV Beispielheim"));
        added = db->addVerein(more);
        QCOMPARE(db->lastErrorText(), QStringLiteral("gesperrt"));
        updated = db->updateVerein(c);
        QCOMPARE(db->lastErrorText(), updateError);
        removed = db->removeVerein(c.id());
    } else if (kind == QLatin1String("person")) {
        Athlete more = a;
        added = db->addAthlete(more);
        // A failed addAthlete leaves the person's ID at -1.
        QCOMPARE(more.id(), -1);
        updated = db->updateAthlete(a);
        QCOMPARE(db->lastErrorText(), updateError);
        removed = db->removeSportler(a.id());
    } else if (kind == QLatin1String("competition")) {
        Competition more = event;
        added = db->addCompetition(more);
        updated = db->updateCompetition(event);
        QCOMPARE(db->lastErrorText(), updateError);
        removed = db->removeWettkampf(event.id);
    } else if (kind == QLatin1String("nameicon")) {
        Nations more = n;
        added = db->addNameIcon(more);
        updated = db->updateNameIcon(n);
        QCOMPARE(db->lastErrorText(), updateError);
        removed = db->removeNameIcon(n);
        // A refused removal leaves the Nations entry as it was; a successful removal clears it, as
        // nameIconRemovalSignalsTheOldEntry shows.
        QCOMPARE(n.name(), QStringLiteral("GER"));
    } else {
        NameEntry more(QStringLiteral("Mehr"), 0);
        added = db->addName(more);
        updated = db->updateName(entry);
        QCOMPARE(db->lastErrorText(), updateError);
        removed = db->removeName(entry.id());
    }
    QCOMPARE(added, -1);
    QVERIFY(!updated);
    QVERIFY(!removed);
    // After the removal, the last error is SQLite's message without a method prefix.
    QCOMPARE(db->lastErrorText(), QStringLiteral("gesperrt"));
    // No write emitted any signal.
    QCOMPARE(spies.total(), 0);
}

void TestAddressDB::updatesWithoutIdAreRefused()
{
    QVERIFY(Nations().NameIcon::createTable(db));
    Spies spies(db);
    // Any ID of 0 or less is refused before the file is touched.
    const QString index = QStringLiteral("Der angegebene Index ist ungültig (<=0).");
    Club c = club(QStringLiteral("RV"));
    QVERIFY(!db->updateVerein(c));
    QCOMPARE(db->lastErrorText(), QStringLiteral("updateVerein(): ") + index);
    Athlete a = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 1);
    QVERIFY(!db->updateAthlete(a));
    QCOMPARE(db->lastErrorText(), QStringLiteral("updateAthlete(): ") + index);
    Competition event;
    QVERIFY(!db->updateCompetition(event));
    QCOMPARE(db->lastErrorText(), QStringLiteral("updateCompetition(): ") + index);
    NameEntry entry(QStringLiteral("Kasse"), 0);
    QVERIFY(!db->updateName(entry));
    QCOMPARE(db->lastErrorText(), QStringLiteral("updateName(): ") + index);
    Nations n;
    QVERIFY(!db->updateNameIcon(n));
    // The name-icon update reports a different text from the other updates.
    QCOMPARE(db->lastErrorText(), QStringLiteral("updateNameIcon(): failed"));
    // Removals with ID 0, and of a Nations entry that was never stored, all return false.
    for (bool removed : {db->removeSportler(0), db->removeWettkampf(0), db->removeNameIcon(n), db->removeVerein(0)}) {
        QVERIFY(!removed);
        QCOMPARE(db->lastErrorText(), index);
    }
    QCOMPARE(spies.total(), 0);
    // Nothing was written to any of these tables.
    QCOMPARE(db->count("vereine") + db->count("sportler") + db->count("wettkampf"), 0);
}

void TestAddressDB::newClubBeyondTheIdRangeIsRefused_data()
{
    lastIdRows();
}

void TestAddressDB::newClubBeyondTheIdRangeIsRefused()
{
    QFETCH(QString, last);
    Club first = club(QStringLiteral("Erster Verein"));
    // The first club in an empty table gets ID 1.
    QCOMPARE(db->addVerein(first), 1);
    // The raw insert puts a club at the ID under test, beyond where the next ID would still fit.
    QVERIFY(rawExec(path, QStringLiteral("INSERT INTO vereine ( ID, Name ) VALUES ( %1, 'Letzter Verein' );")
                              .arg(last).toUtf8().constData()));
    const char *const stored = "SELECT ID, Name FROM vereine ORDER BY ID;";
    const QList<QStringList> before = rawRows(path, stored);
    const QByteArray hash = fileHash(path);

    Spies spies(db);
    Club next = club(QStringLiteral("Neuer Verein"));
    // The new club is refused with -1, and its ID stays below 1.
    QCOMPARE(db->addVerein(next), -1);
    QCOMPARE(db->lastErrorText(), idRangeRefusal(QStringLiteral("vereine")));
    QVERIFY(next.id() < 1);
    // Saving it again does not write it under any stored club's ID.
    QVERIFY(!db->updateVerein(next));
    QCOMPARE(spies.total(), 0);
    // Neither the rows nor the file's bytes changed, and club 1 is still readable.
    QCOMPARE(rawRows(path, stored), before);
    QCOMPARE(fileHash(path), hash);
    Club kept;
    QVERIFY(db->getVerein(kept, 1));
    QCOMPARE(kept.name(), QStringLiteral("Erster Verein"));
}

void TestAddressDB::clubRemovalRefusals_data()
{
    QTest::addColumn<int>("roles");
    QTest::addColumn<bool>("ofThisClub");
    QTest::addColumn<bool>("removed");
    // Any person of the club blocks its removal, whatever roles the person has, even none. Only a
    // person of another club lets the removal go ahead.
    QTest::newRow("athlete") << int(Athlete::RoleAthlete) << true << false;
    QTest::newRow("commissaire only") << int(Athlete::RoleCommissaire) << true << false;
    QTest::newRow("responsible only") << int(Athlete::RoleResponsible) << true << false;
    QTest::newRow("no role") << 0 << true << false;
    QTest::newRow("person of another club") << int(Athlete::RoleAthlete) << false << true;
}

void TestAddressDB::clubRemovalRefusals()
{
    QFETCH(int, roles);
    QFETCH(bool, ofThisClub);
    QFETCH(bool, removed);
    Club mine = club(QStringLiteral("RV Musterstadt"));
    Club other = club(QStringLiteral("RV Beispielheim"));
    QVERIFY(db->addVerein(mine) > 0 && db->addVerein(other) > 0);
    Athlete member = person(QStringLiteral("Eva"), QStringLiteral("Maier"), ofThisClub ? mine.id() : other.id(), roles);
    QVERIFY(db->addAthlete(member) > 0);

    QSignalSpy spy(db, &AddressDB::signalVereinRemoved);
    QCOMPARE(db->removeVerein(mine.id()), removed);
    QCOMPARE(spy.count(), removed ? 1 : 0);
    if (!removed)
        QCOMPARE(db->lastErrorText(), QStringLiteral("Dem Verein sind noch Sportler zugeordnet!"));
    Club stillThere;
    QCOMPARE(db->getVerein(stillThere, mine.id()), !removed);

    // A club that does not exist is removed without complaint.
    QVERIFY(db->removeVerein(999));
    QCOMPARE(spy.count(), removed ? 2 : 1);
}

void TestAddressDB::clubRemovalNeedsAReadableRegister()
{
    Club mine = club(QStringLiteral("RV Musterstadt"));
    QVERIFY(db->addVerein(mine) > 0);
    // With sportler renamed, the member check cannot run. The removal is then refused with
    // SQLite's message, and the club is kept.
    QVERIFY(db->exec(QStringLiteral("ALTER TABLE sportler RENAME TO sportler_weg;")));
    QSignalSpy spy(db, &AddressDB::signalVereinRemoved);
    QVERIFY(!db->removeVerein(mine.id()));
    QCOMPARE(db->lastErrorText(), QStringLiteral("no such table: sportler"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(db->count("vereine"), 1);
}

void TestAddressDB::removeAllClubsOnlyWithoutPersons()
{
    Club a = club(QStringLiteral("A"));
    Club b = club(QStringLiteral("B"));
    db->addVerein(a);
    db->addVerein(b);
    Athlete loose = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 0);
    db->addAthlete(loose);
    QSignalSpy spy(db, &AddressDB::signalVereinRemoved);
    // removeAllVereine is refused while any person exists, even one with club 0.
    QVERIFY(!db->removeAllVereine());
    QCOMPARE(db->lastErrorText(), QStringLiteral("Dem Verein sind noch Sportler zugeordnet!"));
    QCOMPARE(db->count("vereine"), 2);
    QVERIFY(db->removeSportler(loose.id()));
    QVERIFY(db->removeAllVereine());
    QCOMPARE(db->count("vereine"), 0);
    // A successful removeAllVereine emits one removed signal, with ID 0 rather than the IDs of the
    // clubs.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 0);
}

void TestAddressDB::joinKeepsTheSmallerId_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("kept");
    QTest::addColumn<int>("removed");
    // An ID of 0 counts as absent. The smaller of two different non-zero IDs is kept and the other
    // removed, so (9, 4) keeps 4 and removes 9. Equal IDs, or a 0, remove nothing.
    QTest::newRow("same") << 5 << 5 << 5 << 0;
    QTest::newRow("first zero") << 0 << 5 << 5 << 0;
    QTest::newRow("second zero") << 5 << 0 << 5 << 0;
    QTest::newRow("both zero") << 0 << 0 << 0 << 0;
    QTest::newRow("larger first") << 9 << 4 << 4 << 9;
    QTest::newRow("smaller first") << 4 << 9 << 4 << 9;
}

void TestAddressDB::joinKeepsTheSmallerId()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, kept);
    QFETCH(int, removed);
    // Persons 4, 5 and 9 are stored under explicit IDs through a bound parameter.
    for (int id : {4, 5, 9}) {
        QVERIFY(db->exec(QStringLiteral("INSERT INTO sportler (Verein, ID, Vorname, Nachname) VALUES (1, ?, 'Eva', 'Maier');"),
                         {id}));
    }
    QSignalSpy spy(db, &AddressDB::signalSportlerRemoved);
    QCOMPARE(db->joinSportler(a, b), kept);
    // wasJoined is true only when the join removed a record.
    QCOMPARE(db->wasJoined(), removed != 0);
    QCOMPARE(spy.count(), removed ? 1 : 0);
    QCOMPARE(db->count("sportler"), removed ? 2 : 3);
    if (removed) {
        Athlete gone;
        QVERIFY(!db->getAthlete(gone, removed));
    }
}

void TestAddressDB::joinIgnoresARefusedRemoval()
{
    RefusingDB refusing;
    QVERIFY(refusing.open(fresh(QStringLiteral("refusing.ldb"))));
    // In an empty file the join still returns 4 and reports a join, even though removal of 9 was
    // tried and refused.
    QCOMPARE(refusing.joinSportler(9, 4), 4);
    QVERIFY(refusing.wasJoined());
    QCOMPARE(refusing.tried, QList<int>{9});
    // Joining an ID with itself tries no removal.
    QCOMPARE(refusing.joinSportler(4, 4), 4);
    QVERIFY(!refusing.wasJoined());
}

void TestAddressDB::contactPersonOfAClub()
{
    Club c = club(QStringLiteral("RV Musterstadt"));
    c.setNation(QStringLiteral("GER"));
    c.contact().setFullName(QStringLiteral("Hans Meier"));
    c.contact().setEmail(QStringLiteral("hm@example.org"));
    QVERIFY(db->addVerein(c) > 0);

    Athlete contact;
    // A negative ID names a club's contact person. getPerson(-clubId) builds the person from the
    // club: the full name split, email, club ID, nation, attribute text "F" and ID 0.
    QVERIFY(db->getPerson(contact, -c.id()));
    QCOMPARE(contact.firstName(), QStringLiteral("Hans"));
    QCOMPARE(contact.familyName(), QStringLiteral("Meier"));
    QCOMPARE(contact.email(), QStringLiteral("hm@example.org"));
    QCOMPARE(contact.attributesText(), QStringLiteral("F"));
    QCOMPARE(contact.clubId(), c.id());
    QCOMPARE(contact.nation(), QStringLiteral("GER"));
    QCOMPARE(contact.id(), 0);

    Athlete missing;
    // An unknown club returns false but still resets the attributes and the club ID.
    QVERIFY(!db->getPerson(missing, -99));
    QCOMPARE(missing.attributesText(), QStringLiteral("F"));
    QCOMPARE(missing.clubId(), 0);

    Athlete untouched = person(QStringLiteral("Un"), QStringLiteral("Changed"), 3);
    // ID 0 returns false and leaves the given person unchanged.
    QVERIFY(!db->getPerson(untouched, 0));
    QCOMPARE(untouched.familyName(), QStringLiteral("Changed"));
}

// Minus the lowest int is no int: a reference stored as it names no club, not even one a
// damaged file keeps under that very number.
void TestAddressDB::clubReferencesAtTheIntegerLimitNameNoClub()
{
    // A club is stored at INT_MIN itself; neither lookups nor portable texts may resolve to it.
    QVERIFY(db->exec(QStringLiteral("INSERT INTO vereine (ID, Name, Fachwart) VALUES (?, 'RV Tief', 'Hans Meier');"),
                     {INT_MIN}));
    Athlete contact;
    QVERIFY(!db->getPerson(contact, INT_MIN));
    QVERIFY(contact.familyName().isEmpty());
    QCOMPARE(db->portablePerson(INT_MIN), QString());
    QCOMPARE(db->personFromPortable(QStringLiteral("RV Tief")), 0);
}

void TestAddressDB::personWithClubData()
{
    Club c = club(QStringLiteral("RV Musterstadt"));
    c.setFederation(QStringLiteral("WTB"));
    db->addVerein(c);
    Athlete member = person(QStringLiteral("Eva"), QStringLiteral("Maier"), c.id());
    db->addAthlete(member);
    Athlete loner = person(QStringLiteral("Otto"), QStringLiteral("Huber"), 0);
    db->addAthlete(loner);

    ExpandedAthlete expanded;
    // The expanded person also carries its club's name and federation.
    QVERIFY(db->getExpandedAthlete(expanded, member.id()));
    QCOMPARE(expanded.familyName(), QStringLiteral("Maier"));
    QCOMPARE(expanded.clubName(), QStringLiteral("RV Musterstadt"));
    QCOMPARE(expanded.clubFederation(), QStringLiteral("WTB"));
    // A person without a club returns false, but the person's own fields are still filled and the
    // club fields are empty.
    QVERIFY(!db->getExpandedAthlete(expanded, loner.id()));
    QCOMPARE(expanded.familyName(), QStringLiteral("Huber"));
    QVERIFY(expanded.clubName().isEmpty());
}

void TestAddressDB::personSearchesByRoleAndClub()
{
    Club c = club(QStringLiteral("RV Musterstadt"));
    db->addVerein(c);
    Athlete a = person(QStringLiteral("Anna"), QStringLiteral("Zeller"), c.id(), Athlete::RoleAthlete);
    Athlete k = person(QStringLiteral("Karl"), QStringLiteral("Adler"), c.id(), Athlete::RoleCommissaire);
    Athlete r = person(QStringLiteral("Rita"), QStringLiteral("Berg"), 0, Athlete::RoleResponsible | Athlete::RoleAthlete);
    db->addAthlete(a);
    db->addAthlete(k);
    db->addAthlete(r);
    auto names = [](const KesuDBList<Athlete> &list) {
        QStringList out;
        for (const Athlete &p : list)
            out << p.familyName();
        return out;
    };
    KesuDBList<Athlete> list;
    // getAthletes lists only persons with the athlete role, from any club, sorted by family name.
    QVERIFY(db->getAthletes(list, nullptr, Athlete::ByFamilyName));
    QCOMPARE(names(list), (QStringList{"Berg", "Zeller"}));
    QVERIFY(db->getCommissaires(list));
    QCOMPARE(names(list), QStringList{"Adler"});
    QVERIFY(db->getResponsibles(list));
    QCOMPARE(names(list), QStringList{"Berg"});
    Athlete ofClub;
    ofClub.setClubId(c.id());
    // getPersons filters by the club set in the filter and returns every role.
    QVERIFY(db->getPersons(list, &ofClub, Athlete::ByFamilyName));
    QCOMPARE(names(list), (QStringList{"Adler", "Zeller"}));
}

void TestAddressDB::filterValuesMatchOnlyThemselves()
{
    // Club names that look like column names, or that hold special characters, are matched as
    // values and find only themselves.
    for (const QString &name : {QStringLiteral("RV Musterstadt"), QStringLiteral("Name"), QStringLiteral("ID"),
                                QStringLiteral("Müller & Söhne")}) {
        Club c = club(name);
        QVERIFY(db->addVerein(c) > 0);
    }
    for (const QString &name : {QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("Müller & Söhne")}) {
        const Club filter = club(name);
        KesuDBList<Club> found;
        QVERIFY(db->getVereine(found, &filter));
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().name(), name);
    }
    // A first name built of quotes and OR finds only its own person when used as a filter.
    Athlete trick = person(QStringLiteral("x\" OR \"1\"=\"1"), QStringLiteral("x\" OR \"1\"=\"1"), 1);
    Athlete plain = person(QStringLiteral("Eva"), QStringLiteral("Maier"), 1);
    db->addAthlete(plain);
    db->addAthlete(trick);
    Athlete filter;
    filter.setFirstName(trick.firstName());
    KesuDBList<Athlete> found;
    QVERIFY(db->getPersons(found, &filter));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().id(), trick.id());
}

void TestAddressDB::portableTextsLeadBack()
{
    Club c = club(QStringLiteral("RV Musterstadt"));
    db->addVerein(c);
    Athlete eva = person(QStringLiteral("Eva"), QStringLiteral("Maier"), c.id());
    db->addAthlete(eva);
    // The portable text is "family, first|club" under either name format.
    for (int format : {0, 1}) {
        KesuProps::setNameFormat(format);
        const QString text = db->portablePerson(eva.id());
        QCOMPARE(text, QStringLiteral("Maier, Eva|RV Musterstadt"));
        QCOMPARE(db->personFromPortable(text), eva.id());
    }
    // A club alone is written as its name and read back as minus its ID.
    QCOMPARE(db->portablePerson(-c.id()), QStringLiteral("RV Musterstadt"));
    QCOMPARE(db->personFromPortable(QStringLiteral("RV Musterstadt")), -c.id());
    QCOMPARE(db->portablePerson(0), QString());
    // Reading simplifies whitespace around and inside the parts.
    QCOMPARE(db->personFromPortable(QStringLiteral("  Maier,  Eva |  RV   Musterstadt ")), eva.id());
}

void TestAddressDB::portableTextsFindOnlyUniqueEntries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // Only a text naming exactly one stored entry resolves; too many parts, empty parts, unknown
    // names and quote tricks all give 0.
    QTest::newRow("three parts") << "Maier, Eva|RV Musterstadt|x" << "0";
    QTest::newRow("empty text, one club") << "" << "0";
    QTest::newRow("no names, one person") << "|RV Musterstadt" << "0";
    QTest::newRow("bar only") << "|" << "0";
    QTest::newRow("unknown club") << "Maier, Eva|RV Beispielheim" << "0";
    QTest::newRow("unknown person") << "Huber, Otto|RV Musterstadt" << "0";
    QTest::newRow("quote trick club") << "x\" OR \"1\"=\"1" << "0";
    QTest::newRow("quote trick person") << "x\" OR \"1\"=\"1|RV Musterstadt" << "0";
    QTest::newRow("club") << "RV Musterstadt" << "club";
    QTest::newRow("person") << "Maier, Eva|RV Musterstadt" << "person";
}

void TestAddressDB::portableTextsFindOnlyUniqueEntries()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    Club c = club(QStringLiteral("RV Musterstadt"));
    db->addVerein(c);
    Athlete eva = person(QStringLiteral("Eva"), QStringLiteral("Maier"), c.id());
    db->addAthlete(eva);
    // Maps the expectation to minus the club ID, the person ID, or 0.
    const int wanted = expected == QLatin1String("club") ? -c.id() : expected == QLatin1String("person") ? eva.id() : 0;
    QCOMPARE(db->personFromPortable(text), wanted);

    // A second club of the same name makes every text ambiguous.
    Club twin = club(QStringLiteral("RV Musterstadt"));
    db->addVerein(twin);
    // With a second club of the same name, every text is ambiguous and gives 0.
    QCOMPARE(db->personFromPortable(text), 0);
}

void TestAddressDB::portableTextsTravelToAnotherDatabase()
{
    Club c = club(QStringLiteral("Müller & Söhne \"RV\""));
    db->addVerein(c);
    Athlete eva = person(QStringLiteral("Eva-Maria"), QStringLiteral("Maier"), c.id());
    db->addAthlete(eva);
    // Written from this database, the text is read in another one whose IDs differ. It resolves
    // there by names alone, including quotes and an ampersand in the club name.
    const QString text = db->portablePerson(eva.id());

    AddressDB other;
    QVERIFY(other.open(fresh(QStringLiteral("other-register.ldb"))));
    Club filler = club(QStringLiteral("Erster"));
    other.addVerein(filler);
    Club copy = club(c.name());
    other.addVerein(copy);
    Athlete otherEva = person(QStringLiteral("Eva-Maria"), QStringLiteral("Maier"), copy.id());
    Athlete otto = person(QStringLiteral("Otto"), QStringLiteral("Huber"), copy.id());
    other.addAthlete(otto);
    other.addAthlete(otherEva);
    QVERIFY(otherEva.id() != eva.id());
    QCOMPARE(other.personFromPortable(text), otherEva.id());
}

void TestAddressDB::nameIconRemovalSignalsTheOldEntry()
{
    // Creating the Nations table also fills it with entries.
    QVERIFY(Nations().createTable(db));
    Nations ger = Nations::fromName(db, QStringLiteral("GER"));
    QSignalSpy spy(db, &AddressDB::signalNameIconRemoved);
    QVERIFY(db->removeNameIcon(ger));
    QCOMPARE(spy.count(), 1);
    const NameIcon announced = spy.at(0).at(0).value<NameIcon>();
    // The signal carries the entry as it was before removal, while the passed object is cleared to
    // ID 0 and an empty name.
    QCOMPARE(announced.id(), 13);
    QCOMPARE(announced.name(), QStringLiteral("GER"));
    QCOMPARE(announced.tableName(), QStringLiteral("Nations"));
    QCOMPARE(ger.id(), 0);
    QVERIFY(ger.name().isEmpty());

    const Nations aut = Nations::fromName(db, QStringLiteral("AUT"));
    QVERIFY(db->removeNameIcon(aut));
    // A const entry keeps its ID after removal.
    QCOMPARE(aut.id(), 3);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(db->count("Nations"), 34);
}

void TestAddressDB::freeNamesAreSortedAndSimplified()
{
    for (const QString &name : {QStringLiteral("  Zoe   Ziegler "), QStringLiteral("Anna \"A\" & B")}) {
        NameEntry entry(name, 0);
        // Names are stored with whitespace simplified; quotes and the ampersand are kept.
        QVERIFY(db->addName(entry) > 0);
    }
    QList<NameEntry> names;
    QVERIFY(db->getNamen(names));
    QCOMPARE(names.size(), 2);
    // getNamen returns the names sorted by name.
    QCOMPARE(names.at(0).name(), QStringLiteral("Anna \"A\" & B"));
    QCOMPARE(names.at(1).name(), QStringLiteral("Zoe Ziegler"));
    QVERIFY(names.at(0).id() > 0);
    // A negative ID given to NameEntry becomes 0.
    QCOMPARE(NameEntry(QStringLiteral("x"), -4).id(), 0);
}

void TestAddressDB::labelTexts_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Anprechpartner:";
    QTest::newRow("1") << 1 << "Fachwart:";
    QTest::newRow("2") << 2 << "Str.:";
    QTest::newRow("6") << 6 << "Fax.:";
    QTest::newRow("8") << 8 << "Starter";
    QTest::newRow("11") << 11 << "geboren:";
    QTest::newRow("12") << 12 << "m";
    QTest::newRow("13") << 13 << "w";
    QTest::newRow("15") << 15 << "Jahrgang";
    QTest::newRow("17") << 17 << "Nation";
    QTest::newRow("18") << 18 << "???";
    QTest::newRow("-1") << -1 << "???";
}

void TestAddressDB::labelTexts()
{
    QFETCH(int, number);
    QFETCH(QString, text);
    QCOMPARE(AddressDB::labelText(number), text);
}

TUMO_CORE_TEST_MAIN(TestAddressDB)
#include "tst_addressdb.moc"
