// Opens the competition editor, offscreen, on a league of 20 teams home and away and on
// a tournament of 8 days x 8 groups x 30 matches, and prints
//   the time to open the editor beside the model-only load of the same competition, and
//   the round trip of one typed result until the group, day and competition rankings
//   hold it, beside the model-only re-ranking; and the same round trip with the one
//   paint of the editor that shows it.
// Both sides are warm: the model has ranked once before (its team names are read), as
// the editor has when it opens. Then a league of 16 teams whose clubs have logos, shown
// in its rankings: the editor opens on it with logos it has not shown before (each run
// gives the clubs new ones), beside the same editor without logos.
//
//   QT_QPA_PLATFORM=offscreen bench_competitionedit [runs=5]
//
// Every figure is the median of the runs; a ratio is the median of the ratios of one
// run's pair. The last line gives the ratios for scripts:
//   RATIO bench_competitionedit league_open=… league_trip=… league_trip_paint=… tournament_…
// Debug lines are dropped, as they would only time the log.

#include "benchstats.h"
#include "club.h"
#include "generatedcompetitions.h"
#include "teambase.h"
#include "tumocompetitionedit.h"
#include "tumodb.h"
#include "tumomatchdayedit.h"
#include "tumomatchgroupedit.h"
#include "tumomatchtable.h"
#include "tumorankinglist.h"
#include "tumorankingtable.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QTextStream>
#include <QVector>

#include <algorithm>

