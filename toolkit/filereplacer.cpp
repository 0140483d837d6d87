#include "filereplacer.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

FileReplacer::FileReplacer(const QString &finalName)
    : target(finalName)
{
    const QFileInfo info(finalName);
    // The suffix stays last, for writers that choose their format by it.
    QTemporaryFile file(info.absolutePath() + QStringLiteral("/.XXXXXX.") + info.fileName());
    file.setAutoRemove(false);
    if (file.open()) {
        temporary = file.fileName();
        file.close();
    } else {
        error = file.errorString();
    }
}

FileReplacer::~FileReplacer()
{
    discard();
}

bool FileReplacer::commit()
{
    if (temporary.isEmpty())
        return false;
    // The temporary file is private; the result gets the old file's permissions, or the
    // usual ones of a new document.
    const QFileDevice::Permissions permissions = QFile::exists(target)
        ? QFile::permissions(target)
        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser
              | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(temporary, permissions);
    // rename() replaces the old file atomically: it is either the old or the new one.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    temporary.clear();
    return true;
}

void FileReplacer::discard()
{
    if (!temporary.isEmpty())
        QFile::remove(temporary);
    temporary.clear();
}
