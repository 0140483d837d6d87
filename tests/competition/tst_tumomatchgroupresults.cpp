/*
 * Drives a match group editor built on copies of two stored competitions, a cup and a knockout, in
 * one shared database, and checks what it emits, what it writes and what it asks the user. Every
 * editor comes from groupEditor, which records it so that cleanup deletes it after each test, and
 * init resets the scripted prompter so each test sees only its own prompts. storedResult reloads a
 * competition from the database to see what was really written, and storedRows counts MATCH_DATA
 * rows to prove that nothing was. Tests that change the shared knockout in place put its day-0
 * protection back before they go on.
 */
#include "competitionfixture.h"
#include "kesudb.h"
#include "peltoclock.h"
#include "tumomatchconditionedit.h"
#include "tumomatchedit.h"
#include "tumomatchgroupedit.h"
#include "tumomatchliveedit.h"
#include "tumomatchtable.h"
#include "tumoscoreboard.h"
#include "tumotest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>

// The result side of the match group editor: typed results, the result dialog and live
// entry with stepping, results written at once, both-lost marks, the results-service
// toggle and the replacement of symbolic teams.
class TestTuMoMatchGroupResults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void typedTextWithoutColonClearsTheResult();
    void typedResultOverAPenaltyOpensTheDialog();
    void dialogOpensDisablesAndIsReused();
    void confirmedResultIsWrittenAtOnce();
    void failedWriteIsShownAndTheDialogKeepsTheEntry();
    void unsavedCompetitionOpensNoDialog();
    void steppingStaysInsideTheGroup();
    void steppingIntoASymbolicMatchIsRefused();
    void liveWithoutCurrentRowTakesTheFirstMatch();
    void liveRefusesSymbolicTeams();
    void liveGoalsAreWrittenAndRanked();
    void visitingMatchesStoresNothingAndLeavesNothingBehind();
    void bothLostMarksBothTeams();
    void substitutesCanBeEditedFromLiveEntry();
    void updateTeamsNeedsTwoDays();
    void updateTeamsWaitsForTheProtectedFirstDay();
    void updateTeamsReplacesPlacesWinnersAndLosers();

private:
    // Builds an editor with no parent from the group at the given day and group indexes, with the
    // competition's type and the Current state. It is appended to editors because nothing else
    // owns it.
    TuMoMatchGroupEdit *groupEditor(const TuMoCompetition &c, int day, int group)
    {
        auto *editor = new TuMoMatchGroupEdit(nullptr, c.m_matchDays.at(day).m_groups.at(group), c.type,
                                              TuMoCompetition::Current);
        editors << editor;
        return editor;
    }
    // The stored result of a match as a fresh load of the competition sees it.
    QString storedResult(int competition, int number, int stage);
    int storedRows();

    // Owned by the test case: created in initTestCase and deleted in cleanupTestCase, after the
    // editors.
    TuMoDB *db = nullptr;
    // Team ids returned by the fixture, which the stored cup and knockout are built from.
    QList<int> teams;
    TuMoCompetition cup;
    TuMoCompetition knockout;
    // Editors made by groupEditor. They are deleted after each test, and a test that deletes one
    // itself must also remove it from this list.
    QList<TuMoMatchGroupEdit *> editors;
};

void TestTuMoMatchGroupResults::initTestCase()
{
    db = new TuMoDB;
    // The database file is prepared once for all tests, so results written by one test stay
    // visible to later ones.
    teams = cupfixture::prepare(db, QStringLiteral("groupresults.ldb"));
    cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
    // A positive ID marks a competition that is stored. unsavedCompetitionOpensNoDialog depends on
    // a copy that lacks one.
    QVERIFY(cup.ID > 0);
    knockout = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("knockout.tumo"));
    QVERIFY(knockout.ID > 0);
}

void TestTuMoMatchGroupResults::cleanupTestCase()
{
    qDeleteAll(editors);
    delete db;
}

void TestTuMoMatchGroupResults::init()
{
    // Tests check asked.isEmpty() or last(), so prompts from earlier tests must not remain.
    ScriptedPrompter::current()->reset();
}

