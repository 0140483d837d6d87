/*
 * Tests CycleballLive, the link between a group's results and the cycleball results service,
 * against a local HTTPS server that answers each path with scripted JSON or status codes, while a
 * scripted prompter answers every dialog in the order its answers were queued. initTestCase starts
 * the server, opens the database and sets the league's service identifiers once. Before every
 * test, init restores web access and scripts the first match day plus an empty success for each of
 * its six games. Each test queues prompter answers, calls start on the first group of the first
 * match day, and checks the recorded PUT uploads, the prompts shown and the signals emitted.
 */
#include "compdocsfixture.h"
#include "cycleballlive.h"
#include "servicefixture.h"
#include "tumotest.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>

using namespace servicefixture;

// Registered so QSignalSpy can store the result type carried by resultReceived, and seen() can
// read it back with value<>().
Q_DECLARE_METATYPE(TuMoMatch::resultType)

class TestCycleballLive : public QObject
{
    Q_OBJECT

private:
    // Each test scripts this server's answers per path; its record of received requests is what
    // the tests inspect.
    StandInServer server{StandInServer::Https};
    TuMoDB *db = nullptr;
    compdocsfixture::League league;
    const QString day1 = QStringLiteral("/bay/api/leagues/KL-24/matchdays/1");

    // The service's first match day as the league plays it, games numbered from 101.
    QList<QStringList> games() const
    {
        // The order matters: mapMatches pairs games with the group's matches by position, so games
        // 101 to 106 pair with the six matches in the same order.
        return {{"101", "Blau-Weiß 1", "Blau-Weiß 2"}, {"102", "Nord 1", "Nord/Süd a.K."},
                {"103", "Blau-Weiß 1", "Nord 1"},      {"104", "Blau-Weiß 2", "Nord/Süd a.K."},
                {"105", "Nord/Süd a.K.", "Blau-Weiß 1"}, {"106", "Blau-Weiß 2", "Nord 1"}};
    }
    // The group every test links; its match list is what the service's games must fit.
    TuMoMatchGroup *group() { return &league.competition.m_matchDays[0].m_groups[0]; }
    // Keeps only the uploads from everything the server recorded, so the GET of the match day is
    // not counted.
    QList<StandInRequest> puts() const
    {
        QList<StandInRequest> out;
        for (const StandInRequest &r : server.requests()) {
            if (r.method == "PUT")
                out << r;
        }
        return out;
    }

private slots:
    // Runs once; the metatypes are registered before any signal carrying them is queued or spied
    // on.
    void initTestCase()
    {
        qRegisterMetaType<QNetworkReply *>();
        qRegisterMetaType<TuMoMatch::resultType>();
        // If the server cannot listen, no test can run, and the server's own error text is
        // reported.
        QVERIFY2(server.listen(), qPrintable(server.errorText()));
        useServer(server);
        db = compdocsfixture::openDatabase(QStringLiteral("live.ldb"));
        QVERIFY(db);
        league = compdocsfixture::league(db);
        // These three values make up the path prefix /bay/api/leagues/KL-24 that every scripted
        // path below uses.
        league.competition.cycleball = {QStringLiteral("bay"), QStringLiteral("KL-24"), QStringLiteral("2024")};
    }

    // Runs before every test and data row, so each starts with web access on, no scripts, no
    // records and no queued prompter answers.
    void init()
    {
        resetEngine();
        QSettings().setValue(QStringLiteral("HTTP_enabled"), true);
        server.clearScripts();
        server.clearRecords();
        ScriptedPrompter::current()->reset();
        // Default answers; a test that registers one of these paths again relies on the newer
        // answer taking its place.
        server.on(day1, StandInAnswer::ok(matchdayJson(games())));
        for (int n = 101; n <= 106; ++n)
            server.on(QStringLiteral("/bay/api/leagues/KL-24/matchdays/1/games/%1").arg(n), StandInAnswer::ok("{}"));
    }

    // The engine singleton goes, and the database is detached from KesuProps before it is deleted,
    // so nothing keeps a pointer to the freed database.
    void cleanupTestCase()
    {
        delete HttpEngine::instance();
        KesuProps::instance()->setDB(nullptr);
        delete db;
    }

