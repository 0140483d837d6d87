#ifndef CALENDARFIXTURES_H
#define CALENDARFIXTURES_H

#include "httpengine.h"
#include "httphongkongreader.h"
#include "httpmurteskreader.h"
#include "httppankracreader.h"
#include "httpswissreader.h"
#include "httptolmerreader.h"
#include "standinserver.h"
#include "webaddresses.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkReply>
#include <QSettings>

// The web calendars served from our own fixture pages (in calendars/, a resource): two
// stand-in servers, plain HTTP for the sites asked that way and HTTPS for the others,
// with every calendar address of the program pointed at them.
struct CalendarSites
{
    StandInServer http;
    StandInServer https{StandInServer::Https};

    static QByteArray fixture(const QString &name)
    {
        QFile file(QStringLiteral(":/calendars/") + name);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    static StandInAnswer page(const QString &name, const QByteArray &type = "text/html; charset=utf-8")
    {
        return StandInAnswer::ok(fixture(name), type);
    }

    // Starts both servers and points the program's addresses at them.
    bool listen()
    {
        qRegisterMetaType<QNetworkReply *>();
        QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
        QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
        if (!http.listen() || !https.listen())
            return false;
        WebAddresses::setOverride(WebAddresses::HongKongCalendar, http.baseAddress());
        WebAddresses::setOverride(WebAddresses::PankracCalendar, http.baseAddress());
        WebAddresses::setOverride(WebAddresses::MurteskService, http.baseAddress());
        WebAddresses::setOverride(WebAddresses::SwissCalendar, https.baseAddress());
        WebAddresses::setOverride(WebAddresses::TolmerCalendar, https.baseAddress());
        WebAddresses::setOverride(WebAddresses::MakerWebHost, QStringLiteral("127.0.0.1:%1").arg(http.port()));
        HttpEngine::setTrustedCertificates(StandInServer::authorityCertificates());
        QSettings().setValue(QStringLiteral("HTTP_enabled"), true);
        return true;
    }

    // Every calendar's pages of March 2016 (and the Czech pages of 2019 and 2020).
    void serveAll()
    {
        http.on(QStringLiteral("/eng/main.html"), page(QStringLiteral("hongkong.html")));
        http.on(QStringLiteral("/kalendar_2016.htm"), page(QStringLiteral("pankrac_2016.htm"), "text/html"));
        http.on(QStringLiteral("/kalendar_2019.htm"), page(QStringLiteral("pankrac_2019.htm"), "text/html"));
        http.on(QStringLiteral("/kalendar_2020.html"), page(QStringLiteral("pankrac_2020.html"), "text/html"));
        http.on(QStringLiteral("/tk/query.php"), StandInAnswer::ok(QByteArray()));
        http.on(QStringLiteral("/tk/query.php?d=2016-03-12"), page(QStringLiteral("murtesk_2016-03-12.txt"), "text/plain"));
        http.on(QStringLiteral("/tk/query.php?d=2016-03-13"), page(QStringLiteral("murtesk_2016-03-13.txt"), "text/plain"));
        https.on(QStringLiteral("/"), page(QStringLiteral("swiss.html")));
        https.on(QStringLiteral("/index.php/wettbewerbe"), page(QStringLiteral("tolmer.html")));
    }

    // A new request engine with web access allowed, short waits and no second tries.
    static void freshEngine()
    {
        delete HttpEngine::instance();
        HttpEngine::setTimeout(3000);
        HttpEngine::setTries(1);
        HttpEngine::setMaxBytes(8 * 1024 * 1024);
        HttpEngine::setTotalTimeout(60000);
        QSettings().setValue(QStringLiteral("HTTP_enabled"), true);
    }

    void reset()
    {
        http.clearScripts();
        http.clearRecords();
        https.clearScripts();
        https.clearRecords();
        forgetCalendars();
    }

    // The readers' caches last as long as the program; each test starts without them.
    static void forgetCalendars()
    {
        HttpCompetitionReader::clearCaches();
    }
};

#endif // CALENDARFIXTURES_H
