/*
 * Checks how a competition is exported to the results service's files: fixed-width club and venue
 * lists, the tab-separated competition file, the quoted match-day file, the team-name rule, and a
 * whole export into a chosen folder against a local HTTPS server. initTestCase starts the server,
 * points the service addresses at it and opens a database holding the fixture league, set to
 * federation bay, league KL-24, with team 4 out of competition. Each test works on a copy of
 * league.competition, but whatever a test saves goes into the shared database. init gives every
 * test a fresh engine, empty server scripts and records, and a reset prompter, so wasAsked and
 * requestCount only see that test's own traffic.
 */
#include "compdocsfixture.h"
#include "servicefixture.h"
#include "tumotest.h"

#include <QDir>
#include <QDirIterator>
#include <QNetworkReply>
#include <QTemporaryDir>

using namespace servicefixture;

class TestCycleballFiles : public QObject
{
    Q_OBJECT

private:
    StandInServer server{StandInServer::Https};
    // Owned here and deleted in cleanupTestCase, after KesuProps has let go of it.
    TuMoDB *db = nullptr;
    compdocsfixture::League league;

    // The third argument, true, makes leftJustified cut as well as pad, so the result always has
    // exactly width characters: padded("ab", 5) gives "ab   ".
    static QString padded(const QString &text, int width) { return text.leftJustified(width, QLatin1Char(' '), true); }

private slots:
    void initTestCase()
    {
        // Registers QNetworkReply* as a metatype so the type can travel through queued signal
        // connections.
        qRegisterMetaType<QNetworkReply *>();
        QVERIFY2(server.listen(), qPrintable(server.errorText()));
        useServer(server);
        db = compdocsfixture::openDatabase(QStringLiteral("files.ldb"));
        QVERIFY(db);
        league = compdocsfixture::league(db);
        league.competition.cycleball = {QStringLiteral("bay"), QStringLiteral("KL-24"), QStringLiteral("2024")};
        // Team 4 is Nord/Süd, which the files below mark "a.K.".
        league.competition.setOutOfCompetition({4});
    }

    void init()
    {
        resetEngine();
        server.clearScripts();
        server.clearRecords();
        ScriptedPrompter::current()->reset();
    }

    void cleanupTestCase()
    {
        delete HttpEngine::instance();
        // Clears the singleton's database pointer before the database is deleted, so KesuProps
        // never holds a deleted object.
        KesuProps::instance()->setDB(nullptr);
        delete db;
    }

