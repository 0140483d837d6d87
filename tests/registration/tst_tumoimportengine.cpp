/*
 * Tests the registration engine (TuMoImportEngine) and the address engine (AddressImportEngine)
 * against a fresh database for each test. Readers are built in memory as ListReader objects, read
 * from a CSV file, or read from an XML file written by the export, and each one is fed to an
 * engine. Each test then checks the stored records, the engine's HTML report (m_report), the
 * prompts recorded by ScriptedPrompter and m_message. The helpers in the anonymous namespace give
 * records negative import IDs; the engine maps these to stored IDs, while the reader keeps its
 * own. Some tests install static editor hooks, which stay in force for later engines until they
 * are set back to nullptr.
 */
#include "blobhelpers.h"
#include "importfixtures.h"
#include "registrationfixtures.h"
#include "tumocsvimport.h"
#include "tumoimportengine.h"
#include "tumomeldeexport.h"
#include "tumotest.h"
#include "tumoxmlconverter.h"
#include "tumoxmlimport.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QSignalSpy>

// The address and registration merge engines: what they find identical, store, complete
// and report.

using importfix::line;
using importfix::ListReader;
using regfix::person;

namespace {

// Builds a club of nation "GER". A negative ID serves as an import ID that athletes, teams and
// venues point to. An ID of 0 is used for clubs handed to addVerein, and the test then reads the
// ID back from the club.
Club club(const QString &name, int id)
{
    Club c;
    c.setName(name);
    c.setId(id);
    c.setNation(QStringLiteral("GER"));
    return c;
}

// Every athlete gets the family name Nordmann and the birthday 2000-01-02. An empty uci yields
// "100000000" plus |id| padded to two digits: id -3 gives "10000000003". That has eleven digits,
// so the default athletes draw no UCI warning, which warningsAboutUciIdsStopAtTwenty relies on.
Athlete athlete(const QString &first, int club, int id, const QString &uci = QString())
{
    Athlete a = person(first, QStringLiteral("Nordmann"), club, QDate(2000, 1, 2), 1,
                       uci.isEmpty() ? QStringLiteral("100000000%1").arg(qAbs(id), 2, 10, QLatin1Char('0')) : uci);
    a.setId(id);
    return a;
}

// regulars holds athlete IDs as the reader knows them, and storedClass carries the league name.
// Every team is Radball2 with ageClass 6.
TuMoTeamData team(const QString &name, const QList<int> &regulars, const QString &league = QString())
{
    TuMoTeamData t;
    t.setName(name);
    t.discipline = TuMoDB::Radball2;
    t.ageClass = 6;
    t.regulars = regulars;
    t.storedClass = league;
    return t;
}

// Two clubs, three athletes, a team of two and a hall of the first club.
ListReader *registration()
{
    // The caller owns the returned reader and wraps it in QScopedPointer. The IDs are negative:
    // clubs -1 and -2; athletes -1 and -2 in club -1 and -3 in club -2; the team holds -1 and -2;
    // the hall belongs to club -1.
    auto *r = new ListReader;
    r->clubs << club(QStringLiteral("RV Nord 1920"), -1) << club(QStringLiteral("RSV Süd"), -2);
    r->athletes << athlete(QStringLiteral("Anna"), -1, -1) << athlete(QStringLiteral("Bernd"), -1, -2)
                << athlete(QStringLiteral("Carla"), -2, -3);
    r->teams << team(QStringLiteral("Nord 1"), {-1, -2});
    // The hall has a city, so it counts as complete and needs no editor.
    TuMoLocationData hall;
    hall.setName(QStringLiteral("Sporthalle"));
    hall.setStreet(QStringLiteral("Weg 1"));
    hall.setCity(QStringLiteral("Nordstadt"));
    hall.setClub(-1);
    r->venues << hall;
    return r;
}

// Builds the report expected for registration(). For each kind, the first number is what the test
// says is new and the second is the rest of that kind's total. For example, fullReport(0, 0, 0, 0)
// expects line("Vereine", 0, 2), line("Sportler", 0, 3) and so on.
QString fullReport(int clubs, int athletes, int teams, int venues)
{
    return QStringLiteral("<html>") + line("Vereine", clubs, 2 - clubs) + line("Sportler", athletes, 3 - athletes)
           + line("Teams", teams, 1 - teams) + line("Spielstätten", venues, 1 - venues);
}

} // namespace

