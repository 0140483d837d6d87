#ifndef EVENTLOOPSTALL_H
#define EVENTLOOPSTALL_H

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

// How long the event loop of the thread that runs it stood still at the most, measured
// as the largest gap between the ticks of a 10 ms timer: what a window would have been
// frozen for.
class EventLoopStall
{
public:
    EventLoopStall()
    {
        timer.setTimerType(Qt::PreciseTimer);
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        longest = 0;
        clock.start();
        last = 0;
        timer.start();
    }

    // The longest gap in milliseconds, up to now.
    qint64 stop()
    {
        tick();
        timer.stop();
        return longest;
    }

private:
    void tick()
    {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, now - last);
        last = now;
    }

    QTimer timer;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
};

#endif // EVENTLOOPSTALL_H
