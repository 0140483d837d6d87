/*
 * Qt Test cases that drive the competition editor window the way a user would, against a new
 * database that each test gets in init and loses in cleanup. init stores seven teams and a running
 * cup with two match days. openEditor opens an editor on a copy of that cup, keeps a guarded
 * pointer to it and waits until its timed folds have finished. group and type then unfold a group
 * and enter results key by key. ScriptedPrompter::current() records every message, question and
 * dialog the editor raises and returns the answers a test has scripted, so tests check its asked
 * list rather than real boxes. cleanup deletes every editor that is still alive before it deletes
 * the database the editors were opened on.
 */
#include "competitionfixture.h"
#include "standinworker.h"
#include "teambase.h"
#include "detailtogglebutton.h"
#include "kesudbselector.h"
#include "tumocompetitionedit.h"
#include "tumomatchdayedit.h"
#include "kesucombobox.h"
#include "personselector.h"
#include "tumomatchedit.h"
#include "tumomatchgroupedit.h"
#include "tumomatchliveedit.h"
#include "tumomatchtable.h"
#include "tumonewmatch.h"
#include "tumosubstitudeviewer.h"
#include "tumorankingtable.h"
#include "tumotest.h"
#include "webaddresses.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <functional>

// Qt Test runs each private slot as one test case, with init before it and cleanup after it; a
// slot ending in _data fills the rows for the slot of the same name, which then runs once per row.
class TestTuMoCompetitionEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingLeavesTheEditorUnmodified();
    void foldedDaysBuildTheirGroupsWhenOpened();
    void substitutesOfAllGroupsAreShown();
    void typedResultsReachEveryRankingAndAreSaved();
    void revertRestoresTheSavedCopy();
    void garbageIsRefusedAndTheOldResultKept_data();
    void garbageIsRefusedAndTheOldResultKept();
    void modelRulesForShortTextsStay();
    void symbolicTeamAnswersWithTheMessage();
    void printIsRefusedWhileUnsaved();
    void newMatchAgainstItselfIsRefused();
    void noNewMatchBeyondTheHighestNumber();
    void draggedMatchKeepsItsTypedResult();
    void stateTransitionRefusedWithItsText();
    void stateTransitionSavesAndCloses();
    void failedSaveIsReportedAndStaysModified();
    void failedSaveStopsTheStateTransition();
    void openFindsTheOpenEditor();
    void teamNamesAreEscapedInRichText();
    void destroyedWhileAResultIsTyped();
    void dialogResultIsKeptAsStored_data();
    void dialogResultIsKeptAsStored();
    void unsavedCompetitionIsSavedBeforeAResultDialog_data();
    void unsavedCompetitionIsSavedBeforeAResultDialog();
    void shippedTemplatesHaveTheirAgeClasses_data();
    void shippedTemplatesHaveTheirAgeClasses();
    void showingChangesNothing_data();
    void showingChangesNothing();
    void disciplineRefillsTheAgeClasses_data();
    void disciplineRefillsTheAgeClasses();
    void strictBoxSignsTheAgeClass_data();
    void strictBoxSignsTheAgeClass();
    void classRefreshesTheTeamChoiceInPreparation_data();
    void classRefreshesTheTeamChoiceInPreparation();
    void typedCurrencyIsStoredAndOfferedAgain();
    void abbreviationRefusesOtherCharacters();
    void clubContactShowsTheFooterPlaceholder();
    void serviceDomainIsTheConfiguredOne();
    void removedElsewhereAsksWhatToDo_data();
    void removedElsewhereAsksWhatToDo();
    void closedWhileItAsksStoresNothing_data();
    void closedWhileItAsksStoresNothing();
    void aLogoStillBeingReadComesToTheRanking();

private:
    TuMoCompetitionEdit *openEditor(const TuMoCompetition &c);
    static bool folded(TuMoCompetitionEdit *editor);
    TuMoMatchGroupEdit *group(TuMoCompetitionEdit *editor, int day, int index);
    void type(TuMoMatchTable *table, int row, const QString &text);
    // The final result of a match as a fresh load of the competition sees it.
    QString storedResult(int competition, int number);
    // The cup stored once more, in that state, after `change` has set its values.
    TuMoCompetition storedVariant(int state, const std::function<void(TuMoCompetition &)> &change);

    // Owned by the test: init creates a new one for every test case and cleanup deletes it, only
    // after the editors that were opened on it.
    TuMoDB *db = nullptr;
    // Team IDs returned by the fixture, seven of them as init checks; tests pick single teams by
    // index, such as teams.at(0) for the team the class test expects as Nord 1.
    QList<int> teams;
    // The stored running cup from init; most tests open or change a copy of it, so each test
    // starts from the same stored state.
    TuMoCompetition cup;
    // Guarded pointers, so an editor that is already gone, whether closed, deleted by a test or
    // deleted by a timer, reads as null and is skipped when cleanup deletes the rest.
    QList<QPointer<TuMoCompetitionEdit>> editors;
};

void TestTuMoCompetitionEdit::init()
{
    // Clears the records and scripted answers left by the previous test, because many tests check
    // that asked is empty or read last().
    ScriptedPrompter::current()->reset();
    // A new database for each test case, prepared by the fixture under the file name edit.ldb
    // together with its teams.
    db = new TuMoDB;
    teams = cupfixture::prepare(db, QStringLiteral("edit.ldb"));
    // The tests index up to teams.at(4) and compare the team count with the offered teams, so a
    // fixture with another count stops here.
    QCOMPARE(teams.size(), 7);
    // Stores the cup from the test data file in the running state; a positive ID shows it was
    // written, and the two match days are the ones tests reach as day 0 and day 1.
    cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
    QVERIFY(cup.ID > 0);
    QCOMPARE(cup.m_matchDays.size(), 2);
}

void TestTuMoCompetitionEdit::cleanup()
{
    standin::useWorker(QString());
    // data() is null for an editor already deleted, and deleting a null pointer does nothing, so
    // only live editors are deleted here.
    for (const QPointer<TuMoCompetitionEdit> &editor : qAsConst(editors))
        delete editor.data();
    editors.clear();
    // Deleted after the loop because each editor was opened with this database.
    delete db;
    db = nullptr;
}

// Opens an editor through TuMoCompetitionEdit::open, which returns the already open editor for a
// stored competition (see openFindsTheOpenEditor). It records the editor for cleanup and returns
// it only once its parts have folded.
TuMoCompetitionEdit *TestTuMoCompetitionEdit::openEditor(const TuMoCompetition &c)
{
    TuMoCompetitionEdit *editor = TuMoCompetitionEdit::open(db, c);
    editors << editor;
    // Makes the editor the active window so that focus and the simulated keys of type() reach its
    // widgets.
    QApplication::setActiveWindow(editor);
    // The options, the substitutes and the days fold themselves by a timer after opening;
    // a user works in them after that. A fold that came late would hide the table being
    // typed into, so the test waits for the folds themselves, however long they take.
    if (!QTest::qWaitFor([editor] { return folded(editor); }, 30000))
        qWarning("the competition editor did not fold its parts");
    return editor;
}

// True once every part that folds by a timer is folded. The options grid counts only in the
// running and finished states, the substitutes viewer only when the editor has one, and each day
// only while its detail toggle is checked.
bool TestTuMoCompetitionEdit::folded(TuMoCompetitionEdit *editor)
{
    const int state = editor->workingCopy().state;
    if ((state == TuMoCompetition::Current || state == TuMoCompetition::Finished) && !editor->optionsGrid()->isHidden())
        return false;
    if (editor->substitutesViewer() && !editor->substitutesViewer()->isHidden())
        return false;
    for (TuMoMatchDayEdit *day : editor->dayEditors()) {
        if (day->detailToggle() && day->detailToggle()->isChecked())
            return false;
    }
    return true;
}

