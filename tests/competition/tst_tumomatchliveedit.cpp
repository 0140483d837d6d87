/*
 * Opens TuMoMatchLiveEdit dialogs on copies of the stored cup's day-0 group-0 matches and drives
 * them by keys, buttons and clock ticks. It checks the resultInput, stepMatch, aboutToClose,
 * newHalf, newRanking and newTeams signals and the scoreboards the dialog opens. init creates a
 * FakeClock and a RecordingSoundPlayer for every test, so tests advance time by hand and read the
 * sounds from the recorder. cleanup deletes the dialog made by open, resets the logo kind and the
 * worker, and deletes both helpers. initTestCase gives the cup a regular time of 7 minutes, a
 * break of 2 and injury time of 3, which set the clocks' limits.
 */
#include "../toolkit/recordingsoundplayer.h"
#include "competitionfixture.h"
#include "kesuprops.h"
#include "peltoclock.h"
#include "resizelabel.h"
#include "standinworker.h"
#include "teambase.h"
#include "tumocardinput.h"
#include "tumomatchconditionedit.h"
#include "tumomatchliveedit.h"
#include "tumoscoreboard.h"
#include "tumotest.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

#include <climits>

// Live result entry: goals by button and key on both sides, stages, the match clock with
// its minute signals and sounds, conditions and cards, and the scoreboards it feeds.
class TestTuMoMatchLiveEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void goalKeysCountForTheSideShown_data();
    void goalKeysCountForTheSideShown();
    void clockKeysStartAndStopOnlyTheMatchClock();
    void matchClockSignalsMinutesAndSoundsTheEnd();
    void goalAfterAStoredHalfTimeCarriesIt();
    void goalOnTheLargestStoredScoreKeepsIt();
    void lookedAtMatchIsHandedNowhere();
    void chosenStageIsHandedOutOnLeaving();
    void goalsOnTheFinalChangeNothing();
    void opensOnTheLatestStage_data();
    void opensOnTheLatestStage();
    void conditionsAndCardsAreHandedOut();
    void endOfHalfResetsTheStandingClocks();
    void scoreboardFollowsTheMatch();
    void closingKeepsAMinimisedScoreboard();
    void rankingsFollowTheRankingType();
    void steppingKeepsBothMatchesConditions();
    void namesHoldTheirLineAfterAScoreboardIsSwitchedOff();
    void aLogoStillBeingReadComesToTheScoreboards();

private:
    // Returns a copy, so tests can change results and conditions without touching cup.
    TuMoMatch match(int row) const { return cup.m_matchDays.at(0).m_groups.at(0).m_matchList.at(row); }
    // Creates a dialog with no parent and keeps it in live for cleanup to delete. Each test calls
    // this once, and cleanup deletes only the last one.
    TuMoMatchLiveEdit *open(const TuMoMatch &m)
    {
        live = new TuMoMatchLiveEdit(nullptr, m);
        return live;
    }
    // Joins the text of both goal labels, each without its first four characters, as team 1:team
    // 2, for example "2:1".
    QString goals(TuMoMatchLiveEdit *dialog) const
    {
        return dialog->goalsLabel(true)->text().mid(4) + QLatin1Char(':') + dialog->goalsLabel(false)->text().mid(4);
    }

    TuMoDB *db = nullptr;
    QList<int> teams;
    TuMoCompetition cup;
    TuMoMatchLiveEdit *live = nullptr;
    FakeClock *time = nullptr;
    // Recorder for played sound paths, recreated for every test so that played holds only that
    // test's sounds.
    RecordingSoundPlayer *sound = nullptr;
};

void TestTuMoMatchLiveEdit::initTestCase()
{
    db = new TuMoDB;
    teams = cupfixture::prepare(db, QStringLiteral("live.ldb"));
    // Settings such as ClockSoundOn are read through KesuProps, which needs this database. It is
    // detached again before the database is deleted.
    KesuProps::instance()->setDB(db);
    cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
    QVERIFY(cup.ID > 0);
    // These are set after storing, so they hold only in memory. 7, 3 and 2 minutes become 420, 180
    // and 120 clock seconds.
    cup.regularTime = 7;
    cup.breakTime = 2;
    cup.injuryTime = 3;
    // The expected sound paths are built from QDir::currentPath() + "/WAVE", so the end sound file
    // is written there.
    QDir().mkpath(QStringLiteral("WAVE"));
    QFile horn(QStringLiteral("WAVE/ENDE.wav"));
    QVERIFY(horn.open(QIODevice::WriteOnly));
    horn.write("RIFF");
}

