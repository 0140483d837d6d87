/*
 * Tests how IfManager keeps records of network interfaces, signals changes between rescans and
 * builds an HTML overview of name resolution, reachability and the default route. An injected
 * interface source stands in for the system's list, so each rescan sees the `system` list the test
 * edits. signalsOf connects to the monitor's signals, rescans once and disconnects, giving the
 * signals in the order they came. A StandInServer that listens for the whole run stands in for the
 * web host and the name server through WebAddresses overrides, which cleanup resets after each
 * test. The route command is replaced with printf, so the monitor parses a fixed line.
 */
#include "ifmanager.h"
#include "internetoverviewdialog.h"
#include "standinserver.h"
#include "tumotest.h"
#include "webaddresses.h"

#include <QLabel>
#include <QSignalSpy>

namespace {

// Builds an address entry with only its IP set; netmask and broadcast keep their defaults.
QNetworkAddressEntry entry(const QString &ip)
{
    QNetworkAddressEntry e;
    e.setIp(QHostAddress(ip));
    return e;
}

// Both flags together; the first test shows that IsUp alone does not make an interface count as
// up.
const QNetworkInterface::InterfaceFlags upFlags = QNetworkInterface::IsUp | QNetworkInterface::IsRunning;

// Passes the name as both name arguments and turns each address string into one entry, in order.
ExtendedNetworkInterface wired(int index, const QString &name, QNetworkInterface::InterfaceFlags flags,
                               const QStringList &addresses)
{
    QList<QNetworkAddressEntry> entries;
    for (const QString &address : addresses)
        entries << entry(address);
    return ExtendedNetworkInterface(index, name, name, flags, entries, ExtendedNetworkInterface::Wired);
}

} // namespace

class TestIfManager : public QObject
{
    Q_OBJECT

private:
    StandInServer server;
    QList<ExtendedNetworkInterface> system;

    // The lambdas hold the local list by reference, so every connection to this object is dropped
    // before the list goes out of scope; the test relies on rescan emitting its signals before it
    // returns.
    QStringList signalsOf(IfManager &monitor)
    {
        QStringList seen;
        connect(&monitor, &IfManager::newIface, this, [&seen](const ExtendedNetworkInterface *i) { seen << "new " + i->name(); });
        connect(&monitor, &IfManager::ifUp, this, [&seen](const ExtendedNetworkInterface *i) { seen << "up " + i->name(); });
        connect(&monitor, &IfManager::ifDown, this, [&seen](const ExtendedNetworkInterface *i) { seen << "down " + i->name(); });
        connect(&monitor, &IfManager::rescaned, this, [&seen] { seen << "rescaned"; });
        monitor.rescan();
        monitor.disconnect(this);
        return seen;
    }

    // printf with the format %s writes `output` unchanged, so the monitor reads exactly this text
    // as the route table; the setting is static and stays in effect for later tests.
    void useRoute(const QString &output)
    {
        IfManager::setRouteCommand(QStringLiteral("printf"), {QStringLiteral("%s"), output});
    }

private slots:
    void initTestCase()
    {
        // The server must listen before any test asks for its port.
        QVERIFY2(server.listen(), qPrintable(server.errorText()));
    }

    // Resets every address override after each test so that one row's hosts do not reach the next.
    void cleanup()
    {
        for (int a = 0; a < WebAddresses::AddressCount; ++a)
            WebAddresses::setOverride(WebAddresses::Address(a), QString());
    }

    // The first rescan announces every interface as new, in list order, before any up signal. Only
    // lo and eth0 go up: eth1 lacks IsRunning and wlan0 has only an IPv6 address. Rescanning an
    // unchanged list emits nothing but rescaned.
    void firstRescanAnnouncesEveryInterfaceThenTheUpOnes()
    {
        IfManager monitor;
        system = {wired(1, "lo", upFlags | QNetworkInterface::IsLoopBack, {"127.0.0.1"}),
                  wired(2, "eth0", upFlags, {"192.0.2.10"}),
                  wired(3, "eth1", QNetworkInterface::IsUp, {"192.0.2.11"}),
                  wired(4, "wlan0", upFlags, {"fe80::1"})};
        monitor.setInterfaceSource([this] { return system; });
        QCOMPARE(signalsOf(monitor), QStringList({"new lo", "new eth0", "new eth1", "new wlan0", "up lo", "up eth0", "rescaned"}));
        QCOMPARE(signalsOf(monitor), QStringList({"rescaned"}));
    }

