/*
 * Builds a temporary folder holding a small style sheet and a FIFO, watches both with a
 * non-blocking inotify descriptor, and reports whether anything opened or read them. The
 * constructor stops at the first failing step, leaving ready false and the reason in error. arm()
 * starts a watchdog thread that waits out the first pause and then, every 20 ms, opens the FIFO
 * for writing to release any reader blocked in open(). disarm() sets stopping under the mutex,
 * wakes the thread and joins it, and the destructor calls it before closing the inotify
 * descriptor. wasOpened() drains pending events and keeps the result once it is true.
 */
#include "localfiletrap.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

LocalFileTrap::LocalFileTrap()
{
    if (!dir.isValid()) {
        error = QStringLiteral("no temporary folder");
        return;
    }
    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly) || file.write("body { color: red; }\n") < 0) {
        error = QStringLiteral("cannot write %1").arg(filePath());
        return;
    }
    file.close();
    if (mkfifo(QFile::encodeName(fifoPath()).constData(), 0600) != 0) {
        error = QStringLiteral("mkfifo: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return;
    }
    // Non-blocking, so that wasOpened() can drain the queue without waiting when no event is
    // pending.
    inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (inotify < 0) {
        error = QStringLiteral("inotify: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return;
    }
    for (const QString &path : {filePath(), fifoPath()}) {
        if (inotify_add_watch(inotify, QFile::encodeName(path).constData(), IN_OPEN | IN_ACCESS) < 0) {
            error = QStringLiteral("inotify_add_watch: %1").arg(QString::fromLocal8Bit(strerror(errno)));
            return;
        }
    }
    ready = true;
}

LocalFileTrap::~LocalFileTrap()
{
    disarm();
    if (inotify >= 0)
        close(inotify);
}

QString LocalFileTrap::filePath() const
{
    return dir.filePath(QStringLiteral("trap.css"));
}

QString LocalFileTrap::fifoPath() const
{
    return dir.filePath(QStringLiteral("trap.fifo"));
}

QByteArray LocalFileTrap::pageNamingThem(const QByteArray &body) const
{
    const QByteArray file = QFile::encodeName(filePath());
    const QByteArray fifo = QFile::encodeName(fifoPath());
    return "<html><head>\n"
           "<link rel=\"stylesheet\" type=\"text/css\" href=\"file://" + file + "\">\n"
           "<link rel=\"stylesheet\" href=\"" + fifo + "\">\n"
           "<style>@import url(\"file://" + fifo + "\"); @import \"" + file + "\";</style>\n"
           "</head><body>\n"
           "<img src=\"" + file + "\"><img src=\"file://" + fifo + "\">\n"
           + body + "\n</body></html>\n";
}

void LocalFileTrap::arm(int patienceMs)
{
    // Joins any earlier watchdog first, because assigning to a joinable std::thread calls
    // std::terminate.
    disarm();
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = false;
    }
    watchdog = std::thread([this, patienceMs] { watch(patienceMs); });
}

void LocalFileTrap::disarm()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    stop.notify_all();
    if (watchdog.joinable())
        watchdog.join();
}

void LocalFileTrap::watch(int patienceMs)
{
    std::unique_lock<std::mutex> lock(mutex);
    std::chrono::milliseconds pause(patienceMs);
    const QByteArray fifo = QFile::encodeName(fifoPath());
    // The predicate makes wait_for return true as soon as stopping is set, which ends the loop;
    // false means the pause ran out. The first pause is patienceMs (3000 ms by default), and later
    // ones are 20 ms.
    while (!stop.wait_for(lock, pause, [this] { return stopping; })) {
        // Succeeds only while a reader waits in open(); closing at once gives it the end.
        const int writer = open(fifo.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            unblocked = true;
            close(writer);
        }
        pause = std::chrono::milliseconds(20);
    }
}

bool LocalFileTrap::wasOpened()
{
    // The constructor failed before creating a watch, so nothing ever sets opened and its initial
    // false is returned.
    if (inotify < 0)
        return opened;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        // Each successful read holds at least one IN_OPEN or IN_ACCESS event. Once the queue is
        // empty the non-blocking read returns -1, which ends the drain.
        const ssize_t got = read(inotify, buffer, sizeof buffer);
        if (got <= 0)
            break;
        opened = true;
    }
    return opened;
}
