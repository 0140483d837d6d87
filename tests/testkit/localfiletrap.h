#ifndef LOCALFILETRAP_H
#define LOCALFILETRAP_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// Two local files that a page from outside might name, a plain file and a FIFO, watched
// with inotify: tells whether anything opened them. A FIFO opened for reading blocks its
// reader until a writer comes; while the trap is armed it comes as that writer once
// `patienceMs` have passed (and again every few milliseconds), so that a test of code
// that reads the FIFO fails instead of hanging.
class LocalFileTrap
{
public:
    LocalFileTrap();
    ~LocalFileTrap();

    // The files exist and are watched; otherwise errorText() says why.
    bool isReady() const { return ready; }
    QString errorText() const { return error; }
    QString filePath() const;
    QString fifoPath() const;
    // A page that names both files in every way a rich-text document might load them
    // (style sheet links, imports, images; paths and file: URLs), with `body` inside.
    QByteArray pageNamingThem(const QByteArray &body = QByteArray()) const;

    void arm(int patienceMs = 3000);
    void disarm();
    // Whether either file has been opened since the trap was made.
    bool wasOpened();
    // Whether a reader of the FIFO had to be let go.
    bool hadToUnblock() const { return unblocked; }

private:
    void watch(int patienceMs);

    QTemporaryDir dir;
    bool ready = false;
    QString error;
    int inotify = -1;
    bool opened = false;
    std::thread watchdog;
    std::mutex mutex;
    std::condition_variable stop;
    bool stopping = false;
    std::atomic<bool> unblocked{false};
};

#endif // LOCALFILETRAP_H
