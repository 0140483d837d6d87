#include "cycleballdialog.h"
#include "cycleballpages.h"
#include "localfiletrap.h"
#include "servicefixture.h"
#include "webwait.h"
#include "tumotest.h"

#include <QJsonDocument>
#include <QLabel>
#include <QNetworkReply>
#include <QSignalSpy>

using namespace servicefixture;

// Each private slot is a Qt Test case, and init runs before each one; a slot ending in _data feeds
// the slot of the same name a table, and that slot runs once per row.
class TestVandor : public QObject
{
    Q_OBJECT

private:
    // One server serves the whole run, so its scripts and records carry over unless init clears
    // them; expected addresses are built from its port through domain().
    StandInServer server{StandInServer::Https};
    // Expected text whenever HTTP_enabled is off. It contains the markup line break <br>, and the
    // tests compare it exactly, both as m_error and inside dialog texts.
    const QString accessOff = QStringLiteral("Internetzugriff ausgeschaltet!<br> siehe Menü - Einstellungen - Internetzugriff ");

    // Server-side path under the bay federation, matching where linkToBay points the client:
    // site("api/leagues") gives /bay/api/leagues, and site() alone gives /bay/.
    QString site(const QString &path = QString()) const { return QStringLiteral("/bay/") + path; }
    QString domain() const { return QStringLiteral("127.0.0.1:%1").arg(server.port()); }
    void linkToBay(Vandor &client) { client.setUrl(Vandor::federationAddress(QStringLiteral("bay"))); }

private slots:
    void initTestCase()
    {
        // Registers QNetworkReply pointers as a meta type, so queued connections and spies
        // carrying them can hold the value.
        qRegisterMetaType<QNetworkReply *>();
        // If the server cannot listen, the run stops here and prints the server's own reason.
        QVERIFY2(server.listen(), qPrintable(server.errorText()));
        useServer(server);
    }

    void init()
    {
        // The order gives each test a fresh engine, web access on, no scripted answers, no
        // recorded requests and a reset prompter, so request counts start from zero.
        resetEngine();
        QSettings().setValue(QStringLiteral("HTTP_enabled"), true);
        server.clearScripts();
        server.clearRecords();
        ScriptedPrompter::current()->reset();
    }

    // The engine singleton outlives the individual tests, so it is deleted once, after the last
    // one.
    void cleanupTestCase() { delete HttpEngine::instance(); }

