/*
 * Checks TuMoRankingList and TuMoRankingEntry. Matches built by parseMatch are added to a list
 * through addToRanking, the list is sorted, and describe or order turns it into one string to
 * compare with the expected table. Lines are also built directly with team() and placed with add,
 * setFixedResult and merge, to check how lines of the same team are found and summed, how fixed
 * places stay put and how placeholder lines fill gaps. The last tests render the list with toHtml,
 * with and without a TuMoRankingPoints system, and compare the markup.
 */
#include "fakematchcontext.h"
#include "tumomatch.h"
#include "tumorankinglist.h"
#include "tumorankingpoints.h"
#include "tumocoretest.h"

#include <QLoggingCategory>

namespace {

// One match as "team1-team2 score flags": teams in template form ("3", "W1"), the score
// "g1:g2" of regular time or "-" for none, flags "D" decisive, "F1"/"F2" condition 1 on
// team 1/2.
TuMoMatch parseMatch(FakeMatchContext *competition, int number, const QString &description)
{
    // Split at blanks: word 0 holds the team pair, word 1 the score and any further words the
    // flags.
    const QStringList words = description.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList teams = words.at(0).split(QLatin1Char('-'));
    TuMoMatch match(competition, number);
    match.setTeam1(TuMoMatch::parseTeamRef(teams.at(0)));
    match.setTeam2(TuMoMatch::parseTeamRef(teams.at(1)));
    // The score goes into SecondHalf, the regular-time stage, so with no later stage entered it is
    // the final score.
    if (words.size() > 1 && words.at(1) != QLatin1String("-"))
        match.setResult(words.at(1), TuMoMatch::SecondHalf);
    // Flags may come in any order; an unknown word is ignored. F1 and F2 set condition 1, which
    // forfeits the flagged team's result to 0:5.
    for (int i = 2; i < words.size(); ++i) {
        if (words.at(i) == QLatin1String("D"))
            match.setDecisive(true);
        else if (words.at(i) == QLatin1String("F1"))
            match.setTeamCondition1(1);
        else if (words.at(i) == QLatin1String("F2"))
            match.setTeamCondition2(1);
    }
    return match;
}

// "name place gGames won-drawn-lost for:against pPoints [bBeaten…]" per entry, "|" between.
QString describe(const TuMoRankingList &list)
{
    QStringList lines;
    for (const TuMoRankingEntry &e : list) {
        // place is 0 until sort assigns places, which is why the expectations for unsorted lists
        // read "T1 0".
        QString line = QStringLiteral("%1 %2 g%3 %4-%5-%6 %7:%8 p%9")
                           .arg(e.name)
                           .arg(e.place)
                           .arg(e.games)
                           .arg(e.won)
                           .arg(e.drawn)
                           .arg(e.lost)
                           .arg(e.goalsFor)
                           .arg(e.goalsAgainst)
                           .arg(e.points());
        // beaten holds the refs of teams this line beat in decisive matches, so slot 2 shows as "
        // b-2".
        for (int ref : e.beaten)
            line += QStringLiteral(" b%1").arg(ref);
        if (e.fixed)
            line += QStringLiteral(" fixed");
        lines << line;
    }
    return lines.join(QLatin1Char('|'));
}

// "name place" per entry.
QString order(const TuMoRankingList &list)
{
    QStringList lines;
    for (const TuMoRankingEntry &e : list)
        lines << QStringLiteral("%1 %2").arg(e.name).arg(e.place);
    return lines.join(QLatin1Char('|'));
}

// A team line with `won` wins 1:0, `drawn` draws 0:0 and `lost` losses 0:1.
TuMoRankingEntry team(int slot, int won, int drawn = 0, int lost = 0)
{
    // ref is the negated slot, as parseTeamRef gives it, and teamID is 100 plus the slot, so
    // team(3, 2) is ref -3, ID 103, two games at 2:0 and 6 points.
    TuMoRankingEntry e;
    e.ref = -slot;
    e.teamID = 100 + slot;
    e.name = QStringLiteral("T%1").arg(slot);
    e.won = won;
    e.drawn = drawn;
    e.lost = lost;
    e.games = won + drawn + lost;
    e.goalsFor = won;
    e.goalsAgainst = lost;
    return e;
}

TuMoRankingPoints pointsSystem(const QString &name, const QString &points, int type)
{
    TuMoRankingPoints system;
    system.setName(name);
    system.setPoints(points);
    system.setType(type);
    return system;
}

// Opening tag of every toHtml table, shared by the expected strings.
const QString tableHead = QStringLiteral(
    "<table class=\"ranking\" width=\"100%\" cellspacing=\"0\" cellpadding=\"2\" border=\"0\">\n");

} // namespace

