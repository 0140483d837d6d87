/*
 * Checks that a damaged row in a register table is left out of the athlete, team and venue
 * listings and reported once, in one warning through the scripted prompter. init opens a fresh
 * numbered database file, makes it the global database for KesuProps, attaches a DamagedRowNotice
 * to a parent widget and stores one club. cleanup deletes the widget, and with it the notice and
 * the listings, before unsetting and deleting the database. Each test stores records, spoils a
 * numeric column with raw SQL and builds a listing. The warning must come only after the fill, and
 * a file hash shows the row is left untouched.
 */
#include "../datastore/registerfixtures.h"
#include "damagedrownotice.h"
#include "kesuprops.h"
#include "sportlerlisting.h"
#include "tumodb.h"
#include "tumolocationlisting.h"
#include "tumoteamlisting.h"
#include "tumotest.h"

#include <QSignalSpy>
#include <QTreeWidget>

// The notice of damaged rows over the listings of the register: one damaged row does not
// empty a listing, and the user hears of it once.
class TestDamagedRowNotice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void damagedRowIsLeftOutOfTheListingAndToldOnce_data();
    void damagedRowIsLeftOutOfTheListingAndToldOnce();
    void rowsOfOneFillAreToldInOneMessage();

private:
    static ScriptedPrompter *prompter() { return ScriptedPrompter::current(); }
    // The record of that kind; its ID.
    int store(const QString &kind, const QString &name);
    // Builds the listing of that kind as a child of window, so cleanup deletes it; constructing it
    // fills it at once.
    KesuDBListing *listing(const QString &kind);

    TuMoDB *db = nullptr;
    QWidget *window = nullptr;
    int club = 0;
    // Numbers the database files so each test opens a new path.
    int counter = 0;
};

void TestDamagedRowNotice::init()
{
    prompter()->reset();
    db = new TuMoDB;
    const QString path = QStringLiteral("notice%1.ldb").arg(++counter);
    // A file left from an earlier run is removed, so the database starts empty.
    QFile::remove(path);
    QVERIFY(db->open(path));
    // Set before any listing is built, and unset in cleanup before the database is deleted.
    KesuProps::instance()->setDB(db);
    window = new QWidget;
    // Parented to window, so it lives exactly as long as the listings.
    new DamagedRowNotice(db, window);
    Club verein;
    verein.setName(QStringLiteral("RV Nord"));
    // Athletes and venues refer to this club, so their club column holds a valid number until a
    // row is damaged.
    club = db->addVerein(verein);
    QVERIFY(club > 0);
}

void TestDamagedRowNotice::cleanup()
{
    delete window;
    KesuProps::instance()->setDB(nullptr);
    delete db;
}

int TestDamagedRowNotice::store(const QString &kind, const QString &name)
{
    if (kind == QLatin1String("person")) {
        Athlete person;
        person.setFirstName(name);
        person.setFamilyName(QStringLiteral("Nordmann"));
        person.setClubId(club);
        return db->addAthlete(person);
    }
    if (kind == QLatin1String("team")) {
        TuMoTeamData team;
        team.setName(name);
        team.discipline = 1;
        team.regulars = {1, 2};
        return db->addTeam(team);
    }
    TuMoLocationData venue;
    venue.setName(name);
    venue.setClub(club);
    return db->addLocation(venue);
}

KesuDBListing *TestDamagedRowNotice::listing(const QString &kind)
{
    if (kind == QLatin1String("person"))
        return new SportlerListing(window, db);
    if (kind == QLatin1String("team"))
        return new TuMoTeamListing(window, db);
    return new TuMoLocationListing(window, db);
}

