/*
 * Drives the template import menu and the send button against a local HTTPS StandInServer, with
 * the real outside sources installed. Each test scripts the server's answers, queues answers in
 * the ScriptedPrompter, triggers an import entry, and then checks three things: whether an editor
 * opened, what it held, and which warning was shown. captureEditor records the editor's working
 * copy and throws its changes away, so nothing reaches the database. init clears the server
 * scripts and records, the prompter and the database, so request counts and prompt lists start
 * empty in every test.
 */
#include "competitionfixture.h"
#include "servicefixture.h"
#include "templateimport.h"
#include "tumoadminbase.h"
#include "tumocompetitionadmin.h"
#include "tumocompetitionedit.h"
#include "tumocompetitiontemplateadmin.h"
#include "tumotest.h"

#include <QMenu>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

using namespace servicefixture;

// Lets StandInAnswer be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(StandInAnswer)

// The administrations with their real outside sources: a league results page and the
// results service, both played by a stand-in server on 127.0.0.1.
class TestTemplateSources : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();
    void leagueResultsPageBecomesATemplate();
    void unreadableResultsPageOpensNothing_data();
    void unreadableResultsPageOpensNothing();
    void serviceMatchPlanBecomesATemplate();
    void failedMatchPlanNamesTheReason_data();
    void failedMatchPlanNamesTheReason();
    void sendingWithoutAChoiceIsRefusedByTheService();

private:
    QString address(const QString &path) const { return QStringLiteral("https://127.0.0.1:%1%2").arg(server.port()).arg(path); }
    // Answers the next editor with its working copy; the editor is closed, its changes discarded.
    void captureEditor(TuMoCompetition *copy, int *opened);
    // Entry indices of the import menu as the admin tests check them: 0 is the file import, 1 the
    // results page, 2 the match-plan service.
    void triggerImport(int entry);
    // The federation's site lists the league, and both are chosen in their dialogs.
    void offerLeague();

    // The server must speak HTTPS, because every address built by address() uses the https scheme.
    StandInServer server{StandInServer::Https};
    TuMoDB *db = nullptr;
    // Team ids created by cupfixture::prepare for the current database.
    QList<int> teams;
};

void TestTemplateSources::initTestCase()
{
    // Registers the reply pointer type so it can travel through queued signals and QVariant.
    qRegisterMetaType<QNetworkReply *>();
    // Listening is checked once; if it fails, the server's error text becomes the failure message.
    QVERIFY2(server.listen(), qPrintable(server.errorText()));
    useServer(server);
    // Installs the outside sources for the import menu; without them, entries 1 and 2 only report
    // that they are not available.
    TemplateImport::installOutsideSources();
}

void TestTemplateSources::init()
{
    // The engine is reset before every test, so state from the previous test's connections does
    // not carry over; requestCount() then starts at zero after clearRecords().
    resetEngine();
    server.clearScripts();
    server.clearRecords();
    ScriptedPrompter::current()->reset();
    db = new TuMoDB;
    teams = cupfixture::prepare(db, QStringLiteral("sources.ldb"));
}

void TestTemplateSources::cleanup()
{
    // Editors and administrations were given db, so they must be gone before db is deleted below.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<TuMoCompetitionEdit *>(w) || qobject_cast<TuMoAdminBase *>(w))
            w->deleteLater();
    }
    // deleteLater only posts the deletion; flushing DeferredDelete events here destroys the
    // widgets now, before db is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete db;
    db = nullptr;
}

void TestTemplateSources::cleanupTestCase()
{
    // The engine instance lives across all tests and is freed once, at the very end.
    delete HttpEngine::instance();
}

void TestTemplateSources::captureEditor(TuMoCompetition *copy, int *opened)
{
    // Any dialog that is not the competition editor is rejected without being counted, so opened
    // counts editors only. The Discard answer is queued before close() because closing asks about
    // the edited data, and that question must find its answer already waiting.
    ScriptedPrompter::current()->answerDialog([copy, opened](QDialog *dialog) {
        auto *editor = qobject_cast<TuMoCompetitionEdit *>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        ++*opened;
        *copy = editor->workingCopy();
        ScriptedPrompter::current()->answerButton(QMessageBox::Discard);
        editor->close();
        return int(QDialog::Rejected);
    });
}

void TestTemplateSources::triggerImport(int entry)
{
    // Held in a QPointer, so the delete below becomes a no-op if the administration has already
    // deleted itself.
    QPointer<TuMoCompetitionTemplateAdmin> admin = new TuMoCompetitionTemplateAdmin(nullptr, db);
    admin->importMenu()->actions().at(entry)->trigger();
    delete admin.data();
}

