/*
 * Checks the match result dialog: its team labels, stage fields and previous/next stepping, the
 * unsaved-changes question, each team's condition widget, and the card rows with their reasons.
 * Both conditionEdit() and teamLabel() take true for team 1 and false for team 2; team 1 maps to
 * teamCondition1 and cards1. Every result is read from spies on stepMatch (true for next, false
 * for previous), resultInput (which carries a TuMoMatch) and aboutToClose. ScriptedPrompter
 * answers the question with Save, Discard or Abort. initTestCase() stores card reasons of types 1
 * and 2 so the offered reasons can be counted.
 */
#include "competitionfixture.h"
#include "tumocardinput.h"
#include "tumocardreason.h"
#include "tumomatchconditionedit.h"
#include "tumomatchedit.h"
#include "tumotest.h"
#include "tumotextedit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

// The result dialog with its base, the team condition widgets and the card rows.
class TestTuMoMatchEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void showsTeamsAndUnsetStages();
    void escapeKeepsTheDialogOpen();
    void steppingWithoutChangesAsksNothing();
    void steppingWithChangesAsks_data();
    void steppingWithChangesAsks();
    void typedStagesReachTheSavedMatch();
    void saveHandsOutConditionsAndCardsEveryTime();
    void conditionChangeCountsWhenLeaving();
    void conditionButtonsExcludeEachOther();
    void loadingAndReadingKeepsTheMatch();
    void refusedSaveKeepsTheEntry();
    void closeIsAcceptedOnlyAfterTheQuestion();
    void cardRowsAreRemovedOneByOne();
    void cardReasonsOfTheKindAreOffered();
    void personTypedByHandIsKept();
    void cardKindsAndReasonTypes_data();
    void cardKindsAndReasonTypes();

private:
    // Finds a push button by object name, such as "save"; it returns null if there is none.
    QPushButton *button(TuMoMatchEdit &dialog, const char *name)
    {
        return dialog.findChild<QPushButton *>(QLatin1String(name));
    }
    // Returns a copy of a match from the first group of the first day, so tests can change it
    // freely.
    TuMoMatch match(int row) const { return cup.m_matchDays.at(0).m_groups.at(0).m_matchList.at(row); }

    TuMoDB *db = nullptr;
    QList<int> teams;
    TuMoCompetition cup;
};

void TestTuMoMatchEdit::initTestCase()
{
    db = new TuMoDB;
    teams = cupfixture::prepare(db, QStringLiteral("matchedit.ldb"));
    cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
    QVERIFY(cup.ID > 0);
    // Stores two reasons of type 2, one with markup, and one of type 1. The yellow-red card must
    // offer only type 2.
    for (const QString &text : {QStringLiteral("Foulspiel"), QStringLiteral("Meckern <laut>")}) {
        TuMoCardReason reason(2);
        reason.setText(text);
        QVERIFY(db->addCardReason(reason) > 0);
    }
    TuMoCardReason other(1);
    other.setText(QStringLiteral("Zeitspiel"));
    QVERIFY(db->addCardReason(other) > 0);
}

void TestTuMoMatchEdit::cleanupTestCase()
{
    delete db;
}

void TestTuMoMatchEdit::init()
{
    ScriptedPrompter::current()->reset();
}

void TestTuMoMatchEdit::showsTeamsAndUnsetStages()
{
    TuMoMatchEdit dialog(nullptr, match(1));
    // Match row 1 is shown as match 2 in the title.
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ergebnis Spiel: 2"));
    // Names from the register are escaped, never read as markup.
    QCOMPARE(dialog.teamLabel(true)->text(), QStringLiteral("<b>Süd 1"));
    QCOMPARE(dialog.teamLabel(false)->text(), QStringLiteral("<b>Süd 2"));
    TuMoMatchEdit first(nullptr, match(0));
    // Markup in the stored team name is escaped, while the label adds its own leading "<b>".
    QCOMPARE(first.teamLabel(false)->text(), QStringLiteral("<b>Nord &lt;b&gt;2&lt;/b&gt;"));
    // An unset stage shows only ":".
    for (int stage = 0; stage < TuMoMatch::StageCount; ++stage)
        QCOMPARE(dialog.resultField(stage)->text(), QStringLiteral(":"));
}

