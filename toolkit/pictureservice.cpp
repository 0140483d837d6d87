#include "pictureservice.h"

#include "picturedecoder.h"
#include "pictureprotocol.h"
#include "pictureworker.h"
#include "pngwholeness.h"
#include "svgpicture.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QtEndian>

#include <atomic>
#include <cerrno>
#include <exception>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

namespace {

std::atomic<bool> allocationFailed{false};

bool readAll(int fd, char *data, qint64 length)
{
    while (length > 0) {
        const ssize_t got = ::read(fd, data, size_t(qMin<qint64>(length, 1 << 20)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        data += got;
        length -= got;
    }
    return true;
}

// The next request of a view that shows many pictures comes within tens of microseconds
// of a reply. Waiting for it this long without sleeping spares the program the wake-up of
// a sleeping worker, which costs a virtual machine more than a small picture's decode.
constexpr int requestSpinUs = 200;

// Reads the next request's first bytes, looked for a while without sleeping.
bool readRequestStart(int fd, char *data, qint64 length)
{
    QElapsedTimer spinning;
    spinning.start();
    while (spinning.nsecsElapsed() < requestSpinUs * 1000) {
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, 0);
        if (ready != 0 && !(ready < 0 && errno == EINTR))
            break;
        ::sched_yield();
    }
    return readAll(fd, data, length);
}

bool writeAll(int fd, const char *data, qint64 length)
{
    while (length > 0) {
        const ssize_t put = ::write(fd, data, size_t(qMin<qint64>(length, 1 << 20)));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        data += put;
        length -= put;
    }
    return true;
}

// The address space the worker holds, in bytes; 0 when it cannot be read.
qint64 addressSpace()
{
    const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    QByteArray status(4096, '\0');
    const ssize_t length = ::read(fd, status.data(), size_t(status.size()));
    ::close(fd);
    if (length <= 0)
        return 0;
    status.truncate(int(length));
    const int at = status.indexOf("VmSize:");
    if (at < 0)
        return 0;
    const int end = status.indexOf('\n', at);
    return status.mid(at + 7, end - at - 7).replace("kB", "").trimmed().toLongLong() * 1024;
}

void boundMemory()
{
    if (!PictureWorker::memoryBounded)
        return;
    const qint64 ready = addressSpace();
    if (ready <= 0)
        return;
    const rlim_t bound = rlim_t(ready + PictureWorker::maxMemoryBytes);
    const rlimit limit{bound, bound};
    ::setrlimit(RLIMIT_AS, &limit);
}

// A processor-time timer whose signal, left at its default, ends the worker.
void armTimer(int ms)
{
    itimerval timer{};
    timer.it_value.tv_sec = ms / 1000;
    timer.it_value.tv_usec = (ms % 1000) * 1000;
    ::setitimer(ITIMER_PROF, &timer, nullptr);
}

// The worker loads its image plugins and fonts before it is ready, so that no picture
// pays for them.
void warmUp()
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.save(&buffer, "PNG");
    PictureDecoder(png, QSize(8, 8)).read();
    PictureDecoder(QByteArrayLiteral("<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                                     "<text x='1' y='15' font-family='sans-serif'>Ag</text></svg>"),
                   QSize(40, 20))
        .read();
}

// The buffer the program shares for the pixels of the replies; null when there is none.
// Only a memory file of the buffer's size is taken for it: whatever else the descriptor
// might be, the worker writes nothing into it.
uchar *sharedBuffer()
{
    struct stat status;
    if (::fcntl(PictureProtocol::sharedFd, F_GET_SEALS) < 0 || ::fstat(PictureProtocol::sharedFd, &status) != 0
        || status.st_size != PictureProtocol::sharedBytes)
        return nullptr;
    void *mapped = ::mmap(nullptr, size_t(PictureProtocol::sharedBytes), PROT_READ | PROT_WRITE, MAP_SHARED,
                          PictureProtocol::sharedFd, 0);
    return mapped == MAP_FAILED ? nullptr : static_cast<uchar *>(mapped);
}

// The picture as the request's form asks for it: at 8 bits a channel, and no larger than
// shown when it is to fit. A deeper picture is converted first, so that it is scaled by
// Qt's quick path for 8 bits a channel.
QImage fitted(const QImage &decoded, const ImageReader::Form &form)
{
    const QImage image = PictureProtocol::eightBitsAChannel(decoded);
    if (!form.fit || image.isNull() || !form.shown.isValid()
        || (image.width() <= form.shown.width() && image.height() <= form.shown.height()))
        return image;
    // A sliver keeps a pixel of its height or width.
    const QSize size = image.size().scaled(form.shown, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QByteArray pngOf(const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return QByteArray();
    return png;
}

bool sendReply(int fd, uchar *shared, ImageReader::Status status, const QSize &size, const QImage &image,
               bool workerEnds, const QByteArray &png = QByteArray())
{
    const QVector<QRgb> colors = image.colorTable();
    const qint64 colorBytes = qint64(colors.size()) * qint64(sizeof(QRgb));
    const bool inShared = shared && !image.isNull() && colorBytes + image.sizeInBytes() <= PictureProtocol::sharedBytes;
    if (inShared) {
        std::memcpy(shared, colors.constData(), size_t(colorBytes));
        // A PNG as logos are saved was decoded where its pixels go.
        if (image.constBits() != shared + colorBytes)
            std::memcpy(shared + colorBytes, image.constBits(), size_t(image.sizeInBytes()));
    }
    const QByteArray reply = PictureProtocol::replyHeader(status, size, image, inShared, workerEnds, png.size());
    if (!writeAll(fd, reply.constData(), reply.size()))
        return false;
    if (image.isNull())
        return true;
    if (!inShared
        && !(writeAll(fd, reinterpret_cast<const char *>(colors.constData()), colorBytes)
             && writeAll(fd, reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes())))
        return false;
    return writeAll(fd, png.constData(), png.size());
}

[[noreturn]] void outOfMemory()
{
    ::_exit(PictureProtocol::outOfMemoryExit);
}

bool isBadAlloc(const std::exception_ptr &exception)
{
    if (!exception)
        return false;
    try {
        std::rethrow_exception(exception);
    } catch (const std::bad_alloc &) {
        return true;
    } catch (...) {
        return false;
    }
}

// Qt reports an allocation it could not make by throwing std::bad_alloc, which no decoder
// catches: the worker then ends through here rather than by the abort the C++ runtime
// would make of it, which the program takes for a decoder that broke on the picture.
[[noreturn]] void terminated()
{
    if (allocationFailed.load(std::memory_order_relaxed) || isBadAlloc(std::current_exception()))
        outOfMemory();
    std::abort();
}

} // namespace

void PictureService::endOnOutOfMemory()
{
    std::set_new_handler(outOfMemory);
    std::set_terminate(terminated);
}

void PictureService::noteAllocationFailure()
{
    allocationFailed.store(true, std::memory_order_relaxed);
}

int PictureService::run(int argc, char **argv)
{
    // Nothing the program had open is the worker's business but the shared buffer.
    ::close_range(PictureProtocol::sharedFd + 1, ~0U, 0);
    // The replies go out on a channel of their own: a library that prints to the standard
    // output prints to the standard error instead, and never into a reply.
    const int replies = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    ::dup2(STDERR_FILENO, STDOUT_FILENO);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::signal(SIGPROF, SIG_DFL);
    std::signal(SIGXCPU, SIG_DFL);

    // What decoders say of the pictures they meet is of no use to anyone; only a failure
    // of the worker itself is told.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "tumopictures: %s\n", qPrintable(message));
    });
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    SvgPicture::install();
    warmUp();
    uchar *shared = sharedBuffer();
    endOnOutOfMemory();
    // A large picture's memory goes back to the system as soon as it is freed, so that
    // what one picture took does not count against the next; the memory of a logo's size
    // is kept for the next one rather than given back and faulted in again.
    ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, 32 * 1024 * 1024);
    // Qt converts and scales large pictures in threads of its pool, which stay a while;
    // each would reserve an arena of 64 MiB of address space, which the bound on memory
    // counts, and leave the next picture without the memory it may use.
    ::mallopt(M_ARENA_MAX, 1);
    boundMemory();

