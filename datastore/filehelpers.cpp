#include "filehelpers.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString notRegularText(const QString &path)
{
    return QCoreApplication::translate("FileHelpers",
                                       "'%1' ist keine gewöhnliche Datei (sondern z.B. ein Ordner, eine Pipe oder ein "
                                       "Gerät) und wird nicht geöffnet.")
        .arg(path);
}

QString missingText(const QString &path)
{
    return QCoreApplication::translate("FileHelpers", "Die Datei '%1' existiert nicht.").arg(path);
}

} // namespace

void addSuffix(QString &fileName, const QString &suffix)
{
    const int at = fileName.lastIndexOf(suffix, -1, Qt::CaseInsensitive);
    if (at >= 0 && at + suffix.size() == fileName.size()) {
        const int dot = fileName.lastIndexOf(QLatin1Char('.'));
        if ((dot >= 0 && at == dot + 1) || (dot < 0 && at == 0))
            return;
    }
    fileName += QLatin1Char('.') + suffix;
}

bool copyFile(const QString &from, const QString &to)
{
    if (!QFile::exists(from))
        return false;
    if (QFile::exists(to) && !QFile::remove(to))
        return false;
    return QFile::copy(from, to);
}

bool commitWhole(QSaveFile &file, QString *error)
{
    QString reason;
    if (!file.isOpen()) {
        reason = file.errorString();
    } else if (!file.flush() || file.error() != QFileDevice::NoError) {
        // Taken before the cancel, which puts its own text in its place.
        reason = file.errorString();
        // A cancelled write is dropped by the commit, and the old file is left alone.
        file.cancelWriting();
        file.commit();
    } else if (file.commit()) {
        return true;
    } else {
        reason = file.errorString();
    }
    if (error)
        *error = reason;
    return false;
}

bool saveWhole(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size())
        return commitWhole(file, error);
    if (error)
        *error = file.errorString();
    // Never committed, the new file is dropped with the QSaveFile.
    return false;
}

bool isWholePdf(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The end-of-file marker ends the file, followed at most by a line end or some blanks.
    const qint64 tail = 32;
    if (file.size() > tail && !file.seek(file.size() - tail))
        return false;
    return file.readAll().trimmed().endsWith("%%EOF");
}

bool isRegularFile(const QString &path, QString *error)
{
    const QFileInfo info(path);
    QString reason;
    if (path.isEmpty() || !info.exists())
        reason = missingText(path);
    else if (!info.isFile())
        reason = notRegularText(path);
    if (error)
        *error = reason;
    return reason.isEmpty();
}

bool openRegularFile(QFile &file, QString *error)
{
    const QString path = file.fileName();
    const QByteArray local = QFile::encodeName(path);
    // Without O_NONBLOCK, opening a named pipe waits for a writer that never comes.
    const int fd = path.isEmpty() ? -1 : ::open(local.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int cause = errno;
        if (error)
            *error = cause == ENOENT || path.isEmpty()
                         ? missingText(path)
                         : QCoreApplication::translate("FileHelpers", "Die Datei '%1' kann nicht geöffnet werden: %2")
                               .arg(path, QString::fromLocal8Bit(strerror(cause)));
        return false;
    }
    struct stat status;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        if (error)
            *error = notRegularText(path);
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        if (error)
            *error = QCoreApplication::translate("FileHelpers", "Die Datei '%1' kann nicht geöffnet werden: %2")
                         .arg(path, file.errorString());
        return false;
    }
    if (error)
        error->clear();
    return true;
}

LineRead readBoundedLine(QIODevice &device, int maxBytes, QByteArray *line)
{
    QByteArray &bytes = *line;
    bytes.clear();
    // In pieces: QIODevice::readLine(n) makes room for n bytes on every call, megabytes
    // for each short line when the bound is large.
    char piece[16 * 1024];
    bool ended = false;
    while (!ended && bytes.size() <= maxBytes) {
        // Room for the allowed bytes, their '\n' (or one byte more that shows a longer
        // line) and the terminating zero that readLine() writes.
        const qint64 want = qMin<qint64>(sizeof piece, qint64(maxBytes) + 2 - bytes.size());
        const qint64 got = device.readLine(piece, want);
        if (got <= 0)
            break;
        bytes.append(piece, int(got));
        ended = piece[got - 1] == '\n';
    }
    if (bytes.isEmpty())
        return LineRead::End;
    if (ended)
        bytes.chop(1);
    if (bytes.size() > maxBytes || (!ended && !device.atEnd())) {
        bytes.clear();
        return LineRead::TooLong;
    }
    return LineRead::Line;
}