void TestDamagedRowNotice::damagedRowIsLeftOutOfTheListingAndToldOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("named");
    // Each statement writes a value that is not a whole number into a numeric column: text, a
    // number too large, or a fraction. The message shows the value as the database returns it, so
    // 1e20 reads back as 1.0e+20.
    QTest::newRow("person") << "person" << "UPDATE sportler SET Verein = '12abc' WHERE ID = ?;"
                            << "Ein Eintrag der Tabelle sportler ist beschädigt: „12abc“ in der Spalte Verein ist keine gültige Zahl.";
    QTest::newRow("team") << "team" << "UPDATE TuMoTeams SET s1 = 1e20 WHERE ID = ?;"
                          << "Ein Eintrag der Tabelle TuMoTeams ist beschädigt: „1.0e+20“ in der Spalte s1 ist keine gültige Zahl.";
    QTest::newRow("venue") << "venue" << "UPDATE TuMoLocation SET Club = 2.5 WHERE ID = ?;"
                           << "Ein Eintrag der Tabelle TuMoLocation ist beschädigt: „2.5“ in der Spalte Club ist keine gültige Zahl.";
}

// A listing over a register with one damaged row shows the sound rows; the user is told
// of the damaged one once the listing is filled, and not again when it is filled anew.
// The row stays in the file as it was.
void TestDamagedRowNotice::damagedRowIsLeftOutOfTheListingAndToldOnce()
{
    QFETCH(QString, kind);
    QFETCH(QString, damage);
    QFETCH(QString, named);
    const int damaged = store(kind, QStringLiteral("Eins"));
    const int sound = store(kind, QStringLiteral("Zwei"));
    QVERIFY(damaged > 0 && sound > 0);
    // exec binds the damaged record's ID to the statement's ?.
    QVERIFY(db->exec(damage, {damaged}));
    // Hash of the file before any listing reads it, compared at the end to show nothing was
    // written back.
    const QByteArray before = fixtures::fileHash(db->path());

    KesuDBListing *shown = listing(kind);
    QCOMPARE(shown->treeWidget()->topLevelItemCount(), 1);
    QVERIFY(shown->findItem(sound));
    // Not in the middle of the fill.
    QVERIFY(prompter()->asked.isEmpty());
    // QTRY_COMPARE spins the event loop until the queued warning has been shown.
    QTRY_COMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    QCOMPARE(prompter()->last().text,
             QStringLiteral("<html>Die Datenbank enthält beschädigte Einträge. Sie werden in Listen und Auswahlen nicht "
                            "angezeigt und in der Datenbank nicht verändert.<p>%1</html>").arg(named));

    // The spy shows that refilling emits no second damagedRowFound at all, not only no second
    // message.
    QSignalSpy told(db, &KesuDB::damagedRowFound);
    shown->initList();
    QCOMPARE(shown->treeWidget()->topLevelItemCount(), 1);
    QVERIFY(shown->findItem(sound));
    // Two rounds of events give any queued notice the chance to arrive before the counts are
    // checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(told.count(), 0);
    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(fixtures::fileHash(db->path()), before);
}

// A register full of damage is told in one message that names the first rows.
void TestDamagedRowNotice::rowsOfOneFillAreToldInOneMessage()
{
    for (int i = 0; i < 13; ++i)
        QVERIFY(store(QStringLiteral("person"), QStringLiteral("Nummer %1").arg(i)) > 0);
    // Of the thirteen athletes only the one with ID 1 stays sound, so twelve rows are damaged: the
    // message names ten and adds "… und 2 weitere" for the rest.
    QVERIFY(db->exec(QStringLiteral("UPDATE sportler SET Jahrgang = ID + 0.5 WHERE ID > 1;")));
    // QScopedPointer deletes the listing at the end of the test, before cleanup deletes window.
    QScopedPointer<KesuDBListing> shown(listing(QStringLiteral("person")));
    QCOMPARE(shown->treeWidget()->topLevelItemCount(), 1);
    QTRY_COMPARE(prompter()->asked.size(), 1);
    const QString text = prompter()->last().text;
    QCOMPARE(text.count(QStringLiteral("ist keine gültige Zahl.")), 10);
    QVERIFY(text.endsWith(QStringLiteral("<br>… und 2 weitere</html>")));
    // A further round of events must not bring a second message for the same fill.
    QCoreApplication::processEvents();
    QCOMPARE(prompter()->asked.size(), 1);
}

TUMO_TEST_MAIN(TestDamagedRowNotice)
#include "tst_damagedrownotice.moc"
