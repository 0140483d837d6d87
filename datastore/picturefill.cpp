#include "picturefill.h"

#include "picturebudget.h"
#include "pictureworker.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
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
    std::vector<std::weak_ptr<PictureFillState>> wanted;
    // The fills that gave it as none for now: its arrival is told to them.
    std::vector<std::weak_ptr<PictureFillState>> awaitedBy;
    bool done = false;
    QImage image;
};

// A fill's share of the queue, guarded by the queue's lock.
struct PictureFillState {
    // The jobs that arrived for the fill after it gave them as none for now, in order.
    std::vector<std::shared_ptr<PictureFillJob>> arrived;
};

namespace {

thread_local int wholeScopes = 0;

using Job = PictureFillJob;
using State = PictureFillState;

// Adds the fill to those of a job, once, dropping the fills that have gone meanwhile (a
// view filled anew many times while a picture is still being read).
void addFill(std::vector<std::weak_ptr<State>> *fills, const std::shared_ptr<State> &fill)
{
    fills->erase(std::remove_if(fills->begin(), fills->end(),
                                [](const std::weak_ptr<State> &held) { return held.expired(); }),
                 fills->end());
    const bool held = std::any_of(fills->begin(), fills->end(), [&fill](const std::weak_ptr<State> &other) {
        return !other.owner_before(fill) && !fill.owner_before(other);
    });
    if (!held)
        fills->push_back(fill);
}

bool anyAlive(const std::vector<std::weak_ptr<State>> &fills)
{
    return std::any_of(fills.begin(), fills.end(), [](const std::weak_ptr<State> &fill) { return !fill.expired(); });
}

// Reads the pictures of the fills one at a time on a thread that lasts as long as the
// program: a picture a fill waits for first, the others in the order asked. What it
// reads gives way to any picture another thread waits for.
class PictureQueue
{
public:
    static PictureQueue &instance()
    {
        // Never destroyed: its thread may be under a picture while the program ends.
        static PictureQueue *const queue = new PictureQueue;
        return *queue;
    }

    // `waited`: the fill is about to wait for it, so it is read before the pictures left
    // for later; a row refreshed while the view's logos are still coming waits for the one
    // under way, not for all of them.
    std::shared_ptr<Job> ask(const QByteArray &key, const QByteArray &data, const ImageReader::Form &form,
                             const char *what, const std::shared_ptr<State> &fill, bool waited)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stopping) {
            auto ended = std::make_shared<Job>();
            ended->done = true;
            return ended;
        }
        const auto pending = m_pending.constFind(key);
        if (pending != m_pending.constEnd()) {
            const std::shared_ptr<Job> job = *pending;
            addFill(&job->wanted, fill);
            if (waited)
                toFront(job);
            return job;
        }
        auto job = std::make_shared<Job>();
        job->key = key;
        job->data = data;
        job->form = form;
        job->what = what;
        job->wanted.push_back(fill);
        if (!runs()) {
            // Without a thread of its own the picture is read here, bounded by the worker.
            lock.unlock();
            read(*job);
            return job;
        }
        m_pending.insert(key, job);
        if (waited)
            m_jobs.push_front(job);
        else
            m_jobs.push_back(job);
        m_changed.notify_all();
        return job;
    }

    // A job asked for before that a fill is about to wait for is read next.
    void prefer(const std::shared_ptr<Job> &job)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        toFront(job);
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

    // Marks the job as given as none for now by the fill, so that its arrival is told to
    // it; false when it is done already.
    bool leaveForLater(const std::shared_ptr<Job> &job, const std::shared_ptr<State> &fill)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (job->done)
            return false;
        addFill(&job->awaitedBy, fill);
        return true;
    }

    // What arrived for the fill, handed over: the fill holds none of it any more.
    QVector<PictureFill::Arrival> takeArrived(State &fill)
    {
        std::vector<std::shared_ptr<Job>> taken;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            taken.swap(fill.arrived);
        }
        QVector<PictureFill::Arrival> arrived;
        arrived.reserve(int(taken.size()));
        for (const std::shared_ptr<Job> &job : taken)
            arrived.append({job->key, job->image});
        return arrived;
    }

    int heldBy(const State &fill)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(fill.arrived.size());
    }

    // The copy `to` of the fill `from` waits for the jobs `from` still waits for, and is
    // told of them as `from` is; what arrived for `from` and was not taken is its too.
    void fork(const State &from, const QHash<QByteArray, std::shared_ptr<Job>> &asked,
              const std::shared_ptr<State> &to)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        to->arrived = from.arrived;
        for (const std::shared_ptr<Job> &job : asked) {
            if (job->done)
                continue;
            addFill(&job->wanted, to);
            addFill(&job->awaitedBy, to);
        }
    }

