/*
 * Checks the match-day editor and its group editors against a cup that is stored once in a test
 * database from cup.tumo. The editors take the competition state as a plain int; the data rows
 * name 1 to 4 template, preparation, current and finished. ScriptedPrompter answers each question
 * with the button or dialog result queued before the click, and records what was asked. It is
 * reset before each test so last() and asked refer to that test only. The shared cup is only read;
 * tests change copies of its days and groups.
 */
#include "competitionfixture.h"
#include "detailtogglebutton.h"
#include "kesudbselector.h"
#include "tumomatchdayedit.h"
#include "tumomatchgroupedit.h"
#include "clock.h"
#include "tumocompetitionedit.h"
#include "tumomatchtable.h"
#include "tumorankingtable.h"
#include "tumotest.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimeEdit>
#include <QToolButton>

// The match-day editor with its group editors, outside a competition editor.
class TestTuMoMatchDayEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void summaryCountsGroupsTeamsAndMatches();
    void tournamentHasNoHeaderRow();
    void protectButtonOnlyWhileRunning_data();
    void protectButtonOnlyWhileRunning();
    void nameIsSimplified();
    void declinedProtectionLeavesTheDayOpen();
    void acceptedProtectionFreezesEveryGroup();
    void mergeWithOtherGroupCountIsRefused();
    void groupPartsFollowTheState_data();
    void groupPartsFollowTheState();
    void emptyOrganiserClearsTheVenue();
    void groupMergeAsksAndTakesOver();
    void undatedGroupIsOpenUntilADateIsPicked();

private:
    // Created in initTestCase() and deleted in cleanupTestCase(), so one database serves every
    // test.
    TuMoDB *db = nullptr;
    // Team ids returned by the fixture; they are needed again to store the second, undated cup.
    QList<int> teams;
    // Stored in state Current. Day 0 has two groups; day 1 has a different number of groups, which
    // the merge test relies on.
    TuMoCompetition cup;
};

void TestTuMoMatchDayEdit::initTestCase()
{
    db = new TuMoDB;
    // Creates the "day.ldb" database and its teams, then returns their ids.
    teams = cupfixture::prepare(db, QStringLiteral("day.ldb"));
    cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
    // A positive ID shows that the cup was stored.
    QVERIFY(cup.ID > 0);
}

void TestTuMoMatchDayEdit::cleanupTestCase()
{
    delete db;
}

void TestTuMoMatchDayEdit::init()
{
    // Clears queued answers and recorded prompts left by the previous test.
    ScriptedPrompter::current()->reset();
}

void TestTuMoMatchDayEdit::summaryCountsGroupsTeamsAndMatches()
{
    // The summary text is compared exactly, including its leading space.
    TuMoMatchDayEdit day(nullptr, cup.m_matchDays.at(0), cup.type, TuMoCompetition::Current);
    QCOMPARE(day.summaryLabel()->text(), QStringLiteral(" 2 Gruppen, 4/3 Mannschaften, 6/3 Spiele"));
    QCOMPARE(day.nameField()->text(), QStringLiteral("Vorrunde"));
    TuMoMatchDayEdit final(nullptr, cup.m_matchDays.at(1), cup.type, TuMoCompetition::Current);
    // Teams not decided yet count as one entry of the group ranking.
    QCOMPARE(final.summaryLabel()->text(), QStringLiteral("1 Mannschaften, 2 Spiele"));
    // A day starts folded.
    QTRY_VERIFY(!day.detailToggle()->isChecked());
    QVERIFY(day.detailsWidget()->isHidden());
}

void TestTuMoMatchDayEdit::tournamentHasNoHeaderRow()
{
    // Passing Tournament as the type leaves out the whole header row, so its accessors return
    // null.
    TuMoMatchDayEdit day(nullptr, cup.m_matchDays.at(0), TuMoCompetition::Tournament, TuMoCompetition::Current);
    QVERIFY(!day.nameField());
    QVERIFY(!day.summaryLabel());
    QVERIFY(!day.detailToggle());
    QVERIFY(!day.protectButton());
    // Waits long enough for any delayed fold to have happened, then checks that the details are
    // still shown.
    QTest::qWait(150);
    QVERIFY(!day.detailsWidget()->isHidden());
}

