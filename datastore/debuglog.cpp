/*
 * Writes every Qt message, stamped with the time and its type, to a log file in the temporary
 * folder. installDebugLog opens or reopens the file and then installs the handler. One mutex
 * guards the file and the flush timer that the installer and the handler share.
 */
#include "debuglog.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QTime>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QFile logFile;
QElapsedTimer sinceFlush;
QMutex logMutex;

QString typeName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return QStringLiteral("Debug");
    case QtWarningMsg: return QStringLiteral("Warning");
    case QtCriticalMsg: return QStringLiteral("Critical");
    case QtFatalMsg: return QStringLiteral("Fatal");
    default: return QStringLiteral("Assert");
    }
}

// The log lies in a shared temporary folder: it is made for this user alone and never
// written through a symbolic link someone else planted there.
int openPrivately(const QByteArray &path)
{
    // O_NOFOLLOW refuses a symbolic link at the path, and O_TRUNC empties an older log.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    struct stat info;
    // An existing file that is not a regular file, or belongs to another user, is closed and not
    // used.
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        ::close(fd);
        return -1;
    }
    // The mode given to open applies only to a newly created file, so an existing log is set to
    // 0600 here.
    fchmod(fd, 0600);
    return fd;
}
}

QString debugLogPath()
{
    return QDir::tempPath() + QLatin1Char('/') + QCoreApplication::applicationName() + QStringLiteral(".log");
}

void installDebugLog()
{
    const QString path = debugLogPath();
    {
        QMutexLocker locker(&logMutex);
        // A second call closes the earlier log before reopening it.
        if (logFile.isOpen())
            logFile.close();
        printf("open debugfile: %s\n", path.toLatin1().constData());
        fflush(stdout);
        const int fd = openPrivately(QFile::encodeName(path));
        // On success the QFile owns the descriptor and closes it; if open fails, the descriptor is
        // closed here.
        if (fd >= 0 && !logFile.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
            ::close(fd);
        sinceFlush.start();
    }
    qInstallMessageHandler(debugLogHandler);
}

void debugLogHandler(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // The line is built before taking the lock, so formatting does not hold up other threads.
    const QString line = QStringLiteral("%1 %2 ").arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz")),
                                                      typeName(type))
                         + text + QLatin1Char('\n');
    QMutexLocker locker(&logMutex);
    // Before installation, or when the file could not be opened, messages are dropped.
    if (!logFile.isOpen())
        return;
    logFile.write(line.toLocal8Bit());
    // Debug messages are flushed at most about once a second; warnings and worse are flushed at
    // once.
    if (sinceFlush.elapsed() > 1000 || type != QtDebugMsg) {
        logFile.flush();
        sinceFlush.restart();
    }
}
