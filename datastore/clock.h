#ifndef CLOCK_H
#define CLOCK_H

#include "installable.h"

#include <QDate>
#include <QDateTime>

// The one source of "now" and "today" for the whole program, replaceable in tests.
// Elapsed times (match clocks, time-outs) come from the monotonic reading, never from a
// difference of times of day, so a clock change or midnight does not disturb them.
class Clock : public Installable<Clock>
{
public:
    virtual ~Clock();

    // The installed clock; the system clock until another is installed.
    static Clock *instance();

    virtual QDateTime now() const;
    QDate today() const { return now().date(); }
    QDateTime nowUtc() const { return now().toUTC(); }
    // Milliseconds of a steady clock with an arbitrary origin.
    virtual qint64 monotonicMs() const;
};

#endif // CLOCK_H
