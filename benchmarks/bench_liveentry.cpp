// Live result entry during a match, with the match clock, both scoreboards shown and a
// goal every 40 seconds, each one stored at once and ranked:
//
//   QT_QPA_PLATFORM=offscreen ./build/benchmarks/bench_liveentry [seconds=60]
//
// First `seconds` of the first half at real speed, on the real clock: the clocks, the
// scoreboards and every timer of the program run as they do at the table, and the CPU time
// they take is their share of one core. Then the whole match, 2 × 7 minutes of playing time
// and a break, on a clock of its own at 100 times the real speed (the 16 minutes take about
// ten seconds), for the memory: the peak, and the memory after the first minute beside the
// memory at the end (it should stay flat). At 100 times the speed the program's own timers
// fire a hundred times less often per match second, so that run's CPU time is no measure of
// the load at the table; it is printed only as the work per 500 ms of match time. The last
// line, for scripts:
//
//   RATIO bench_liveentry cpu_share=… memory_growth=…
//
// cpu_share is the CPU time per second at real speed (0.01 is one per cent of one core),
// memory_growth the memory at the end of the match over the memory after its first minute.

#include "clock.h"
#include "peltoclock.h"
#include "soundplayer.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumomatchgroupedit.h"
#include "tumomatchliveedit.h"
#include "tumoscoreboard.h"
#include "tumoteamdata.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// Steady time that the benchmark moves on by hand.
class SimulatedClock : public Clock
{
public:
    SimulatedClock() { Clock::install(this); }
    ~SimulatedClock() override { Clock::install(nullptr); }
    qint64 monotonicMs() const override { return ms; }
    qint64 ms = 1000000;
};

class SilentPlayer : public SoundPlayer
{
public:
    SilentPlayer() { SoundPlayer::install(this); }
    ~SilentPlayer() override { SoundPlayer::install(nullptr); }
    void play(const QString &) override { ++sounds; }
    void beep() override { ++sounds; }
    int sounds = 0;
};

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long residentKiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A tournament group of four teams and the live result entry of its first match, with both
// scoreboards shown, in a database of its own.
struct LiveMatch
{
    QTemporaryDir dir;
    TuMoDB db;
    std::unique_ptr<TuMoCompetition> competition; // the group and its editor refer to it
    std::unique_ptr<TuMoMatchGroupEdit> editor;
    TuMoMatchLiveEdit *live = nullptr;

