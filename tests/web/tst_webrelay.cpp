#include "answergate.h"
#include "httpengine.h"
#include "httpstatus.h"
#include "processcost.h"
#include "replyrecorder.h"
#include "sanitizer.h"
#include "standinserver.h"
#include "tumotest.h"
#include "webdialogs.h"
#include "webrelay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpSocket>

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Feeds `stream` to a gate in pieces of `piece` bytes, as a relay would, until the gate
// lets no more through; returns how many bytes it let through (dropped bytes count as gone,
// not as passed).
qint64 feed(AnswerGate &gate, AnswerBudget &budget, const QByteArray &stream, int piece = 1000)
{
    QByteArray waiting;
    qint64 at = 0;
    qint64 passed = 0;
    for (;;) {
        if (at < stream.size() && waiting.size() < 64 * 1024) {
            waiting += stream.mid(int(at), piece);
            at += piece;
        }
        const AnswerGate::Verdict verdict = gate.judge(waiting.constData(), waiting.size(), budget, false);
        passed += verdict.pass;
        waiting.remove(0, int(verdict.pass + verdict.drop));
        if (verdict.pass + verdict.drop == 0 && (at >= stream.size() || waiting.size() >= 64 * 1024))
            return passed;
    }
}

QByteArray headLines(int lines, int lineBytes)
{
    const QByteArray line = QByteArray("X-Line: ").append(QByteArray(lineBytes - 10, 'v')).append("\r\n");
    return line.repeated(lines);
}

QByteArray tlsRecord(char type, int length)
{
    QByteArray record;
    record += type;
    record += "\x03\x03";
    record += char(length >> 8);
    record += char(length & 0xff);
    return record + QByteArray(length, 'e');
}

// Reads an answer through the relay's SOCKS5 way with a blocking socket of its own, 4 KiB
// at a time with a pause between, until more than `body` bytes have come or the connection
// ends or stands still for 5 s; returns what came.
qint64 readSlowly(const QNetworkProxy &relay, quint16 port, const QByteArray &request, qint64 body)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(relay.port());
    const timeval patience{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(fd);
        return 0;
    }
    const QByteArray user = relay.user().toLatin1();
    const QByteArray password = relay.password().toLatin1();
    QByteArray hello = QByteArray("\x05\x01\x02", 3) + '\x01' + char(user.size()) + user + char(password.size())
                       + password + QByteArray("\x05\x01\x00\x01\x7f\x00\x00\x01", 8) + char(port >> 8)
                       + char(port & 0xff) + request;
    ::send(fd, hello.constData(), size_t(hello.size()), MSG_NOSIGNAL);
    qint64 arrived = -(2 + 2 + 10); // the replies of the handshake come first
    char piece[4096];
    while (arrived <= body) {
        const ssize_t count = ::recv(fd, piece, sizeof piece, 0);
        if (count <= 0)
            break;
        arrived += count;
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    ::close(fd);
    return qMax<qint64>(0, arrived);
}

// Another process that holds `count` connections to 127.0.0.1:`port`, sends nothing on
// them and opens a new one for each that is closed, for as long as the object lives; with
// `anotherUser`, where the test runs as root, it runs as nobody.
class IdleConnectionsElsewhere
{
public:
    IdleConnectionsElsewhere(quint16 port, int count, bool anotherUser = false)
        : polled(size_t(count), pollfd{-1, POLLIN, 0})
    {
        // The child of a process with threads may only make plain system calls (another
        // thread may have held the allocator at the fork): all it needs is made here.
        if (anotherUser && getuid() == 0) {
            if (const passwd *nobody = getpwnam("nobody")) {
                user = nobody->pw_uid;
                group = nobody->pw_gid;
            }
        }
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        int highest = 0;
        const QDir::Filters all = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
        for (const QString &name : QDir(QStringLiteral("/proc/self/fd")).entryList(all))
            highest = qMax(highest, name.toInt());
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0)
            return;
        const pid_t parent = getpid();
        child = fork();
        if (child == 0)
            hold(parent, ready[1], highest);
        ::close(ready[1]);
        pollfd told{ready[0], POLLIN, 0};
        char byte = 0;
        holding = child > 0 && poll(&told, 1, 10000) == 1 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
    }

    ~IdleConnectionsElsewhere()
    {
        if (child <= 0)
            return;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }

    IdleConnectionsElsewhere(const IdleConnectionsElsewhere &) = delete;
    IdleConnectionsElsewhere &operator=(const IdleConnectionsElsewhere &) = delete;

    // All the connections have been opened once.
    bool holding = false;

