/*
 * Tests the ranking table widget. Each test builds a table from a null parent and 1 and fills it
 * through update from a two-row sample list. It then drives the table through its slots, its
 * context-menu entries and key clicks, and checks cell texts and the signals the table emits. Rows
 * exist only after update, so update comes before any selection, menu or mapping call.
 * ScriptedPrompter supplies the answer to the team-name question and records what was asked. It is
 * reset before each test so answers do not carry over.
 */
#include "faketranslator.h"
#include "menufixture.h"
#include "tumorankinglist.h"
#include "tumorankingtable.h"
#include "tumotest.h"

#include <QMenu>
#include <QPointer>
#include <QSignalSpy>

class TestTuMoRankingTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyRankingCutsTheTable();
    void entryWithoutGamesShowsEmptyCounters();
    void editableViewCountsMatches();
    void emptyChoiceWritesTheRowNumber();
    void menuOffersWhatTheSelectionAllows();
    void menuEntriesActByTheirData_data();
    void menuEntriesActByTheirData();
    void cancelledTeamNameIsEmpty();
    void tableGoneWhileItsMenuIsOpenDoesNothing();
    void readOnlyTableHasNoMenu();
    void onlyTheTeamColumnEdits();

private:
    // Builds the two rows every test uses: the first has games, a win, a draw, goals and place 1;
    // the second has only two games set, so it has no place.
    static TuMoRankingList sample();
};

TuMoRankingList TestTuMoRankingTable::sample()
{
    TuMoRankingList list;
    TuMoRankingEntry a;
    a.ref = -1;
    a.name = QStringLiteral("Nord 1");
    a.games = 2;
    a.won = 1;
    a.drawn = 1;
    a.goalsFor = 5;
    a.goalsAgainst = 2;
    a.place = 1;
    TuMoRankingEntry b;
    b.ref = -2;
    b.name = QStringLiteral("Süd 1");
    b.games = 2;
    list.add(a);
    list.add(b);
    return list;
}

void TestTuMoRankingTable::init()
{
    // QSignalSpy can record markOOC and unmarkOOC arguments only once QList<int> is a registered
    // metatype; the tests read them back with value<QList<int>>().
    qRegisterMetaType<QList<int>>();
    ScriptedPrompter::current()->reset();
}

void TestTuMoRankingTable::emptyRankingCutsTheTable()
{
    TuMoRankingTable table(nullptr, 1);
    table.update(sample());
    QCOMPARE(table.rowCount(), 2);
    // An empty list must shrink the table to no rows rather than leave the two earlier rows
    // standing.
    table.update(TuMoRankingList());
    QCOMPARE(table.rowCount(), 0);
}

void TestTuMoRankingTable::entryWithoutGamesShowsEmptyCounters()
{
    TuMoRankingTable table(nullptr, 1);
    // Read-only view: row 0 shows its place in the vertical header and filled counters; row 1,
    // without place or results, shows empty cells and a bare ":" for its goals.
    table.setEditable(false);
    table.update(sample());
    QCOMPARE(table.verticalHeaderItem(0)->text(), QStringLiteral("1"));
    QCOMPARE(table.item(0, 1)->text(), QStringLiteral("2"));
    QCOMPARE(table.item(0, 2)->text(), QStringLiteral("4"));
    QCOMPARE(table.item(0, 3)->text(), QStringLiteral("5 : 2"));
    QCOMPARE(table.verticalHeaderItem(1)->text(), QString());
    QCOMPARE(table.item(1, 1)->text(), QString());
    QCOMPARE(table.item(1, 2)->text(), QString());
    QCOMPARE(table.item(1, 3)->text(), QStringLiteral(":"));
}

void TestTuMoRankingTable::editableViewCountsMatches()
{
    TuMoRankingTable table(nullptr, 1);
    table.update(sample());
    // The editable view lays the same entries out differently: row 1 shows 2 in column 1, while
    // row 0's column 2 stays empty.
    QCOMPARE(table.item(1, 1)->text(), QStringLiteral("2"));
    QCOMPARE(table.item(0, 2)->text(), QString());
}