    void changesAreSignalledOnce()
    {
        IfManager monitor;
        system = {wired(2, "eth0", upFlags, {"192.0.2.10"}), wired(5, "eth2", upFlags, {"192.0.2.20"})};
        monitor.setInterfaceSource([this] { return system; });
        signalsOf(monitor);

        // Only the address changes, yet the test expects eth0 to be announced as up again.
        system[0] = wired(2, "eth0", upFlags, {"192.0.2.99"});
        QCOMPARE(signalsOf(monitor), QStringList({"up eth0", "rescaned"}));
        // Dropping IsRunning takes eth0 down; the rescan after it, with nothing changed, emits
        // only rescaned, so each change is signalled once.
        system[0] = wired(2, "eth0", QNetworkInterface::IsUp, {"192.0.2.99"});
        QCOMPARE(signalsOf(monitor), QStringList({"down eth0", "rescaned"}));
        QCOMPARE(signalsOf(monitor), QStringList({"rescaned"}));
        // Gone from the system's list: the record keeps its last state, nothing is said.
        system.removeLast();
        QCOMPARE(signalsOf(monitor), QStringList({"rescaned"}));
        // The removed eth2 is still the second record and still reports up.
        QCOMPARE(monitor.interfaces().size(), 2);
        QVERIFY(monitor.interfaces().at(1)->isUp());
    }

    // The rows give the precedence: point-to-point wins over loopback, loopback wins over the link
    // type, and link type 7 falls to kind 4.
    void kindsFollowTheirFlags_data()
    {
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("linkType");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("loopback despite wireless") << int(QNetworkInterface::IsLoopBack) << 2 << 1 << "Loopback";
        QTest::newRow("point-to-point wins") << int(QNetworkInterface::IsLoopBack | QNetworkInterface::IsPointToPoint) << 1 << 5 << "point-to-point";
        QTest::newRow("wired") << 0 << 1 << 2 << "LAN";
        QTest::newRow("wireless") << 0 << 2 << 3 << "WLAN";
        QTest::newRow("other link") << 0 << 7 << 4 << "Mobile";
    }

    void kindsFollowTheirFlags()
    {
        QFETCH(int, flags);
        QFETCH(int, linkType);
        QFETCH(int, kind);
        QFETCH(QString, name);
        // No addresses, so only the flags and the link type decide the kind.
        const ExtendedNetworkInterface record(9, "x0", "x0", QNetworkInterface::InterfaceFlags(flags), {}, linkType);
        QCOMPARE(record.kind(), kind);
        QCOMPARE(record.kindName(), name);
        // A default-constructed record has kind 0 and the name UNKNOWN.
        const ExtendedNetworkInterface empty;
        QCOMPARE(empty.kind(), 0);
        QCOMPARE(empty.kindName(), QStringLiteral("UNKNOWN"));
    }

    // isUp needs an IPv4 address besides the flags, and ipv4() finds it even behind an IPv6 entry.
    // A loopback counts as usable for multicast. An interface with IsUp and CanMulticast but
    // without IsRunning does not.
    void upNeedsIPv4()
    {
        QVERIFY(!wired(1, "a", upFlags, {"fe80::1"}).isUp());
        QVERIFY(wired(1, "a", upFlags, {"fe80::1", "192.0.2.1"}).isUp());
        QCOMPARE(wired(1, "a", upFlags, {"fe80::1", "192.0.2.1"}).ipv4(), QHostAddress("192.0.2.1"));
        QVERIFY(wired(1, "lo", upFlags | QNetworkInterface::IsLoopBack, {"127.0.0.1"}).isMulticastUsable());
        QVERIFY(!wired(1, "a", QNetworkInterface::IsUp | QNetworkInterface::CanMulticast, {"192.0.2.1"}).isMulticastUsable());
    }

    // Uses the host's real interface list, with no source injected, so it needs the machine to
    // have a loopback interface.
    void theSystemsLoopbackIsFound()
    {
        IfManager monitor;
        monitor.rescan();
        bool found = false;
        for (const ExtendedNetworkInterface *record : monitor.interfaces())
            found = found || record->kind() == ExtendedNetworkInterface::Loopback;
        QVERIFY(found);
    }

    void overviewReportsEachTest_data()
    {
        QTest::addColumn<QString>("webHost");
        QTest::addColumn<bool>("dnsReachable");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<bool>("result");
        // Only the first row, with all three answers JA, expects internetOverview to return true;
        // a host name with a blank fails name resolution, and a closed port keeps the web host
        // from answering.
        QTest::newRow("everything") << "127.0.0.1" << true << QStringList{"JA", "JA", "JA"} << "" << true;
        QTest::newRow("firewall") << "127.0.0.1" << false << QStringList{"JA", "NEIN", "NEIN"} << "firewall und proxy" << false;
        QTest::newRow("name server") << "invalid host name" << true << QStringList{"NEIN", "JA", "NEIN"} << "Nameserver (DNS)" << false;
        QTest::newRow("web host down") << "127.0.0.1:closed" << true << QStringList{"JA", "JA", "NEIN"} << "" << false;
        QTest::newRow("nothing") << "invalid host name" << false << QStringList{"NEIN", "NEIN", "NEIN"} << "" << false;
    }