void TestTuMoMatchDayEdit::protectButtonOnlyWhileRunning_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("button");
    // The protect button exists only in states 3 and 4.
    QTest::newRow("template") << 1 << false;
    QTest::newRow("preparation") << 2 << false;
    QTest::newRow("current") << 3 << true;
    QTest::newRow("finished") << 4 << true;
}

void TestTuMoMatchDayEdit::protectButtonOnlyWhileRunning()
{
    QFETCH(int, state);
    QFETCH(bool, button);
    TuMoMatchDayEdit day(nullptr, cup.m_matchDays.at(0), cup.type, state);
    QCOMPARE(day.protectButton() != nullptr, button);
}

void TestTuMoMatchDayEdit::nameIsSimplified()
{
    TuMoMatchDayEdit day(nullptr, cup.m_matchDays.at(0), cup.type, TuMoCompetition::Current);
    day.nameField()->setText(QStringLiteral("  Erster   Tag "));
    // getMatchDay() trims the name and collapses its inner runs of spaces.
    QCOMPARE(day.getMatchDay().name, QStringLiteral("Erster Tag"));
}

void TestTuMoMatchDayEdit::declinedProtectionLeavesTheDayOpen()
{
    TuMoMatchDayEdit day(nullptr, cup.m_matchDays.at(0), cup.type, TuMoCompetition::Current);
    // The answer is queued before the click because the click asks at once.
    ScriptedPrompter::current()->answerButton(QMessageBox::No);
    day.protectButton()->click();
    const PromptRecord asked = ScriptedPrompter::current()->last();
    QCOMPARE(asked.title, QStringLiteral("Ergebnisse schützen"));
    QVERIFY(asked.text.startsWith(QStringLiteral("Wollen Sie jetzt die <b>Daten abspeichern</b> und alle "
                                                 "<b>Spielergebnisse</b> von '<b>Vorrunde</b>' vor Veränderung schützen?")));
    // The warning is added because the cup's matches are not all finished.
    QVERIFY(asked.text.contains(QStringLiteral("ACHTUNG:<br>Es sind noch nicht alle Spiele abgeschlossen!")));
    // A declined question leaves the button unchecked, the day unprotected and the match tables
    // enabled.
    QVERIFY(!day.protectButton()->isChecked());
    QVERIFY(!day.getMatchDay().isProtected);
    QVERIFY(day.groupEditors().at(0)->matchTable()->isEnabled());
}

void TestTuMoMatchDayEdit::acceptedProtectionFreezesEveryGroup()
{
    TuMoMatchDay source = cup.m_matchDays.at(0);
    // Angle brackets in the name check that the question escapes it as HTML, giving "&lt;1&gt;".
    source.name = QStringLiteral("Tag <1>");
    TuMoMatchDayEdit day(nullptr, source, cup.type, TuMoCompetition::Current);
    // frozen must be emitted exactly once per accepted protection.
    QSignalSpy frozen(&day, &TuMoMatchDayEdit::frozen);
    ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
    day.protectButton()->click();
    QVERIFY(ScriptedPrompter::current()->last().text.contains(QStringLiteral("'<b>Tag &lt;1&gt;</b>'")));
    QCOMPARE(frozen.size(), 1);
    QVERIFY(day.getMatchDay().isProtected);
    for (TuMoMatchGroupEdit *group : day.groupEditors())
        QVERIFY(!group->matchTable()->isEnabled());
    // Protected for good: the button cannot be released.
    day.protectButton()->click();
    QVERIFY(day.protectButton()->isChecked());
    // Once protected, the day refuses a merge even of its own stored data.
    QVERIFY(!day.mergeUpdate(cup.m_matchDays.at(0)));
}