void TestTuMoMatchGroupResults::cleanup()
{
    // clear() is needed as well as qDeleteAll, or cleanupTestCase would delete the same pointers
    // again.
    qDeleteAll(editors);
    editors.clear();
}

QString TestTuMoMatchGroupResults::storedResult(int competition, int number, int stage)
{
    // The competition is loaded fresh by ID, so the check sees the database and not any in-memory
    // copy held by an editor.
    TuMoCompetition loaded;
    if (!TuMoCompetition::load(db, loaded, competition))
        return QStringLiteral("not loaded");
    for (const TuMoMatchDay &day : loaded.m_matchDays) {
        for (const TuMoMatchGroup &group : day.m_groups) {
            for (const TuMoMatch &match : group.m_matchList) {
                // Matches are searched by their number across all days and groups, and the first
                // hit wins.
                if (match.number() == number)
                    return match.resultText(stage);
            }
        }
    }
    return QStringLiteral("no match");
}

int TestTuMoMatchGroupResults::storedRows()
{
    KesuDBResult result;
    // -1 stands for a failed query or an empty result, so any comparison with a real row count
    // fails.
    if (!db->query(QStringLiteral("SELECT COUNT(*) FROM MATCH_DATA"), &result) || result.rows.isEmpty())
        return -1;
    return result.rows.at(0).at(0).toInt();
}

void TestTuMoMatchGroupResults::typedTextWithoutColonClearsTheResult()
{
    TuMoMatchGroupEdit *editor = groupEditor(cup, 0, 0);
    QSignalSpy forwarded(editor, &TuMoMatchGroupEdit::forwardResult);
    QSignalSpy changed(editor, &TuMoMatchGroupEdit::matchesChanged);
    // With no stage given, the text lands in stage 1. "3:2" is stored as "3 : 2".
    editor->resultInput(0, QStringLiteral("3:2"));
    QCOMPARE(editor->matchGroup().m_matchList.at(0).resultText(1), QStringLiteral("3 : 2"));
    // Text without a colon does not parse a score. It resets stage 1 to the empty ":".
    editor->resultInput(0, QStringLiteral("32"));
    QCOMPARE(editor->matchGroup().m_matchList.at(0).resultText(1), QStringLiteral(":"));
    // Half time and full time from the results service: two typed results.
    editor->resultInput(1, QStringLiteral("1 : 0"), TuMoMatch::FirstHalf);
    editor->resultInput(1, QStringLiteral("2 : 2"), TuMoMatch::SecondHalf);
    QCOMPARE(editor->matchGroup().m_matchList.at(1).resultText(0), QStringLiteral("1 : 0"));
    // Each of the four inputs on a valid row emits once, the clearing one included: 2 on row 0 and
    // 2 on row 1.
    QCOMPARE(forwarded.size(), 4);
    QCOMPARE(changed.size(), 4);
    // Row 99 is outside the group and is ignored: the count stays at 4.
    editor->resultInput(99, QStringLiteral("1:1"));
    QCOMPARE(forwarded.size(), 4);
}

void TestTuMoMatchGroupResults::typedResultOverAPenaltyOpensTheDialog()
{
    TuMoCompetition c = cup;
    TuMoMatch &first = c.m_matchDays[0].m_groups[0].m_matchList[0];
    // Match 1 gets 2:2 in stage 1 and 4:3 in stage 3, so a later stage is already filled.
    first.setResult(QStringLiteral("2:2"), 1);
    first.setResult(QStringLiteral("4:3"), 3);
    TuMoMatchGroupEdit *editor = groupEditor(c, 0, 0);
    QSignalSpy forwarded(editor, &TuMoMatchGroupEdit::forwardResult);
    // Typing over a match with a later stage does not replace its result. The result dialog opens
    // instead and stage 1 keeps 2 : 2, while one forwardResult is still seen.
    editor->resultInput(0, QStringLiteral("5:0"));
    QVERIFY(editor->openDialog());
    QCOMPARE(editor->openDialog(), editor->resultDialog());
    QCOMPARE(editor->matchGroup().m_matchList.at(0).resultText(1), QStringLiteral("2 : 2"));
    QCOMPARE(forwarded.size(), 1);
    editor->openDialog()->close();
}

