/*
 * Checks TuMoMatch through Qt Test data-driven slots: each *_data slot fills a table of rows, and
 * its twin fetches one row, builds a match and compares what the match reports. The helpers
 * setStages and cards turn short strings into stage scores and card lists, so one table row can
 * describe a whole match. The tests cover team references read from template texts and their
 * display names, typed scores, condition levels raised by cards, and the final score with its
 * forfeit rules. They also cover the stored property rows, equality and fixture comparison, and
 * team data with and without a FakeMatchContext as competition.
 */
#include "fakematchcontext.h"
#include "tumomatch.h"
#include "tumocoretest.h"

#include <QLoggingCategory>

#include <climits>

namespace {

// Stage scores as "g1:g2;g1:g2;g1:g2;g1:g2"; an empty part leaves the stage unset and
// -1 marks a value not entered, so "3:-1" is a half-entered stage.
void setStages(TuMoMatch &match, const QString &stages)
{
    // Stages are counted from 0 by position, so "1:0;;3:2" sets stages 0 and 2 and leaves stage 1
    // unset; parts beyond StageCount are dropped.
    const QStringList parts = stages.split(QLatin1Char(';'));
    for (int stage = 0; stage < parts.size() && stage < TuMoMatch::StageCount; ++stage) {
        const QStringList goals = parts.at(stage).split(QLatin1Char(':'));
        // A part needs exactly one colon to count; QString::toInt gives 0 for text that is no
        // number and keeps a sign, so "-1" stores the not-entered value.
        if (goals.size() == 2)
            match.setStageResult(stage, goals.at(0).toInt(), goals.at(1).toInt());
    }
}

// Card kinds as "3,5".
QList<TuMoMatchCard> cards(const QString &kinds)
{
    QList<TuMoMatchCard> list;
    // Qt::SkipEmptyParts makes an empty string give an empty list, so a row with "" means no cards
    // at all.
    const QStringList parts = kinds.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Only the kind is read by the condition tests; player and reason are the same fixed texts for
    // every card.
    for (const QString &kind : parts)
        list.append({kind.toInt(), QStringLiteral("Spieler"), QStringLiteral("Grund")});
    return list;
}

using Score = QPair<int, int>;

} // namespace

// Qt Test runs each private slot once, and a slot with a _data twin once per row of that table,
// fetching the row's columns with QFETCH.
class TestTuMoMatch : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase before any other slot, wherever it is declared or defined.
    void initTestCase();
    void parseTeamRefReadsTemplateTexts_data();
    void parseTeamRefReadsTemplateTexts();
    void teamRefTextNamesUndecidedTeams_data();
    void teamRefTextNamesUndecidedTeams();
    void symbolicTeamsAreWinnersLosersAndGroupPlaces_data();
    void symbolicTeamsAreWinnersLosersAndGroupPlaces();
    void setFromTemplateParsesALine_data();
    void setFromTemplateParsesALine();
    void setResultTakesTypedScores_data();
    void setResultTakesTypedScores();
    void setResultRefusesStagesOutsideTheMatch();
    void conditionLevelRisesWithCards_data();
    void conditionLevelRisesWithCards();
    void finalScoreAppliesStagesAndForfeits_data();
    void finalScoreAppliesStagesAndForfeits();
    void goalsCarryAcrossStages_data();
    void goalsCarryAcrossStages();
    void stageNames_data();
    void stageNames();
    void conditionIconsPerLevel_data();
    void conditionIconsPerLevel();
    void propertiesRoundTrip();
    void setPropertiesSkipsUnknownRowsAndKeepsMissingFields();
    void equalityComparesEveryField();
    void sameFixtureComparesCompetitionsOnlyWhenBothHaveOne();
    void teamsWithoutCompetition();
    void teamsThroughTheCompetition();
};

