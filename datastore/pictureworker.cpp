#include "pictureworker.h"

#include "picturebudget.h"
#include "pictureprotocol.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QtEndian>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

struct Process {
    pid_t pid = 0;
    int socket = -1;
    bool ready = false; // it has said so
    // The buffer the worker puts the pixels of its replies into, read only here.
    int sharedFd = -1;
    const uchar *shared = nullptr;
};

// What of the shared buffer keeps its pages between pictures: the pixels of a picture of
// 2048 x 2048, many logos' over. Pages touched for the first time cost dearly on a virtual
// machine (a fresh page of 4 KiB about 20 us here), and the worker and the program each
// touch the buffer's pages; what a larger picture used beyond this is given back.
constexpr qint64 sharedKeptBytes = 16 * 1024 * 1024;

// A picture's pixels from this size on are put into memory of their own, in huge pages
// where the system gives them: 64 MiB took 230-470 ms in pages of 4 KiB, 10-17 ms in huge
// ones. A logo's pixels come from the allocator, which has them warm.
constexpr qint64 hugePixelBytes = 2 * 1024 * 1024;

// The worker reads one picture at a time. The pictures the views read in the background
// give way to any other: a thread that waits for the worker's lock takes it before them
// when the picture under way is done, so that a picture the window waits for (a record's
// logo in its editor, a page header) waits for that one picture at most. A plain mutex
// went to whichever thread took it first, and the reading thread, running already, took
// it again and again.
class WorkerLock
{
public:
    void lock()
    {
        std::unique_lock<std::mutex> guard(m_mutex);
        if (inBackground) {
            m_free.wait(guard, [this] { return !m_held && m_waitingAhead == 0; });
        } else {
            ++m_waitingAhead;
            m_free.wait(guard, [this] { return !m_held; });
            --m_waitingAhead;
        }
        m_held = true;
    }

    bool tryLock()
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        if (m_held || (inBackground && m_waitingAhead > 0))
            return false;
        m_held = true;
        return true;
    }

    void unlock()
    {
        {
            std::lock_guard<std::mutex> guard(m_mutex);
            m_held = false;
        }
        m_free.notify_all();
    }

    static thread_local bool inBackground;

private:
    std::mutex m_mutex;
    std::condition_variable m_free;
    bool m_held = false;
    int m_waitingAhead = 0;
};

thread_local bool WorkerLock::inBackground = false;

WorkerLock &workerMutex()
{
    static WorkerLock lock;
    return lock;
}

// Holds the worker's lock for a scope.
class WorkerLocker
{
public:
    WorkerLocker() { workerMutex().lock(); }
    ~WorkerLocker() { workerMutex().unlock(); }
    WorkerLocker(const WorkerLocker &) = delete;
    WorkerLocker &operator=(const WorkerLocker &) = delete;
};

Process &running()
{
    static Process process;
    return process;
}

// The running worker's process group, for the program's end, which takes no lock.
std::atomic<pid_t> runningGroup{0};

void endGroupAtExit()
{
    const pid_t group = runningGroup.exchange(0);
    if (group > 0)
        ::kill(-group, SIGKILL);
}

// A worker program that could not be started, or whose bounds did not hold, is not tried
// again for every picture: a start that stands still or spins costs its bounds.
struct Failure {
    QString program;
    QByteArray identity; // of the program's file, so that a changed file is tried at once
    QDeadlineTimer until;
};

Failure &failure()
{
    static Failure remembered;
    return remembered;
}

PictureWorker::Notice &unavailableNotice()
{
    static PictureWorker::Notice notice;
    return notice;
}

QByteArray fileIdentity(const QString &program)
{
    struct stat status;
    if (::stat(QFile::encodeName(program).constData(), &status) != 0)
        return QByteArrayLiteral("missing");
    return QByteArray::number(quint64(status.st_dev)) + ':' + QByteArray::number(quint64(status.st_ino)) + ':'
           + QByteArray::number(qint64(status.st_size)) + ':' + QByteArray::number(qint64(status.st_mtim.tv_sec))
           + '.' + QByteArray::number(qint64(status.st_mtim.tv_nsec)) + ':'
           + QByteArray::number(quint32(status.st_mode));
}

bool failureRemembered(const QString &program)
{
    const Failure &known = failure();
    return !known.until.hasExpired() && known.program == program && known.identity == fileIdentity(program);
}