void TestTuMoMatchGroupResults::dialogOpensDisablesAndIsReused()
{
    TuMoMatchGroupEdit *editor = groupEditor(cup, 0, 0);
    editor->show();
    // The request comes from the match table's signal, as a click would send it. Row 2 is match 3
    // because this group starts at match 1.
    emit editor->matchTable()->requestEditor(2);
    TuMoMatchEdit *dialog = editor->resultDialog();
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isEnabled());
    // The editor is disabled while its dialog is open and enabled again once the dialog closes.
    QVERIFY(!editor->isEnabled());
    QCOMPARE(dialog->matchNumber(), 3);
    QVERIFY(dialog->close());
    QVERIFY(editor->isEnabled());
    QVERIFY(!editor->openDialog());
    // A second request does not create a new dialog. The same one is reused and moved to row 4,
    // which is match 5.
    editor->requestEditor(4);
    QCOMPARE(editor->resultDialog(), dialog);
    QCOMPARE(dialog->matchNumber(), 5);
    dialog->close();
}

void TestTuMoMatchGroupResults::confirmedResultIsWrittenAtOnce()
{
    TuMoMatchGroupEdit *editor = groupEditor(cup, 0, 0);
    QSignalSpy forwarded(editor, &TuMoMatchGroupEdit::forwardResult);
    QSignalSpy ranking(editor, &TuMoMatchGroupEdit::newGroupRanking);
    QSignalSpy stored(editor, &TuMoMatchGroupEdit::matchStored);
    editor->requestEditor(1);
    TuMoMatchEdit *dialog = editor->resultDialog();
    // The result goes into the dialog's stage-1 field, and a yellow card is added for team 2.
    QTest::keyClicks(dialog->resultField(1), QStringLiteral("4:1"));
    dialog->conditionEdit(false)->cardButton(TuMoMatchCard::Yellow)->click();
    QVERIFY(dialog->save());
    QCOMPARE(editor->matchGroup().m_matchList.at(1).resultText(1), QStringLiteral("4 : 1"));
    // Saving writes at once: a fresh load already shows match 2 with 4 : 1, with no competition
    // save in between.
    QCOMPARE(storedResult(cup.ID, 2, 1), QStringLiteral("4 : 1"));
    QCOMPARE(forwarded.size(), 1);
    QCOMPARE(stored.size(), 1);
    // matchStored carries a match equal to the editor's updated copy of row 1.
    QCOMPARE(stored.at(0).at(0).value<TuMoMatch>(), editor->matchGroup().m_matchList.at(1));
    QCOMPARE(ranking.size(), 1);
    const TuMoRankingList list = ranking.at(0).at(0).value<TuMoRankingList>();
    // The new group ranking lists all four teams of group 0.
    QCOMPARE(list.size(), 4);
    dialog->close();
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestTuMoMatchGroupResults::failedWriteIsShownAndTheDialogKeepsTheEntry()
{
    TuMoMatchGroupEdit *editor = groupEditor(cup, 0, 0);
    QSignalSpy forwarded(editor, &TuMoMatchGroupEdit::forwardResult);
    QSignalSpy stored(editor, &TuMoMatchGroupEdit::matchStored);
    editor->show();
    editor->requestEditor(5);
    TuMoMatchEdit *dialog = editor->resultDialog();
    // Write triggers on MATCH_DATA make the next save fail inside the database.
    QVERIFY(fixtures::lockWrites(db, QStringLiteral("MATCH_DATA")));
    dialog->resultField(1)->clear();
    QTest::keyClicks(dialog->resultField(1), QStringLiteral("7:0"));
    QVERIFY(!dialog->save());
    // The triggers are dropped right after the failed save and before the checks, so a failing
    // check below does not leave MATCH_DATA locked for later tests.
    QVERIFY(db->exec(QStringLiteral("DROP TRIGGER lock_insert; DROP TRIGGER lock_delete;")));
    const PromptRecord asked = ScriptedPrompter::current()->last();
    QCOMPARE(asked.icon, QMessageBox::Critical);
    // The error names match 6, which is row 5, and the word for "locked" from the database's
    // message.
    QVERIFY(asked.text.startsWith(QStringLiteral("Das Ergebnis von Spiel 6 konnte nicht gespeichert werden.")));
    QVERIFY(asked.text.contains(QStringLiteral("gesperrt")));
    QCOMPARE(forwarded.size(), 0);
    QCOMPARE(stored.size(), 0);
    // After the failed write, the group's copy and the database both still hold the empty result
    // ":".
    QCOMPARE(editor->matchGroup().m_matchList.at(5).resultText(1), QStringLiteral(":"));
    QCOMPARE(storedResult(cup.ID, 6, 1), QStringLiteral(":"));
    QVERIFY(dialog->isVisible());
    // The dialog stays open, marked unsaved and still holding "7:0", so the entry can be saved
    // again without retyping.
    QVERIFY(dialog->isUnsaved());
    QCOMPARE(dialog->resultField(1)->text(), QStringLiteral("7:0"));
    // Now it can be stored.
    QVERIFY(dialog->save());
    QCOMPARE(storedResult(cup.ID, 6, 1), QStringLiteral("7 : 0"));
    dialog->close();
}

// What a dialog confirms is written at once, which needs a stored competition: outside
// a competition editor that could save it, the user is told so and no dialog opens.
void TestTuMoMatchGroupResults::unsavedCompetitionOpensNoDialog()
{
    TuMoCompetition copy = cup;
    // newIdentity leaves the copy without a stored ID, so there is nothing to write a confirmed
    // result into.
    copy.newIdentity();
    TuMoMatchGroupEdit *editor = groupEditor(copy, 0, 0);
    editor->requestEditor(0);
    editor->live();
    QVERIFY(!editor->openDialog());
    QVERIFY(editor->isEnabled());
    const QList<PromptRecord> asked = ScriptedPrompter::current()->asked;
    // Each of the two attempts, the result dialog and live entry, asks once. Neither opens a
    // dialog or disables the editor.
    QCOMPARE(asked.size(), 2);
    for (const PromptRecord &record : asked) {
        QCOMPARE(record.icon, QMessageBox::Information);
        QVERIFY(record.text.endsWith(QStringLiteral("<p>Bitte speichern Sie zuerst den Wettkampf.")));
    }
}

void TestTuMoMatchGroupResults::steppingStaysInsideTheGroup()
{
    // Group 1 of day 0 holds matches 7 to 9 in rows 0 to 2. Row 1 opens match 8.
    TuMoMatchGroupEdit *editor = groupEditor(cup, 0, 1);
    editor->requestEditor(1);
    TuMoMatchEdit *dialog = editor->resultDialog();
    dialog->nextButton()->click();
    QCOMPARE(dialog->matchNumber(), 9);
    QCOMPARE(editor->matchTable()->currentRow(), 2);
    // Next on the last match stays on match 9 without asking anything.
    dialog->nextButton()->click();
    QCOMPARE(dialog->matchNumber(), 9);
    dialog->previousButton()->click();
    // Three steps back from 9 stop at 7, the first match of the group, and the table's current row
    // follows to 0.
    dialog->previousButton()->click();
    dialog->previousButton()->click();
    QCOMPARE(dialog->matchNumber(), 7);
    QCOMPARE(editor->matchTable()->currentRow(), 0);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    dialog->close();
}

void TestTuMoMatchGroupResults::steppingIntoASymbolicMatchIsRefused()
{
    TuMoMatchGroupEdit *editor = groupEditor(knockout, 1, 0);
    // Matches 10 and 11 get real teams; 12 stays between winners.
    TuMoCompetition &c = knockout;
    // updateTeams refuses while day 0 is unprotected, so protection is set only around the call.
    // It is cleared afterwards because knockout is shared with later tests.
    c.m_matchDays[0].isProtected = true;
    editor->updateTeams();
    c.m_matchDays[0].isProtected = false;
    editor->requestEditor(1);
    TuMoMatchEdit *dialog = editor->resultDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->matchNumber(), 11);
    // The step to match 12 is refused because that match still holds symbolic teams. The dialog
    // stays on 11 and says why.
    dialog->nextButton()->click();
    QCOMPARE(dialog->matchNumber(), 11);
    const PromptRecord asked = ScriptedPrompter::current()->last();
    QCOMPARE(asked.title, QStringLiteral("special teams"));
    QVERIFY(asked.text.startsWith(QStringLiteral("Das nächste Spiel enthält noch <b>symbolische Mannschaften</b>")));
    dialog->close();
}