// Returns group index of day day ready for typing: the day is unfolded, which builds its group
// editors if they were not built yet, and the group's match and team lists are open.
TuMoMatchGroupEdit *TestTuMoCompetitionEdit::group(TuMoCompetitionEdit *editor, int day, int index)
{
    TuMoMatchDayEdit *d = editor->dayEditors().at(day);
    // Clicks only when unchecked, because a click toggles: calling group twice for the same day
    // must not fold it again.
    if (d->detailToggle() && !d->detailToggle()->isChecked())
        d->detailToggle()->click();
    TuMoMatchGroupEdit *g = d->groupEditors().at(index);
    // A group just built folds its options by a timer, as the editor does with its own.
    const int state = editor->workingCopy().state;
    // Only running and finished competitions fold a new group's options, the same states folded()
    // checks for the editor.
    if ((state == TuMoCompetition::Current || state == TuMoCompetition::Finished)
        && !QTest::qWaitFor([g] { return g->optionsDetails()->isHidden(); }, 30000))
        qWarning("the group editor did not fold its options");
    // The same check-before-click keeps both lists open when group is called again for the same
    // group, as several tests do after undoAll.
    if (!g->matchesToggle()->isChecked())
        g->matchesToggle()->click();
    if (!g->teamsToggle()->isChecked())
        g->teamsToggle()->click();
    return g;
}

// Types into the result cell as a user does: the first key opens the cell's editor,
// the rest goes into it, Return confirms.
void TestTuMoCompetitionEdit::type(TuMoMatchTable *table, int row, const QString &text)
{
    // Column 2 is the result column; the tests read every result back from item(row, 2).
    table->setFocus();
    table->setCurrentCell(row, 2);
    // The first character goes to the table itself, which starts the cell editor with it; the rest
    // is typed into that editor.
    QTest::keyClick(table, text.at(0).toLatin1());
    QLineEdit *line = nullptr;
    // The last visible line edit under the table is taken as the open cell editor; hidden ones are
    // skipped.
    for (QLineEdit *candidate : table->findChildren<QLineEdit *>()) {
        if (candidate->isVisible())
            line = candidate;
    }
    QVERIFY(line);
    // The editor holding exactly the first character proves that the key started an edit of this
    // cell and did not land somewhere else.
    QCOMPARE(line->text(), text.left(1));
    QTest::keyClicks(line, text.mid(1));
    QTest::keyClick(line, Qt::Key_Return);
    // The view commits a confirmed edit from the event loop.
    QCoreApplication::processEvents();
}

// Opening alone must not count as a change: the title names the running state, and closing asks
// nothing.
void TestTuMoCompetitionEdit::openingLeavesTheEditorUnmodified()
{
    QPointer<TuMoCompetitionEdit> editor = openEditor(cup);
    QVERIFY(!editor->isModified());
    QCOMPARE(editor->windowTitle(), QStringLiteral("Wettkampf aktuell"));
    editor->close();
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    // The window is only awaited to be gone after close, not expected to be gone at once.
    QTRY_VERIFY(editor.isNull());
}

// One typed result must reach the group ranking, the day ranking and the competition ranking, and
// must survive a save, a reload and a reopen.
void TestTuMoCompetitionEdit::typedResultsReachEveryRankingAndAreSaved()
{
    TuMoCompetitionEdit *editor = openEditor(cup);
    TuMoMatchGroupEdit *a = group(editor, 0, 0);
    TuMoMatchTable *table = a->matchTable();
    // Group A has four teams, so a round robin gives 4 * 3 / 2 = 6 matches, one per row.
    QCOMPARE(table->rowCount(), 6);

    // Typed as "3:2", the result is shown with spaces as "3 : 2", and the cursor moves on to row
    // 1, ready for the next result.
    type(table, 0, QStringLiteral("3:2"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("3 : 2"));
    QCOMPARE(table->currentRow(), 1);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());

    // Group ranking: the winner of match 1 (slot 1) on top with one game and 3 points.
    TuMoRankingTable *groupTable = a->rankingTable();
    // Columns of the group ranking as checked here: 0 the team, 1 the games played, 2 the points,
    // 3 the goals.
    QCOMPARE(groupTable->item(0, 0)->text(), QStringLiteral("Nord 1"));
    QCOMPARE(groupTable->item(0, 1)->text(), QStringLiteral("1"));
    QCOMPARE(groupTable->item(0, 2)->text(), QStringLiteral("3"));
    QCOMPARE(groupTable->item(0, 3)->text(), QStringLiteral("3 : 2"));

    TuMoRankingList day;
    // The day editor fills a ranking list for the whole day, which the test sorts itself before it
    // reads the leader.
    editor->dayEditors().at(0)->ranking(day);
    day.sort();
    QCOMPARE(day.at(0).name, QStringLiteral("Nord 1"));
    QCOMPARE(day.at(0).won, 1);

    TuMoRankingTable *competitionTable = editor->rankingTable();
    QCOMPARE(competitionTable->item(0, 0)->text(), QStringLiteral("Nord 1"));
    QCOMPARE(competitionTable->item(0, 2)->text(), QStringLiteral("3"));
    // The vertical header of the competition ranking carries the place, here 1 for the leader.
    QCOMPARE(competitionTable->verticalHeaderItem(0)->text(), QStringLiteral("1"));

    // A draw in match 2; the cursor again moves one row down, to row 2.
    type(table, 1, QStringLiteral("1:1"));
    QCOMPARE(table->item(1, 2)->text(), QStringLiteral("1 : 1"));
    QCOMPARE(table->currentRow(), 2);
    QVERIFY(editor->isModified());

    // A successful save raises no message and clears the modified state.
    editor->saveButton()->click();
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    QVERIFY(!editor->isModified());

    // The competition is read back from the database, so the check proves that both results were
    // stored as final results, not just shown.
    TuMoCompetition back(db);
    QVERIFY(TuMoCompetition::load(db, back, cup.ID));
    const TuMoMatchGroup &stored = back.m_matchDays.at(0).m_groups.at(0);
    QCOMPARE(stored.m_matchList.at(0).resultText(TuMoMatch::Final), QStringLiteral("3 : 2"));
    QCOMPARE(stored.m_matchList.at(1).resultText(TuMoMatch::Final), QStringLiteral("1 : 1"));

    // The test deletes the first editor itself and clears the list, so only the reopened editor is
    // left for cleanup.
    delete editor;
    editors.clear();
    // Reopened from the loaded copy, the editor shows the stored result and both rankings without
    // counting any change.
    TuMoCompetitionEdit *again = openEditor(back);
    QVERIFY(!again->isModified());
    TuMoMatchGroupEdit *reopened = group(again, 0, 0);
    QCOMPARE(reopened->matchTable()->item(0, 2)->text(), QStringLiteral("3 : 2"));
    QCOMPARE(reopened->rankingTable()->item(0, 0)->text(), QStringLiteral("Nord 1"));
    QCOMPARE(again->rankingTable()->item(0, 2)->text(), QStringLiteral("3"));
}

// Taking the window apart takes the focus from the open result cell, whose editor then
// hands its text to the table; the sanitizer build catches any use of the editor window
// that is already gone.
void TestTuMoCompetitionEdit::destroyedWhileAResultIsTyped()
{
    QPointer<TuMoCompetitionEdit> editor = openEditor(cup);
    // The test deletes this editor itself, so it is not kept for cleanup.
    editors.clear();
    // Focus moves only inside an active window, and the cell editor is found below as the focus
    // widget, so the test waits for real activation.
    editor->show();
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    TuMoMatchTable *table = group(editor, 0, 0)->matchTable();
    table->setFocus();
    table->setCurrentCell(0, 2);
    QTest::keyClick(table, '3');
    // Unlike type(), this test takes the cell editor from the focus and checks that it sits inside
    // the match table.
    auto *line = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(line);
    QVERIFY(table->isAncestorOf(line));
    QTest::keyClicks(line, QStringLiteral(":2"));
    QCOMPARE(line->text(), QStringLiteral("3:2"));
    // Deleted while "3:2" still sits unconfirmed in the cell editor.
    delete editor;
    QVERIFY(editor.isNull());
    // After the deletion no widget keeps the focus, and the pending text raised no message.
    QVERIFY(!QApplication::focusWidget());
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

// undoAll returns the editor to the last saved copy: the typed result, the new name and the
// modified state all go.
void TestTuMoCompetitionEdit::revertRestoresTheSavedCopy()
{
    TuMoCompetitionEdit *editor = openEditor(cup);
    type(group(editor, 0, 0)->matchTable(), 0, QStringLiteral("4:0"));
    editor->nameField()->setText(QStringLiteral("Anders"));
    QVERIFY(editor->isModified());

    editor->undoAll();
    QVERIFY(!editor->isModified());
    QCOMPARE(editor->nameField()->text(), QStringLiteral("Pokal"));
    TuMoMatchGroupEdit *a = group(editor, 0, 0);
    // An empty result is shown as a lone ":", and the competition ranking then has no points to
    // show.
    QCOMPARE(a->matchTable()->item(0, 2)->text(), QStringLiteral(":"));
    QCOMPARE(editor->rankingTable()->item(0, 2)->text(), QString());
}

// Four kinds of input that the result cell refuses: a letter, a negative score, three scores, and
// scores longer than the cell allows.
void TestTuMoCompetitionEdit::garbageIsRefusedAndTheOldResultKept_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("letter") << QStringLiteral("x");
    QTest::newRow("negative") << QStringLiteral("3:-1");
    QTest::newRow("three scores") << QStringLiteral("1:2:3");
    QTest::newRow("over the length") << QStringLiteral("1111:22222");
}