void TestTuMoMatchDayEdit::mergeWithOtherGroupCountIsRefused()
{
    TuMoMatchDayEdit day(nullptr, cup.m_matchDays.at(0), cup.type, TuMoCompetition::Current);
    // Day 1's group count differs from day 0's, so the merge is refused with the message checked
    // below.
    QVERIFY(!day.mergeUpdate(cup.m_matchDays.at(1)));
    const PromptRecord asked = ScriptedPrompter::current()->last();
    QCOMPARE(asked.title, QStringLiteral("update"));
    QCOMPARE(asked.text, QStringLiteral("Die Anzahl der Gruppen passt nicht zum Spieltag<br>Vorrunde"));
    // Merging day 0 into its own editor also returns false.
    QVERIFY(!day.mergeUpdate(cup.m_matchDays.at(0)));
}

void TestTuMoMatchDayEdit::groupPartsFollowTheState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("options");
    QTest::addColumn<bool>("rankingEditable");
    QTest::addColumn<bool>("matchesEditable");
    // Options are missing in template, shown open in preparation and folded in current. The
    // ranking table can be edited in template and preparation, the match table only in current.
    QTest::newRow("template") << 1 << false << true << false;
    QTest::newRow("preparation") << 2 << true << true << false;
    QTest::newRow("current") << 3 << false << false << true;
}

void TestTuMoMatchDayEdit::groupPartsFollowTheState()
{
    QFETCH(int, state);
    QFETCH(bool, options);
    QFETCH(bool, rankingEditable);
    QFETCH(bool, matchesEditable);
    TuMoMatchGroupEdit group(nullptr, cup.m_matchDays.at(0).m_groups.at(0), cup.type, state);
    QCOMPARE(group.rankingTable()->isEditable(), rankingEditable);
    QCOMPARE(group.matchTable()->isEditable(), matchesEditable);
    // In template state the options part is never built, so the accessor is null.
    if (state == 1) {
        QVERIFY(!group.optionsDetails());
    } else if (options) {
        // Nothing folds them: still open once a fold would long have come.
        QTest::qWait(150);
        QVERIFY(!group.optionsDetails()->isHidden());
    } else {
        QTRY_VERIFY(group.optionsDetails()->isHidden());
    }
    // The counts come from the group data and do not depend on the state.
    QCOMPARE(group.matchCount(), 6);
    QCOMPARE(group.teamCount(), 4);
}

void TestTuMoMatchDayEdit::emptyOrganiserClearsTheVenue()
{
    TuMoMatchGroup source = cup.m_matchDays.at(0).m_groups.at(0);
    KesuDBList<Club> clubs;
    db->getVereine(clubs);
    QVERIFY(!clubs.isEmpty());
    // A negated club id as location appears in the organiser chooser as that club, and
    // matchGroup() keeps the negative value.
    source.location = -clubs.first().id();
    TuMoMatchGroupEdit group(nullptr, source, cup.type, TuMoCompetition::Preparation);
    QCOMPARE(group.organiserChooser()->currentID(), clubs.first().id());
    QCOMPARE(group.matchGroup().location, -clubs.first().id());
    // Clearing the organiser sets the location to 0 and leaves the venue chooser with one entry;
    // picking 0 there keeps 0.
    group.organiserChooser()->setCurrentID(0);
    QCOMPARE(group.matchGroup().location, 0);
    QCOMPARE(group.venueChooser()->list().size(), 1);
    group.venueChooser()->setCurrentID(0);
    QCOMPARE(group.matchGroup().location, 0);
}

