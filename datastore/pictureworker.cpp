#include "pictureworker.h"

#include "picturebudget.h"
#include "pictureprotocol.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QtEndian>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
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

// What of the shared buffer stays in memory between pictures: a logo's pixels many times
// over. What a larger picture used is given back once it has been copied.
constexpr qint64 sharedKeptBytes = 4 * 1024 * 1024;

QMutex &workerMutex()
{
    static QMutex mutex;
    return mutex;
}

Process &running()
{
    static Process process;
    return process;
}

// The processor time a process has used, in clock ticks; -1 when it cannot be read.
qint64 cpuTicks(pid_t pid)
{
    const QByteArray path = "/proc/" + QByteArray::number(pid) + "/stat";
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char buffer[1024];
    const ssize_t length = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (length <= 0)
        return -1;
    const QByteArray line(buffer, int(length));
    // The name in brackets may hold blanks; the fields after it are plain. Counted from
    // the state, the third field, user and system time are the 14th and 15th.
    const int close = line.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields.at(11).toLongLong() + fields.at(12).toLongLong();
}

enum class Wait { Ready, Stuck, Failed, Abandoned };

// A wait on a budget looks at it this often: a cancel is felt within this time.
constexpr int budgetGlanceMs = 50;

// Waits for the worker's socket while the worker keeps working: it may take as long as
// its processor time allows, which the kernel bounds, but not stand still. Its processor
// time is first read once a wait has lasted half the time it may stand still, so that a
// picture of a few milliseconds costs no read of it.
class Watch
{
public:
    explicit Watch(pid_t pid, PictureBudget *budget = nullptr)
        : m_pid(pid), m_budget(budget)
    {
        m_since.start();
    }

    Wait wait(int socket, short events)
    {
        for (;;) {
            if (m_budget && (m_budget->isCancelled() || m_budget->hasExpired()))
                return Wait::Abandoned;
            qint64 left = (m_mark < 0 ? PictureWorker::stallMs / 2 : PictureWorker::stallMs) - m_since.elapsed();
            if (left <= 0) {
                const qint64 now = cpuTicks(m_pid);
                if (now < 0 || now == m_mark)
                    return Wait::Stuck;
                m_mark = now;
                m_since.restart();
                continue;
            }
            if (m_budget)
                left = qMin<qint64>(left, budgetGlanceMs);
            pollfd watched{socket, events, 0};
            const int result = ::poll(&watched, 1, int(left));
            if (result < 0 && errno == EINTR)
                continue;
            if (result < 0)
                return Wait::Failed;
            if (result > 0)
                return Wait::Ready;
        }
    }

private:
    pid_t m_pid;
    PictureBudget *m_budget;
    qint64 m_mark = -1;
    QElapsedTimer m_since;
};

enum class Exchange {
    Done,
    DoneAndEnding, // the worker ends after the reply: a decode that ran out of memory
    Unsent, // the worker was gone before it had the request
    Closed, // it ended while it had the request
    Stuck,
    Broken, // its reply is none a worker sends, or the reply's picture can't be held here
    Abandoned, // the budget ran out or was cancelled while the worker had the picture
};

Exchange waited(Wait wait, Exchange failed)
{
    switch (wait) {
    case Wait::Stuck: return Exchange::Stuck;
    case Wait::Failed: return failed;
    case Wait::Abandoned: return Exchange::Abandoned;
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
            const Exchange step = waited(watch.wait(process.socket, POLLOUT), Exchange::Unsent);
            if (step != Exchange::Done)
                return step;
            continue;
        }
        return Exchange::Unsent;
    }
    return Exchange::Done;
}

Exchange receiveAll(const Process &process, Watch &watch, char *data, qint64 length)
{
    while (length > 0) {
        const ssize_t received = ::recv(process.socket, data, size_t(length), 0);
        if (received > 0) {
            data += received;
            length -= received;
            continue;
        }
        if (received == 0)
            return Exchange::Closed;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            const Exchange step = waited(watch.wait(process.socket, POLLIN), Exchange::Closed);
            if (step != Exchange::Done)
                return step;
            continue;
        }
        return Exchange::Closed;
    }
    return Exchange::Done;
}

Exchange exchange(const Process &process, const QByteArray &data, const ImageReader::Form &form, PictureBudget *budget,
                  PictureWorker::Result *result)
{
    Watch watch(process.pid, budget);
    const QByteArray header = PictureProtocol::requestHeader(form, data.size());
    Exchange step = sendAll(process, watch, header.constData(), header.size());
    if (step == Exchange::Done)
        step = sendAll(process, watch, data.constData(), data.size());
    if (step != Exchange::Done)
        return step;

    char replyBytes[PictureProtocol::replyHeaderBytes];
    step = receiveAll(process, watch, replyBytes, sizeof replyBytes);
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
        step = receiveAll(process, watch, reinterpret_cast<char *>(colors.data()), colorBytes);
    if (step != Exchange::Done)
        return step;
    QImage image;
    if (!reply.imageSize.isEmpty()) {
        image = QImage(reply.imageSize, reply.format);
        if (image.isNull() || image.bytesPerLine() != reply.bytesPerLine)
            return Exchange::Broken;
        if (reply.shared) {
            std::memcpy(image.bits(), process.shared + colorBytes, size_t(image.sizeInBytes()));
            if (colorBytes + image.sizeInBytes() > sharedKeptBytes)
                ::fallocate(process.sharedFd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, sharedKeptBytes,
                            PictureProtocol::sharedBytes - sharedKeptBytes);
        } else {
            step = receiveAll(process, watch, reinterpret_cast<char *>(image.bits()), image.sizeInBytes());
        }
        if (step != Exchange::Done)
            return step;
        if (reply.colorCount > 0)
            image.setColorTable(colors);
        image.setDotsPerMeterX(reply.dotsPerMeterX);
        image.setDotsPerMeterY(reply.dotsPerMeterY);
    }
    QByteArray png(int(reply.pngBytes), Qt::Uninitialized);
    step = receiveAll(process, watch, png.data(), png.size());
    if (step != Exchange::Done)
        return step;
    result->status = reply.status;
    result->size = reply.size;
    result->image = image;
    result->png = png;
    return reply.workerEnds ? Exchange::DoneAndEnding : Exchange::Done;
}