// After a valid 2:1, each bad text must raise exactly one message naming it while the cell, the
// cursor and the built competition keep 2 : 1.
void TestTuMoCompetitionEdit::garbageIsRefusedAndTheOldResultKept()
{
    QFETCH(QString, text);
    TuMoCompetitionEdit *editor = openEditor(cup);
    TuMoMatchTable *table = group(editor, 0, 0)->matchTable();
    type(table, 0, QStringLiteral("2:1"));
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());

    type(table, 0, text);
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    // The message is rich text, so the typed text is looked for in HTML-escaped form.
    QVERIFY(ScriptedPrompter::current()->last().text.contains(text.toHtmlEscaped()));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("2 : 1"));
    // Unlike an accepted result, a refused one leaves the cursor on row 0.
    QCOMPARE(table->currentRow(), 0);
    const TuMoCompetition now = editor->buildCompetition();
    // The result typed into the table is also the second-half result of the built competition.
    QCOMPARE(now.m_matchDays.at(0).m_groups.at(0).m_matchList.at(0).resultText(TuMoMatch::SecondHalf),
             QStringLiteral("2 : 1"));
}

// A text with only one score, such as "3:", raises no message and empties the result: the cell
// goes from 2 : 1 to ":".
void TestTuMoCompetitionEdit::modelRulesForShortTextsStay()
{
    TuMoCompetitionEdit *editor = openEditor(cup);
    TuMoMatchTable *table = group(editor, 0, 0)->matchTable();
    type(table, 0, QStringLiteral("2:1"));
    type(table, 0, QStringLiteral("3:"));
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral(":"));
}

// The first match of day 1 still has symbolic teams, so a key in its result cell opens no cell
// editor and raises the message that is checked here.
void TestTuMoCompetitionEdit::symbolicTeamAnswersWithTheMessage()
{
    TuMoCompetitionEdit *editor = openEditor(cup);
    TuMoMatchTable *final = group(editor, 1, 0)->matchTable();
    final->setFocus();
    final->setCurrentCell(0, 2);
    QTest::keyClick(final, '1');
    QVERIFY(!final->indexWidget(final->model()->index(0, 2)));
    const PromptRecord asked = ScriptedPrompter::current()->last();
    QCOMPARE(asked.title, QStringLiteral("special teams"));
    QCOMPARE(asked.text, QStringLiteral("Das Spiel enthält noch <b>symbolische Mannschaften</b> "
                                        "(Gewinner/Verlierer/Platzierung Vorrunde) und kann nicht gewertet "
                                        "werden!<p>Bitte die Mannschaften aktualisieren."));
}

// Printing is refused while there are unsaved changes, allowed after a save, and brings no print
// dialog for a competition that was never stored.
void TestTuMoCompetitionEdit::printIsRefusedWhileUnsaved()
{
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    int printed = 0;
    // Recounts from the start of the record list every time, so printed is the total for the whole
    // test: 0, then 1, then still 1.
    auto countPrintDialogs = [&printed, prompter] {
        printed = 0;
        for (const PromptRecord &asked : qAsConst(prompter->asked))
            printed += asked.kind == QLatin1String("dialog") ? 1 : 0;
    };
    TuMoCompetitionEdit *editor = openEditor(cup);
    type(group(editor, 0, 0)->matchTable(), 0, QStringLiteral("1:0"));
    editor->printButton()->click();
    countPrintDialogs();
    QCOMPARE(printed, 0);
    QCOMPARE(prompter->last().text,
             QStringLiteral("Die Daten wurden bearbeitet!<br>Bitte speichern Sie diese vor dem Drucken ab."));

    QVERIFY(editor->save());
    editor->printButton()->click();
    countPrintDialogs();
    QCOMPARE(printed, 1);

    TuMoCompetition fresh = cup;
    // A new identity makes the copy a different, unstored competition, so open gives a second
    // editor instead of the first one.
    fresh.newIdentity();
    TuMoCompetitionEdit *unstored = openEditor(fresh);
    QVERIFY(unstored != editor);
    unstored->print();
    countPrintDialogs();
    QCOMPARE(printed, 1);
}

// The new-match dialog refuses a match of a team against itself and accepts it once the second
// team and the kind are set.
void TestTuMoCompetitionEdit::newMatchAgainstItselfIsRefused()
{
    TuMoCompetitionEdit *editor = openEditor(cup);
    TuMoMatchTable *table = group(editor, 0, 1)->matchTable();
    // Group B has three teams: 3 * 2 / 2 = 3 matches.
    QCOMPARE(table->rowCount(), 3);
    // The callback answers every dialog the prompter is asked to show. A first accept on the
    // untouched dialog must fail; only then are team 5 and kind button 1 chosen and accept tried
    // again.
    ScriptedPrompter::current()->answerDialog([](QDialog *dialog) {
        TuMoNewMatch *newMatch = qobject_cast<TuMoNewMatch *>(dialog);
        if (!newMatch)
            return int(QDialog::Rejected);
        newMatch->accept();
        if (newMatch->result() == QDialog::Accepted)
            return int(QDialog::Accepted);
        newMatch->team2Selector()->setCurrentID(5);
        newMatch->kindGroup()->button(1)->click();
        newMatch->accept();
        return newMatch->result();
    });
    table->contextAction(TuMoMatchTable::NewMatchAction);
    // Record 0 is the new-match dialog itself and record 1 the refusal that the first accept
    // raised.
    const PromptRecord refused = ScriptedPrompter::current()->asked.at(1);
    QCOMPARE(refused.title, QStringLiteral("new match"));
    QCOMPARE(refused.text, QStringLiteral("Ein Spiel gegen sich selbst ist nicht möglich"));
    QCOMPARE(refused.icon, QMessageBox::Critical);

    // The accepted match is added as a fourth row; in the built competition its teams are stored
    // as the negative slots -1 and -5, and it is decisive.
    QCOMPARE(table->rowCount(), 4);
    QCOMPARE(table->verticalHeaderItem(3)->text(), QStringLiteral("D"));
    const TuMoCompetition now = editor->buildCompetition();
    const TuMoMatch added = now.m_matchDays.at(0).m_groups.at(1).m_matchList.at(3);
    QCOMPARE(added.number(), 12);
    QCOMPARE(added.team1(), -1);
    QCOMPARE(added.team2(), -5);
    QVERIFY(added.isDecisive());
    // A new match is a change of the editor's own.
    QVERIFY(editor->isModified());
}

// Counting on from the highest match number would make a match no file can hold.
void TestTuMoCompetitionEdit::noNewMatchBeyondTheHighestNumber()
{
    TuMoCompetition highest = cup;
    // With one match already at the highest number, a new match would need a number above it.
    highest.m_matchDays[0].m_groups[1].m_matchList[0].setNumber(TuMoMatch::MaxNumber);
    TuMoCompetitionEdit *editor = openEditor(highest);
    TuMoMatchTable *table = group(editor, 0, 1)->matchTable();
    QCOMPARE(table->rowCount(), 3);
    table->contextAction(TuMoMatchTable::NewMatchAction);
    // The only record is the refusal, and no row is added.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    QCOMPARE(ScriptedPrompter::current()->last().text,
             QStringLiteral("Der Wettkampf hat schon die höchste Spielnummer 100000."));
    QCOMPARE(table->rowCount(), 3);
}

