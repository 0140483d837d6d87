/*
 * Checks how CycleballImport reads clubs and their gyms from the results service, and, when the
 * user asks for it, adds clubs found only in a league's teams. The constructor opens the choice
 * dialogs itself: the federation list, the set-up dialog with nation and league box, and then the
 * league list if the box was ticked. So every test queues its answers in that order before
 * constructing the reader, and mode() reports what was confirmed. run() then reads clubs and teams
 * from the server paths that serveFederation registers. A refused choice, a failed status or a
 * body that cannot be read leaves m_clubs and m_venues empty and puts the reason in m_message.
 */
#include "cycleballimport.h"
#include "nationselector.h"
#include "servicefixture.h"
#include "tumodateidialog.h"
#include "tumoimportdialog.h"
#include "tumotest.h"

#include <QCheckBox>
#include <QNetworkReply>

using namespace servicefixture;

// The registration reader of the results service against a stand-in of the service.
class TestCycleballImport : public QObject
{
    Q_OBJECT

private:
    StandInServer server{StandInServer::Https};

    void serveFederation()
    {
        // The home page offers a single federation, linked to /bay, which is the name
        // chooseInDialog clicks.
        server.on(QStringLiteral("/"), StandInAnswer::ok(QStringLiteral("<p>Bayerischer Radsportverband</p>"
                                                                         "<a href=\"https://127.0.0.1:%1/bay\">Bayern</a>")
                                                             .arg(server.port())
                                                             .toUtf8(),
                                                         "text/html"));
        server.on(QStringLiteral("/bay/api/clubs"), StandInAnswer::ok(clubsJson, "application/json"));
        server.on(QStringLiteral("/bay/api/leagues"), StandInAnswer::ok(leaguesJson, "application/json"));
    }

    // Answers the set-up dialog with a nation and the league box; Ok or Cancel.
    static void answerSetUp(const QString &nation, bool leagueClubs, bool accept)
    {
        // Only touches the widgets the dialog actually has; the returned int is taken as the
        // dialog's result.
        ScriptedPrompter::current()->answerDialog([=](QDialog *dialog) {
            if (auto *selector = dialog->findChild<NationSelector *>())
                selector->setCode(nation);
            if (auto *box = dialog->findChild<QCheckBox *>())
                box->setChecked(leagueClubs);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        });
    }

    static QStringList names(const KesuDBList<Club> &clubs)
    {
        QStringList out;
        for (const Club &club : clubs)
            out << club.name() + QLatin1Char('/') + club.nation();
        return out;
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QNetworkReply *>();
        QVERIFY2(server.listen(), qPrintable(server.errorText()));
        useServer(server);
    }

    void init()
    {
        // Fresh engine, empty scripts and records, and a reset prompter, so the request counts and
        // answers of one test do not reach the next.
        resetEngine();
        server.clearScripts();
        server.clearRecords();
        ScriptedPrompter::current()->reset();
    }

    void cleanupTestCase() { delete HttpEngine::instance(); }

    void cancelledChoicesImportNothing_data()
    {
        QTest::addColumn<bool>("federation");
        QTest::addColumn<bool>("setUp");
        QTest::newRow("federation cancelled") << false << true;
        QTest::newRow("set-up cancelled") << true << false;
    }

    void cancelledChoicesImportNothing()
    {
        QFETCH(bool, federation);
        QFETCH(bool, setUp);
        serveFederation();
        // "keiner" matches no button, so the federation dialog is rejected.
        chooseInDialog(federation ? QStringLiteral("Bayerischer Radsportverband") : QStringLiteral("keiner"));
        answerSetUp(QStringLiteral("GER"), false, setUp);
        CycleballImport reader(QString(), nullptr);
        QCOMPARE(reader.mode(), 0);
        QVERIFY(!reader.run());
        QVERIFY2(reader.m_message.startsWith(QStringLiteral("keinen Verein gefunden")), qPrintable(reader.m_message));
        QVERIFY(reader.m_clubs.isEmpty());
        // The clubs are never requested when a choice was refused.
        QCOMPARE(server.requestCount(QStringLiteral("/bay/api/clubs")), 0);
    }

    void clubsComeWithTheirGymsAndTheChosenNation()
    {
        serveFederation();
        chooseInDialog(QStringLiteral("Bayerischer Radsportverband"));
        answerSetUp(QStringLiteral("AUT"), false, true);
        CycleballImport reader(QString(), nullptr);
        QCOMPARE(reader.mode(), int(CycleballImport::Confirmed));
        QVERIFY2(reader.run(), qPrintable(reader.m_message));
        // The chosen nation is applied to every club.
        QCOMPARE(names(reader.m_clubs), (QStringList{QStringLiteral("RV Nord/AUT"), QStringLiteral("RC Süd/AUT")}));
        QCOMPARE(reader.m_venues.size(), 2);
        // RV Nord has both gyms and RC Süd has none, so each venue points to the first club.
        for (const TuMoLocationData &venue : qAsConst(reader.m_venues))
            QCOMPARE(venue.club(), reader.m_clubs.first().id());
        // The first club's id is negative, and the venues refer to it by that id.
        QVERIFY(reader.m_clubs.first().id() < 0);
        // No league was asked for, no team read.
        QCOMPARE(server.requestCount(QStringLiteral("/bay/api/leagues")), 0);
    }