class TestTuMoRankingList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void matchesRankWithTheTieBreaks_data();
    void matchesRankWithTheTieBreaks();
    void sortLeavesFixedEntriesInPlace();
    void bonusPointsCount();
    void setFixedResultPlacesAndDisplaces_data();
    void setFixedResultPlacesAndDisplaces();
    void refusedFixedPlaceKeepsTheTeam();
    void mergeKeepsFixedPositions();
    void entryMergeAddsOnlyTheSameTeam();
    void addFindsTeamsAfterTheListChanged();
    void goalsText_data();
    void goalsText();
    void resultsAndCompleteness_data();
    void resultsAndCompleteness();
    void htmlFullTable();
    void htmlCompactTableWithPoints();
    void htmlPointsColumn_data();
    void htmlPointsColumn();
    void htmlPointsFollowSharedPlaces();
    void htmlEscapesNamesAndShowsLogos();
};

void TestTuMoRankingList::matchesRankWithTheTieBreaks_data()
{
    // expected is describe() after sort; outSlots are slots the competition marks as out of
    // competition, and ignoreMarks tells the competition to disregard those marks.
    QTest::addColumn<QStringList>("matches");
    QTest::addColumn<QList<int>>("outSlots");
    QTest::addColumn<bool>("ignoreMarks");
    QTest::addColumn<QString>("expected");
    const QList<int> none;

    // A win gives 3 points and a draw 1 each; equal records share a place.
    QTest::newRow("draw: one point each, shared place")
        << QStringList{"1-2 3:3"} << none << false
        << "T1 1 g1 0-1-0 3:3 p1|T2 1 g1 0-1-0 3:3 p1";
    QTest::newRow("win: three points")
        << QStringList{"2-1 1:2"} << none << false
        << "T1 1 g1 1-0-0 2:1 p3|T2 2 g1 0-0-1 1:2 p0";
    QTest::newRow("games add up")
        << QStringList{"1-2 2:1", "2-1 3:3"} << none << false
        << "T1 1 g2 1-1-0 5:4 p4|T2 2 g2 0-1-1 4:5 p1";
    // A match without a result still counts as a game but adds no points or goals.
    QTest::newRow("game without result")
        << QStringList{"1-2 -"} << none << false
        << "T1 1 g1 0-0-0 0:0 p0|T2 1 g1 0-0-0 0:0 p0";
    // A forfeit counts as 5:0 for the other team, whether or not goals were entered.
    QTest::newRow("forfeit without result: 5:0 win")
        << QStringList{"1-2 - F1"} << none << false
        << "T2 1 g1 1-0-0 5:0 p3|T1 2 g1 0-0-1 0:5 p0";
    QTest::newRow("forfeit of the winner")
        << QStringList{"1-2 4:1 F1"} << none << false
        << "T2 1 g1 1-0-0 5:0 p3|T1 2 g1 0-0-1 0:5 p0";
    // A decisive match is not counted as a game: only the winner's beaten list gets the loser's
    // ref, and a decisive draw records nothing.
    QTest::newRow("decisive: no game, only who beat whom")
        << QStringList{"1-2 1:0 D"} << none << false
        << "T1 1 g0 0-0-0 0:0 p0 b-2|T2 2 g0 0-0-0 0:0 p0";
    QTest::newRow("decisive draw records nothing")
        << QStringList{"1-2 1:1 D"} << none << false
        << "T1 1 g0 0-0-0 0:0 p0|T2 1 g0 0-0-0 0:0 p0";
    // Who beat whom in a decisive match comes before points, so T1 with 0 points ranks above T2
    // with 3.
    QTest::newRow("decisive win outranks points")
        << QStringList{"2-1 3:0", "1-2 1:0 D"} << none << false
        << "T1 1 g1 0-0-1 0:3 p0 b-2|T2 2 g1 1-0-0 3:0 p3";
    QTest::newRow("decisive win of the second team")
        << QStringList{"1-2 3:0", "1-2 0:1 D"} << none << false
        << "T2 1 g1 0-0-1 0:3 p0 b-1|T1 2 g1 1-0-0 3:0 p3";
    // Head-to-head comes first, so the order is not transitive: the outcome of a circle
    // depends on the order in which the exchange sort meets the teams.
    QTest::newRow("circle A>B>C>A, teams met as 1 2 3")
        << QStringList{"1-2 1:0 D", "2-3 1:0 D", "3-1 1:0 D"} << none << false
        << "T3 1 g0 0-0-0 0:0 p0 b-1|T1 2 g0 0-0-0 0:0 p0 b-2|T2 3 g0 0-0-0 0:0 p0 b-3";
    QTest::newRow("circle A>B>C>A, teams met as 2 3 1")
        << QStringList{"2-3 1:0 D", "3-1 1:0 D", "1-2 1:0 D"} << none << false
        << "T1 1 g0 0-0-0 0:0 p0 b-2|T2 2 g0 0-0-0 0:0 p0 b-3|T3 3 g0 0-0-0 0:0 p0 b-1";
    QTest::newRow("circle with a fourth team on points")
        << QStringList{"1-2 1:0 D", "2-3 1:0 D", "3-1 1:0 D", "4-1 2:0"} << none << false
        << "T4 1 g1 1-0-0 2:0 p3|T3 2 g0 0-0-0 0:0 p0 b-1|T1 3 g1 0-0-1 0:2 p0 b-2"
           "|T2 4 g0 0-0-0 0:0 p0 b-3";
    // Teams with equal records stay in slot order, T1 before T2, even though T2 is team 1 of the
    // match.
    QTest::newRow("no games: lower slot first, shared place")
        << QStringList{"2-1 -"} << none << false
        << "T1 1 g1 0-0-0 0:0 p0|T2 1 g1 0-0-0 0:0 p0";
    // At equal points, no result ranks above a loss; T3 and T4 share place 2, so the next place is
    // 4.
    QTest::newRow("equal points: not played ranks above played and lost")
        << QStringList{"1-2 0:2", "3-4 -"} << none << false
        << "T2 1 g1 1-0-0 2:0 p3|T3 2 g1 0-0-0 0:0 p0|T4 2 g1 0-0-0 0:0 p0|T1 4 g1 0-0-1 0:2 p0";
    // Goal difference is compared first, then goals scored: T2 (4:2) and T1 (3:1) are both +2, and
    // T2 is ahead on 4 goals; in the next row T1 at 5:4 (+1) falls behind T2 at 2:0 (+2).
    QTest::newRow("goal difference, then goals scored")
        << QStringList{"1-3 3:1", "2-4 4:2"} << none << false
        << "T2 1 g1 1-0-0 4:2 p3|T1 2 g1 1-0-0 3:1 p3|T4 3 g1 0-0-1 2:4 p0|T3 4 g1 0-0-1 1:3 p0";
    QTest::newRow("better goal difference beats more goals")
        << QStringList{"1-3 5:4", "2-4 2:0"} << none << false
        << "T2 1 g1 1-0-0 2:0 p3|T1 2 g1 1-0-0 5:4 p3|T3 3 g1 0-0-1 4:5 p0|T4 4 g1 0-0-1 0:2 p0";
    QTest::newRow("equal record shares a place")
        << QStringList{"1-3 2:0", "2-4 2:0"} << none << false
        << "T1 1 g1 1-0-0 2:0 p3|T2 1 g1 1-0-0 2:0 p3|T3 3 g1 0-0-1 0:2 p0|T4 3 g1 0-0-1 0:2 p0";
    // A team out of competition takes its matches with it: the 1-2 game counts for neither side,
    // so T1 has one game.
    QTest::newRow("out of competition: a played match counts for nobody")
        << QStringList{"1-2 2:0", "1-3 1:0"} << QList<int>{2} << false
        << "T1 1 g1 1-0-0 1:0 p3|T3 2 g1 0-0-1 0:1 p0";
    // While no result exists at all, the marked team stays listed, with " (AK)" after its name.
    QTest::newRow("out of competition: listed while nothing is played")
        << QStringList{"1-2 -"} << QList<int>{2} << false
        << "T1 1 g1 0-0-0 0:0 p0|T2 (AK) 1 g1 0-0-0 0:0 p0";
    QTest::newRow("out of competition: dropped once results exist")
        << QStringList{"1-3 1:0", "1-2 -"} << QList<int>{2} << false
        << "T1 1 g2 1-0-0 1:0 p3|T3 2 g1 0-0-1 0:1 p0";
    // With the marks ignored, T2 is ranked like any other team and its game counts for T1 as well.
    QTest::newRow("out of competition ignored by the competition")
        << QStringList{"1-2 2:0", "1-3 1:0"} << QList<int>{2} << true
        << "T1 1 g2 2-0-0 3:0 p6|T3 2 g1 0-0-1 0:1 p0|T2 3 g1 0-0-1 0:2 p0";
    // All symbolic teams share one placeholder line, named after the first one met, with no games
    // counted.
    QTest::newRow("symbolic teams: one placeholder named after the first")
        << QStringList{"W1-W2 -", "L1-L2 -"} << none << false
        << "Gewinner Spiel 1 1 g0 0-0-0 0:0 p0";
    // The first real team added takes over the placeholder's line, and no placeholder line is
    // left.
    QTest::newRow("a real team takes the placeholder's position")
        << QStringList{"W1-W2 -", "3-4 1:0"} << none << false
        << "T3 1 g1 1-0-0 1:0 p3|T4 2 g1 0-0-1 0:1 p0";
}