    quint32 ready;
    qToLittleEndian<quint32>(PictureProtocol::readyMark, &ready);
    if (!writeAll(replies, reinterpret_cast<const char *>(&ready), sizeof ready))
        return 0;
    for (;;) {
        char header[PictureProtocol::requestHeaderBytes];
        if (!readRequestStart(STDIN_FILENO, header, sizeof header))
            return 0; // the program has ended
        PictureProtocol::RequestHeader request;
        if (!PictureProtocol::parseRequestHeader(header, &request))
            return 2;
        QByteArray data(int(request.dataBytes), Qt::Uninitialized);
        if (!readAll(STDIN_FILENO, data.data(), data.size()))
            return 0;
        // From here on, whatever ends the worker before its reply may be the picture's doing.
        quint32 accepted;
        qToLittleEndian<quint32>(PictureProtocol::acceptedMark, &accepted);
        if (!writeAll(replies, reinterpret_cast<const char *>(&accepted), sizeof accepted))
            return 0;

        allocationFailed = false;
        armTimer(PictureWorker::maxCpuMs);
        ImageReader::Status status;
        QSize size;
        QImage image;
        QByteArray png;
        std::optional<PngWholeness::Outcome> wholeness;
        {
            PictureDecoder decoder(data, request.form.shown, request.form.fit);
            // libpng reads past a wrong Adler-32 of the image data, and stops reading them
            // at the last row, to pixels that may not be the sender's: a PNG taken in has
            // its image data inflated to their end and checked as it is decoded.
            if (request.form.takenIn)
                decoder.checkImageData();
            image = PictureProtocol::sentForm(
                fitted(decoder.read(shared, shared ? PictureProtocol::sharedBytes : 0), request.form));
            status = decoder.status();
            size = decoder.size();
            wholeness = decoder.wholeness();
        }
        if (request.form.png && !image.isNull()) {
            png = PictureDecoder::keptAsItCame(data, size, image.size(), wholeness) ? data : pngOf(image);
            if (png.isEmpty() || png.size() > PictureProtocol::maxPngBytes) {
                status = ImageReader::NotAPicture;
                image = QImage();
                png.clear();
            }
        }
        armTimer(0);
        data.clear();

        const bool outOfMemory = allocationFailed;
        if (outOfMemory) {
            status = ImageReader::TooComplex;
            image = QImage();
            png.clear();
        }
        if (!sendReply(replies, shared, status, size, image, outOfMemory, png) || outOfMemory)
            return 0;
    }
}
