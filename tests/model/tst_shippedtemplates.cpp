// The game systems shipped in TUMO_Templates: each file loads through the template parser
// and holds the days, groups and matches its name promises.
#include "tumocompetition.h"
#include "tumomatch.h"
#include "tumocoretest.h"

#include <QDir>
#include <QSet>

namespace {

// Set at build time through the TUMO_TEMPLATE_FOLDER macro.
const QString templateFolder = QStringLiteral(TUMO_TEMPLATE_FOLDER);

using Pair = QPair<int, int>;

// Slot references are -n for team n.
Pair teamsOf(const TuMoMatch &match)
{
    // Turns slot refs into team numbers: a team1 of -3 gives 3.
    return {-match.team1(), -match.team2()};
}

// Every unordered pair a < b among teams firstTeam to firstTeam + teams - 1. For example,
// firstTeam 5 with 4 teams gives the six pairs of teams 5 to 8.
QSet<Pair> everyPairOnce(int firstTeam, int teams)
{
    QSet<Pair> pairs;
    for (int a = firstTeam; a < firstTeam + teams; ++a)
        for (int b = a + 1; b < firstTeam + teams; ++b)
            pairs << Pair(a, b);
    return pairs;
}

Pair unordered(Pair pair)
{
    // Puts the smaller number first, so (3, 1) and (1, 3) count as the same pairing.
    return pair.first < pair.second ? pair : Pair(pair.second, pair.first);
}

} // namespace

class TestShippedTemplates : public QObject
{
    Q_OBJECT

private:
    static bool load(const QString &fileName, TuMoCompetition &c)
    {
        // On failure, the file name and the parser's message go to the log.
        const bool ok = c.importFile(QDir(templateFolder).filePath(fileName));
        if (!ok)
            qWarning().noquote() << fileName << c.message;
        return ok;
    }
    static QString tournament(int teams)
    {
        // The part before the first dot is the name the loaded competition must carry.
        return QStringLiteral("Turnier %1 Mannschaften jeder gegen jeden.csv").arg(teams);
    }
    static QString league(int teams)
    {
        return QStringLiteral("Liga %1 Mannschaften Hin- und Rückrunde.lig").arg(teams);
    }
    static QString preliminaryAndFinal()
    {
        return QStringLiteral("Vor- und Finalrunde 8 Mannschaften in 2 Gruppen.tumo");
    }

private slots:
    void everyShippedFileIsChecked();
    void tournamentsEachAgainstEach_data();
    void tournamentsEachAgainstEach();
    void leaguesHomeAndAway_data();
    void leaguesHomeAndAway();
    void preliminaryAndFinalRoundOfEight();
};

void TestShippedTemplates::everyShippedFileIsChecked()
{
    QStringList expected{tournament(3), tournament(4), tournament(5), tournament(6),
                         league(6), league(8), league(10), preliminaryAndFinal()};
    // Only files count. Both lists are sorted, so their order on disk does not matter, and any
    // extra or missing file fails.
    QStringList shipped = QDir(templateFolder).entryList(QDir::Files);
    expected.sort();
    shipped.sort();
    QCOMPARE(shipped, expected);
}

void TestShippedTemplates::tournamentsEachAgainstEach_data()
{
    QTest::addColumn<int>("teams");
    for (int teams : {3, 4, 5, 6})
        QTest::addRow("%d teams", teams) << teams;
}