    void overviewReportsEachTest()
    {
        QFETCH(QString, webHost);
        QFETCH(bool, dnsReachable);
        QFETCH(QStringList, answers);
        QFETCH(QString, hint);
        QFETCH(bool, result);
        const quint16 closed = StandInServer::closedPort();
        webHost.replace(QLatin1String(":closed"), QStringLiteral(":%1").arg(closed));
        if (webHost == QLatin1String("127.0.0.1"))
            webHost += QStringLiteral(":%1").arg(server.port());
        // A name with blanks is refused before any look-up, so nothing asks a name server.
        if (webHost.contains(QLatin1Char(' ')))
            QVERIFY(QUrl::toAce(webHost).isEmpty());
        WebAddresses::setOverride(WebAddresses::MakerWebHost, webHost);
        WebAddresses::setOverride(WebAddresses::PublicDns,
                                  QStringLiteral("127.0.0.1:%1").arg(dnsReachable ? server.port() : closed));
        useRoute(QStringLiteral("default via 192.0.2.1 dev eth0 proto dhcp metric 100\n"));

        IfManager monitor;
        // Starts non-empty to show that the report replaces the text rather than appending to it.
        QString html = QStringLiteral("left over");
        QCOMPARE(monitor.internetOverview(html, 2000), result);
        QVERIFY(html.startsWith(QStringLiteral("<html><b>Internet Verbindungsübersicht</b><br><br>Namensauflösung: ")));
        const QStringList labels = {"Namensauflösung: ", "Internet erreichbar: ", "voll funktionsfähig: "};
        for (int i = 0; i < 3; ++i) {
            // JA is shown in green, anything else in red.
            const QString color = answers.at(i) == QLatin1String("JA") ? "green" : "red";
            QVERIFY2(html.contains(labels.at(i) + QStringLiteral("<font color=\"%1\"><b>%2</b></font>").arg(color, answers.at(i))),
                     qPrintable(html));
        }
        // Without a rescan the monitor knows no interface yet.
        QVERIFY(html.contains(QStringLiteral("Verbindungsdetails:<br>router: 192.0.2.1<br>interface: unbekannt<br>")));
        // Without a hint the report ends with a line break; otherwise the hint text must appear in
        // it.
        if (hint.isEmpty())
            QVERIFY(html.endsWith(QStringLiteral("<br>")));
        else
            QVERIFY(html.contains(hint));
    }

    // A route line of the form "default via <router> dev <iface>" gives the router, and the
    // interface is matched by name against the rescanned records (eth0 is the second record).
    void defaultRouteFindsItsInterface()
    {
        IfManager monitor;
        system = {wired(1, "lo", upFlags | QNetworkInterface::IsLoopBack, {"127.0.0.1"}),
                  wired(2, "eth0", upFlags, {"192.0.2.10"})};
        monitor.setInterfaceSource([this] { return system; });
        monitor.rescan();
        useRoute(QStringLiteral("default via 192.0.2.1 dev eth0 proto dhcp\n"));
        QString html;
        monitor.readDefaultRoute(html);
        QCOMPARE(html, QStringLiteral("router: 192.0.2.1<br>interface: eth0<br>"));
        QCOMPARE(monitor.defaultInterface(), monitor.interfaces().at(1));

        // A default line without "via" gives the not-found text and leaves the earlier default
        // interface in place.
        useRoute(QStringLiteral("default dev eth0\n"));
        html.clear();
        monitor.readDefaultRoute(html);
        QCOMPARE(html, QStringLiteral("Es wurde kein 'default' Eintrag gefunden!"));
        QCOMPARE(monitor.defaultInterface(), monitor.interfaces().at(1));

        // A route command that cannot be run gives its own message.
        IfManager::setRouteCommand(QStringLiteral("/nonexistent/ip"), {});
        html.clear();
        monitor.readDefaultRoute(html);
        QCOMPARE(html, QStringLiteral("Die Verbindungstabelle wurde nicht gefunden!"));
    }

    // The dialog runs the same checks with a 2000 timeout and shows the report in its QLabel.
    // Unlike the bare monitor above, its report names lo, the interface the route line gives.
    void dialogShowsTheReport()
    {
        WebAddresses::setOverride(WebAddresses::MakerWebHost, QStringLiteral("127.0.0.1:%1").arg(server.port()));
        WebAddresses::setOverride(WebAddresses::PublicDns, QStringLiteral("127.0.0.1:%1").arg(server.port()));
        useRoute(QStringLiteral("default via 192.0.2.1 dev lo\n"));
        InternetOverviewDialog dialog;
        QVERIFY(dialog.runTests(2000));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Internet Verbindungsübersicht"));
        auto *view = dialog.findChild<QLabel *>();
        QVERIFY(view);
        QCOMPARE(view->text(), dialog.report());
        QVERIFY(dialog.report().contains(QStringLiteral("interface: lo<br>")));
    }
};

TUMO_TEST_MAIN(TestIfManager)
#include "tst_ifmanager.moc"
