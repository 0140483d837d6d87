#include "filehelpers.h"

#include <QFile>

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