void TestTuMoMatchLiveEdit::cleanupTestCase()
{
    KesuProps::instance()->setDB(nullptr);
    delete db;
}

void TestTuMoMatchLiveEdit::init()
{
    ScriptedPrompter::current()->reset();
    time = new FakeClock;
    sound = new RecordingSoundPlayer;
}

void TestTuMoMatchLiveEdit::cleanup()
{
    delete live;
    live = nullptr;
    // cup is shared by the whole test case, so the logo kind set by the logo test is put back to
    // 0.
    cup.logoKind = 0;
    standin::useWorker(QString());
    delete sound;
    delete time;
}

void TestTuMoMatchLiveEdit::goalKeysCountForTheSideShown_data()
{
    QTest::addColumn<bool>("swapped");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("score");
    // The dialog opens at 1:1. F5 counts for team 1 and F9 for team 2, shift takes a goal away,
    // and with control the key adds again: both control rows end 1:2.
    QTest::newRow("F5") << false << int(Qt::Key_F5) << 0 << "2:1";
    QTest::newRow("F9") << false << int(Qt::Key_F9) << 0 << "1:2";
    QTest::newRow("shift F5") << false << int(Qt::Key_F5) << int(Qt::ShiftModifier) << "0:1";
    QTest::newRow("shift F9") << false << int(Qt::Key_F9) << int(Qt::ShiftModifier) << "1:0";
    QTest::newRow("control F9") << false << int(Qt::Key_F9) << int(Qt::ControlModifier) << "1:2";
    QTest::newRow("shift control F9") << false << int(Qt::Key_F9) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                      << "1:2";
    // With the sides swapped, the same keys act on the other team, so that plain F5 gives 1:2.
    QTest::newRow("swapped F5") << true << int(Qt::Key_F5) << 0 << "1:2";
    QTest::newRow("swapped F9") << true << int(Qt::Key_F9) << 0 << "2:1";
    QTest::newRow("swapped shift F5") << true << int(Qt::Key_F5) << int(Qt::ShiftModifier) << "1:0";
    QTest::newRow("swapped shift F9") << true << int(Qt::Key_F9) << int(Qt::ShiftModifier) << "0:1";
}

void TestTuMoMatchLiveEdit::goalKeysCountForTheSideShown()
{
    QFETCH(bool, swapped);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, score);
    TuMoMatch m = match(0);
    m.setResult(QStringLiteral("1:1"), 0);
    TuMoMatchLiveEdit *dialog = open(m);
    if (swapped)
        dialog->swapToggle()->click();
    QCOMPARE(dialog->isSwapped(), swapped);
    QSignalSpy results(dialog, &TuMoMatchEditBase::resultInput);
    // The key reaches the dialog through the focused stage button.
    QTest::keyClick(dialog->stageButton(0), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(goals(dialog), score);
    QCOMPARE(results.size(), 1);
    // The signal's stage-0 text is the expected score with " : " between the goals, for example "2
    // : 1".
    QCOMPARE(results.at(0).at(0).value<TuMoMatch>().resultText(0), QString(score).replace(':', " : "));
}

void TestTuMoMatchLiveEdit::clockKeysStartAndStopOnlyTheMatchClock()
{
    TuMoMatchLiveEdit *dialog = open(match(0));
    // S starts only the match clock. Injury time and break stay still, and shift+T stops it again.
    QTest::keyClick(dialog, Qt::Key_S);
    QVERIFY(dialog->matchClock()->isRunning());
    QVERIFY(!dialog->injuryClock()->isRunning());
    QVERIFY(!dialog->breakClock()->isRunning());
    QTest::keyClick(dialog, Qt::Key_T, Qt::ShiftModifier);
    QVERIFY(!dialog->matchClock()->isRunning());
    // In a card's person field the letter is typed, the clock stays.
    dialog->conditionEdit(true)->cardButton(TuMoMatchCard::Yellow)->click();
    QLineEdit *person = dialog->conditionEdit(true)->cardRows().at(0)->personSelector()->lineEdit();
    person->clear();
    // The S typed into a card's person field stays in the field and does not start the clock.
    QTest::keyClicks(person, QStringLiteral("Sts"));
    QCOMPARE(person->text(), QStringLiteral("Sts"));
    QVERIFY(!dialog->matchClock()->isRunning());
}

