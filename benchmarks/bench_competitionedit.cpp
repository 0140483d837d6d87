// Opens the competition editor, offscreen, on a league of 20 teams home and away and on
// a tournament of 8 days x 8 groups x 30 matches, and prints
//   the time to open the editor beside the model-only load of the same competition, and
//   the round trip of one typed result until the group, day and competition rankings
//   show it, beside the model-only re-ranking.
//
//   QT_QPA_PLATFORM=offscreen bench_competitionedit [runs]
//
// Debug lines are dropped, as they would only time the log.

#include "generatedcompetitions.h"
#include "tumocompetitionedit.h"
#include "tumodb.h"
#include "tumomatchdayedit.h"
#include "tumomatchgroupedit.h"
#include "tumomatchtable.h"
#include "tumorankinglist.h"
#include "tumorankingtable.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

double ms(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

void run(QTextStream &out, TuMoDB *db, TuMoCompetition c, const QString &label, int runs)
{
    c.state = TuMoCompetition::Current;
    if (!c.save()) {
        out << "save failed: " << c.message << "\n";
        return;
    }
    double load = 0, open = 0, rank = 0, trip = 0;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        TuMoCompetition loaded(db);
        TuMoCompetition::load(db, loaded, c.ID);
        load += ms(timer);

        // Model only: one result changes, the competition is ranked again.
        TuMoCompetition model = loaded;
        model.m_matchDays[0].m_groups[0].m_matchList[0].setResult(QStringLiteral("9:%1").arg(r), 1);
        timer.restart();
        TuMoRankingList list;
        model.ranking(list);
        list.sort();
        rank += ms(timer);

        timer.restart();
        TuMoCompetitionEdit *editor = new TuMoCompetitionEdit(db, loaded);
        editor->show();
        QApplication::processEvents();
        open += ms(timer);

        TuMoMatchDayEdit *day = editor->dayEditors().first();
        TuMoMatchGroupEdit *group = day->groupEditors().first();
        const QString typed = QStringLiteral("9:%1").arg(r);
        timer.restart();
        group->resultInput(0, typed);
        trip += ms(timer);

        const QString shown = group->matchTable()->item(0, 2)->text();
        TuMoRankingList dayRanking;
        day->ranking(dayRanking);
        if (!shown.startsWith(QStringLiteral("9 : %1").arg(r)) || dayRanking.isEmpty()
            || editor->rankingTable()->rowCount() == 0 || group->rankingTable()->rowCount() == 0)
            out << "  the result did not arrive: " << shown << "\n";

        delete editor;
    }
    out << label << ": load " << load / runs << " ms, open editor " << open / runs << " ms (" << open / load
        << "x load); ranking " << rank / runs << " ms, typed result round trip " << trip / runs << " ms ("
        << trip / rank << "x ranking)\n";
}

void addTeams(TuMoDB *db, int count)
{
    for (int n = 1; n <= count; ++n) {
        TuMoTeamData team;
        team.setName(QStringLiteral("RV Musterstadt %1").arg(n));
        team.discipline = TuMoDB::Radball2;
        db->addTeam(team);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 3;
    const QString path = QStringLiteral("bench_competitionedit.ldb");
    QFile::remove(path);
    TuMoDB db;
    QTextStream out(stdout);
    if (!db.open(path)) {
        out << "cannot open " << path << "\n";
        return 1;
    }
    addTeams(&db, 64);
    run(out, &db, generated::league(&db), QStringLiteral("league 20 teams home and away"), runs);
    if (!qEnvironmentVariableIsSet("BENCH_LEAGUE_ONLY"))
        run(out, &db, generated::tournament(&db), QStringLiteral("tournament 8 x 8 x 30"), runs);
    db.close();
    QFile::remove(path);
    return 0;
}