// Dragging a match to another group takes its unsaved typed result along.
void TestTuMoCompetitionEdit::draggedMatchKeepsItsTypedResult()
{
    TuMoCompetitionEdit *editor = openEditor(cup);
    TuMoMatchTable *a = group(editor, 0, 0)->matchTable();
    TuMoMatchTable *b = group(editor, 0, 1)->matchTable();
    type(a, 0, QStringLiteral("5:4"));

    // Drops match number 1 from table a into table b at row 2; dragFinished then takes it out of
    // a. So a goes from 6 to 5 rows, b from 3 to 4.
    QVERIFY(b->dropMatches({1}, a, 2));
    a->dragFinished({1});
    QCOMPARE(a->rowCount(), 5);
    QCOMPARE(b->rowCount(), 4);
    // The moved row keeps its match number 1 as the row header and its result 5 : 4, both in the
    // table and in the built competition.
    QCOMPARE(b->verticalHeaderItem(2)->text(), QStringLiteral("1"));
    QCOMPARE(b->item(2, 2)->text(), QStringLiteral("5 : 4"));

    const TuMoCompetition now = editor->buildCompetition();
    const TuMoMatchGroup &groupB = now.m_matchDays.at(0).m_groups.at(1);
    QCOMPARE(groupB.m_matchList.at(2).number(), 1);
    QCOMPARE(groupB.m_matchList.at(2).resultText(TuMoMatch::Final), QStringLiteral("5 : 4"));

    // A new, never stored match moves as well.
    QVERIFY(editor->save());
    QVERIFY(!editor->isModified());
}

// With a result entered, moving the competition into state 2 is refused with its reason, and the
// button of the current state does nothing.
void TestTuMoCompetitionEdit::stateTransitionRefusedWithItsText()
{
    TuMoCompetitionEdit *editor = openEditor(cup);
    type(group(editor, 0, 0)->matchTable(), 0, QStringLiteral("1:0"));
    QList<QToolButton *> buttons = editor->stateButtons();
    QCOMPARE(buttons.size(), 3);
    // The first button carries the target state in its "transit" property; the second, the button
    // of the current state, has no such property.
    QCOMPARE(buttons.at(0)->property("transit").toInt(), 2);
    QVERIFY(!buttons.at(1)->property("transit").isValid());
    // Clears the records of the typing so that last() is the refusal and nothing else.
    ScriptedPrompter::current()->reset();

    buttons.at(0)->click();
    const PromptRecord refused = ScriptedPrompter::current()->last();
    QVERIFY(refused.text.startsWith(QStringLiteral("Der Wettkampf kann nicht überführt werden!<br><p>")));
    QVERIFY(refused.text.contains(QStringLiteral("Es liegen bereits Ergebnisse vor.")));
    // A refused transition leaves the editor open and the working copy in the running state.
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->workingCopy().state, int(TuMoCompetition::Current));

    // The button of the current state does nothing.
    ScriptedPrompter::current()->reset();
    buttons.at(1)->click();
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

// The third state button saves the typed result, moves the cup into the finished state and closes
// the editor after telling the user so.
void TestTuMoCompetitionEdit::stateTransitionSavesAndCloses()
{
    QPointer<TuMoCompetitionEdit> editor = openEditor(cup);
    type(group(editor, 0, 0)->matchTable(), 0, QStringLiteral("1:0"));
    editor->stateButtons().at(2)->click();
    QCOMPARE(ScriptedPrompter::current()->last().text,
             QStringLiteral("Der Wettkampf wird jetzt in den neuen Zustand überführt !<br><p>Die Daten werden "
                            "gespeichert und dieser Dialog geschlossen.<br>Der Wettkampf steht dann in der "
                            "entsprechenden Liste zur weiteren Bearbeitung zur Verfügung."));
    // The editor is only awaited to be gone, not expected to be gone at once.
    QTRY_VERIFY(editor.isNull());
    TuMoCompetition back(db);
    QVERIFY(TuMoCompetition::load(db, back, cup.ID));
    QCOMPARE(back.state, int(TuMoCompetition::Finished));
    QCOMPARE(back.m_matchDays.at(0).m_groups.at(0).m_matchList.at(0).resultText(TuMoMatch::Final),
             QStringLiteral("1 : 0"));
    TuMoCompetitionEdit *again = openEditor(back);
    // The finished competition gets its own title and one state button fewer: 2 instead of 3.
    QCOMPARE(again->windowTitle(), QStringLiteral("Wettkampf beendet"));
    QCOMPARE(again->stateButtons().size(), 2);
}

// With writes to the table locked, saving reports a critical message that names the lock, and the
// editor keeps its changes as unsaved.
void TestTuMoCompetitionEdit::failedSaveIsReportedAndStaysModified()
{
    TuMoCompetitionEdit *editor = openEditor(cup);
    QVERIFY(fixtures::lockWrites(db, QStringLiteral("TUMO_SKELETON")));
    type(group(editor, 0, 0)->matchTable(), 0, QStringLiteral("1:0"));
    editor->saveButton()->click();
    const PromptRecord failed = ScriptedPrompter::current()->last();
    QCOMPARE(failed.icon, QMessageBox::Critical);
    QVERIFY(failed.text.startsWith(QStringLiteral("Die Daten konnten nicht gespeichert werden!<p>")));
    QVERIFY(failed.text.contains(QStringLiteral("gesperrt")));
    QVERIFY(editor->isModified());
}

// A failed save during a state transition stops the transition: the editor stays open, and neither
// the working copy nor the stored header leave the running state.
void TestTuMoCompetitionEdit::failedSaveStopsTheStateTransition()
{
    QPointer<TuMoCompetitionEdit> editor = openEditor(cup);
    QVERIFY(fixtures::lockWrites(db, QStringLiteral("TUMO_SKELETON")));
    editor->stateButtons().at(2)->click();
    QVERIFY(ScriptedPrompter::current()->last().text.contains(QStringLiteral("gesperrt")));
    // Lets one turn of the event loop pass, so a close that came from the event loop would already
    // have taken the editor away.
    QTest::qWait(0);
    QVERIFY(!editor.isNull());
    QCOMPARE(editor->workingCopy().state, int(TuMoCompetition::Current));
    TuMoCompetitionHeader header;
    QVERIFY(db->getCompetitionHeader(header, cup.ID));
    QCOMPARE(header.state, int(TuMoCompetition::Current));
}

// open returns the editor already open on the same stored competition, and ofWidget finds the
// editor from a widget inside it or gives null for null.
void TestTuMoCompetitionEdit::openFindsTheOpenEditor()
{
    TuMoCompetitionEdit *first = openEditor(cup);
    QCOMPARE(TuMoCompetitionEdit::open(db, cup), first);
    QCOMPARE(TuMoCompetitionEdit::ofWidget(group(first, 0, 0)->matchTable()), first);
    QCOMPARE(TuMoCompetitionEdit::ofWidget(nullptr), nullptr);
    TuMoCompetition unstored = cup;
    unstored.newIdentity();
    TuMoCompetitionEdit *other = openEditor(unstored);
    QVERIFY(other != first);
    // A competition with a new identity gets its own editor, which counts as modified from the
    // start because it is not stored.
    QVERIFY(other->isModified());
}

// A team name holding HTML tags is shown escaped in the rename question, and the answered name
// lands in the working copy's slot names at the same row.
void TestTuMoCompetitionEdit::teamNamesAreEscapedInRichText()
{
    TuMoCompetition preparing = cupfixture::storedCup(db, teams, TuMoCompetition::Preparation, QFINDTESTDATA("cup.tumo"));
    TuMoCompetitionEdit *editor = openEditor(preparing);
    TuMoRankingTable *table = editor->rankingTable();
    int row = -1;
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0)->text() == QStringLiteral("Nord <b>2</b>"))
            row = r;
    }
    QVERIFY(row >= 0);
    table->selectRow(row);
    // The scripted text answer is handed back to the rename question that the context action
    // raises.
    ScriptedPrompter::current()->answerText(QStringLiteral("Zwei"));
    table->contextAction(TuMoRankingTable::TeamNameAction);
    QVERIFY(ScriptedPrompter::current()->last().text.contains(QStringLiteral("Nord &lt;b&gt;2&lt;/b&gt;")));
    QCOMPARE(editor->workingCopy().slotNames.value(row), QStringLiteral("Zwei"));
}

