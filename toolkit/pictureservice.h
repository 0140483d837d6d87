#ifndef PICTURESERVICE_H
#define PICTURESERVICE_H

#include <QByteArray>
#include <QImage>
#include <QSize>

// The picture worker's own side (the program `tumopictures`): it takes the program's
// requests on its standard input and writes the replies to its standard output, one
// picture at a time, each decoded by PictureDecoder with the program's SVG drawer. The
// kernel bounds each decode: a processor-time timer ends the worker when a picture takes
// longer than PictureWorker::maxCpuMs, and its address space is held to what it needs
// when ready plus PictureWorker::maxMemoryBytes. A decode that runs out of memory is
// answered as too complex, and the worker ends after the answer, as the decoders may
// leave behind what they could not finish.
class PictureService
{
public:
    // The worker's whole run; its exit code.
    static int run(int argc, char **argv);

    // Whether an allocation failed since the last reset: the worker program's allocator
    // notes it (a decoder may take a failed allocation for a broken picture).
    static void noteAllocationFailure();
    // From now on a failed allocation ends the process with the worker's out-of-memory
    // code, also one that Qt reports by throwing std::bad_alloc, and every other
    // termination aborts as before.
    static void endOnOutOfMemory();
};

#endif // PICTURESERVICE_H