void TestTuMoMatchGroupResults::liveWithoutCurrentRowTakesTheFirstMatch()
{
    TuMoMatchGroupEdit *editor = groupEditor(cup, 0, 1);
    // With no current cell, live entry falls back to row 0, which is match 7, and makes that row
    // current.
    editor->matchTable()->setCurrentCell(-1, -1);
    editor->liveToggle()->click();
    QVERIFY(editor->liveDialog());
    QCOMPARE(editor->openDialog(), editor->liveDialog());
    QCOMPARE(editor->liveDialog()->matchNumber(), 7);
    QCOMPARE(editor->matchTable()->currentRow(), 0);
    QVERIFY(editor->liveDialog()->close());
    // Closing live entry clears openDialog, just as closing the result dialog does.
    QVERIFY(!editor->openDialog());
}

void TestTuMoMatchGroupResults::liveRefusesSymbolicTeams()
{
    TuMoMatchGroupEdit *editor = groupEditor(cup, 1, 0);
    // Day 1 of the cup still holds symbolic teams, so live entry refuses to open and explains why.
    editor->liveToggle()->click();
    QVERIFY(!editor->liveDialog());
    QCOMPARE(ScriptedPrompter::current()->last().title, QStringLiteral("special teams"));
    QVERIFY(ScriptedPrompter::current()->last().text.startsWith(
        QStringLiteral("Das Spiel enthält noch <b>symbolische Mannschaften</b>")));
}

