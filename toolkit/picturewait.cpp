#include "picturewait.h"

#include "kesubasetext.h"
#include "picturebudget.h"

#include <QDebug>
#include <QEventLoop>
#include <QProgressBar>
#include <QProgressDialog>
#include <QTimer>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

namespace {

// How often the dialog follows the reads.
constexpr int followMs = 50;

// The one thread every wait reads its pictures on, for the rest of the run. The picture
// worker is ended by the kernel when the thread that started it ends (it asks for that,
// so that no worker outlives the program); a worker started by a thread of its own for
// each wait would be ended after it, under the next picture another thread hands it, and
// that picture taken for one the worker could not finish.
class ReadingThread
{
public:
    static ReadingThread &instance()
    {
        static ReadingThread thread;
        return thread;
    }

    // False when the system gives no thread: the caller reads in its own.
    bool post(const std::function<void()> &job)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { serve(); });
            } catch (const std::system_error &error) {
                qWarning("No thread for reading pictures (%s): the window waits", error.what());
                return false;
            }
        }
        m_jobs.push_back(job);
        m_wake.notify_one();
        return true;
    }

private:
    ReadingThread() = default;
    ~ReadingThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
            m_wake.notify_one();
        }
        if (m_thread.joinable())
            m_thread.join();
    }

    void serve()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_jobs.empty())
                    return;
                job = m_jobs.front();
                m_jobs.pop_front();
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread;
};

// The ways the wait's event loop ends.
enum LoopEnd { ReadsDone = 0, ShowDialog = 1 };

} // namespace

PictureWait::PictureWait(QWidget *parent, PictureBudget *budget, const QString &title)
    : m_parent(parent), m_budget(budget), m_title(title)
{
}

PictureWait::~PictureWait() = default;

void PictureWait::cancel()
{
    m_budget->cancel();
}

int PictureWait::run(int count, const std::function<bool(int index)> &read)
{
    if (count <= 0 || m_running)
        return 0;
    m_running = true;
    PictureBudget *budget = m_budget;
    std::atomic<int> current{0};
    std::atomic<int> called{0};
    std::atomic<bool> finished{false};
    // Set once the reading thread touches nothing of this wait any more.
    std::mutex releasing;
    std::condition_variable releasedChanged;
    bool released = false;
    QEventLoop loop;
    // Lives in this thread: the reading thread wakes the loop through its events.
    QObject waker;
    const auto readAll = [&] {
        for (int i = 0; i < count && !budget->isCancelled();) {
            current.store(i);
            const bool goOn = read(i);
            called.store(++i);
            if (!goOn)
                break;
        }
        finished.store(true);
        QMetaObject::invokeMethod(&waker, [&loop] { loop.exit(ReadsDone); }, Qt::QueuedConnection);
        std::lock_guard<std::mutex> lock(releasing);
        released = true;
        releasedChanged.notify_one();
    };
    // Without a thread the pictures are still read, bounded by their budget.
    if (!ReadingThread::instance().post(readAll))
        readAll();

    int end = ReadsDone;
    if (!finished.load()) {
        QTimer showTimer;
        showTimer.setSingleShot(true);
        QObject::connect(&showTimer, &QTimer::timeout, &loop, [&loop] { loop.exit(ShowDialog); });
        showTimer.start(showAfterMs);
        end = loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (end == ShowDialog && !finished.load()) {
        auto *dialog = new QProgressDialog(m_label ? m_label(current.load()) : QString(),
                                           kesuBaseText(KesuTextCancel), 0, m_countsReads ? count : 0, m_parent);
        const QPointer<QProgressDialog> shown(dialog);
        dialog->setWindowTitle(m_title);
        dialog->setWindowModality(m_parent ? Qt::WindowModal : Qt::ApplicationModal);
        dialog->setAutoReset(false);
        dialog->setAutoClose(false);
        // The bar is set directly: the dialog's own setValue() runs the events itself.
        auto *bar = new QProgressBar(dialog);
        bar->setRange(0, m_countsReads ? count : 0);
        dialog->setBar(bar);
        const auto giveUp = [budget] { budget->cancel(); };
        QObject::connect(dialog, &QProgressDialog::canceled, &waker, giveUp);
        QObject::connect(dialog, &QDialog::finished, &waker, giveUp);
        // Its window closed under the wait.
        QObject::connect(dialog, &QObject::destroyed, &waker, giveUp);
        QTimer follow;
        QObject::connect(&follow, &QTimer::timeout, dialog, [&, dialog, bar] {
            if (m_label)
                dialog->setLabelText(m_label(current.load()));
            if (m_countsReads)
                bar->setValue(called.load());
        });
        follow.start(followMs);
        dialog->show();
        end = loop.exec();
        follow.stop();
        if (shown) {
            QObject::disconnect(shown, nullptr, &waker, nullptr);
            delete shown.data();
        }
    }
    // The program is ending (every event loop was told to): the reads end with it.
    if (!finished.load())
        budget->cancel();
    {
        std::unique_lock<std::mutex> lock(releasing);
        releasedChanged.wait(lock, [&released] { return released; });
    }
    m_running = false;
    return called.load();
}
