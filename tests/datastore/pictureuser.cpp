// A program that uses the picture worker named by its argument and ends normally: it
// starts the worker ahead of its first picture, prints the worker's process ID and ends
// without a word to the worker, as the program does when the user closes it.

#include "pictureworker.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (argc < 2)
        return 2;
    qputenv("TUMO_PICTURE_WORKER", argv[1]);
    PictureWorker::prepare();
    std::printf("%lld\n", PictureWorker::processId());
    std::fflush(stdout);
    // Long enough for the worker to run its script; nothing waits for it.
    QThread::msleep(200);
    return 0;
}