// A league day that is folded and never shown builds no group editors until it is unfolded, yet
// its summary already counts groups, teams and matches.
void TestTuMoCompetitionEdit::foldedDaysBuildTheirGroupsWhenOpened()
{
    TuMoCompetition league = cup;
    league.type = TuMoCompetition::League;
    QPointer<TuMoCompetitionEdit> editor = openEditor(league);
    editor->show();
    // A short wait after showing gives the folds time; the day must still be unbuilt after it.
    QTest::qWait(200);
    TuMoMatchDayEdit *day = editor->dayEditors().at(0);
    // Folded and never shown: nothing is built, yet the day counts its groups.
    QVERIFY(!day->hasGroupEditors());
    // The two groups have 4 and 3 teams, so 4 * 3 / 2 = 6 and 3 * 2 / 2 = 3 matches, as the
    // summary shows.
    QCOMPARE(day->summaryLabel()->text(), QStringLiteral(" 2 Gruppen, 4/3 Mannschaften, 6/3 Spiele"));
    QCOMPARE(day->getMatchDay().m_groups.size(), 2);
    day->detailToggle()->click();
    QTRY_VERIFY(day->hasGroupEditors());
    QCOMPARE(day->groupEditors().size(), 2);
    QVERIFY(day->groupEditors().at(0)->isVisible());
    QVERIFY(!editor->isModified());
    // A result typed into a day opened later travels like any other.
    TuMoMatchGroupEdit *g = group(editor, 1, 0);
    QVERIFY(editor->dayEditors().at(1)->hasGroupEditors());
    QVERIFY(!editor->isModified());
    // A result put into a group built late marks the editor as modified just like one typed
    // anywhere else.
    g->resultInput(0, QStringLiteral("1:0"));
    QVERIFY(editor->isModified());
    editor->close();
    ScriptedPrompter::current()->answerButton(QMessageBox::Discard);
}

// A substitute set in one group appears in the editor's substitutes viewer, while a competition in
// preparation gets no viewer at all.
void TestTuMoCompetitionEdit::substitutesOfAllGroupsAreShown()
{
    TuMoCompetition c = cup;
    c.m_matchDays[0].m_groups[1].substitudes().set(TuMoSubstitude(teams.at(4), 1, 2));
    QPointer<TuMoCompetitionEdit> editor = openEditor(c);
    QVERIFY(editor->substitutesViewer());
    QTRY_VERIFY(editor->substitutesViewer()->isHidden());
    QVERIFY(editor->substitutesViewer()->toPlainText().contains(QStringLiteral("West 1")));
    TuMoCompetition preparing = cup;
    preparing.state = TuMoCompetition::Preparation;
    preparing.ID = 0;
    // Constructed directly, not through open, so this editor lives on the stack and is never
    // recorded for cleanup.
    TuMoCompetitionEdit other(db, preparing);
    QVERIFY(!other.substitutesViewer());
}

// Reads the competition again by ID and searches all days and groups for the match number. The two
// marker texts let a failed QCOMPARE show whether the load or the search failed.
QString TestTuMoCompetitionEdit::storedResult(int competition, int number)
{
    TuMoCompetition loaded;
    if (!TuMoCompetition::load(db, loaded, competition))
        return QStringLiteral("not loaded");
    for (const TuMoMatchDay &day : qAsConst(loaded.m_matchDays)) {
        for (const TuMoMatchGroup &g : day.m_groups) {
            for (const TuMoMatch &match : g.m_matchList) {
                if (match.number() == number)
                    return match.resultText(TuMoMatch::Final);
            }
        }
    }
    return QStringLiteral("no match");
}

// Stores the cup once more in the given state, lets change alter it, saves it again and returns a
// fresh load. Failures only warn, so the caller's own checks report them.
TuMoCompetition TestTuMoCompetitionEdit::storedVariant(int state,
                                                       const std::function<void(TuMoCompetition &)> &change)
{
    TuMoCompetition c = cupfixture::storedCup(db, teams, state, QFINDTESTDATA("cup.tumo"));
    change(c);
    if (!c.save())
        qWarning() << "save:" << c.message;
    TuMoCompetition loaded(db);
    if (!TuMoCompetition::load(db, loaded, c.ID))
        qWarning() << "load:" << loaded.message;
    return loaded;
}

// What a result dialog or live entry stores at once is stored: the editor neither counts
// it as its own change nor takes it back.
void TestTuMoCompetitionEdit::dialogResultIsKeptAsStored_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<QString>("then");
    QTest::newRow("result dialog, undo, another change saved") << false << QStringLiteral("undo");
    QTest::newRow("live entry, close") << true << QStringLiteral("close");
    QTest::newRow("result dialog, a typed result undone") << false << QStringLiteral("typed");
}

// In both branches the result 3 : 2 reaches the database at once while the editor stays
// unmodified. The live branch gets it from three goals for the first team and two for the second.
void TestTuMoCompetitionEdit::dialogResultIsKeptAsStored()
{
    QFETCH(bool, live);
    QFETCH(QString, then);
    QPointer<TuMoCompetitionEdit> editor = openEditor(cup);
    TuMoMatchGroupEdit *a = group(editor, 0, 0);
    if (live) {
        // The live entry works on the current row, so row 0 (match 1) is made current before the
        // toggle opens the live dialog.
        a->matchTable()->setCurrentCell(0, 0);
        a->liveToggle()->click();
        TuMoMatchLiveEdit *dialog = a->liveDialog();
        QVERIFY(dialog);
        for (int goal = 0; goal < 3; ++goal)
            dialog->incrementGoals1();
        dialog->incrementGoals2();
        dialog->incrementGoals2();
        QVERIFY(dialog->close());
    } else {
        // Emitting the table's request for row 0 opens the result dialog, whose field 1 takes the
        // result; save() writes it before the dialog closes.
        emit a->matchTable()->requestEditor(0);
        TuMoMatchEdit *dialog = a->resultDialog();
        QVERIFY(dialog);
        dialog->resultField(1)->clear();
        QTest::keyClicks(dialog->resultField(1), QStringLiteral("3:2"));
        QVERIFY(dialog->save());
        QVERIFY(dialog->close());
    }
    QCOMPARE(storedResult(cup.ID, 1), QStringLiteral("3 : 2"));
    QVERIFY(!editor->isModified());

    // undoAll keeps the dialog result, and a later save of another change stores it unchanged.
    if (then == QLatin1String("undo")) {
        editor->undoAll();
        QCOMPARE(group(editor, 0, 0)->matchTable()->item(0, 2)->text(), QStringLiteral("3 : 2"));
        editor->nameField()->setText(QStringLiteral("Anders"));
        QVERIFY(editor->save());
        QCOMPARE(storedResult(cup.ID, 1), QStringLiteral("3 : 2"));
    } else if (then == QLatin1String("close")) {
        editor->close();
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(storedResult(cup.ID, 1), QStringLiteral("3 : 2"));
    } else {
        // A typed result is undone while the dialog result in row 0 stays, and the editor ends
        // unmodified.
        type(group(editor, 0, 0)->matchTable(), 1, QStringLiteral("1:1"));
        QVERIFY(editor->isModified());
        editor->undoAll();
        TuMoMatchTable *table = group(editor, 0, 0)->matchTable();
        QCOMPARE(table->item(0, 2)->text(), QStringLiteral("3 : 2"));
        QCOMPARE(table->item(1, 2)->text(), QStringLiteral(":"));
        QVERIFY(!editor->isModified());
    }
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

// A duplicate of a running competition is not stored yet, and a dialog's result is
// written at once: the competition is saved first, when the user agrees.
void TestTuMoCompetitionEdit::unsavedCompetitionIsSavedBeforeAResultDialog_data()
{
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("agree");
    QTest::newRow("result dialog, declined") << false << false;
    QTest::newRow("live entry, declined") << true << false;
    QTest::newRow("result dialog, saved first") << false << true;
    QTest::newRow("live entry, saved first") << true << true;
}

// The copy has a new identity and its own name, so it is unstored. Opening either dialog asks once
// whether to save it first, and the scripted button decides.
void TestTuMoCompetitionEdit::unsavedCompetitionIsSavedBeforeAResultDialog()
{
    QFETCH(bool, live);
    QFETCH(bool, agree);
    TuMoCompetition copy = cup;
    copy.newIdentity();
    copy.setName(QStringLiteral("Copy: Pokal"));
    TuMoCompetitionEdit *editor = openEditor(copy);
    TuMoMatchGroupEdit *a = group(editor, 0, 0);
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    prompter->answerButton(agree ? QMessageBox::Yes : QMessageBox::No);
    a->matchTable()->setCurrentCell(0, 0);
    if (live)
        a->liveToggle()->click();
    else
        emit a->matchTable()->requestEditor(0);
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->last().text,
             QStringLiteral("Der Wettkampf ist noch nicht gespeichert.<br>Ergebnisse aus diesem Dialog werden sofort "
                            "gespeichert, das geht erst mit einem gespeicherten Wettkampf.<p>Wollen Sie den "
                            "Wettkampf jetzt speichern?"));
    // openDialog gives the dialog that is open, or null when none opened.
    TuMoMatchEditBase *dialog = a->openDialog();
    if (!agree) {
        // Declined: no dialog opens, the copy keeps ID 0, and the group stays usable.
        QVERIFY(!dialog);
        QCOMPARE(editor->currentID(), 0);
        QVERIFY(a->isEnabled());
        return;
    }
    QVERIFY(dialog);
    // Agreed: the copy was stored and has an ID of its own, under which the dialog's result is
    // written.
    QVERIFY(editor->currentID() > 0);
    if (live) {
        a->liveDialog()->incrementGoals1();
    } else {
        a->resultDialog()->resultField(1)->clear();
        QTest::keyClicks(a->resultDialog()->resultField(1), QStringLiteral("1:0"));
        QVERIFY(a->resultDialog()->save());
    }
    QCOMPARE(storedResult(editor->currentID(), 1), QStringLiteral("1 : 0"));
    QVERIFY(dialog->close());
    QCOMPARE(prompter->asked.size(), 1);
    QVERIFY(!editor->isModified());
    // The result went to the copy only; the original cup still has an empty result.
    QCOMPARE(storedResult(cup.ID, 1), QStringLiteral(":"));
}

