#ifndef FAKECLOCK_H
#define FAKECLOCK_H

#include "clock.h"

// A clock the test moves by hand. It installs itself while it lives.
class FakeClock : public Clock
{
public:
    explicit FakeClock(const QDateTime &start = QDateTime(QDate(2026, 5, 1), QTime(10, 0)))
        : current(start), monotonic(1000000)
    {
        Clock::install(this);
    }
    ~FakeClock() override { Clock::install(nullptr); }

    QDateTime now() const override { return current; }
    qint64 monotonicMs() const override { return monotonic; }

    // Moves both the time of day and the steady clock on.
    void advance(qint64 ms)
    {
        current = current.addMSecs(ms);
        monotonic += ms;
    }
    // Sets the time of day only, as a clock change would; the steady clock stays.
    void setNow(const QDateTime &time) { current = time; }

private:
    QDateTime current;
    qint64 monotonic;
};

#endif // FAKECLOCK_H