void TestTuMoMatchGroupResults::liveGoalsAreWrittenAndRanked()
{
    TuMoMatchGroupEdit *editor = groupEditor(cup, 0, 1);
    QSignalSpy changed(editor, &TuMoMatchGroupEdit::matchesChanged);
    editor->matchTable()->setCurrentCell(2, 0);
    editor->live();
    TuMoMatchLiveEdit *live = editor->liveDialog();
    QSignalSpy rankings(live, &TuMoMatchLiveEdit::newRanking);
    // The ranking type is static and shared. It is set to 1 here so that group rankings reach live
    // entry, and set back to 0 at the end.
    TuMoScoreBoard::setRankingType(1);
    // Two goals for team 2 in row 2, match 9, are written straight to the database as the
    // half-time stage 0 result, "0 : 2".
    live->incrementGoals2();
    live->incrementGoals2();
    QCOMPARE(storedResult(cup.ID, 9, 0), QStringLiteral("0 : 2"));
    QCOMPARE(editor->matchGroup().m_matchList.at(2).resultText(0), QStringLiteral("0 : 2"));
    // Each goal changes the group, so at least two matchesChanged are emitted.
    QVERIFY(changed.size() >= 2);
    // The group ranking, asked for by live entry, reaches it as HTML.
    QVERIFY(!rankings.isEmpty());
    QVERIFY(rankings.last().at(0).toString().contains(QStringLiteral("West 1")));
    // The first argument is the ranking as HTML. The second is 3 for this group.
    QCOMPARE(rankings.last().at(1).toInt(), 3);
    live->close();
    TuMoScoreBoard::setRankingType(0);
}