// A template, and a competition made from one, has no discipline yet: the editor shows
// one, holds the same, lists its age classes, and in preparation offers the teams.
void TestTuMoCompetitionEdit::shippedTemplatesHaveTheirAgeClasses_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("state");
    // The templates come from the work directory beside the tests, and at least eight are expected
    // there.
    const QDir templates(QFINDTESTDATA("../../workdir/TUMO_Templates"));
    const QStringList files = templates.entryList(QDir::Files, QDir::Name);
    QVERIFY(files.size() >= 8);
    // Two rows for each file: the template itself, and a new competition in preparation made from
    // it.
    for (const QString &name : files) {
        QTest::newRow(qPrintable(QStringLiteral("template ") + name)) << templates.filePath(name)
                                                                      << int(TuMoCompetition::Template);
        QTest::newRow(qPrintable(QStringLiteral("new ") + name)) << templates.filePath(name)
                                                                 << int(TuMoCompetition::Preparation);
    }
}

// Each shipped template is imported, stored and loaded, and a preparation copy gets a new identity
// and its state. The editor then has to show a discipline, list its age classes and, in
// preparation, offer the teams.
void TestTuMoCompetitionEdit::shippedTemplatesHaveTheirAgeClasses()
{
    QFETCH(QString, file);
    QFETCH(int, state);
    TuMoCompetition made(db);
    QVERIFY(made.importFile(file));
    QVERIFY(made.save());
    TuMoCompetition stored(db);
    QVERIFY(TuMoCompetition::load(db, stored, made.ID));
    if (state == TuMoCompetition::Preparation) {
        stored.newIdentity();
        QVERIFY(stored.setState(state));
    }
    TuMoCompetitionEdit *editor = openEditor(stored);
    const int discipline = editor->disciplineSelector()->currentID();
    QVERIFY(discipline > 0);
    QCOMPARE(editor->workingCopy().discipline, discipline);
    QList<KesuDBString> classes;
    TuMoDB::getAgeClassStrings(classes, discipline);
    QVERIFY(!classes.isEmpty());
    QCOMPARE(editor->ageClassSelector()->list().size(), classes.size());
    // The age class is stored with a sign, so the selector shows its absolute value.
    QCOMPARE(editor->ageClassSelector()->currentID(), qAbs(editor->workingCopy().ageClass));
    if (state == TuMoCompetition::Template) {
        QVERIFY(!editor->isModified());
        return;
    }
    // Choosing the last class while the strict box is unchecked stores its ID negated, for example
    // class 7 as -7.
    editor->ageClassSelector()->comboBox()->setCurrentIndex(classes.size() - 1);
    QCOMPARE(editor->workingCopy().ageClass, -classes.last().id);
    TuMoRankingTable *table = editor->rankingTable();
    QCOMPARE(table->selectableTeams().size(), teams.size());
    // A choice in ranking row 0 assigns the second offered team (index 1) to slot -1 of the built
    // competition.
    table->selected(0, 0, 2);
    QCOMPARE(editor->buildCompetition().teamID(-1), table->selectableTeams().at(1).id);
}

// Opening shows the competition as it is stored, odd values included, and nothing of
// what the panel does while it is filled or toggled counts as a change.
void TestTuMoCompetitionEdit::showingChangesNothing_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("discipline");
    QTest::addColumn<int>("ageClass");
    QTest::addColumn<int>("shownAgeClass");
    // Rows give the state, the stored discipline and age class, and the age class the selector
    // must show: class -1 is not of discipline 2 and so shows as 0, and class 0 also shows as 0.
    QTest::newRow("running, teams out of competition") << int(TuMoCompetition::Current) << 1 << 5 << 5;
    QTest::newRow("preparation, age class not of the discipline")
        << int(TuMoCompetition::Preparation) << 2 << -1 << 0;
    QTest::newRow("finished, no age class") << int(TuMoCompetition::Finished) << 3 << 0 << 0;
}