    void leagueTeamsAddTheClubsTheServiceLacks()
    {
        serveFederation();
        // The team names vary in case, spacing and number, and one carries an "a.K." suffix; only
        // RSV Neustadt is a club that the club list lacks.
        server.on(QStringLiteral("/bay/api/leagues/BL-E/teams"),
                  StandInAnswer::ok(R"([{"name":"RV Nord 1"},{"name":"rv  nord 2"},{"name":"RSV Neustadt 1"},
                                        {"name":"RSV Neustadt 2"},{"name":"RV Nord 3 a.K.","nonCompetitive":true}])",
                                    "application/json"));
        chooseInDialog(QStringLiteral("Bayerischer Radsportverband"));
        answerSetUp(QStringLiteral("GER"), true, true);
        chooseInDialog(QStringLiteral("Bayernliga Elite"));
        CycleballImport reader(QString(), nullptr);
        QCOMPARE(reader.mode(), int(CycleballImport::Confirmed | CycleballImport::LeagueClubs));
        QVERIFY2(reader.run(), qPrintable(reader.m_message));
        // The service's clubs come first, and a club taken from the teams is added once; "rv  nord
        // 2" and "RV Nord 3 a.K." add nothing.
        QCOMPARE(names(reader.m_clubs), (QStringList{QStringLiteral("RV Nord/GER"), QStringLiteral("RC Süd/GER"),
                                                     QStringLiteral("RSV Neustadt/GER")}));
    }

    // A read the service did not answer with success imports nothing and says why.
    // An answer with success whose body is no list of clubs or teams counts as failed.
    void aFailedReadImportsNothingAndSaysWhy_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("said");
        // The body's angle brackets must show up escaped in the message, so the server's text is
        // quoted as HTML.
        const QStringList refusal{QStringLiteral("Liste &lt;gesperrt&gt;")};
        QTest::newRow("clubs redirected") << "/bay/api/clubs" << 302 << QByteArray("Liste <gesperrt>") << (refusal + QStringList{" 302 "});
        QTest::newRow("clubs failed") << "/bay/api/clubs" << 500 << QByteArray("Liste <gesperrt>") << (refusal + QStringList{" 500 "});
        QTest::newRow("teams redirected") << "/bay/api/leagues/BL-E/teams" << 307 << QByteArray("Liste <gesperrt>")
                                          << (refusal + QStringList{" 307 "});
        QTest::newRow("teams not found") << "/bay/api/leagues/BL-E/teams" << 404 << QByteArray("Liste <gesperrt>")
                                         << (refusal + QStringList{" 404 "});
        // Every unreadable body is tried on both reads, each with a 200 status.
        for (const auto &body : unreadableBodies(false)) {
            for (const char *read : {"clubs", "teams"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(read), QLatin1String(body.first))))
                    << (qstrcmp(read, "clubs") == 0 ? QStringLiteral("/bay/api/clubs") : QStringLiteral("/bay/api/leagues/BL-E/teams"))
                    << 200 << body.second << QStringList{QStringLiteral("Die Antwort von Vandor ")};
            }
        }
    }

    void aFailedReadImportsNothingAndSaysWhy()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, said);
        // Two tries keep the failing rows short.
        resetEngine(10000, 2);
        serveFederation();
        // A working teams answer, which the next registration replaces when the row tests the
        // teams path.
        server.on(QStringLiteral("/bay/api/leagues/BL-E/teams"), StandInAnswer::ok(R"([{"name":"RSV Neustadt 1"}])", "application/json"));
        StandInAnswer refused = status == 200 ? StandInAnswer::ok(body, "application/json") : StandInAnswer::withStatus(status, body);
        refused.headers.append(qMakePair(QByteArray("Location"), QByteArray("/bay/elsewhere")));
        server.on(path, refused);
        chooseInDialog(QStringLiteral("Bayerischer Radsportverband"));
        answerSetUp(QStringLiteral("GER"), true, true);
        chooseInDialog(QStringLiteral("Bayernliga Elite"));
        CycleballImport reader(QString(), nullptr);
        QVERIFY(!reader.run());
        QVERIFY(reader.m_clubs.isEmpty());
        QVERIFY(reader.m_venues.isEmpty());
        for (const QString &part : qAsConst(said))
            QVERIFY2(reader.m_message.contains(part), qPrintable(reader.m_message));
        // The Location header on the refused answer is never followed.
        QCOMPARE(server.requestCount(QStringLiteral("/bay/elsewhere")), 0);
    }

    void offeredAsAKindOfTheRegistrationImport()
    {
        auto kinds = [] {
            QList<int> out;
            // importKinds ends with an entry whose name is null; the loop stops there.
            for (const DateiDialog::FileType *kind = TuMoImportDialog::importKinds(); kind->name; ++kind)
                out << kind->id;
            return out;
        };
        QVERIFY(!kinds().contains(TuMoDateiDialog::onlineKind));
        // The online kind is offered only while a reader factory is set.
        TuMoImportDialog::setOnlineReader([] { return new CycleballImport(QString(), nullptr); });
        QVERIFY(kinds().contains(TuMoDateiDialog::onlineKind));
        // An empty function removes the factory and the online kind with it.
        TuMoImportDialog::setOnlineReader({});
        QVERIFY(!kinds().contains(TuMoDateiDialog::onlineKind));
    }

    void failedLeagueChoiceImportsNothing()
    {
        serveFederation();
        chooseInDialog(QStringLiteral("Bayerischer Radsportverband"));
        answerSetUp(QStringLiteral("GER"), true, true);
        // "keine Liga" matches no league button, so the league choice is rejected.
        chooseInDialog(QStringLiteral("keine Liga"));
        CycleballImport reader(QString(), nullptr);
        // mode() is 0 even though the federation and set-up dialogs were accepted.
        QCOMPARE(reader.mode(), 0);
        QVERIFY(!reader.run());
        QVERIFY(reader.m_clubs.isEmpty());
    }
};

TUMO_TEST_MAIN(TestCycleballImport)
#include "tst_cycleballimport.moc"