    // A bare host gains the https scheme and a trailing slash, an existing trailing slash is not
    // doubled, and a given http scheme is kept.
    void setUrlCompletesSchemeAndSlash_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected");
        QTest::newRow("bare host") << "bay.vandor.example.org" << "https://bay.vandor.example.org/";
        QTest::newRow("with slash") << "bay.vandor.example.org/" << "https://bay.vandor.example.org/";
        QTest::newRow("own scheme kept") << "http://bay.example.org" << "http://bay.example.org/";
    }
    void setUrlCompletesSchemeAndSlash()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        Vandor client;
        client.setUrl(given);
        // Reads the member directly, because the check is about the stored form and sends no
        // request.
        QCOMPARE(client.m_url.toString(), expected);
    }

    void federationAddressesComeFromTheConfigurationAndRefuseOddSubdomains()
    {
        QCOMPARE(Vandor::federationAddress(QStringLiteral("bay")), QStringLiteral("https://%1/bay/").arg(domain()));
        QVERIFY(Vandor::federationAddress(QStringLiteral("bay.evil.example/x")).isEmpty());
        QVERIFY(Vandor::federationAddress(QString()).isEmpty());
        // leagueUrl needs all three parameters to be usable: an empty season, or a league
        // containing path characters such as ../, gives an empty string.
        const CycleballParameters good{QStringLiteral("bay"), QStringLiteral("BL-E"), QStringLiteral("2024")};
        QCOMPARE(Vandor::leagueUrl(good), QStringLiteral("https://%1/bay/leagues/BL-E").arg(domain()));
        QVERIFY(Vandor::leagueUrl({QStringLiteral("bay"), QStringLiteral("BL-E"), QString()}).isEmpty());
        QVERIFY(Vandor::leagueUrl({QStringLiteral("bay"), QStringLiteral("../x"), QStringLiteral("2024")}).isEmpty());
        // Refused addresses are turned down silently, without any prompt.
        QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    }

    // Pins the dialog's row count for given numbers of choices; for example, 12 choices take 6
    // rows and 25 take 13. Only these pairs are fixed by the test.
    void choiceRowsFillColumnsTopDown_data()
    {
        QTest::addColumn<int>("choices");
        QTest::addColumn<int>("rows");
        QTest::newRow("10") << 10 << 10;
        QTest::newRow("12") << 12 << 6;
        QTest::newRow("25") << 25 << 13;
        QTest::newRow("31") << 31 << 10;
        QTest::newRow("40") << 40 << 7;
    }
    void choiceRowsFillColumnsTopDown()
    {
        QFETCH(int, choices);
        QFETCH(int, rows);
        QCOMPARE(CycleballDialog::rowsFor(choices), rows);
    }

    void aReasonThatCameLaterIsShownWhole_data()
    {
        QTest::addColumn<QString>("reason");
        const QString address = QStringLiteral("https://bay.vandor.example.org/api/leagues");
        // Two long reasons the dialog must show after it is already on screen: a size-limit notice
        // that names an address, and a JSON parse message running over several sentences.
        QTest::newRow("too large") << QStringLiteral("Die Antwort von %1 ist größer als 8 MiB und wurde abgebrochen.").arg(address);
        QTest::newRow("not JSON") << QStringLiteral("Die Antwort von Vandor ist kein lesbares JSON: illegal value at offset 0 "
                                                    "(Zeile 1). Bitte versuchen Sie es später noch einmal oder wenden Sie "
                                                    "sich an den Betreiber des Dienstes.");
    }
    void aReasonThatCameLaterIsShownWhole()
    {
        QFETCH(QString, reason);
        // The dialog is first exposed with a short text and only then given the long one, so the
        // check covers growing a visible dialog rather than sizing a new one.
        CycleballDialog dialog;
        dialog.setText(QStringLiteral("Einen Moment bitte ..."));
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The reason is escaped before it is appended because the dialog text is markup, as the
        // <p> after the refusal shows.
        dialog.setText(QStringLiteral("Es konnten keine Ligen/Turniere ermittelt werden!<p>") + reason.toHtmlEscaped());
        QCoreApplication::processEvents();
        const QLabel *label = dialog.findChild<QLabel *>();
        // The label must lie inside the dialog and be at least as tall as its text needs at its
        // width; otherwise the last lines are cut off. The failure message names both heights.
        QVERIFY(dialog.rect().contains(label->geometry()));
        QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                 qPrintable(QStringLiteral("%1 of %2 pixels shown").arg(label->height()).arg(label->heightForWidth(label->width()))));
        // Wrapped into lines a reader takes in, not one line as wide as the screen.
        QVERIFY(label->width() < label->fontMetrics().horizontalAdvance(reason));
    }

    void federationLinksOnlyOverHttpsOnTheServiceDomain()
    {
        // Five links: the bay link on the service domain over https, a foreign host, plain http on
        // the service domain, a host that only begins with the service address, and an upper-case
        // HTTPS link preceded by the two-letter paragraph ab.
        const QString html = QStringLiteral(
            "<p>Bayerischer Radsportverband</p><p><a href=\"https://127.0.0.1:%1/bay\">zur Seite</a></p>"
            "<p>Fremder Verband</p><p><a href=\"https://evil.example/bay/\">Link</a></p>"
            "<p>Ohne Verschlüsselung</p><p><a href=\"http://127.0.0.1:%1/nrw/\">Link</a></p>"
            "<p>Nachgemacht</p><p><a href=\"https://127.0.0.1.evil.example:%1/x/\">Link</a></p>"
            "<p>Kurz</p><p>ab</p><p><a href=\"HTTPS://127.0.0.1:%1/bw/\">BW</a></p>")
                                 .arg(server.port());
        const QStringList choices = CycleballPages::federationChoices(html, domain());
        // Only the two https links on the service domain survive, as label|url pairs. The bay link
        // gains its trailing slash, the upper-case scheme is kept as written, and the label is
        // Kurz rather than ab.
        QCOMPARE(choices, (QStringList{QStringLiteral("Bayerischer Radsportverband|https://127.0.0.1:%1/bay/").arg(server.port()),
                                       QStringLiteral("Kurz|HTTPS://127.0.0.1:%1/bw/").arg(server.port())}));
        // Matching ignores the case of the given domain and accepts a subdomain. A host that
        // merely ends in the same letters, with no dot before them, is refused.
        QVERIFY(CycleballPages::isServiceLink(QUrl(QStringLiteral("https://bay.vandor.example.org/")), QStringLiteral("Vandor.example.org")));
        QVERIFY(!CycleballPages::isServiceLink(QUrl(QStringLiteral("https://notvandor.example.org/")), QStringLiteral("vandor.example.org")));
    }

    void federationChoiceTakesTheChosenSite()
    {
        // The federation page is served at the server root, not under /bay/, since no federation
        // is known yet.
        server.on(QStringLiteral("/"), StandInAnswer::ok(QStringLiteral("<html><body><p>Bayerischer Radsportverband</p>"
                                                                         "<a href=\"https://127.0.0.1:%1/bay\">Bayern</a></body></html>")
                                                             .arg(server.port())
                                                             .toUtf8(),
                                                         "text/html"));
        QStringList seen;
        // The scripted prompter picks the row with the given label and copies the offered rows
        // into seen.
        chooseInDialog(QStringLiteral("Bayerischer Radsportverband"), &seen);
        Vandor client;
        QCOMPARE(client.selectFederation().toString(), QStringLiteral("https://127.0.0.1:%1/bay/").arg(server.port()));
        // Besides the row parsed from the page, the dialog also offers a TEST entry at /test/ on
        // the configured domain.
        QCOMPARE(seen, (QStringList{QStringLiteral("Bayerischer Radsportverband|https://127.0.0.1:%1/bay/").arg(server.port()),
                                    QStringLiteral("TEST|https://%1/test/").arg(domain())}));
        // Known from now on: no second request, no dialog.
        client.selectFederation();
        QCOMPARE(server.requestCount(), 1);
    }

    void federationChoiceWithoutLinksOffersOnlyAbort()
    {
        // The page has text but no link, so it yields no choices.
        server.on(QStringLiteral("/"), StandInAnswer::ok("<p>Wartungsarbeiten</p>", "text/html"));
        QString text;
        // Asking for a label that is not offered leaves only abort; text receives the dialog's
        // message.
        chooseInDialog(QStringLiteral("nichts"), nullptr, &text);
        Vandor client;
        QVERIFY(client.selectFederation().isEmpty());
        QVERIFY(text.startsWith(QStringLiteral("Es konnten keine Verbände ermittelt werden!")));
        // An aborted choice is reported as manuell abgebrochen, the same text that a released wait
        // gives further down.
        QCOMPARE(client.m_error, QStringLiteral("manuell abgebrochen"));
        // Without a federation the reads send nothing.
        QCOMPARE(client.getLeagues()->size(), 0);
        // The list starts with one entry, so the test can see getClubs leave it untouched when
        // nothing is read.
        QList<CycleballGym> gyms{CycleballGym{QStringLiteral("unverändert"), TuMoLocationData()}};
        client.getClubs(&gyms);
        QCOMPARE(gyms.size(), 1);
        // The single request is the federation page; neither read reached the server.
        QCOMPARE(server.requestCount(), 1);
    }

    void theFederationPageMakesNoLocalFileBeRead()
    {
        // The trap must be ready before the page can name its files; if it is not, its own reason
        // is printed.
        LocalFileTrap trap;
        QVERIFY2(trap.isReady(), qPrintable(trap.errorText()));
        // The federation page also names local files, and showing it in the choice dialog must not
        // read them.
        server.on(QStringLiteral("/"),
                  StandInAnswer::ok(trap.pageNamingThem(QStringLiteral("<p>Bayerischer Radsportverband</p>"
                                                                       "<a href=\"https://127.0.0.1:%1/bay\">Bayern</a>")
                                                            .arg(server.port())
                                                            .toUtf8()),
                                    "text/html"));
        // The trap is armed only around the selection, so only reads caused by the page and the
        // dialog count.
        trap.arm();
        chooseInDialog(QStringLiteral("Bayerischer Radsportverband"));
        Vandor client;
        QCOMPARE(client.selectFederation().toString(), QStringLiteral("https://127.0.0.1:%1/bay/").arg(server.port()));
        trap.disarm();
        // Both flags must stay false: the trap never had to step in, and no named file was opened.
        QVERIFY(!trap.hadToUnblock());
        QVERIFY(!trap.wasOpened());
    }

    void withWebAccessOffEveryRequestEndsAtOnceWithItsText_data()
    {
        QTest::addColumn<QString>("operation");
        // One row for each client operation, each run with web access switched off.
        for (const char *operation : {"leagues", "teams", "clubs", "match day", "upload"})
            QTest::newRow(operation) << QString::fromLatin1(operation);
    }
    void withWebAccessOffEveryRequestEndsAtOnceWithItsText()
    {
        QFETCH(QString, operation);
        // Overrides the setting for this test only, since init sets it back to true before the
        // next one.
        QSettings().setValue(QStringLiteral("HTTP_enabled"), false);
        Vandor client;
        linkToBay(client);
        // A league is set so that the league-bound reads and the upload have everything they need
        // except web access.
        client.m_leagueOid = QStringLiteral("BL-E");
        QElapsedTimer clock;
        clock.start();
        if (operation == QLatin1String("leagues")) {
            QVERIFY(client.getLeagues()->isEmpty());
        } else if (operation == QLatin1String("teams")) {
            QVERIFY(client.getTeams().isEmpty());
        } else if (operation == QLatin1String("clubs")) {
            QVERIFY(client.getClubs(nullptr)->isEmpty());
        } else if (operation == QLatin1String("match day")) {
            QVERIFY(client.getMatchday(1, false)->games.isEmpty());
        } else {
            CycleballGame game;
            game.number = 1;
            QVERIFY(!client.sendMatchResult(game, 1, QStringLiteral("1234"), false));
            // An upload refused for this reason also carries QNetworkReply::UnknownNetworkError as
            // its code.
            QCOMPARE(client.m_errorCode, int(QNetworkReply::UnknownNetworkError));
        }
        // Finishing in under a second shows the refusal comes before any network wait; together
        // with zero recorded requests, it shows nothing was sent.
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(client.m_error, accessOff);
        QCOMPARE(server.requestCount(), 0);
    }

    void withWebAccessOffTheChoicesSayWhyAtOnce_data()
    {
        QTest::addColumn<bool>("league");
        QTest::addColumn<QString>("expected");
        // Each choice dialog puts its own refusal, for federations or for leagues, in front of the
        // access text.
        QTest::newRow("federation") << false << QStringLiteral("Es konnten keine Verbände ermittelt werden!<p>") + accessOff;
        QTest::newRow("league") << true << QStringLiteral("Es konnten keine Ligen/Turniere ermittelt werden!<p>") + accessOff;
    }
    void withWebAccessOffTheChoicesSayWhyAtOnce()
    {
        QFETCH(bool, league);
        QFETCH(QString, expected);
        QSettings().setValue(QStringLiteral("HTTP_enabled"), false);
        QString text;
        // The prompter asks for a label that is not offered, so the dialog ends without a choice
        // while text keeps its message.
        chooseInDialog(QStringLiteral("nichts"), nullptr, &text);
        Vandor client;
        // Only the league choice needs a federation; the federation choice starts without one.
        if (league)
            linkToBay(client);
        QElapsedTimer clock;
        clock.start();
        if (league)
            QVERIFY(!client.selectLeague());
        else
            QVERIFY(client.selectFederation().isEmpty());
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        // The refusal's own line break is markup, not text to show.
        QCOMPARE(text, expected);
        QCOMPARE(server.requestCount(), 0);
    }

    void leaguesAreReadWithTheirManager()
    {
        // The leagues fixture holds two entries: the first is complete, and the second lacks an
        // import time.
        server.on(site(QStringLiteral("api/leagues")), StandInAnswer::ok(leaguesJson, "application/json"));
        Vandor client;
        linkToBay(client);
        const QList<CycleballLeague> leagues = *client.getLeagues();
        QCOMPARE(leagues.size(), 2);
        QCOMPARE(leagues.at(0).longName, QStringLiteral("Bayernliga Elite"));
        QCOMPARE(leagues.at(0).shortName, QStringLiteral("BL-E"));
        // The import time is read as 10:00 on the given date. The rules keep an empty second entry
        // rather than dropping it.
        QCOMPARE(leagues.at(0).lastImport, QDateTime(QDate(2024, 9, 1), QTime(10, 0)));
        QCOMPARE(leagues.at(0).rules, (QStringList{QStringLiteral("2 x 7 Minuten"), QString()}));
        QCOMPARE(leagues.at(0).manager.familyName(), QStringLiteral("Huber"));
        QCOMPARE(leagues.at(0).manager.city(), QStringLiteral("München"));
        // A manager field missing from the JSON comes back empty rather than failing the read.
        QVERIFY(leagues.at(0).manager.street().isEmpty());
        QCOMPARE(leagues.at(1).shortName, QStringLiteral("POK"));
        // The second league has no import time and gets a null date.
        QVERIFY(leagues.at(1).lastImport.isNull());
    }

    void leagueChoiceOffersEveryLeague()
    {
        server.on(site(QStringLiteral("api/leagues")), StandInAnswer::ok(leaguesJson, "application/json"));
        QStringList seen;
        // The prompter chooses by long name; seen records the offered rows as long name|short
        // name, one for each league.
        chooseInDialog(QStringLiteral("Bezirkspokal"), &seen);
        Vandor client;
        linkToBay(client);
        QVERIFY(client.selectLeague());
        // The chosen row's short name becomes the league id used in later league paths.
        QCOMPARE(client.m_leagueOid, QStringLiteral("POK"));
        QCOMPARE(seen, (QStringList{QStringLiteral("Bayernliga Elite|BL-E"), QStringLiteral("Bezirkspokal|POK")}));
    }

    void teamsKeepTheirClubNames()
    {
        // With no league set, the client reads the federation-wide team list.
        server.on(site(QStringLiteral("api/teams")), StandInAnswer::ok(teamsJson, "application/json"));
        Vandor client;
        linkToBay(client);
        const QList<CycleballTeam> teams = client.getTeams();
        QCOMPARE(teams.size(), 4);
        QCOMPARE(teams.at(0).name, QStringLiteral("RV Waldkirch 2"));
        // The club name is the team name without its trailing team number, as clubNameOfTeam
        // produces.
        QCOMPARE(teams.at(0).clubName, QStringLiteral("RV Waldkirch"));
        QVERIFY(teams.at(0).nonCompetitive);
        QCOMPARE(teams.at(0).players.size(), 3);
        QCOMPARE(teams.at(0).players.at(0).familyName(), QStringLiteral("Muster"));
        // All three players are kept, even though the second has no family name.
        QVERIFY(teams.at(0).players.at(1).familyName().isEmpty());
        QCOMPARE(teams.at(1).name, QStringLiteral("RV Waldkirch 2 a.K."));
        // A name ending in a.K. has no trailing number, so its club name is the whole team name;
        // the same holds for the Roman numeral II.
        QCOMPARE(teams.at(1).clubName, QStringLiteral("RV Waldkirch 2 a.K."));
        QCOMPARE(teams.at(2).clubName, QStringLiteral("RC Kemnat II"));
        // A fourth entry without a name is kept, with an empty name, rather than skipped.
        QVERIFY(teams.at(3).name.isEmpty());

        // With a league the league's own teams are read.
        server.on(site(QStringLiteral("api/leagues/BL-E/teams")), StandInAnswer::ok("[{\"name\":\"RC Kemnat 1\"}]"));
        client.m_leagueOid = QStringLiteral("BL-E");
        // Once m_leagueOid is set, the same call reads that league's own team list, which holds
        // one team here.
        QCOMPARE(client.getTeams().size(), 1);
    }

    void clubNamesDropATrailingTeamNumber_data()
    {
        // Only a trailing positive number is dropped, together with surrounding blanks: '  RV Nord
        // 12 ' gives RV Nord. A Roman numeral or 0 stays, a lone number leaves an empty name, and
        // 0 alone stays 0.
        QTest::addColumn<QString>("team");
        QTest::addColumn<QString>("club");
        QTest::newRow("numbered") << "RV Nord 2" << "RV Nord";
        QTest::newRow("blanks around") << "  RV Nord   12 " << "RV Nord";
        QTest::newRow("Roman numeral") << "RC Kemnat II" << "RC Kemnat II";
        QTest::newRow("number 0") << "RV Nord 0" << "RV Nord 0";
        QTest::newRow("no number") << "RV Nord" << "RV Nord";
        QTest::newRow("one word") << "Kemnat" << "Kemnat";
        QTest::newRow("a number alone") << "7" << "";
        QTest::newRow("a number alone, blanks around") << " 12 " << "";
        QTest::newRow("0 alone") << "0" << "0";
    }
    void clubNamesDropATrailingTeamNumber()
    {
        QFETCH(QString, team);
        QFETCH(QString, club);
        QCOMPARE(CycleballPages::clubNameOfTeam(team), club);
    }

    void clubsComeWithContactsGymsAndTheChosenNation()
    {
        server.on(site(QStringLiteral("api/clubs")), StandInAnswer::ok(clubsJson, "application/json"));
        Vandor client;
        linkToBay(client);
        // The club answer carries no nation, so each parsed club takes its nation from m_nation.
        client.m_nation = QStringLiteral("AUT");
        QList<CycleballGym> gyms;
        // getClubs returns the clubs and appends each club's gyms to the list it is given.
        const KesuDBList<Club> clubs = *client.getClubs(&gyms);
        QCOMPARE(clubs.size(), 2);
        QCOMPARE(clubs.at(0).name(), QStringLiteral("RV Nord"));
        QCOMPARE(clubs.at(0).nation(), QStringLiteral("AUT"));
        QCOMPARE(clubs.at(0).contact().familyName(), QStringLiteral("Nord"));
        QCOMPARE(clubs.at(0).contact().zip(), QStringLiteral("22111"));
        // Contact fields missing from the answer come back empty.
        QVERIFY(clubs.at(0).contact().fax().isEmpty());
        QCOMPARE(clubs.at(1).nation(), QStringLiteral("AUT"));
        QCOMPARE(gyms.size(), 2);
        // Each gym carries the name of the club it belongs to, plus its venue data; a venue
        // without a phone has an empty one.
        QCOMPARE(gyms.at(1).clubName, QStringLiteral("RV Nord"));
        QCOMPARE(gyms.at(1).venue.name(), QStringLiteral("Turnhalle Ost"));
        QCOMPARE(gyms.at(1).venue.code(), QStringLiteral("22113"));
        QVERIFY(gyms.at(0).venue.phone().isEmpty());
    }

    void matchdayGamesWithDefaultsAndWithoutNumbers()
    {
        // Four entries: a complete game, a game without a number, a bare string, and a game
        // flagged bothLost without goals.
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/2")),
                  StandInAnswer::ok(R"({"start":"2024-10-12T14:00:00","games":[
                      {"number":11,"teamA":"RV Nord 1","teamB":"RC Süd 1","goalsA":3,"goalsB":2,"goalsAHalf":1},
                      {"teamA":"RV Nord 2","teamB":"*"},
                      "kein Spiel",
                      {"number":13,"teamA":"RC Süd 1","teamB":"RV Nord 2","bothLost":true}],
                      "teams":[{"name":"RV Nord 1"},{"name":"RC Süd 1"}]})"));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        const CycleballMatchday day = *client.getMatchday(2, true);
        QVERIFY2(client.m_error.isEmpty(), qPrintable(client.m_error));
        QCOMPARE(day.start, QDateTime(QDate(2024, 10, 12), QTime(14, 0)));
        // Only numbered objects become games, so both the numberless game and the string are
        // dropped.
        QCOMPARE(day.games.size(), 2);
        QCOMPARE(day.games.at(0).number, 11);
        QCOMPARE(day.games.at(0).goalsA, 3);
        QCOMPARE(day.games.at(0).goalsAHalf, 1);
        // A goal count missing from the JSON is stored as -1, as with goalsBHalf here and with
        // goalsA of the second game.
        QCOMPARE(day.games.at(0).goalsBHalf, -1);
        QVERIFY(!day.games.at(0).bothLost);
        QCOMPARE(day.games.at(1).number, 13);
        QCOMPARE(day.games.at(1).goalsA, -1);
        QVERIFY(day.games.at(1).bothLost);
        // The game without a number is not stored as some number, and the user hears of it.
        QCOMPARE(client.m_notices.size(), 1);
        QVERIFY(client.m_notices.first().contains(QStringLiteral("RV Nord 2")));
        // The answer's team list is kept in m_teams, with two entries here.
        QCOMPARE(client.m_teams.size(), 2);
    }

    void aBrokenMatchdayKeepsTheLastOne()
    {
        // The first read gets a good day with one game; the second gets a body cut off right after
        // the opening bracket.
        server.onSequence(site(QStringLiteral("api/leagues/BL-E/matchdays/1")),
                          {StandInAnswer::ok(matchdayJson({{"1", "A 1", "B 1"}})), StandInAnswer::ok("{\"games\":[")});
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        QCOMPARE(client.getMatchday(1, true)->games.size(), 1);
        // After the broken answer, the client still returns the day it read before, and m_error
        // ends with the parser's offset and error code.
        QCOMPARE(client.getMatchday(1, true)->games.size(), 1);
        QVERIFY2(client.m_error.contains(QRegularExpression(QStringLiteral(" offset=\\d+ code=\\d+\\z"))), qPrintable(client.m_error));
    }

    void aNetworkFailureKeepsTheNetworksText()
    {
        // A 404 with a body. The client keeps Qt's own error code and Qt's message for it.
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1")), StandInAnswer::withStatus(404, "nicht da"));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        client.getMatchday(1, true);
        QCOMPARE(client.m_errorCode, int(QNetworkReply::ContentNotFoundError));
        QVERIFY2(client.m_error.contains(QStringLiteral("Not Found"), Qt::CaseInsensitive), qPrintable(client.m_error));
    }

    // Days are read from 1 upwards until one has no games or fails, and that day is not counted:
    // three days are requested and two returned.
    void allMatchdaysEndAtTheFirstEmptyOrFailedDay()
    {
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1")), StandInAnswer::ok(matchdayJson({{"1", "A 1", "B 1"}})));
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/2")), StandInAnswer::ok(matchdayJson({{"2", "B 1", "A 1"}})));
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/3")), StandInAnswer::ok("{\"games\":[]}"));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        QCOMPARE(client.getMatchdays(true).size(), 2);
        QCOMPARE(server.requestCount(), 3);

        // In the second run only day 1 is scripted, so day 2 fails; the result is one day from two
        // requests.
        server.clearScripts();
        server.clearRecords();
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1")), StandInAnswer::ok(matchdayJson({{"1", "A 1", "B 1"}})));
        QCOMPARE(client.getMatchdays(true).size(), 1);
        QCOMPARE(server.requestCount(), 2);
    }

    void allMatchdaysStopAtTheCap()
    {
        // A service that answers every number with the same day.
        for (int n = 1; n <= Vandor::maxMatchdays + 1; ++n)
            server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/%1").arg(n)), StandInAnswer::ok(matchdayJson({{"1", "A 1", "B 1"}})));
        // The cap is what ends the loop here: maxMatchdays days come back from exactly
        // maxMatchdays requests, and the extra scripted day is never asked for.
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        QCOMPARE(client.getMatchdays(true).size(), Vandor::maxMatchdays);
        QCOMPARE(server.requestCount(), Vandor::maxMatchdays);
    }

    void matchPlanNumbersDaysPositionsAndTeams()
    {
        // Days 1 and 2 share a date, and day 3 is later. Day 3 also holds a game with a null
        // number and a team name with angle brackets.
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1")),
                  StandInAnswer::ok(matchdayJson({{"1", "RV Nord 1", "RC Süd 1"}, {"2", "RV Nord 2", "RC Süd"}}, QStringLiteral("2024-10-12T10:00:00"))));
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/2")),
                  StandInAnswer::ok(matchdayJson({{"3", "RC Süd 1", "RV Nord 1"}, {"4", "RC Süd 1", "RV Nord 2"}}, QStringLiteral("2024-10-12T15:00:00"))));
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/3")),
                  StandInAnswer::ok(matchdayJson({{"5", "RV Nord 1", "RV Nord 2"}, {"6", "RV Nord", "RC Süd 1"},
                                                  {"null", "RV <Nord> 3", "RC Süd 1"}},
                                                 QStringLiteral("2024-11-09T10:00:00"))));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        QList<QStringList> rows;
        // Each row reads date index, matchday within that date, game number, team A number, team B
        // number. Days 1 and 2 fall on date 1 as rounds 1 and 2; day 3 starts again at date 2,
        // round 1.
        QVERIFY2(client.getMatchPlan(rows), qPrintable(client.m_error));
        // Teams: RV Nord 1 (1), RC Süd 1 (2), RV Nord 2 (3), RC Süd (4); "RC Süd" and "RV Nord"
        // are the club names of earlier numbered teams, which they resolve to.
        const QList<QStringList> expected{{"1", "1", "1", "1", "2"}, {"1", "1", "2", "3", "2"},
                                          {"1", "2", "3", "2", "1"}, {"1", "2", "4", "2", "3"},
                                          {"2", "1", "5", "1", "3"}, {"2", "1", "6", "1", "2"}};
        QCOMPARE(rows, expected);
        // The game without a number is left out, and the user is told so.
        QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
        // The notice names both teams, with the brackets escaped as HTML entities.
        QCOMPARE(ScriptedPrompter::current()->last().text,
                 QStringLiteral("Das Spiel RV &lt;Nord&gt; 3 - RC Süd 1 hat auf Vandor keine Nummer und wird übergangen."));
    }

    void matchPlanRefusesAnUnknownTeamAndAFailedFirstDay()
    {
        // Team B is not in the day's team list and cannot be matched to an earlier team by club
        // name.
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1")),
                  StandInAnswer::ok(R"({"games":[{"number":1,"teamA":"A 1","teamB":"Gast"}],"teams":[{"name":"A 1"}]})"));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        // rows starts non-empty so the test can see a failed plan clear it.
        QList<QStringList> rows{{"alt"}};
        QVERIFY(!client.getMatchPlan(rows));
        QVERIFY(rows.isEmpty());
        QCOMPARE(client.m_error, QStringLiteral("unable to resolve team"));

        // A server error on day 1 also fails the plan and leaves an error text.
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1")), StandInAnswer::withStatus(500));
        QVERIFY(!client.getMatchPlan(rows));
        QVERIFY(!client.m_error.isEmpty());
    }

    void uploadSendsTheResultWithThePinHeader_data()
    {
        QTest::addColumn<int>("goalsAHalf");
        QTest::addColumn<int>("goalsBHalf");
        QTest::addColumn<int>("goalsA");
        QTest::addColumn<int>("goalsB");
        QTest::addColumn<bool>("bothLost");
        QTest::addColumn<QByteArray>("body");
        // Keys come out in alphabetical order. A goal pair is sent only when both values are at
        // least 0: -1 halves are left out, 0 is kept, and a pair with one -1 is dropped whole.
        QTest::newRow("full time only") << -1 << -1 << 3 << 2 << false << QByteArray("{\"bothLost\":false,\"goalsA\":3,\"goalsB\":2}");
        QTest::newRow("both") << 1 << 0 << 3 << 2 << false
                              << QByteArray("{\"bothLost\":false,\"goalsA\":3,\"goalsAHalf\":1,\"goalsB\":2,\"goalsBHalf\":0}");
        QTest::newRow("half a pair") << 2 << -1 << 3 << -1 << true << QByteArray("{\"bothLost\":true}");
    }
    void uploadSendsTheResultWithThePinHeader()
    {
        QFETCH(int, goalsAHalf);
        QFETCH(int, goalsBHalf);
        QFETCH(int, goalsA);
        QFETCH(int, goalsB);
        QFETCH(bool, bothLost);
        QFETCH(QByteArray, body);
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/2/games/14")), StandInAnswer::ok("{}"));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        CycleballGame game;
        game.number = 14;
        game.goalsAHalf = goalsAHalf;
        game.goalsBHalf = goalsBHalf;
        game.goalsA = goalsA;
        game.goalsB = goalsB;
        game.bothLost = bothLost;
        // The PIN contains a non-ASCII letter, which shows it travels as UTF-8 in the header.
        QVERIFY2(client.sendMatchResult(game, 2, QStringLiteral("12ä4"), false), qPrintable(client.m_error));
        QCOMPARE(server.requestCount(), 1);
        const StandInRequest request = server.requests().first();
        // The result goes out as PUT to games/<game number> under the matchday passed to the call,
        // 2 here.
        QCOMPARE(request.method, QByteArray("PUT"));
        QCOMPARE(request.path, site(QStringLiteral("api/leagues/BL-E/matchdays/2/games/14")));
        QCOMPARE(request.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(request.header("x-pin"), QStringLiteral("12ä4").toUtf8());
        QCOMPARE(request.body, body);
    }

    // A read or an upload answered with anything but 200 to 299 has failed, and the text
    // says how the service answered; a redirect is not followed.
    void anAnswerOutsideTheSuccessRangeIsAFailure_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        // Four redirect statuses and two errors, each given to a blocking read, a blocking upload
        // and a background upload, for eighteen rows.
        const QList<QPair<int, QString>> answers{{301, "Moved Permanently"}, {302, "Found"},
                                                 {307, "Temporary Redirect"}, {308, "Permanent Redirect"},
                                                 {404, "Not Found"}, {500, "Internal Server Error"}};
        for (const char *operation : {"read", "upload", "upload in the background"}) {
            for (const auto &answer : answers) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(operation)).arg(answer.first)))
                    << QString::fromLatin1(operation) << answer.first << answer.second;
            }
        }
    }

    void anAnswerOutsideTheSuccessRangeIsAFailure()
    {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QString, reason);
        // Two tries with a ten-second limit. A 5xx answer is tried again and so reaches the server
        // twice, while 3xx and 4xx answers are sent once.
        resetEngine(10000, 2);
        const QString elsewhere = QStringLiteral("https://%1%2").arg(domain(), site(QStringLiteral("elsewhere")));
        StandInAnswer answer = StandInAnswer::withStatus(status, "Spieltag <gesperrt>");
        // Each answer names a Location that would serve a good day, so following it would turn the
        // failure into a success.
        answer.headers.append(qMakePair(QByteArray("Location"), QByteArray(elsewhere.toUtf8())));
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1")), answer);
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1/games/1")), answer);
        server.on(site(QStringLiteral("elsewhere")), StandInAnswer::ok(matchdayJson({{"1", "A 1", "B 1"}})));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        CycleballGame game;
        game.number = 1;
        game.goalsA = 3;
        game.goalsB = 2;
        QSignalSpy failed(&client, &Vandor::error);
        QString text;
        if (operation == QLatin1String("read")) {
            QVERIFY(client.getMatchday(1, true)->games.isEmpty());
            QVERIFY(client.m_errorCode != 0);
            text = client.m_error;
        } else if (operation == QLatin1String("upload")) {
            QVERIFY(!client.sendMatchResult(game, 1, QStringLiteral("1234"), false));
            QVERIFY(client.m_errorCode != 0);
            text = client.m_error;
        } else {
            // A background upload reports success at once; its failure arrives later through the
            // error signal.
            QVERIFY(client.sendMatchResult(game, 1, QStringLiteral("1234"), true));
            QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
            text = failed.first().first().toString();
        }
        // The text names the status with its reason phrase and includes the service's body
        // unescaped.
        QVERIFY2(text.contains(QStringLiteral("%1 %2").arg(status).arg(reason)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Spieltag <gesperrt>")), qPrintable(text));
        // Only the redirect answers name their Location in the text.
        QCOMPARE(text.contains(elsewhere), status < 400);
        QCOMPARE(server.requestCount(), status >= 500 ? 2 : 1);
        QCOMPARE(server.requestCount(site(QStringLiteral("elsewhere"))), 0);
    }

    void aWrongPinIsRefusedOnceAndNotSentAgain()
    {
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1/games/1")), StandInAnswer::withStatus(403, "falsche PIN"));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        CycleballGame game;
        game.number = 1;
        QVERIFY(!client.sendMatchResult(game, 1, QStringLiteral("0000"), false));
        QCOMPARE(client.m_errorCode, int(QNetworkReply::ContentAccessDenied));
        // A refused PIN is not retried: the server sees one request.
        QCOMPARE(server.requestCount(), 1);
    }

    void anUploadThatHangsIsAFailure()
    {
        // 300 ms per try, with two tries.
        resetEngine(300, 2);
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1/games/1")), StandInAnswer::hanging());
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        CycleballGame game;
        game.number = 1;
        // The wait outlasts every try of the queue, so the queue's failure is the answer.
        QVERIFY(Vandor::waitLimitMs() > HttpEngine::timeoutMs() * HttpEngine::tries());
        // The upload fails with both a code and a text instead of blocking.
        QVERIFY(!client.sendMatchResult(game, 1, QStringLiteral("1234"), false));
        QVERIFY(client.m_errorCode != 0);
        QVERIFY(!client.m_error.isEmpty());
    }

    void anAsynchronousUploadReportsItsFailureBySignal()
    {
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1/games/1")), StandInAnswer::withStatus(403));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        QSignalSpy failed(&client, &Vandor::error);
        CycleballGame game;
        game.number = 1;
        QVERIFY(client.sendMatchResult(game, 1, QStringLiteral("1234"), true));
        QTRY_COMPARE(failed.count(), 1);
        // The signal text starts with the Qt network error number; 201 is
        // QNetworkReply::ContentAccessDenied.
        QVERIFY(failed.first().first().toString().startsWith(QStringLiteral("201: ")));
    }

    void aLateReplyIsNeverTakenForTheNextAnswer()
    {
        // The wait limit is static and shared by all clients, so it is raised again before the
        // final read.
        Vandor::setWaitLimitMs(300);
        StandInAnswer slow = StandInAnswer::ok(matchdayJson({{"7", "Alt 1", "Alt 2"}}));
        // The day 1 answer arrives after 1200 ms, well past the 300 ms wait.
        slow.delayMs = 1200;
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1")), slow);
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/2")), StandInAnswer::ok(matchdayJson({{"8", "Neu 1", "Neu 2"}})));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        client.getMatchday(1, true);
        // The timeout text is compared exactly as the client spells it.
        QCOMPARE(client.m_error, QStringLiteral("timeout geeting data"));
        // Asking for day 1 again times out again and returns no games rather than the stale reply.
        QVERIFY(client.getMatchday(1, true)->games.isEmpty());
        Vandor::setWaitLimitMs(5000);
        const CycleballMatchday day = *client.getMatchday(2, true);
        QVERIFY2(client.m_error.isEmpty(), qPrintable(client.m_error));
        QCOMPARE(day.games.size(), 1);
        // Game 8 shows the day 2 answer was read, not the late day 1 reply carrying game 7.
        QCOMPARE(day.games.first().number, 8);
    }

    // A request whose wait gives up is given up in the engine too: the next request of
    // the program goes out at once instead of queueing behind a silent one.
    void aRequestGivenUpLeavesTheQueueAtOnce_data()
    {
        QTest::addColumn<QString>("how");
        for (const char *how : {"wait timed out", "client released", "federation choice closed", "league choice closed"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }

    void aRequestGivenUpLeavesTheQueueAtOnce()
    {
        QFETCH(QString, how);
        // Left to the engine, a silent request would hold the queue for a minute.
        resetEngine(60000, 1);
        // The federation page, the league list and day 1 hang; day 2 answers, for the client that
        // reads it at the end.
        server.on(QStringLiteral("/"), StandInAnswer::hanging());
        server.on(site(QStringLiteral("api/leagues")), StandInAnswer::hanging());
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1")), StandInAnswer::hanging());
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/2")), StandInAnswer::ok(matchdayJson({{"8", "Neu 1", "Neu 2"}})));
        HttpEngine *engine = HttpEngine::instance();
        auto *client = new Vandor;
        // Tracks deletion of the client; a released client is removed without the test deleting
        // it.
        QPointer<Vandor> alive(client);
        if (how == QLatin1String("wait timed out") || how == QLatin1String("client released")) {
            linkToBay(*client);
            client->m_leagueOid = QStringLiteral("BL-E");
            QMetaObject::Connection release;
            if (how == QLatin1String("client released")) {
                // Releases the client's wait as soon as the server receives the request, which
                // ends the read with manuell abgebrochen.
                release = connect(&server, &StandInServer::requestReceived, client, [client] { WebWait::release(client); });
            } else {
                // In the other case, the wait itself gives up after 300 ms.
                Vandor::setWaitLimitMs(300);
            }
            client->getMatchday(1, true);
            disconnect(release);
            QCOMPARE(client->m_error, how == QLatin1String("wait timed out") ? QStringLiteral("timeout geeting data")
                                                                             : QStringLiteral("manuell abgebrochen"));
        } else {
            // The dialog is rejected only after its page request has reached the server, so that
            // request is still open when the choice ends.
            ScriptedPrompter::current()->answerDialog([this](QDialog *) {
                server.waitForRequests(1);
                return int(QDialog::Rejected);
            });
            if (how == QLatin1String("league choice closed")) {
                linkToBay(*client);
                QVERIFY(!client->selectLeague());
            } else {
                QVERIFY(client->selectFederation().isEmpty());
            }
            QCOMPARE(client->m_error, QStringLiteral("manuell abgebrochen"));
        }
        // Each case sends one request, and the engine's queue empties within three seconds instead
        // of the minute its timeout would allow.
        QCOMPARE(server.requestCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(engine->queueLength(), 0, 3000);
        // The test deletes the client itself in every case except the released one.
        if (alive && how != QLatin1String("client released"))
            delete client;
        QTRY_VERIFY(!alive);

        Vandor::setWaitLimitMs(5000);
        Vandor next;
        linkToBay(next);
        next.m_leagueOid = QStringLiteral("BL-E");
        // A new client's read goes through at once, so nothing is left blocking the queue.
        QCOMPARE(next.getMatchday(2, true)->games.size(), 1);
        QVERIFY2(next.m_error.isEmpty(), qPrintable(next.m_error));
    }

    // A read answered with success whose body it cannot use has failed, with a German
    // text, and gives nothing; an empty list is an empty result.
    void anUnreadableAnswerIsAFailure_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("readable");
        // For each of the six reads, each body from unreadableBodies is a failing row, plus one
        // row with an empty list; for match reads the empty list is an object with an empty games
        // array.
        for (const char *read : {"leagues", "teams", "clubs", "match day", "match plan", "league choice"}) {
            const bool day = QByteArray(read).startsWith("match");
            for (const auto &body : unreadableBodies(day))
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(read), QLatin1String(body.first))))
                    << QString::fromLatin1(read) << body.second << false;
            QTest::newRow(qPrintable(QStringLiteral("%1, empty list").arg(QLatin1String(read))))
                << QString::fromLatin1(read) << QByteArray(day ? "{\"games\":[]}" : "[]") << true;
        }
    }

    void anUnreadableAnswerIsAFailure()
    {
        QFETCH(QString, read);
        QFETCH(QByteArray, body);
        QFETCH(bool, readable);
        const QString unreadable = QStringLiteral("Die Antwort von Vandor ");
        // The league, team, club and matchday paths all serve the body under test, so each
        // operation meets it wherever it asks.
        server.on(site(QStringLiteral("api/leagues")), StandInAnswer::ok(body, "application/json"));
        server.on(site(QStringLiteral("api/leagues/BL-E/teams")), StandInAnswer::ok(body, "application/json"));
        server.on(site(QStringLiteral("api/clubs")), StandInAnswer::ok(body, "application/json"));
        // The plan's first day is good, its second is the answer under test.
        const QString firstDay = site(QStringLiteral("api/leagues/BL-E/matchdays/1"));
        if (read == QLatin1String("match plan"))
            server.on(firstDay, StandInAnswer::ok(matchdayJson({{"1", "A 1", "B 1"}})));
        else
            server.on(firstDay, StandInAnswer::ok(body, "application/json"));
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/2")), StandInAnswer::ok(body, "application/json"));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        // The league choice reports through its dialog text: the refusal alone for an empty list,
        // and the refusal followed by the unreadable prefix otherwise.
        if (read == QLatin1String("league choice")) {
            QString text;
            chooseInDialog(QStringLiteral("nichts"), nullptr, &text);
            QVERIFY(!client.selectLeague());
            const QString refused = QStringLiteral("Es konnten keine Ligen/Turniere ermittelt werden!<p>");
            QVERIFY2(text.startsWith(refused + (readable ? QString() : unreadable)), qPrintable(text));
            QCOMPARE(text == refused, readable);
            return;
        }
        int found = 0;
        if (read == QLatin1String("leagues")) {
            found = client.getLeagues()->size();
        } else if (read == QLatin1String("teams")) {
            found = client.getTeams().size();
        } else if (read == QLatin1String("clubs")) {
            QList<CycleballGym> gyms;
            // Clubs and gyms are counted together, since a failed read must give neither.
            found = client.getClubs(&gyms)->size() + gyms.size();
        } else if (read == QLatin1String("match day")) {
            // The team list counts too, because a failed day must not leave teams behind.
            found = client.getMatchday(1, true)->games.size() + client.m_teams.size();
        } else {
            QList<QStringList> rows;
            QCOMPARE(client.getMatchPlan(rows), readable);
            // A readable empty plan succeeds and adds nothing to the count; a failed plan must
            // leave rows empty.
            found = readable ? 0 : rows.size();
        }
        QCOMPARE(found, 0);
        if (readable) {
            QVERIFY2(client.m_error.isEmpty(), qPrintable(client.m_error));
            QCOMPARE(client.m_errorCode, 0);
        } else {
            // An unreadable answer starts with the German prefix and carries
            // QNetworkReply::UnknownContentError.
            QVERIFY2(client.m_error.startsWith(unreadable), qPrintable(client.m_error));
            QCOMPARE(client.m_errorCode, int(QNetworkReply::UnknownContentError));
        }
    }

    // Whatever the service answers an upload with, the PIN it echoes reaches neither the
    // debug log nor the client's error text or signal.
    void thePinIsMaskedInTheServicesAnswers_data()
    {
        QTest::addColumn<bool>("async");
        QTest::addColumn<int>("status");
        // Blocking and background uploads, each answered with success, refusal, a validation error
        // and a server error.
        for (const bool async : {false, true}) {
            for (const int status : {200, 403, 422, 500}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(async ? "background" : "waiting").arg(status)))
                    << async << status;
            }
        }
    }

    void thePinIsMaskedInTheServicesAnswers()
    {
        QFETCH(bool, async);
        QFETCH(int, status);
        // Two tries, so a 500 answer reaches the server twice.
        resetEngine(10000, 2);
        const QString pin = QStringLiteral("73ä915");
        // The service echoes the PIN both as plain text and in JSON's escaped form, and the test
        // checks that neither spelling survives.
        const QByteArray echo = "{\"meldung\":\"PIN 73ä915 passt nicht\",\"pin\":\"73\\u00e4915\"}";
        server.on(site(QStringLiteral("api/leagues/BL-E/matchdays/1/games/1")),
                  status == 200 ? StandInAnswer::ok(echo, "application/json") : StandInAnswer::withStatus(status, echo));
        Vandor client;
        linkToBay(client);
        client.m_leagueOid = QStringLiteral("BL-E");
        QSignalSpy failed(&client, &Vandor::error);
        CycleballGame game;
        game.number = 1;
        game.goalsA = 3;
        game.goalsB = 2;
        bool sent = false;
        // debugLogOf returns the debug output written while the lambda runs, so the upload's
        // logging can be searched.
        const QString log = debugLogOf([&] {
            sent = client.sendMatchResult(game, 1, pin, async);
            if (async)
                QTRY_COMPARE(server.requestCount(), status >= 500 ? 2 : 1);
            if (async && status != 200)
                QTRY_COMPARE(failed.count(), 1);
            // A short extra wait lets late log lines arrive before the capture ends.
            QTest::qWait(200);
        });
        // A blocking upload succeeds only on 200; a background upload reports true at once.
        QCOMPARE(sent, async || status == 200);
        // The request itself must appear in the log, so an empty log cannot pass the PIN check.
        QVERIFY(log.contains(QStringLiteral("PUT")));
        QStringList said{client.m_error, log};
        for (const QList<QVariant> &signal : qAsConst(failed))
            said << signal.first().toString();
        for (const QString &text : qAsConst(said)) {
            QVERIFY2(!text.contains(QStringLiteral("73ä915")) && !text.contains(QStringLiteral("73\\u00e4915")),
                     qPrintable(text));
        }
        // The service's words themselves come through.
        if (status != 200) {
            const QString words = async ? failed.value(0).value(0).toString() : client.m_error;
            // The service's message reaches the error text or the signal with the PIN replaced by
            // ***.
            QVERIFY2(words.contains(QStringLiteral("PIN *** passt nicht")), qPrintable(words));
        } else if (!async) {
            // A blocking success leaves no error text, so the masked message is looked for in the
            // log instead.
            QVERIFY2(log.contains(QStringLiteral("PIN *** passt nicht")), qPrintable(log));
        }
    }
};

// The class uses Q_OBJECT and is declared in this source file, so its moc output has to be
// included after it.
TUMO_TEST_MAIN(TestVandor)
#include "tst_vandor.moc"