// Odd stored values are shown as they are and nothing is normalized: a class text not in the list,
// a remark with CRLF and a trailing space, a fee with three decimals and two teams out of
// competition.
void TestTuMoCompetitionEdit::showingChangesNothing()
{
    QFETCH(int, state);
    QFETCH(int, discipline);
    QFETCH(int, ageClass);
    QFETCH(int, shownAgeClass);
    const TuMoCompetition stored = storedVariant(state, [&](TuMoCompetition &c) {
        c.discipline = discipline;
        c.ageClass = ageClass;
        c.competitionClass = QStringLiteral("Oberliga alt");
        c.remark = QStringLiteral("erste Zeile\r\nzweite Zeile ");
        c.setEntryFee(12.345, QString());
        c.setOutOfCompetition({2, 5});
    });
    QPointer<TuMoCompetitionEdit> editor = openEditor(stored);
    // withMatchDays supplies the stored match days so that the whole working copy can be compared
    // with the stored one.
    QVERIFY(editor->workingCopy().withMatchDays(stored.m_matchDays) == stored);
    QCOMPARE(editor->workingCopy().remark, stored.remark);
    QCOMPARE(editor->workingCopy().entryFee(), stored.entryFee());
    QVERIFY(!editor->isModified());
    QCOMPARE(editor->disciplineSelector()->currentID(), discipline);
    QCOMPARE(editor->ageClassSelector()->currentID(), shownAgeClass);
    // The strict box is checked exactly when the stored age class is positive.
    QCOMPARE(editor->strictBox()->isChecked(), ageClass > 0);
    QCOMPARE(editor->classBox()->currentText(), QString());

    // Only a running competition has the box to ignore out-of-competition teams.
    QCOMPARE(bool(editor->ignoreOOCBox()), state == TuMoCompetition::Current);
    if (QCheckBox *ignore = editor->ignoreOOCBox()) {
        // The flag is set by the click yet counts as no change, and undoAll leaves it set; a
        // second click brings the working copy back to the stored one.
        ignore->click();
        QVERIFY(editor->workingCopy().ignoreOutOfCompetition);
        QVERIFY(!editor->isModified());
        editor->undoAll();
        QVERIFY(editor->workingCopy().ignoreOutOfCompetition);
        ignore->click();
        QVERIFY(!editor->isModified());
        QVERIFY(editor->workingCopy().withMatchDays(stored.m_matchDays) == stored);
    }
    editor->close();
    QTRY_VERIFY(editor.isNull());
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestTuMoCompetitionEdit::disciplineRefillsTheAgeClasses_data()
{
    QTest::addColumn<int>("discipline");
    QTest::newRow("2er Radball") << 1;
    QTest::newRow("2er Radpolo") << 2;
    QTest::newRow("5er Radball") << 3;
}

// With the cup stored as discipline 3 and age class -6, choosing another discipline refills the
// age classes from that discipline's list in the database's order.
void TestTuMoCompetitionEdit::disciplineRefillsTheAgeClasses()
{
    QFETCH(int, discipline);
    const TuMoCompetition stored = storedVariant(TuMoCompetition::Preparation, [](TuMoCompetition &c) {
        c.discipline = 3;
        c.ageClass = -6;
    });
    TuMoCompetitionEdit *editor = openEditor(stored);
    KesuComboBox *combo = editor->disciplineSelector()->comboBox();
    // Discipline IDs are the item data of the combo box, so findData gives the index to select.
    combo->setCurrentIndex(combo->findData(discipline));
    QCOMPARE(editor->workingCopy().discipline, discipline);
    QList<KesuDBString> classes;
    TuMoDB::getAgeClassStrings(classes, discipline);
    QStringList expected;
    for (const KesuDBString &entry : qAsConst(classes))
        expected << entry.name;
    QStringList shown;
    for (int i = 0; i < editor->ageClassSelector()->comboBox()->count(); ++i)
        shown << editor->ageClassSelector()->comboBox()->itemText(i);
    QCOMPARE(shown, expected);
    // "Elite" is a class of every discipline and stays chosen.
    QCOMPARE(editor->ageClassSelector()->currentID(), 6);
    QCOMPARE(editor->workingCopy().ageClass, -6);
    // Only a real change of discipline, away from 3, counts as a modification.
    QCOMPARE(editor->isModified(), discipline != 3);
}

void TestTuMoCompetitionEdit::strictBoxSignsTheAgeClass_data()
{
    QTest::addColumn<int>("ageClass");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("expected");
    // Rows are the stored class, the class chosen (0 means the strict box is clicked instead) and
    // the stored result. For example, stored -3 shows an unchecked box, and a click turns it into
    // 3.
    QTest::newRow("strict unchecked") << 3 << 0 << -3;
    QTest::newRow("strict checked") << -3 << 0 << 3;
    QTest::newRow("class chosen while not strict") << -3 << 5 << -5;
    QTest::newRow("class chosen while strict") << 3 << 5 << 5;
}

// The sign of the age class follows the strict box: choosing a class keeps the current sign,
// clicking the box flips it. The value is read back from the database after saving.
void TestTuMoCompetitionEdit::strictBoxSignsTheAgeClass()
{
    QFETCH(int, ageClass);
    QFETCH(int, chosen);
    QFETCH(int, expected);
    const TuMoCompetition stored = storedVariant(TuMoCompetition::Preparation, [ageClass](TuMoCompetition &c) {
        c.discipline = 1;
        c.ageClass = ageClass;
    });
    TuMoCompetitionEdit *editor = openEditor(stored);
    QCOMPARE(editor->strictBox()->isChecked(), ageClass > 0);
    if (chosen == 0) {
        editor->strictBox()->click();
    } else {
        KesuComboBox *combo = editor->ageClassSelector()->comboBox();
        combo->setCurrentIndex(combo->findData(chosen));
    }
    QCOMPARE(editor->workingCopy().ageClass, expected);
    QVERIFY(editor->save());
    TuMoCompetition back(db);
    QVERIFY(TuMoCompetition::load(db, back, stored.ID));
    QCOMPARE(back.ageClass, expected);
}

void TestTuMoCompetitionEdit::classRefreshesTheTeamChoiceInPreparation_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("preparation") << int(TuMoCompetition::Preparation) << QStringList{QStringLiteral("Nord 1")};
    QTest::newRow("template") << int(TuMoCompetition::Template) << QStringList();
}

// In preparation the ranking first offers all seven teams, and after the class is set only the
// team with that stored class; a template offers no teams at all.
void TestTuMoCompetitionEdit::classRefreshesTheTeamChoiceInPreparation()
{
    QFETCH(int, state);
    QFETCH(QStringList, offered);
    TuMoTeamData nord;
    // The first team is given the class Oberliga in the database before the cup is stored.
    QVERIFY(db->getTeam(nord, teams.at(0)));
    nord.storedClass = QStringLiteral("Oberliga");
    QVERIFY(db->updateTeam(nord));
    const TuMoCompetition stored = storedVariant(state, [](TuMoCompetition &c) {
        c.discipline = 1;
        c.ageClass = -6;
    });
    TuMoCompetitionEdit *editor = openEditor(stored);
    TuMoRankingTable *table = editor->rankingTable();
    QCOMPARE(table->selectableTeams().size(), state == TuMoCompetition::Preparation ? teams.size() : 0);
    editor->classBox()->setCurrentText(QStringLiteral("Oberliga"));
    QCOMPARE(editor->workingCopy().competitionClass, QStringLiteral("Oberliga"));
    QStringList names;
    for (const TuMoTeamData &team : table->selectableTeams())
        names << team.name;
    QCOMPARE(names, offered);
}

// A currency typed into the editable box is stored and, after a reload, shown as an entry of the
// box along with the fee.
void TestTuMoCompetitionEdit::typedCurrencyIsStoredAndOfferedAgain()
{
    TuMoCompetitionEdit *editor = openEditor(cup);
    QComboBox *currency = editor->currencyBox();
    currency->setFocus();
    // Selecting all first makes the typed letters replace the current currency.
    currency->lineEdit()->selectAll();
    QTest::keyClicks(currency->lineEdit(), QStringLiteral("SEK"));
    QCOMPARE(editor->workingCopy().currency(), QStringLiteral("SEK"));
    editor->entryFeeBox()->setValue(35.5);
    QVERIFY(editor->save());
    delete editor;
    editors.clear();

    TuMoCompetition back(db);
    QVERIFY(TuMoCompetition::load(db, back, cup.ID));
    QCOMPARE(back.currency(), QStringLiteral("SEK"));
    TuMoCompetitionEdit *again = openEditor(back);
    QCOMPARE(again->currencyBox()->currentText(), QStringLiteral("SEK"));
    // The typed currency is an item of the list at the current index, not just text in the line
    // edit.
    QCOMPARE(again->currencyBox()->findText(QStringLiteral("SEK")), again->currencyBox()->currentIndex());
    QCOMPARE(again->entryFeeBox()->value(), 35.5);
    QVERIFY(!again->isModified());
}

// The field drops characters it does not accept: "ab8-7Z %x" keeps only a, b, 7, Z and x, and the
// working copy gets the same text.
void TestTuMoCompetitionEdit::abbreviationRefusesOtherCharacters()
{
    TuMoCompetitionEdit *editor = openEditor(cup);
    QLineEdit *oid = editor->oidField();
    QTest::keyClicks(oid, QStringLiteral("ab8-7Z %x"));
    QCOMPARE(oid->text(), QStringLiteral("ab7Zx"));
    QCOMPARE(editor->workingCopy().cycleball.leagueOid, QStringLiteral("ab7Zx"));
}

// Choosing a club as responsible fills the footer's placeholder with that club's contact, both
// when chosen and after saving and reopening.
void TestTuMoCompetitionEdit::clubContactShowsTheFooterPlaceholder()
{
    Club club = fixtures::club(QStringLiteral("RV Süd"));
    Athlete contact;
    contact.setFirstName(QStringLiteral("Klara"));
    contact.setFamilyName(QStringLiteral("Kontakt"));
    contact.setStreet(QStringLiteral("Vereinsweg 1"));
    contact.setEmail(QStringLiteral("info@verein.example"));
    club.setContact(contact);
    const int clubId = db->addVerein(club);
    QVERIFY(clubId > 0);

    TuMoCompetitionEdit *editor = openEditor(cup);
    QCOMPARE(editor->footerField()->placeholderText(), QString());
    KesuComboBox *combo = editor->responsibleSelector()->comboBox();
    // Clubs are listed in the responsible selector under their negated ID, and the club must not
    // be the first entry.
    const int index = combo->findData(-clubId);
    QVERIFY(index > 0);
    combo->setCurrentIndex(index);
    QCOMPARE(editor->workingCopy().responsible, -clubId);
    const QString placeholder = editor->footerField()->placeholderText();
    QVERIFY(placeholder.contains(QStringLiteral("Kontakt")));
    QVERIFY(placeholder.contains(QStringLiteral("Vereinsweg 1")));
    QVERIFY(placeholder.contains(QStringLiteral("info@verein.example")));
    QVERIFY(editor->save());
    delete editor;
    editors.clear();

    TuMoCompetition back(db);
    QVERIFY(TuMoCompetition::load(db, back, cup.ID));
    QCOMPARE(back.responsible, -clubId);
    QCOMPARE(openEditor(back)->footerField()->placeholderText(), placeholder);
}

