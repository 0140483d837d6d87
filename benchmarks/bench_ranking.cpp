// Builds the ranking of a large generated league, home and away, and prints how long
// adding the matches, sorting and writing the HTML table take (medians of the runs);
// then the same for a league of twice as many teams. Twice the teams play four times the
// matches, so a ranking whose cost follows the matches takes four times as long; the
// last line gives that growth for scripts:
//   RATIO bench_ranking teams=40 doubling=…
//
//   bench_ranking [teams] [runs] [--log]
//
// Defaults: 40 teams, 20 runs. Debug lines are dropped unless --log writes them to the
// program's debug log, as the running program does.

#include "benchstats.h"
#include "debuglog.h"
#include "tumomatch.h"
#include "tumomatchcontext.h"
#include "tumorankinglist.h"
#include "tumorankingpoints.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QTextStream>
#include <QVector>

#include <algorithm>
#include <random>

namespace {

using bench::median;

// A league whose slot n is team n, named after its slot.
class LeagueContext : public TuMoMatchContext
{
public:
    explicit LeagueContext(int teams)
    {
        for (int n = 1; n <= teams; ++n)
            m_names.append(QStringLiteral("RV Mannschaft %1").arg(n));
    }
    int competitionID() const override { return 1; }
    TuMoDB *database() const override { return nullptr; }
    int teamID(int ref) const override { return -ref <= m_names.size() ? -ref : 0; }
    QString teamName(int ref) override { return m_names.value(-ref - 1, QStringLiteral("???")); }
    QImage teamLogo(int) override { return QImage(); }
    int teamLogoKind() const override { return 0; }
    bool isOutOfCompetition(int ref, bool) const override { return ref == -m_names.size(); }

private:
    QStringList m_names;
};

void quietHandler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    if (type != QtDebugMsg)
        QTextStream(stderr) << text << '\n';
}

// Every pairing twice, home and away, with generated results: mostly played, some
// still open, a few forfeits and cards, a few decided in overtime or by shoot-out.
QVector<TuMoMatch> generateLeague(LeagueContext *league, int teams)
{
    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> goals(0, 7);
    std::uniform_int_distribution<int> percent(0, 99);
    QVector<TuMoMatch> matches;
    int number = 0;
    for (int home = 1; home <= teams; ++home) {
        for (int away = 1; away <= teams; ++away) {
            if (home == away)
                continue;
            TuMoMatch match(league, ++number);
            match.setTeam1(-home);
            match.setTeam2(-away);
            const int roll = percent(random);
            if (roll < 90) {
                const int g1 = goals(random);
                const int g2 = goals(random);
                match.setStageResult(TuMoMatch::FirstHalf, g1 / 2, g2 / 2);
                match.setStageResult(TuMoMatch::SecondHalf, g1, g2);
                if (g1 == g2 && roll < 10) {
                    match.setStageResult(TuMoMatch::Overtime, g1 + 1, g2);
                } else if (g1 == g2 && roll < 15) {
                    match.setStageResult(TuMoMatch::Shootout, g1, g2 + 1);
                }
            }
            if (roll == 95)
                match.setTeamCondition1(TuMoMatch::Condition1);
            if (roll >= 96)
                match.addCard2({roll == 99 ? TuMoMatchCard::Red : TuMoMatchCard::Yellow,
                                QStringLiteral("Spieler"), QStringLiteral("Foul")});
            matches.append(match);
        }
    }
    return matches;
}

struct Timing
{
    double build = 0;
    double sort = 0;
    double html = 0;
    double total = 0;
    int matches = 0;
    int lines = 0;
    QString first;
    int firstPoints = 0;
    int htmlSize = 0;
};

Timing timeRanking(int teams, int runs, const TuMoRankingPoints &points)
{
    LeagueContext league(teams);
    const QVector<TuMoMatch> matches = generateLeague(&league, teams);
    QVector<double> build, sort, html, total;
    Timing t;
    TuMoRankingList ranking;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        ranking = TuMoRankingList();
        timer.start();
        for (const TuMoMatch &match : matches)
            match.addToRanking(ranking);
        build << timer.nsecsElapsed() / 1e6;
        timer.start();
        ranking.sort();
        sort << timer.nsecsElapsed() / 1e6;
        timer.start();
        QString text;
        ranking.toHtml(text, 1, 2, &points);
        html << timer.nsecsElapsed() / 1e6;
        total << build.last() + sort.last() + html.last();
        t.htmlSize = text.size();
    }
    t.build = median(build);
    t.sort = median(sort);
    t.html = median(html);
    t.total = median(total);
    t.matches = matches.size();
    t.lines = ranking.size();
    if (!ranking.isEmpty()) {
        t.first = ranking.at(0).name;
        t.firstPoints = ranking.at(0).points();
    }
    return t;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool withLog = args.removeAll(QStringLiteral("--log")) > 0;
    const int teams = qBound(2, args.value(0, QStringLiteral("40")).toInt(), 999);
    const int runs = qMax(1, args.value(1, QStringLiteral("20")).toInt());
    if (withLog)
        installDebugLog();
    else
        qInstallMessageHandler(quietHandler);

    TuMoRankingPoints points;
    points.setName(QStringLiteral("Benchmark"));
    points.setPoints(QStringLiteral("60;55;50;45;40;35;32;29;26;23;20;18;16;14;12;10;9;8;7;6;5;4;3;2;1"));

    QTextStream out(stdout);
    double totals[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const int n = teams * (i + 1);
        const Timing t = timeRanking(n, runs, points);
        totals[i] = t.total;
        out << n << " teams, " << t.matches << " matches, " << t.lines << " ranking lines, median of " << runs
            << " runs" << (withLog ? " (debug log on)" : "") << '\n';
        out << QStringLiteral("  add matches: %1 ms\n").arg(t.build, 0, 'f', 3);
        out << QStringLiteral("  sort:        %1 ms\n").arg(t.sort, 0, 'f', 3);
        out << QStringLiteral("  HTML table:  %1 ms (%2 characters)\n").arg(t.html, 0, 'f', 3).arg(t.htmlSize);
        out << QStringLiteral("  total:       %1 ms\n").arg(t.total, 0, 'f', 3);
        out << "  first: " << t.first << ", " << t.firstPoints << " points\n";
    }
    out << "RATIO bench_ranking teams=" << teams << " doubling=" << QString::number(totals[1] / totals[0], 'f', 2)
        << '\n';
    return 0;
}
