#include "picturefill.h"

#include "picturebudget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

// A picture a fill asked for and could not wait for, read on the queue's thread. Guarded
// by the queue's lock until it is done; what it holds then does not change.
struct PictureFillJob {
    QByteArray key;
    QByteArray data;
    ImageReader::Form form;
    const char *what = "picture";
    // The fills that want it: a job none of them wants any more is not read.
    std::vector<std::weak_ptr<char>> wanted;
    bool done = false;
    // A fill gave it as none for now: its arrival is told.
    bool awaited = false;
    QImage image;
};

std::atomic<quint64> PictureArrivals::s_count{0};

namespace {

thread_local int wholeScopes = 0;

using Job = PictureFillJob;

// Reads the pictures of the fills one at a time, in the order asked, on a thread that
// lasts as long as the program.
class PictureQueue
{
public:
    static PictureQueue &instance()
    {
        // Never destroyed: its thread may be under a picture while the program ends.
        static PictureQueue *const queue = new PictureQueue;
        return *queue;
    }

    std::shared_ptr<Job> ask(const QByteArray &key, const QByteArray &data, const ImageReader::Form &form,
                             const char *what, const std::shared_ptr<char> &token)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stopping) {
            auto ended = std::make_shared<Job>();
            ended->done = true;
            return ended;
        }
        const auto pending = m_pending.constFind(key);
        if (pending != m_pending.constEnd()) {
            (*pending)->wanted.push_back(token);
            return *pending;
        }
        auto job = std::make_shared<Job>();
        job->key = key;
        job->data = data;
        job->form = form;
        job->what = what;
        job->wanted.push_back(token);
        if (!runs()) {
            // Without a thread of its own the picture is read here, bounded by the worker.
            lock.unlock();
            read(*job);
            return job;
        }
        m_pending.insert(key, job);
        m_jobs.push_back(job);
        m_changed.notify_all();
        return job;
    }

    // Whether the job is done within `ns` (negative: however long it takes).
    bool wait(const std::shared_ptr<Job> &job, qint64 ns)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto done = [&job] { return job->done; };
        if (ns < 0)
            m_changed.wait(lock, done);
        else
            m_changed.wait_for(lock, std::chrono::nanoseconds(ns), done);
        return job->done;
    }

    // Marks the job as given as none for now, so that its arrival is told; false when it
    // is done already.
    bool leaveForLater(const std::shared_ptr<Job> &job)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (job->done)
            return false;
        job->awaited = true;
        return true;
    }

private:
    PictureQueue() = default;

    // Under the lock.
    bool runs()
    {
        if (m_started)
            return true;
        try {
            std::thread([this] { serve(); }).detach();
        } catch (const std::system_error &error) {
            qWarning("No thread for reading pictures (%s): the view waits", error.what());
            return false;
        }
        m_started = true;
        if (QCoreApplication::instance())
            qAddPostRoutine(stop);
        return true;
    }

    void read(Job &job)
    {
        job.image = ImageReader::readData(job.data, job.what, job.form, nullptr, &m_budget);
        job.data.clear();
        job.done = true;
    }

    // At the application's end, before anything a read uses goes away: no picture is read
    // any more, and the one under way is ended with its worker.
    static void stop()
    {
        PictureQueue &queue = instance();
        std::unique_lock<std::mutex> lock(queue.m_mutex);
        queue.m_stopping = true;
        for (const std::shared_ptr<Job> &job : queue.m_jobs)
            job->done = true;
        queue.m_jobs.clear();
        queue.m_pending.clear();
        queue.m_budget.cancel();
        queue.m_changed.notify_all();
        queue.m_changed.wait(lock, [&queue] { return !queue.m_reading; });
    }

    [[noreturn]] void serve()
    {
        for (;;) {
            std::shared_ptr<Job> job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [this] { return !m_jobs.empty() && !m_stopping; });
                job = m_jobs.front();
                m_jobs.pop_front();
                bool wanted = false;
                for (const std::weak_ptr<char> &fill : job->wanted)
                    wanted = wanted || !fill.expired();
                if (!wanted) {
                    m_pending.remove(job->key);
                    continue;
                }
                m_reading = true;
            }
            const QImage image = ImageReader::readData(job->data, job->what, job->form, nullptr, &m_budget);
            bool awaited = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                job->image = image;
                job->data.clear();
                job->done = true;
                awaited = job->awaited && !m_stopping;
                m_pending.remove(job->key);
                m_reading = false;
                m_changed.notify_all();
            }
            if (awaited)
                PictureArrivals::tell();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Job>> m_jobs;
    // The jobs not yet done, by their picture: a picture asked for again joins its job.
    QHash<QByteArray, std::shared_ptr<Job>> m_pending;
    // Unbounded: cancelled when the application ends.
    PictureBudget m_budget;
    bool m_started = false;
    bool m_stopping = false;
    bool m_reading = false;
};

constexpr qint64 allowanceNs = qint64(PictureFill::allowanceMs) * 1000000;

} // namespace

PictureFill::PictureFill()
    : m_token(std::make_shared<char>()), m_leftNs(allowanceNs)
{
    // Made in the view's thread, before any arrival is told.
    PictureArrivals::instance();
}

PictureFill::~PictureFill() = default;

void PictureFill::begin()
{
    m_token = std::make_shared<char>();
    m_asked.clear();
    m_leftNs = allowanceNs;
}

void PictureFill::allowAgain()
{
    m_leftNs = allowanceNs;
}

QImage PictureFill::picture(const QByteArray &data, const ImageReader::Form &form, const char *what, bool *later,
                            Wait wait)
{
    if (later)
        *later = false;
    if (data.isEmpty())
        return QImage();
    const QByteArray key = ImageReader::keyOf(data, form);
    QImage image;
    if (ImageReader::known(key, &image)) {
        m_asked.remove(key);
        return image;
    }
    std::shared_ptr<Job> job = m_asked.value(key);
    if (!job) {
        job = PictureQueue::instance().ask(key, data, form, what, m_token);
        m_asked.insert(key, job);
    }
    PictureQueue &queue = PictureQueue::instance();
    bool done = false;
    if (wait == Whole || WholeScope::active()) {
        done = queue.wait(job, -1);
    } else if (wait == WithinAllowance && m_leftNs > 0) {
        QElapsedTimer waited;
        waited.start();
        done = queue.wait(job, m_leftNs);
        m_leftNs -= waited.nsecsElapsed();
    } else {
        done = queue.wait(job, 0);
    }
    if (done || !queue.leaveForLater(job)) {
        m_asked.remove(key);
        return job->image;
    }
    if (later)
        *later = true;
    return QImage();
}

PictureFill::WholeScope::WholeScope()
{
    ++wholeScopes;
}

PictureFill::WholeScope::~WholeScope()
{
    --wholeScopes;
}

bool PictureFill::WholeScope::active()
{
    return wholeScopes > 0;
}

PictureArrivals *PictureArrivals::instance()
{
    static PictureArrivals *const arrivals = [] {
        auto *made = new PictureArrivals;
        const QCoreApplication *application = QCoreApplication::instance();
        if (application && made->thread() != application->thread())
            made->moveToThread(application->thread());
        return made;
    }();
    return arrivals;
}

void PictureArrivals::tell()
{
    PictureArrivals *arrivals = instance();
    s_count.fetch_add(1, std::memory_order_acq_rel);
    if (arrivals->m_scheduled.exchange(true))
        return;
    QMetaObject::invokeMethod(
        arrivals,
        [arrivals] {
            arrivals->m_scheduled.store(false);
            emit arrivals->arrived();
        },
        Qt::QueuedConnection);
}