// Remembers that the worker failed; whether this begins a period of failure, of which the
// user is told.
bool rememberFailure(const QString &program)
{
    const bool known = failureRemembered(program);
    failure() = {program, fileIdentity(program), QDeadlineTimer(PictureWorker::failureMemoryMs)};
    return !known;
}

// The processor time a process has used, in nanoseconds; -1 when it cannot be read.
qint64 cpuNs(pid_t pid)
{
    clockid_t clock;
    timespec time{};
    if (::clock_getcpuclockid(pid, &clock) != 0 || ::clock_gettime(clock, &time) != 0)
        return -1;
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Reads the start of /proc/<pid>/<name> into `buffer`, ended by a zero; its length, or -1.
ssize_t readProcessFile(pid_t pid, const char *name, char *buffer, size_t size)
{
    const QByteArray path = "/proc/" + QByteArray::number(pid) + '/' + name;
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    const ssize_t length = ::read(fd, buffer, size - 1);
    ::close(fd);
    buffer[qMax<ssize_t>(0, length)] = '\0';
    return length;
}

// The processor time of the processes a process started that still run, and of theirs,
// as far as the system lists them. A worker run by a wrapper (a sandbox, a script that
// does not exec) waits while its child works.
qint64 descendantsCpuNs(pid_t pid, int depth = 0)
{
    char buffer[512];
    const QByteArray children = "task/" + QByteArray::number(pid) + "/children";
    if (depth > 3 || readProcessFile(pid, children.constData(), buffer, sizeof buffer) <= 0)
        return 0;
    qint64 total = 0;
    for (const QByteArray &child : QByteArray(buffer).split(' ')) {
        bool number = false;
        const pid_t childPid = pid_t(child.toInt(&number));
        if (number && childPid > 0)
            total += qMax<qint64>(0, cpuNs(childPid)) + descendantsCpuNs(childPid, depth + 1);
    }
    return total;
}

// The state the system tells of a process: 'R' running or waiting for a processor, 'S'
// sleeping in a wait of its own, 'D' waiting for the disk, 'T' stopped, 't' stopped by a
// debugger, 'Z' ended; '?' when it cannot be read.
char processState(pid_t pid)
{
    char buffer[512];
    const ssize_t length = readProcessFile(pid, "stat", buffer, sizeof buffer);
    // The name in brackets may hold blanks and brackets; the state follows the last one.
    for (ssize_t at = length - 1; at > 0; --at) {
        if (buffer[at] == ')')
            return at + 2 < length ? buffer[at + 2] : '?';
    }
    return '?';
}

bool isStopped(char state)
{
    return state == 'T' || state == 't';
}

enum class Wait {
    Ready,
    Failed,
    Abandoned, // the budget was spent or cancelled
    Stalled, // no progress: stopped, or no processor time for stallMs
    Overdue, // past the last-resort bound on the wall clock while it worked
    Outran, // more processor time than its own bound allows
};

// The worker is looked at this often while the program waits for it, first after as
// long: a picture of a few milliseconds costs no look. A wait on a budget looks at it
// more often, so that a cancel is felt at once.
constexpr int lookMs = 100;
constexpr int budgetGlanceMs = 50;

// Waits for the worker's socket and judges the worker by the work it does meanwhile, not
// by the time the wait takes: it may take as long as its processor time allows, which the
// kernel bounds, but not make no progress, nor spend more processor time than its bound
// would let it. What it spends is read from its processor-time clock at each look; only a
// look that finds no progress asks the system for its state, which tells a stopped worker
// at once. The wall clock bounds the wait only as a last resort.
class Watch
{
public:
    enum CpuBase { FromFirstLook, FromStart };

    // `cpuBoundMs` (negative: none) bounds what the worker spends from the first look on,
    // or over its whole life; with a budget, what it spends is charged against it.
    Watch(pid_t pid, const QDeadlineTimer &lastResort, qint64 cpuBoundMs, CpuBase base,
          PictureBudget *budget = nullptr)
        : m_pid(pid), m_lastResort(lastResort), m_budget(budget)
    {
        if (cpuBoundMs >= 0)
            m_cpuBoundNs = cpuBoundMs * 1000000;
        if (base == FromStart)
            m_cpuBase = 0;
        if (budget)
            m_budgetBase = cpuNs(pid);
        m_since.start();
        m_nextLookMs = budget ? budgetGlanceMs : lookMs;
    }

    Wait wait(int socket, short events)
    {
        for (;;) {
            if (m_budget && m_budget->isCancelled())
                return Wait::Abandoned;
            if (m_lastResort.hasExpired())
                return Wait::Overdue;
            const qint64 untilLook = m_nextLookMs - m_since.elapsed();
            if (untilLook <= 0) {
                const Wait verdict = look();
                if (verdict != Wait::Ready)
                    return verdict;
                continue;
            }
            const int left = int(qMin(untilLook, qMax<qint64>(1, m_lastResort.remainingTime())));
            pollfd watched{socket, events, 0};
            const int result = ::poll(&watched, 1, left);
            if (result < 0 && errno == EINTR)
                continue;
            if (result < 0)
                return Wait::Failed;
            if (result > 0)
                return Wait::Ready;
        }
    }

    // The state the worker was in when it was found to make no progress.
    char stalledState() const { return m_state; }

    // What the worker has spent since the watch began, with a budget; 0 without one. A
    // worker already reaped is charged what it had spent at the last look.
    qint64 spentNs()
    {
        if (m_budgetBase < 0)
            return 0;
        const qint64 now = cpuNs(m_pid);
        return qMax(now, m_lastCpu) - m_budgetBase;
    }

private:
    // Ready while the worker may go on.
    Wait look()
    {
        const qint64 elapsed = m_since.elapsed();
        m_nextLookMs = elapsed + (m_budget ? budgetGlanceMs : lookMs);
        const qint64 now = cpuNs(m_pid);
        // The first look cannot tell progress: the worker may have stopped before the wait.
        bool progressed = m_looked && now > m_lastCpu;
        m_lastCpu = qMax(m_lastCpu, now);
        if (m_cpuBase < 0)
            m_cpuBase = now;
        // Only a worker that spent nothing itself is asked for the processes it started.
        if (!progressed) {
            const qint64 descendants = descendantsCpuNs(m_pid);
            progressed = m_looked && descendants != m_lastDescendantsCpu;
            m_lastDescendantsCpu = descendants;
        }
        m_looked = true;
        if (progressed) {
            m_lastProgressMs = elapsed;
        } else {
            m_state = processState(m_pid);
            if (isStopped(m_state) || elapsed - m_lastProgressMs >= PictureWorker::stallMs)
                return Wait::Stalled;
        }
        if (m_cpuBoundNs >= 0 && m_cpuBase >= 0 && now - m_cpuBase > m_cpuBoundNs)
            return Wait::Outran;
        if (m_budget && m_budgetBase >= 0 && now >= 0 && m_budget->wouldExpire(now - m_budgetBase))
            return Wait::Abandoned;
        return Wait::Ready;
    }

    pid_t m_pid;
    QDeadlineTimer m_lastResort;
    PictureBudget *m_budget;
    qint64 m_cpuBoundNs = -1;
    qint64 m_cpuBase = -1;
    qint64 m_budgetBase = -1;
    qint64 m_lastCpu = -1;
    qint64 m_lastDescendantsCpu = -1;
    qint64 m_lastProgressMs = 0;
    qint64 m_nextLookMs = 0;
    bool m_looked = false;
    char m_state = '?';
    QElapsedTimer m_since;
};

enum class Exchange {
    Done,
    DoneAndEnding, // the worker ends after the reply: a decode that ran out of memory
    Untaken, // the worker was gone before it held the request whole
    Closed, // it ended while it had the request
    Stalled, // it made no progress
    Overdue, // it was still at the picture at the last resort
    Broken, // its reply is none a worker sends, or the reply's picture can't be held here
    Outran, // it spent more processor time than its own bound allows
    Abandoned, // the budget was spent or cancelled while the worker had the picture
};

// What a wait means for the exchange: `failed` when the socket failed or closed.
Exchange waited(Wait wait, Exchange failed)
{
    switch (wait) {
    case Wait::Failed: return failed;
    case Wait::Abandoned: return Exchange::Abandoned;
    case Wait::Stalled: return Exchange::Stalled;
    case Wait::Overdue: return Exchange::Overdue;
    case Wait::Outran: return Exchange::Outran;
    case Wait::Ready: break;
    }
    return Exchange::Done;
}

Exchange sendAll(const Process &process, Watch &watch, const char *data, qint64 length)
{
    while (length > 0) {
        const ssize_t sent = ::send(process.socket, data, size_t(length), MSG_NOSIGNAL);
        if (sent > 0) {
            data += sent;
            length -= sent;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const Exchange step = waited(watch.wait(process.socket, POLLOUT), Exchange::Untaken);
            if (step != Exchange::Done)
                return step;
            continue;
        }
        return Exchange::Untaken;
    }
    return Exchange::Done;
}

// The worker says it took a request within tens of microseconds, and answers a logo
// within a millisecond or two. Looking for the mark and the reply this long without
// sleeping spares the worker the wake-up of a sleeping program, which costs a virtual
// machine more than a small picture's decode (about 25 us a picture here).
constexpr int acceptedSpinUs = 100;
constexpr int replySpinUs = 2000;

// `closed` is what the worker's end means while this is received. With `spinUs`, the
// first bytes are looked for that long without sleeping.
Exchange receiveAll(const Process &process, Watch &watch, char *data, qint64 length, Exchange closed,
                    int spinUs = 0)
{
    QElapsedTimer spinning;
    if (spinUs > 0)
        spinning.start();
    while (length > 0) {
        const ssize_t received = ::recv(process.socket, data, size_t(length), 0);
        if (received > 0) {
            data += received;
            length -= received;
            continue;
        }
        if (received == 0)
            return closed;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (spinning.isValid() && spinning.nsecsElapsed() < spinUs * 1000) {
                ::sched_yield();
                continue;
            }
            const Exchange step = waited(watch.wait(process.socket, POLLIN), closed);
            if (step != Exchange::Done)
                return step;
            continue;
        }
        return closed;
    }
    return Exchange::Done;
}