void TestTuMoMatchLiveEdit::matchClockSignalsMinutesAndSoundsTheEnd()
{
    // The sound settings are switched on only while the dialog is built and are off again before
    // any tick. The sounds below still play, so the dialog reads them at construction.
    KesuProps::instance()->setInt("ClockSoundOn", 1);
    KesuProps::instance()->setInt("ClockUseWav", 1);
    TuMoMatchLiveEdit *dialog = open(match(0));
    KesuProps::instance()->setInt("ClockSoundOn", 0);
    KesuProps::instance()->setInt("ClockUseWav", 0);
    PeltoClock *clock = dialog->matchClock();
    QCOMPARE(clock->maximumSeconds(), 420u);
    QCOMPARE(dialog->injuryClock()->maximumSeconds(), 180u);
    QCOMPARE(dialog->breakClock()->maximumSeconds(), 120u);
    // The match clock counts down from the regular time, 7:00.
    QCOMPARE(clock->displayText(), QStringLiteral("7:00"));
    // The board is opened before the start key, so its own clock starts along with the match
    // clock.
    dialog->boardToggle(0)->click();
    TuMoScoreBoard *board = dialog->scoreBoard(0);
    QVERIFY(board);
    QSignalSpy minutes(clock, &PeltoClock::minute);
    QSignalSpy warning(clock, &PeltoClock::Achtung);
    QTest::keyClick(dialog, Qt::Key_S);
    QVERIFY(board->boardClock()->isRunning());
    // 120 ticks of 500 ms make 60 s: one minute signal with value 1, the 6.wav sound for the six
    // minutes left, and the board at 6:00.
    for (int tick = 0; tick < 2 * 60; ++tick) {
        time->advance(500);
        clock->tick();
        board->boardClock()->tick();
    }
    QCOMPARE(minutes.size(), 1);
    QCOMPARE(minutes.at(0).at(0).toInt(), 1);
    QCOMPARE(sound->played, QStringList{QDir::currentPath() + QStringLiteral("/WAVE/6.wav")});
    QCOMPARE(board->clockLabel()->text().remove(QLatin1Char(' ')).remove(QLatin1Char(':')), QStringLiteral("600"));
    // 722 more ticks make 361 s, 421 s in all. That adds six minute signals, for 7, plus one
    // warning, and the seventh sound is ENDE.wav.
    for (int tick = 0; tick < 2 * 361; ++tick) {
        time->advance(500);
        clock->tick();
        board->boardClock()->tick();
    }
    QCOMPARE(warning.size(), 1);
    QCOMPARE(minutes.size(), 7);
    QCOMPARE(sound->played.size(), 7);
    QCOMPARE(sound->played.last(), QDir::currentPath() + QStringLiteral("/WAVE/ENDE.wav"));
    // One second after the end both clocks stand.
    QVERIFY(!clock->isRunning());
    QVERIFY(!board->boardClock()->isRunning());
    QCOMPARE(board->clockLabel()->text(), QStringLiteral("0:00"));
}

void TestTuMoMatchLiveEdit::goalAfterAStoredHalfTimeCarriesIt()
{
    TuMoMatch m = match(0);
    // Half time is stored as 2:1, so the dialog opens on stage 0.
    m.setResult(QStringLiteral("2:1"), 0);
    TuMoMatchLiveEdit *dialog = open(m);
    QCOMPARE(dialog->currentStage(), 0);
    QSignalSpy results(dialog, &TuMoMatchEditBase::resultInput);
    // Switching to stage 1 emits nothing, but the working copy starts stage 1 from the half-time
    // score 2 : 1.
    dialog->stageButton(1)->click();
    QCOMPARE(results.size(), 0);
    QCOMPARE(dialog->workingCopy().resultText(1), QStringLiteral("2 : 1"));
    // The first goal in stage 1 emits one resultInput. It carries both the unchanged half time and
    // the new 3 : 1.
    dialog->goalButton(true, true)->click();
    QCOMPARE(results.size(), 1);
    const TuMoMatch out = results.at(0).at(0).value<TuMoMatch>();
    QCOMPARE(out.resultText(0), QStringLiteral("2 : 1"));
    QCOMPARE(out.resultText(1), QStringLiteral("3 : 1"));
    QCOMPARE(dialog->stageResultLabel(1)->text(), QStringLiteral("3 : 1"));
    // Taking back below zero stays at zero.
    for (int i = 0; i < 3; ++i)
        dialog->goalButton(false, false)->click();
    QCOMPARE(dialog->workingCopy().resultText(1), QStringLiteral("3 : 0"));
}