// The expected refs show the encoding: a bare number n gives -n, W adds 1000, L adds 2000 and the
// letters A to E add 3000 to 7000 before negating. So "L12" is -(2000 + 12) = -2012, and text that
// names no team gives 0.
void TestTuMoMatch::parseTeamRefReadsTemplateTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("ref");
    QTest::newRow("slot") << "3" << -3;
    QTest::newRow("slot 999") << "999" << -999;
    // A blank is allowed before a number, both alone and after the letter, but not before the
    // letter, as the " W3" row further down shows.
    QTest::newRow("slot with blank") << " 7" << -7;
    QTest::newRow("winner") << "W3" << -1003;
    QTest::newRow("loser") << "L12" << -2012;
    QTest::newRow("group A") << "A2" << -3002;
    QTest::newRow("group B") << "B1" << -4001;
    QTest::newRow("group C") << "C4" << -5004;
    QTest::newRow("group D") << "D2" << -6002;
    QTest::newRow("group E") << "E1" << -7001;
    QTest::newRow("number after letter and blank") << "W 3" << -1003;
    // The minus sign is read as part of the number and then negated, so "-5" comes back as the
    // positive 5.
    QTest::newRow("leading minus names no team") << "-5" << 5;
    // Letters are matched in upper case only, and the letter must be followed by a number of at
    // least 1.
    QTest::newRow("lower case") << "w3" << 0;
    QTest::newRow("unknown letter") << "X3" << 0;
    QTest::newRow("place zero") << "A0" << 0;
    QTest::newRow("winner of zero") << "W0" << 0;
    QTest::newRow("bare letter") << "W" << 0;
    QTest::newRow("bare loser") << "L" << 0;
    QTest::newRow("blank before letter") << " W3" << 0;
    QTest::newRow("empty") << "" << 0;
    // Numbers beyond what a reference can name give no team instead of a wrapped or
    // saturated value that names another.
    QTest::newRow("last place of group E") << "E999" << -7999;
    QTest::newRow("bare number of the last place") << "7999" << -7999;
    QTest::newRow("bare number beyond") << "8000" << 0;
    QTest::newRow("bare negative beyond") << "-8000" << 0;
    QTest::newRow("winner of match 1000") << "W1000" << 0;
    QTest::newRow("winner of a negative match") << "W-3" << 0;
    // These rows test text at INT_MAX and INT_MIN and past them, where adding a block offset or
    // negating would leave int range.
    QTest::newRow("winner at the integer limit") << "W2147483647" << 0;
    QTest::newRow("loser below the integer limit") << "L-2147483648" << 0;
    QTest::newRow("slot at the integer limit") << "2147483647" << 0;
    QTest::newRow("negative integer limit") << "-2147483648" << 0;
    QTest::newRow("huge negative") << "-99999999999" << 0;
    QTest::newRow("huge winner") << "W99999999999" << 0;
}

void TestTuMoMatch::parseTeamRefReadsTemplateTexts()
{
    QFETCH(QString, text);
    QFETCH(int, ref);
    QCOMPARE(TuMoMatch::parseTeamRef(text), ref);
}

void TestTuMoMatch::teamRefTextNamesUndecidedTeams_data()
{
    QTest::addColumn<int>("ref");
    QTest::addColumn<QString>("text");
    // teamRefText reverses the encoding for the winner, loser and group blocks; a group block past
    // E prints "?" for the letter.
    QTest::newRow("winner") << -1003 << "Gewinner Spiel 3";
    QTest::newRow("loser") << -2003 << "Verlierer Spiel 3";
    QTest::newRow("loser of 12") << -2012 << "Verlierer Spiel 12";
    QTest::newRow("group A") << -3002 << "2.  Gruppe A";
    QTest::newRow("group E") << -7001 << "1.  Gruppe E";
    QTest::newRow("unknown group") << -8001 << "1.  Gruppe ?";
    // For INT_MIN the trailing 648 of 2147483648 becomes the place, and the block is no known
    // group, which gives "648.  Gruppe ?".
    QTest::newRow("lowest int") << INT_MIN << "648.  Gruppe ?";
}

void TestTuMoMatch::teamRefTextNamesUndecidedTeams()
{
    QFETCH(int, ref);
    QFETCH(QString, text);
    QCOMPARE(TuMoMatch::teamRefText(ref), text);
}

void TestTuMoMatch::symbolicTeamsAreWinnersLosersAndGroupPlaces_data()
{
    QTest::addColumn<int>("team1");
    QTest::addColumn<int>("team2");
    QTest::addColumn<bool>("symbolic");
    // Slot references are real teams; winner and group-place references count as symbolic, while
    // -1000, which parseTeamRef never returns, does not.
    QTest::newRow("slots") << -1 << -999 << false;
    QTest::newRow("winner first") << -1001 << -2 << true;
    QTest::newRow("group place second") << -2 << -3001 << true;
    QTest::newRow("minus 1000 is not produced and not symbolic") << -1000 << -1 << false;
}

void TestTuMoMatch::symbolicTeamsAreWinnersLosersAndGroupPlaces()
{
    QFETCH(int, team1);
    QFETCH(int, team2);
    QFETCH(bool, symbolic);
    // The first constructor argument is the competition, none here, and the second is the match
    // number.
    TuMoMatch match(nullptr, 1);
    match.setTeam1(team1);
    match.setTeam2(team2);
    QCOMPARE(match.hasSymbolicTeam(), symbolic);
}

