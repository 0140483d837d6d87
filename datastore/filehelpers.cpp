#include "filehelpers.h"

#include <QFile>
#include <QSaveFile>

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
