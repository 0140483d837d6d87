// Measures what a huge or endless web answer costs the program: the time until the
// request has ended and the peak memory of the process (VmHWM), for the version check, a
// calendar lookup, the installer's download and a plain read with many headers. The
// answer comes from a stand-in server on 127.0.0.1 in a second process, so that only the
// program's side is measured; the answers are made as they go out.
//
//     bigreply version|calendar|download BYTES [chunked]
//     bigreply headers COUNT
//
// Prints one line: RESULT case=… bytes=… seconds=… peak_mb=… said="…" (what the program
// told the user, or the reply's error). Not a test: a 2 GB answer takes a while.
#include "httpcompetitionreader.h"
#include "httpengine.h"
#include "httphongkongreader.h"
#include "httpupdatechecker.h"
#include "scriptedprompter.h"
#include "standinserver.h"
#include "testenvironment.h"
#include "webaddresses.h"
#include "webdialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <sys/prctl.h>

namespace {

qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

int serve(const QStringList &arguments)
{
    // Ends with the program that measures, also when that one is cut short.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const QString what = arguments.value(0);
    const qint64 amount = arguments.value(1).toLongLong();
    const bool chunked = arguments.contains(QStringLiteral("chunked"));
    auto *server = new StandInServer;
    if (!server->listen())
        return 1;
    StandInAnswer big = StandInAnswer::ok(QByteArray(), "application/octet-stream");
    big.generatedBytes = amount;
    big.chunkedEncoding = chunked;
    if (what == QLatin1String("version")) {
        big.body = "1.2.5.0\n";
        server->on(QStringLiteral("/packageVersion.php"), big);
    } else if (what == QLatin1String("calendar")) {
        big.body = "<html><body><table><tr><td>Termine</td></tr><tr><td>12.03.2016 Open Cup<br>";
        big.headers = {{"Content-Type", "text/html; charset=utf-8"}};
        server->on(QStringLiteral("/eng/main.html"), big);
    } else if (what == QLatin1String("download")) {
        const QString name = HttpUpdateChecker::installerName();
        server->on(QStringLiteral("/download.php"), StandInAnswer::ok("counted"));
        server->on(QStringLiteral("/ARCHIVE/") + name + QStringLiteral(".crc32"),
                   StandInAnswer::ok(name.toUtf8() + '\n' + QByteArray::number(amount) + "\n0\n"));
        server->on(QStringLiteral("/ARCHIVE/") + name, big);
    } else {
        StandInAnswer many = StandInAnswer::ok("body");
        for (qint64 i = 0; i < amount; ++i)
            many.headers.append({"X-Header-" + QByteArray::number(i), "value-" + QByteArray::number(i)});
        server->on(QStringLiteral("/headers"), many);
    }
    std::printf("%d\n", server->port());
    std::fflush(stdout);
    return QCoreApplication::exec();
}

// Receives the plain read of the headers case.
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
                   ? QStringLiteral("%1 headers, body %2").arg(reply->rawHeaderPairs().size()).arg(QString::fromUtf8(reply->readAll()))
                   : reply->errorString();
        done = true;
    }
};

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
        std::fprintf(stderr, "bigreply version|calendar|download BYTES [chunked] | headers COUNT\n");
        return 2;
    }

    QProcess server;
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start(QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("--serve")} + arguments);
    if (!server.waitForReadyRead(10000))
        return 1;
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(QString::fromLatin1(server.readLine().trimmed()));

    ScriptedPrompter prompter;
    WebDialogs dialogs;
    WebPrompts::install(&dialogs);
    QSettings().setValue(QStringLiteral("HTTP_enabled"), true);
    HttpEngine::setTries(1);
    const QString what = arguments.value(0);
    QString said;
    bool done = false;
    QElapsedTimer clock;
    clock.start();
    qint64 transferMs = -1;

    HttpUpdateChecker checker;
    HttpHongKongReader calendar;
    Reader reader;
    QObject::connect(HttpEngine::instance(), &HttpEngine::downloadProgress,
                     [&clock, &transferMs] { transferMs = clock.elapsed(); });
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
    } else if (what == QLatin1String("download")) {
        WebAddresses::setOverride(WebAddresses::UpdateServer, base);
        checker.download(QStringLiteral("1.2.5.0"));
    } else {
        HttpEngine::instance()->get(QUrl(base + QStringLiteral("/headers")), &reader, SLOT(take(QNetworkReply *)));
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
    server.kill();
    server.waitForFinished();
    std::printf("RESULT case=%s amount=%s seconds=%.1f transfer_seconds=%.1f peak_mb=%.0f said=\"%s\"\n",
                qPrintable(what), qPrintable(arguments.value(1)), elapsed / 1000.0, transferMs / 1000.0,
                peakKiB() / 1024.0, qPrintable(said.left(300)));
    return 0;
}

#include "bigreply.moc"