void TestTuMoMatch::setFromTemplateParsesALine_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("team1");
    QTest::addColumn<QString>("team2");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expectedNumber");
    QTest::addColumn<int>("ref1");
    QTest::addColumn<int>("ref2");
    QTest::addColumn<QString>("expectedLabel");
    // A valid line sets the number and both teams from their texts and keeps the label as given.
    QTest::newRow("plain") << "5" << "3" << "W2" << "Finale" << true << 5 << -3 << -1002 << "Finale";
    // A number that is 0 or is no number makes the line invalid before any team is read, so the
    // teams stay 0 and the label stays empty.
    QTest::newRow("number zero reads no teams") << "0" << "1" << "2" << "x" << false << 0 << 0 << 0 << "";
    QTest::newRow("garbage number") << "x" << "1" << "2" << "x" << false << 0 << 0 << 0 << "";
    // When a team text names no team, the number and the readable team are still stored, but the
    // line counts as invalid.
    QTest::newRow("missing team") << "7" << "W0" << "2" << "" << false << 7 << 0 << -2 << "";
}

void TestTuMoMatch::setFromTemplateParsesALine()
{
    QFETCH(QString, number);
    QFETCH(QString, team1);
    QFETCH(QString, team2);
    QFETCH(QString, label);
    QFETCH(bool, valid);
    QFETCH(int, expectedNumber);
    QFETCH(int, ref1);
    QFETCH(int, ref2);
    QFETCH(QString, expectedLabel);
    // Default-constructed, so the number and teams start at 0; these are the values that a refused
    // line is expected to leave.
    TuMoMatch match;
    QCOMPARE(match.setFromTemplate(number, team1, team2, label), valid);
    QCOMPARE(match.isValid(), valid);
    QCOMPARE(match.number(), expectedNumber);
    QCOMPARE(match.team1(), ref1);
    QCOMPARE(match.team2(), ref2);
    QCOMPARE(match.label(), expectedLabel);
}

void TestTuMoMatch::setResultTakesTypedScores_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("goals1");
    QTest::addColumn<int>("goals2");
    QTest::addColumn<QString>("shown");
    // The text is split at colons with empty parts dropped, and each part is read from its leading
    // digits, so "2x" gives 2 and letters alone give 0. Exactly two parts must remain.
    QTest::newRow("valid") << "3 : 1" << true << 3 << 1 << "3 : 1";
    QTest::newRow("no blanks") << "3:2" << true << 3 << 2 << "3 : 2";
    QTest::newRow("blank before") << "3 :2" << true << 3 << 2 << "3 : 2";
    QTest::newRow("empty parts dropped") << "::4::5:" << true << 4 << 5 << "4 : 5";
    QTest::newRow("letters count zero") << "a:b" << true << 0 << 0 << "0 : 0";
    QTest::newRow("digits then junk") << "2x:1y" << true << 2 << 1 << "2 : 1";
    // A refused text does not keep the old 9:9: the stage becomes unset, -1:-1, and shows as ":".
    QTest::newRow("partial: colon after number") << "3:" << false << -1 << -1 << ":";
    QTest::newRow("partial: number only") << "3" << false << -1 << -1 << ":";
    QTest::newRow("empty") << "" << false << -1 << -1 << ":";
    QTest::newRow("three parts") << "3:2:1" << false << -1 << -1 << ":";
    // A leading minus is read as part of the value, so -1 stores a not-entered count; the text is
    // accepted, yet the half-entered stage still shows ":".
    QTest::newRow("sign kept: not entered") << "-1:2" << true << -1 << 2 << ":";
}

void TestTuMoMatch::setResultTakesTypedScores()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(int, goals1);
    QFETCH(int, goals2);
    QFETCH(QString, shown);
    TuMoMatch match(nullptr, 1);
    // Both stages are filled first so the checks can show that setResult replaces only the stage
    // it is given and leaves FirstHalf at 1:1.
    match.setStageResult(TuMoMatch::SecondHalf, 9, 9);
    match.setStageResult(TuMoMatch::FirstHalf, 1, 1);
    QCOMPARE(match.setResult(text, TuMoMatch::SecondHalf), accepted);
    QCOMPARE(match.goals1(TuMoMatch::SecondHalf, false), goals1);
    QCOMPARE(match.goals2(TuMoMatch::SecondHalf, false), goals2);
    QCOMPARE(match.resultText(TuMoMatch::SecondHalf), shown);
    QCOMPARE(match.resultText(TuMoMatch::FirstHalf), QStringLiteral("1 : 1"));
}