void TestShippedTemplates::tournamentsEachAgainstEach()
{
    QFETCH(int, teams);
    TuMoCompetition c;
    QVERIFY(load(tournament(teams), c));
    QCOMPARE(c.type, int(TuMoCompetition::Tournament));
    QCOMPARE(c.state, int(TuMoCompetition::Template));
    QCOMPARE(c.name, tournament(teams).section(QLatin1Char('.'), 0, 0));
    QCOMPARE(c.m_matchDays.size(), 1);
    QCOMPARE(c.m_matchDays.at(0).name, QString());
    QCOMPARE(c.m_matchDays.at(0).groupCount(), 1);
    const QList<TuMoMatch> &matches = c.m_matchDays.at(0).m_groups.at(0).m_matchList;
    // n(n - 1) / 2 matches: six teams give 15.
    QCOMPARE(matches.size(), teams * (teams - 1) / 2);

    QSet<Pair> met;
    QHash<int, int> firstNamed;
    for (int i = 0; i < matches.size(); ++i) {
        // Matches are numbered from 1 upward in list order.
        QCOMPARE(matches.at(i).number(), i + 1);
        const Pair pair = teamsOf(matches.at(i));
        met << unordered(pair);
        // Counts how often each team stands first in a match.
        ++firstNamed[pair.first];
        // From five teams on, nobody has to play two matches in a row.
        if (teams >= 5 && i > 0) {
            const Pair before = teamsOf(matches.at(i - 1));
            QVERIFY2(pair.first != before.first && pair.first != before.second
                         && pair.second != before.first && pair.second != before.second,
                     qPrintable(QStringLiteral("match %1").arg(i + 1)));
        }
    }
    // Together with the match count above, equal sets mean each pairing appears exactly once.
    QCOMPARE(met, everyPairOnce(1, teams));
    for (int team = 1; team <= teams; ++team)
        QVERIFY(firstNamed.value(team) <= teams / 2);
    QCOMPARE(c.teamCount(), teams);
}

void TestShippedTemplates::leaguesHomeAndAway_data()
{
    QTest::addColumn<int>("teams");
    for (int teams : {6, 8, 10})
        QTest::addRow("%d teams", teams) << teams;
}

void TestShippedTemplates::leaguesHomeAndAway()
{
    QFETCH(int, teams);
    TuMoCompetition c;
    QVERIFY(load(league(teams), c));
    QCOMPARE(c.type, int(TuMoCompetition::League));
    // Every pairing is played home and away, with n - 1 days per round: eight teams give 14 days.
    const int days = 2 * (teams - 1);
    QCOMPARE(c.m_matchDays.size(), days);

    QSet<Pair> homeAndAway;
    QSet<int> numbers;
    QSet<Pair> dayBefore;
    for (int d = 0; d < days; ++d) {
        const TuMoMatchDay &day = c.m_matchDays.at(d);
        QCOMPARE(day.name, QStringLiteral("%1. Spieltag").arg(d + 1));
        QCOMPARE(day.groupCount(), 1);
        const QList<TuMoMatch> &matches = day.m_groups.at(0).m_matchList;
        // teams / 2 matches per day, so each team can play once.
        QCOMPARE(matches.size(), teams / 2);
        QSet<int> playing;
        QSet<Pair> today;
        for (const TuMoMatch &match : matches) {
            const Pair pair = teamsOf(match);
            playing << pair.first << pair.second;
            // Ordered pairs, so (1, 2) and (2, 1) count separately.
            homeAndAway << pair;
            today << unordered(pair);
            numbers << match.number();
        }
        // Every team plays once a day, and no pairing comes again on the next day.
        QCOMPARE(playing.size(), teams);
        QVERIFY(!today.intersects(dayBefore));
        dayBefore = today;
    }
    // n(n - 1) ordered pairs, so every pairing is played once each way: six teams give 30.
    QCOMPARE(homeAndAway.size(), teams * (teams - 1));
    for (const Pair &pair : qAsConst(homeAndAway))
        QVERIFY(pair.first >= 1 && pair.first <= teams && pair.second >= 1 && pair.second <= teams);
    // Match numbers never repeat across the season.
    QCOMPARE(numbers.size(), teams * (teams - 1));
    QCOMPARE(c.teamCount(), teams);
}