void TestTuMoRankingList::matchesRankWithTheTieBreaks()
{
    QFETCH(QStringList, matches);
    QFETCH(QList<int>, outSlots);
    QFETCH(bool, ignoreMarks);
    QFETCH(QString, expected);
    FakeMatchContext competition;
    // Out-of-competition marks are kept by ref, the negated slot.
    for (int slot : outSlots)
        competition.outOfCompetition.append(-slot);
    competition.ignoreOutOfCompetition = ignoreMarks;

    TuMoRankingList list;
    for (int i = 0; i < matches.size(); ++i)
        parseMatch(&competition, i + 1, matches.at(i)).addToRanking(list);
    list.sort();
    QCOMPARE(describe(list), expected);
    // Every line keeps its team ID, also when a decisive match brought the team in.
    for (const TuMoRankingEntry &e : list)
        QCOMPARE(e.teamID, e.ref == 0 ? 0 : 100 - e.ref);
}

void TestTuMoRankingList::sortLeavesFixedEntriesInPlace()
{
    TuMoRankingList list;
    // Without a fixed place T1, with three losses, would be last; fixed at 3 it stays there while
    // the others sort around it, and T4 ends up below it.
    list.add(team(1, 0, 0, 3));
    list.add(team(2, 3));
    list.add(team(3, 2));
    list.add(team(4, 1));
    // team(1, 0) adds no games, so this only moves T1's own line to place 3 and marks it as fixed.
    QVERIFY(list.setFixedResult(3, team(1, 0)));
    list.sort();
    QCOMPARE(describe(list),
             QStringLiteral("T2 1 g3 3-0-0 3:0 p9|T3 2 g2 2-0-0 2:0 p6|T1 3 g3 0-0-3 0:3 p0 fixed"
                            "|T4 4 g1 1-0-0 1:0 p3"));
    QVERIFY(list.hasFixed());

    // Equal neighbours share a place, a fixed neighbour never does.
    TuMoRankingList equal;
    equal.add(team(1, 1));
    equal.add(team(2, 1));
    equal.add(team(3, 1));
    equal.sort();
    QCOMPARE(order(equal), QStringLiteral("T1 1|T2 1|T3 1"));
    QVERIFY(!equal.hasFixed());
    QVERIFY(equal.setFixedResult(2, team(2, 0)));
    equal.sort();
    // With T2 fixed at 2, neither neighbour shares its place, so T3 drops to 3.
    QCOMPARE(order(equal), QStringLiteral("T1 1|T2 2|T3 3"));
}

