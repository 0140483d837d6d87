#ifndef EXTENDEDNETWORKINTERFACE_H
#define EXTENDEDNETWORKINTERFACE_H

#include <QHostAddress>
#include <QList>
#include <QNetworkAddressEntry>
#include <QNetworkInterface>
#include <QString>

// One network interface as the monitor keeps it: the system's description (index, names,
// flags, addresses) and what the system does not say directly, whether it is wireless
// and so which kind of link it is (loopback, LAN, WLAN, mobile, point-to-point, tunnel).
// The description is held as plain values so that a record can also be made from given
// values.
class ExtendedNetworkInterface
{
public:
    enum InterfaceKind { Unknown = 0, Loopback, Lan, Wlan, Mobile, PointToPoint, Tunnel };
    enum LinkType { NotTested = 0, Wired = 1, Wireless = 2 };

    ExtendedNetworkInterface();
    // Copies the description and runs the wireless test.
    explicit ExtendedNetworkInterface(const QNetworkInterface &iface);
    // A record from given values; the wireless test runs only for NotTested.
    ExtendedNetworkInterface(int index, const QString &name, const QString &humanReadableName,
                             QNetworkInterface::InterfaceFlags flags,
                             const QList<QNetworkAddressEntry> &addresses, int linkType = NotTested);

    // The system's description alone, without the wireless test (link type NotTested).
    static ExtendedNetworkInterface describe(const QNetworkInterface &iface);

    // Takes over the description of `other`; the wireless test runs again only when the
    // interface index differs.
    ExtendedNetworkInterface &operator=(const QNetworkInterface &other);
    void takeDescription(const ExtendedNetworkInterface &other);

    bool sameIndex(const QNetworkInterface &other) const { return other.index() == m_index; }
    int index() const { return m_index; }
    QString name() const { return m_name; }
    QString humanReadableName() const { return m_humanName; }
    QNetworkInterface::InterfaceFlags flags() const { return m_flags; }
    QList<QNetworkAddressEntry> addressEntries() const { return m_addresses; }
    int linkType() const { return m_linkType; }

    int kind() const;
    QString kindName() const;
    static QString kindName(int kind);
    bool isUp() const;
    bool hasIPv4() const;
    QHostAddress ipv4() const;
    bool isMulticastUsable() const;

    // The wireless test: asks the kernel for the interface's wireless protocol name.
    void classify();

private:
    void copyDescription(const QNetworkInterface &iface);

    int m_index = 0;
    QString m_name;
    QString m_humanName;
    QNetworkInterface::InterfaceFlags m_flags;
    QList<QNetworkAddressEntry> m_addresses;
    int m_linkType = NotTested;
    bool m_tunnel = false;
    mutable int m_kind = Unknown;
};

#endif // EXTENDEDNETWORKINTERFACE_H