void releasePixels(void *mapping)
{
    const auto *region = static_cast<const QPair<void *, size_t> *>(mapping);
    ::munmap(region->first, region->second);
    delete region;
}

// A picture of the reply's size and format, in memory of its own in huge pages when it is
// large; a null picture when there is no memory for it.
QImage pictureFor(const PictureProtocol::ReplyHeader &reply)
{
    const qint64 bytes = qint64(reply.bytesPerLine) * reply.imageSize.height();
    if (bytes < hugePixelBytes)
        return QImage(reply.imageSize, reply.format);
    const size_t length = size_t((bytes + hugePixelBytes - 1) / hugePixelBytes * hugePixelBytes);
    void *mapped = ::mmap(nullptr, length + size_t(hugePixelBytes), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return QImage();
    // Huge pages are aligned to their size: the unaligned rest at either end goes back.
    const auto start = reinterpret_cast<quintptr>(mapped);
    const quintptr aligned = (start + quintptr(hugePixelBytes) - 1) & ~quintptr(hugePixelBytes - 1);
    if (aligned > start)
        ::munmap(mapped, aligned - start);
    if (aligned + length < start + length + size_t(hugePixelBytes))
        ::munmap(reinterpret_cast<void *>(aligned + length), start + size_t(hugePixelBytes) - aligned);
    ::madvise(reinterpret_cast<void *>(aligned), length, MADV_HUGEPAGE);
    return QImage(reinterpret_cast<uchar *>(aligned), reply.imageSize.width(), reply.imageSize.height(),
                  reply.bytesPerLine, reply.format, releasePixels,
                  new QPair<void *, size_t>(reinterpret_cast<void *>(aligned), length));
}

Exchange exchange(const Process &process, Watch &watch, const QByteArray &data, const ImageReader::Form &form,
                  PictureWorker::Result *result)
{
    const QByteArray header = PictureProtocol::requestHeader(form, data.size());
    Exchange step = sendAll(process, watch, header.constData(), header.size());
    if (step == Exchange::Done)
        step = sendAll(process, watch, data.constData(), data.size());
    // A worker gone before the request was sent whole may still have said it took it: what
    // it said stays readable, and counts.
    if (step != Exchange::Done && step != Exchange::Untaken)
        return step;

    quint32 accepted = 0;
    const Exchange said = receiveAll(process, watch, reinterpret_cast<char *>(&accepted), sizeof accepted,
                                     Exchange::Untaken, acceptedSpinUs);
    if (said != Exchange::Done)
        return said;
    if (qFromLittleEndian(accepted) != PictureProtocol::acceptedMark)
        return Exchange::Broken;

    char replyBytes[PictureProtocol::replyHeaderBytes];
    step = receiveAll(process, watch, replyBytes, sizeof replyBytes, Exchange::Closed, replySpinUs);
    if (step != Exchange::Done)
        return step;
    PictureProtocol::ReplyHeader reply;
    if (!PictureProtocol::parseReplyHeader(replyBytes, &reply))
        return Exchange::Broken;
    QVector<QRgb> colors(reply.colorCount);
    const qint64 colorBytes = qint64(colors.size()) * qint64(sizeof(QRgb));
    if (reply.shared && !process.shared)
        return Exchange::Broken;
    if (reply.shared)
        std::memcpy(colors.data(), process.shared, size_t(colorBytes));
    else
        step = receiveAll(process, watch, reinterpret_cast<char *>(colors.data()), colorBytes,
                          Exchange::Closed);
    if (step != Exchange::Done)
        return step;
    QImage image;
    if (!reply.imageSize.isEmpty()) {
        image = pictureFor(reply);
        if (image.isNull() || image.bytesPerLine() != reply.bytesPerLine)
            return Exchange::Broken;
        if (reply.shared) {
            std::memcpy(image.bits(), process.shared + colorBytes, size_t(image.sizeInBytes()));
            if (colorBytes + image.sizeInBytes() > sharedKeptBytes)
                ::fallocate(process.sharedFd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, sharedKeptBytes,
                            PictureProtocol::sharedBytes - sharedKeptBytes);
        } else {
            step = receiveAll(process, watch, reinterpret_cast<char *>(image.bits()), image.sizeInBytes(),
                              Exchange::Closed);
        }
        if (step != Exchange::Done)
            return step;
        if (reply.colorCount > 0)
            image.setColorTable(colors);
        image.setDotsPerMeterX(reply.dotsPerMeterX);
        image.setDotsPerMeterY(reply.dotsPerMeterY);
    }
    QByteArray png(int(reply.pngBytes), Qt::Uninitialized);
    step = receiveAll(process, watch, png.data(), png.size(), Exchange::Closed);
    if (step != Exchange::Done)
        return step;
    result->status = reply.status;
    result->size = reply.size;
    result->image = image;
    result->png = png;
    return reply.workerEnds ? Exchange::DoneAndEnding : Exchange::Done;
}

enum class Readiness {
    Ready,
    Failed, // it is taken for broken
    Again, // it may be started again
    NotNow, // it is given up for now
};

// How a worker ended tells what the picture did to it, when it held one: the kernel ends
// it for its processor time (SIGPROF of its timer, SIGXCPU of a limit), it ends itself with
// its own code when it runs out of memory, and a decoder that breaks on a picture crashes
// (SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL, SIGSYS, SIGTRAP) or ends the process. Any
// other signal came from outside: the system's out-of-memory killer, a user's kill, the
// end of a session. The program's own kill of a worker is told apart before this.
enum class EndCause { TooComplex, BrokeOnPicture, FromOutside };

EndCause endCause(int waitStatus)
{
    if (WIFSIGNALED(waitStatus)) {
        switch (WTERMSIG(waitStatus)) {
        case SIGPROF:
        case SIGXCPU:
            return EndCause::TooComplex;
        case SIGSEGV:
        case SIGBUS:
        case SIGABRT:
        case SIGFPE:
        case SIGILL:
        case SIGSYS:
        case SIGTRAP:
            return EndCause::BrokeOnPicture;
        default:
            return EndCause::FromOutside;
        }
    }
    if (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == PictureProtocol::outOfMemoryExit)
        return EndCause::TooComplex;
    return EndCause::BrokeOnPicture;
}

bool endedFromOutside(int waitStatus)
{
    return WIFSIGNALED(waitStatus) && endCause(waitStatus) == EndCause::FromOutside;
}

struct Ending {
    int waitStatus = 0;
    bool killedHere = false; // it did not end by itself within its moment
};

// Ends the worker with its whole process group (whatever it started goes with it) and
// tells how it ended. One that has closed its socket is ending by itself and is given a
// moment to do so. The group is ended while its leader is not yet reaped, so that its ID
// cannot have passed to another process.
Ending end(Process &process, bool kill)
{
    if (process.socket >= 0)
        ::close(process.socket);
    if (process.shared)
        ::munmap(const_cast<uchar *>(process.shared), size_t(PictureProtocol::sharedBytes));
    if (process.sharedFd >= 0)
        ::close(process.sharedFd);
    Ending ending;
    if (process.pid > 0) {
        runningGroup.store(0);
        if (!kill) {
            QDeadlineTimer grace(1000);
            for (;;) {
                siginfo_t info{};
                if (::waitid(P_PID, id_t(process.pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != 0)
                    break;
                if (grace.hasExpired()) {
                    ending.killedHere = true;
                    break;
                }
                ::usleep(2000);
            }
        }
        ::kill(-process.pid, SIGKILL);
        while (::waitpid(process.pid, &ending.waitStatus, 0) < 0 && errno == EINTR) {
        }
        ending.killedHere = ending.killedHere || kill;
    }
    process = Process();
    return ending;
}

// The worker's environment: the program's, with the C library's allocator asked to give
// the worker's memory in huge pages where the system allows it. A large picture takes
// tens of thousands of pages, and a virtual machine charges each page's first touch
// dearly: a photo of 4096 x 4096 took 750 ms of processor time with small pages, 150 ms
// with huge ones.
QVector<QByteArray> workerEnvironment()
{
    QVector<QByteArray> environment;
    QByteArray tunables = "GLIBC_TUNABLES=glibc.malloc.hugetlb=1";
    for (char **entry = environ; *entry; ++entry) {
        const QByteArray variable(*entry);
        if (variable.startsWith("GLIBC_TUNABLES="))
            tunables = variable + ":glibc.malloc.hugetlb=1";
        else
            environment.append(variable);
    }
    environment.append(tunables);
    return environment;
}

// Runs `call` on a thread that lasts as long as the program and waits for it. The worker
// asks the kernel to end it when its parent ends, and the kernel takes the thread that
// started it for its parent: a worker started by a reading thread that has since ended
// was killed under the next picture.
void onLastingThread(const std::function<void()> &call)
{
    // Never destroyed: the thread still waits on them while the program ends.
    struct Lasting {
        std::mutex mutex;
        std::condition_variable changed;
        const std::function<void()> *pending = nullptr;
        bool started = false;
    };
    static Lasting *const lasting = new Lasting;
    std::unique_lock<std::mutex> lock(lasting->mutex);
    if (!lasting->started) {
        std::thread([] {
            std::unique_lock<std::mutex> waiting(lasting->mutex);
            for (;;) {
                lasting->changed.wait(waiting, [] { return lasting->pending != nullptr; });
                (*lasting->pending)();
                lasting->pending = nullptr;
                lasting->changed.notify_all();
            }
        }).detach();
        lasting->started = true;
    }
    lasting->pending = &call;
    lasting->changed.notify_all();
    lasting->changed.wait(lock, [] { return lasting->pending == nullptr; });
}

bool spawn(Process &process)
{
    const QString program = PictureWorker::program();
    if (!QFileInfo(program).isExecutable()) {
        qWarning("Picture worker %s is missing: pictures are not checked", qPrintable(program));
        return false;
    }
    int sockets[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sockets) != 0)
        return false;
    // Without the shared buffer the pixels come through the socket.
    int sharedFd = ::memfd_create("tumopictures", MFD_CLOEXEC);
    void *shared = MAP_FAILED;
    if (sharedFd >= 0 && ::ftruncate(sharedFd, PictureProtocol::sharedBytes) == 0)
        shared = ::mmap(nullptr, size_t(PictureProtocol::sharedBytes), PROT_READ, MAP_SHARED, sharedFd, 0);
    if (shared == MAP_FAILED && sharedFd >= 0) {
        ::close(sharedFd);
        sharedFd = -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, sockets[1], STDOUT_FILENO);
    if (shared != MAP_FAILED)
        posix_spawn_file_actions_adddup2(&actions, sharedFd, PictureProtocol::sharedFd);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The worker starts with no signal blocked and the ones that end it at their default,
    // whatever the program does with them, and in a process group of its own, so that a
    // Ctrl-C meant for the program does not end it under a picture, and so that the
    // program can end it with whatever it started.
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (const int signal : {SIGPIPE, SIGPROF, SIGXCPU, SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGCHLD})
        sigaddset(&defaults, signal);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    const QByteArray path = QFile::encodeName(program);
    char *const arguments[] = {const_cast<char *>(path.constData()), nullptr};
    const QVector<QByteArray> environment = workerEnvironment();
    QVector<char *> variables;
    for (const QByteArray &variable : environment)
        variables.append(const_cast<char *>(variable.constData()));
    variables.append(nullptr);
    // A worker that outlives the program (one without the worker's own end with its
    // parent) is ended when the program ends normally.
    static const bool endedAtExit = std::atexit(endGroupAtExit) == 0;
    Q_UNUSED(endedAtExit)
    pid_t pid = 0;
    int spawned = 0;
    onLastingThread([&] {
        spawned = posix_spawn(&pid, path.constData(), &actions, &attributes, arguments, variables.data());
    });
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(sockets[1]);
    process.socket = sockets[0];
    process.sharedFd = sharedFd;
    process.shared = shared == MAP_FAILED ? nullptr : static_cast<const uchar *>(shared);
    if (spawned != 0) {
        end(process, false);
        qWarning("Picture worker %s could not be started: %s", qPrintable(program), std::strerror(spawned));
        return false;
    }
    ::fcntl(sockets[0], F_SETFL, ::fcntl(sockets[0], F_GETFL) | O_NONBLOCK);
    process.pid = pid;
    runningGroup.store(pid);
    return true;
}

// Whether the worker said it is ready within its bounds: one that ends, stands still in a
// wait of its own or spends more processor time than a start takes is not, and is taken
// for broken. One ended from outside, stopped, or given no processor time may be started
// again; one still starting at the last resort is given up for now.
Readiness readyMark(Process &process)
{
    // Bounded from this wait on: a worker started ahead may have been started minutes ago.
    Watch watch(process.pid, QDeadlineTimer(PictureWorker::lastResortMs), PictureWorker::startCpuMs,
                Watch::FromStart);
    quint32 mark = 0;
    const Exchange step = receiveAll(process, watch, reinterpret_cast<char *>(&mark), sizeof mark, Exchange::Closed);
    if (step == Exchange::Done && qFromLittleEndian(mark) == PictureProtocol::readyMark)
        return Readiness::Ready;
    const pid_t pid = process.pid;
    const Ending ending = end(process, step != Exchange::Closed);
    switch (step) {
    case Exchange::Stalled:
        qDebug("Picture worker %lld made no progress before it was ready (state %c)", qint64(pid),
               watch.stalledState());
        return watch.stalledState() == 'S' ? Readiness::Failed : Readiness::Again;
    case Exchange::Overdue:
        qDebug("Picture worker %lld still starting after %d s", qint64(pid), PictureWorker::lastResortMs / 1000);
        return Readiness::NotNow;
    case Exchange::Closed:
        qDebug("Picture worker %lld ended before it was ready (status %#x)", qint64(pid), unsigned(ending.waitStatus));
        return !ending.killedHere && endedFromOutside(ending.waitStatus) ? Readiness::Again : Readiness::Failed;
    case Exchange::Outran:
        qDebug("Picture worker %lld spent more than %d s of processor time on its start", qint64(pid),
               PictureWorker::startCpuMs / 1000);
        return Readiness::Failed;
    default:
        qDebug("Picture worker %lld said no ready mark", qint64(pid));
        return Readiness::Failed;
    }
}

enum class Start { Ready, Failed, NotNow };

// A worker that is running and has said it is ready, started when none runs. One that
// may be started again (started ahead, then killed or stopped) is started once more.
Start start(Process &process)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!process.pid && !spawn(process))
            return Start::Failed;
        if (process.ready)
            return Start::Ready;
        switch (readyMark(process)) {
        case Readiness::Ready:
            process.ready = true;
            qDebug("Picture worker %lld started", qint64(process.pid));
            return Start::Ready;
        case Readiness::Failed:
            qWarning("Picture worker %s did not start: pictures are not checked",
                     qPrintable(PictureWorker::program()));
            return Start::Failed;
        case Readiness::NotNow:
            break;
        case Readiness::Again:
            continue;
        }
        break;
    }
    qDebug("Picture worker %s could not be started for now: the picture is left unchecked",
           qPrintable(PictureWorker::program()));
    return Start::NotNow;
}

