// Builds the ranking of a large generated league, home and away, and prints how long
// adding the matches, sorting and writing the HTML table take.
//
//   bench_ranking [teams] [runs] [--log]
//
// Defaults: 40 teams, 20 runs. Debug lines are dropped unless --log writes them to the
// program's debug log, as the running program does.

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

#include <random>

namespace {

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

    LeagueContext league(teams);
    const QVector<TuMoMatch> matches = generateLeague(&league, teams);
    TuMoRankingPoints points;
    points.setName(QStringLiteral("Benchmark"));
    points.setPoints(QStringLiteral("60;55;50;45;40;35;32;29;26;23;20;18;16;14;12;10;9;8;7;6;5;4;3;2;1"));

    qint64 buildNs = 0;
    qint64 sortNs = 0;
    qint64 htmlNs = 0;
    QString lastHtml;
    TuMoRankingList ranking;
    QElapsedTimer timer;
    for (int run = 0; run < runs; ++run) {
        ranking = TuMoRankingList();
        timer.start();
        for (const TuMoMatch &match : matches)
            match.addToRanking(ranking);
        buildNs += timer.nsecsElapsed();
        timer.start();
        ranking.sort();
        sortNs += timer.nsecsElapsed();
        timer.start();
        QString html;
        ranking.toHtml(html, 1, 2, &points);
        htmlNs += timer.nsecsElapsed();
        lastHtml = html;
    }

    QTextStream out(stdout);
    out << teams << " teams, " << matches.size() << " matches, " << ranking.size()
        << " ranking lines, " << runs << " runs" << (withLog ? " (debug log on)" : "") << '\n';
    out << QStringLiteral("add matches: %1 ms per run\n").arg(buildNs / 1e6 / runs, 0, 'f', 3);
    out << QStringLiteral("sort:        %1 ms per run\n").arg(sortNs / 1e6 / runs, 0, 'f', 3);
    out << QStringLiteral("HTML table:  %1 ms per run (%2 characters)\n")
               .arg(htmlNs / 1e6 / runs, 0, 'f', 3)
               .arg(lastHtml.size());
    out << QStringLiteral("total:       %1 ms per run\n")
               .arg((buildNs + sortNs + htmlNs) / 1e6 / runs, 0, 'f', 3);
    if (!ranking.isEmpty())
        out << "first: " << ranking.at(0).name << ", " << ranking.at(0).points() << " points\n";
    return 0;
}