void TestTuMoRankingTable::emptyChoiceWritesTheRowNumber()
{
    TuMoRankingTable table(nullptr, 1);
    table.update(sample());
    TuMoTeamData team;
    team.setName(QStringLiteral("Ost 1"));
    team.id = 42;
    // One team is offered, so choice 1 means that team and choice 0 means no team.
    table.setTeams(KesuDBList<TuMoTeamData>(QList<TuMoTeamData>{team}));
    QSignalSpy mapped(&table, &TuMoRankingTable::map);
    // Choice 1 emits map(1, 42), the team's id. Choice 0 emits id 0, and the team cell then shows
    // the one-based row number, 2 for row index 1.
    table.selected(1, 0, 1);
    table.selected(1, 0, 0);
    QCOMPARE(mapped.size(), 2);
    QCOMPARE(mapped.at(0), (QList<QVariant>{1, 42}));
    QCOMPARE(mapped.at(1), (QList<QVariant>{1, 0}));
    QCOMPARE(table.item(1, 0)->text(), QStringLiteral("2"));
}

void TestTuMoRankingTable::menuOffersWhatTheSelectionAllows()
{
    TuMoRankingTable table(nullptr, 1);
    table.update(sample());
    // MultiSelection keeps both rows selected. markOOC then receives the one-based rows {1, 2} for
    // row indices 0 and 1.
    table.setSelectionMode(QAbstractItemView::MultiSelection);
    table.selectRow(0);
    table.selectRow(1);
    QCOMPARE(table.menuEntries(),
             (QList<int>{TuMoRankingTable::OutOfCompetitionAction, TuMoRankingTable::RegularAction}));
    QSignalSpy marked(&table, &TuMoRankingTable::markOOC);
    table.contextAction(TuMoRankingTable::OutOfCompetitionAction);
    QCOMPARE(marked.at(0).at(0).value<QList<int>>(), (QList<int>{1, 2}));

    table.clearSelection();
    // A team cell that holds its own row number, as after an empty choice, makes the menu offer
    // only RegularAction.
    table.item(1, 0)->setText(QStringLiteral("2"));
    table.selectRow(1);
    QCOMPARE(table.menuEntries(), QList<int>{TuMoRankingTable::RegularAction});
    table.clearSelection();
    table.selectRow(0);
    // With a single row selected, the team-name entry comes last.
    QCOMPARE(table.menuEntries().last(), int(TuMoRankingTable::TeamNameAction));
}

void TestTuMoRankingTable::menuEntriesActByTheirData_data()
{
    // Each action is run once with German texts and once with the English translator installed.
    // The texts column lists every entry in the order the menu shows them.
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("texts");
    const QStringList german{QStringLiteral("Außer Konkurrenz"), QStringLiteral("reguläres Team"),
                             QStringLiteral("Teamname")};
    const QStringList english{QStringLiteral("Out of competition"), QStringLiteral("regular team"),
                              QStringLiteral("Team name")};
    QTest::newRow("out of competition") << int(TuMoRankingTable::OutOfCompetitionAction) << false << german;
    QTest::newRow("regular team") << int(TuMoRankingTable::RegularAction) << false << german;
    QTest::newRow("team name") << int(TuMoRankingTable::TeamNameAction) << false << german;
    QTest::newRow("English out of competition") << int(TuMoRankingTable::OutOfCompetitionAction) << true << english;
    QTest::newRow("English regular team") << int(TuMoRankingTable::RegularAction) << true << english;
    QTest::newRow("English team name") << int(TuMoRankingTable::TeamNameAction) << true << english;
}