void TestTuMoMatch::setResultRefusesStagesOutsideTheMatch()
{
    TuMoMatch match(nullptr, 1);
    setStages(match, "1:0;2:0;3:0;4:0");
    // The copy taken here is compared at the end to prove that the refused calls change nothing,
    // unlike a refused text on a valid stage, which clears that stage.
    const TuMoMatch before = match;
    // Final is a computed stage and cannot be typed into, and -1 and 5 lie outside the stages.
    QVERIFY(!match.setResult("7:7", TuMoMatch::Final));
    QVERIFY(!match.setResult("7:7", -1));
    QVERIFY(!match.setResult("", 5));
    QVERIFY(match == before);
}

void TestTuMoMatch::conditionLevelRisesWithCards_data()
{
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("cardKinds");
    QTest::addColumn<int>("level");
    // The level is the highest of the team condition and the cards (3 yellow, 4 yellow-red, 5
    // red), except that a yellow card never replaces condition 1 or 2. Two yellows stay at 3, the
    // order of the cards does not matter, and kinds other than 3 to 5 are ignored.
    QTest::newRow("nothing") << 0 << "" << 0;
    QTest::newRow("condition 1") << 1 << "" << 1;
    QTest::newRow("condition 2") << 2 << "" << 2;
    QTest::newRow("yellow") << 0 << "3" << 3;
    QTest::newRow("two yellow") << 0 << "3,3" << 3;
    QTest::newRow("yellow-red") << 0 << "4" << 4;
    QTest::newRow("red") << 0 << "5" << 5;
    QTest::newRow("yellow after red") << 0 << "5,3" << 5;
    QTest::newRow("yellow then yellow-red") << 0 << "3,4" << 4;
    QTest::newRow("red after yellow-red") << 0 << "4,5" << 5;
    QTest::newRow("yellow-red after red") << 0 << "5,4" << 5;
    QTest::newRow("yellow never hides condition 1") << 1 << "3" << 1;
    QTest::newRow("yellow never hides condition 2") << 2 << "3" << 2;
    QTest::newRow("yellow-red over condition 2") << 2 << "4" << 4;
    QTest::newRow("red over condition 1") << 1 << "5" << 5;
    QTest::newRow("unknown card kinds") << 0 << "1,2,6" << 0;
}

void TestTuMoMatch::conditionLevelRisesWithCards()
{
    QFETCH(int, condition);
    QFETCH(QString, cardKinds);
    QFETCH(int, level);
    TuMoMatch match(nullptr, 1);
    match.setTeamCondition1(condition);
    match.setCards1(cards(cardKinds));
    match.setTeamCondition2(condition);
    match.setCards2(cards(cardKinds));
    QCOMPARE(match.condition1(), level);
    QCOMPARE(match.condition2(), level);
    // teamCondition1 still returns the value that was set, not the level raised by the cards.
    QCOMPARE(match.teamCondition1(), condition);
}