// Whether the worker said it is ready; one that stands still while it starts is not.
bool readyMark(const Process &process)
{
    Watch watch(process.pid);
    quint32 mark = 0;
    return receiveAll(process, watch, reinterpret_cast<char *>(&mark), sizeof mark) == Exchange::Done
           && qFromLittleEndian(mark) == PictureProtocol::readyMark;
}

// How a worker ended tells what the picture did to it: the kernel ends it for its processor
// time, the program for standing still, and it ends itself when it runs out of memory;
// any other end is a decoder that broke on the picture.
ImageReader::Status endStatus(int waitStatus)
{
    if (WIFSIGNALED(waitStatus)) {
        const int signal = WTERMSIG(waitStatus);
        return signal == SIGXCPU || signal == SIGPROF || signal == SIGKILL ? ImageReader::TooComplex
                                                                           : ImageReader::NotAPicture;
    }
    if (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == PictureProtocol::outOfMemoryExit)
        return ImageReader::TooComplex;
    return ImageReader::NotAPicture;
}

// Ends the worker and tells how it ended. One that has closed its socket is ending by
// itself and is given a moment to do so.
int end(Process &process, bool kill)
{
    if (process.socket >= 0)
        ::close(process.socket);
    if (process.shared)
        ::munmap(const_cast<uchar *>(process.shared), size_t(PictureProtocol::sharedBytes));
    if (process.sharedFd >= 0)
        ::close(process.sharedFd);
    int waitStatus = 0;
    if (process.pid > 0) {
        if (!kill) {
            QDeadlineTimer grace(1000);
            while (::waitpid(process.pid, &waitStatus, WNOHANG) == 0) {
                if (grace.hasExpired()) {
                    kill = true;
                    break;
                }
                ::usleep(2000);
            }
            if (!kill) {
                process = Process();
                return waitStatus;
            }
        }
        ::kill(process.pid, SIGKILL);
        while (::waitpid(process.pid, &waitStatus, 0) < 0 && errno == EINTR) {
        }
    }
    process = Process();
    return waitStatus;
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

bool spawn(Process &process)
{
    const QString program = PictureWorker::program();
    if (!QFileInfo(program).isExecutable()) {
        qWarning("Picture worker %s is missing: pictures are not shown", qPrintable(program));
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
    // Ctrl-C meant for the program does not end it under a picture.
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
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, path.constData(), &actions, &attributes, arguments, variables.data());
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
    return true;
}

// A worker that is running and has said it is ready, started when none runs.
bool start(Process &process)
{
    if (!process.pid && !spawn(process))
        return false;
    if (process.ready)
        return true;
    if (!readyMark(process)) {
        end(process, true);
        qWarning("Picture worker %s did not start: pictures are not shown", qPrintable(PictureWorker::program()));
        return false;
    }
    process.ready = true;
    qDebug("Picture worker %lld started", qint64(process.pid));
    return true;
}

} // namespace

PictureWorker::Result PictureWorker::decode(const QByteArray &data, const ImageReader::Form &form,
                                           PictureBudget *budget)
{
    QMutexLocker lock(&workerMutex());
    Process &process = running();
    for (int attempt = 0; attempt < 2; ++attempt) {
        Result result;
        if (budget && (budget->isCancelled() || budget->hasExpired())) {
            result.status = budget->isCancelled() ? ImageReader::Cancelled : ImageReader::OverBudget;
            return result;
        }
        if (!start(process))
            return Result();
        const Exchange outcome = exchange(process, data, form, budget, &result);
        if (outcome == Exchange::Done)
            return result;
        if (outcome == Exchange::DoneAndEnding) {
            end(process, true);
            return result;
        }
        const int waitStatus = end(process, outcome != Exchange::Closed);
        // A worker that ended since its last picture is started anew for this one.
        if (outcome == Exchange::Unsent && attempt == 0)
            continue;
        result = Result();
        if (outcome == Exchange::Abandoned) {
            result.status = budget->isCancelled() ? ImageReader::Cancelled : ImageReader::OverBudget;
            qDebug("Picture worker ended under a picture: %s", qPrintable(ImageReader::statusText(result.status)));
            return result;
        }
        result.status = outcome == Exchange::Stuck ? ImageReader::TooComplex
                        : outcome == Exchange::Broken ? ImageReader::NotAPicture
                                                      : endStatus(waitStatus);
        qDebug("Picture worker ended under a picture: %s", qPrintable(ImageReader::statusText(result.status)));
        return result;
    }
    return Result();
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

void PictureWorker::prepare()
{
    QMutexLocker lock(&workerMutex());
    if (!running().pid)
        spawn(running());
}

qint64 PictureWorker::processId()
{
    QMutexLocker lock(&workerMutex());
    return running().pid;
}

void PictureWorker::stop()
{
    QMutexLocker lock(&workerMutex());
    if (running().pid)
        end(running(), true);
}
