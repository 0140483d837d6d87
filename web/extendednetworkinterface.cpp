/*
 * Keeps a copy of one interface's description and adds a link type found by a kernel wireless
 * query, from which a cached interface kind is derived. Constructors and assignments copy the
 * description and run classify when the record is new or its index changes, while describe skips
 * the query. kind() works the kind out once from the tunnel mark, flags and link type and keeps it
 * until classify clears it; isUp and isMulticastUsable build on it and on the addresses.
 */
#include "extendednetworkinterface.h"

#include <QDebug>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

namespace {

// The Linux wireless extensions' request for the protocol name; its request block is
// the 16-byte interface name followed by 16 bytes of answer.
const unsigned long wirelessNameRequest = 0x8B01;
const int requestBlockSize = 32;
const int interfaceNameSize = 16;

} // namespace

ExtendedNetworkInterface::ExtendedNetworkInterface() = default;

ExtendedNetworkInterface::ExtendedNetworkInterface(const QNetworkInterface &iface)
{
    copyDescription(iface);
    classify();
}

ExtendedNetworkInterface::ExtendedNetworkInterface(int index, const QString &name, const QString &humanReadableName,
                                                   QNetworkInterface::InterfaceFlags flags,
                                                   const QList<QNetworkAddressEntry> &addresses, int linkType)
    : m_index(index), m_name(name), m_humanName(humanReadableName), m_flags(flags), m_addresses(addresses),
      m_linkType(linkType)
{
    if (m_linkType == NotTested)
        classify();
}

ExtendedNetworkInterface ExtendedNetworkInterface::describe(const QNetworkInterface &iface)
{
    ExtendedNetworkInterface record;
    record.copyDescription(iface);
    return record;
}

void ExtendedNetworkInterface::copyDescription(const QNetworkInterface &iface)
{
    m_index = iface.index();
    m_name = iface.name();
    m_humanName = iface.humanReadableName();
    m_flags = iface.flags();
    m_addresses = iface.addressEntries();
}

ExtendedNetworkInterface &ExtendedNetworkInterface::operator=(const QNetworkInterface &other)
{
    // Taken before copying, since copyDescription overwrites the index it compares.
    const bool sameInterface = sameIndex(other);
    copyDescription(other);
    if (!sameInterface)
        classify();
    return *this;
}

void ExtendedNetworkInterface::takeDescription(const ExtendedNetworkInterface &other)
{
    // Compared before the index is overwritten; a same-index update keeps the link type and the
    // cached kind.
    const bool sameInterface = other.m_index == m_index;
    m_index = other.m_index;
    m_name = other.m_name;
    m_humanName = other.m_humanName;
    m_flags = other.m_flags;
    m_addresses = other.m_addresses;
    if (!sameInterface)
        classify();
}

void ExtendedNetworkInterface::classify()
{
    // The cached kind is cleared so kind() works it out again, and Wired stays the answer whenever
    // the query fails.
    m_kind = Unknown;
    m_linkType = Wired;
    char block[requestBlockSize];
    std::memset(block, 0, sizeof block);
    const QByteArray name = m_name.toLatin1();
    // Names longer than 16 bytes are cut; the zeroed block leaves a shorter name terminated.
    std::memcpy(block, name.constData(), size_t(qMin(name.size(), interfaceNameSize)));

    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        std::perror("socket");
    if (::ioctl(fd, wirelessNameRequest, block) < 0) {
        qDebug().noquote() << m_name << " no wireless extensions...";
    } else {
        // The answer is terminated in the last byte so a 16-byte protocol name cannot run past the
        // block.
        block[requestBlockSize - 1] = '\0';
        qDebug().noquote() << m_name << " wireless: " << QString::fromLatin1(block + interfaceNameSize);
        m_linkType = Wireless;
    }
    if (fd >= 0)
        ::close(fd);
}

int ExtendedNetworkInterface::kind() const
{
    // A cached kind is returned as is; only classify clears it.
    if (m_kind != Unknown)
        return m_kind;
    int result;
    // The order sets precedence: tunnel over point-to-point over loopback, and the link type
    // decides only for the rest. A link type other than the three named values, which only the
    // value constructor can give, yields Mobile.
    if (m_tunnel)
        result = Tunnel;
    else if (m_flags & QNetworkInterface::IsPointToPoint)
        result = PointToPoint;
    else if (m_flags & QNetworkInterface::IsLoopBack)
        result = Loopback;
    else if (m_linkType == Wired)
        result = Lan;
    else if (m_linkType == Wireless)
        result = Wlan;
    else if (m_linkType == NotTested)
        return Unknown; // worked out again at the next call
    else
        result = Mobile;
    m_kind = result;
    return result;
}

QString ExtendedNetworkInterface::kindName(int kind)
{
    switch (kind) {
    case Loopback: return QStringLiteral("Loopback");
    case Lan: return QStringLiteral("LAN");
    case Wlan: return QStringLiteral("WLAN");
    case Mobile: return QStringLiteral("Mobile");
    case PointToPoint: return QStringLiteral("point-to-point");
    case Tunnel: return QStringLiteral("Tunnel");
    default: return QStringLiteral("UNKNOWN");
    }
}

QString ExtendedNetworkInterface::kindName() const
{
    return kindName(kind());
}

bool ExtendedNetworkInterface::isUp() const
{
    // The up and running flags are not enough: without an IPv4 address, for example with only IPv6
    // entries, the interface counts as down.
    return (m_flags & QNetworkInterface::IsUp) && (m_flags & QNetworkInterface::IsRunning) && hasIPv4();
}

bool ExtendedNetworkInterface::hasIPv4() const
{
    for (const QNetworkAddressEntry &entry : m_addresses) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return true;
    }
    return false;
}

QHostAddress ExtendedNetworkInterface::ipv4() const
{
    // The first IPv4 entry in the system's order; a null address when there is none.
    for (const QNetworkAddressEntry &entry : m_addresses) {
        if (entry.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return entry.ip();
    }
    return QHostAddress();
}

bool ExtendedNetworkInterface::isMulticastUsable() const
{
    if (!isUp())
        return false;
    const int k = kind();
    // Loopback counts as usable whatever its CanMulticast flag says, while mobile, point-to-point
    // and tunnel links never do.
    if (k == Loopback)
        return true;
    if (k == Mobile || k == PointToPoint || k == Tunnel)
        return false;
    return m_flags & QNetworkInterface::CanMulticast;
}