void TestTemplateSources::leagueResultsPageBecomesATemplate()
{
    // The page carries assignments with the indices 1 and 2, which the test expects to turn into
    // two match days.
    server.on(QStringLiteral("/liga/bezirk"),
              StandInAnswer::ok("<html>\nma1[1]=1\nmb1[1]=2\nma2[1]=3\nmb2[1]=4\nma1[2]=2\nmb1[2]=3\n</html>", "text/html"));
    // Snapshot of the stored templates, so the end of the test can prove that the import stored
    // nothing.
    QList<TuMoCompetitionHeader> before;
    QVERIFY(db->getCompetitionHeadersOfState(before, TuMoCompetition::Template));
    // Answers the address question that the results-page entry asks first.
    ScriptedPrompter::current()->answerText(address(QStringLiteral("/liga/bezirk")));
    TuMoCompetition copy;
    int opened = 0;
    captureEditor(&copy, &opened);
    triggerImport(1);
    QCOMPARE(opened, 1);
    // The first prompt is the address question; its text must name an example address as a hint.
    const PromptRecord prompt = ScriptedPrompter::current()->asked.first();
    QCOMPARE(prompt.title, QStringLiteral("Liga-Ergebnisseite import"));
    QVERIFY(prompt.text.contains(QStringLiteral("Nicht nur 'https://liga.example.org/'")));
    QCOMPARE(copy.name, QStringLiteral("127.0.0.1:%1/liga/bezirk").arg(server.port()));
    QCOMPARE(copy.type, int(TuMoCompetition::League));
    QCOMPARE(copy.state, int(TuMoCompetition::Template));
    QCOMPARE(copy.m_matchDays.size(), 2);
    // Exactly one fetch: the page is read once and nothing more is requested.
    QCOMPARE(server.requestCount(), 1);
    // Nothing is stored before the user saves it in the editor.
    QList<TuMoCompetitionHeader> templates;
    QVERIFY(db->getCompetitionHeadersOfState(templates, TuMoCompetition::Template));
    QCOMPARE(templates.size(), before.size());
}

void TestTemplateSources::unreadableResultsPageOpensNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<StandInAnswer>("answer");
    QTest::addColumn<QString>("reason");
    // An empty reason makes contains() true for any text, so this row only checks that some
    // warning text is shown.
    QTest::newRow("not found") << QStringLiteral("/liga/weg") << StandInAnswer::withStatus(404) << QString();
    QTest::newRow("no assignments") << QStringLiteral("/liga/leer") << StandInAnswer::ok("<html>Keine Spiele</html>", "text/html")
                                    << QStringLiteral("keine Spielpaarungen");
    QTest::newRow("not a web address") << QString() << StandInAnswer::withStatus(500)
                                       << QStringLiteral("keine http- oder https-Adresse");
    // A redirect is never followed, even when its body would read as a results page.
    StandInAnswer moved = StandInAnswer::withStatus(302, "<html>\nma1[1]=1\nmb1[1]=2\n</html>");
    // The Location value must come back in the warning, as the expected reason of this row shows.
    moved.headers << qMakePair(QByteArray("Location"), QByteArray("https://anderswo.example/liga"));
    QTest::newRow("redirected") << QStringLiteral("/liga/umgezogen") << moved
                                << QStringLiteral("verweist auf https://anderswo.example/liga");
}

void TestTemplateSources::unreadableResultsPageOpensNothing()
{
    QFETCH(QString, path);
    QFETCH(StandInAnswer, answer);
    QFETCH(QString, reason);
    // A row without a path is scripted at "/", so the server still has an answer for it.
    server.on(path.isEmpty() ? QStringLiteral("/") : path, answer);
    // With no path the prompt is answered with a file: URL, which must be refused for its scheme.
    ScriptedPrompter::current()->answerText(path.isEmpty() ? QStringLiteral("file:///etc/passwd") : address(path));
    TuMoCompetition copy;
    int opened = 0;
    captureEditor(&copy, &opened);
    triggerImport(1);
    // No editor may open on any failure; the last prompt must be the Import warning.
    QCOMPARE(opened, 0);
    const PromptRecord warning = ScriptedPrompter::current()->last();
    QCOMPARE(warning.title, QStringLiteral("Import"));
    QVERIFY(!warning.text.isEmpty());
    QVERIFY2(warning.text.contains(reason), qPrintable(warning.text));
}

