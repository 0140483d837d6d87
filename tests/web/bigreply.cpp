// Measures what a huge, packed, endless or trickling web answer costs the program: the
// time until the request has ended, the peak memory of the process (VmHWM) and what it
// holds afterwards (VmRSS), the longest the window's event loop stood still meanwhile,
// and whether the next request to the same server is served. The answer comes from a
// stand-in server on 127.0.0.1 in a second process, so that only the program's side is
// measured; large answers are made as they go out.
//
//     bigreply version|calendar|page|download BYTES [chunked] [gzip|deflate] [https]
//     bigreply headers COUNT [LINE_BYTES] [https]
//     bigreply trickle BYTES_PER_SECOND [ANNOUNCED_BYTES] [https]
//     bigreply many COUNT [https]
//     bigreply endless IDLE_SECONDS [https]
//
// `page` is a plain read with the engine's default bounds (as the league results page
// import reads); with gzip or deflate, BYTES is what the packed body unpacks to. `trickle`
// serves the installer (announced 5 MiB unless given) at that rate. `many` sends COUNT
// small reads to one server that keeps its connections open, and counts the connections
// and TLS handshakes they took. `endless` sends header lines without end, as fast as the
// program takes them: the read is given up (refused once the relay holds the head at its
// bound; three tries of 2 s are allowed), then the next request is served and the program
// stays idle for IDLE_SECONDS.
//
// Prints one line: RESULT case=… seconds=… peak_mb=… stall_ms=… (the longest stall of the
// event loop while the request ran) said="…" (what the program told the user, or the
// reply's error) next_seconds=… next="…" next_stall_ms=… rss_mb=… (after the next
// request); for `many`: RESULT case=many seconds=… per_request_ms=… connections=…
// handshakes=… stall_ms=…; for `endless`: RESULT case=endless seconds=… said="…" next="…"
// idle_cpu_s=… (processor time of the whole process while idle) rss_mb=…->… threads=…->…
// (before the read, after the idle time).
// Not a test: a 2 GB answer takes a while.
#include "eventloopstall.h"
#include "httpcompetitionreader.h"
#include "httpengine.h"
#include "httphongkongreader.h"
#include "httpupdatechecker.h"
#include "processcost.h"
#include "scriptedprompter.h"
#include "standinserver.h"
#include "testenvironment.h"
#include "webaddresses.h"
#include "webdialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QSslCertificate>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

