#ifndef PICTUREWORKER_H
#define PICTUREWORKER_H

#include "imagereader.h"
#include "sanitizer.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

// The program's side of the picture worker: a process of its own (the program
// `tumopictures` beside the executable) that decodes every picture from outside, so that
// what decoding costs is bounded by the kernel whatever the picture holds. The worker is
// started at the first picture and kept; it ends a decode that uses more processor time
// than maxCpuMs or more memory than it may have, and is started anew for the next
// picture. Such a picture is TooComplex, one that crashes the decoder NotAPicture.
//
// A picture is judged only by what the worker did with it, never by the clock: while the
// worker spends processor time on a picture the program waits for it, however busy the
// machine is. A worker that ended before it took the picture whole, was ended from
// outside (the system's out-of-memory killer, a user's kill), or made no progress for
// stallMs (no processor time, its own nor that of the processes it started: stopped by a
// debugger or job control, frozen, or given no processor time)
// costs the picture a second try with a fresh worker, and the picture is Unfinished when
// that one fares no better. A picture still under way after lastResortMs on the wall
// clock is Unfinished too; neither of these is held against the picture or the worker.
//
// What a busy machine cannot cause is taken for a broken worker: one that cannot be
// started, that stands still or ends before its ready mark, or that spends more processor
// time on its start or on one picture than its own bounds let it (a broken installation,
// another program in its place). Such a worker is not started again for failureMemoryMs
// (unless its program file changes): pictures are Unchecked at once meanwhile, and the
// notice is given once for the period. A worker the program gave up on is ended with its
// whole process group, and so is the running one when the program ends. One picture at a
// time; the calls may come from any thread, and a thread that reads in the background
// gives way to the others.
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
    // Processor time the worker may spend until it is ready: it takes 0.1 to 0.3 s, ten
    // times that under the address sanitizer.
    static constexpr int startCpuMs = 5000;
    // Processor time beyond maxCpuMs that a worker may spend on one picture before its
    // bound is taken not to hold: what it does outside its timer (taking the request,
    // copying the reply) takes milliseconds.
    static constexpr int cpuMarginMs = 500;
    // A worker that spends no processor time for this long while the program waits for it
    // makes no progress: nothing it does waits that long.
    static constexpr int stallMs = 3000;
    // The wall-clock bound of a start or of one picture, which only a machine that gives
    // the worker less than a fiftieth of a core reaches with a picture within its 2 s.
    static constexpr int lastResortMs = 120000;
    // How long a failed worker is not started again.
    static constexpr int failureMemoryMs = 60000;

    // With a budget, the wait for the worker ends as soon as the worker's processor time on
    // the budget's pictures passes its bound or it is cancelled; the worker is ended then,
    // and the picture not judged. What the worker spent on the picture is charged to it.
    static Result decode(const QByteArray &data, const ImageReader::Form &form, PictureBudget *budget = nullptr);
    // Starts the worker without waiting for it, so that it is ready by the first picture;
    // nothing while a picture is under way, which has it running.
    static void prepare();

    // The pictures this thread reads from now on give way to those of any other thread:
    // what the views read while their thread goes on, behind which a picture the window
    // waits for does not queue.
    static void readInBackground();

    // The program that is started: $TUMO_PICTURE_WORKER, else `tumopictures` beside the
    // executable.
    static QString program();
    // What the user is told when pictures cannot be checked because no worker runs.
    static QString unavailableText();
    // What the user is told when the check of a picture did not finish (Unfinished).
    static QString unfinishedText();
    // The running worker's process ID, 0 while none runs.
    static qint64 processId();
    // Ends the worker, and forgets a failure: the next picture starts it again.
    static void stop();

    // Called when pictures cannot be checked because the worker could not be started,
    // never got ready or its bounds did not hold, once for each period of failureMemoryMs, from the thread
    // that asked for the picture, outside the worker's lock.
    using Notice = std::function<void()>;
    static void setUnavailableNotice(const Notice &notice);
};

#endif // PICTUREWORKER_H