void TestTuMoRankingTable::menuEntriesActByTheirData()
{
    QFETCH(int, action);
    QFETCH(bool, english);
    QFETCH(QStringList, texts);
    FakeTranslator translator;
    // The translations are keyed by the TuMoRankingTable context. The translator is installed only
    // for English rows and removed right after the menu closes.
    translator.add("TuMoRankingTable", "Außer Konkurrenz", QStringLiteral("Out of competition"));
    translator.add("TuMoRankingTable", "reguläres Team", QStringLiteral("regular team"));
    translator.add("TuMoRankingTable", "Teamname", QStringLiteral("Team name"));
    if (english)
        QCoreApplication::installTranslator(&translator);

    TuMoRankingTable table(nullptr, 1);
    table.update(sample());
    table.show();
    table.selectRow(0);
    QSignalSpy marked(&table, &TuMoRankingTable::markOOC);
    QSignalSpy unmarked(&table, &TuMoRankingTable::unmarkOOC);
    QSignalSpy named(&table, &TuMoRankingTable::teamName);
    ScriptedPrompter::current()->answerText(QStringLiteral("Ost 1"));

    QStringList shown;
    // The zero timer fires while the menu opened by the context event below is showing. It records
    // every entry text and triggers the entry whose data matches the wanted action. It matches by
    // data rather than text, so it picks the same entry in either language.
    QTimer::singleShot(0, this, [&shown, action]() {
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        QAction *wanted = nullptr;
        for (QAction *entry : menu->actions()) {
            shown << entry->text();
            if (entry->data().toInt() == action)
                wanted = entry;
        }
        if (!wanted) {
            // Closing an unmatched menu lets sendEvent return, so the test fails on its
            // comparisons instead of hanging.
            menu->close();
            return;
        }
        // Some desktops give every menu entry a keyboard accelerator of their own.
        wanted->setText(QLatin1Char('&') + wanted->text());
        // Making the entry active and pressing Return triggers it the way a user would.
        menu->setActiveAction(wanted);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint where = table.visualItemRect(table.item(0, 0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, table.viewport()->mapToGlobal(where));
    QApplication::sendEvent(table.viewport(), &event);
    // The translator is a local object, so it must be taken off the application before this
    // function returns. Removing it also keeps later rows untranslated.
    QCoreApplication::removeTranslator(&translator);

    QCOMPARE(shown, texts);
    QSignalSpy &spy = action == TuMoRankingTable::OutOfCompetitionAction ? marked
                      : action == TuMoRankingTable::RegularAction        ? unmarked
                                                                         : named;
    // Exactly one of the three signals may fire, and it must be the one belonging to the chosen
    // action.
    QCOMPARE(marked.size() + unmarked.size() + named.size(), 1);
    QCOMPARE(spy.size(), 1);
    // The team-name signal carries the one-based row and the scripted answer; the other two carry
    // the one-based rows as a list.
    if (action == TuMoRankingTable::TeamNameAction)
        QCOMPARE(spy.at(0), (QList<QVariant>{1, QStringLiteral("Ost 1")}));
    else
        QCOMPARE(spy.at(0).at(0).value<QList<int>>(), QList<int>{1});
}

void TestTuMoRankingTable::cancelledTeamNameIsEmpty()
{
    TuMoRankingTable table(nullptr, 1);
    table.update(sample());
    table.selectRow(0);
    QSignalSpy named(&table, &TuMoRankingTable::teamName);
    ScriptedPrompter::current()->answerCancel();
    // Cancelling still emits teamName, with an empty name. The prompt shows the row's current name
    // in bold.
    table.contextAction(TuMoRankingTable::TeamNameAction);
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.at(0), (QList<QVariant>{1, QString()}));
    QCOMPARE(ScriptedPrompter::current()->last().text, QStringLiteral("Teamname für  <b>Nord 1</b>"));
}

// The table goes while its menu is open (its window closed, the program ending): an entry
// chosen afterwards does nothing (the sanitizers watch).
void TestTuMoRankingTable::tableGoneWhileItsMenuIsOpenDoesNothing()
{
    auto *window = new QWidget;
    auto *table = new TuMoRankingTable(window, 1);
    table->update(sample());
    window->show();
    table->selectRow(0);
    // QPointer turns null once the window is deleted, so the later check proves the window really
    // went.
    QPointer<QWidget> watched(window);
    ScriptedPrompter::current()->reset();
    const QPoint where = table->visualItemRect(table->item(0, 0)).center();
    QVERIFY(menufixture::chooseAfterTheWindowWent(table, where, window, TuMoRankingTable::TeamNameAction));
    QVERIFY(!watched);
    // No question is asked once the table is gone, not even the team-name prompt.
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestTuMoRankingTable::readOnlyTableHasNoMenu()
{
    TuMoRankingTable table(nullptr, 1);
    table.setEditable(false);
    table.update(sample());
    table.selectRow(0);
    // A table switched to read-only offers no menu entries at all.
    QVERIFY(table.menuEntries().isEmpty());
}

void TestTuMoRankingTable::onlyTheTeamColumnEdits()
{
    TuMoRankingTable table(nullptr, 1);
    table.update(sample());
    table.show();
    table.setCurrentCell(0, 0);
    // Before any teams are set, typing in the team column opens no editor.
    QTest::keyClick(&table, 'N');
    QVERIFY(!table.indexWidget(table.model()->index(0, 0)));
    TuMoTeamData team;
    team.setName(QStringLiteral("Ost 1"));
    team.id = 42;
    table.setTeams(KesuDBList<TuMoTeamData>(QList<TuMoTeamData>{team}));
    table.setCurrentCell(0, 3);
    // The goals column never opens an editor; only the team column does once teams exist.
    QTest::keyClick(&table, '1');
    QVERIFY(!table.indexWidget(table.model()->index(0, 3)));
    table.setCurrentCell(0, 0);
    QTest::keyClick(&table, 'O');
    QVERIFY(table.indexWidget(table.model()->index(0, 0)));
}

TUMO_TEST_MAIN(TestTuMoRankingTable)
#include "tst_tumorankingtable.moc"