void TestTuMoMatchDayEdit::groupMergeAsksAndTakesOver()
{
    // A const copy to compare against after the rejected merge.
    const TuMoMatchGroup original = cup.m_matchDays.at(0).m_groups.at(0);
    TuMoMatchGroupEdit group(nullptr, original, cup.type, TuMoCompetition::Current);
    TuMoMatchGroup update = original;
    update.m_matchList[0].setStageResult(1, 2, 0);
    // Markup in the chief's text must come back unchanged through chief().
    update.chiefText = QStringLiteral("Hans <Wolf>");

    ScriptedPrompter::current()->answerDialog(QDialog::Rejected);
    // A rejected dialog returns false and leaves the group exactly as it was.
    QVERIFY(!group.mergeUpdate(update));
    QCOMPARE(group.matchGroup(), original);

    ScriptedPrompter::current()->answerDialog(QDialog::Accepted);
    QVERIFY(group.mergeUpdate(update));
    QCOMPARE(group.matchGroup().chief(), QStringLiteral("Hans <Wolf>"));
    QCOMPARE(group.matchGroup().m_matchList.at(0).resultText(TuMoMatch::Final), QStringLiteral("2 : 0"));
    // The match table is refreshed too, so column 2 of row 0 shows the merged result.
    QCOMPARE(group.matchTable()->item(0, 2)->text(), QStringLiteral("2 : 0"));

    // Nothing differs: nothing is asked.
    ScriptedPrompter::current()->reset();
    // Merging the group's own data finds no difference, returns false and asks nothing.
    QVERIFY(!group.mergeUpdate(group.matchGroup()));
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestTuMoMatchDayEdit::undatedGroupIsOpenUntilADateIsPicked()
{
    // Stored in Preparation; its groups come without a valid date and time.
    TuMoCompetition undated = cupfixture::storedCup(db, teams, TuMoCompetition::Preparation, QFINDTESTDATA("cup.tumo"));
    QVERIFY(!undated.m_matchDays.at(0).m_groups.at(0).dateTime.isValid());
    // The editor is opened as its own window. A QPointer is used so it can be deleted at the end.
    QPointer<TuMoCompetitionEdit> editor = TuMoCompetitionEdit::open(db, undated);
    TuMoMatchGroupEdit *group = editor->dayEditors().at(0)->groupEditors().at(0);
    QDateEdit *date = group->dateField();
    // An undated group shows "offen" and a disabled "--:--" time. Showing them does not mark the
    // editor modified, and saving keeps the stored value invalid.
    QCOMPARE(date->text().trimmed(), QStringLiteral("offen"));
    QVERIFY(!group->timeField()->isEnabled());
    QCOMPARE(group->timeField()->text(), QStringLiteral("--:--"));
    QVERIFY(!group->matchGroup().dateTime.isValid());
    QVERIFY(!editor->isModified());
    QVERIFY(editor->save());
    TuMoCompetition stored;
    QVERIFY(TuMoCompetition::load(db, stored, undated.ID));
    QVERIFY(!stored.m_matchDays.at(0).m_groups.at(0).dateTime.isValid());

    // The calendar opens on this month; the day picked there is the group's.
    editor->show();
    // The window must be active so the click and the Return key below reach it.
    QApplication::setActiveWindow(editor);
    QVERIFY(QTest::qWaitForWindowActive(editor));
    date->setFocus();
    // The click lands 4 pixels inside the right edge, halfway down, to open the calendar popup.
    QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(date->width() - 4, date->height() / 2));
    QCalendarWidget *calendar = date->calendarWidget();
    QVERIFY(calendar);
    QTRY_VERIFY(calendar->isVisible());
    const QDate today = Clock::instance()->now().date();
    // The month is polled because the popup may only switch to it after it is shown; it must be
    // the month of the Clock's current date.
    QTRY_COMPARE(QDate(calendar->yearShown(), calendar->monthShown(), 1), QDate(today.year(), today.month(), 1));
    calendar->setSelectedDate(today);
    // Return goes to whichever widget has focus inside the popup, and confirms the selected day.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_VERIFY(!calendar->isVisible());
    // The picked day becomes the group's date at midnight. That enables the time field with
    // "00:00", marks the editor modified, and the new value is saved.
    QCOMPARE(group->matchGroup().dateTime, QDateTime(today, QTime(0, 0)));
    QCOMPARE(date->date(), today);
    QVERIFY(group->timeField()->isEnabled());
    QCOMPARE(group->timeField()->text(), QStringLiteral("00:00"));
    QVERIFY(editor->isModified());
    QVERIFY(editor->save());
    QVERIFY(TuMoCompetition::load(db, stored, undated.ID));
    QCOMPARE(stored.m_matchDays.at(0).m_groups.at(0).dateTime, QDateTime(today, QTime(0, 0)));
    delete editor.data();
}

TUMO_TEST_MAIN(TestTuMoMatchDayEdit)
#include "tst_tumomatchdayedit.moc"