void TestTemplateSources::offerLeague()
{
    // The root page names the federation and links to its own area under /bay on the same server.
    server.on(QStringLiteral("/"), StandInAnswer::ok(QStringLiteral("<p>Bayerischer Radsportverband</p>"
                                                                     "<a href=\"https://127.0.0.1:%1/bay\">Bayern</a>")
                                                         .arg(server.port())
                                                         .toUtf8(),
                                                     "text/html"));
    // The federation's league list comes from leaguesJson, provided by the fixture.
    server.on(QStringLiteral("/bay/api/leagues"), StandInAnswer::ok(leaguesJson, "application/json"));
    // Both choices are queued in the order in which the dialogs are asked: the federation first,
    // then the league.
    chooseInDialog(QStringLiteral("Bayerischer Radsportverband"));
    chooseInDialog(QStringLiteral("Bayernliga Elite"));
}

void TestTemplateSources::serviceMatchPlanBecomesATemplate()
{
    offerLeague();
    // Two match days of two games each, with the teams switching sides on the second day.
    server.on(QStringLiteral("/bay/api/leagues/BL-E/matchdays/1"),
              StandInAnswer::ok(matchdayJson({{"1", "RV Nord 1", "RC Süd 1"}, {"2", "RV Nord 2", "RC Süd 2"}}, QStringLiteral("2024-10-12T10:00:00"))));
    server.on(QStringLiteral("/bay/api/leagues/BL-E/matchdays/2"),
              StandInAnswer::ok(matchdayJson({{"3", "RC Süd 1", "RV Nord 2"}, {"4", "RC Süd 2", "RV Nord 1"}}, QStringLiteral("2024-11-09T10:00:00"))));
    TuMoCompetition copy;
    int opened = 0;
    captureEditor(&copy, &opened);
    triggerImport(2);
    // One editor opens, holding a league with both match days.
    QCOMPARE(opened, 1);
    QCOMPARE(copy.type, int(TuMoCompetition::League));
    QCOMPARE(copy.m_matchDays.size(), 2);
}

void TestTemplateSources::failedMatchPlanNamesTheReason_data()
{
    QTest::addColumn<StandInAnswer>("firstDay");
    QTest::addColumn<QStringList>("reason"); // each part stands in the message
    // The game names the team "Gast", which the teams list does not contain, so it cannot be
    // resolved.
    QTest::newRow("team unknown") << StandInAnswer::ok(R"({"games":[{"number":1,"teamA":"A 1","teamB":"Gast"}],"teams":[{"name":"A 1"}]})")
                                  << QStringList{QStringLiteral("unable to resolve team")};
    // The server's words are shown as text, never as markup.
    StandInAnswer moved = StandInAnswer::withStatus(307, "<b>Umgezogen</b>");
    moved.headers << qMakePair(QByteArray("Location"), QByteArray("https://anderswo.example/bay"));
    // Each listed part must appear in the message: the status code, the Location target, and the
    // body with its angle brackets escaped.
    QTest::newRow("redirected") << moved
                                << QStringList{QStringLiteral("307"), QStringLiteral("verweist auf https://anderswo.example/bay"),
                                               QStringLiteral("&lt;b&gt;Umgezogen&lt;/b&gt;")};
}

void TestTemplateSources::failedMatchPlanNamesTheReason()
{
    QFETCH(StandInAnswer, firstDay);
    QFETCH(QStringList, reason);
    offerLeague();
    // Only the first match day is scripted; the failure there must stop the import before any
    // editor opens.
    server.on(QStringLiteral("/bay/api/leagues/BL-E/matchdays/1"), firstDay);
    TuMoCompetition copy;
    int opened = 0;
    captureEditor(&copy, &opened);
    triggerImport(2);
    QCOMPARE(opened, 0);
    const PromptRecord warning = ScriptedPrompter::current()->last();
    QCOMPARE(warning.title, QStringLiteral("Import"));
    // Every part is checked on its own, so a failing run prints the whole warning.
    for (const QString &part : reason)
        QVERIFY2(warning.text.contains(part), qPrintable(warning.text));
}

void TestTemplateSources::sendingWithoutAChoiceIsRefusedByTheService()
{
    // A current competition exists, so the "aktuell" tab is not empty, yet none of its rows is
    // checked.
    cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
    QPointer<TuMoCompetitionAdmin> admin = new TuMoCompetitionAdmin(nullptr, db);
    // Tab 1 is the only one on which the send button is enabled.
    admin->findChild<QTabWidget *>()->setCurrentIndex(1);
    admin->sendButton()->click();
    // The message comes from the service path itself, and no request is made to the server.
    QCOMPARE(ScriptedPrompter::current()->last().text, QStringLiteral("Kein Wetbewerb angegeben"));
    QCOMPARE(server.requestCount(), 0);
    delete admin.data();
}

TUMO_TEST_MAIN(TestTemplateSources)
#include "tst_templatesources.moc"