void TestTuMoMatchEdit::escapeKeepsTheDialogOpen()
{
    TuMoMatchEdit dialog(nullptr, match(0));
    QSignalSpy closing(&dialog, &TuMoMatchEditBase::aboutToClose);
    dialog.show();
    // Escape neither hides the dialog nor emits aboutToClose.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QCOMPARE(closing.size(), 0);
}

void TestTuMoMatchEdit::steppingWithoutChangesAsksNothing()
{
    TuMoMatchEdit dialog(nullptr, match(0));
    QSignalSpy steps(&dialog, &TuMoMatchEditBase::stepMatch);
    QSignalSpy results(&dialog, &TuMoMatchEditBase::resultInput);
    // Without changes, next and previous just step, and no result or question is produced.
    dialog.nextButton()->click();
    dialog.previousButton()->click();
    QCOMPARE(steps.size(), 2);
    QCOMPARE(steps.at(0).at(0).toBool(), true);
    QCOMPARE(steps.at(1).at(0).toBool(), false);
    QCOMPARE(results.size(), 0);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestTuMoMatchEdit::steppingWithChangesAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("handedOut");
    QTest::addColumn<int>("stepped");
    // Save hands out the result and then steps, Discard only steps, and Abort does neither.
    QTest::newRow("save") << int(QMessageBox::Save) << 1 << 1;
    QTest::newRow("discard") << int(QMessageBox::Discard) << 0 << 1;
    QTest::newRow("abort") << int(QMessageBox::Abort) << 0 << 0;
}

void TestTuMoMatchEdit::steppingWithChangesAsks()
{
    QFETCH(int, answer);
    QFETCH(int, handedOut);
    QFETCH(int, stepped);
    TuMoMatchEdit dialog(nullptr, match(0));
    QSignalSpy steps(&dialog, &TuMoMatchEditBase::stepMatch);
    QSignalSpy results(&dialog, &TuMoMatchEditBase::resultInput);
    // Typing into a stage field is enough to make the dialog ask on leaving; the question takes
    // the window title.
    QTest::keyClicks(dialog.resultField(0), QStringLiteral("2:1"));
    ScriptedPrompter::current()->answerButton(QMessageBox::StandardButton(answer));
    dialog.nextButton()->click();
    const PromptRecord asked = ScriptedPrompter::current()->last();
    QCOMPARE(asked.title, QStringLiteral("Ergebnis Spiel: 1"));
    QCOMPARE(asked.text,
             QStringLiteral("Die Daten wurden bearbeitet, aber noch nicht gespeichert.<br><br>Was wollen Sie tun?"));
    QCOMPARE(results.size(), handedOut);
    QCOMPARE(steps.size(), stepped);
    if (handedOut)
        QCOMPARE(results.at(0).at(0).value<TuMoMatch>().resultText(0), QStringLiteral("2 : 1"));
}

void TestTuMoMatchEdit::typedStagesReachTheSavedMatch()
{
    TuMoMatch played = match(0);
    played.setResult(QStringLiteral("1:1"), 0);
    played.setResult(QStringLiteral("3:1"), 1);
    TuMoMatchEdit dialog(nullptr, played);
    // A stage set before opening is shown in the same "3 : 1" form.
    QCOMPARE(dialog.resultField(1)->text(), QStringLiteral("3 : 1"));
    QSignalSpy results(&dialog, &TuMoMatchEditBase::resultInput);
    dialog.resultField(0)->selectAll();
    // Erasing stage 0 leaves it unset. Stage 2 typed as " 4 :2" is saved as "4 : 2", and saving
    // clears the unsaved flag.
    QTest::keyClick(dialog.resultField(0), Qt::Key_Backspace);
    dialog.resultField(2)->clear();
    QTest::keyClicks(dialog.resultField(2), QStringLiteral(" 4 :2"));
    button(dialog, "save")->click();
    QCOMPARE(results.size(), 1);
    const TuMoMatch out = results.at(0).at(0).value<TuMoMatch>();
    QCOMPARE(out.resultText(0), QStringLiteral(":"));
    QCOMPARE(out.resultText(1), QStringLiteral("3 : 1"));
    QCOMPARE(out.resultText(2), QStringLiteral("4 : 2"));
    QVERIFY(!dialog.isUnsaved());
}