void TestTuMoMatchGroupResults::visitingMatchesStoresNothingAndLeavesNothingBehind()
{
    TuMoMatchGroupEdit *editor = groupEditor(cup, 0, 0);
    editor->show();
    const int rowsBefore = storedRows();
    QSignalSpy forwarded(editor, &TuMoMatchGroupEdit::forwardResult);
    // The count taken before the loop already includes the editor, which is a shown top-level
    // widget.
    const int windowsBefore = QApplication::topLevelWidgets().size();
    int windowsAfterFirst = 0;
    // A tournament day of 200 matches, each looked at in live entry and closed again.
    for (int i = 0; i < 200; ++i) {
        // i % 6 cycles through the six rows of group 0.
        editor->matchTable()->setCurrentCell(i % 6, 0);
        editor->live();
        TuMoMatchLiveEdit *live = editor->liveDialog();
        QVERIFY(live);
        if (i == 0)
            live->boardToggle(0)->click();
        live->nextButton()->click();
        QVERIFY(live->close());
        if (i == 0)
            windowsAfterFirst = QApplication::topLevelWidgets().size();
    }
    // Only looking and stepping happen, so no result may be forwarded or written.
    QCOMPARE(forwarded.size(), 0);
    QCOMPARE(storedRows(), rowsBefore);
    // One live dialog with three clocks, however often live entry was opened. Their timers must
    // all be stopped after the last close.
    QCOMPARE(editor->findChildren<TuMoMatchLiveEdit *>().size(), 1);
    QCOMPARE(editor->findChildren<PeltoClock *>().size(), 3);
    QVERIFY(!editor->liveDialog()->refreshTimer().isActive());
    for (PeltoClock *clock : editor->findChildren<PeltoClock *>())
        QVERIFY(!clock->isRunning());
    // One dialog and one scoreboard, however often live entry was opened.
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsAfterFirst);
    const QWidgetList all = QApplication::allWidgets();
    QCOMPARE(std::count_if(all.begin(), all.end(), [](QWidget *w) { return qobject_cast<TuMoScoreBoard *>(w); }), 1);
    // Deleting the editor takes the dialog and scoreboard with it, leaving one window fewer than
    // before the editor was counted. It is removed from editors so that cleanup does not delete it
    // again.
    delete editor;
    editors.removeAll(editor);
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore - 1);
}

void TestTuMoMatchGroupResults::bothLostMarksBothTeams()
{
    TuMoMatchGroupEdit *editor = groupEditor(cup, 0, 0);
    QSignalSpy changed(editor, &TuMoMatchGroupEdit::matchesChanged);
    QSignalSpy forwarded(editor, &TuMoMatchGroupEdit::forwardResult);
    // Row 3 is match 4. Both teams get condition 1, with one change and one forward.
    editor->bothLost(3);
    const TuMoMatch match = editor->matchGroup().m_matchList.at(3);
    QCOMPARE(match.teamCondition1(), 1);
    QCOMPARE(match.teamCondition2(), 1);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(forwarded.size(), 1);
    QCOMPARE(forwarded.at(0).at(0).value<TuMoMatch>().number(), 4);
    // A negative row is ignored, so nothing more is forwarded.
    editor->bothLost(-1);
    QCOMPARE(forwarded.size(), 1);
}

void TestTuMoMatchGroupResults::substitutesCanBeEditedFromLiveEntry()
{
    TuMoMatchGroupEdit *editor = groupEditor(cup, 0, 1);
    QSignalSpy changed(editor, &TuMoMatchGroupEdit::matchesChanged);
    editor->show();
    editor->live();
    bool usable = false;
    // The prompter answers the modal substitutes dialog with this callback. It records whether the
    // dialog was enabled and carried the expected title, then accepts it.
    ScriptedPrompter::current()->answerDialog([&usable](QDialog *dialog) {
        usable = dialog->isEnabled() && dialog->windowTitle() == QStringLiteral("Ersatzspieler");
        return int(QDialog::Accepted);
    });
    editor->liveDialog()->substitutesToggle()->click();
    QVERIFY(usable);
    QVERIFY(changed.size() >= 1);
    // After accepting, the editor shows a substitutes label, and the group was reported as
    // changed.
    QVERIFY(editor->substitutesLabel());
    QVERIFY(editor->liveDialog()->close());
}