    // Rows: a trailing bracketed part is dropped with or without a blank before it, a leading one
    // is kept, and runs of white space shrink to one blank with the ends trimmed.
    void localNamesLoseTheirBracketedAddition_data()
    {
        QTest::addColumn<QString>("local");
        QTest::addColumn<QString>("service");
        QTest::newRow("glued") << "Team(2)" << "Team";
        QTest::newRow("with blank") << "RV Nord 1 (Gast)" << "RV Nord 1";
        QTest::newRow("bracket first") << "(Gast) Team" << "(Gast) Team";
        QTest::newRow("white space") << "  RC   Süd  " << "RC Süd";
    }
    void localNamesLoseTheirBracketedAddition()
    {
        QFETCH(QString, local);
        QFETCH(QString, service);
        QCOMPARE(CycleballLive::serviceTeamName(local), service);
    }

    // mapMatches pairs service games with the group's matches in order, comparing team names
    // without regard to case; any single mismatch, such as one game's teams swapped, or any
    // difference in count makes the whole map empty.
    void matchesPairWithGamesByTeamsInOrder()
    {
        CycleballMatchday day;
        for (const QStringList &g : games())
            day.games << CycleballGame{g.at(0).toInt(), g.at(1), g.at(2)};
        day.games[0].teamA = QStringLiteral("BLAU-weiß 1"); // case does not matter
        CycleballLive live(nullptr);
        // Upload direction: keys 1 to 6 map to game numbers 101 to 106.
        const QHash<int, int> upload = live.mapMatches(day, group(), true);
        QCOMPARE(upload.size(), 6);
        QCOMPARE(upload.value(1), 101);
        QCOMPARE(upload.value(6), 106);
        // Download direction is keyed by game number: game 105 gives 4.
        const QHash<int, int> download = live.mapMatches(day, group(), false);
        QCOMPARE(download.value(105), 4);

        CycleballMatchday swapped = day;
        std::swap(swapped.games[2].teamA, swapped.games[2].teamB);
        QVERIFY(live.mapMatches(swapped, group(), true).isEmpty());
        CycleballMatchday shorter = day;
        shorter.games.removeLast();
        QVERIFY(live.mapMatches(shorter, group(), true).isEmpty());
        CycleballMatchday longer = day;
        longer.games << CycleballGame{107, QStringLiteral("Nord 1"), QStringLiteral("Blau-Weiß 1")};
        QVERIFY(live.mapMatches(longer, group(), true).isEmpty());
    }

    // Queued answers in order: choice 0 picks upload, then the PIN, then Yes to the last question.
    // start returns only after all six results are sent, which is why puts() is checked right
    // after it.
    void uploadSendsEveryResultWithThePin()
    {
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        prompter->answerChoice(0);
        prompter->answerText(QStringLiteral("1234"));
        prompter->answerButton(QMessageBox::Yes);
        CycleballLive live(nullptr);
        QVERIFY(live.start(group()));
        QCOMPARE(live.matchdayNumber(), 1);
        const QList<StandInRequest> sent = puts();
        QCOMPARE(sent.size(), 6);
        QCOMPARE(sent.at(0).path, QStringLiteral("/bay/api/leagues/KL-24/matchdays/1/games/101"));
        QCOMPARE(sent.at(0).header("x-pin"), QByteArray("1234"));
        // The first match holds 4:2 with 2:1 at half time in the fixture; the keys come out in
        // alphabetical order.
        QCOMPARE(sent.at(0).body, QByteArray("{\"bothLost\":false,\"goalsA\":4,\"goalsAHalf\":2,\"goalsB\":2,\"goalsBHalf\":1}"));
        QCOMPARE(sent.at(5).path, QStringLiteral("/bay/api/leagues/KL-24/matchdays/1/games/106"));

        // A result typed in afterwards goes out at once, without waiting.
        TuMoMatch changed = group()->m_matchList.at(1);
        changed.setResult(QStringLiteral("5:3"), TuMoMatch::SecondHalf);
        QVERIFY(live.sendResult(changed));
        // QTRY is needed because sendResult returns before the background PUT reaches the server.
        QTRY_COMPARE(puts().size(), 7);
        QCOMPARE(puts().last().path, QStringLiteral("/bay/api/leagues/KL-24/matchdays/1/games/102"));
        QVERIFY(puts().last().body.contains("\"goalsA\":5"));

        // The PIN is asked for hidden, and nothing of it is in the prompts.
        int pinQuestions = 0;
        // asked holds every prompt shown; exactly one text prompt, the PIN, must use password
        // echo, and no prompt may repeat the PIN.
        for (const PromptRecord &record : prompter->asked) {
            QVERIFY(!record.text.contains(QStringLiteral("1234")));
            if (record.kind == QLatin1String("text")) {
                QCOMPARE(record.echo, QLineEdit::Password);
                ++pinQuestions;
            }
        }
        QCOMPARE(pinQuestions, 1);
    }