void TestTuMoMatch::finalScoreAppliesStagesAndForfeits_data()
{
    QTest::addColumn<QString>("stages");
    QTest::addColumn<int>("condition1");
    QTest::addColumn<QString>("cards1");
    QTest::addColumn<int>("condition2");
    QTest::addColumn<QString>("cards2");
    QTest::addColumn<Score>("view1");
    QTest::addColumn<Score>("view2");
    QTest::addColumn<int>("stageUsed");
    QTest::addColumn<QString>("text");

    // view1 is the score from team 1's side and view2 from team 2's, stageUsed is the stage the
    // score was taken from, and text is what resultText shows for Final.
    QTest::newRow("nothing entered") << "" << 0 << "" << 0 << "" << Score(-1, -1) << Score(-1, -1) << 0 << ":";
    // The score comes from the last stage with both values entered: stage 1's 2:1 wins over half
    // time's 1:0, and a half-entered stage is passed over.
    QTest::newRow("half time only") << "1:0" << 0 << "" << 0 << "" << Score(1, 0) << Score(0, 1) << 0 << "1 : 0";
    QTest::newRow("regular time") << "1:0;2:1" << 0 << "" << 0 << "" << Score(2, 1) << Score(1, 2) << 1 << "2 : 1";
    QTest::newRow("half-entered stage falls back")
        << "1:0;3:-1" << 0 << "" << 0 << "" << Score(1, 0) << Score(0, 1) << 0 << "1 : 0";
    // When no stage is complete, stage 0's raw values are still returned, -1 included, but the
    // text stays ":".
    QTest::newRow("only a half-entered half time")
        << "2:-1" << 0 << "" << 0 << "" << Score(2, -1) << Score(-1, 2) << 0 << ":";
    // A score taken from overtime, stage 2, is marked "(O)" and one from the shoot-out, stage 3,
    // "(P)"; an empty stage in between is skipped.
    QTest::newRow("overtime") << "1:1;2:2;3:2" << 0 << "" << 0 << "" << Score(3, 2) << Score(2, 3) << 2 << "3 : 2 (O)";
    QTest::newRow("shoot-out without overtime")
        << "1:1;2:2;;4:3" << 0 << "" << 0 << "" << Score(4, 3) << Score(3, 4) << 3 << "4 : 3 (P)";
    QTest::newRow("draw") << ";3:3" << 0 << "" << 0 << "" << Score(3, 3) << Score(3, 3) << 1 << "3 : 3";
    // Condition 1 turns that team's result into 0:5 in every case: with no result, after a defeat
    // and even after a win.
    QTest::newRow("team 1 condition 1, no result")
        << "" << 1 << "" << 0 << "" << Score(0, 5) << Score(5, 0) << 0 << "0 : 5";
    // Condition 2 keeps a defeat by seven goals but turns a defeat by five into 0:5, as the next
    // row shows.
    QTest::newRow("team 1 condition 2, beaten by 7: score stands")
        << ";1:8" << 2 << "" << 0 << "" << Score(1, 8) << Score(8, 1) << 1 << "1 : 8";
    QTest::newRow("team 1 condition 2, beaten by 5: forfeit")
        << ";1:6" << 2 << "" << 0 << "" << Score(0, 5) << Score(5, 0) << 1 << "0 : 5";
    QTest::newRow("team 1 condition 1 after winning")
        << ";4:2" << 1 << "" << 0 << "" << Score(0, 5) << Score(5, 0) << 1 << "0 : 5";
    QTest::newRow("team 2 condition 1, no result")
        << "" << 0 << "" << 1 << "" << Score(5, 0) << Score(0, 5) << 0 << "5 : 0";
    QTest::newRow("team 2 out but beaten by 7")
        << ";9:2" << 0 << "" << 2 << "" << Score(9, 2) << Score(2, 9) << 1 << "9 : 2";
    // Cards act through the condition level: yellow (3) leaves the score as it is, while
    // yellow-red (4) and red (5) forfeit as well.
    QTest::newRow("yellow card: no forfeit")
        << ";1:2" << 0 << "3" << 0 << "" << Score(1, 2) << Score(2, 1) << 1 << "1 : 2";
    QTest::newRow("yellow-red card: forfeit")
        << ";3:2" << 0 << "4" << 0 << "" << Score(0, 5) << Score(5, 0) << 1 << "0 : 5";
    QTest::newRow("red card of team 2: forfeit")
        << ";2:2" << 0 << "" << 0 << "5" << Score(5, 0) << Score(0, 5) << 1 << "5 : 0";
    QTest::newRow("yellow cards on both: no forfeit")
        << ";2:2" << 0 << "3" << 0 << "3" << Score(2, 2) << Score(2, 2) << 1 << "2 : 2";
    // Each side is judged on its own, so with both teams out each side gets 0:5, and resultText
    // shows two lines: team 1's view, then team 2's view turned back into team-1-first order.
    QTest::newRow("both out, no result")
        << "" << 1 << "" << 2 << "" << Score(0, 5) << Score(0, 5) << 0 << "0 : 5\n5 : 0";
    // Team 2, red-carded but beaten by eight, keeps its real 2:10, while team 1 on condition 1
    // still gets 0:5.
    QTest::newRow("both out, team 1 far ahead")
        << ";10:2" << 1 << "" << 0 << "5" << Score(0, 5) << Score(2, 10) << 1 << "0 : 5\n10 : 2";
    QTest::newRow("forfeit keeps the stage marker")
        << "1:1;2:2;2:3" << 1 << "" << 0 << "" << Score(0, 5) << Score(5, 0) << 2 << "0 : 5 (O)";
    // A half-entered score is no result: it cannot stand against a forfeit.
    QTest::newRow("forfeit over half-entered score")
        << "-1:7" << 1 << "" << 0 << "" << Score(0, 5) << Score(5, 0) << 0 << "0 : 5";
    QTest::newRow("forfeit of team 2 over half-entered score")
        << "9:-1" << 0 << "" << 1 << "" << Score(5, 0) << Score(0, 5) << 0 << "5 : 0";
}