void TestTuMoMatchGroupResults::updateTeamsNeedsTwoDays()
{
    TuMoCompetition three = knockout;
    // Copying day 1 gives a third match day. With day 0 protected, the click changes nothing and
    // asks nothing.
    three.m_matchDays.append(three.m_matchDays.at(1));
    three.m_matchDays[0].isProtected = true;
    TuMoMatchGroupEdit *editor = groupEditor(three, 1, 0);
    const TuMoMatchGroup before = editor->matchGroup();
    editor->updateTeamsToggle()->click();
    QVERIFY(editor->matchGroup() == before);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestTuMoMatchGroupResults::updateTeamsWaitsForTheProtectedFirstDay()
{
    TuMoMatchGroupEdit *editor = groupEditor(knockout, 1, 0);
    const TuMoMatchGroup before = editor->matchGroup();
    // The shared knockout has day 0 unprotected, so the update is refused with an explanation and
    // the group stays as it was.
    editor->updateTeamsToggle()->click();
    QVERIFY(editor->matchGroup() == before);
    const PromptRecord asked = ScriptedPrompter::current()->last();
    QCOMPARE(asked.title, QStringLiteral("update teams"));
    QVERIFY(asked.text.startsWith(QStringLiteral("Die Vorrundenspiele sind noch nicht beendet<br>und die "
                                                 "<b>Vorrunde noch nicht geschützt</b><p><table><tr><td><img")));
    QVERIFY(asked.text.contains(QStringLiteral("</td><td>  -->  </td><td><img")));
}

void TestTuMoMatchGroupResults::updateTeamsReplacesPlacesWinnersAndLosers()
{
    TuMoCompetition c = knockout;
    // Group A: 1 beats everyone, then 3; group B: 6 before 7 before 5.
    const QStringList a{QStringLiteral("3:0"), QStringLiteral("2:1"), QStringLiteral("4:0")};
    const QStringList b{QStringLiteral("0:2"), QStringLiteral("3:1"), QStringLiteral("0:1")};
    for (int i = 0; i < 3; ++i) {
        // Each group of day 0 has three matches. Their results go into stage 1.
        c.m_matchDays[0].m_groups[0].m_matchList[i].setResult(a.at(i), 1);
        c.m_matchDays[0].m_groups[1].m_matchList[i].setResult(b.at(i), 1);
    }
    c.m_matchDays[0].isProtected = true;
    TuMoMatchGroupEdit *editor = groupEditor(c, 1, 0);
    editor->updateTeams();
    QList<TuMoMatch> matches = editor->matchGroup().m_matchList;
    QCOMPARE(matches.at(0).team1(), -1);
    QCOMPARE(matches.at(0).team2(), -6);
    QCOMPARE(matches.at(1).team1(), -3);
    QCOMPARE(matches.at(1).team2(), -7);
    // Winners and losers of matches without a result stay symbolic.
    QCOMPARE(matches.at(2).team1(), -1010);
    QCOMPARE(matches.at(3).team2(), -2011);
    QCOMPARE(matches.at(4).team2(), -5);
    // Group B has no fourth place.
    QCOMPARE(matches.at(5).team2(), -4004);
    QCOMPARE(matches.at(4).team1(), -4);
    QCOMPARE(matches.at(5).team1(), -2);

    // Match 10 (row 0) ends 1:2, so team 2 of that match (-6) wins. Match 11 ends 5:4, so team 1
    // (-3) wins. The next update puts the winners into match 12 and the losers, -1 and -7, into
    // match 13.
    editor->resultInput(0, QStringLiteral("1:2"));
    editor->resultInput(1, QStringLiteral("5:4"));
    editor->updateTeams();
    matches = editor->matchGroup().m_matchList;
    QCOMPARE(matches.at(2).team1(), -6);
    QCOMPARE(matches.at(2).team2(), -3);
    QCOMPARE(matches.at(3).team1(), -1);
    QCOMPARE(matches.at(3).team2(), -7);
    // Nothing is written and nothing reported: it is saved with the competition.
    QCOMPARE(storedResult(knockout.ID, 10, 1), QStringLiteral(":"));
}

TUMO_TEST_MAIN(TestTuMoMatchGroupResults)
#include "tst_tumomatchgroupresults.moc"