class TestTuMoImportEngine : public QObject
{
    Q_OBJECT

private:
    // Owned by the test object. freshDb replaces it before every test, and cleanupTestCase deletes
    // the last one.
    TuMoDB *db = nullptr;
    // Numbers the database files (engine1.ldb, engine2.ldb, …) so that no test opens a file that
    // an earlier test wrote to.
    int counter = 0;

    void freshDb()
    {
        // Closes the previous database before the new one is opened. On the first call db is
        // nullptr, and delete does nothing.
        delete db;
        db = new TuMoDB;
        QVERIFY(db->open(fixtures::fresh(QStringLiteral("engine%1.ldb").arg(++counter))));
    }

private slots:
    void init()
    {
        freshDb();
        // Clears recorded prompts and scripted answers so that a test's checks of asked or
        // wasAsked see only its own import.
        ScriptedPrompter::current()->reset();
    }

    void cleanupTestCase() { delete db; }

    // A first import into the empty database stores everything. Re-importing the same reader finds
    // every record, adds nothing and asks nothing.
    void registrationIntoEmptyAndAgain()
    {
        QScopedPointer<ListReader> reader(registration());
        TuMoImportEngine first;
        QVERIFY(first.ImportMeldung(reader.data(), db, false));
        QCOMPARE(first.m_report, fullReport(2, 3, 1, 1));
        KesuDBList<TuMoTeamData> teams;
        db->getTeams(teams);
        QCOMPARE(teams.size(), 1);
        // The team's regulars -1 and -2 must come out as the stored IDs of the first two engine
        // athletes, in that order.
        QCOMPARE(teams.at(0).regulars, QList<int>({first.m_athletes.at(0).id(), first.m_athletes.at(1).id()}));
        KesuDBList<TuMoLocationData> venues;
        db->getLocations(venues);
        QCOMPARE(venues.size(), 1);
        // The hall's club -1 is mapped to the stored ID of the first club.
        QCOMPARE(venues.at(0).club(), first.m_clubs.at(0).id());
        // The reader keeps its import IDs.
        QCOMPARE(reader->m_athletes.at(0).id(), -1);

        TuMoImportEngine second;
        QVERIFY(second.ImportMeldung(reader.data(), db, false));
        // Every line reports 0 new records and the full count as already known.
        QCOMPARE(second.m_report, fullReport(0, 0, 0, 0));
        db->getTeams(teams);
        // The team count stays at one after the second import.
        QCOMPARE(teams.size(), 1);
        QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    }

    // Each row pairs a name against the stored "RV Nord 1920" with a scripted answer to the
    // similarity prompt. It also gives whether the prompt must appear and how many clubs are
    // added.
    void clubUnderAnotherName_data()
    {
        QTest::addColumn<QString>("imported");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<int>("added");
        // This name differs from the stored one only in case, blanks and digits, so it matches
        // without asking; the scripted No is never used.
        QTest::newRow("case, blanks, digits") << "rv  nord" << int(QMessageBox::No) << false << 0;
        // A similar name raises the prompt. Yes merges the import club into the stored one, and No
        // adds it as a new club (next row).
        QTest::newRow("similar, confirmed") << "RV Nord Nordstadt" << int(QMessageBox::Yes) << true << 0;
        QTest::newRow("similar, denied") << "RV Nord Nordstadt" << int(QMessageBox::No) << true << 1;
        QTest::newRow("unrelated") << "Adler Süd" << int(QMessageBox::No) << false << 1;
    }

    // Anna belongs to import club -1. Her resulting clubId equals the stored club's ID exactly
    // when no club was added.
    void clubUnderAnotherName()
    {
        QFETCH(QString, imported);
        QFETCH(int, answer);
        Club stored = club(QStringLiteral("RV Nord 1920"), 0);
        // addVerein gives stored its database ID, which the last comparison uses.
        QVERIFY(db->addVerein(stored) > 0);
        ListReader reader;
        reader.clubs << club(imported, -1);
        reader.athletes << athlete(QStringLiteral("Anna"), -1, -1);
        ScriptedPrompter::current()->answerButton(QMessageBox::StandardButton(answer));
        AddressImportEngine engine;
        QVERIFY(engine.importAddresses(&reader, db, false));
        QTEST(ScriptedPrompter::current()->wasAsked(QStringLiteral("sind sehr ähnlich")), "asked");
        QFETCH(int, added);
        QVERIFY(engine.m_report.startsWith(QStringLiteral("<html>") + line("Vereine", added, 1 - added)));
        QCOMPARE(engine.m_athletes.at(0).clubId() == stored.id(), added == 0);
    }