void TestTuMoMatchLiveEdit::goalOnTheLargestStoredScoreKeepsIt()
{
    TuMoMatch m = match(0);
    // Stage 0 holds the largest int for team 1.
    m.setStageResult(0, INT_MAX, 0);
    TuMoMatchLiveEdit *dialog = open(m);
    QCOMPARE(dialog->currentStage(), 0);
    // Adding a goal to INT_MAX keeps INT_MAX instead of wrapping round to a negative number.
    // Taking one away then gives 2147483646.
    dialog->goalButton(true, true)->click();
    QCOMPARE(dialog->workingCopy().resultText(0), QStringLiteral("2147483647 : 0"));
    dialog->goalButton(true, false)->click();
    QCOMPARE(dialog->workingCopy().resultText(0), QStringLiteral("2147483646 : 0"));
}

void TestTuMoMatchLiveEdit::lookedAtMatchIsHandedNowhere()
{
    TuMoMatchLiveEdit *dialog = open(match(0));
    QSignalSpy results(dialog, &TuMoMatchEditBase::resultInput);
    QSignalSpy closing(dialog, &TuMoMatchEditBase::aboutToClose);
    QSignalSpy steps(dialog, &TuMoMatchEditBase::stepMatch);
    dialog->show();
    QCOMPARE(goals(dialog), QStringLiteral("0:0"));
    // Stepping emits stepMatch and closing emits aboutToClose, but a match that was only looked at
    // produces no resultInput and no prompt.
    dialog->nextButton()->click();
    QVERIFY(dialog->close());
    QCOMPARE(steps.size(), 1);
    QCOMPARE(closing.size(), 1);
    QCOMPARE(results.size(), 0);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestTuMoMatchLiveEdit::chosenStageIsHandedOutOnLeaving()
{
    TuMoMatchLiveEdit *dialog = open(match(0));
    QSignalSpy results(dialog, &TuMoMatchEditBase::resultInput);
    dialog->show();
    // Choosing stage 1 emits nothing at once. The close hands out one match with 0 : 0 in both
    // stages.
    dialog->stageButton(1)->click();
    QCOMPARE(results.size(), 0);
    QVERIFY(dialog->close());
    QCOMPARE(results.size(), 1);
    const TuMoMatch out = results.at(0).at(0).value<TuMoMatch>();
    QCOMPARE(out.resultText(0), QStringLiteral("0 : 0"));
    QCOMPARE(out.resultText(1), QStringLiteral("0 : 0"));
}

void TestTuMoMatchLiveEdit::goalsOnTheFinalChangeNothing()
{
    TuMoMatch m = match(0);
    m.setResult(QStringLiteral("1:0"), 1);
    TuMoMatchLiveEdit *dialog = open(m);
    QSignalSpy results(dialog, &TuMoMatchEditBase::resultInput);
    // Stage 4 shows the final result, 1 : 0 from stage 1. F9 adds no goal there, and the one
    // resultInput seen still carries 1 : 0.
    dialog->stageButton(4)->click();
    QCOMPARE(dialog->titleText()->text(), QStringLiteral("<h1>Endergebnis"));
    QCOMPARE(goals(dialog), QStringLiteral("1:0"));
    QTest::keyClick(dialog, Qt::Key_F9);
    QCOMPARE(goals(dialog), QStringLiteral("1:0"));
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.at(0).at(0).value<TuMoMatch>().resultText(1), QStringLiteral("1 : 0"));
}

