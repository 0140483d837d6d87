#ifndef PICTUREBUDGET_H
#define PICTUREBUDGET_H

#include <QtGlobal>

#include <atomic>

// What a set of pictures may cost together: the logos of one registration file share one
// bound on the picture worker's processor time, and the user may give up on them. The
// bound counts the work the worker does on the set's pictures, not the time they take: a
// busy machine makes the wait longer, never the set dearer. A picture still being decoded
// when the bound is spent or the user cancels is ended with the worker that decodes it,
// and is not judged by it. cancel() may be called from any thread, typically the window's
// while another thread waits for the worker.
class PictureBudget
{
public:
    // `totalCpuMs` negative: no bound on the worker's time, only the user's cancel.
    explicit PictureBudget(qint64 totalCpuMs = -1)
        : m_totalNs(totalCpuMs < 0 ? -1 : totalCpuMs * 1000000)
    {
    }

    void cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_cancelled.load(std::memory_order_relaxed); }
    // Whether the worker's processor time on the set's pictures has reached the bound.
    bool hasExpired() const { return m_totalNs >= 0 && spentNs() >= m_totalNs; }
    // Whether it would have, with `moreNs` spent on the picture under way.
    bool wouldExpire(qint64 moreNs) const { return m_totalNs >= 0 && spentNs() + moreNs >= m_totalNs; }
    // Adds what the worker spent on one of the set's pictures.
    void charge(qint64 ns) { m_spentNs.fetch_add(qMax<qint64>(0, ns), std::memory_order_relaxed); }
    qint64 spentNs() const { return m_spentNs.load(std::memory_order_relaxed); }

private:
    const qint64 m_totalNs;
    std::atomic<qint64> m_spentNs{0};
    std::atomic<bool> m_cancelled{false};
};

#endif // PICTUREBUDGET_H