void TestTuMoRankingList::bonusPointsCount()
{
    TuMoRankingList list;
    list.add(team(1, 1));
    TuMoRankingEntry withBonus = team(2, 0, 0, 1);
    list.add(withBonus);
    // The bonus is set on the stored line and adds to the points, giving T2 4 points from no wins,
    // enough to rank above T1's 3.
    list[1].bonus = 4;
    // Merging never adds bonus points up.
    withBonus.bonus = 10;
    // The second add sums the games into two losses, while the stored bonus stays 4.
    list.add(withBonus);
    list.sort();
    QCOMPARE(describe(list), QStringLiteral("T2 1 g2 0-0-2 0:2 p4|T1 2 g1 1-0-0 1:0 p3"));
}

void TestTuMoRankingList::setFixedResultPlacesAndDisplaces_data()
{
    QTest::addColumn<int>("place");
    QTest::addColumn<int>("slot");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QString>("expected");
    // The list holds T1 (2 wins), T2 (1 win), T3 (no game) before each case.
    QTest::newRow("own line moves to the fixed place, the displaced team takes it")
        << 1 << 2 << true << "T2 0 g2 2-0-0 2:0 p6 fixed|T1 0 g2 2-0-0 2:0 p6|T3 0 g0 0-0-0 0:0 p0";
    QTest::newRow("displaced team with games takes the free line")
        << 2 << 3 << true << "T1 0 g2 2-0-0 2:0 p6|T3 0 g1 1-0-0 1:0 p3 fixed|T2 0 g1 1-0-0 1:0 p3";
    // Place 5 of a three-line list adds an empty line at 4 before the fixed entry.
    QTest::newRow("beyond the end: empty lines fill the gap")
        << 5 << 9 << true
        << "T1 0 g2 2-0-0 2:0 p6|T2 0 g1 1-0-0 1:0 p3|T3 0 g0 0-0-0 0:0 p0| 0 g0 0-0-0 0:0 p0"
           "|T9 0 g1 1-0-0 1:0 p3 fixed";
    // T9 is new, so T3, which held place 3 with no games, has no line to move to and is removed.
    QTest::newRow("displaced team without games is dropped")
        << 3 << 9 << true << "T1 0 g2 2-0-0 2:0 p6|T2 0 g1 1-0-0 1:0 p3|T9 0 g1 1-0-0 1:0 p3 fixed";
    // Places count from 1; place 0 is refused and the list is left unchanged.
    QTest::newRow("place 0") << 0 << 9 << false
        << "T1 0 g2 2-0-0 2:0 p6|T2 0 g1 1-0-0 1:0 p3|T3 0 g0 0-0-0 0:0 p0";
}