void TestTuMoMatchLiveEdit::opensOnTheLatestStage_data()
{
    QTest::addColumn<QStringList>("stages");
    QTest::addColumn<int>("selected");
    // The dialog opens on the last stage that holds a result, except with only a half time, where
    // it stays on 0. For example, four stages open on 3.
    QTest::newRow("none") << QStringList() << 0;
    QTest::newRow("half time") << QStringList{"1:0"} << 0;
    QTest::newRow("regular time") << QStringList{"1:0", "2:2"} << 1;
    QTest::newRow("overtime") << QStringList{"1:0", "2:2", "3:2"} << 2;
    QTest::newRow("penalty") << QStringList{"1:0", "2:2", "2:2", "5:4"} << 3;
}

void TestTuMoMatchLiveEdit::opensOnTheLatestStage()
{
    QFETCH(QStringList, stages);
    QFETCH(int, selected);
    TuMoMatch m = match(1);
    for (int s = 0; s < stages.size(); ++s)
        m.setResult(stages.at(s), s);
    TuMoMatchLiveEdit *dialog = open(m);
    QCOMPARE(dialog->currentStage(), selected);
    QVERIFY(dialog->stageButton(selected)->isChecked());
    // Match 1 of the group is game 2, with Süd 1 as team 1.
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Ergebnis Spiel: 2"));
    QCOMPARE(dialog->teamLabel(true)->text(), QStringLiteral("Süd 1"));
}

void TestTuMoMatchLiveEdit::conditionsAndCardsAreHandedOut()
{
    TuMoMatchLiveEdit *dialog = open(match(0));
    QSignalSpy results(dialog, &TuMoMatchEditBase::resultInput);
    // A condition for team 2 is handed out at once, and so is a new card for team 1.
    dialog->conditionEdit(false)->conditionButton(1)->click();
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.last().at(0).value<TuMoMatch>().teamCondition2(), 1);
    dialog->conditionEdit(true)->cardButton(TuMoMatchCard::YellowRed)->click();
    QCOMPARE(results.size(), 2);
    TuMoCardInput *card = dialog->conditionEdit(true)->cardRows().at(0);
    // Setting the card's person emits nothing. It reaches resultInput only with the close, as the
    // third emission.
    card->setPerson(QStringLiteral("Eva Nord 1 Spielerin 1"));
    QCOMPARE(results.size(), 2);
    dialog->show();
    QVERIFY(dialog->close());
    QCOMPARE(results.size(), 3);
    const TuMoMatch out = results.last().at(0).value<TuMoMatch>();
    QCOMPARE(out.cards1().size(), 1);
    QCOMPARE(out.cards1().at(0).type, int(TuMoMatchCard::YellowRed));
    QCOMPARE(out.cards1().at(0).person, QStringLiteral("Eva Nord 1 Spielerin 1"));
    QCOMPARE(out.teamCondition2(), 1);
}

void TestTuMoMatchLiveEdit::endOfHalfResetsTheStandingClocks()
{
    TuMoMatchLiveEdit *dialog = open(match(0));
    QTest::keyClick(dialog, Qt::Key_S);
    // 30 s pass with the clock running before the second S stops it, leaving 30 elapsed seconds.
    time->advance(30000);
    dialog->matchClock()->tick();
    QTest::keyClick(dialog, Qt::Key_S);
    QCOMPARE(dialog->matchClock()->elapsedSeconds(), 30);
    dialog->breakClock()->start(0);
    // newHalf is overloaded, so qOverload picks the QString version.
    QSignalSpy half(dialog, qOverload<QString>(&TuMoMatchLiveEdit::newHalf));
    dialog->stageButton(1)->click();
    QCOMPARE(half.size(), 1);
    QCOMPARE(half.at(0).at(0).toString(), QStringLiteral("2. Halbzeit"));
    QCOMPARE(dialog->titleText()->text(), QStringLiteral("<h1>2. Halbzeit"));
    // The move to the second half resets the stopped match clock to 0.
    QCOMPARE(dialog->matchClock()->elapsedSeconds(), 0);
    // A running clock is left alone.
    QVERIFY(dialog->breakClock()->isRunning());
}