void TestTuMoMatchEdit::saveHandsOutConditionsAndCardsEveryTime()
{
    TuMoMatchEdit dialog(nullptr, match(0));
    QSignalSpy results(&dialog, &TuMoMatchEditBase::resultInput);
    dialog.conditionEdit(false)->conditionButton(2)->click();
    dialog.conditionEdit(true)->cardButton(TuMoMatchCard::Red)->click();
    TuMoCardInput *card = dialog.conditionEdit(true)->cardRows().at(0);
    card->setPerson(QStringLiteral("Eva Nord 1 Spielerin 0"));
    card->setReason(QStringLiteral("Tätlichkeit"));
    button(dialog, "save")->click();
    // The second save has no change in between but still emits, so conditions and cards are handed
    // out on every save.
    button(dialog, "save")->click();
    QCOMPARE(results.size(), 2);
    const TuMoMatch out = results.at(1).at(0).value<TuMoMatch>();
    // Team 1's condition was not touched, so it stays 0.
    QCOMPARE(out.teamCondition1(), 0);
    QCOMPARE(out.teamCondition2(), 2);
    QCOMPARE(out.cards1().size(), 1);
    QCOMPARE(out.cards1().at(0).type, int(TuMoMatchCard::Red));
    QCOMPARE(out.cards1().at(0).person, QStringLiteral("Eva Nord 1 Spielerin 0"));
    QCOMPARE(out.cards1().at(0).reason, QStringLiteral("Tätlichkeit"));
    QVERIFY(out.cards2().isEmpty());
}

void TestTuMoMatchEdit::conditionChangeCountsWhenLeaving()
{
    TuMoMatchEdit dialog(nullptr, match(0));
    dialog.conditionEdit(true)->conditionButton(1)->click();
    // Not yet read from the widgets.
    QVERIFY(!dialog.isUnsaved());
    ScriptedPrompter::current()->answerButton(QMessageBox::Abort);
    dialog.nextButton()->click();
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    QVERIFY(dialog.isUnsaved());
    QCOMPARE(dialog.workingCopy().teamCondition1(), 1);
}

void TestTuMoMatchEdit::conditionButtonsExcludeEachOther()
{
    TuMoMatchEdit dialog(nullptr, match(0));
    TuMoMatchConditionEdit *edit = dialog.conditionEdit(true);
    QSignalSpy changed(edit, &TuMoMatchConditionEdit::changed);
    QToolButton *one = edit->conditionButton(1);
    QToolButton *two = edit->conditionButton(2);
    one->click();
    // The size is taken from button 2 while it is unchecked; a checked button shows its icon at
    // twice that size.
    const QSize normal = two->iconSize();
    QCOMPARE(one->iconSize(), normal * 2);
    two->click();
    QVERIFY(two->isChecked());
    QVERIFY(!one->isChecked());
    QCOMPARE(two->iconSize(), normal * 2);
    QCOMPARE(one->iconSize(), normal);
    // At least three changes are expected, because both clicks report through the same signal.
    QVERIFY(changed.size() >= 3);
    // The unchecked picture is grey: its pixels have no colour.
    const QImage off = one->icon().pixmap(32, QIcon::Normal, QIcon::Off).toImage();
    const QImage on = one->icon().pixmap(32, QIcon::Normal, QIcon::On).toImage();
    bool coloured = false;
    bool grey = true;
    for (int y = 0; y < on.height(); ++y) {
        for (int x = 0; x < on.width(); ++x) {
            const QColor a = on.pixelColor(x, y);
            const QColor b = off.pixelColor(x, y);
            // The checked icon must have at least one visible pixel whose red and green differ.
            // Every visible pixel of the unchecked icon must have equal red, green and blue.
            coloured |= a.alpha() > 0 && a.red() != a.green();
            grey &= b.alpha() == 0 || (b.red() == b.green() && b.green() == b.blue());
        }
    }
    QVERIFY(coloured);
    QVERIFY(grey);
}