void TestTuMoRankingList::setFixedResultPlacesAndDisplaces()
{
    QFETCH(int, place);
    QFETCH(int, slot);
    QFETCH(bool, placed);
    QFETCH(QString, expected);
    TuMoRankingList list;
    list.add(team(1, 2));
    list.add(team(2, 1));
    list.add(team(3, 0));
    QCOMPARE(list.setFixedResult(place, team(slot, 1)), placed);
    QCOMPARE(describe(list), expected);
}

void TestTuMoRankingList::refusedFixedPlaceKeepsTheTeam()
{
    TuMoRankingList list;
    list.add(team(1, 2));
    list.add(team(2, 1));
    list.add(team(3, 1));
    // T2 is fixed in the line it already holds, keeping its 1 win.
    QVERIFY(list.setFixedResult(2, team(2, 0)));
    const QString before = describe(list);
    // Place 2 is held by T2: T3 is refused and keeps its own line.
    QVERIFY(!list.setFixedResult(2, team(3, 0)));
    QCOMPARE(describe(list), before);
    QVERIFY(describe(list).contains(QStringLiteral("T3 0 g1 1-0-0 1:0 p3")));

    // A fixed place held by an undecided team can be taken.
    TuMoRankingList open;
    // A default entry (ref 0) fixes place 1 for an undecided team, which a real team may then
    // replace.
    QVERIFY(open.setFixedResult(1, TuMoRankingEntry()));
    QVERIFY(open.setFixedResult(1, team(5, 1)));
    QCOMPARE(describe(open), QStringLiteral("T5 0 g1 1-0-0 1:0 p3 fixed"));
}

void TestTuMoRankingList::mergeKeepsFixedPositions()
{
    TuMoRankingList day1;
    day1.add(team(1, 1));
    day1.add(team(2, 0, 0, 1));
    TuMoRankingList day2;
    day2.add(team(3, 1));
    // As in setFixedResultPlacesAndDisplaces, place 3 of a one-line list gives day 2 an empty line
    // at 2 and T2 fixed at 3.
    QVERIFY(day2.setFixedResult(3, team(2, 1)));
    day1.merge(day2);
    // T2 leaves its line for the fixed place 3 with both days' games, T3 moves into the
    // freed line, and day 2's empty line comes along as a placeholder.
    QCOMPARE(describe(day1),
             QStringLiteral("T1 0 g1 1-0-0 1:0 p3|T3 0 g1 1-0-0 1:0 p3|T2 0 g2 1-0-1 1:1 p3 fixed"
                            "| 0 g0 0-0-0 0:0 p0"));
}

// Teams are found by their reference however the list changed since they were added:
// placeholders taken over one after another, sorting, a line changed in place, fixed
// places, clearing.
void TestTuMoRankingList::addFindsTeamsAfterTheListChanged()
{
    TuMoRankingList list;
    QVERIFY(list.setFixedResult(4, team(4, 0)));
    // Three free placeholders: the first three teams take them in order, the next one is
    // appended, and a placeholder of its own merges into none of them.
    list.add(team(1, 1));
    list.add(team(2, 0, 1));
    list.add(team(3, 0, 0, 1));
    list.add(team(5, 1));
    // T2 again is found by its ref and summed into its line: 1 draw plus 1 win.
    list.add(team(2, 1));
    TuMoRankingEntry placeholder;
    placeholder.games = 1;
    // A placeholder has ref 0 and is appended as its own line, keeping its one game.
    list.add(placeholder);
    QCOMPARE(describe(list), QStringLiteral("T1 0 g1 1-0-0 1:0 p3|T2 0 g2 1-1-0 1:0 p4|T3 0 g1 0-0-1 0:1 p0"
                                            "|T4 0 g0 0-0-0 0:0 p0 fixed|T5 0 g1 1-0-0 1:0 p3| 0 g1 0-0-0 0:0 p0"));
    // contains looks only at the ref, not at the counts.
    QVERIFY(list.contains(team(5, 0)));
    QVERIFY(!list.contains(team(6, 0)));

    list.sort();
    // After sorting, T3 and T4 are still found by ref in their new lines, and T4's fixed line
    // takes the win too.
    list.add(team(3, 1));
    list.add(team(4, 1));
    // Changing the first line's ref in place changes the ref it is found by, so T7 is summed into
    // it.
    list[0].ref = -7;
    list[0].name = QStringLiteral("T7");
    list.add(team(7, 1));
    // T2's old line is T7's now: T2 comes back in the placeholder's line.
    list.add(team(2, 1));
    QCOMPARE(describe(list), QStringLiteral("T7 1 g3 2-1-0 2:0 p7|T1 2 g1 1-0-0 1:0 p3|T5 2 g1 1-0-0 1:0 p3"
                                            "|T4 4 g1 1-0-0 1:0 p3 fixed|T2 0 g1 1-0-0 1:0 p3|T3 6 g2 1-0-1 1:1 p3"));

    // clear removes every line, fixed ones included, so T7 starts again in a single line.
    list.clear();
    QVERIFY(!list.contains(team(7, 0)));
    list.add(team(7, 1));
    list.add(team(7, 1));
    QCOMPARE(describe(list), QStringLiteral("T7 0 g2 2-0-0 2:0 p6"));
}