void TestTuMoMatch::finalScoreAppliesStagesAndForfeits()
{
    QFETCH(QString, stages);
    QFETCH(int, condition1);
    QFETCH(QString, cards1);
    QFETCH(int, condition2);
    QFETCH(QString, cards2);
    QFETCH(Score, view1);
    QFETCH(Score, view2);
    QFETCH(int, stageUsed);
    QFETCH(QString, text);

    TuMoMatch match(nullptr, 1);
    setStages(match, stages);
    match.setTeamCondition1(condition1);
    match.setCards1(cards(cards1));
    match.setTeamCondition2(condition2);
    match.setCards2(cards(cards2));

    // finalScore1 never reports -7, so the comparison after the call proves that the stage index
    // was written.
    int used = -7;
    QCOMPARE(match.finalScore1(&used), view1);
    QCOMPARE(used, stageUsed);
    QCOMPARE(match.finalScore2(), view2);
    QCOMPARE(match.resultText(TuMoMatch::Final), text);
    // Stage 7, past Final, gives the same text as Final.
    QCOMPARE(match.resultText(7), text);
    QCOMPARE(match.goals1(TuMoMatch::Final, false), view1.first);
    QCOMPARE(match.goals2(TuMoMatch::Final, false), view2.first);
    // With carry on, a not-entered -1 reads as 0, which is why the expectation goes through
    // qMax(0, ...).
    QCOMPARE(match.goals1(TuMoMatch::Final, true), qMax(0, view1.first));
    QCOMPARE(match.goals2(TuMoMatch::Final, true), qMax(0, view2.first));
}

void TestTuMoMatch::goalsCarryAcrossStages_data()
{
    QTest::addColumn<QString>("stages");
    QTest::addColumn<int>("stage");
    QTest::addColumn<int>("stored1");
    QTest::addColumn<int>("carried1");
    QTest::addColumn<int>("stored2");
    QTest::addColumn<int>("carried2");
    // Without carry, the stored value is returned, -1 if not entered; with carry, the team's
    // latest entered value up to that stage is used, or 0 if there is none. Example: stage 1 is
    // unset after 2:0, so it carries 2 and 0.
    QTest::newRow("stage 1 empty after 2:0") << "2:0" << 1 << -1 << 2 << -1 << 0;
    QTest::newRow("entered stage") << "2:0;3:1" << 1 << 3 << 3 << 1 << 1;
    // Teams are carried separately: team 1's -1 at stage 1 carries its 2 from stage 0, while team
    // 2's own 4 is used.
    QTest::newRow("each team on its own") << "2:0;-1:4" << 1 << -1 << 2 << 4 << 4;
    QTest::newRow("skips empty stages") << "1:1;;;" << 3 << -1 << 1 << -1 << 1;
    QTest::newRow("nothing entered") << "" << 2 << -1 << 0 << -1 << 0;
    // A negative stage stores nothing and carries 0.
    QTest::newRow("negative stage") << "1:1" << -1 << -1 << 0 << -1 << 0;
}

void TestTuMoMatch::goalsCarryAcrossStages()
{
    QFETCH(QString, stages);
    QFETCH(int, stage);
    QFETCH(int, stored1);
    QFETCH(int, carried1);
    QFETCH(int, stored2);
    QFETCH(int, carried2);
    TuMoMatch match(nullptr, 1);
    setStages(match, stages);
    QCOMPARE(match.goals1(stage, false), stored1);
    QCOMPARE(match.goals1(stage, true), carried1);
    QCOMPARE(match.goals2(stage, false), stored2);
    QCOMPARE(match.goals2(stage, true), carried2);
}

void TestTuMoMatch::stageNames_data()
{
    QTest::addColumn<int>("stage");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "1. Halbzeit";
    QTest::newRow("1") << 1 << "2. Halbzeit";
    QTest::newRow("2") << 2 << "Verlängerung";
    QTest::newRow("3") << 3 << "4m Schießen";
    QTest::newRow("4") << 4 << "Endergebnis";
    // Stages outside 0 to 4 have an empty name.
    QTest::newRow("5") << 5 << "";
    QTest::newRow("-1") << -1 << "";
}

void TestTuMoMatch::stageNames()
{
    QFETCH(int, stage);
    QFETCH(QString, name);
    QCOMPARE(TuMoMatch::stageName(stage), name);
}

