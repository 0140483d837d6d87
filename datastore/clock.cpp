#include "clock.h"

#include <QElapsedTimer>

namespace {
Clock *installedClock = nullptr;
}

Clock::~Clock() = default;

Clock *Clock::instance()
{
    static Clock systemClock;
    return installedClock ? installedClock : &systemClock;
}

void Clock::install(Clock *clock)
{
    installedClock = clock;
}

QDateTime Clock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 Clock::monotonicMs() const
{
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    return timer.elapsed();
}
