#ifndef PICTUREWORKER_H
#define PICTUREWORKER_H

#include "imagereader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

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
// A worker that spends no processor time for stallMs while it starts or a picture is
// under way is stuck (nothing it does waits that long) and is ended too. One picture at a
// time; the calls may come from any thread.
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
    // Ends the worker; the next picture starts it again.
    static void stop();
};

#endif // PICTUREWORKER_H