void TestTuMoMatch::conditionIconsPerLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("probe");
    QTest::addColumn<QColor>("colour");   // invalid: only the size is checked
    // Level 0 and any level above 5 give a null image; each other level has its own size and a
    // probe pixel of a known colour.
    QTest::newRow("none") << 0 << QSize() << QPoint() << QColor();
    QTest::newRow("cross") << 1 << QSize(32, 32) << QPoint(16, 16) << QColor(210, 20, 20);
    QTest::newRow("sign") << 2 << QSize(32, 22) << QPoint(3, 11) << QColor(Qt::white);
    QTest::newRow("yellow card") << 3 << QSize(25, 32) << QPoint(12, 16) << QColor(250, 215, 20);
    // The yellow-red icon is split, with red near the upper left and yellow near the lower right.
    QTest::newRow("yellow-red: red above") << 4 << QSize(25, 32) << QPoint(6, 6) << QColor(215, 25, 25);
    QTest::newRow("yellow-red: yellow below") << 4 << QSize(25, 32) << QPoint(19, 26) << QColor(250, 215, 20);
    QTest::newRow("red card") << 5 << QSize(25, 32) << QPoint(12, 16) << QColor(215, 25, 25);
    QTest::newRow("beyond") << 6 << QSize() << QPoint() << QColor();
}

void TestTuMoMatch::conditionIconsPerLevel()
{
    QFETCH(int, level);
    QFETCH(QSize, size);
    QFETCH(QPoint, probe);
    QFETCH(QColor, colour);
    const QImage icon = TuMoMatch::conditionIcon(level);
    QCOMPARE(icon.isNull(), !size.isValid());
    if (!size.isValid())
        return;
    QCOMPARE(icon.size(), size);
    // QColor built from a QRgb ignores the alpha value, so only the colour at the probe is
    // compared.
    QCOMPARE(QColor(icon.pixel(probe)), colour);
    // Every icon leaves its top-left corner fully transparent.
    QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
}

void TestTuMoMatch::propertiesRoundTrip()
{
    TuMoMatch match(nullptr, 4);
    match.setTeam1(-2);
    match.setTeam2(-1005);
    setStages(match, "1:0;;3:2;");
    match.setTeamCondition1(2);
    match.setTeamCondition2(1);
    match.setDecisive(true);

    QList<TuMoMatchProperty> rows;
    // getProperties appends, so a row already in the list stays in front.
    rows.append({99, 1, 1});
    match.getProperties(rows);
    // Row 1 holds both teams, rows 2 to 5 hold stages 0 to 3 with -1 for unset, row 7 holds both
    // conditions and row 8 the decisive flag, written as 1:1; no row 6 is written.
    const QList<TuMoMatchProperty> expected = {
        {99, 1, 1},
        {1, -2, -1005}, {2, 1, 0}, {3, -1, -1}, {4, 3, 2}, {5, -1, -1}, {7, 2, 1}, {8, 1, 1},
    };
    QCOMPARE(rows, expected);

    TuMoMatch copy(nullptr, 4);
    copy.setProperties(rows);
    // setProperties reads the same rows back into an equal match, passing over the foreign row 99.
    QVERIFY(copy == match);

    TuMoMatch plain(nullptr, 4);
    rows.clear();
    plain.getProperties(rows);
    // A fresh match writes its unset stages as -1:-1 and the flag row as 0:0.
    QCOMPARE(rows.last(), (TuMoMatchProperty{8, 0, 0}));
    QCOMPARE(rows.at(1), (TuMoMatchProperty{2, -1, -1}));
}

void TestTuMoMatch::setPropertiesSkipsUnknownRowsAndKeepsMissingFields()
{
    TuMoMatch match(nullptr, 2);
    match.setTeam1(-1);
    match.setTeam2(-2);
    match.setTeamCondition1(1);
    // Rows 0, 6 and 42 are not read, row 3 sets stage 1 to 4:4, and row 8 clears the flag; fields
    // that have no row keep their values.
    match.setProperties({{6, 9, 9}, {3, 4, 4}, {0, 7, 7}, {8, 0, 1}, {42, 1, 1}});
    QCOMPARE(match.team1(), -1);
    QCOMPARE(match.team2(), -2);
    QCOMPARE(match.teamCondition1(), 1);
    QCOMPARE(match.resultText(1), QStringLiteral("4 : 4"));
    // Stage 0 had no row and stays unset.
    QCOMPARE(match.resultText(0), QStringLiteral(":"));
    QVERIFY(!match.isDecisive());   // the decisive flag is read from the first value
}

