// Runs a web relay in a process of its own with a descriptor limit, for the relay tests:
// it writes "port N" (the relay's) on a line, waits for a line of input, then asks for the
// address given through the relay, one request after another, each given up after 10 s of
// silence as the engine gives up a try, and writes a line for each: "answered MS" or
// "failed MS ERROR".
//   relayatlimit <descriptors> <url> <requests>
#include "webrelay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

int main(int argc, char *argv[])
{
    if (argc != 4)
        return 2;
    // As a shell's "ulimit -n" sets it, before anything is opened.
    const rlim_t descriptors = rlim_t(std::atol(argv[1]));
    const rlimit limit{descriptors, descriptors};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
        return 3;
    QCoreApplication app(argc, argv);
    const QUrl url(QString::fromLocal8Bit(argv[2]));
    const int requests = std::atoi(argv[3]);
    std::shared_ptr<WebRelay> relay = WebRelay::start();
    if (!relay)
        return 4;
    const quint32 session = relay->openSession();
    QNetworkAccessManager manager;
    manager.setProxy(relay->proxy(session));
    std::printf("port %d\n", int(relay->proxy(session).port()));
    std::fflush(stdout);
    char line[64];
    if (!std::fgets(line, sizeof line, stdin))
        return 5;
    for (int i = 0; i < requests; ++i) {
        relay->beginAttempt(session, 1024, 1024);
        QNetworkRequest request(url);
        request.setTransferTimeout(10000);
        QElapsedTimer clock;
        clock.start();
        QNetworkReply *reply = manager.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        const qint64 ms = clock.elapsed();
        if (reply->error() == QNetworkReply::NoError)
            std::printf("answered %lld\n", ms);
        else
            std::printf("failed %lld %s\n", ms, qPrintable(reply->errorString()));
        std::fflush(stdout);
        delete reply;
    }
    relay->stop();
    return 0;
}
