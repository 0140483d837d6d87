/*
 * Tests the group editor's results-service toggle against the local HTTPS server, scripted with a
 * second match day whose six games include one with both halves played and one marked bothLost.
 * Each test builds TuMoMatchGroupEdit on the first group of that day, queues prompter answers and
 * clicks the toggle, which is found by its button text. Because the link starts only after the
 * click returns, the checks wait with QTRY. The last test holds one request open and removes the
 * link or its editor from the server's requestReceived handler, then waits for the link object to
 * be deleted.
 */
#include "compdocsfixture.h"
#include "cycleballlive.h"
#include "servicefixture.h"
#include "tumocompetitionedit.h"
#include "tumomatchdayedit.h"
#include "tumomatchgroupedit.h"
#include "tumotest.h"

#include <QElapsedTimer>
#include <QNetworkReply>
#include <QPointer>
#include <QPushButton>

using namespace servicefixture;

// The group editor's results-service toggle: a link that cannot start switches it off,
// downloaded results land in the group as if typed, and a link that waits for the service
// survives being switched off and its editors being closed.
class TestGroupEditLink : public QObject
{
    Q_OBJECT

private:
    StandInServer server{StandInServer::Https};
    TuMoDB *db = nullptr;
    compdocsfixture::League league;
    QByteArray dayTwo;
    const QString dayTwoPath = QStringLiteral("/bay/api/leagues/KL-24/matchdays/2");

    // Returns the first push button labelled with the service's name, or null if the editor has
    // none.
    QPushButton *toggle(TuMoMatchGroupEdit &editor)
    {
        for (QPushButton *button : editor.findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Vandor"))
                return button;
        }
        return nullptr;
    }

