#include "tumorankinglist.h"
#include "tumorankingtable.h"
#include "tumotest.h"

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
    void cancelledTeamNameIsEmpty();
    void readOnlyTableHasNoMenu();
    void onlyTheTeamColumnEdits();

private:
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
    qRegisterMetaType<QList<int>>();
    ScriptedPrompter::current()->reset();
}

void TestTuMoRankingTable::emptyRankingCutsTheTable()
{
    TuMoRankingTable table(nullptr, 1);
    table.update(sample());
    QCOMPARE(table.rowCount(), 2);
    table.update(TuMoRankingList());
    QCOMPARE(table.rowCount(), 0);
}

void TestTuMoRankingTable::entryWithoutGamesShowsEmptyCounters()
{
    TuMoRankingTable table(nullptr, 1);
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
    table.setTeams(KesuDBList<TuMoTeamData>(QList<TuMoTeamData>{team}));
    QSignalSpy mapped(&table, &TuMoRankingTable::map);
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
    table.setSelectionMode(QAbstractItemView::MultiSelection);
    table.selectRow(0);
    table.selectRow(1);
    QCOMPARE(table.contextMenuTexts(), (QStringList{QStringLiteral("Außer Konkurrenz"), QStringLiteral("reguläres Team")}));
    QSignalSpy marked(&table, &TuMoRankingTable::markOOC);
    table.runContextAction(QStringLiteral("Außer Konkurrenz"));
    QCOMPARE(marked.at(0).at(0).value<QList<int>>(), (QList<int>{1, 2}));

    table.clearSelection();
    table.item(1, 0)->setText(QStringLiteral("2"));
    table.selectRow(1);
    QCOMPARE(table.contextMenuTexts(), QStringList{QStringLiteral("reguläres Team")});
    table.clearSelection();
    table.selectRow(0);
    QCOMPARE(table.contextMenuTexts().last(), QStringLiteral("Teamname"));
}

void TestTuMoRankingTable::cancelledTeamNameIsEmpty()
{
    TuMoRankingTable table(nullptr, 1);
    table.update(sample());
    table.selectRow(0);
    QSignalSpy named(&table, &TuMoRankingTable::teamName);
    ScriptedPrompter::current()->answerCancel();
    table.runContextAction(QStringLiteral("Teamname"));
    QCOMPARE(named.size(), 1);
    QCOMPARE(named.at(0), (QList<QVariant>{1, QString()}));
    QCOMPARE(ScriptedPrompter::current()->last().text, QStringLiteral("Teamname für  <b>Nord 1</b>"));
}

void TestTuMoRankingTable::readOnlyTableHasNoMenu()
{
    TuMoRankingTable table(nullptr, 1);
    table.setEditable(false);
    table.update(sample());
    table.selectRow(0);
    QVERIFY(table.contextMenuTexts().isEmpty());
}

void TestTuMoRankingTable::onlyTheTeamColumnEdits()
{
    TuMoRankingTable table(nullptr, 1);
    table.update(sample());
    table.show();
    table.setCurrentCell(0, 0);
    QTest::keyClick(&table, 'N');
    QVERIFY(!table.indexWidget(table.model()->index(0, 0)));
    TuMoTeamData team;
    team.setName(QStringLiteral("Ost 1"));
    team.id = 42;
    table.setTeams(KesuDBList<TuMoTeamData>(QList<TuMoTeamData>{team}));
    table.setCurrentCell(0, 3);
    QTest::keyClick(&table, '1');
    QVERIFY(!table.indexWidget(table.model()->index(0, 3)));
    table.setCurrentCell(0, 0);
    QTest::keyClick(&table, 'O');
    QVERIFY(table.indexWidget(table.model()->index(0, 0)));
}

TUMO_TEST_MAIN(TestTuMoRankingTable)
#include "tst_tumorankingtable.moc"