    // The stored licence and nation are checked against the import's licence "10000000077" and
    // nation "GER". Rows: an empty stored licence takes the imported one; a stored licence and
    // nation are both kept; a kept licence with an empty stored nation gets "GER".
    void samePersonWithNewAddress_data()
    {
        QTest::addColumn<QString>("storedUci");
        QTest::addColumn<QString>("storedNation");
        QTest::addColumn<QString>("uci");
        QTest::addColumn<QString>("nation");
        QTest::newRow("licence taken") << "" << "" << "10000000077" << "GER";
        QTest::newRow("valid licence kept") << "10000000011" << "AUT" << "10000000011" << "AUT";
        QTest::newRow("nation only") << "10000000011" << "" << "10000000011" << "GER";
    }

    void samePersonWithNewAddress()
    {
        QFETCH(QString, storedUci);
        QFETCH(QString, storedNation);
        Club stored = club(QStringLiteral("RV Nord"), 0);
        db->addVerein(stored);
        // A non-empty placeholder stops athlete() from generating a default licence. The next line
        // then sets the stored licence, which may be empty.
        Athlete anna = athlete(QStringLiteral("Anna"), stored.id(), 0, storedUci.isEmpty() ? QStringLiteral("x") : storedUci);
        anna.setUciId(storedUci);
        anna.setNation(storedNation);
        anna.setStreet(QStringLiteral("Alter Weg 1"));
        db->addAthlete(anna);

        ListReader reader;
        reader.clubs << club(QStringLiteral("RV Nord"), -1);
        Athlete moved = athlete(QStringLiteral("Anna"), -1, -1, QStringLiteral("10000000077"));
        moved.setStreet(QStringLiteral("Neuer Weg 2"));
        reader.athletes << moved;
        AddressImportEngine engine;
        QVERIFY(engine.importAddresses(&reader, db, false));
        // The person matches the stored Anna despite the different licence and street, so no
        // athlete is new.
        QVERIFY(engine.m_report.endsWith(line("Sportler", 0, 1)));
        Athlete after;
        QVERIFY(db->getAthlete(after, anna.id()));
        QTEST(after.uciId(), "uci");
        QTEST(after.nation(), "nation");
        // The stored street stays, although the import carries a different one.
        QCOMPARE(after.street(), QStringLiteral("Alter Weg 1"));
    }

    void teamWhoseAthleteIsMissing_data()
    {
        QTest::addColumn<bool>("withEditor");
        QTest::newRow("no team editor") << false;
        QTest::newRow("team editor") << true;
    }

    // Bernd loses his birthday and cannot be stored. Because faulty athletes are skipped, the
    // import goes on, but the team of Anna and Bernd is then incomplete and is not stored.
    void teamWhoseAthleteIsMissing()
    {
        QFETCH(bool, withEditor);
        // Overwritten only if the editor hook runs.
        QList<int> edited{-99};
        if (withEditor) {
            // The hook sees the team after Bernd was dropped. It returns 0 without changing the
            // team, and the team is then reported as not stored.
            TuMoImportEngine::setTeamEditor([&edited](TuMoDB *, TuMoTeamData &t) {
                edited = t.regulars;
                return 0;
            });
        }
        QScopedPointer<ListReader> reader(registration());
        reader->athletes[1].setBirthday(QDate());  // Bernd cannot be stored
        TuMoImportEngine engine;
        engine.m_skipFaultyAthletes = true;
        QVERIFY(engine.ImportMeldung(reader.data(), db, true));
        // Resets the static hook right after the import. The lambda captures edited by reference,
        // and that reference would dangle once this test returns.
        TuMoImportEngine::setTeamEditor(nullptr);
        QVERIFY(ScriptedPrompter::current()->wasAsked(QStringLiteral("sind nicht vollständig")));
        QVERIFY(engine.m_report.contains(QStringLiteral("<b>1 fehlerhafte</b> Sportler ignoriert<br>")));
        QVERIFY(engine.m_report.contains(line("Teams", 0, 0) + QStringLiteral("<b>1 nicht gespeicherte</b> Teams ignoriert<br>")));
        KesuDBList<TuMoTeamData> teams;
        db->getTeams(teams);
        QVERIFY(teams.isEmpty());
        if (withEditor)
            QCOMPARE(edited, QList<int>({engine.m_athletes.at(0).id()}));
    }