private:
    PictureQueue() = default;

    // Under the lock; nothing for a job under way or done.
    void toFront(const std::shared_ptr<Job> &job)
    {
        const auto queued = std::find(m_jobs.begin(), m_jobs.end(), job);
        if (queued == m_jobs.end() || queued == m_jobs.begin())
            return;
        m_jobs.erase(queued);
        m_jobs.push_front(job);
    }

    // Under the lock.
    bool runs()
    {
        if (m_started)
            return true;
        try {
            std::thread([this] {
                PictureWorker::readInBackground();
                serve();
            }).detach();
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
                if (!anyAlive(job->wanted)) {
                    m_pending.remove(job->key);
                    continue;
                }
                m_reading = true;
            }
            const QImage image = ImageReader::readData(job->data, job->what, job->form, nullptr, &m_budget);
            bool told = false;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                job->image = image;
                job->data.clear();
                job->done = true;
                if (!m_stopping) {
                    for (const std::weak_ptr<State> &awaiting : job->awaitedBy) {
                        if (const std::shared_ptr<State> fill = awaiting.lock()) {
                            fill->arrived.push_back(job);
                            told = true;
                        }
                    }
                }
                job->awaitedBy.clear();
                m_pending.remove(job->key);
                m_reading = false;
                m_changed.notify_all();
            }
            if (told)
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
    : m_state(std::make_shared<State>()), m_leftNs(allowanceNs)
{
    m_clock.start();
    // Made in the view's thread, before any arrival is told.
    PictureArrivals::instance();
}

PictureFill::~PictureFill() = default;

PictureFill::PictureFill(const PictureFill &other)
    : m_state(std::make_shared<State>()), m_asked(other.m_asked), m_leftNs(other.m_leftNs),
      m_regainedAtNs(other.m_regainedAtNs), m_clock(other.m_clock)
{
    PictureQueue::instance().fork(*other.m_state, m_asked, m_state);
}

PictureFill &PictureFill::operator=(const PictureFill &other)
{
    if (this != &other) {
        auto state = std::make_shared<State>();
        PictureQueue::instance().fork(*other.m_state, other.m_asked, state);
        m_state = std::move(state);
        m_asked = other.m_asked;
        m_leftNs = other.m_leftNs;
        m_regainedAtNs = other.m_regainedAtNs;
        m_clock = other.m_clock;
    }
    return *this;
}

void PictureFill::begin()
{
    m_state = std::make_shared<State>();
    m_asked.clear();
}

qint64 PictureFill::leftNs()
{
    const qint64 now = m_clock.nsecsElapsed();
    m_leftNs = qMin(allowanceNs, m_leftNs + (now - m_regainedAtNs) / regainShare);
    m_regainedAtNs = now;
    return m_leftNs;
}

QImage PictureFill::picture(const QByteArray &data, const ImageReader::Form &form, const char *what,
                            QByteArray *later, Wait wait)
{
    if (later)
        later->clear();
    if (data.isEmpty())
        return QImage();
    const QByteArray key = ImageReader::keyOf(data, form);
    QImage image;
    if (ImageReader::known(key, &image)) {
        m_asked.remove(key);
        return image;
    }
    const bool whole = wait == Whole || WholeScope::active();
    const qint64 allowed = whole || wait != WithinAllowance ? 0 : leftNs();
    PictureQueue &queue = PictureQueue::instance();
    const bool waits = whole || allowed > 0;
    std::shared_ptr<Job> job = m_asked.value(key);
    if (!job) {
        job = queue.ask(key, data, form, what, m_state, waits);
        m_asked.insert(key, job);
    } else if (waits) {
        queue.prefer(job);
    }
    bool done = false;
    if (whole) {
        done = queue.wait(job, -1);
    } else if (allowed > 0) {
        QElapsedTimer waited;
        waited.start();
        done = queue.wait(job, allowed);
        const qint64 spent = waited.nsecsElapsed();
        m_leftNs -= spent;
        // The view's own waits do not give the allowance back.
        m_regainedAtNs += spent;
    } else {
        done = queue.wait(job, 0);
    }
    if (done || !queue.leaveForLater(job, m_state)) {
        m_asked.remove(key);
        return job->image;
    }
    if (later)
        *later = key;
    return QImage();
}

QVector<PictureFill::Arrival> PictureFill::arrivals(Wait wait)
{
    PictureQueue &queue = PictureQueue::instance();
    if (wait == Whole) {
        for (const std::shared_ptr<Job> &job : qAsConst(m_asked))
            queue.wait(job, -1);
    }
    QVector<Arrival> arrived = queue.takeArrived(*m_state);
    for (const Arrival &arrival : qAsConst(arrived))
        m_asked.remove(arrival.key);
    return arrived;
}

int PictureFill::picturesHeld() const
{
    return PictureQueue::instance().heldBy(*m_state);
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