void TestTuMoRankingList::entryMergeAddsOnlyTheSameTeam()
{
    TuMoRankingEntry a = team(1, 1);
    a.place = 4;
    a.bonus = 2;
    a.name.clear();
    TuMoRankingEntry b = team(1, 0, 1, 1);
    b.teamID = 999;
    b.bonus = 7;
    b.place = 1;
    b.fixed = true;
    b.outOfCompetition = true;
    b.beaten = {-3};
    b.logo = QImage(2, 2, QImage::Format_ARGB32);
    // += sums the counts and the beaten list and takes over the fixed and out-of-competition
    // marks. It keeps its own team ID, place, bonus and logo, and fills only the empty name from
    // the other entry.
    a += b;
    QCOMPARE(a.games, 3);
    QCOMPARE(a.won, 1);
    QCOMPARE(a.drawn, 1);
    QCOMPARE(a.lost, 1);
    QCOMPARE(a.goalsFor, 1);
    QCOMPARE(a.goalsAgainst, 1);
    QCOMPARE(a.beaten, QList<int>{-3});
    QVERIFY(a.fixed);
    QVERIFY(a.outOfCompetition);
    QCOMPARE(a.name, QStringLiteral("T1"));
    QCOMPARE(a.teamID, 101);
    QCOMPARE(a.place, 4);
    QCOMPARE(a.bonus, 2);
    QVERIFY(a.logo.isNull());

    TuMoRankingEntry named = team(1, 1);
    named.name = QStringLiteral("Eigener Name");
    // A name that is already set is kept.
    named += team(1, 1);
    QCOMPARE(named.name, QStringLiteral("Eigener Name"));

    TuMoRankingEntry other = team(2, 1);
    const TuMoRankingEntry before = other;
    // Entries of different teams do not merge: the counts stay as they were.
    other += team(1, 5);
    QCOMPARE(other.games, before.games);
    QCOMPARE(other.won, before.won);

    // clear resets the entry to a default one: ref 0, no games, no name, not fixed.
    other.clear();
    QCOMPARE(other.ref, 0);
    QCOMPARE(other.games, 0);
    QVERIFY(other.name.isEmpty());
    QVERIFY(!other.isFixed());
}

void TestTuMoRankingList::goalsText_data()
{
    QTest::addColumn<int>("won");
    QTest::addColumn<int>("games");
    QTest::addColumn<QString>("text");
    // With no win and no goals, ":" is shown whether the line counts no game or one; team(1, 2)
    // scores 2:0.
    QTest::newRow("no games") << 0 << 0 << ":";
    QTest::newRow("game without result") << 0 << 1 << ":";
    QTest::newRow("played") << 2 << 2 << "2 : 0";
}

void TestTuMoRankingList::goalsText()
{
    QFETCH(int, won);
    QFETCH(int, games);
    QFETCH(QString, text);
    TuMoRankingEntry e = team(1, won);
    e.games = games;
    QCOMPARE(e.goalsText(), text);
}

void TestTuMoRankingList::resultsAndCompleteness_data()
{
    QTest::addColumn<QStringList>("matches");
    QTest::addColumn<bool>("noResults");
    QTest::addColumn<bool>("complete");
    // An empty list counts as having no results and as complete; decisive-only matches count
    // neither as results nor as complete.
    QTest::newRow("empty") << QStringList{} << true << true;
    QTest::newRow("nothing played") << QStringList{"1-2 -"} << true << false;
    QTest::newRow("all played") << QStringList{"1-2 1:0", "3-4 2:2"} << false << true;
    QTest::newRow("first played, one game open") << QStringList{"1-2 1:0", "1-3 -"} << false << false;
    QTest::newRow("only the last played") << QStringList{"1-2 -", "3-4 1:0"} << false << false;
    // hasNoResults stays true here, though T3 and T4 have a result, while the row before, with its
    // result in the last lines, gives false.
    QTest::newRow("only a middle team played")
        << QStringList{"1-2 -", "3-4 1:0", "5-6 -"} << true << false;
    QTest::newRow("decisive only") << QStringList{"1-2 1:0 D"} << true << false;
}

void TestTuMoRankingList::resultsAndCompleteness()
{
    QFETCH(QStringList, matches);
    QFETCH(bool, noResults);
    QFETCH(bool, complete);
    FakeMatchContext competition;
    TuMoRankingList list;
    for (int i = 0; i < matches.size(); ++i)
        parseMatch(&competition, i + 1, matches.at(i)).addToRanking(list);
    QCOMPARE(list.hasNoResults(), noResults);
    QCOMPARE(list.isComplete(), complete);
}