    // True only when the editor holds a link, that link is a CycleballLive, and it reports itself
    // started.
    static bool started(const TuMoMatchGroupEdit &editor)
    {
        auto *link = qobject_cast<CycleballLive *>(editor.resultsServiceLink());
        return link && link->isStarted();
    }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QNetworkReply *>();
        QVERIFY2(server.listen(), qPrintable(server.errorText()));
        useServer(server);
        resetEngine();
        db = compdocsfixture::openDatabase(QStringLiteral("link.ldb"));
        QVERIFY(db);
        league = compdocsfixture::league(db);
        league.competition.cycleball = {QStringLiteral("bay"), QStringLiteral("KL-24"), QStringLiteral("2024")};
        // The fourth column adds JSON fields: game 101 ends 2:4 after 1:2 at half time, and game
        // 104 is marked bothLost.
        QList<QStringList> games{{"101", "Blau-Weiß 2", "Blau-Weiß 1", ",\"goalsAHalf\":1,\"goalsBHalf\":2,\"goalsA\":2,\"goalsB\":4"},
                                 {"102", "Nord/Süd", "Nord 1"}, {"103", "Nord 1", "Blau-Weiß 1"},
                                 {"104", "Blau-Weiß 1", "Nord/Süd", ",\"bothLost\":true"},
                                 {"105", "Nord/Süd", "Blau-Weiß 2"}, {"106", "Nord 1", "Blau-Weiß 2"}};
        dayTwo = matchdayJson(games);
        server.on(dayTwoPath, StandInAnswer::ok(dayTwo));
    }

    // The day's script is registered again because clearScripts also drops the one set in
    // initTestCase.
    void init()
    {
        resetEngine();
        server.clearScripts();
        server.clearRecords();
        server.on(dayTwoPath, StandInAnswer::ok(dayTwo));
        ScriptedPrompter::current()->reset();
    }

    void cleanupTestCase()
    {
        delete HttpEngine::instance();
        KesuProps::instance()->setDB(nullptr);
        delete db;
    }

    // Choice 2 aborts at the mode question; afterwards the toggle is unchecked and the editor
    // holds no link.
    void aLinkThatDoesNotStartSwitchesTheToggleOff()
    {
        ScriptedPrompter::current()->reset();
        TuMoMatchGroupEdit editor(nullptr, league.competition.m_matchDays[1].m_groups[0], TuMoCompetition::League,
                                  TuMoCompetition::Current);
        QPushButton *button = toggle(editor);
        QVERIFY(button);
        QVERIFY(button->isEnabled());
        ScriptedPrompter::current()->answerChoice(2); // Abort
        button->click();
        // The link starts once the click has returned.
        QTRY_VERIFY(!button->isChecked());
        QVERIFY(ScriptedPrompter::current()->wasAsked(QStringLiteral("(upload) oder die Ergebnisse")));
        QVERIFY(!editor.resultsServiceLink());
    }

    void downloadedResultsLandInTheGroup()
    {
        ScriptedPrompter::current()->reset();
        TuMoMatchGroupEdit editor(nullptr, league.competition.m_matchDays[1].m_groups[0], TuMoCompetition::League,
                                  TuMoCompetition::Current);
        ScriptedPrompter::current()->answerChoice(1);
        ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
        toggle(editor)->click();
        QTRY_VERIFY(started(editor));
        QVERIFY(toggle(editor)->isChecked());
        const TuMoMatchGroup group = editor.matchGroup();
        // Downloaded results appear in the editor's group just as typed ones would.
        QCOMPARE(group.m_matchList.at(0).resultText(TuMoMatch::FirstHalf), QStringLiteral("1 : 2"));
        QCOMPARE(group.m_matchList.at(0).resultText(TuMoMatch::SecondHalf), QStringLiteral("2 : 4"));
        // The bothLost game shows up as team condition 1 on both sides of match 4.
        QCOMPARE(group.m_matchList.at(4).teamCondition1(), 1);
        QCOMPARE(group.m_matchList.at(4).teamCondition2(), 1);
        toggle(editor)->click();
        QVERIFY(!toggle(editor)->isChecked());
    }

    // Nine rows: each of three waits combined with each of three ways of removing the link.
    void aWaitingLinkOutlivesItsRemoval_data()
    {
        QTest::addColumn<QString>("during");
        QTest::addColumn<QString>("removal");
        for (const char *during : {"read", "upload", "poll"}) {
            for (const char *removal : {"switched off", "group editor closed", "competition editor closed"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(during), QLatin1String(removal))))
                    << QString::fromLatin1(during) << QString::fromLatin1(removal);
        }
    }

    // The service answers nothing while the link waits for it; meanwhile the link goes,
    // or its editor. The wait ends at once, nothing freed is used (the sanitizers watch),
    // and the link is deleted once it has returned.
    void aWaitingLinkOutlivesItsRemoval()
    {
        QFETCH(QString, during);
        QFETCH(QString, removal);
        // A long engine limit, so the wait can end only through the removal; the clock check below
        // relies on this.
        resetEngine(60000, 1);
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        if (during == QLatin1String("read")) {
            server.on(dayTwoPath, StandInAnswer::hanging());
        } else if (during == QLatin1String("upload")) {
            for (int n = 101; n <= 106; ++n)
                server.on(QStringLiteral("%1/games/%2").arg(dayTwoPath).arg(n), StandInAnswer::hanging());
            prompter->answerChoice(0);
            prompter->answerText(QStringLiteral("1234"));
        } else {
            // The first read succeeds so the link starts; the second read, which is the poll,
            // hangs.
            server.onSequence(dayTwoPath, {StandInAnswer::ok(dayTwo), StandInAnswer::hanging()});
            prompter->answerChoice(1);
            prompter->answerButton(QMessageBox::Yes);
        }

        TuMoCompetition competition = league.competition;
        competition.state = TuMoCompetition::Current;
        QPointer<TuMoCompetitionEdit> competitionEditor;
        QPointer<TuMoMatchGroupEdit> editor;
        if (removal == QLatin1String("competition editor closed")) {
            competitionEditor = new TuMoCompetitionEdit(db, competition);
            editor = competitionEditor->dayEditors().at(1)->groupEditors().at(0);
        } else {
            editor = new TuMoMatchGroupEdit(nullptr, competition.m_matchDays[1].m_groups[0], TuMoCompetition::League,
                                            TuMoCompetition::Current);
        }
        QPointer<QPushButton> button = toggle(*editor);
        QVERIFY(button);

        // The request the link will wait for: the first one of the upload, the poll's read.
        const QByteArray awaited = during == QLatin1String("upload") ? "PUT" : "GET";
        // In poll mode the start's own read is already recorded, so the trigger waits for a GET
        // once more than one request has come in.
        const int before = during == QLatin1String("poll") ? 1 : 0;
        QPointer<QObject> link;
        bool removed = false;
        // Runs once, while the link waits on the hanging request. The link is kept in a QPointer
        // before the removal so its deletion can be observed.
        QMetaObject::Connection trigger = connect(&server, &StandInServer::requestReceived, this,
                                                  [&](const StandInRequest &request) {
            if (removed || request.method != awaited || server.requestCount() <= before)
                return;
            removed = true;
            link = editor->resultsServiceLink();
            if (removal == QLatin1String("switched off"))
                button->click();
            else if (removal == QLatin1String("group editor closed"))
                delete editor.data();
            else
                delete competitionEditor.data();
        });

        QElapsedTimer clock;
        clock.start();
        button->click();
        if (during == QLatin1String("poll")) {
            QTRY_VERIFY(editor && started(*editor));
            QVERIFY(button->isChecked());
            // Queued, so the poll runs from the event loop and not inside this call.
            QMetaObject::invokeMethod(editor->resultsServiceLink(), "pollCycleball", Qt::QueuedConnection);
        }
        QTRY_VERIFY(removed);
        disconnect(trigger);
        // Ended by the removal, long before the queue would have given up.
        QVERIFY2(clock.elapsed() < 30000, qPrintable(QString::number(clock.elapsed())));
        // The link is deleted only after its wait has returned.
        QTRY_VERIFY(link.isNull());
        if (removal == QLatin1String("switched off")) {
            QVERIFY(editor);
            QVERIFY(!button->isChecked());
            QVERIFY(!editor->resultsServiceLink());
        } else {
            QVERIFY(!editor);
        }
        // Deleting through a null QPointer does nothing, so this cleanup works whichever object
        // the removal already deleted.
        delete editor.data();
        delete competitionEditor.data();
    }
};

TUMO_TEST_MAIN(TestGroupEditLink)
#include "tst_groupeditlink.moc"