void TestTuMoMatchEdit::loadingAndReadingKeepsTheMatch()
{
    TuMoMatch source = match(0);
    source.setTeamCondition1(1);
    source.addCard1({TuMoMatchCard::Red, QStringLiteral("Eva Nord 1 Spielerin 1"), QStringLiteral("Foul")});
    source.addCard2({TuMoMatchCard::Yellow, QStringLiteral("X"), QString()});
    source.addCard2({TuMoMatchCard::Yellow, QStringLiteral("Y"), QStringLiteral("Zeitspiel")});
    TuMoMatchEdit dialog(nullptr, source);
    QVERIFY(dialog.conditionEdit(true)->conditionButton(1)->isChecked());
    QVERIFY(!dialog.conditionEdit(false)->conditionButton(1)->isChecked());
    QVERIFY(!dialog.conditionEdit(false)->conditionButton(2)->isChecked());
    QCOMPARE(dialog.conditionEdit(false)->cardRows().size(), 2);
    TuMoMatch read = source;
    // Reading both condition widgets back into a copy must give the source again. Stepping then
    // asks nothing, because nothing changed.
    dialog.conditionEdit(true)->getConditions(read);
    dialog.conditionEdit(false)->getConditions(read);
    QVERIFY(read == source);
    QSignalSpy steps(&dialog, &TuMoMatchEditBase::stepMatch);
    dialog.nextButton()->click();
    QCOMPARE(steps.size(), 1);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestTuMoMatchEdit::refusedSaveKeepsTheEntry()
{
    TuMoMatchEdit dialog(nullptr, match(0));
    // Calling refuseResult() from the resultInput slot makes save() return false and keeps the
    // dialog unsaved.
    connect(&dialog, &TuMoMatchEditBase::resultInput, &dialog, [&dialog]() { dialog.refuseResult(); });
    dialog.resultField(1)->clear();
    QTest::keyClicks(dialog.resultField(1), QStringLiteral("5:0"));
    QVERIFY(!dialog.save());
    QVERIFY(dialog.isUnsaved());
    // Leaving asks again; saving fails again, so the dialog stays on its match.
    ScriptedPrompter::current()->answerButton(QMessageBox::Save);
    QSignalSpy steps(&dialog, &TuMoMatchEditBase::stepMatch);
    dialog.nextButton()->click();
    QCOMPARE(steps.size(), 0);
    // The typed text stays exactly as entered, since the match was never reloaded.
    QCOMPARE(dialog.resultField(1)->text(), QStringLiteral("5:0"));
}

void TestTuMoMatchEdit::closeIsAcceptedOnlyAfterTheQuestion()
{
    TuMoMatchEdit dialog(nullptr, match(0));
    QSignalSpy closing(&dialog, &TuMoMatchEditBase::aboutToClose);
    dialog.show();
    QTest::keyClicks(dialog.resultField(0), QStringLiteral("1:0"));
    ScriptedPrompter::current()->answerButton(QMessageBox::Abort);
    // After Abort, close() returns false and the dialog stays shown. After Discard it closes,
    // emits aboutToClose once and ends as Accepted.
    QVERIFY(!dialog.close());
    QVERIFY(dialog.isVisible());
    QCOMPARE(closing.size(), 0);
    ScriptedPrompter::current()->answerButton(QMessageBox::Discard);
    QVERIFY(dialog.close());
    QCOMPARE(closing.size(), 1);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestTuMoMatchEdit::cardRowsAreRemovedOneByOne()
{
    TuMoMatchEdit dialog(nullptr, match(0));
    TuMoMatchConditionEdit *edit = dialog.conditionEdit(true);
    // Each kind button adds one row, and the rows keep the order of the clicks.
    for (int kind : {3, 4, 5})
        edit->cardButton(kind)->click();
    QList<TuMoCardInput *> rows = edit->cardRows();
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(0)->kind(), 3);
    QCOMPARE(rows.at(1)->kind(), 4);
    QCOMPARE(rows.at(2)->kind(), 5);
    // The persons of the team: its regular players.
    QCOMPARE(rows.at(0)->personSelector()->count(), 2);
    QSignalSpy changed(edit, &TuMoMatchConditionEdit::changed);
    // The first tool button in a row removes only that row and reports one change.
    QToolButton *dustbin = rows.at(1)->findChild<QToolButton *>();
    QVERIFY(dustbin);
    dustbin->click();
    QCOMPARE(changed.size(), 1);
    rows = edit->cardRows();
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0)->kind(), 3);
    QCOMPARE(rows.at(1)->kind(), 5);
}