private:
    [[noreturn]] void hold(pid_t parent, int ready, int highest)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent)
            _exit(0);
        // A copy of the test's own sockets here would keep them open after the test closes
        // them, and the connections are to be the only descriptors of the child.
        for (int fd = 3; fd <= highest; ++fd) {
            if (fd != ready)
                ::close(fd);
        }
        if (user != uid_t(-1) && (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(user) != 0))
            _exit(1);
        for (bool first = true;; first = false) {
            for (pollfd &slot : polled) {
                if (slot.fd >= 0)
                    continue;
                slot.fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
                if (slot.fd >= 0)
                    ::connect(slot.fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
            }
            if (first && ::write(ready, "!", 1) != 1)
                _exit(1);
            poll(polled.data(), polled.size(), 100);
            for (pollfd &slot : polled) {
                if (slot.fd >= 0 && slot.revents) {
                    ::close(slot.fd);
                    slot.fd = -1;
                }
            }
        }
    }

    std::vector<pollfd> polled;
    sockaddr_in address{};
    uid_t user = uid_t(-1);
    gid_t group = gid_t(-1);
    pid_t child = -1;
};

// How many threads of process `pid` bear the name `name`.
int threadsNamed(qint64 pid, const QByteArray &name)
{
    int count = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks + '/' + task + QStringLiteral("/comm"));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == name)
            ++count;
    }
    return count;
}

// How many connections wait to be accepted by the listener on 127.0.0.1:`port` (the
// kernel shows the length of a listener's queue where a connection's shows what it has
// received); -1 when there is no such listener.
int waitingToBeAccepted(quint16 port)
{
    QFile table(QStringLiteral("/proc/net/tcp"));
    if (!table.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray local = "0100007F:" + QByteArray::number(port, 16).toUpper().rightJustified(4, '0');
    const QByteArray listening = "0A";
    for (const QByteArray &line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        // sl, local address, remote address, state, tx_queue:rx_queue, ...
        if (fields.size() > 4 && fields.at(1) == local && fields.at(3) == listening)
            return int(fields.at(4).mid(fields.at(4).indexOf(':') + 1).toUInt(nullptr, 16));
    }
    return -1;
}

} // namespace

class TestWebRelay : public QObject
{
    Q_OBJECT

private:
    WebDialogs dialogs;
    StandInServer server;
    StandInServer secure{StandInServer::Https};

    HttpEngine *engine() { return HttpEngine::instance(); }

private slots:
    void initTestCase()
    {
        qRegisterMetaType<QNetworkReply *>();
        QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
        QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
        WebPrompts::install(&dialogs);
        QVERIFY2(server.listen(), qPrintable(server.errorText()));
        QVERIFY2(secure.listen(), qPrintable(secure.errorText()));
    }

    void init()
    {
        delete HttpEngine::instance();
        HttpEngine::setTimeout(10000);
        HttpEngine::setTries(3);
        HttpEngine::setMaxBytes(8 * 1024 * 1024);
        HttpEngine::setTotalTimeout(60000);
        HttpEngine::setTrustedCertificates(StandInServer::authorityCertificates());
        QSettings().setValue(QStringLiteral("HTTP_enabled"), true);
        for (StandInServer *site : {&server, &secure}) {
            site->clearScripts();
            site->clearRecords();
        }
    }

    void cleanupTestCase()
    {
        delete HttpEngine::instance();
        WebPrompts::install(nullptr);
    }

    // An answer whose header lines never end, coming fast: Qt's network thread would take
    // them in a byte at a time for as long as they come, deaf to an abort. The relay holds
    // them at the head's bound and the engine refuses the read at once, as a header block
    // beyond its bound (before, it ended as silent, three times); its connection is cut
    // beneath Qt: the server sees it closed, and while the engine is idle afterwards the
    // process spends no processor time and no memory on it, and the read leaves no threads
    // behind. (Before the relay, three processors stayed busy and the memory grew until the
    // server stopped, and each try left two threads.)
    void aGivenUpEndlessHeadCostsNothingAfterwards_data()
    {
        QTest::addColumn<bool>("secure");
        QTest::newRow("http") << false;
        QTest::newRow("https") << true;
    }

