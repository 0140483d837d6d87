#include "compdocsfixture.h"
#include "servicefixture.h"
#include "tumomatchgroupedit.h"
#include "tumotest.h"

#include <QNetworkReply>
#include <QPushButton>

using namespace servicefixture;

// The group editor's results-service toggle: a link that cannot start switches it off,
// and downloaded results land in the group as if typed.
class TestGroupEditLink : public QObject
{
    Q_OBJECT

private:
    StandInServer server{StandInServer::Https};
    TuMoDB *db = nullptr;
    compdocsfixture::League league;

    QPushButton *toggle(TuMoMatchGroupEdit &editor)
    {
        for (QPushButton *button : editor.findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Vandor"))
                return button;
        }
        return nullptr;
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
        QList<QStringList> games{{"101", "Blau-Weiß 2", "Blau-Weiß 1", ",\"goalsAHalf\":1,\"goalsBHalf\":2,\"goalsA\":2,\"goalsB\":4"},
                                 {"102", "Nord/Süd", "Nord 1"}, {"103", "Nord 1", "Blau-Weiß 1"},
                                 {"104", "Blau-Weiß 1", "Nord/Süd", ",\"bothLost\":true"},
                                 {"105", "Nord/Süd", "Blau-Weiß 2"}, {"106", "Nord 1", "Blau-Weiß 2"}};
        server.on(QStringLiteral("/bay/api/leagues/KL-24/matchdays/2"), StandInAnswer::ok(matchdayJson(games)));
    }

    void cleanupTestCase()
    {
        delete HttpEngine::instance();
        KesuProps::instance()->setDB(nullptr);
        delete db;
    }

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
        QVERIFY(!button->isChecked());
        QVERIFY(ScriptedPrompter::current()->wasAsked(QStringLiteral("(upload) oder die Ergebnisse")));
    }

    void downloadedResultsLandInTheGroup()
    {
        ScriptedPrompter::current()->reset();
        TuMoMatchGroupEdit editor(nullptr, league.competition.m_matchDays[1].m_groups[0], TuMoCompetition::League,
                                  TuMoCompetition::Current);
        ScriptedPrompter::current()->answerChoice(1);
        ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
        toggle(editor)->click();
        QVERIFY(toggle(editor)->isChecked());
        const TuMoMatchGroup group = editor.matchGroup();
        QCOMPARE(group.m_matchList.at(0).resultText(TuMoMatch::FirstHalf), QStringLiteral("1 : 2"));
        QCOMPARE(group.m_matchList.at(0).resultText(TuMoMatch::SecondHalf), QStringLiteral("2 : 4"));
        QCOMPARE(group.m_matchList.at(4).teamCondition1(), 1);
        QCOMPARE(group.m_matchList.at(4).teamCondition2(), 1);
        toggle(editor)->click();
        QVERIFY(!toggle(editor)->isChecked());
    }
};

TUMO_TEST_MAIN(TestGroupEditLink)
#include "tst_groupeditlink.moc"
