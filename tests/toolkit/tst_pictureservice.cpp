#include "pictureprotocol.h"
#include "pictureservice.h"
#include "tumotest.h"

#include <QtGlobal>

#include <csignal>
#include <exception>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

// How the picture worker ends when a decode fails for want of memory: with its own code,
// which the program takes for a picture beyond the worker's memory, not with the abort it
// takes for a decoder that broke on the picture.
class TestPictureService : public QObject
{
    Q_OBJECT

private slots:
    void aFailedAllocationEndsTheWorkerAsOutOfMemory_data();
    void aFailedAllocationEndsTheWorkerAsOutOfMemory();
};

namespace {

enum Failure { QtReport, NotedAllocation, OtherException };

// What the worker meets in a decoder: nothing catches what is thrown there.
void fail(Failure failure) noexcept
{
    switch (failure) {
    case QtReport:
        // What Qt calls when it finds no memory for an array, a string or a picture's data:
        // it throws std::bad_alloc.
        qBadAlloc();
        break;
    case NotedAllocation:
        PictureService::noteAllocationFailure();
        std::terminate();
    case OtherException:
        std::rethrow_exception(std::make_exception_ptr(std::runtime_error("not about memory")));
    }
}

// The wait status of a child of this process that ends as the worker would, after `failure`.
int endAfter(Failure failure)
{
    const pid_t child = ::fork();
    if (child == 0) {
        PictureService::endOnOutOfMemory();
        fail(failure);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return status;
}

} // namespace

void TestPictureService::aFailedAllocationEndsTheWorkerAsOutOfMemory_data()
{
    QTest::addColumn<int>("failure");
    QTest::addColumn<bool>("outOfMemory");
    QTest::newRow("Qt's std::bad_alloc") << int(QtReport) << true;
    QTest::newRow("an allocation the allocator noted") << int(NotedAllocation) << true;
    QTest::newRow("another exception") << int(OtherException) << false;
}

void TestPictureService::aFailedAllocationEndsTheWorkerAsOutOfMemory()
{
    QFETCH(int, failure);
    QFETCH(bool, outOfMemory);
    const int status = endAfter(Failure(failure));
    if (outOfMemory) {
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), PictureProtocol::outOfMemoryExit);
    } else {
        QVERIFY(WIFSIGNALED(status));
        QCOMPARE(WTERMSIG(status), SIGABRT);
    }
}

TUMO_TEST_MAIN(TestPictureService)
#include "tst_pictureservice.moc"