void TestTuMoMatchEdit::cardReasonsOfTheKindAreOffered()
{
    TuMoMatchEdit dialog(nullptr, match(0));
    TuMoMatchConditionEdit *edit = dialog.conditionEdit(false);
    // The yellow-red kind offers reasons of type 2.
    edit->cardButton(TuMoMatchCard::YellowRed)->click();
    TuMoCardInput *row = edit->cardRows().at(0);
    row->setReason(QStringLiteral("alt"));
    QStringList offered;
    // The scripted dialog collects the listed items, then double-clicks "Meckern <laut>" to choose
    // it; the reason "alt" is replaced by it.
    ScriptedPrompter::current()->answerDialog([&offered](QDialog *list) {
        QListWidget *items = list->findChild<QListWidget *>();
        for (int i = 0; i < items->count(); ++i)
            offered << items->item(i)->text();
        const QList<QListWidgetItem *> chosen = items->findItems(QStringLiteral("Meckern <laut>"), Qt::MatchExactly);
        if (!chosen.isEmpty())
            emit items->itemDoubleClicked(chosen.first());
        return list->result();
    });
    QTest::mouseDClick(row->reasonEditor()->viewport(), Qt::LeftButton);
    // The reasons of type 2 only, the register's own ones among them.
    QVERIFY(offered.contains(QStringLiteral("Foulspiel")));
    QVERIFY(offered.contains(QStringLiteral("Meckern <laut>")));
    QVERIFY(!offered.contains(QStringLiteral("Zeitspiel")));
    KesuDBList<TuMoCardReason> stored;
    db->getCardReasonsOfType(stored, 2);
    // The number offered equals the database's count of type-2 reasons.
    QCOMPARE(offered.size(), stored.size());
    QCOMPARE(row->reason(), QStringLiteral("Meckern <laut>"));
    // Without a database there is nothing to offer.
    TuMoCardInput loose(edit, TuMoMatchCard::Red, nullptr);
    ScriptedPrompter::current()->reset();
    QTest::mouseDClick(loose.reasonEditor()->viewport(), Qt::LeftButton);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestTuMoMatchEdit::personTypedByHandIsKept()
{
    TuMoMatchEdit dialog(nullptr, match(0));
    dialog.conditionEdit(true)->cardButton(TuMoMatchCard::Yellow)->click();
    TuMoCardInput *row = dialog.conditionEdit(true)->cardRows().at(0);
    row->personSelector()->lineEdit()->clear();
    // A person typed by hand into the editable selector is saved as typed.
    QTest::keyClicks(row->personSelector()->lineEdit(), QStringLiteral("Gast Spieler"));
    QSignalSpy results(&dialog, &TuMoMatchEditBase::resultInput);
    button(dialog, "save")->click();
    QCOMPARE(results.at(0).at(0).value<TuMoMatch>().cards1().at(0).person, QStringLiteral("Gast Spieler"));
}

void TestTuMoMatchEdit::cardKindsAndReasonTypes_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("reasonType");
    QTest::addColumn<int>("selected");
    // Kinds 3, 4 and 5 map to reason types 1, 2 and 3, and any other kind maps to 0. Kind 7 is
    // shown as kind 3, and the kind selector always lists three kinds.
    QTest::newRow("yellow") << 3 << 1 << 3;
    QTest::newRow("yellow-red") << 4 << 2 << 4;
    QTest::newRow("red") << 5 << 3 << 5;
    QTest::newRow("none") << 7 << 0 << 3;
}

void TestTuMoMatchEdit::cardKindsAndReasonTypes()
{
    QFETCH(int, kind);
    QFETCH(int, reasonType);
    QFETCH(int, selected);
    QCOMPARE(TuMoCardInput::reasonType(kind), reasonType);
    QWidget parent;
    TuMoCardInput row(&parent, kind, db);
    QCOMPARE(row.kind(), selected);
    QCOMPARE(row.kindSelector()->count(), 3);
}

TUMO_TEST_MAIN(TestTuMoMatchEdit)
#include "tst_tumomatchedit.moc"