void TestTuMoCompetitionEdit::serviceDomainIsTheConfiguredOne()
{
    // The override is taken back right after opening, so the label checked below shows the domain
    // that was set when the editor was built.
    WebAddresses::setOverride(WebAddresses::ResultsService, QStringLiteral("ergebnisse.example.net"));
    TuMoCompetitionEdit *editor = openEditor(cup);
    WebAddresses::setOverride(WebAddresses::ResultsService, QString());
    QStringList domains;
    // Exactly one bold label in the options grid starts with a dot and holds the configured
    // domain.
    for (QLabel *label : editor->optionsGrid()->findChildren<QLabel *>()) {
        if (label->text().startsWith(QLatin1String("<b>.")))
            domains << label->text();
    }
    QCOMPARE(domains, QStringList{QStringLiteral("<b>.ergebnisse.example.net</b>")});
}

void TestTuMoCompetitionEdit::removedElsewhereAsksWhatToDo_data()
{
    QTest::addColumn<bool>("keep");
    QTest::newRow("save") << true;
    QTest::newRow("discard") << false;
}

// Removing the competition from the database while the editor holds changes asks at once, inside
// the removal call, whether to save or discard them.
void TestTuMoCompetitionEdit::removedElsewhereAsksWhatToDo()
{
    QFETCH(bool, keep);
    QPointer<TuMoCompetitionEdit> editor = openEditor(cup);
    type(group(editor, 0, 0)->matchTable(), 0, QStringLiteral("2:0"));
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    prompter->answerButton(keep ? QMessageBox::Save : QMessageBox::Discard);
    QVERIFY(db->removeCompetition(cup.ID));
    QCOMPARE(prompter->asked.size(), 1);
    QCOMPARE(prompter->last().text,
             QStringLiteral("Der Datensatz wurde in der Datenbank gelöscht!<br>Was sollen mit den hier "
                            "angezeigten/eingegebenen Werten passieren? "));
    QCOMPARE(prompter->last().buttons, QStringList({QStringLiteral("Save"), QStringLiteral("Discard")}));
    TuMoCompetitionHeader header;
    // Discard: the record stays gone, the editor closes, and nothing more is asked.
    if (!keep) {
        QVERIFY(!db->getCompetitionHeader(header, cup.ID));
        QTRY_VERIFY(editor.isNull());
        QCOMPARE(prompter->asked.size(), 1);
        return;
    }
    // Stored anew: the file may hand out the freed row ID again.
    QTest::qWait(0);
    // Save: the editor stays open and stores its values under its current ID with the typed
    // result, leaving nothing unsaved.
    QVERIFY(!editor.isNull());
    const int id = editor->currentID();
    QVERIFY(db->getCompetitionHeader(header, id));
    QCOMPARE(header.name, QStringLiteral("Pokal"));
    QVERIFY(!editor->isModified());
    QCOMPARE(storedResult(id, 1), QStringLiteral("2 : 0"));
    QCOMPARE(prompter->asked.size(), 1);
}

void TestTuMoCompetitionEdit::closedWhileItAsksStoresNothing_data()
{
    QTest::addColumn<QString>("action");
    // The three ways the editor can ask a question that the test then interrupts.
    QTest::newRow("removed elsewhere") << "removed";
    QTest::newRow("state transition") << "transit";
    QTest::newRow("update merged") << "merge";
}

// The editor goes (the program ends, a second start takes over) while the real box or dialog
// of one of its questions is open: it counts as cancelled, and the code that asked touches
// nothing of the editor afterwards (the sanitizers watch) and stores nothing.
void TestTuMoCompetitionEdit::closedWhileItAsksStoresNothing()
{
    QFETCH(QString, action);
    QPointer<TuMoCompetitionEdit> editor = openEditor(cup);
    // The stored result before typing, so the end can show that the typed 1:0 never reached the
    // database.
    const QString before = storedResult(cup.ID, 1);
    type(group(editor, 0, 0)->matchTable(), 0, QStringLiteral("1:0"));
    // For the length of this test the real Qt message boxes and dialogs are used; the destructor
    // reinstalls the scripted prompter.
    struct RealPrompter : QtPrompter
    {
        RealPrompter() { Prompter::install(this); }
        ~RealPrompter() override { Prompter::install(ScriptedPrompter::current()); }
    } real;
    // Declared after real, so it is destroyed first and can no longer fire once the scripted
    // prompter is back.
    QTimer closer;
    // Every 5 ms the timer looks for an active modal dialog; at the first one it stops and deletes
    // the editor while the question is still open.
    connect(&closer, &QTimer::timeout, this, [&closer, editor] {
        // Message boxes are QDialogs too, so any modal question counts.
        if (!qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            return;
        closer.stop();
        delete editor.data();
    });
    closer.start(5);
    if (action == QLatin1String("removed")) {
        QVERIFY(db->removeCompetition(cup.ID));
    } else if (action == QLatin1String("transit")) {
        editor->stateButtons().at(2)->click();
    } else {
        // Every group differs: each would ask in turn.
        TuMoCompetition update = cup;
        for (TuMoMatchDay &day : update.m_matchDays) {
            for (TuMoMatchGroup &group : day.m_groups)
                group.dateTime = QDateTime(QDate(2024, 5, 12), QTime(10, 0));
        }
        // Merging with the editor taken away while it asks fails.
        QVERIFY(!editor->merge(update));
    }
    QVERIFY(editor.isNull());
    TuMoCompetitionHeader header;
    // The removal itself still took place, so the header stays gone.
    if (action == QLatin1String("removed")) {
        QVERIFY(!db->getCompetitionHeader(header, cup.ID));
        return;
    }
    TuMoCompetition back(db);
    QVERIFY(TuMoCompetition::load(db, back, cup.ID));
    // A transition or merge interrupted this way leaves the stored state running and the stored
    // result as it was.
    QCOMPARE(back.state, int(TuMoCompetition::Current));
    QCOMPARE(storedResult(cup.ID, 1), before);
}

// The teams' club keeps its logo in another format than the register keeps it in, and
// the worker takes longer over it than the ranking waits: the ranking shows it once it has
// been read, without a result to fill it anew.
void TestTuMoCompetitionEdit::aLogoStillBeingReadComesToTheRanking()
{
    // The fixture gives the club a logo that a worker takes 1.5 seconds to read; without python3
    // it cannot, and the test is skipped.
    if (!cupfixture::slowClubLogo(db, 1.5))
        QSKIP("python3 is needed for a worker of known cost");
    // Changes the member cup before opening, so the ranking shows club logos.
    cup.logoKind = TeamBase::ClubLogo;
    TuMoCompetitionEdit *editor = openEditor(cup);
    TuMoRankingTable *ranking = editor->rankingTable();
    QVERIFY(ranking->rowCount() > 0);
    // Counts the ranking rows whose team cell already has an icon.
    const auto logos = [ranking] {
        int shown = 0;
        for (int row = 0; row < ranking->rowCount(); ++row)
            shown += ranking->item(row, 0) && !ranking->item(row, 0)->icon().isNull() ? 1 : 0;
        return shown;
    };
    // Waits up to a minute until every row has its logo, with no further result entered.
    QTRY_COMPARE_WITH_TIMEOUT(logos(), ranking->rowCount(), 60000);
}

// TUMO_TEST_MAIN supplies main for this test class; the moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
TUMO_TEST_MAIN(TestTuMoCompetitionEdit)
#include "tst_tumocompetitionedit.moc"