    // A result typed in later goes out in the background; when the service does not take
    // it, the link signals the failure with the service's answer.
    void aLaterResultTheServiceDoesNotTakeIsSignalled_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("307") << 307;
        QTest::newRow("404") << 404;
    }

    // A redirect counts as a failure just like 404; the Location header must not be followed,
    // which the zero count for /bay/elsewhere checks.
    void aLaterResultTheServiceDoesNotTakeIsSignalled()
    {
        QFETCH(int, status);
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        prompter->answerChoice(0);
        prompter->answerText(QStringLiteral("1234"));
        prompter->answerButton(QMessageBox::Yes);
        CycleballLive live(nullptr);
        QVERIFY(live.start(group()));
        StandInAnswer refused = StandInAnswer::withStatus(status, "Spiel <gesperrt>");
        refused.headers.append(qMakePair(QByteArray("Location"), QByteArray("/bay/elsewhere")));
        // Scripted after start, so the initial upload succeeds and only the later upload of game
        // 102 is refused.
        server.on(QStringLiteral("/bay/api/leagues/KL-24/matchdays/1/games/102"), refused);
        QSignalSpy failed(&live, &CycleballLive::sendFailed);
        TuMoMatch changed = group()->m_matchList.at(1);
        changed.setResult(QStringLiteral("5:3"), TuMoMatch::SecondHalf);
        QVERIFY(live.sendResult(changed));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        const QString text = failed.first().first().toString();
        // The status appears with a blank on each side, and the service's body appears unescaped
        // in the signal text.
        QVERIFY2(text.contains(QStringLiteral(" %1 ").arg(status)), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Spiel <gesperrt>")), qPrintable(text));
        QCOMPARE(server.requestCount(QStringLiteral("/bay/elsewhere")), 0);
    }

    // Game 101 first answers 403, then success. Queued answers: upload, wrong PIN, Ok to the
    // refusal, correct PIN, Yes. That gives seven PUTs: the refused one, its retry to the same
    // path, and games 102 to 106 with the new PIN.
    void aRefusedPinIsAskedForAgain()
    {
        server.onSequence(QStringLiteral("/bay/api/leagues/KL-24/matchdays/1/games/101"),
                          {StandInAnswer::withStatus(403, "PIN falsch"), StandInAnswer::ok("{}")});
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        prompter->answerChoice(0);
        prompter->answerText(QStringLiteral("0000"));
        prompter->answerButton(QMessageBox::Ok);
        prompter->answerText(QStringLiteral("1234"));
        prompter->answerButton(QMessageBox::Yes);
        CycleballLive live(nullptr);
        QVERIFY(live.start(group()));
        const QList<StandInRequest> sent = puts();
        QCOMPARE(sent.size(), 7);
        QCOMPARE(sent.at(0).header("x-pin"), QByteArray("0000"));
        QCOMPARE(sent.at(1).header("x-pin"), QByteArray("1234"));
        QCOMPARE(sent.at(1).path, sent.at(0).path);
        for (int i = 2; i < sent.size(); ++i)
            QCOMPARE(sent.at(i).header("x-pin"), QByteArray("1234"));
    }

    // An upload the service did not take (a redirect, a refusal, a failure) stops the link
    // with the service's answer, and nothing goes on as if it had been sent.
    void anUploadAnsweredOutsideTheSuccessRangeStopsTheLink_data()
    {
        QTest::addColumn<int>("status");
        for (int status : {301, 302, 307, 308, 404, 500})
            QTest::newRow(qPrintable(QString::number(status))) << status;
    }

    // Each game refuses. Under this engine setup a 5xx answer is sent twice and the others once,
    // as the final count checks, and start gives up after the first refused game.
    void anUploadAnsweredOutsideTheSuccessRangeStopsTheLink()
    {
        QFETCH(int, status);
        resetEngine(10000, 2);
        StandInAnswer refused = StandInAnswer::withStatus(status, "Ergebnisse <gesperrt>");
        refused.headers.append(qMakePair(QByteArray("Location"), QByteArray("/bay/elsewhere")));
        for (int n = 101; n <= 106; ++n)
            server.on(QStringLiteral("/bay/api/leagues/KL-24/matchdays/1/games/%1").arg(n), refused);
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        prompter->answerChoice(0);
        prompter->answerText(QStringLiteral("1234"));
        prompter->answerButton(QMessageBox::Ok);
        prompter->answerButton(QMessageBox::Yes);
        CycleballLive live(nullptr);
        QVERIFY(!live.start(group()));
        QVERIFY(!live.isStarted());
        // The closing question must never come up once an upload has failed.
        QVERIFY(!prompter->wasAsked(QStringLiteral("Wollen Sie Ihre Ergebnisse online auf Vandor aktualisieren?")));
        const PromptRecord said = prompter->last();
        QCOMPARE(said.icon, QMessageBox::Critical);
        QVERIFY2(said.text.contains(QStringLiteral(" %1 ").arg(status)), qPrintable(said.text));
        // In the critical message the service's angle brackets appear HTML-escaped.
        QVERIFY2(said.text.contains(QStringLiteral("Ergebnisse &lt;gesperrt&gt;")), qPrintable(said.text));
        QCOMPARE(puts().size(), status >= 500 ? 2 : 1);
        QCOMPARE(server.requestCount(QStringLiteral("/bay/elsewhere")), 0);
    }

    // Cancelling at the PIN prompt ends start before any upload.
    void cancellingThePinEndsTheLink()
    {
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        prompter->answerChoice(0);
        prompter->answerCancel();
        CycleballLive live(nullptr);
        QVERIFY(!live.start(group()));
        QVERIFY(puts().isEmpty());
    }

    // The fourth column adds fields to a game's JSON: game 101 has only half-time goals, 102 has
    // both halves, 103 has only goalsA, and 104 is marked bothLost. Choice 1 picks download; start
    // still returns false after the final No.
    void downloadAppliesTheServicesResults()
    {
        QList<QStringList> played = games();
        played[0] << QStringLiteral(",\"goalsAHalf\":1,\"goalsBHalf\":0");
        played[1] << QStringLiteral(",\"goalsAHalf\":2,\"goalsBHalf\":1,\"goalsA\":3,\"goalsB\":3");
        played[2] << QStringLiteral(",\"goalsA\":2");
        played[3] << QStringLiteral(",\"bothLost\":true");
        server.on(day1, StandInAnswer::ok(matchdayJson(played)));
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        prompter->answerChoice(1);
        prompter->answerButton(QMessageBox::No);
        CycleballLive live(nullptr);
        QSignalSpy results(&live, &CycleballLive::resultReceived);
        QSignalSpy lost(&live, &CycleballLive::bothLost);
        QVERIFY(!live.start(group()));
        // Three results arrive: the half-time result of game 101, then both halves of 102, and
        // nothing for 103 with its lone goalsA. Each signal carries the match index, the result
        // text and the result type, which seen() joins with blanks.
        QCOMPARE(results.count(), 3);
        auto seen = [&results](int i) {
            return QStringLiteral("%1 %2 %3").arg(results.at(i).at(0).toInt()).arg(results.at(i).at(1).toString())
                .arg(int(results.at(i).at(2).value<TuMoMatch::resultType>()));
        };
        QCOMPARE(seen(0), QStringLiteral("0 1 : 0 0"));
        QCOMPARE(seen(1), QStringLiteral("1 2 : 1 0"));
        QCOMPARE(seen(2), QStringLiteral("1 3 : 3 1"));
        QCOMPARE(lost.count(), 1);
        // Game 104, the fourth game, is reported as match index 3.
        QCOMPARE(lost.first().first().toInt(), 3);
        // Typed results are not sent in download mode.
        QVERIFY(!live.sendResult(group()->m_matchList.first()));
        QVERIFY(puts().isEmpty());
    }

    // Five games against six matches cannot be paired, so start refuses with a message.
    void aServiceDayThatDoesNotFitIsRefused()
    {
        QList<QStringList> fewer = games();
        fewer.removeLast();
        server.on(day1, StandInAnswer::ok(matchdayJson(fewer)));
        CycleballLive live(nullptr);
        QVERIFY(!live.start(group()));
        QVERIFY(ScriptedPrompter::current()->wasAsked(QStringLiteral("Der aktuelle Wettbewerb passt nicht zu den Daten auf 'Vandor'!")));
    }

    // The two listeners catch any connectivity check against the maker's web host or a public DNS.
    // With web access off, start must fail within a second and touch neither them nor the service.
    void withWebAccessOffTheLinkSaysSoAtOnceAndTestsNoConnection()
    {
        QTcpServer web;
        QTcpServer dns;
        QVERIFY(web.listen(QHostAddress::LocalHost) && dns.listen(QHostAddress::LocalHost));
        WebAddresses::setOverride(WebAddresses::MakerWebHost, QStringLiteral("127.0.0.1:%1").arg(web.serverPort()));
        WebAddresses::setOverride(WebAddresses::PublicDns, QStringLiteral("127.0.0.1:%1").arg(dns.serverPort()));
        QSettings().setValue(QStringLiteral("HTTP_enabled"), false);
        CycleballLive live(nullptr);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!live.start(group()));
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        QVERIFY(!web.waitForNewConnection(0));
        QVERIFY(!dns.waitForNewConnection(0));
        QCOMPARE(server.requestCount(), 0);
        const PromptRecord said = ScriptedPrompter::current()->last();
        QCOMPARE(said.icon, QMessageBox::Critical);
        QVERIFY2(said.text.contains(QStringLiteral("Internetzugriff ausgeschaltet!<br> siehe Menü")), qPrintable(said.text));
        // The line break tag in this message is kept as markup and not escaped.
        QVERIFY(!said.text.contains(QStringLiteral("&lt;")));
    }

    // A copy with another name is not found in the competition, so start fails before any request.
    void aGroupThatIsNotInItsCompetitionIsNotLinked()
    {
        TuMoMatchGroup changed = *group();
        changed.name = QStringLiteral("geändert");
        CycleballLive live(nullptr);
        QVERIFY(!live.start(&changed));
        QVERIFY(ScriptedPrompter::current()->wasAsked(QStringLiteral("Die Spielgruppe konnte nicht gefunden werden.")));
        QCOMPARE(server.requestCount(), 0);
    }

    // The PIN, echoed by the service in its answer to an upload, reaches neither the debug
    // log nor a message of the link nor its failure signal; the service's words do.
    void thePinTheServiceEchoesIsNeitherShownNorLogged_data()
    {
        QTest::addColumn<int>("status");
        for (int status : {200, 403, 404, 500})
            QTest::newRow(qPrintable(QString::number(status))) << status;
    }

    // Each game answers with the PIN echoed in its body. On 200 the uploads succeed and the echo
    // only reaches the debug log. Otherwise the refusal is shown, the PIN is asked again, and the
    // cancel ends start.
    void thePinTheServiceEchoesIsNeitherShownNorLogged()
    {
        QFETCH(int, status);
        resetEngine(10000, 2);
        const QString pin = QStringLiteral("58ö21");
        const QByteArray taken = "Ergebnis mit PIN 58ö21 gespeichert";
        const QByteArray refused = "Ergebnis mit PIN 58ö21 abgelehnt";
        for (int n = 101; n <= 106; ++n) {
            server.on(QStringLiteral("/bay/api/leagues/KL-24/matchdays/1/games/%1").arg(n),
                      status == 200 ? StandInAnswer::ok(taken) : StandInAnswer::withStatus(status, refused));
        }
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        prompter->answerChoice(0);
        prompter->answerText(pin);
        if (status == 200) {
            prompter->answerButton(QMessageBox::Yes);
        } else {
            prompter->answerButton(QMessageBox::Ok);
            // A refused PIN is asked for again; no answer ends the link.
            prompter->answerCancel();
        }
        CycleballLive live(nullptr);
        QSignalSpy failed(&live, &CycleballLive::sendFailed);
        bool started = false;
        // debugLogOf returns the debug output produced while the lambda runs.
        const QString log = debugLogOf([&] {
            started = live.start(group());
            if (!started)
                return;
            // A result typed in later, which the service refuses in the background.
            server.on(QStringLiteral("/bay/api/leagues/KL-24/matchdays/1/games/102"), StandInAnswer::withStatus(422, refused));
            TuMoMatch changed = group()->m_matchList.at(1);
            changed.setResult(QStringLiteral("5:3"), TuMoMatch::SecondHalf);
            QVERIFY(live.sendResult(changed));
            QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
        });
        QCOMPARE(started, status == 200);
        // Gathers the log, every prompt's title and text, and each failure signal's text, so the
        // PIN can be searched for in all of them.
        QStringList said{log};
        for (const PromptRecord &record : qAsConst(prompter->asked))
            said << record.title << record.text;
        for (const QList<QVariant> &signal : qAsConst(failed))
            said << signal.first().toString();
        for (const QString &text : qAsConst(said))
            QVERIFY2(!text.contains(pin), qPrintable(text));
        // Even when start fails, the refused upload during start emits sendFailed, so the list is
        // never empty.
        QVERIFY(!failed.isEmpty());
        QVERIFY2(failed.last().first().toString().contains(QStringLiteral("PIN *** abgelehnt")),
                 qPrintable(failed.last().first().toString()));
        if (status == 200) {
            QVERIFY(log.contains(QStringLiteral("PIN *** gespeichert")));
        } else {
            QVERIFY(prompter->wasAsked(QStringLiteral("PIN *** abgelehnt")));
        }
    }

    // A match day the service answers with something unreadable links nothing, also when
    // the client still holds the day an earlier start of the same link read.
    void anUnreadableMatchdayLinksNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        for (const auto &body : unreadableBodies(true))
            QTest::newRow(body.first) << body.second;
    }

    // Three rounds on one link: an unreadable day is refused before the mode question and without
    // a connectivity check; a readable day reaches the mode question, where choice 2 aborts; then
    // the unreadable day again must be refused, so the day read before is not reused.
    void anUnreadableMatchdayLinksNothing()
    {
        QFETCH(QByteArray, body);
        // Where the connection overview would look; the service answered, so it must not.
        QTcpServer web;
        QTcpServer dns;
        QVERIFY(web.listen(QHostAddress::LocalHost) && dns.listen(QHostAddress::LocalHost));
        WebAddresses::setOverride(WebAddresses::MakerWebHost, QStringLiteral("127.0.0.1:%1").arg(web.serverPort()));
        WebAddresses::setOverride(WebAddresses::PublicDns, QStringLiteral("127.0.0.1:%1").arg(dns.serverPort()));
        const QString modeQuestion = QStringLiteral("Wollen Sie ihre Ergebnisse auf Vandor");
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        // A refusal here means no mode question, and a critical last prompt that names the
        // service's answer.
        auto refusedWithTheReason = [prompter, &modeQuestion] {
            QVERIFY(!prompter->wasAsked(modeQuestion));
            const PromptRecord said = prompter->last();
            QCOMPARE(said.icon, QMessageBox::Critical);
            QVERIFY2(said.text.contains(QStringLiteral("Die Antwort von Vandor ")), qPrintable(said.text));
        };

        server.on(day1, StandInAnswer::ok(body, "application/json"));
        CycleballLive live(nullptr);
        QVERIFY(!live.start(group()));
        refusedWithTheReason();
        QVERIFY(!web.waitForNewConnection(0));
        QVERIFY(!dns.waitForNewConnection(0));

        // The day read, the user aborts at the choice of the mode.
        prompter->reset();
        server.on(day1, StandInAnswer::ok(matchdayJson(games())));
        prompter->answerChoice(2);
        QVERIFY(!live.start(group()));
        QVERIFY(prompter->wasAsked(modeQuestion));

        prompter->reset();
        server.on(day1, StandInAnswer::ok(body, "application/json"));
        QVERIFY(!live.start(group()));
        refusedWithTheReason();
    }
};

TUMO_TEST_MAIN(TestCycleballLive)
#include "tst_cycleballlive.moc"