PictureWorker::Result judged(ImageReader::Status status)
{
    PictureWorker::Result result;
    result.status = status;
    qDebug("Picture worker ended under a picture: %s", qPrintable(ImageReader::statusText(status)));
    return result;
}

PictureWorker::Result unfinished()
{
    PictureWorker::Result result;
    result.status = ImageReader::Unfinished;
    return result;
}

ImageReader::Status budgetStatus(const PictureBudget *budget)
{
    return budget->isCancelled() ? ImageReader::Cancelled : ImageReader::OverBudget;
}

// One picture through the worker, under the worker's lock. A worker that could not be
// started, or whose bounds did not hold, is remembered, and `failing` set when this begins
// a period of failure. A worker ended from outside under the picture or before it took
// it, or one that made no progress, costs the picture a second try with a fresh worker,
// never its verdict.
PictureWorker::Result decodeLocked(Process &process, const QByteArray &data, const ImageReader::Form &form,
                                   PictureBudget *budget, bool *failing)
{
    const QString program = PictureWorker::program();
    for (int attempt = 0; attempt < 2; ++attempt) {
        PictureWorker::Result result;
        if (budget && (budget->isCancelled() || budget->hasExpired())) {
            result.status = budgetStatus(budget);
            return result;
        }
        if (failureRemembered(program))
            return result;
        switch (start(process)) {
        case Start::Failed:
            *failing = rememberFailure(program);
            return result;
        case Start::NotNow:
            result.status = ImageReader::Unfinished;
            return result;
        case Start::Ready:
            break;
        }
        Watch watch(process.pid, QDeadlineTimer(PictureWorker::lastResortMs),
                    PictureWorker::maxCpuMs + PictureWorker::cpuMarginMs, Watch::FromFirstLook, budget);
        const Exchange step = exchange(process, watch, data, form, &result);
        if (budget)
            budget->charge(watch.spentNs());
        switch (step) {
        case Exchange::Done:
            return result;
        case Exchange::DoneAndEnding:
            end(process, true);
            return result;
        case Exchange::Abandoned:
            end(process, true);
            return judged(budgetStatus(budget));
        case Exchange::Outran:
            end(process, true);
            qWarning("Picture worker %s spent more processor time on a picture than its bound lets it: pictures "
                     "are not checked",
                     qPrintable(program));
            *failing = rememberFailure(program);
            return PictureWorker::Result();
        case Exchange::Overdue:
            end(process, true);
            qDebug("Picture worker still at a picture after %d s: it is left unchecked for now",
                   PictureWorker::lastResortMs / 1000);
            return unfinished();
        case Exchange::Stalled:
            end(process, true);
            qDebug("Picture worker made no progress (state %c)", watch.stalledState());
            continue;
        case Exchange::Broken:
            end(process, true);
            return judged(ImageReader::NotAPicture);
        case Exchange::Untaken:
            end(process, true);
            qDebug("Picture worker ended before it took a picture");
            continue;
        case Exchange::Closed: {
            const Ending ending = end(process, false);
            // One that closed its socket but did not end was ended here: nothing tells
            // what it did with the picture.
            if (ending.killedHere)
                continue;
            switch (endCause(ending.waitStatus)) {
            case EndCause::TooComplex:
                return judged(ImageReader::TooComplex);
            case EndCause::BrokeOnPicture:
                return judged(ImageReader::NotAPicture);
            case EndCause::FromOutside:
                qDebug("Picture worker ended from outside under a picture");
                continue;
            }
            break;
        }
        }
    }
    // The fresh worker fared no better: the picture is asked again at its next read.
    return unfinished();
}

} // namespace