void TestTuMoRankingList::htmlFullTable()
{
    FakeMatchContext competition;
    TuMoRankingList list;
    parseMatch(&competition, 1, "1-2 2:1").addToRanking(list);
    parseMatch(&competition, 2, "3-4 -").addToRanking(list);
    list.sort();
    const QString f = QStringLiteral("<font color=\"#000000\">");
    QString html = QStringLiteral("<p>vorher</p>");
    // toHtml appends to the given string; 101 is T1's team ID, and that line gets a yellow
    // background with every cell in a black font tag.
    list.toHtml(html, 101, -1, nullptr);
    // T3 and T4 share place 2, so their place cells are empty, and T2 after them is shown as 4.
    const QString expected = QStringLiteral("<p>vorher</p>") + tableHead
        + "<thead><tr><th></th><th width=\"40%\"></th><th>Sp.</th><th>s</th><th>u</th><th>n</th>"
          "<th>Pkt.</th><th>Tore</th><th>Diff.</th></tr></thead><tbody>\n"
        + "<tr bgcolor=\"yellow\"><td align=\"right\"><b>" + f + "1.</b></td><td valign=\"middle\">" + f
        + "&nbsp;T1</td><td align=\"center\">" + f + "1</td><td align=\"center\">" + f
        + "1</td><td align=\"center\">" + f + "0</td><td align=\"center\">" + f
        + "0</td><td align=\"center\">" + f + "3</td><td align=\"center\">" + f + "2 : " + f
        + "1</td><td align=\"center\">" + f + "1</td></tr>\n"
        + "<tr><td></td><td valign=\"middle\">&nbsp;T3</td><td align=\"center\">0</td>"
          "<td align=\"center\">0</td><td align=\"center\">0</td><td align=\"center\">0</td>"
          "<td align=\"center\">0</td><td align=\"center\">0 : 0</td><td align=\"center\">0</td></tr>\n"
        + "<tr><td></td><td valign=\"middle\">&nbsp;T4</td><td align=\"center\">0</td>"
          "<td align=\"center\">0</td><td align=\"center\">0</td><td align=\"center\">0</td>"
          "<td align=\"center\">0</td><td align=\"center\">0 : 0</td><td align=\"center\">0</td></tr>\n"
        + "<tr><td align=\"right\"><b>4.</b></td><td valign=\"middle\">&nbsp;T2</td>"
          "<td align=\"center\">1</td><td align=\"center\">0</td><td align=\"center\">0</td>"
          "<td align=\"center\">1</td><td align=\"center\">0</td><td align=\"center\">1 : 2</td>"
          "<td align=\"center\">-1</td></tr>\n"
        + "</tbody> </table>\n";
    QCOMPARE(html, expected);
}

void TestTuMoRankingList::htmlCompactTableWithPoints()
{
    TuMoRankingList list;
    list.add(team(1, 2));
    list.add(team(2, 1));
    // A fixed place switches toHtml to the compact table of place, name and points, with the
    // places centred.
    QVERIFY(list.setFixedResult(2, team(2, 0)));
    list.sort();
    // Type 0 with the points "3;2;1" gives 3 to place 1 and 2 to place 2.
    const TuMoRankingPoints system = pointsSystem("Deutschlandpokal", "3;2;1", 0);
    QString html;
    list.toHtml(html, -1, -1, &system);
    const QString expected = tableHead
        + "<thead><tr><th width=\"10%\"></th><th></th><th class=\"points\">Punkte</th></tr></thead>"
          "<tbody>\n"
          "<tr><td align=\"center\"><b>1.</b></td><td valign=\"middle\">&nbsp;T1</td>"
          "<td class=\"points\" align=\"center\">3</td></tr>"
          "<tr><td align=\"center\"><b>2.</b></td><td valign=\"middle\">&nbsp;T2</td>"
          "<td class=\"points\" align=\"center\">2</td></tr>"
          "</tbody> </table>\n";
    QCOMPARE(html, expected);
}

void TestTuMoRankingList::htmlPointsColumn_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("points");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<bool>("shown");
    // The points column appears only for type 0 with both a name and points, and only when every
    // match has a result; a trailing separator changes nothing.
    QTest::newRow("extra points by place") << "EM" << "3;2;1" << 0 << true << true;
    QTest::newRow("trailing separator") << "EM" << "3;2;1;" << 0 << true << true;
    QTest::newRow("a game lacks its result") << "EM" << "3;2;1" << 0 << false << false;
    QTest::newRow("bonus points system") << "Swiss" << "3;2;1" << 1 << true << false;
    QTest::newRow("system without name") << "" << "3;2;1" << 0 << true << false;
    QTest::newRow("system without points") << "EM" << "" << 0 << true << false;
}