void TestTuMoMatchLiveEdit::scoreboardFollowsTheMatch()
{
    TuMoMatchLiveEdit *dialog = open(match(0));
    dialog->show();
    dialog->boardToggle(0)->click();
    TuMoScoreBoard *board = dialog->scoreBoard(0);
    QVERIFY(board);
    QVERIFY(board->isVisible());
    // 800 × 600, less what the screen lacks for it and its frame.
    const QRect area = board->screen()->availableGeometry();
    QTRY_VERIFY(area.contains(board->frameGeometry()));
    // The board asks for 800 × 600, cut down to the available area less its frame margins.
    QCOMPARE(board->size(), QSize(800, 600).boundedTo(area.size() - (board->frameGeometry().size() - board->size())));
    QVERIFY(dialog->boardToggle(0)->isChecked());
    QCOMPARE(board->teamLabel(true)->text(), QStringLiteral("Nord 1"));
    // The team name holds markup, which the board shows escaped.
    QCOMPARE(board->teamLabel(false)->text(), QStringLiteral("Nord &lt;b&gt;2&lt;/b&gt;"));
    QCOMPARE(board->stageLabel()->text(), QStringLiteral("1. Halbzeit"));
    QTest::keyClick(dialog, Qt::Key_F9);
    QCOMPARE(board->goalsLabel(false)->text(), QStringLiteral("1"));
    dialog->swapToggle()->click();
    QVERIFY(board->sidesAreSwapped());
    // After the swap, F9 counts for team 1, which the board shows on its swapped side, so the
    // score becomes 1:1.
    QTest::keyClick(dialog, Qt::Key_F9);
    QCOMPARE(board->goalsLabel(true)->text(), QStringLiteral("1"));
    QCOMPARE(goals(dialog), QStringLiteral("1:1"));
    // The toggle hides a shown board and shows it again.
    dialog->boardToggle(0)->click();
    QVERIFY(!board->isVisible());
    QVERIFY(!dialog->boardToggle(0)->isChecked());
    dialog->boardToggle(0)->click();
    QVERIFY(board->isVisible());
    QCOMPARE(dialog->scoreBoard(0), board);
    QVERIFY(dialog->close());
    // Closing the dialog hides a board that was shown.
    QVERIFY(!board->isVisible());
}

void TestTuMoMatchLiveEdit::closingKeepsAMinimisedScoreboard()
{
    TuMoMatchLiveEdit *dialog = open(match(0));
    dialog->show();
    dialog->boardToggle(1)->click();
    TuMoScoreBoard *board = dialog->scoreBoard(1);
    QCOMPARE(board->number(), 1);
    board->showMinimized();
    // A minimised board no longer counts as shown, so the toggle is unchecked after updateToggle.
    dialog->updateToggle();
    QVERIFY(!dialog->boardToggle(1)->isChecked());
    QVERIFY(dialog->close());
    // A minimised board stays as it is when the dialog closes.
    QVERIFY(board->isVisible());
    QPointer<TuMoScoreBoard> watch = board;
    delete live;
    live = nullptr;
    // The board goes when the dialog is deleted, which the QPointer shows.
    QVERIFY(!watch);
}

void TestTuMoMatchLiveEdit::rankingsFollowTheRankingType()
{
    TuMoMatchLiveEdit *dialog = open(match(0));
    // A preliminary-and-final round shows the group's ranking.
    QCOMPARE(TuMoScoreBoard::rankingType(), 1);
    QSignalSpy rankings(dialog, &TuMoMatchLiveEdit::newRanking);
    TuMoRankingList group;
    cup.m_matchDays.at(0).m_groups.at(0).ranking(group);
    dialog->newCompetitionRanking(group);
    QCOMPARE(rankings.size(), 0);
    dialog->newGroupRanking(group);
    QCOMPARE(rankings.size(), 1);
    QCOMPARE(rankings.at(0).at(1).toInt(), 4);
    QVERIFY(rankings.at(0).at(0).toString().contains(QStringLiteral("Nord &lt;b&gt;2&lt;/b&gt;")));
    // With type 0, the competition ranking is passed on instead. The static type stays at 0 after
    // this test.
    TuMoScoreBoard::setRankingType(0);
    dialog->newCompetitionRanking(group);
    QCOMPARE(rankings.size(), 2);
}