    // count is either exactly the editor limit or three past it. named is the line the report must
    // show right after the not-stored line.
    void incompleteRecordsOpenAtMostTwentyEditors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("named");  // the report's line of the records not opened
        const int most = TuMoImportEngine::maxIncompleteEditors;
        QTest::newRow("teams") << "Teams" << most << QString();
        QTest::newRow("teams beyond") << "Teams" << most + 3
                                      << "<b>3 unvollständige</b> Teams nicht im Editor geöffnet: Zeile 140–145<br>";
        QTest::newRow("venues") << "Spielstätten" << most << QString();
        QTest::newRow("venues beyond")
            << "Spielstätten" << most + 3
            << "<b>3 unvollständige</b> Spielstätten nicht im Editor geöffnet: Zeile 220–222<br>";
        QTest::newRow("persons") << "Sportler" << most << QString();
        // Persons get no line map, so their report line names no lines.
        QTest::newRow("persons beyond") << "Sportler" << most + 3
                                        << "<b>3 unvollständige</b> Sportler nicht im Editor geöffnet<br>";
    }

    // Teams without players, venues without a city and persons without a birthday cannot
    // be stored as they came. The first twenty of each kind go to their editor (the editor
    // hooks, the message about a person), the others are only named in the report.
    void incompleteRecordsOpenAtMostTwentyEditors()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(QString, named);
        QScopedPointer<ListReader> reader(registration());
        // The hall's entry keeps venueLines in step with venues: index 0 is the hall, and index i
        // + 1 is "Halle i".
        reader->venueLines << 0;  // the hall's
        for (int i = 0; i < count; ++i) {
            if (kind == QLatin1String("Teams")) {
                // An empty team has no players, which makes it incomplete.
                reader->teams << team(QStringLiteral("Leer %1").arg(i), {});
                // teamLines is keyed by the team's import ID. The loop below gives the team at
                // list index i + 1 the ID -1 - (i + 1) = -2 - i, which matches this key.
                reader->teamLines[-2 - i] = {100 + 2 * i, 101 + 2 * i};
            } else if (kind == QStringLiteral("Spielstätten")) {
                // No city is set, so the venue is incomplete.
                TuMoLocationData hall;
                hall.setName(QStringLiteral("Halle %1").arg(i));
                hall.setStreet(QStringLiteral("Weg %1").arg(i));
                hall.setClub(-1);
                reader->venues << hall;
                reader->venueLines << 200 + i;
            } else {
                // IDs start at -4 to stay clear of the registration's athletes -1 to -3.
                Athlete person = athlete(QStringLiteral("Ohne%1").arg(i), -1, -4 - i);
                person.setBirthday(QDate());
                reader->athletes << person;
            }
        }
        for (int i = 0; i < reader->teams.size(); ++i)
            reader->teams[i].id = -1 - i;
        int teamEditors = 0;
        int venueEditors = 0;
        // The comma operator counts the call and returns 0, so each editor leaves its record
        // unchanged.
        TuMoImportEngine::setTeamEditor([&teamEditors](TuMoDB *, TuMoTeamData &) { return ++teamEditors, 0; });
        TuMoImportEngine::setLocationEditor([&venueEditors](TuMoDB *, TuMoLocationData &) { return ++venueEditors, 0; });
        TuMoImportEngine engine;
        engine.m_skipFaultyAthletes = true;
        const bool ok = engine.ImportMeldung(reader.data(), db, true);
        TuMoImportEngine::setTeamEditor(nullptr);
        TuMoImportEngine::setLocationEditor(nullptr);
        QVERIFY(ok);
        int personMessages = 0;
        for (const PromptRecord &record : qAsConst(ScriptedPrompter::current()->asked))
            personMessages += record.text.contains(QStringLiteral("sind nicht vollständig"));
        // Only the kind under test may open editors or person messages, and at most up to the
        // limit.
        const int opened = qMin(count, TuMoImportEngine::maxIncompleteEditors);
        QCOMPARE(QList<int>({teamEditors, venueEditors, personMessages}),
                 QList<int>({kind == QLatin1String("Teams") ? opened : 0,
                             kind == QStringLiteral("Spielstätten") ? opened : 0,
                             kind == QLatin1String("Sportler") ? opened : 0}));
        // Skipped persons are reported as "fehlerhafte" and other kinds as "nicht gespeicherte",
        // each with the full count, including those sent to an editor.
        const QString notStored = kind == QLatin1String("Sportler")
                                      ? QStringLiteral("<b>%1 fehlerhafte</b> Sportler ignoriert<br>").arg(count)
                                      : QStringLiteral("<b>%1 nicht gespeicherte</b> %2 ignoriert<br>").arg(count).arg(kind);
        // The overflow line must follow the not-stored line directly. When named is empty, the
        // check reduces to the not-stored line.
        QVERIFY2(engine.m_report.contains(notStored + named), qPrintable(engine.m_report));
        QCOMPARE(engine.m_report.contains(QStringLiteral("nicht im Editor geöffnet")), !named.isEmpty());
    }

    // Each warning about a person without a UCI-ID waits for a click: a list of thousands
    // would hold the import for as many. Past the first twenty the report names them.
    void warningsAboutUciIdsStopAtTwenty_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("named");
        const int most = TuMoImportEngine::maxIncompleteEditors;
        QTest::newRow("twenty") << most << QString();
        QTest::newRow("beyond") << most + 3 << "<b>3 weitere</b> Sportler ohne 11-stellige UCI-ID: Zeile 30–32<br>";
    }

    void warningsAboutUciIdsStopAtTwenty()
    {
        QFETCH(int, count);
        QFETCH(QString, named);
        QScopedPointer<ListReader> reader(registration());
        for (int i = 0; i < count; ++i) {
            // "GER12" is not an eleven-digit licence, so each of these athletes is a candidate for
            // a warning.
            reader->athletes << athlete(QStringLiteral("Ohne%1").arg(i), -1, -4 - i, QStringLiteral("GER12"));
            // athleteLines is keyed by the athlete's import ID.
            reader->athleteLines[-4 - i] = {10 + i};
        }
        TuMoImportEngine engine;
        QVERIFY(engine.ImportMeldung(reader.data(), db, false));
        int warnings = 0;
        for (const PromptRecord &record : qAsConst(ScriptedPrompter::current()->asked))
            warnings += record.title == QLatin1String("UCI-Licence");
        // Even when count equals the limit, the number of warnings equals the limit. This shows
        // that the three standard athletes raise none.
        QCOMPARE(warnings, TuMoImportEngine::maxIncompleteEditors);
        // The persons are stored all the same.
        QVERIFY2(engine.m_report.contains(QStringLiteral("<b>%1 neue</b> Sportler").arg(count + 3)), qPrintable(engine.m_report));
        QCOMPARE(engine.m_report.contains(QStringLiteral("ohne 11-stellige UCI-ID")), !named.isEmpty());
        if (!named.isEmpty())
            QVERIFY2(engine.m_report.contains(named), qPrintable(engine.m_report));
    }

    // Without m_skipFaultyAthletes, Bernd's missing birthday fails the whole import with no
    // message. The report then ends at the athletes' line, with one athlete stored.
    void faultyAthleteEndsImportUnlessSkipped()
    {
        QScopedPointer<ListReader> reader(registration());
        reader->athletes[1].setBirthday(QDate());
        TuMoImportEngine engine;
        QVERIFY(!engine.ImportMeldung(reader.data(), db, true));
        QVERIFY(engine.m_message.isEmpty());
        QVERIFY(engine.m_report.endsWith(line("Sportler", 1, 0)));
    }

    void personOfAClubNotTakenInHasNoClub()
    {
        ListReader reader;
        // Club -2 has no name. The expected report and stored count show that Bernd, its member,
        // is skipped as faulty, while Anna keeps a stored club.
        reader.clubs << club(QStringLiteral("RV Nord"), -1) << club(QString(), -2);
        reader.athletes << athlete(QStringLiteral("Anna"), -1, -1) << athlete(QStringLiteral("Bernd"), -2, -2);
        AddressImportEngine engine;
        engine.m_skipFaultyAthletes = true;
        QVERIFY(engine.importAddresses(&reader, db, true));
        QVERIFY(engine.m_report.endsWith(line("Sportler", 1, 0) + QStringLiteral("<b>1 fehlerhafte</b> Sportler ignoriert<br>")));
        KesuDBList<Athlete> stored;
        db->getPersons(stored);
        QCOMPARE(stored.size(), 1);
        // The remaining person points to a stored club, not to an import ID.
        QVERIFY(stored.at(0).clubId() > 0);
    }

    // Three leagues come in: "Bezirksliga West", the same name with a double blank, and a known
    // league in upper case. Only one league is added, so the comparison ignores the extra blank
    // and the case. The report shows 1 new and 2 others.
    void newLeagueAddedOnce()
    {
        QStringList known;
        db->getLeagueNames(known);
        // The fresh database must already hold leagues, because known.first() is used below.
        QVERIFY(!known.isEmpty());
        QScopedPointer<ListReader> reader(registration());
        reader->athletes << athlete(QStringLiteral("Dora"), -2, -4) << athlete(QStringLiteral("Emil"), -2, -5)
                         << athlete(QStringLiteral("Fritz"), -2, -6);
        reader->teams[0].storedClass = QStringLiteral("Bezirksliga West");
        reader->teams << team(QStringLiteral("Süd 1"), {-3, -4}, QStringLiteral("Bezirksliga  West"))
                      << team(QStringLiteral("Süd 2"), {-5, -6}, known.first().toUpper());
        TuMoImportEngine engine;
        QVERIFY(engine.ImportMeldung(reader.data(), db, true));
        // The league step runs separately after ImportMeldung, selected by the NewLeagues flag.
        QVERIFY(engine.run(db, TuMoImport::NewLeagues));
        QVERIFY(engine.m_report.endsWith(line("Spielklassen", 1, 2)));
        QStringList after;
        db->getLeagueNames(after);
        QCOMPARE(after.size(), known.size() + 1);
        QVERIFY(after.contains(QStringLiteral("Bezirksliga West")));
    }

    void nationsAndFederations()
    {
        QScopedPointer<ListReader> reader(registration());
        reader->clubs[1].setNation(QStringLiteral("ger"));
        reader->clubs[0].setFederation(QStringLiteral("XYZ"));
        TuMoImportEngine engine;
        QVERIFY(engine.ImportMeldung(reader.data(), db, true));
        QVERIFY(engine.run(db, TuMoImport::NewNations | TuMoImport::NewFederations));
        // Codes compare case-sensitively: "ger" is new beside "GER".
        QVERIFY(engine.m_report.endsWith(line("Nationen", 1, 1) + line("Verbände", 1, 0)));
        // With no flags set, run still succeeds.
        QVERIFY(engine.run(db, 0));
    }

    void venueWithoutClubIsNotStored()
    {
        QScopedPointer<ListReader> reader(registration());
        // Club 0 is no club, so the venue cannot be stored.
        reader->venues[0].setClub(0);
        TuMoImportEngine engine;
        QVERIFY(engine.ImportMeldung(reader.data(), db, true));
        QVERIFY(engine.m_report.endsWith(line("Spielstätten", 0, 0)
                                         + QStringLiteral("<b>1 nicht gespeicherte</b> Spielstätten ignoriert<br>")));
    }

    // With no teams and no venues, the report names each kind as not found, where otherwise a
    // count line would appear.
    void noTeamsNoVenues()
    {
        QScopedPointer<ListReader> reader(registration());
        reader->teams.clear();
        reader->venues.clear();
        TuMoImportEngine engine;
        QVERIFY(engine.ImportMeldung(reader.data(), db, true));
        QVERIFY(engine.m_report.endsWith(QStringLiteral("<br><b>keine Teams</b> gefunden<br>"
                                                        "<br><b>keine Spielstätten</b> gefunden<br>")));
    }

    // A stored venue that the import matches takes over what it lacks, and keeps what it has.
    void storedVenueIsCompleted()
    {
        QScopedPointer<ListReader> first(registration());
        first->venues[0].setPhone(QStringLiteral("0111"));
        TuMoImportEngine engine;
        QVERIFY(engine.ImportMeldung(first.data(), db, true));
        KesuDBList<TuMoLocationData> stored;
        db->getLocations(stored);
        QCOMPARE(stored.size(), 1);
        // The first import carries no code, so the stored venue has none.
        QVERIFY(stored.at(0).code().isEmpty());

        QScopedPointer<ListReader> second(registration());
        second->venues[0].setCode(QStringLiteral("12345"));
        second->venues[0].setPhone(QStringLiteral("0999"));
        // The street differs, yet the venue still matches the stored one (0 new, 1 other) and
        // keeps its own street.
        second->venues[0].setStreet(QStringLiteral("Weg 1a"));
        TuMoImportEngine again;
        QVERIFY(again.ImportMeldung(second.data(), db, true));
        QVERIFY(again.m_report.endsWith(line("Spielstätten", 0, 1)));
        db->getLocations(stored);
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.at(0).code(), QStringLiteral("12345"));
        QCOMPARE(stored.at(0).phone(), QStringLiteral("0111"));
        QCOMPARE(stored.at(0).street(), QStringLiteral("Weg 1"));
        // The spy must exist before announceChanges, because it records only later emissions.
        QSignalSpy announced(db, &TuMoDB::signalLocationChanged);
        again.announceChanges(db);
        QCOMPARE(announced.size(), 1);
        // One signal is emitted for the completed venue, carrying its stored ID.
        QCOMPARE(announced.at(0).at(0).toInt(), stored.at(0).id());
    }

    // Every row of a list that is not stored is counted in the report with its line: a
    // row without a name, and the row of a person that could not be stored.
    void rowsNotTakenInAreCountedWithTheirLines()
    {
        regfix::writeBytes(QStringLiteral("zeilen.csv"), "Vorname;Nachname;Geburtstag;Geschlecht;Verein\n"
                                                       "Anna;Nordmann;02.01.2000;w;RV Nord\n"
                                                       ";;02.01.2000;w;RV Nord\n"
                                                       "\n"
                                                       "Bernd;Nordmann;30.02.1995;m;RV Nord\n"
                                                       "Carla;Nordmann;04.03.1999;w;RV Nord\n");
        TuMoCsvImport reader(QStringLiteral("zeilen.csv"));
        TuMoCsvImport::Mapping mapping;
        // The first four fields map to columns 0 to 3, the other fields get -1, and the club name
        // maps to column 4.
        mapping.columns = {0, 1, 2, 3};
        while (mapping.columns.size() < TuMoCsvImport::FieldCount)
            mapping.columns << -1;
        mapping.columns[TuMoCsvImport::ClubName] = 4;
        mapping.nation = QStringLiteral("GER");
        reader.setMapping(mapping);
        TuMoImportEngine engine;
        // With skipping, Bernd's bad row is reported but does not fail the import.
        engine.m_skipFaultyAthletes = true;
        QVERIFY(engine.ImportMeldung(&reader, db, true));
        QCOMPARE(engine.m_report, QStringLiteral("<html>") + line("Vereine", 1, 0) + line("Sportler", 2, 0)
                                      + QStringLiteral("<b>1 fehlerhafte</b> Sportler ignoriert<br>"
                                                       "<b>2 fehlerhafte</b> Zeilen ignoriert: Zeile 3, 5<br>"
                                                       "<br><b>keine Teams</b> gefunden<br>"
                                                       "<br><b>keine Spielstätten</b> gefunden<br>"));
    }

    // What our own export writes with every text at its bound, and the largest logo the
    // club view makes, imports whole; one character more in a field refuses the file, with
    // the element and its line, and nothing of it is stored.
    void exportedRegistrationAtTheBounds_data()
    {
        // beyond adds characters only to the team's league, so only that element can exceed the
        // bound.
        QTest::addColumn<int>("beyond");
        QTest::newRow("longest texts") << 0;
        QTest::newRow("one character more") << 1;
    }

    void exportedRegistrationAtTheBounds()
    {
        QFETCH(int, beyond);
        // Builds a text exactly at maxFieldLength, or more characters past it.
        const auto text = [](char fill, int more = 0) {
            return QString(TuMoXmlConverter::maxFieldLength + more, QLatin1Char(fill));
        };
        TuMoDB source;
        QVERIFY(source.open(fixtures::fresh(QStringLiteral("quelle%1.ldb").arg(beyond))));
        // Noise does not compress: the largest PNG of that size.
        QImage picture(defaultLogoSize(), QImage::Format_ARGB32);
        // A fixed seed makes the noise, and so the logo bytes, the same on every run.
        QRandomGenerator noise(7);
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, noise.generate());
        }
        QByteArray logo;
        QBuffer buffer(&logo);
        QVERIFY(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
        Club club;
        club.setName(text('V'));
        club.setNation(QStringLiteral("GER"));
        club.setFederation(text('F'));
        club.setLogo(logo);
        Athlete contact = person(text('H'), text('M'), 0, QDate(1970, 3, 4), 1, QString(), Athlete::RoleContact);
        contact.setEmail(text('e'));
        contact.setZip(text('z'));
        contact.setCity(text('c'));
        contact.setStreet(text('s'));
        contact.setPhone(text('p'));
        contact.setFax(text('f'));
        club.setContact(contact);
        QVERIFY(source.addVerein(club) > 0);
        TuMoTeamData team;
        team.setName(text('T'));
        team.discipline = TuMoDB::Radball2;
        team.ageClass = 6;
        team.storedClass = text('K', beyond);
        // Two players, A and B, each with every text field at the bound.
        for (char first : {'A', 'B'}) {
            Athlete player = person(text(first), text('N'), club.id(), QDate(2000, 1, 2), 2, QStringLiteral("10000000001"));
            player.setLanguage(text('L'));
            player.setEmergencyContact(text('C'));
            player.setEmergencyPhone(text('P'));
            // addAthlete returns the stored ID, which becomes a regular of the team.
            team.regulars << source.addAthlete(player);
        }
        QVERIFY(source.addTeam(team) > 0);
        TuMoLocationData hall;
        hall.setName(text('h'));
        hall.setStreet(text('w'));
        hall.setCode(text('o'));
        hall.setCity(text('y'));
        hall.setPhone(text('t'));
        hall.setClub(club.id());
        const int hallId = source.addLocation(hall);
        QVERIFY(hallId > 0);
        TuMoMeldeExport exporter(&source);
        QVERIFY(exporter.writeLeagueSeason(QStringLiteral("meldung.xml"), KesuDBList<TuMoTeamData>() << team, club, 2025,
                                           hallId));

        // Hashing the target file before the import lets the refused case prove that nothing was
        // written.
        const QByteArray before = fixtures::fileHash(db->path());
        TuMoXmlImport reader(QStringLiteral("meldung.xml"));
        TuMoImportEngine engine;
        const bool imported = engine.ImportMeldung(&reader, db, true);
        if (beyond) {
            QVERIFY(!imported);
            const QByteArray written = regfix::readAll(QStringLiteral("meldung.xml"));
            const int line = written.left(written.indexOf("<league>")).count('\n') + 1;
            QCOMPARE(engine.m_message, QStringLiteral("Das Element 'league' in Zeile %1 enthält mehr als %2 Zeichen. "
                                                      "Die Datei wird nicht gelesen.")
                                           .arg(line)
                                           .arg(TuMoXmlConverter::maxFieldLength));
            QCOMPARE(fixtures::fileHash(db->path()), before);
            return;
        }
        QVERIFY2(imported, qPrintable(engine.m_message));
        KesuDBList<Club> clubs;
        db->getVereine(clubs);
        QCOMPARE(clubs.size(), 1);
        QCOMPARE(clubs.at(0).name(), club.name());
        QCOMPARE(clubs.at(0).federation(), club.federation());
        // The logo must come back byte for byte.
        QCOMPARE(clubs.at(0).logo(), logo);
        QCOMPARE(clubs.at(0).contact().email(), contact.email());
        KesuDBList<Athlete> athletes;
        db->getAthletes(athletes);
        QCOMPARE(athletes.size(), 2);
        QCOMPARE(athletes.at(0).familyName(), text('N'));
        QCOMPARE(athletes.at(0).emergencyPhone(), text('P'));
        KesuDBList<TuMoTeamData> teams;
        db->getTeams(teams);
        QCOMPARE(teams.size(), 1);
        QCOMPARE(teams.at(0).name, team.name);
        QCOMPARE(teams.at(0).storedClass, team.storedClass);
        KesuDBList<TuMoLocationData> venues;
        db->getLocations(venues);
        QCOMPARE(venues.size(), 1);
        QCOMPARE(venues.at(0).city(), hall.city());
    }

    void noReader()
    {
        TuMoImportEngine engine;
        // A null reader is refused with a message, not treated as an empty list.
        QVERIFY(!engine.ImportMeldung(nullptr, db, true));
        QCOMPARE(engine.m_message, QStringLiteral("Das Format wird nicht unterstützt!"));
    }
};

TUMO_TEST_MAIN(TestTuMoImportEngine)
#include "tst_tumoimportengine.moc"