void TestTuMoRankingList::htmlPointsColumn()
{
    QFETCH(QString, name);
    QFETCH(QString, points);
    QFETCH(int, type);
    QFETCH(bool, complete);
    QFETCH(bool, shown);
    FakeMatchContext competition;
    TuMoRankingList list;
    parseMatch(&competition, 1, "1-2 3:0").addToRanking(list);
    parseMatch(&competition, 2, "3-4 1:0").addToRanking(list);
    parseMatch(&competition, 3, complete ? "1-3 2:0" : "1-3 -").addToRanking(list);
    list.sort();
    const TuMoRankingPoints system = pointsSystem(name, points, type);
    QString html;
    list.toHtml(html, -1, -1, &system);
    QCOMPARE(html.contains(QStringLiteral("<th class=\"points\">Punkte</th>")), shown);
    // When the column is shown there are four cells: the header and the three places that have
    // points.
    QCOMPARE(html.count(QStringLiteral("class=\"points\"")), shown ? 4 : 0);
    if (!shown)
        return;
    // T1 6, T3 3, T2 0 (0:3), T4 0 (0:1): places 1 to 4; place 4 lies beyond "3;2;1".
    const QStringList rows = html.split(QStringLiteral("</tr>\n"));
    // Four rows plus the closing tail after the last "</tr>\n".
    QCOMPARE(rows.size(), 5);
    QVERIFY(rows.at(0).contains(QStringLiteral("T1")));
    QVERIFY(rows.at(0).endsWith(QStringLiteral("<td class=\"points\" align=\"center\">3</td>")));
    QVERIFY(rows.at(1).endsWith(QStringLiteral("<td class=\"points\" align=\"center\">2</td>")));
    QVERIFY(rows.at(2).endsWith(QStringLiteral("<td class=\"points\" align=\"center\">1</td>")));
    QVERIFY(rows.at(3).contains(QStringLiteral("T2")));
    // T2's row ends with its goal difference, -3, and an empty points cell.
    QVERIFY(rows.at(3).endsWith(QStringLiteral("<td align=\"center\">-3</td><td></td>")));
}

void TestTuMoRankingList::htmlPointsFollowSharedPlaces()
{
    FakeMatchContext competition;
    TuMoRankingList list;
    parseMatch(&competition, 1, "1-3 2:0").addToRanking(list);
    parseMatch(&competition, 2, "2-4 2:0").addToRanking(list);
    list.sort();
    QCOMPARE(order(list), QStringLiteral("T1 1|T2 1|T3 3|T4 3"));
    const TuMoRankingPoints system = pointsSystem("EM", "3;2;1", 0);
    QString html;
    list.toHtml(html, -1, -1, &system);
    // Two teams share place 1 and both earn its points; place 2 is skipped.
    const QStringList rows = html.split(QStringLiteral("</tr>\n"));
    // T3 and T4 share place 3, so both get that place's 1.
    const QStringList values = {"3", "3", "1", "1"};
    for (int i = 0; i < values.size(); ++i) {
        QVERIFY2(rows.at(i).endsWith(QStringLiteral("<td class=\"points\" align=\"center\">%1</td>")
                                         .arg(values.at(i))),
                 qPrintable(rows.at(i)));
    }
}

void TestTuMoRankingList::htmlEscapesNamesAndShowsLogos()
{
    TuMoRankingList list;
    TuMoRankingEntry a = team(1, 1);
    a.name = QStringLiteral("<b>Müller & Söhne</b>");
    a.logo = QImage(8, 8, QImage::Format_ARGB32);
    a.logo.fill(Qt::red);
    list.add(a);
    list.add(team(2, 0, 0, 1));
    list.sort();
    // The name is HTML-escaped in both table forms, so the markup inside it never reaches the
    // page.
    const QString escaped = QStringLiteral("&lt;b&gt;Müller &amp; Söhne&lt;/b&gt;");

    QString full;
    list.toHtml(full, -1, -1, nullptr);
    QVERIFY(full.contains(QStringLiteral("&nbsp;") + escaped + QStringLiteral("</td>")));
    QVERIFY(!full.contains(QStringLiteral("<b>Müller")));
    // Only T1 has a logo, and its image comes before the name.
    QCOMPARE(full.count(QStringLiteral("<img")), 1);
    QVERIFY(full.indexOf(QStringLiteral("<img")) < full.indexOf(escaped));

    // Fixing T1 switches the output to the compact table, which escapes the name too.
    QVERIFY(list.setFixedResult(1, a));
    QString compact;
    list.toHtml(compact, -1, -1, nullptr);
    QVERIFY(compact.contains(QStringLiteral("<th width=\"10%\">")));
    QVERIFY(compact.contains(QStringLiteral("&nbsp;") + escaped + QStringLiteral("</td>")));
    QVERIFY(!compact.contains(QStringLiteral("<b>Müller")));
}

void TestTuMoRankingList::initTestCase()
{
    // The model's debug lines belong in the program's log, not in the test output.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

TUMO_CORE_TEST_MAIN(TestTuMoRankingList)
#include "tst_tumorankinglist.moc"
