#ifndef PICTUREBUDGET_H
#define PICTUREBUDGET_H

#include <QDeadlineTimer>

#include <atomic>

// What a set of pictures may cost together: the logos of one registration file share
// one span of time, and the user may give up on them. A picture still being decoded when
// the time is spent or the user cancels is ended with the worker that decodes it, and is
// not judged by it. cancel() may be called from any thread, typically the window's while
// another thread waits for the worker.
class PictureBudget
{
public:
    // `totalMs` negative: no bound on the time, only the user's cancel.
    explicit PictureBudget(qint64 totalMs = -1)
        : m_deadline(totalMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(totalMs))
    {
    }

    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    bool hasExpired() const { return m_deadline.hasExpired(); }
    // Milliseconds left, -1 without a bound.
    qint64 remainingMs() const { return m_deadline.isForever() ? -1 : m_deadline.remainingTime(); }

private:
    QDeadlineTimer m_deadline;
    std::atomic<bool> m_cancelled{false};
};

#endif // PICTUREBUDGET_H