    bool open()
    {
        QDir::setCurrent(dir.path());
        if (!db.open(QDir(dir.path()).filePath(QStringLiteral("bench.ldb"))))
            return false;
        competition = std::make_unique<TuMoCompetition>(&db, QStringLiteral("Live"));
        TuMoCompetition &c = *competition;
        c.type = TuMoCompetition::Tournament;
        c.regularTime = 7;
        for (int n = 1; n <= 4; ++n) {
            TuMoTeamData team;
            team.setName(QStringLiteral("RV Team %1").arg(n));
            team.discipline = TuMoDB::Radball2;
            c.mapTeam(-n, db.addTeam(team));
        }
        const int pairs[6][2] = {{1, 2}, {3, 4}, {1, 3}, {2, 4}, {1, 4}, {2, 3}};
        for (int i = 0; i < 6; ++i) {
            TuMoMatch m;
            m.setNumber(i + 1);
            m.setTeam1(-pairs[i][0]);
            m.setTeam2(-pairs[i][1]);
            c.addMatch(1, 1, m);
        }
        c.state = TuMoCompetition::Current;
        if (!c.save()) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(c.message));
            return false;
        }
        editor = std::make_unique<TuMoMatchGroupEdit>(nullptr, c.m_matchDays.at(0).m_groups.at(0), c.type, c.state);
        editor->show();
        editor->live();
        live = editor->liveDialog();
        live->boardToggle(0)->click();
        live->boardToggle(1)->click();
        QApplication::processEvents();
        return true;
    }

    void startClock()
    {
        QKeyEvent start(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
        QApplication::sendEvent(live, &start);
    }

    // Every third goal to the second team.
    void goal(int count)
    {
        QKeyEvent goal(QEvent::KeyPress, count % 3 ? Qt::Key_F5 : Qt::Key_F9, Qt::NoModifier);
        QApplication::sendEvent(live, &goal);
    }

    ~LiveMatch()
    {
        if (live)
            live->close();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? qMax(1, atoi(argv[1])) : 60;
    SilentPlayer sound;

    // At real speed, on the real clock: the program's own timers set the pace.
    double cpuShare = 0;
    int realGoals = 0;
    {
        LiveMatch match;
        if (!match.open())
            return 1;
        match.startClock();
        QTimer goals;
        goals.setInterval(40000);
        QObject::connect(&goals, &QTimer::timeout, [&] { match.goal(realGoals++); });
        goals.start();
        QEventLoop loop;
        QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
        const double cpuStart = cpuSeconds();
        QElapsedTimer wall;
        wall.start();
        loop.exec();
        cpuShare = (cpuSeconds() - cpuStart) / (wall.nsecsElapsed() / 1e9);
        std::printf("live entry at real speed, %d s of the first half: %d goals stored, CPU %.2f %% of one core\n",
                    seconds, realGoals, 100.0 * cpuShare);
    }

    // The whole match at 100 times the speed, for the memory.
    SimulatedClock time;
    LiveMatch match;
    if (!match.open())
        return 1;
    TuMoMatchLiveEdit *live = match.live;
    const int soundsBefore = sound.sounds;
    const double cpuStart = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    long afterFirstMinute = 0;
    int goals = 0;
    const int speed = 100;
    const qint64 tickMs = 500;
    // One playing half: the clock started by key, ticks of 500 ms of match time.
    const auto half = [&](int index) {
        if (index == 1)
            live->stageButton(1)->click();
        match.startClock();
        for (qint64 played = 0; played <= 421000; played += tickMs) {
            time.ms += tickMs;
            live->matchClock()->tick();
            for (int b = 0; b < 2; ++b)
                live->scoreBoard(b)->boardClock()->tick();
            if (played > 0 && played % 40000 == 0)
                match.goal(goals++);
            // Real time passes at 1/100 of the match time; the event loop waits meanwhile.
            QEventLoop slice;
            QTimer::singleShot(int(tickMs / speed), &slice, &QEventLoop::quit);
            slice.exec();
            if (index == 0 && played == 60000)
                afterFirstMinute = residentKiB();
        }
    };
    half(0);
    // The break: two minutes on the break clock.
    live->breakClock()->start(0);
    for (qint64 pause = 0; pause < 120000; pause += tickMs) {
        time.ms += tickMs;
        live->breakClock()->tick();
        QEventLoop slice;
        QTimer::singleShot(int(tickMs / speed), &slice, &QEventLoop::quit);
        slice.exec();
    }
    half(1);
    const double cpu = cpuSeconds() - cpuStart;
    const long atEnd = residentKiB();
    std::printf("whole match, 2 x 7 min + 2 min break at %dx speed: %.1f s wall, %d goals stored, %d sounds, "
                "CPU %.2f s (%.1f ms per tick of 500 ms, not a share: the program's timers ran %dx "
                "less often)\n",
                speed, wall.elapsed() / 1000.0, goals, sound.sounds - soundsBefore, cpu,
                1000.0 * cpu / ((2 * 421000 + 120000) / tickMs), speed);
    std::printf("memory: peak %ld KiB, resident after the first minute %ld KiB, at the end %ld KiB (%+ld KiB)\n",
                peakKiB(), afterFirstMinute, atEnd, atEnd - afterFirstMinute);
    std::printf("RATIO bench_liveentry cpu_share=%.4f memory_growth=%.3f\n", cpuShare,
                double(atEnd) / qMax(1L, afterFirstMinute));
    return 0;
}