void TestTuMoMatch::equalityComparesEveryField()
{
    TuMoMatch base(nullptr, 3);
    base.setTeam1(-1);
    base.setTeam2(-2);
    setStages(base, "1:0;2:0");
    base.addCard1({3, "Anna", "Foul"});
    base.setLabel("Halbfinale");

    QVERIFY(base == TuMoMatch(base));
    QList<TuMoMatch> changed;
    // Nine copies, each changed in exactly one field below, must all differ from base under both
    // operators.
    for (int i = 0; i < 9; ++i)
        changed.append(base);
    changed[0].setNumber(4);
    changed[1].setTeam2(-3);
    changed[2].setDecisive(true);
    changed[3].setTeamCondition2(1);
    changed[4].setStageResult(3, 1, 0);
    // Same kind and player but another reason: cards are compared including their reason text.
    changed[5].setCards1({{3, "Anna", "Meckern"}});
    changed[6].addCard2({5, "Bert", "Foul"});
    changed[7].setLabel("Finale");
    // A half-entered stage differs from an unset one, though both show ":".
    changed[8].setStageResult(1, 2, -1);
    for (int i = 0; i < changed.size(); ++i) {
        QVERIFY2(changed.at(i) != base, qPrintable(QString::number(i)));
        QVERIFY(!(changed.at(i) == base));
    }
    // sameFixture ignores the team conditions but not the decisive flag.
    QVERIFY(changed.at(3).sameFixture(base));
    QVERIFY(!changed.at(2).sameFixture(base));
}

void TestTuMoMatch::sameFixtureComparesCompetitionsOnlyWhenBothHaveOne()
{
    FakeMatchContext first(1);
    FakeMatchContext second(2);
    FakeMatchContext alsoFirst(1);
    TuMoMatch a(&first, 5);
    TuMoMatch b(&second, 5);
    TuMoMatch c(&alsoFirst, 5);
    TuMoMatch detached(nullptr, 5);
    // Competitions are compared only when both matches have one, and by a value the contexts
    // share: first and alsoFirst are separate objects, yet a and c are the same fixture.
    QVERIFY(!a.sameFixture(b));
    QVERIFY(a.sameFixture(c));
    QVERIFY(a.sameFixture(detached));
    QVERIFY(detached.sameFixture(b));
    // Plain inequality does compare the competitions.
    QVERIFY(a != b);

    b.setCompetition(&first);
    QCOMPARE(b.competition(), &first);
    QVERIFY(a == b);
    b.setCompetition(nullptr);
    // With no competition, database() is null as well.
    QVERIFY(b.competition() == nullptr);
    QVERIFY(b.database() == nullptr);
}

void TestTuMoMatch::teamsWithoutCompetition()
{
    TuMoMatch match(nullptr, 1);
    match.setTeam1(-1003);
    match.setTeam2(-2);
    QCOMPARE(match.team1Name(), QStringLiteral("Gewinner Spiel 3"));
    QCOMPARE(match.team2Name(), QStringLiteral("???"));
    // teamName(false) gives team 2's name.
    QCOMPARE(match.teamName(false), QStringLiteral("???"));
    QCOMPARE(match.team1ID(), 0);
    QCOMPARE(match.team2ID(), 0);
    QVERIFY(match.team1Logo().isNull());
    QVERIFY(match.team2Logo().isNull());
    QVERIFY(match.competition() == nullptr);
    QVERIFY(match.database() == nullptr);
}

void TestTuMoMatch::teamsThroughTheCompetition()
{
    FakeMatchContext competition;
    competition.names.insert(-2, QStringLiteral("RSV Waldrems"));
    QImage logo(4, 4, QImage::Format_ARGB32);
    logo.fill(Qt::blue);
    competition.logos.insert(-2, logo);
    competition.logoKind = 1;
    TuMoMatch match(&competition, 1);
    match.setTeam1(-2);
    match.setTeam2(-3001);
    // A slot's name comes from the competition, while a group place still reads as its
    // teamRefText.
    QCOMPARE(match.team1Name(), QStringLiteral("RSV Waldrems"));
    QCOMPARE(match.team2Name(), QStringLiteral("1.  Gruppe A"));
    // A slot's ID comes through the competition; a symbolic team has ID 0.
    QCOMPARE(match.team1ID(), 102);
    QCOMPARE(match.team2ID(), 0);
    // Logos need the competition's database as well.
    QVERIFY(match.team1Logo().isNull());
}

void TestTuMoMatch::initTestCase()
{
    // The model's debug lines belong in the program's log, not in the test output.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

TUMO_CORE_TEST_MAIN(TestTuMoMatch)
#include "tst_tumomatch.moc"