void TestShippedTemplates::preliminaryAndFinalRoundOfEight()
{
    TuMoCompetition c;
    QVERIFY(load(preliminaryAndFinal(), c));
    QCOMPARE(c.type, int(TuMoCompetition::PreliminaryAndFinal));
    QCOMPARE(c.m_matchDays.size(), 2);

    const TuMoMatchDay &preliminary = c.m_matchDays.at(0);
    QCOMPARE(preliminary.name, QStringLiteral("Vorrunde"));
    // Two groups of four.
    QCOMPARE(preliminary.groupCount(), 2);
    QSet<int> numbers;
    for (int g = 0; g < 2; ++g) {
        QSet<Pair> met;
        for (const TuMoMatch &match : preliminary.m_groups.at(g).m_matchList) {
            met << unordered(teamsOf(match));
            numbers << match.number();
        }
        // Group A holds teams 1 to 4, group B teams 5 to 8.
        QCOMPARE(met, everyPairOnce(1 + 4 * g, 4));
    }

    const TuMoMatchDay &finals = c.m_matchDays.at(1);
    QCOMPARE(finals.name, QStringLiteral("Finale"));
    QCOMPARE(finals.groupCount(), 1);
    const TuMoMatchGroup &final = finals.m_groups.at(0);
    QStringList played;
    QHash<QString, int> byLabel;
    for (const TuMoMatch &match : final.m_matchList) {
        // Final matches name teams by group place or by an earlier result, not by team number.
        QVERIFY(match.hasSymbolicTeam());
        played << TuMoMatch::teamRefText(match.team1()) + QStringLiteral(" - ")
                      + TuMoMatch::teamRefText(match.team2());
        byLabel.insert(match.label(), match.number());
        numbers << match.number();
    }
    // Six matches in each group of four plus six final matches make 18 distinct numbers.
    QCOMPARE(numbers.size(), 18);
    // Six distinct labels, one for each final match.
    QCOMPARE(byLabel.keys().size(), 6);
    const int semi1 = byLabel.value(QStringLiteral("Halbfinale 1"));
    const int semi2 = byLabel.value(QStringLiteral("Halbfinale 2"));
    // The winner of match n is referred to as -1000 - n and the loser as -2000 - n, so a semifinal
    // numbered 15 would have the winner -1015.
    const auto winner = [](int n) { return TuMoMatch::teamRefText(-1000 - n); };
    const auto loser = [](int n) { return TuMoMatch::teamRefText(-2000 - n); };
    // Ref texts as teamRefText writes them, with two blanks after the place number, in the order
    // of the final day's list.
    QCOMPARE(played, (QStringList{
        QStringLiteral("4.  Gruppe A - 4.  Gruppe B"),
        QStringLiteral("1.  Gruppe A - 2.  Gruppe B"),
        QStringLiteral("3.  Gruppe A - 3.  Gruppe B"),
        QStringLiteral("1.  Gruppe B - 2.  Gruppe A"),
        loser(semi1) + QStringLiteral(" - ") + loser(semi2),
        winner(semi1) + QStringLiteral(" - ") + winner(semi2)}));
    // The match for third place is fifth in the list, and the final is sixth.
    QCOMPARE(byLabel.value(QStringLiteral("Spiel um Platz 3")), final.m_matchList.at(4).number());
    QCOMPARE(byLabel.value(QStringLiteral("Finale")), final.m_matchList.at(5).number());

    // Places 1 to 8 come from the winners and losers of the final, the match for third
    // place, and the matches for fifth and seventh place.
    const int finalMatch = byLabel.value(QStringLiteral("Finale"));
    const int third = byLabel.value(QStringLiteral("Spiel um Platz 3"));
    const int fifth = byLabel.value(QStringLiteral("Spiel um Platz 5"));
    const int seventh = byLabel.value(QStringLiteral("Spiel um Platz 7"));
    // The winner and then the loser of each of the four deciding matches, the final first.
    QCOMPARE(final.specialRanking,
             (QVector<int>{-1000 - finalMatch, -2000 - finalMatch, -1000 - third, -2000 - third,
                           -1000 - fifth, -2000 - fifth, -1000 - seventh, -2000 - seventh}));
    QCOMPARE(c.teamCount(), 8);
}

TUMO_CORE_TEST_MAIN(TestShippedTemplates)
#include "tst_shippedtemplates.moc"