void TestTuMoMatchLiveEdit::steppingKeepsBothMatchesConditions()
{
    TuMoMatch first = match(0);
    first.setTeamCondition1(2);
    first.addCard2({TuMoMatchCard::Yellow, QStringLiteral("A"), QStringLiteral("B")});
    TuMoMatchLiveEdit *dialog = open(first);
    QSignalSpy results(dialog, &TuMoMatchEditBase::resultInput);
    const TuMoMatch second = match(1);
    // setMatch replaces the working copy without emitting anything. The second match brings no
    // cards and condition 0.
    dialog->setMatch(second);
    QCOMPARE(results.size(), 0);
    QVERIFY(dialog->workingCopy().cards2().isEmpty());
    QCOMPARE(dialog->workingCopy().teamCondition1(), 0);
    QVERIFY(!dialog->conditionEdit(true)->conditionButton(2)->isChecked());
    // Going back to the first match shows its condition 2 and its card for team 2 again, still
    // without any emission.
    dialog->setMatch(first);
    QVERIFY(dialog->conditionEdit(true)->conditionButton(2)->isChecked());
    QCOMPARE(dialog->conditionEdit(false)->cardRows().size(), 1);
    QCOMPARE(results.size(), 0);
}

void TestTuMoMatchLiveEdit::namesHoldTheirLineAfterAScoreboardIsSwitchedOff()
{
    TuMoCompetition named = cup;
    named.setTeamName(1, QStringLiteral("RSV Musterstadt / 2"));
    named.setTeamName(2, QStringLiteral("RV Obermusterhausen-Süd / 1"));
    TuMoMatchLiveEdit *dialog = open(named.m_matchDays.at(0).m_groups.at(0).m_matchList.at(0));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    dialog->boardToggle(0)->click();
    QTRY_VERIFY(dialog->scoreBoard(0) && dialog->scoreBoard(0)->isVisible());
    dialog->boardToggle(0)->click();
    QTRY_VERIFY(!dialog->scoreBoard(0)->isVisible());
    QTRY_VERIFY(!dialog->boardToggle(0)->isChecked());
    QApplication::processEvents();

    for (bool team1 : {true, false}) {
        QLabel *name = dialog->teamLabel(team1);
        const QFontMetrics metrics(name->font());
        QVERIFY(!name->wordWrap());
        // After a board is shown and hidden again, each name stays on one line: unwrapped, as wide
        // as its text, and less than two lines high.
        QVERIFY2(name->width() >= name->sizeHint().width(), qPrintable(name->text()));
        QVERIFY2(name->width() >= metrics.horizontalAdvance(name->text()), qPrintable(name->text()));
        QVERIFY2(name->height() < 2 * metrics.lineSpacing(), qPrintable(name->text()));
    }

    // A larger window gives the names' columns the room.
    const int before = dialog->teamLabel(true)->geometry().left();
    dialog->resize(dialog->width() + 200, dialog->height());
    QTRY_VERIFY(dialog->teamLabel(true)->geometry().left() > before);
}

// The teams' club keeps its logo in another format than the register keeps it in, and
// the worker takes longer over it than the dialog waits: the scoreboards are told the
// teams again once it has been read.
void TestTuMoMatchLiveEdit::aLogoStillBeingReadComesToTheScoreboards()
{
    // The fixture sets up a worker that takes 1.5 for the club logo. The test skips when that
    // worker cannot run.
    if (!cupfixture::slowClubLogo(db, 1.5))
        QSKIP("python3 is needed for a worker of known cost");
    cup.logoKind = TeamBase::ClubLogo;
    TuMoMatchLiveEdit *dialog = open(match(0));
    QSignalSpy teams(dialog, &TuMoMatchLiveEdit::newTeams);
    // Arguments 2 and 3 of newTeams are the two teams' logos. Both must be non-null images once
    // the slow read has finished.
    const auto told = [&teams] {
        return !teams.isEmpty() && !teams.last().at(2).value<QImage>().isNull()
               && !teams.last().at(3).value<QImage>().isNull();
    };
    QTRY_VERIFY_WITH_TIMEOUT(told(), 60000);
}

TUMO_TEST_MAIN(TestTuMoMatchLiveEdit)
#include "tst_tumomatchliveedit.moc"