    void fixedWidthCutsPadsAndStars_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("expected");
        // An empty value is written as "*" and then padded, so a field is never blank.
        QTest::newRow("empty") << "" << 5 << "*    ";
        QTest::newRow("short") << "ab" << 5 << "ab   ";
        QTest::newRow("exact") << "12345" << 5 << "12345";
        QTest::newRow("long") << "123456" << 5 << "12345";
        // The width counts QString characters, not UTF-8 bytes: "Süd" uses 3 of the 4 places.
        QTest::newRow("umlauts count as characters") << "Süd" << 4 << "Süd ";
    }
    void fixedWidthCutsPadsAndStars()
    {
        QFETCH(QString, value);
        QFETCH(int, width);
        QFETCH(QString, expected);
        QCOMPARE(Vandor::fixedWidth(value, width), expected);
    }

    void clubListIsFixedWidth()
    {
        Vandor client;
        Club club;
        club.setName(QStringLiteral("Radsportverein Überlingen am Bodensee von 1898 e.V. Abteilung"));
        Athlete contact;
        contact.setFirstName(QStringLiteral("Erika"));
        contact.setFamilyName(QStringLiteral("Müller"));
        contact.setStreet(QStringLiteral("Seestraße 1"));
        contact.setZip(QStringLiteral("D-88662"));
        contact.setCity(QStringLiteral("Überlingen"));
        contact.setEmail(QStringLiteral("erika@rv.example"));
        club.setContact(contact);
        client.m_clubs << club;
        Club bare;
        bare.setName(QStringLiteral("RC Süd"));
        client.m_clubs << bare;
        // Each record has nine fields of 50, 50, 50, 5, 50, 20, 20, 20 and 50 characters, 315 in
        // all. The name is cut at 50 characters, the contact is written as "family, first", the
        // zip "D-88662" is cut to "D-886", and a missing phone, fax or third field becomes "*".
        const QString expected =
            QStringLiteral("Radsportverein Überlingen am Bodensee von 1898 e.V") + padded(QStringLiteral("Müller, Erika"), 50)
            + padded(QStringLiteral("Seestraße 1"), 50) + QStringLiteral("D-886") + padded(QStringLiteral("Überlingen"), 50)
            + padded(QStringLiteral("*"), 20) + padded(QStringLiteral("*"), 20) + padded(QStringLiteral("*"), 20)
            + padded(QStringLiteral("erika@rv.example"), 50) + QStringLiteral("\r\n") + padded(QStringLiteral("RC Süd"), 50)
            + padded(QStringLiteral("*"), 50) + padded(QStringLiteral("*"), 50) + padded(QStringLiteral("*"), 5)
            + padded(QStringLiteral("*"), 50) + padded(QStringLiteral("*"), 20) + padded(QStringLiteral("*"), 20)
            + padded(QStringLiteral("*"), 20) + padded(QStringLiteral("*"), 50) + QStringLiteral("\r\n");
        const QString text = client.generateRBO_Club();
        QCOMPARE(text, expected);
        for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
            QCOMPARE(line.size(), 315);
        // Each record is 315 characters plus CRLF, 317 in all; the UTF-8 text is longer than two
        // such records because the umlauts take two bytes each, which shows the widths are counted
        // in characters.
        QVERIFY(text.toUtf8().size() > 2 * 317);
    }

    void venueListIsFixedWidth()
    {
        Vandor client;
        TuMoLocationData hall;
        hall.setName(QStringLiteral("Sporthalle Nord"));
        hall.setStreet(QStringLiteral("Hallenweg 3"));
        hall.setCode(QStringLiteral("22111"));
        hall.setCity(QStringLiteral("Hamburg"));
        client.m_gyms << CycleballGym{QStringLiteral("RV Nord"), hall};
        // A venue record is club 50, gym 50, street 50, zip 5, city 50 and phone 20 characters;
        // the gym has no phone, so that field is "*".
        const QByteArray expected = (padded(QStringLiteral("RV Nord"), 50) + padded(QStringLiteral("Sporthalle Nord"), 50)
                                     + padded(QStringLiteral("Hallenweg 3"), 50) + QStringLiteral("22111")
                                     + padded(QStringLiteral("Hamburg"), 50) + padded(QStringLiteral("*"), 20) + QStringLiteral("\r\n"))
                                        .toUtf8();
        QCOMPARE(client.generateRBO_Location().toUtf8(), expected);
    }

    void competitionFileListsTeamsPlayersAndRemarks()
    {
        Vandor client;
        const QByteArray expected =
            "I\t01.00\r\n"
            "S\t2024\tKL-24\tKreisliga 2024/25\tLeiter, Rita\tHauptstra\xc3\x9f" "e 5\t3000Bern\t+41 31 123 45 67\t*\trita.leiter@liga.example\r\n"
            "M\tBlau-Wei\xc3\x9f 1\t\tMeier, Anna\t*\t10012345601\tHuber, Bernd\t*\t10012345602\r\n"
            "M\tBlau-Wei\xc3\x9f 2\t\tSchmid, Carla\t*\t10012345603\tWolf, David\t*\t10012345604\r\n"
            "M\tNord 1\t\tBrandt, Emil\t*\t10012345605\tLange, Frieda\t*\t10012345606\r\n"
            "M\tNord/S\xc3\xbc" "d\ta.K.\tKurz, Georg\t*\t10012345607\tRoth, Hanna\t*\t10012345608\r\n"
            "R\tSpielzeit 2 x 7 Minuten.\r\n"
            "R\tB\xc3\xa4lle stellt der Ausrichter.\r\n";
        // As the export has it: the rankings treat all teams alike, the file still marks them.
        TuMoCompetition c = league.competition;
        // ignoreOutOfCompetition is set, yet the M line for Nord/Süd still carries "a.K." in its
        // third column.
        c.ignoreOutOfCompetition = true;
        const QString text = client.generateEdb(c);
        // Compares the lines first so a failure points at the line that differs, then compares the
        // bytes, including the final CRLF.
        QCOMPARE(text.split(QStringLiteral("\r\n")), QString::fromUtf8(expected).split(QStringLiteral("\r\n")));
        QCOMPARE(text.toUtf8(), expected);
    }

    void matchdayFileOfAPlayedAndAnUnplannedGroup()
    {
        Vandor client;
        TuMoCompetition c = league.competition;
        c.ignoreOutOfCompetition = true;
        const QString played = client.generateRbt(c, 0);
        QStringList lines = played.split(QStringLiteral("\r\n"));
        // The text ends with CRLF, so splitting leaves an empty last element, which is removed
        // before the line comparison.
        QCOMPARE(lines.takeLast(), QString());
        // The red card of match 5 loses it by forfeit; the out-of-competition team keeps
        // its mark in the ranking and in every match.
        const QByteArray expected =
            "\"1. Spieltag\"\r\n\"12.10.2024\"\r\n\"14:30 Uhr\"\r\n\"RV Nord\"\r\n"
            "\"Sporthalle Nord\",\"22111 Hamburg\",\"Hallenweg 3\",\"*\"\r\n"
            "\"Blau-Wei\xc3\x9f 1\"\r\n\"Nord/S\xc3\xbc" "d a.K.\"\r\n\"Nord 1\"\r\n\"Blau-Wei\xc3\x9f 2\"\r\n"
            "<Spielfolge>\r\n"
            "\"1. Blau-Wei\xc3\x9f 1 - Blau-Wei\xc3\x9f 2\",4 , 2\r\n"
            "\"2. Nord 1 - Nord/S\xc3\xbc" "d a.K.\",3 , 3\r\n"
            "\"3. Blau-Wei\xc3\x9f 1 - Nord 1\",5 , 1\r\n"
            "\"4. Blau-Wei\xc3\x9f 2 - Nord/S\xc3\xbc" "d a.K.\",2 , 6\r\n"
            "\"5. Nord/S\xc3\xbc" "d a.K. - Blau-Wei\xc3\x9f 1\",0 , 5\r\n"
            "\"6. Blau-Wei\xc3\x9f 2 - Nord 1\",3 , 4\r\n";
        // The expected text has 16 lines: day, date, time, host club, venue, four ranked teams,
        // the <Spielfolge> marker and six games; mid(0, 16) drops the empty piece after the final
        // CRLF.
        QCOMPARE(lines, QString::fromUtf8(expected).split(QStringLiteral("\r\n")).mid(0, 16));
        QCOMPARE(played.toUtf8(), expected);
        // A fully planned group is exported without a single question to the user.
        QVERIFY(ScriptedPrompter::current()->asked.isEmpty());

        // Clearing the date of the second match day's first group leaves that group unplanned:
        // date and time become "*", and the user is asked about it.
        c.m_matchDays[1].m_groups[0].dateTime = QDateTime();
        const QStringList unplanned = client.generateRbt(c, 1).split(QStringLiteral("\r\n"));
        QCOMPARE(unplanned.mid(0, 3), (QStringList{QStringLiteral("\"2. Spieltag\""), QStringLiteral("\"*\""),
                                                   QStringLiteral("\"* Uhr\"")}));
        // Element 10 is the first game, coming after the 10 header lines; an unplanned game has no
        // score after the closing quote.
        QCOMPARE(unplanned.at(10), QStringLiteral("\"1. Blau-Weiß 2 - Blau-Weiß 1\""));
        QVERIFY(ScriptedPrompter::current()->wasAsked(QStringLiteral("ist <b>nicht vollständig geplant</b>")));
        // Match-day index 2 yields an empty text.
        QVERIFY(client.generateRbt(c, 2).isEmpty());
    }

    void teamNamesFollowTheServicesRule()
    {
        TuMoCompetition c = league.competition;
        QString message;
        QString details;
        // "Nord/Süd" is one word of a team from two clubs: only the numbered proposal.
        QVERIFY(!Vandor::checkTeamNames(c, message, details));
        // details holds one block per failing name, each proposal on its own "  -> " line; for a
        // name with a slash, only the numbered form is proposed.
        QCOMPARE(details, QStringLiteral("Nord/Süd:\n  -> Nord/Süd 1\n"));
        QVERIFY(message.contains(QStringLiteral("Namenskonvention von Vandor")));
        c.setTeamName(4, QStringLiteral("Nord Süd II"));
        c.setTeamName(3, QStringLiteral("RV Nord"));
        // A Roman number in capitals ("II") and a club name without a number both pass the rule.
        QVERIFY2(Vandor::checkTeamNames(c, message, details), qPrintable(details));
        c.setTeamName(3, QStringLiteral("Nord ii"));
        QVERIFY(!Vandor::checkTeamNames(c, message, details));
        // A lowercase "ii" fails; the proposals are the name with a number added and the club name
        // "RV Nord".
        QCOMPARE(details, QStringLiteral("Nord ii:\n  -> Nord ii 1\n  -> RV Nord\n"));
        // An out-of-competition team shows a bracketed mark after its number, which the
        // rule passes over; on an ordinary team a bracketed word fails.
        c.setTeamName(3, QStringLiteral("Nord 1 (Gast)"));
        QVERIFY(!Vandor::checkTeamNames(c, message, details));
        c.setTeamName(3, QStringLiteral("Nord 1"));
        c.setOutOfCompetition({3});
        // getTeams is indexed from 0, so element 2 is team 3; once out of competition, its name
        // ends in a bracketed mark.
        QVERIFY2(c.getTeams(false, false).at(2).name.endsWith(QLatin1Char(')')), qPrintable(c.getTeams(false, false).at(2).name));
        QVERIFY(Vandor::checkTeamNames(c, message, details));
    }

    void exportWritesTheFilesIntoTheChosenFolder()
    {
        TuMoCompetition c = league.competition;
        // Renaming team 4 makes every name pass the rule, so the export is not stopped by the name
        // check.
        c.setTeamName(4, QStringLiteral("Nord Süd 1"));
        QVERIFY2(c.save(), qPrintable(c.message));
        // An empty league list is a valid answer; the clubs come from clubsJson.
        server.on(QStringLiteral("/bay/api/leagues"), StandInAnswer::ok("[]"));
        server.on(QStringLiteral("/bay/api/clubs"), StandInAnswer::ok(clubsJson));
        QTemporaryDir folder;
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        prompter->answerFile(folder.path());
        Vandor client;
        QVERIFY(client.exportCompetitions(db, {c.ID}));
        // The chosen folder is stored under CycleballBasedir for the next export.
        QCOMPARE(KesuProps::instance()->get("CycleballBasedir"), folder.path());
        QStringList files;
        QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(folder.path()).relativeFilePath(it.next());
        files.sort();
        // Two list files sit at the top of the folder, and three competition files sit in the
        // competition's subfolder.
        QCOMPARE(files.size(), 5);
        QVERIFY(files.contains(QStringLiteral("rbodb_Vereine.txt")));
        QVERIFY(files.contains(QStringLiteral("rbodb_Hallen.txt")));
        // Takes the subfolder from the first sorted path, which relies on its name sorting before
        // the two rbodb files.
        const QString dir = files.first().section(QLatin1Char('/'), 0, 0);
        QVERIFY(files.contains(dir + QStringLiteral("/edb_KL-24.txt")));
        QVERIFY(files.contains(dir + QStringLiteral("/KL-24_2.rbt")));
        // The service's two clubs and the competition's third one.
        QCOMPARE(compdocsfixture::contents(folder.filePath(QStringLiteral("rbodb_Vereine.txt"))).count("\r\n"), 3);
        QVERIFY(prompter->wasAsked(QStringLiteral("enthalten neue Vereine")));
        QCOMPARE(prompter->openedUrls.value(0).toString(), QStringLiteral("https://127.0.0.1:%1/bay/").arg(server.port()));

        // A file that cannot be written is reported.
        prompter->reset();
        QVERIFY(QFile::remove(folder.filePath(dir + QStringLiteral("/edb_KL-24.txt"))));
        // Putting a directory where the competition file goes makes that one write fail, while the
        // other files can still be written.
        QVERIFY(QDir(folder.filePath(dir)).mkdir(QStringLiteral("edb_KL-24.txt")));
        prompter->answerFile(folder.path());
        prompter->answerButton(QMessageBox::Yes); // overwrite the local folder
        Vandor again;
        // The export still reports success; the failed file is only named in a message to the
        // user.
        QVERIFY(again.exportCompetitions(db, {c.ID}));
        QVERIFY(prompter->wasAsked(QStringLiteral("existieren</b> bereits im lokalen Verzeichnis")));
        QVERIFY(prompter->wasAsked(QStringLiteral("konnten nicht geschrieben werden")));
    }

    // Without the service's own clubs the club and gym lists would lack them; they are not
    // written, and the user hears why. The competition's files are.
    void aFailedClubReadWritesNoClubLists_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("said");
        // A Location header is added to every answer in the test, so the last check can show that
        // no redirect is ever followed.
        QTest::newRow("redirected") << 302 << clubsJson << " 302 ";
        QTest::newRow("server error") << 500 << clubsJson << " 500 ";
        // A success whose body is no list of clubs is no empty list either.
        for (const auto &body : unreadableBodies(false))
            QTest::newRow(body.first) << 200 << body.second << "Die Antwort von Vandor ";
    }

    void aFailedClubReadWritesNoClubLists()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, said);
        // Two tries instead of three, so the failing rows spend less time retrying.
        resetEngine(10000, 2);
        TuMoCompetition c = league.competition;
        // A new identity per row, so each row saves a fresh competition instead of overwriting the
        // same ID.
        c.newIdentity();
        c.setTeamName(4, QStringLiteral("Nord Süd 1"));
        QVERIFY2(c.save(), qPrintable(c.message));
        server.on(QStringLiteral("/bay/api/leagues"), StandInAnswer::ok("[]"));
        StandInAnswer refused = status == 200 ? StandInAnswer::ok(body) : StandInAnswer::withStatus(status, body);
        refused.headers.append(qMakePair(QByteArray("Location"), QByteArray("/bay/elsewhere")));
        server.on(QStringLiteral("/bay/api/clubs"), refused);
        QTemporaryDir folder;
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        prompter->answerFile(folder.path());
        Vandor client;
        QVERIFY(client.exportCompetitions(db, {c.ID}));
        QStringList files;
        QDirIterator it(folder.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QFileInfo(it.next()).fileName();
        files.sort();
        // Only the competition's own files are written; both rbodb lists are missing.
        QCOMPARE(files, (QStringList{QStringLiteral("KL-24_1.rbt"), QStringLiteral("KL-24_2.rbt"), QStringLiteral("edb_KL-24.txt")}));
        bool told = false;
        for (const PromptRecord &record : prompter->asked)
            told |= record.text.contains(QStringLiteral("rbodb_Vereine")) && record.text.contains(said);
        QVERIFY(told);
        QVERIFY(!prompter->wasAsked(QStringLiteral("enthalten neue Vereine")));
        // The redirect target is never requested.
        QCOMPARE(server.requestCount(QStringLiteral("/bay/elsewhere")), 0);
    }

    void exportRefusesBadParameters()
    {
        TuMoCompetition c = league.competition;
        c.newIdentity();
        c.setTeamName(4, QStringLiteral("Nord Süd 1"));
        // A league OID made of path characters is refused, and the message names the characters
        // that are allowed.
        c.cycleball.leagueOid = QStringLiteral("../../etc");
        QVERIFY2(c.save(), qPrintable(c.message));
        TuMoCompetition d = league.competition;
        d.newIdentity();
        d.setTeamName(4, QStringLiteral("Nord Süd 1"));
        d.cycleball.season.clear();
        QVERIFY2(d.save(), qPrintable(d.message));
        // A competition that no longer loads as a whole is named, not left out unseen.
        TuMoCompetition e = league.competition;
        e.newIdentity();
        e.name = QStringLiteral("Kaputt <1>");
        QVERIFY2(e.save(), qPrintable(e.message));
        // Setting a huge day in one game's row keeps the competition from loading as a whole.
        QVERIFY(db->exec(QStringLiteral("UPDATE TUMO_SKELETON SET day = 2000000000 WHERE competition = ?;"), {e.ID}));
        Vandor client;
        QVERIFY(!client.exportCompetitions(db, {c.ID, d.ID, e.ID}));
        // The first message gathers all three reasons, with the competition's name HTML-escaped.
        const PromptRecord box = ScriptedPrompter::current()->asked.value(0);
        QVERIFY2(box.text.contains(QStringLiteral("Buchstaben, Ziffern")), qPrintable(box.text));
        QVERIFY(box.text.contains(QStringLiteral("Parameter nicht vollständig")));
        QVERIFY(box.text.contains(QStringLiteral("nicht geladen werden:<br>Kaputt &lt;1&gt;: Ein Spiel des Wettkampfs ist beschädigt")));
        // Every check runs before any network call, so the server records no request at all.
        QCOMPARE(server.requestCount(), 0);
    }
};

TUMO_TEST_MAIN(TestCycleballFiles)
#include "tst_cycleballfiles.moc"
