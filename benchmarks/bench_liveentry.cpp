// Live result entry through a whole match: 2 × 7 minutes of playing time and a break,
// with the match clock, both scoreboards shown and a goal every 40 seconds, each one
// stored at once and ranked. The time runs on a clock of its own at 100 times the real
// speed, so the 16 minutes take about ten seconds. Prints the CPU time, what it means
// for one core at real speed, the peak memory and the memory after the first minute and
// at the end (it should stay flat).
//
//   QT_QPA_PLATFORM=offscreen ./build/benchmarks/bench_liveentry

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

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    TuMoDB db;
    if (!db.open(QDir(dir.path()).filePath(QStringLiteral("bench.ldb"))))
        return 1;
    TuMoCompetition c(&db, QStringLiteral("Live"));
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
        return 1;
    }

    SimulatedClock time;
    SilentPlayer sound;
    TuMoMatchGroupEdit editor(nullptr, c.m_matchDays.at(0).m_groups.at(0), c.type, c.state);
    editor.show();
    editor.live();
    TuMoMatchLiveEdit *live = editor.liveDialog();
    live->boardToggle(0)->click();
    live->boardToggle(1)->click();
    app.processEvents();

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
        QKeyEvent start(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
        QApplication::sendEvent(live, &start);
        for (qint64 played = 0; played <= 421000; played += tickMs) {
            time.ms += tickMs;
            live->matchClock()->tick();
            for (int b = 0; b < 2; ++b)
                live->scoreBoard(b)->boardClock()->tick();
            if (played > 0 && played % 40000 == 0) {
                QKeyEvent goal(QEvent::KeyPress, goals % 3 ? Qt::Key_F5 : Qt::Key_F9, Qt::NoModifier);
                QApplication::sendEvent(live, &goal);
                ++goals;
            }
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
    const double simulated = (2 * 421 + 120);
    const long atEnd = residentKiB();
    std::printf("live entry, 2 x 7 min + 2 min break at %dx speed: %.1f s wall, %d goals stored, %d sounds\n", speed,
                wall.elapsed() / 1000.0, goals, sound.sounds);
    std::printf("CPU: %.2f s in total, %.2f %% of one core at real speed\n", cpu, 100.0 * cpu / simulated);
    std::printf("memory: peak %ld KiB, resident after the first minute %ld KiB, at the end %ld KiB (%+ld KiB)\n",
                peakKiB(), afterFirstMinute, atEnd, atEnd - afterFirstMinute);
    live->close();
    return 0;
}