PictureWorker::Result PictureWorker::decode(const QByteArray &data, const ImageReader::Form &form,
                                           PictureBudget *budget)
{
    bool failing = false;
    Result result;
    Notice notice;
    {
        const WorkerLocker lock;
        result = decodeLocked(running(), data, form, budget, &failing);
        if (failing)
            notice = unavailableNotice();
    }
    // Outside the lock: the notice may read pictures itself.
    if (notice)
        notice();
    return result;
}

QString PictureWorker::program()
{
    const QString set = qEnvironmentVariable("TUMO_PICTURE_WORKER");
    if (!set.isEmpty())
        return set;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/tumopictures");
}

QString PictureWorker::unavailableText()
{
    return QCoreApplication::translate("PictureWorker",
                                       "Die Bilder können nicht geprüft werden, weil das Prüfprogramm für Bilder "
                                       "(%1) nicht läuft.")
        .arg(program());
}

QString PictureWorker::unfinishedText()
{
    return QCoreApplication::translate("PictureWorker",
                                       "Das Bild konnte nicht fertig geprüft werden. Bitte versuchen Sie es noch "
                                       "einmal.");
}

void PictureWorker::prepare()
{
    // A worker at a picture runs already; the window does not wait for it.
    if (!workerMutex().tryLock())
        return;
    if (!running().pid && !failureRemembered(program()))
        spawn(running());
    workerMutex().unlock();
}

void PictureWorker::readInBackground()
{
    WorkerLock::inBackground = true;
}

void PictureWorker::setUnavailableNotice(const Notice &notice)
{
    const WorkerLocker lock;
    unavailableNotice() = notice;
}

qint64 PictureWorker::processId()
{
    const WorkerLocker lock;
    return running().pid;
}

void PictureWorker::stop()
{
    const WorkerLocker lock;
    if (running().pid)
        end(running(), true);
    failure() = Failure();
}
