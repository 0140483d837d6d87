#ifndef WEBADDRESSES_H
#define WEBADDRESSES_H

#include <QString>
#include <QUrl>

// Every outside address the program talks to, in one place. Each has a built-in default;
// a per-user setting (group "WebAddresses", key as below) overrides it for an
// installation, and tests point it at their stand-in servers on 127.0.0.1 with
// setOverride(). Later users (the results service) add their entries here.
class WebAddresses
{
public:
    enum Address {
        UpdateServer,  // base address of the update server: scheme, host, port; no trailing slash
        MakerWebHost,  // host (and port, 80 when none) of the maker's web host, for connection tests
        PublicDns,     // IPv4 address (and port, 53 when none) of a public DNS server, for connection tests
        // The web calendars of the competition lookup: base addresses, scheme, host and
        // port, no trailing slash.
        HongKongCalendar,  // the Hong Kong cycling site (http)
        PankracCalendar,   // the Czech club site with one page per year (http)
        SwissCalendar,     // the Swiss federation's calendar search (https)
        MurteskService,    // the results and documents service answering day queries (http)
        TolmerCalendar,    // the Austrian artistic-cycling site (https)
        ResultsService,     // host[:port] of the cycle-ball results service; its home page is https://<it>/
        ResultsServiceSite, // a federation's site on it: %1 the federation's subdomain, %2 the service
        LeagueResultsSite,  // home address of the league results site whose pages become templates
        AddressCount
    };

    // The address in force: the test override, else the setting, else the default.
    static QString value(Address address);
    static QString defaultValue(Address address);
    // The settings key, "WebAddresses/<name>".
    static QString settingKey(Address address);
    // Puts `text` in place of the setting and the default for this process; an empty
    // text removes the override.
    static void setOverride(Address address, const QString &text);

    // Host and port of a "host[:port]" address; `port` gets `defaultPort` when none is
    // given. An address that is a URL ("http://host:8080/...") gives its host and port.
    static QString host(Address address, quint16 *port, quint16 defaultPort);
};

#endif // WEBADDRESSES_H