namespace {

using bench::fixed;
using bench::median;

void quiet(QtMsgType, const QMessageLogContext &, const QString &)
{
}

double ms(const QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

struct Ratios
{
    double open = 0;
    double trip = 0;
    double tripPaint = 0;
};

Ratios run(QTextStream &out, TuMoDB *db, TuMoCompetition c, const QString &label, int runs)
{
    c.state = TuMoCompetition::Current;
    if (!c.save()) {
        out << "save failed: " << c.message << "\n";
        return Ratios();
    }
    QVector<double> load, open, rank, trip, paint, openRatio, tripRatio, tripPaintRatio;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        TuMoCompetition loaded(db);
        TuMoCompetition::load(db, loaded, c.ID);
        load << ms(timer);

        // Model only: one result changes, the competition is ranked again. It has ranked
        // once before, as the editor has when it shows its rankings.
        TuMoCompetition model = loaded;
        TuMoRankingList warm;
        model.ranking(warm);
        model.m_matchDays[0].m_groups[0].m_matchList[0].setResult(QStringLiteral("9:%1").arg(r), 1);
        timer.restart();
        TuMoRankingList list;
        model.ranking(list);
        list.sort();
        rank << ms(timer);

        timer.restart();
        TuMoCompetitionEdit *editor = new TuMoCompetitionEdit(db, loaded);
        editor->show();
        QApplication::processEvents();
        open << ms(timer);

        TuMoMatchDayEdit *day = editor->dayEditors().first();
        TuMoMatchGroupEdit *group = day->groupEditors().first();
        const QString typed = QStringLiteral("9:%1").arg(r);
        timer.restart();
        group->resultInput(0, typed);
        trip << ms(timer);
        timer.restart();
        editor->repaint();
        paint << ms(timer);

        const QString shown = group->matchTable()->item(0, 2)->text();
        TuMoRankingList dayRanking;
        day->ranking(dayRanking);
        if (!shown.startsWith(QStringLiteral("9 : %1").arg(r)) || dayRanking.isEmpty()
            || editor->rankingTable()->rowCount() == 0 || group->rankingTable()->rowCount() == 0)
            out << "  the result did not arrive: " << shown << "\n";

        delete editor;
        openRatio << open.last() / load.last();
        tripRatio << trip.last() / rank.last();
        tripPaintRatio << (trip.last() + paint.last()) / rank.last();
    }
    Ratios ratios{median(openRatio), median(tripRatio), median(tripPaintRatio)};
    out << label << ": load " << fixed(median(load)) << " ms, open editor " << fixed(median(open)) << " ms ("
        << fixed(ratios.open) << "x load); ranking " << fixed(median(rank)) << " ms, typed result round trip "
        << fixed(median(trip)) << " ms (" << fixed(ratios.trip) << "x ranking), with its paint "
        << fixed(median(trip) + median(paint)) << " ms (" << fixed(ratios.tripPaint) << "x ranking)\n";
    return ratios;
}

// A club's logo as the club view stores it: a picture of 300 x 300 as PNG.
QByteArray clubLogo(int club, int run)
{
    QImage image(300, 300, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor::fromHsv((club * 23 + run * 7) % 360, 200, 220));
    painter.setPen(QPen(Qt::black, 6));
    painter.drawEllipse(QRectF(20, 20, 260, 260));
    painter.setFont(QFont(QStringLiteral("Sans"), 28, QFont::Bold));
    painter.drawText(QRectF(0, 0, 300, 300), Qt::AlignCenter, QStringLiteral("RV %1").arg(club));
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Teams of two regular players of a club of their own; their IDs.
QVector<int> addTeamsWithClubs(TuMoDB *db, int count, QVector<int> *clubs)
{
    QVector<int> teams;
    for (int n = 1; n <= count; ++n) {
        Club club;
        club.setName(QStringLiteral("RV Logo %1").arg(n));
        club.setLogo(clubLogo(n, 0));
        const int clubId = db->addVerein(club);
        clubs->append(clubId);
        TuMoTeamData team;
        team.setName(QStringLiteral("RV Logo %1").arg(n));
        team.discipline = TuMoDB::Radball2;
        for (const QString &first : {QStringLiteral("Eva"), QStringLiteral("Ida")}) {
            Athlete athlete;
            athlete.setFirstName(first);
            athlete.setFamilyName(QStringLiteral("Logo%1").arg(n));
            athlete.setClubId(clubId);
            athlete.setAttributeBits(Athlete::RoleAthlete);
            team.regulars.append(db->addAthlete(athlete));
        }
        teams.append(db->addTeam(team));
    }
    return teams;
}

// Opening the editor on a league whose rankings show its clubs' logos, each run with
// logos it has not shown before, beside opening it without logos; the median ratio.
double logosShown(QTextStream &out, TuMoDB *db, int runs)
{
    QVector<int> clubs;
    const QVector<int> teams = addTeamsWithClubs(db, 16, &clubs);
    TuMoCompetition c = generated::league(db, 16, teams.first());
    c.state = TuMoCompetition::Current;
    c.logoKind = TeamBase::ClubLogo;
    TuMoCompetition plain = generated::league(db, 16, teams.first());
    plain.state = TuMoCompetition::Current;
    if (!c.save() || !plain.save()) {
        out << "save failed\n";
        return 0;
    }
    QVector<double> withLogos, without, ratios;
    for (int r = 1; r <= runs; ++r) {
        for (int n = 0; n < clubs.size(); ++n) {
            Club club;
            db->getVerein(club, clubs.at(n));
            club.setLogo(clubLogo(n + 1, r));
            db->updateVerein(club);
        }
        double open[2];
        for (int logos = 0; logos < 2; ++logos) {
            TuMoCompetition loaded(db);
            TuMoCompetition::load(db, loaded, logos ? c.ID : plain.ID);
            QElapsedTimer timer;
            timer.start();
            TuMoCompetitionEdit *editor = new TuMoCompetitionEdit(db, loaded);
            editor->show();
            QApplication::processEvents();
            open[logos] = ms(timer);
            delete editor;
        }
        without << open[0];
        withLogos << open[1];
        ratios << open[1] / open[0];
    }
    out << "league 16 teams with logos: open editor " << fixed(median(withLogos)) << " ms, without logos "
        << fixed(median(without)) << " ms (" << fixed(median(ratios)) << "x)\n";
    return median(ratios);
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
#ifdef TUMO_PICTURE_WORKER_BUILT
    if (qEnvironmentVariableIsEmpty("TUMO_PICTURE_WORKER"))
        qputenv("TUMO_PICTURE_WORKER", TUMO_PICTURE_WORKER_BUILT);
#endif
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    const int runs = argc > 1 ? qMax(1, atoi(argv[1])) : 5;
    const QString path = QStringLiteral("bench_competitionedit.ldb");
    QFile::remove(path);
    TuMoDB db;
    QTextStream out(stdout);
    if (!db.open(path)) {
        out << "cannot open " << path << "\n";
        return 1;
    }
    addTeams(&db, 64);
    out << "median of " << runs << " runs\n";
    const Ratios league = run(out, &db, generated::league(&db), QStringLiteral("league 20 teams home and away"), runs);
    const Ratios tournament = run(out, &db, generated::tournament(&db), QStringLiteral("tournament 8 x 8 x 30"), runs);
    const double logos = logosShown(out, &db, runs);
    out << "RATIO bench_competitionedit league_open=" << fixed(league.open) << " league_trip=" << fixed(league.trip)
        << " league_trip_paint=" << fixed(league.tripPaint) << " tournament_open=" << fixed(tournament.open)
        << " tournament_trip=" << fixed(tournament.trip) << " tournament_trip_paint=" << fixed(tournament.tripPaint)
        << " logos_open=" << fixed(logos) << "\n";
    db.close();
    QFile::remove(path);
    return 0;
}