namespace {

bool wants(const QStringList &arguments, const char *word)
{
    return arguments.contains(QLatin1String(word));
}

int serve(const QStringList &arguments)
{
    // Ends with the program that measures, also when that one is cut short.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const QString what = arguments.value(0);
    const qint64 amount = arguments.value(1).toLongLong();
    auto *server = new StandInServer(wants(arguments, "https") ? StandInServer::Https : StandInServer::Http);
    if (!server->listen())
        return 1;
    StandInAnswer big = StandInAnswer::ok(QByteArray(), "application/octet-stream");
    big.generatedBytes = amount;
    for (const char *encoding : {"gzip", "deflate"}) {
        if (wants(arguments, encoding))
            big = StandInAnswer::packedZeros(encoding, amount);
    }
    big.chunkedEncoding = wants(arguments, "chunked");
    const QString installer = QStringLiteral("/ARCHIVE/") + HttpUpdateChecker::installerName();
    if (what == QLatin1String("version")) {
        if (big.generatedBytes > 0)
            big.body = "1.2.5.0\n";
        server->on(QStringLiteral("/packageVersion.php"), big);
    } else if (what == QLatin1String("calendar")) {
        if (big.generatedBytes > 0) {
            big.body = "<html><body><table><tr><td>Termine</td></tr><tr><td>12.03.2016 Open Cup<br>";
            big.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        }
        server->on(QStringLiteral("/eng/main.html"), big);
    } else if (what == QLatin1String("page")) {
        server->on(QStringLiteral("/page"), big);
    } else if (what == QLatin1String("download") || what == QLatin1String("trickle")) {
        const qint64 announced = arguments.value(2).toLongLong();
        const qint64 size = what == QLatin1String("download") ? amount : announced > 0 ? announced : 5 * 1024 * 1024;
        server->on(QStringLiteral("/download.php"), StandInAnswer::ok("counted"));
        server->on(installer + QStringLiteral(".crc32"),
                   StandInAnswer::ok(HttpUpdateChecker::installerName().toUtf8() + '\n' + QByteArray::number(size)
                                     + "\n0\n"));
        if (what == QLatin1String("trickle")) {
            // Pieces a tenth of a second apart, or a byte at a time when slower.
            big.generatedBytes = size;
            big.chunkSize = int(qMax<qint64>(1, amount / 10));
            big.chunkDelayMs = int(qint64(big.chunkSize) * 1000 / qMax<qint64>(1, amount));
        }
        server->on(installer, big);
    } else if (what == QLatin1String("endless")) {
        StandInAnswer endless = StandInAnswer::ok("never reached");
        endless.endlessHead = true;
        server->on(QStringLiteral("/endless"), endless);
    } else if (what == QLatin1String("many")) {
        StandInAnswer small = StandInAnswer::ok("a small answer\n");
        small.keepOpen = true;
        server->on(QStringLiteral("/small"), small);
        // Asked for last, over the same connection: how many the server has seen.
        QObject::connect(server, &StandInServer::requestReceived, server, [server](const StandInRequest &request) {
            if (request.path != QLatin1String("/counts"))
                return;
            StandInAnswer counts = StandInAnswer::ok(QByteArray::number(server->connectionsAccepted()) + ' '
                                                     + QByteArray::number(server->handshakesCompleted()));
            counts.keepOpen = true;
            server->on(QStringLiteral("/counts"), counts);
        });
    } else {
        const int lineBytes = qMax(20, arguments.value(2).toInt());
        StandInAnswer many = StandInAnswer::ok("body");
        for (qint64 i = 0; i < amount; ++i) {
            QByteArray name = "X-Header-" + QByteArray::number(i);
            many.headers.append({name, QByteArray(qMax(1, lineBytes - name.size() - 4), 'v')});
        }
        server->on(QStringLiteral("/headers"), many);
    }
    server->on(QStringLiteral("/next"), StandInAnswer::ok("next"));
    std::printf("%d %s\n", server->port(), qPrintable(StandInServer::authorityCertificatePath()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// Receives a plain read: the headers case and the next request.
class Reader : public QObject
{
    Q_OBJECT

public:
    QString said;
    bool done = false;

public slots:
    void take(QNetworkReply *reply)
    {
        said = reply->error() == QNetworkReply::NoError
                   ? QStringLiteral("%1 headers, body %2").arg(reply->rawHeaderPairs().size()).arg(QString::fromUtf8(reply->readAll().left(40)))
                   : reply->errorString();
        done = true;
    }
};

// `count` small reads in a row from one server, then what the server counted.
int many(const QString &base, int count)
{
    QList<Reader *> readers;
    EventLoopStall stall;
    stall.start();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        readers << new Reader;
        HttpEngine::instance()->get(QUrl(base + QStringLiteral("/small")), readers.last(), SLOT(take(QNetworkReply *)));
    }
    const auto allDone = [&readers] {
        return std::all_of(readers.cbegin(), readers.cend(), [](const Reader *reader) { return reader->done; });
    };
    while (!allDone())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const qint64 elapsed = clock.elapsed();
    const qint64 stallMs = stall.stop();
    int failed = 0;
    for (const Reader *reader : qAsConst(readers))
        failed += reader->said.contains(QLatin1String("a small answer")) ? 0 : 1;
    Reader counts;
    HttpEngine::instance()->get(QUrl(base + QStringLiteral("/counts")), &counts, SLOT(take(QNetworkReply *)));
    while (!counts.done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const QStringList counted = counts.said.section(QStringLiteral("body "), 1).split(QLatin1Char(' '));
    std::printf("RESULT case=many amount=%d seconds=%.3f per_request_ms=%.1f failed=%d connections=%s handshakes=%s "
                "stall_ms=%lld\n",
                count, elapsed / 1000.0, double(elapsed) / qMax(1, count), failed, qPrintable(counted.value(0)),
                qPrintable(counted.value(1)), stallMs);
    qDeleteAll(readers);
    return 0;
}

// A read of header lines without end, given up, then the next read, then `idleSeconds` of
// the engine idle: what the process spends meanwhile.
int endless(const QString &base, int idleSeconds)
{
    HttpEngine::setTries(3);
    HttpEngine::setTimeout(2000);
    Reader warm;
    HttpEngine::instance()->get(QUrl(base + QStringLiteral("/next")), &warm, SLOT(take(QNetworkReply *)));
    while (!warm.done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const ProcessCost start = ProcessCost::now();
    QElapsedTimer clock;
    clock.start();
    Reader reader;
    Reader next;
    HttpEngine::instance()->get(QUrl(base + QStringLiteral("/endless")), &reader, SLOT(take(QNetworkReply *)));
    HttpEngine::instance()->get(QUrl(base + QStringLiteral("/next")), &next, SLOT(take(QNetworkReply *)));
    while (!next.done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const qint64 elapsed = clock.elapsed();
    const ProcessCost before = ProcessCost::now();
    // An event loop that waits: processEvents() with a time limit polls instead.
    QEventLoop idle;
    QTimer::singleShot(idleSeconds * 1000, &idle, &QEventLoop::quit);
    idle.exec();
    const ProcessCost after = ProcessCost::now();
    std::printf("RESULT case=endless idle=%d seconds=%.1f said=\"%s\" next=\"%s\" idle_cpu_s=%.2f rss_mb=%.0f->%.0f "
                "threads=%lld->%lld\n",
                idleSeconds, elapsed / 1000.0, qPrintable(reader.said.left(200)), qPrintable(next.said.left(100)),
                after.cpuSeconds - before.cpuSeconds, start.rssKiB / 1024.0, after.rssKiB / 1024.0, start.threads,
                after.threads);
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    TestEnvironment environment;
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
    QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2.4.3"));
    QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == QLatin1String("--serve"))
        return serve(arguments.mid(1));
    if (arguments.size() < 2) {
        std::fprintf(stderr, "bigreply version|calendar|page|download BYTES [chunked] [gzip|deflate] [https]\n"
                             "bigreply headers COUNT [LINE_BYTES] [https]\n"
                             "bigreply trickle BYTES_PER_SECOND [ANNOUNCED_BYTES] [https]\n"
                             "bigreply many COUNT [https]\n"
                             "bigreply endless IDLE_SECONDS [https]\n");
        return 2;
    }

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--serve")} + arguments);
    if (!server.waitForReadyRead(120000))
        return 1;
    const QList<QByteArray> served = server.readLine().trimmed().split(' ');
    const bool https = wants(arguments, "https");
    const QString base = QStringLiteral("%1://127.0.0.1:%2")
                             .arg(https ? QStringLiteral("https") : QStringLiteral("http"), QString::fromLatin1(served.value(0)));
    if (https)
        HttpEngine::setTrustedCertificates(QSslCertificate::fromPath(QString::fromLocal8Bit(served.value(1))));

    ScriptedPrompter prompter;
    WebDialogs dialogs;
    WebPrompts::install(&dialogs);
    QSettings().setValue(QStringLiteral("HTTP_enabled"), true);
    HttpEngine::setTries(1);
    const QString what = arguments.value(0);
    if (what == QLatin1String("many") || what == QLatin1String("endless")) {
        const int status = what == QLatin1String("many") ? many(base, arguments.value(1).toInt())
                                                         : endless(base, arguments.value(1).toInt());
        server.kill();
        server.waitForFinished();
        return status;
    }
    QString said;
    bool done = false;
    EventLoopStall stall;
    stall.start();
    QElapsedTimer clock;
    clock.start();

    HttpUpdateChecker checker;
    HttpHongKongReader calendar;
    Reader reader;
    if (what == QLatin1String("version")) {
        WebAddresses::setOverride(WebAddresses::UpdateServer, base);
        checker.checkVerbose();
    } else if (what == QLatin1String("calendar")) {
        WebAddresses::setOverride(WebAddresses::HongKongCalendar, base);
        QObject::connect(&calendar, &HttpCompetitionReader::competitionsReceived, [&](QList<HttpCompetition> &found) {
            said = QStringLiteral("%1 competitions; %2").arg(found.size()).arg(calendar.problems().join(QLatin1Char(' ')));
            done = true;
        });
        calendar.request(QDate(2016, 3, 10), QDate(2016, 3, 14));
    } else if (what == QLatin1String("download") || what == QLatin1String("trickle")) {
        WebAddresses::setOverride(WebAddresses::UpdateServer, base);
        checker.download(QStringLiteral("1.2.5.0"));
    } else {
        const QString path = what == QLatin1String("page") ? QStringLiteral("/page") : QStringLiteral("/headers");
        HttpEngine::instance()->get(QUrl(base + path), &reader, SLOT(take(QNetworkReply *)));
    }
    while (!done && !reader.done) {
        for (const PromptRecord &record : qAsConst(prompter.asked)) {
            if (record.title == QLatin1String("updates") || record.title == QLatin1String("Download")
                || record.title == QLatin1String("Update")) {
                said = record.text;
                done = true;
            }
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    }
    if (reader.done)
        said = reader.said;
    const qint64 elapsed = clock.elapsed();
    const qint64 stallMs = stall.stop();
    const qint64 peak = peakKiB();

    // The next request to the same server: served normally, or held up by what is left.
    Reader next;
    stall.start();
    clock.restart();
    HttpEngine::instance()->get(QUrl(base + QStringLiteral("/next")), &next, SLOT(take(QNetworkReply *)));
    while (!next.done)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    const qint64 nextMs = clock.elapsed();
    const qint64 nextStallMs = stall.stop();
    // What memory comes back does so within a few seconds.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    server.kill();
    server.waitForFinished();
    std::printf("RESULT case=%s amount=%s seconds=%.1f peak_mb=%.0f stall_ms=%lld said=\"%s\" next_seconds=%.1f "
                "next=\"%s\" next_stall_ms=%lld rss_mb=%.0f\n",
                qPrintable(what), qPrintable(arguments.mid(1).join(QLatin1Char(' '))), elapsed / 1000.0, peak / 1024.0,
                stallMs, qPrintable(said.left(300)), nextMs / 1000.0, qPrintable(next.said.left(100)), nextStallMs,
                statusField("VmRSS:") / 1024.0);
    return 0;
}

#include "bigreply.moc"
