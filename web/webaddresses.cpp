/*
 * Looks up each outside address by its enum index in a fixed table of setting keys and defaults,
 * lets a process-wide override table win over the stored setting, and turns an address into host
 * and port for socket connections.
 */
#include "webaddresses.h"

#include <QHash>
#include <QSettings>

namespace {

struct Entry
{
    const char *key;
    const char *defaultValue;
};

// The makers' own host names stand in for the real ones until an installation sets them.
const Entry entries[WebAddresses::AddressCount] = {
    {"UpdateServer", "https://tumo.example.org"},
    {"MakerWebHost", "tumo.example.org"},
    {"PublicDns", "9.9.9.9"},
    {"HongKongCalendar", "http://hk-cycling.example.org"},
    {"PankracCalendar", "http://pankrac.example.org"},
    {"SwissCalendar", "https://swiss-cycling.example.org"},
    {"MurteskService", "http://murtesk.example.org"},
    {"TolmerCalendar", "https://tolmer.example.org"},
    {"ResultsService", "vandor.example.org"},
    {"ResultsServiceSite", "https://%1.%2/"},
    {"LeagueResultsSite", "https://liga.example.org/"},
};

// A function-local static, built on first use; setOverride() fills it and value() reads it.
QHash<int, QString> &overrides()
{
    static QHash<int, QString> table;
    return table;
}

} // namespace

QString WebAddresses::value(Address address)
{
    if (address < 0 || address >= AddressCount)
        return QString();
    const QString forced = overrides().value(address);
    if (!forced.isEmpty())
        return forced;
    // A setting that is only blank counts as unset, so the default applies.
    const QString stored = QSettings().value(settingKey(address)).toString().trimmed();
    return stored.isEmpty() ? defaultValue(address) : stored;
}

QString WebAddresses::defaultValue(Address address)
{
    if (address < 0 || address >= AddressCount)
        return QString();
    return QString::fromLatin1(entries[address].defaultValue);
}

QString WebAddresses::settingKey(Address address)
{
    if (address < 0 || address >= AddressCount)
        return QString();
    return QStringLiteral("WebAddresses/") + QLatin1String(entries[address].key);
}

void WebAddresses::setOverride(Address address, const QString &text)
{
    if (text.isEmpty())
        overrides().remove(address);
    else
        overrides().insert(address, text);
}

QString WebAddresses::host(Address address, quint16 *port, quint16 defaultPort)
{
    const QString text = value(address);
    QUrl url = text.contains(QLatin1String("://")) ? QUrl(text)
                                                   : QUrl(QStringLiteral("tcp://") + text);
    if (port)
        *port = quint16(url.port(defaultPort));
    return url.host();
}