    void aGivenUpEndlessHeadCostsNothingAfterwards()
    {
        QFETCH(bool, secure);
        StandInServer &site = secure ? this->secure : server;
        StandInAnswer endless = StandInAnswer::ok("never reached");
        endless.endlessHead = true;
        site.on("/endless", endless);
        site.on("/next", StandInAnswer::ok("next"));
        ReplyRecorder recorder;
        // The engine's network thread and Qt's are there before as after.
        engine()->get(site.url("/next"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        const qint64 threadsBefore = ProcessCost::now().threads;

        engine()->get(site.url("/endless"), &recorder, SLOT(take(QNetworkReply *)));
        engine()->get(site.url("/next"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 3, 30000);
        QCOMPARE(recorder.seen.at(1).error, QNetworkReply::UnknownContentError);
        QCOMPARE(recorder.seen.at(1).errorText, headersTooLargeText(site.url("/endless"), 64 * 1024));
        QCOMPARE(recorder.seen.at(2).body, QByteArray("next"));
        QCOMPARE(site.requestCount("/endless"), 1);

        // The server sees the read's connection closed (the answers of /next close theirs).
        QElapsedTimer clock;
        clock.start();
        while (site.connectionsOpen() > 0 && clock.elapsed() < 5000)
            QTest::qWait(20);
        const int connectionsLeft = site.connectionsOpen();
        const qint64 closedMs = clock.elapsed();
        // What Qt had been given of the head before the refusal, it may still be joining
        // for a second or so, deaf to the abort: a bounded cost, over once its thread ends.
        clock.restart();
        while (ProcessCost::now().threads > threadsBefore + 1 && clock.elapsed() < 10000)
            QTest::qWait(20);
        const qint64 settledMs = clock.elapsed();

        const ProcessCost before = ProcessCost::now();
        QTest::qWait(20000);
        const ProcessCost after = ProcessCost::now();
        const double cpu = after.cpuSeconds - before.cpuSeconds;
        const qint64 grownKiB = after.rssKiB - before.rssKiB;
        qInfo("connections left %d (after %lld ms), threads ended after %lld ms; idle 20 s: processor %.2f s, "
              "memory %lld -> %lld KiB; threads %lld before, %lld after",
              connectionsLeft, closedMs, settledMs, cpu, before.rssKiB, after.rssKiB, threadsBefore, after.threads);
        QCOMPARE(connectionsLeft, 0);
        QVERIFY2(cpu < 1.0, qPrintable(QString::number(cpu)));
        QVERIFY2(grownKiB < 20 * 1024, qPrintable(QString::number(grownKiB)));
        QVERIFY2(after.threads <= threadsBefore + 1, qPrintable(QString::number(after.threads)));
    }

    // A head within the relay's bounds ahead of a body larger than they are is read, over
    // https too, where the relay holds the start of the body at the head's bound until Qt
    // has read the head: the engine gives Qt a while to read it before it takes the head
    // for one beyond the bound.
    void aHeadWithinItsBoundsIsReadAheadOfALargeBody_data()
    {
        QTest::addColumn<bool>("secure");
        QTest::addColumn<int>("lines");
        QTest::newRow("a few lines, http") << false << 3;
        QTest::newRow("1,000 lines, http") << false << 1000;
        QTest::newRow("a few lines, https") << true << 3;
        QTest::newRow("1,000 lines, https") << true << 1000;
    }

    void aHeadWithinItsBoundsIsReadAheadOfALargeBody()
    {
        QFETCH(bool, secure);
        QFETCH(int, lines);
        StandInServer &site = secure ? this->secure : server;
        const qint64 size = 4 * 1024 * 1024;
        StandInAnswer large = StandInAnswer::ok(QByteArray(), "application/octet-stream");
        large.headerLines = headLines(lines, 40);
        large.generatedBytes = size;
        site.on("/large", large);
        ReplyRecorder recorder;
        for (int i = 0; i < 3; ++i)
            engine()->get(site.url("/large"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 3, 60000);
        for (const SeenReply &seen : qAsConst(recorder.seen)) {
            QCOMPARE(seen.error, QNetworkReply::NoError);
            QCOMPARE(seen.body.size(), size);
        }
    }

    // The relay tells a session's owner, from the relay's thread and once an attempt, where
    // the head of the answer in flight stands at its bound: over http a head beyond it is
    // refused; over https the bound is full before Qt has read a head (as it may be with the
    // start of a large body, which is why the engine gives Qt a while). An answer within its
    // bounds over http is not told of.
    void theRelayTellsWhereAHeadStandsAtItsBound_data()
    {
        QTest::addColumn<bool>("secure");
        QTest::addColumn<bool>("endless");
        QTest::addColumn<QString>("told");
        QTest::newRow("endless head, http") << false << true << QStringLiteral("refused");
        QTest::newRow("endless head, https") << true << true << QStringLiteral("held");
        QTest::newRow("large body, http") << false << false << QString();
    }

    void theRelayTellsWhereAHeadStandsAtItsBound()
    {
        QFETCH(bool, secure);
        QFETCH(bool, endless);
        QFETCH(QString, told);
        StandInServer &site = secure ? this->secure : server;
        StandInAnswer answer = StandInAnswer::ok(QByteArray(), "application/octet-stream");
        answer.endlessHead = endless;
        answer.generatedBytes = 1024 * 1024;
        site.on("/answer", answer);
        // Made before the relay, so that they outlast its thread.
        const std::thread::id home = std::this_thread::get_id();
        std::mutex lock;
        QStringList notices;
        bool fromTheRelay = true;
        std::shared_ptr<WebRelay> relay = WebRelay::start();
        QVERIFY(relay);
        const quint32 session = relay->openSession([&](quint64 attempt, WebRelay::HeadBound bound) {
            std::lock_guard<std::mutex> guard(lock);
            const QString kind = bound == WebRelay::HeadBound::Refused ? QStringLiteral("refused")
                                                                        : QStringLiteral("held");
            notices << kind + ' ' + QString::number(attempt);
            fromTheRelay = fromTheRelay && std::this_thread::get_id() != home;
        });
        const auto noticesNow = [&] {
            std::lock_guard<std::mutex> guard(lock);
            return notices;
        };
        relay->beginAttempt(session, 1024, 1024); // an attempt that came to nothing
        const quint64 attempt = relay->beginAttempt(session, 2 * 1024 * 1024, 16 * 1024 * 1024);
        QNetworkAccessManager manager;
        manager.setProxy(relay->proxy(session));
        QNetworkRequest request(site.url("/answer"));
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setCaCertificates(StandInServer::authorityCertificates());
        request.setSslConfiguration(tls);
        QNetworkReply *reply = manager.get(request);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        if (endless) {
            QTRY_VERIFY_WITH_TIMEOUT(!noticesNow().isEmpty(), 10000);
            // Told once, however much more comes.
            QTest::qWait(300);
        } else {
            QVERIFY(finished.wait(20000));
            QCOMPARE(reply->error(), QNetworkReply::NoError);
            QCOMPARE(reply->readAll().size(), 1024 * 1024);
        }
        QStringList expected;
        if (!told.isEmpty())
            expected << told + ' ' + QString::number(attempt);
        QCOMPARE(noticesNow(), expected);
        QVERIFY(fromTheRelay);
        // As the engine does: the reply ends at once, and the relay cuts its connection.
        reply->abort();
        QCOMPARE(finished.size(), 1);
        relay->stop();
        delete reply;
    }

    // The relay must not cost Qt its pooling: reads from one host go over one connection
    // and, over https, one TLS handshake.
    void readsFromOneHostShareOneConnection_data()
    {
        QTest::addColumn<bool>("secure");
        QTest::newRow("http") << false;
        QTest::newRow("https") << true;
    }

    void readsFromOneHostShareOneConnection()
    {
        QFETCH(bool, secure);
        StandInServer &site = secure ? this->secure : server;
        const int connectionsBefore = site.connectionsAccepted();
        const int handshakesBefore = site.handshakesCompleted();
        StandInAnswer small = StandInAnswer::ok("small");
        small.keepOpen = true;
        site.on("/small", small);
        ReplyRecorder recorder;
        for (int i = 0; i < 5; ++i)
            engine()->get(site.url("/small"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 5, 10000);
        for (const SeenReply &seen : qAsConst(recorder.seen))
            QCOMPARE(seen.body, QByteArray("small"));
        QCOMPARE(site.connectionsAccepted() - connectionsBefore, 1);
        QCOMPARE(site.handshakesCompleted() - handshakesBefore, secure ? 1 : 0);
    }

    // A connection that can't be made fails through the engine as it fails without the
    // relay: the same error and the same words. (Qt looks host names up itself, before the
    // relay, as it always has; a failed look-up is not tried here, where no name server
    // may be asked.)
    void aConnectionThatCannotBeMadeFailsAsWithoutTheRelay_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::newRow("refused, http") << QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(StandInServer::closedPort()));
        QTest::newRow("refused, https") << QUrl(QStringLiteral("https://127.0.0.1:%1/x").arg(StandInServer::closedPort()));
    }

    void aConnectionThatCannotBeMadeFailsAsWithoutTheRelay()
    {
        QFETCH(QUrl, url);
        HttpEngine::setTries(1);
        QNetworkAccessManager direct;
        direct.setProxy(QNetworkProxy::NoProxy);
        QNetworkReply *plain = direct.get(QNetworkRequest(url));
        QSignalSpy done(plain, &QNetworkReply::finished);
        QVERIFY(done.wait(20000));
        ReplyRecorder recorder;
        engine()->get(url, &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 20000);
        QCOMPARE(recorder.seen.first().error, plain->error());
        QCOMPARE(recorder.seen.first().errorText, plain->errorString());
        delete plain;
    }

    // Only the engine's own network threads get through the relay: a wrong password is
    // refused. A session's connections are cut, both sides, the moment it is closed, and
    // the session takes no new ones.
    void theRelayServesOnlyItsSessionsAndCutsThemAtOnce()
    {
        server.on("/hang", StandInAnswer::hanging());
        std::shared_ptr<WebRelay> relay = WebRelay::start();
        QVERIFY(relay);
        const quint32 session = relay->openSession();
        QNetworkProxy wrong = relay->proxy(session);
        wrong.setPassword(QStringLiteral("guessed"));
        QTcpSocket stranger;
        stranger.setProxy(wrong);
        stranger.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(!stranger.waitForConnected(10000));
        QCOMPARE(stranger.error(), QAbstractSocket::ProxyAuthenticationRequiredError);

        const int open = server.connectionsOpen();
        QTcpSocket ours;
        ours.setProxy(relay->proxy(session));
        ours.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(ours.waitForConnected(10000));
        ours.write("GET /hang HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        QVERIFY(server.waitForRequests(1));
        QCOMPARE(server.connectionsOpen(), open + 1);
        QSignalSpy cut(&ours, &QTcpSocket::disconnected);
        relay->closeSession(session);
        QVERIFY(cut.wait(5000));
        QTRY_COMPARE_WITH_TIMEOUT(server.connectionsOpen(), open, 5000);

        QTcpSocket late;
        late.setProxy(relay->proxy(session));
        late.connectToHost(QHostAddress::LocalHost, server.port());
        QVERIFY(!late.waitForConnected(10000));
        relay->stop();
    }

    // Another program or user may open as many connections to the relay as it likes and
    // send nothing on them: the relay holds none of them, and fresh connections of ours go
    // through at once. (Before, the relay stopped accepting while it held 256 connections
    // and gave each 10 s to speak: with 1,000 such connections held elsewhere, reopened as
    // they were closed, a fresh connection of ours took about 10 s, or failed.)
    void anotherProcessCannotHoldUpOurConnections()
    {
        server.on("/quick", StandInAnswer::ok("quick"));
        std::shared_ptr<WebRelay> relay = WebRelay::start();
        QVERIFY(relay);
        const quint32 session = relay->openSession();
        const QNetworkProxy proxy = relay->proxy(session);
        IdleConnectionsElsewhere elsewhere(proxy.port(), 1000);
        QVERIFY(elsewhere.holding);
        // The relay has met them, and they come again as they are closed.
        QTest::qWait(200);
        // Under the address sanitizer each step of the test, the relay and the other process
        // takes several times as long, and a machine running many such tests at once
        // leaves a thread without a processor for a second now and then.
#if defined(TUMO_UNDER_ADDRESS_SANITIZER)
        const qint64 answeredWithinMs = 3000;
#else
        const qint64 answeredWithinMs = 1000;
#endif
        qint64 slowest = 0;
        for (int i = 0; i < 20; ++i) {
            relay->beginAttempt(session, 1024, 1024);
            QElapsedTimer clock;
            clock.start();
            QTcpSocket ours;
            ours.setProxy(proxy);
            ours.connectToHost(QHostAddress::LocalHost, server.port());
            QVERIFY2(ours.waitForConnected(30000), qPrintable(ours.errorString()));
            const qint64 connectedMs = clock.elapsed();
            QByteArray answer;
            connect(&ours, &QTcpSocket::readyRead, [&] { answer += ours.readAll(); });
            ours.write("GET /quick HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
            QTRY_VERIFY_WITH_TIMEOUT(answer.endsWith("quick"), 30000);
            const qint64 answeredMs = clock.elapsed();
            QVERIFY2(answeredMs < answeredWithinMs, qPrintable(QStringLiteral("request %1: connected after %2 ms, answered after %3 ms")
                                                       .arg(i).arg(connectedMs).arg(answeredMs)));
            slowest = qMax(slowest, answeredMs);
        }
        qInfo("the slowest of 20 requests was answered after %lld ms", slowest);
    }

    // With the program at a descriptor limit of 64 and two others, another user and a
    // process of this one, each holding 300 connections to its port, the relay's accept
    // and its look through the descriptors fail for want of one: it goes on all the same,
    // and once the others have ended and it has cut what they left, requests through it
    // are answered at once. (Before, it kept the connections it could not tell apart,
    // polled more entries than the limit allows, and its thread ended: the requests of the
    // rest of the run were answered by nothing, each given up after 10 s of silence.)
    void theRelayOutlastsAFloodAtTheDescriptorLimit()
    {
        server.on("/quick", StandInAnswer::ok("quick"));
        const int requests = 5;
        QProcess relay;
        relay.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        relay.start(QCoreApplication::applicationDirPath() + QStringLiteral("/relayatlimit"),
                    {QStringLiteral("64"), server.url("/quick").toString(), QString::number(requests)});
        QVERIFY2(relay.waitForStarted(10000), qPrintable(relay.errorString()));
        QTRY_VERIFY_WITH_TIMEOUT(relay.canReadLine() || relay.state() == QProcess::NotRunning, 30000);
        const QByteArray told = relay.readLine().trimmed();
        QVERIFY2(told.startsWith("port "), told.constData());
        const quint16 port = told.mid(5).toUShort();
        QTRY_COMPARE_WITH_TIMEOUT(threadsNamed(relay.processId(), "WebRelay"), 1, 30000);
        {
            IdleConnectionsElsewhere anotherUser(port, 300, true);
            IdleConnectionsElsewhere anotherProcess(port, 300);
            QVERIFY(anotherUser.holding);
            QVERIFY(anotherProcess.holding);
            // The relay meets them at its limit again and again, as they come back.
            QTest::qWait(1000);
        }
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(threadsNamed(relay.processId(), "WebRelay"), 1);
        // What they left waiting in the listener's queue is cut as it comes.
        QTRY_COMPARE_WITH_TIMEOUT(waitingToBeAccepted(port), 0, 30000);
        const qint64 drainedMs = clock.elapsed();
        relay.write("go\n");
        QTRY_VERIFY_WITH_TIMEOUT(relay.state() == QProcess::NotRunning, 10000 * requests + 30000);
        const QByteArray answers = relay.readAllStandardOutput().trimmed();
        qInfo("what the others left was cut within %lld ms; then %s", drainedMs, answers.simplified().constData());
        QCOMPARE(relay.exitStatus(), QProcess::NormalExit);
        QCOMPARE(relay.exitCode(), 0);
        const QList<QByteArray> lines = answers.split('\n');
        QCOMPARE(lines.size(), requests);
        for (const QByteArray &line : lines)
            QVERIFY2(line.startsWith("answered "), line.constData());
    }

    // A reader that takes what comes in small pieces with pauses between (as Qt's thread
    // does when it is busy) gets every byte: the room each piece makes on the way to it
    // moves what the relay holds for it.
    void aSlowReaderGetsEveryByte()
    {
        const qint64 size = 16 * 1024 * 1024;
        StandInAnswer big = StandInAnswer::ok(QByteArray(), "application/octet-stream");
        big.generatedBytes = size;
        big.keepOpen = true;
        server.on("/big", big);
        std::shared_ptr<WebRelay> relay = WebRelay::start();
        QVERIFY(relay);
        const quint32 session = relay->openSession();
        relay->beginAttempt(session, 2 * size, 2 * size);
        const QNetworkProxy proxy = relay->proxy(session);
        std::atomic<qint64> arrived{-1};
        std::thread reader([&] {
            arrived = readSlowly(proxy, server.port(), "GET /big HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n", size);
        });
        QTRY_VERIFY_WITH_TIMEOUT(arrived >= 0, 60000);
        reader.join();
        QVERIFY2(arrived > size, qPrintable(QString::number(arrived)));
        relay->stop();
    }

    // Over plain HTTP the gate follows the head as Qt reads it: a head within its bounds
    // passes whole and the body after it within the room of the attempt; a head beyond
    // them (too many lines, too many bytes, interim heads included) passes no further
    // than the bound, and what comes after it is dropped, not passed.
    void aPlainHeadIsHeldToItsBounds_data()
    {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<qint64>("passes");
        const QByteArray status = "HTTP/1.1 200 OK\r\n";
        const QByteArray small = status + headLines(100, 40) + "\r\n";
        QTest::newRow("a head and its body") << small + QByteArray(5000, 'b') << qint64(small.size() + 5000);
        QTest::newRow("a body past its room") << small + QByteArray(300000, 'b')
                                              << qint64(small.size()) + 100000 + 100000 / 16 + 64 * 1024;
        const QByteArray many = status + headLines(20000, 20) + "\r\nbody";
        QTest::newRow("too many lines") << many << qint64(status.size()) + (AnswerGate::plainHeadLines) * 20;
        const QByteArray long_ = status + headLines(40, 50000) + "\r\nbody";
        QTest::newRow("too many bytes") << long_ << AnswerGate::plainHeadBytes;
        const QByteArray interim = "HTTP/1.1 100 Continue\r\n\r\n" + many;
        // The interim head's empty line counts as one of the lines.
        QTest::newRow("behind an interim head") << interim << qint64(25 + status.size() + (AnswerGate::plainHeadLines - 1) * 20);
        const QByteArray bare = QByteArray("HTTP/1.0 200 OK\n\nbody");
        QTest::newRow("lines ended by LF alone") << bare << qint64(bare.size());
    }

    void aPlainHeadIsHeldToItsBounds()
    {
        QFETCH(QByteArray, stream);
        QFETCH(qint64, passes);
        AnswerGate gate;
        gate.takeKind('G');
        AnswerBudget budget;
        budget.begin(100000, 1024 * 1024);
        QCOMPARE(feed(gate, budget, stream), passes);
        QVERIFY(budget.headBytes <= AnswerGate::plainHeadBytes);
        QVERIFY(budget.headLines <= AnswerGate::plainHeadLines);
    }

    // Over TLS the gate can't see where the head ends: application data passes up to the
    // head bound (counted as what the records may hold, their length less 16 bytes) and
    // then waits until Qt has read the head; then the body's room applies, which grows with
    // what has been taken out of Qt. The handshake has a bound of its own.
    void tlsRecordsWaitForTheHead()
    {
        AnswerGate gate;
        gate.takeKind('\x16');
        QCOMPARE(gate.kind(), AnswerGate::Tls);
        AnswerBudget budget;
        budget.begin(1024 * 1024, 100 * 1024);
        const QByteArray handshake = tlsRecord(22, 4000) + tlsRecord(20, 1);
        const QByteArray record = tlsRecord(23, 16 * 1024 + 16);
        QByteArray stream = handshake;
        for (int i = 0; i < 100; ++i)
            stream += record;
        const qint64 head = feed(gate, budget, stream, 7000);
        // Four records of 16 KiB each fill the head bound.
        QCOMPARE(head, qint64(handshake.size()) + 4 * record.size());
        // What waits at the head bound is said to.
        const QByteArray rest = stream.mid(int(head), 7000);
        QVERIFY(gate.judge(rest.constData(), rest.size(), budget, false).headFull);
        budget.headSeen = true;
        const qint64 window = feed(gate, budget, stream.mid(int(head)), 7000);
        QCOMPARE(window, qint64(6) * record.size());
        budget.taken = 50 * 1024;
        QCOMPARE(feed(gate, budget, stream.mid(int(head + window)), 7000), qint64(3) * record.size());

        AnswerGate endless;
        endless.takeKind('\x16');
        AnswerBudget fresh;
        fresh.begin(1024, 1024);
        QByteArray hellos;
        for (int i = 0; i < 100; ++i)
            hellos += tlsRecord(22, 16 * 1024);
        QCOMPARE(feed(endless, fresh, hellos, 5000), qint64(15) * (16 * 1024 + 5));
        QVERIFY(!endless.judge(hellos.constData(), hellos.size(), fresh, false).headFull);
    }
};

TUMO_TEST_MAIN(TestWebRelay)
#include "tst_webrelay.moc"
