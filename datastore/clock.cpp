/*
 * Gives the real wall clock and a steady millisecond counter unless a test installs another clock.
 */
#include "clock.h"

#include <QElapsedTimer>

Clock::~Clock() = default;

Clock *Clock::instance()
{
    static Clock systemClock;
    return installedOr(&systemClock);
}

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 Clock::monotonicMs() const
{
    // The timer starts on the first call, so readings count from there.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}
