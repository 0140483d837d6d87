#include "calendarpage.h"

#include "webaddresses.h"

#include <QDir>
#include <QFile>
#include <QHostAddress>

QString calendarBase(int address)
{
    QString base = WebAddresses::value(WebAddresses::Address(address)).trimmed();
    // Every trailing slash goes, so a base ending in "//" loses both and callers can append paths
    // after one slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base;
}

QString calendarName(int address, const QString &fallbackName)
{
    const QString host = QUrl(calendarBase(address)).host();
    if (host.isEmpty() || !QHostAddress(host).isNull())
        return fallbackName;
    return host.startsWith(QLatin1String("www.")) ? host.mid(4) : host;
}

QByteArray fallbackCalendar(QString *path)
{
    const QString name = QDir::current().absoluteFilePath(QStringLiteral("../http/Wettbewerbe.html"));
    // The path is reported even when the file cannot be opened, so a caller can name it.
    if (path)
        *path = QDir::cleanPath(name);
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}
