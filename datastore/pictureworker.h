#ifndef PICTUREWORKER_H
#define PICTUREWORKER_H

#include "imagereader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#define TUMO_UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUMO_UNDER_ADDRESS_SANITIZER 1
#endif
#endif

// The program's side of the picture worker: a process of its own (the program
// `tumopictures` beside the executable) that decodes every picture from outside, so that
// what decoding costs is bounded by the kernel whatever the picture holds. The worker is
// started at the first picture and kept; it ends a decode that uses more processor time
// than maxCpuMs or more memory than it may have, and is started anew for the next
// picture. Such a picture is TooComplex, one that crashes the decoder NotAPicture.
//
// A picture is charged only with what the worker did with it: a worker that ended before
// it took the picture whole, or was ended from outside (the system's out-of-memory killer,
// a user's kill), costs the picture a second try with a fresh worker, and the picture is
// Unchecked when that one is ended too.
//
// A worker that spends no processor time for stallMs while a picture is under way is
// stuck (nothing it does waits that long) and is ended too. Besides, every exchange with
// the worker is bounded on the wall clock, its start by startMs and a picture by
// exchangeMs, and a worker that spends more processor time on a picture than its own
// bound lets it is ended at once: a broken installation or another program in the
// worker's place holds no picture longer. A worker that could not be started, or whose
// bounds did not hold, is not started again for failureMemoryMs (unless its program file
// changes): pictures are Unchecked at once meanwhile, and the notice is given once for
// the period. A worker the program gave up on is ended with its whole process group, and
// so is the running one when the program ends. One picture at a time; the calls may come
// from any thread.
class PictureWorker
{
public:
    struct Result {
        ImageReader::Status status = ImageReader::Unchecked;
        QSize size;
        QImage image;
        QByteArray png; // asked for by the form
    };

    // Processor time of one decode. A logo drawn by a real SVG editor takes well below a
    // second, a 4096 x 4096 photo a third of one.
    static constexpr int maxCpuMs = 2000;
    // Memory the worker may take beyond what it holds when it is ready: the largest
    // picture within the cap takes 64 MiB decoded, a camera photo decoded at a reduced
    // scale less, an SVG embedding a photo drawn at a page header's width about 200 MiB.
    static constexpr qint64 maxMemoryBytes = 512 * 1024 * 1024;
    // The address sanitizer reserves terabytes of address space and keeps its own
    // allocator: under it the worker's processor time alone is bounded.
#if defined(TUMO_UNDER_ADDRESS_SANITIZER)
    static constexpr bool memoryBounded = false;
#else
    static constexpr bool memoryBounded = true;
#endif
    static constexpr int stallMs = 3000;
    // The wall-clock bound of the worker's start, until its ready mark: it takes 0.1 to
    // 0.3 s, ten times that under the address sanitizer or on a machine busy with many
    // times its cores' work.
    static constexpr int startMs = 10000;
    // The wall-clock bound of one picture's exchange: five times its processor time, so
    // that a machine giving the worker a fifth of a core is not taken for a broken worker.
    static constexpr int exchangeMs = maxCpuMs + 8000;
    // Processor time beyond maxCpuMs that a worker may spend on one picture before its
    // bound is taken not to hold: what it does outside its timer (taking the request,
    // copying the reply) takes milliseconds.
    static constexpr int cpuMarginMs = 500;
    // How long a failed worker is not started again.
    static constexpr int failureMemoryMs = 60000;

    // With a budget, the wait for the worker ends as soon as its time runs out or it is
    // cancelled; the worker is ended then, and the picture not judged.
    static Result decode(const QByteArray &data, const ImageReader::Form &form, PictureBudget *budget = nullptr);
    // Starts the worker without waiting for it, so that it is ready by the first picture.
    static void prepare();

    // The program that is started: $TUMO_PICTURE_WORKER, else `tumopictures` beside the
    // executable.
    static QString program();
    // What the user is told when pictures cannot be checked because no worker runs.
    static QString unavailableText();
    // The running worker's process ID, 0 while none runs.
    static qint64 processId();
    // Ends the worker, and forgets a failure: the next picture starts it again.
    static void stop();

    // Called when pictures cannot be checked because the worker could not be started or
    // its bounds did not hold, once for each period of failureMemoryMs, from the thread
    // that asked for the picture, outside the worker's lock.
    using Notice = std::function<void()>;
    static void setUnavailableNotice(const Notice &notice);
};

#endif // PICTUREWORKER_H
