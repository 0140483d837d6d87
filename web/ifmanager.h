#ifndef IFMANAGER_H
#define IFMANAGER_H

#include "extendednetworkinterface.h"

#include <QHostInfo>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class WebWait;

// Watches the machine's network interfaces: every 5000 ms it compares what the system
// reports with the records it keeps and signals interfaces that are new, came up or went
// down. It also writes the internet connection overview, a short German HTML report of
// how far the machine reaches into the internet.
class IfManager : public QObject
{
    Q_OBJECT

public:
    using InterfaceSource = std::function<QList<ExtendedNetworkInterface>()>;

    IfManager();
    ~IfManager() override;

    const QList<ExtendedNetworkInterface *> &interfaces() const { return m_interfaces; }
    const ExtendedNetworkInterface *defaultInterface() const { return m_defaultInterface; }

    // Tests name resolution, the reach of a public DNS server and of the maker's web host,
    // each within `timeoutMs`, and writes the report into `html`; true when everything
    // answered. Blocks for up to three time-outs. With web access switched off it tests
    // nothing and the report says so. Released (WebWait) while it resolves the name, it
    // returns false at once.
    bool internetOverview(QString &html, int timeoutMs);
    // Appends the default route (gateway and interface) to `html`.
    void readDefaultRoute(QString &html);

    // Where the interfaces come from; the system's list unless tests give their own.
    void setInterfaceSource(const InterfaceSource &source);
    // The command that prints the default route ("ip route show to 0.0.0.0/0").
    static void setRouteCommand(const QString &program, const QStringList &arguments);

signals:
    void ifUp(const ExtendedNetworkInterface *iface);
    void ifDown(const ExtendedNetworkInterface *iface);
    void newIface(const ExtendedNetworkInterface *iface);
    void rescaned();

public slots:
    void rescan();
    void lookedUp(const QHostInfo &info);

private:
    QTimer m_timer;
    QList<ExtendedNetworkInterface *> m_interfaces;
    QHostInfo m_hostInfo;
    // The name look-up awaited by the overview, and its wait.
    int m_lookupId = -1;
    WebWait *m_lookupWait = nullptr;
    ExtendedNetworkInterface *m_defaultInterface = nullptr;
    InterfaceSource m_source;
};

#endif // IFMANAGER_H
