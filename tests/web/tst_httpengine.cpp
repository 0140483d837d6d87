#include "debuglog.h"
#include "eventloopstall.h"
#include "httpengine.h"
#include "httpstatus.h"
#include "replyrecorder.h"
#include "standinserver.h"
#include "tumotest.h"
#include "webdialogs.h"
#include "webwait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QNetworkReply>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// What the program logs while a LogCapture is alive, passed on to the test's log but for
// debug lines. The network and relay threads log too, at any time: the lines are taken
// under a lock, and the test's own handler comes back however the test function ends.
QMutex capturedLock;
// Messages gathered since the last LogCapture was built; reads and writes always hold
// capturedLock.
QStringList captured;
// The handler that was active when the capture began; the LogCapture destructor restores it, and
// captureLog forwards to it only when it is set.
QtMessageHandler previousHandler = nullptr;

// Stores every message, debug lines included, so a test can search the engine's log. Only
// non-debug messages go on to the earlier handler, which keeps warnings in the test output without
// flooding it.
void captureLog(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        // The lock is scoped to the append alone, so it is released before the earlier handler
        // runs and another thread logging at the same time waits only for the append.
        QMutexLocker locker(&capturedLock);
        captured << text;
    }
    // Debug lines stay only in the capture.
    if (previousHandler && type != QtDebugMsg)
        previousHandler(type, context, text);
}

// RAII guard: while one exists, captureLog receives every message. It must be built before the
// calls whose log is checked, and text() must be read before it goes out of scope.
struct LogCapture
{
    // Clearing under the lock matters because the network and relay threads may still be logging
    // lines from an earlier test.
    LogCapture()
    {
        QMutexLocker locker(&capturedLock);
        captured.clear();
        // qInstallMessageHandler returns the handler it replaces, so the destructor can put it
        // back however the test function leaves the scope, including an early return from a failed
        // QVERIFY.
        previousHandler = qInstallMessageHandler(captureLog);
    }
    ~LogCapture() { qInstallMessageHandler(previousHandler); }
    // Copying is forbidden because two guards would each restore the handler, and the second
    // restore would undo the first.
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // Returns a snapshot of everything captured so far as one string, one message per line; it is
    // safe to call while other threads keep logging.
    QString text() const
    {
        QMutexLocker locker(&capturedLock);
        return captured.join(QLatin1Char('\n'));
    }
};

// The program's debug log in place of the test's log while one is alive.
struct DebugLogInstalled
{
    // Member initializers run before the constructor body, so the current handler is saved, and
    // Qt's default put back by passing nullptr, before installDebugLog() replaces it.
    const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    DebugLogInstalled() { installDebugLog(); }
    // Restores the handler saved at construction, so later tests log to the test's own handler
    // again.
    ~DebugLogInstalled() { qInstallMessageHandler(previous); }
    // Copying is forbidden for the same reason as LogCapture: two restores would undo each other.
    DebugLogInstalled(const DebugLogInstalled &) = delete;
    DebugLogInstalled &operator=(const DebugLogInstalled &) = delete;
};

// Two thousand million bytes, computed in qint64 because the first factor is qint64; used as an
// announced or generated body size far beyond any bound the tests set.
const qint64 twoGigabytes = qint64(2) * 1000 * 1000 * 1000;

// A header block of `lines` lines of 40 bytes each, as a server would send them.
StandInAnswer headerFlood(int lines)
{
    // Each line is "X-Flood-<i>: " plus enough 'v's plus CRLF to make exactly 40 bytes. For i = 7
    // the name "X-Flood-7" has 9 bytes, so the value gets 40 - 4 - 9 = 27 bytes, and 9 + 2 + 27 +
    // 2 = 40.
    StandInAnswer flood = StandInAnswer::ok("body");
    // The final size is known exactly (lines * 40, for example 4,000,000 bytes for 100,000 lines),
    // so reserving it avoids repeated reallocation while appending.
    flood.headerLines.reserve(lines * 40);
    for (int i = 0; i < lines; ++i) {
        const QByteArray name = "X-Flood-" + QByteArray::number(i);
        flood.headerLines += name + ": " + QByteArray(40 - 4 - name.size(), 'v') + "\r\n";
    }
    return flood;
}

// A header block of 2 MB in long lines: Qt takes it in at about half a MB a second and
// reports nothing until it is whole.
StandInAnswer longHeaderLines()
{
    // 40 headers of 50 KiB each come to 2,048,000 bytes, far beyond the 64 KiB head bound the
    // flood test expects.
    StandInAnswer flood = StandInAnswer::ok("body");
    for (int i = 0; i < 40; ++i)
        flood.headers.append(qMakePair("X-Flood-" + QByteArray::number(i), QByteArray(50 * 1024, 'v')));
    return flood;
}

// Header lines that keep coming, 400 bytes every tenth of a second for 20 s, within the
// bounds the engine's relay gives a head: Qt takes them in and reports nothing until the
// block is whole.
StandInAnswer slowHeaderLines()
{
    // 2,000 lines of 40 bytes make 80,000 bytes. At 400 bytes every 100 ms that is 200 pieces,
    // about 20 s, so a 1 s or 200 ms silence time-out fires long before the block ends.
    StandInAnswer slow = headerFlood(2000);
    // paceHead applies the chunk pacing to the header block as well, not just to the body.
    slow.paceHead = true;
    slow.chunkSize = 400;
    slow.chunkDelayMs = 100;
    return slow;
}

// Reads the whole debug log file back. It returns an empty array when the file can't be opened.
QByteArray debugLogText()
{
    // A warning makes the log write what it holds.
    qWarning("end of the part read back");
    // debugLogPath() names the file installDebugLog() writes to, so this must be read while
    // DebugLogInstalled is alive and after the warning above has made the log write.
    QFile file(debugLogPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Registers StandInAnswer with the meta-type system so it can be a QTest data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(StandInAnswer)

class TestHttpEngine : public QObject
{
    Q_OBJECT

private:
    // Receives the engine's prompts once initTestCase installs it with WebPrompts::install;
    // cleanupTestCase uninstalls it before the member is destroyed.
    WebDialogs dialogs;
    StandInServer server;
    StandInServer secure{StandInServer::Https};
    // Download targets for all tests. Files outlive a single test function, so each test uses its
    // own file name, and QTemporaryDir removes the folder with the test object.
    QTemporaryDir downloads;

    // Calls instance() every time rather than caching it, because some tests quit or delete the
    // engine and must then work with whatever instance is current.
    HttpEngine *engine() { return HttpEngine::instance(); }
    // Writes the same HTTP_enabled setting the tests read back through QSettings(), under the
    // organization and application names set in initTestCase.
    void allowAccess(bool allowed) { QSettings().setValue(QStringLiteral("HTTP_enabled"), allowed); }

    // The window's event loop ran on, never standing still for a second (what the network
    // cost it before was 4 s and more).
    static void verifyTheLoopRanOn(EventLoopStall &stall)
    {
        // stop() returns the longest time in milliseconds the event loop went without running
        // since start().
        const qint64 longest = stall.stop();
        qInfo("longest stall of the event loop: %lld ms", longest);
        // One second is the bound: a stall at or above it fails and prints the measured value.
        QVERIFY2(longest < 1000, qPrintable(QString::number(longest)));
    }

    // The first reply recorded ended in its silence, the second brought "next".
    static void verifySilenceThenNext(const ReplyRecorder &recorder, const QUrl &silent)
    {
        // Exactly two replies are expected: one for the silent request and one for "next". The
        // first must be cancelled with its timedOut flag set, and its text must name the silent
        // URL.
        QCOMPARE(recorder.seen.size(), 2);
        QCOMPARE(recorder.seen.first().error, QNetworkReply::OperationCanceledError);
        QVERIFY(recorder.seen.first().timedOut);
        QCOMPARE(recorder.seen.first().errorText,
                 QStringLiteral("Die Antwort von %1 kam innerhalb von einer Sekunde nicht voran und wurde abgebrochen.")
                     .arg(silent.toString()));
        QCOMPARE(recorder.seen.at(1).error, QNetworkReply::NoError);
        QCOMPARE(recorder.seen.at(1).body, QByteArray("next"));
    }

private slots:
    // Runs once before all test functions; a failure here skips the whole test case.
    void initTestCase()
    {
        // Registers QNetworkReply* so it can travel through queued connections and be recorded by
        // QSignalSpy.
        qRegisterMetaType<QNetworkReply *>();
        // QSettings() without arguments takes its scope from these application-wide names, so
        // every access-setting read and write in the tests uses one store.
        QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
        QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
        WebPrompts::install(&dialogs);
        // listen() failing ends the test case with the server's own error text instead of timeouts
        // in every test.
        QVERIFY2(server.listen(), qPrintable(server.errorText()));
        QVERIFY2(secure.listen(), qPrintable(secure.errorText()));
        QVERIFY(downloads.isValid());
    }

    // Runs before every test function, including each data row, so the static settings a test
    // changed never reach the next one.
    void init()
    {
        // Every test starts with a fresh engine, web access allowed and fast timings.
        delete HttpEngine::instance();
        // Defaults for every test: 10 s silence time-out, 3 tries, an 8 MiB body bound, 60 s total
        // time, and a floor rate of 8 KiB/s measured over 30 s. The setters are static, so each
        // one must be reset here.
        HttpEngine::setTimeout(10000);
        HttpEngine::setTries(3);
        HttpEngine::setMaxBytes(8 * 1024 * 1024);
        HttpEngine::setTotalTimeout(60000);
        HttpEngine::setFloorRate(8 * 1024);
        HttpEngine::setFloorWindow(30000);
        HttpEngine::setTrustedCertificates(StandInServer::authorityCertificates());
        // Access is allowed beforehand so no first-use prompt appears unless a test removes the
        // setting itself.
        allowAccess(true);
        server.clearScripts();
        server.clearRecords();
        secure.clearScripts();
        secure.clearRecords();
        // Clears the scripted answers and the record of prompts, so wasAsked/asked/last see only
        // this test's prompts.
        ScriptedPrompter::current()->reset();
    }

    // Deletes the engine before the members it may still reference are destroyed, and removes the
    // prompt sink.
    void cleanupTestCase()
    {
        delete HttpEngine::instance();
        WebPrompts::install(nullptr);
    }

    // Each answer is delayed by 40 ms, so if the engine sent two requests at once the server would
    // see them overlap and maxConcurrent() would exceed 1.
    void requestsGoOutOneAtATimeInOrder()
    {
        for (const char *name : {"a", "b", "c", "d"}) {
            StandInAnswer answer = StandInAnswer::ok(QByteArray("body of ") + name);
            answer.delayMs = 40;
            server.on(QStringLiteral("/") + QLatin1String(name), answer);
        }
        ReplyRecorder recorder;
        // get returns an id greater than zero for a queued request; other tests show 0 means it
        // was refused. The last argument is the tag handed back in the reply.
        const quint64 first = engine()->get(server.url("/a"), &recorder, SLOT(take(QNetworkReply *)), 1);
        engine()->get(server.url("/b"), &recorder, SLOT(take(QNetworkReply *)), 2);
        QNetworkRequest put(server.url("/c"));
        put.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        engine()->put(put, "{\"x\":1}", &recorder, SLOT(take(QNetworkReply *)), 3);
        const quint64 last = engine()->get(server.url("/d"), &recorder, SLOT(take(QNetworkReply *)), 4);
        // Ids grow with queuing order, so the last id must be greater than the first.
        QVERIFY(first > 0 && last > first);

        // All four replies, the PUT included, must come within 10 s.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 4, 10000);
        QCOMPARE(server.maxConcurrent(), 1);
        QStringList order;
        for (const StandInRequest &request : server.requests())
            order << QString::fromLatin1(request.method) + QLatin1Char(' ') + request.path;
        // The server saw the requests in exactly the order they were queued, with the PUT keeping
        // its place in the queue.
        QCOMPARE(order, QStringList({"GET /a", "GET /b", "PUT /c", "GET /d"}));
        QCOMPARE(server.requests().at(2).body, QByteArray("{\"x\":1}"));
        for (int i = 0; i < 4; ++i) {
            const SeenReply &seen = recorder.seen.at(i);
            QCOMPARE(seen.error, QNetworkReply::NoError);
            // Tags 1 to 4 come back with their own replies, proving each reply reached the slot
            // for its own request.
            QCOMPARE(seen.tag.toInt(), i + 1);
            // 'a' + i rebuilds each expected body: i = 2 gives "body of c".
            QCOMPARE(seen.body, QByteArray("body of ") + QByteArray(1, char('a' + i)));
        }
        // The ids returned on queuing match the ids recorded with the first and last replies.
        QCOMPARE(recorder.seen.first().id, first);
        QCOMPARE(recorder.seen.last().id, last);
    }

    // A GET is given the engine's own User-Agent, while a PUT carries only the headers set on its
    // QNetworkRequest. The PIN header reaches the server intact but appears masked in the log.
    void getAddsUserAgentPutSendsOnlyItsOwnHeaders()
    {
        server.on("/plain", StandInAnswer::ok("x"));
        ReplyRecorder recorder;
        engine()->get(server.url("/plain"), &recorder, SLOT(take(QNetworkReply *)));
        QNetworkRequest put(server.url("/plain"));
        put.setRawHeader("x-pin", "4711-secret");
        put.setRawHeader("Content-Type", "application/json");
        QString log;
        {
            // The capture covers only the PUT and its reply, and its text is read before the scope
            // ends and the handler goes back.
            LogCapture capture;
            engine()->put(put, "{}", &recorder, SLOT(take(QNetworkReply *)));
            QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 10000);
            log = capture.text();
        }

        QCOMPARE(server.requests().at(0).header("User-Agent"), QByteArray("DaGi-HttpEngine"));
        // The PUT's User-Agent, if any, is not the engine's, because the engine adds nothing of
        // its own to a PUT.
        QVERIFY(server.requests().at(1).header("User-Agent") != "DaGi-HttpEngine");
        QCOMPARE(server.requests().at(1).header("x-pin"), QByteArray("4711-secret"));
        // The raw PIN never appears in any logged line, while the header name with "***" does.
        QVERIFY2(!log.contains(QLatin1String("4711-secret")), qPrintable(log));
        QVERIFY(log.contains(QLatin1String("x-pin=***")));
    }

    // With three tries (from init), the sequence 500, 503 and then 200 succeeds on the third
    // request. A reply after two tries would carry an error instead of "fine".
    void serverErrorIsTriedAgain()
    {
        server.onSequence("/flaky", {StandInAnswer::withStatus(500), StandInAnswer::withStatus(503),
                                     StandInAnswer::ok("fine")});
        ReplyRecorder recorder;
        engine()->get(server.url("/flaky"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        QCOMPARE(recorder.seen.first().error, QNetworkReply::NoError);
        QCOMPARE(recorder.seen.first().body, QByteArray("fine"));
        // Three requests prove each server error led to another try.
        QCOMPARE(server.requestCount("/flaky"), 3);
    }

    // Every try answers 500: after the third the failure is delivered once, with Qt's matching
    // error.
    void lastFailureIsDelivered()
    {
        server.on("/broken", StandInAnswer::withStatus(500));
        ReplyRecorder recorder;
        engine()->get(server.url("/broken"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        QCOMPARE(recorder.seen.first().error, QNetworkReply::InternalServerError);
        QCOMPARE(server.requestCount("/broken"), 3);
        // The extra 1.2 s shows that no later try or second delivery follows the last failure.
        QTest::qWait(1200);
        QCOMPARE(recorder.seen.size(), 1);
        QCOMPARE(server.requestCount("/broken"), 3);
    }

    // Client errors, which the engine must not try again.
    void clientErrorIsNotTriedAgain_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("400") << 400;
        QTest::newRow("403") << 403;
        QTest::newRow("404") << 404;
        QTest::newRow("409") << 409;
    }

    // The request to /next, queued behind the failure, proves the queue moves on after a client
    // error that is not retried.
    void clientErrorIsNotTriedAgain()
    {
        QFETCH(int, status);
        server.on("/wrong", StandInAnswer::withStatus(status));
        server.on("/next", StandInAnswer::ok("next"));
        ReplyRecorder recorder;
        engine()->get(server.url("/wrong"), &recorder, SLOT(take(QNetworkReply *)));
        engine()->get(server.url("/next"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 10000);
        QVERIFY(recorder.seen.first().error != QNetworkReply::NoError);
        QCOMPARE(recorder.seen.first().status, status);
        // A single request despite three allowed tries.
        QCOMPARE(server.requestCount("/wrong"), 1);
        QCOMPARE(recorder.seen.at(1).body, QByteArray("next"));
    }

    // Only 200 to 299 is a success. Any other answer is delivered as a failure that gives
    // the status, the server's own words and, for a redirect, the address it points to;
    // the redirect is not followed, and only a server error is tried again.
    void anAnswerOutsideTheSuccessRangeIsAFailure_data()
    {
        // Each row gives the operation, the status, Qt's standard reason phrase for it and the
        // expected number of requests.
        QTest::addColumn<QByteArray>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("tries");
        const QList<QPair<int, QString>> answers{{301, "Moved Permanently"}, {302, "Found"},
                                                 {307, "Temporary Redirect"}, {308, "Permanent Redirect"},
                                                 {404, "Not Found"}, {500, "Internal Server Error"}};
        for (const char *operation : {"GET", "PUT"}) {
            for (const auto &answer : answers) {
                // Row names such as "GET 301" or "PUT 500". Tries is 2 only for 500, because
                // setTries(2) in the test allows a second try only for a server error.
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(operation)).arg(answer.first)))
                    << QByteArray(operation) << answer.first << answer.second << (answer.first >= 500 ? 2 : 1);
            }
        }
    }

    void anAnswerOutsideTheSuccessRangeIsAFailure()
    {
        QFETCH(QByteArray, operation);
        QFETCH(int, status);
        QFETCH(QString, reason);
        QFETCH(int, tries);
        // Two tries keep the server-error rows short while still showing one retry.
        HttpEngine::setTries(2);
        // The second argument is the body the server sends, and it must reappear in the failure
        // text.
        StandInAnswer answer = StandInAnswer::withStatus(status, "Liga gesperrt");
        // Every status carries a Location, but only the redirects (below 400) must mention it in
        // the text.
        answer.headers.append(qMakePair(QByteArray("Location"), QByteArray("/moved")));
        server.on("/answer", answer);
        server.on("/moved", StandInAnswer::ok("angekommen"));
        ReplyRecorder recorder;
        if (operation == "GET") {
            // Tag 7 is checked on the delivered reply for GET and PUT alike.
            engine()->get(server.url("/answer"), &recorder, SLOT(take(QNetworkReply *)), 7);
        } else {
            QNetworkRequest put(server.url("/answer"));
            put.setRawHeader("x-pin", "1234");
            engine()->put(put, "{}", &recorder, SLOT(take(QNetworkReply *)), 7);
        }
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        const SeenReply seen = recorder.seen.first();
        QVERIFY(seen.error != QNetworkReply::NoError);
        QCOMPARE(seen.status, status);
        QCOMPARE(seen.tag.toInt(), 7);
        QVERIFY2(seen.errorText.contains(QStringLiteral("%1 %2").arg(status).arg(reason)), qPrintable(seen.errorText));
        QVERIFY2(seen.errorText.contains(QStringLiteral("Liga gesperrt")), qPrintable(seen.errorText));
        // For 302 the resolved address of /moved must appear; for 404 it must not. The relative
        // Location "/moved" must have been resolved against the server's URL.
        QCOMPARE(seen.errorText.contains(server.url("/moved").toString()), status < 400);
        QCOMPARE(server.requestCount("/answer"), tries);
        QCOMPARE(server.requests().first().method, operation);
        // /moved was never requested, so no redirect was followed.
        QCOMPARE(server.requestCount("/moved"), 0);
    }

    void theServersWordsAreShortPlainText_data()
    {
        // Each row gives the body of a 400 answer, its Content-Type, a piece the failure text must
        // contain and pieces it must not.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("leftOut");
        // JSON is shown as it came, angle brackets included, because it is not HTML.
        QTest::newRow("json") << QByteArray(R"({"error":"PIN <falsch>"})") << QByteArray("application/json")
                              << R"({"error":"PIN <falsch>"})" << QStringList();
        // The HTML row must lose tags, style rules and the image (no object replacement
        // character), while the entity &amp; becomes "&". The expected text ends with the closing
        // quote „“, so nothing follows "gesperrt" inside the quotes.
        QTest::newRow("html page")
            << QByteArray("<html><head><title>Fehler</title><style>p { color: red }</style></head>"
                          "<body><h1>Liga &amp; Pokal</h1><p>gesperrt</p><img src=\"file:///etc/passwd\"></body></html>")
            << QByteArray("text/html; charset=utf-8") << "Liga & Pokal gesperrt“"
            << QStringList{"color", "<", QString(QChar::ObjectReplacementCharacter)};
        // The NUL is appended as a char because a string literal stops at its first NUL. CR, LF
        // and tab must fold into one space, \x01 must vanish, and nothing after the NUL ("danach")
        // may appear.
        QTest::newRow("control characters") << QByteArray("Zeile 1\r\n\tZeile\x01 2") + '\0' + "danach"
                                            << QByteArray("text/plain") << "Zeile 1 Zeile 2“" << QStringList{"danach"};
        // 200,000 bytes with "ENDE" at the very end: the text is cut well before it and stays
        // under 800 characters.
        QTest::newRow("long") << QByteArray(200000, 'x') + "ENDE" << QByteArray("text/plain") << "xxxxxxxxxx" << QStringList{"ENDE"};
    }

    void theServersWordsAreShortPlainText()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, type);
        QFETCH(QString, shown);
        QFETCH(QStringList, leftOut);
        StandInAnswer answer = StandInAnswer::withStatus(400, body);
        answer.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(type)));
        server.on("/words", answer);
        ReplyRecorder recorder;
        engine()->get(server.url("/words"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        // The checks apply to the whole failure text, not just the part quoting the server.
        const QString text = recorder.seen.first().errorText;
        QVERIFY2(text.contains(shown), qPrintable(text));
        for (const QString &part : leftOut)
            QVERIFY2(!text.contains(part), qPrintable(text));
        // The bound on length holds for every row, not just the long one.
        QVERIFY2(text.size() < 800, qPrintable(text));
        // Every character must be printable, so no control or formatting character gets through.
        for (const QChar c : text)
            QVERIFY2(c.isPrint(), qPrintable(text));
    }

    void hangEndsInTimeOutError()
    {
        // Long enough for each try to reach the server on a busy machine.
        HttpEngine::setTimeout(1000);
        // Two tries, each ending in silence after 1 s, so the server sees exactly two requests and
        // the reply comes after about 2 s.
        HttpEngine::setTries(2);
        server.on("/hang", StandInAnswer::hanging());
        ReplyRecorder recorder;
        engine()->get(server.url("/hang"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        // A silent try is cancelled by the engine's timer: OperationCanceledError with the
        // timedOut flag set, and no body.
        QCOMPARE(recorder.seen.first().error, QNetworkReply::OperationCanceledError);
        QVERIFY(recorder.seen.first().timedOut);
        QVERIFY(recorder.seen.first().body.isEmpty());
        QCOMPARE(server.requestCount("/hang"), 2);
    }

    void dataFlowKeepsTheTransferAlive()
    {
        // Eight pieces 300 ms apart take longer than the time-out, but none is late, even
        // on a busy machine.
        HttpEngine::setTimeout(1000);
        // A single try, so a time-out would be delivered as a failure rather than hidden by a
        // retry.
        HttpEngine::setTries(1);
        // 8,000 bytes in eight pieces of 1,000 bytes 300 ms apart take about 2.1 s overall, but no
        // gap reaches the 1 s time-out, so each arriving piece restarts it.
        StandInAnswer slow = StandInAnswer::ok(QByteArray(8000, 'x'));
        slow.chunkSize = 1000;
        slow.chunkDelayMs = 300;
        server.on("/slow", slow);
        ReplyRecorder recorder;
        engine()->get(server.url("/slow"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        QCOMPARE(recorder.seen.first().error, QNetworkReply::NoError);
        QCOMPARE(recorder.seen.first().body.size(), 8000);
    }

    void droppedConnectionIsAnError()
    {
        HttpEngine::setTries(1);
        server.on("/drop", StandInAnswer::dropped());
        ReplyRecorder recorder;
        engine()->get(server.url("/drop"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        QVERIFY(recorder.seen.first().error != QNetworkReply::NoError);
    }

    void accessSwitchedOffRefusesAtOnce()
    {
        // With access switched off, get must refuse at once without asking and without sending.
        allowAccess(false);
        server.on("/any", StandInAnswer::ok("x"));
        ReplyRecorder recorder;
        engine()->get(server.url("/any"), &recorder, SLOT(take(QNetworkReply *)), QStringLiteral("mine"));
        // The refusal needs no turn of the event loop.
        QCOMPARE(recorder.seen.size(), 1);
        // The refusal uses UnknownNetworkError, whose value in Qt is 99, and a text beginning with
        // the German "Internetzugriff ausgeschaltet!"; the tag "mine" comes back with it.
        QCOMPARE(recorder.seen.first().error, QNetworkReply::UnknownNetworkError);
        QCOMPARE(int(recorder.seen.first().error), 99);
        QVERIFY(recorder.seen.first().errorText.startsWith(QStringLiteral("Internetzugriff ausgeschaltet!")));
        QCOMPARE(recorder.seen.first().tag.toString(), QStringLiteral("mine"));
        // A second request is refused the same way; QTRY only allows for the case where delivery
        // takes a turn of the event loop.
        engine()->get(server.url("/any"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 5000);
        QCOMPARE(recorder.seen.at(1).error, QNetworkReply::UnknownNetworkError);
        // Neither request reached the server, the setting stayed false, and the access prompt was
        // never shown.
        QCOMPARE(server.requestCount(), 0);
        QCOMPARE(QSettings().value("HTTP_enabled").toBool(), false);
        QVERIFY(!ScriptedPrompter::current()->wasAsked(QStringLiteral("Internetzugriff")));
    }

    void aWaitEndsWithItsAnswerOrItsLimit()
    {
        // Each WebWait is given an owner, and that owner must outlive it.
        QObject owner;
        WebWait answered(&owner);
        // The zero-delay timer fires inside the event loop that wait() runs, so answer() ends the
        // wait from within.
        QTimer::singleShot(0, &owner, [&answered] { answered.answer(); });
        QCOMPARE(answered.wait(60000), WebWait::Answered);
        // An answer that comes before the wait needs none.
        WebWait early(&owner);
        // answer() before wait() is remembered, so the wait returns Answered without blocking.
        early.answer();
        QCOMPARE(early.wait(60000), WebWait::Answered);
        WebWait silent(&owner);
        // With no answer, a 20 ms wait ends as TimedOut, and running out of time does not count as
        // cancelling.
        QCOMPARE(silent.wait(20), WebWait::TimedOut);
        QVERIFY(!silent.isCancelled());
    }

    void anOwnerReleasedOrDestroyedWhileItWaitsIsCancelled()
    {
        // Released while a part of it waits: the wait ends, the owner stays until then.
        auto *owner = new QObject;
        // The wait is on a child of the owner, so releasing the parent must reach waits on its
        // children too.
        auto *part = new QObject(owner);
        // QPointer becomes null once the owner is deleted, which shows when the release actually
        // destroys it.
        QPointer<QObject> alive(owner);
        {
            WebWait hold(owner);
            WebWait wait(part);
            // The timer has no context object and runs in the loop that wait() spins, so release
            // happens while the wait is active.
            QTimer::singleShot(0, [owner] { WebWait::release(owner); });
            QCOMPARE(wait.wait(60000), WebWait::Cancelled);
            // The wait held on the owner itself is cancelled as well.
            QVERIFY(hold.isCancelled());
            // While waits on it are alive, the released owner is not deleted.
            QVERIFY(alive);
            // A wait that begins for a released owner is cancelled from the start.
            WebWait late(owner);
            // A wait that begins on an owner already released returns Cancelled without waiting.
            QCOMPARE(late.wait(60000), WebWait::Cancelled);
            QVERIFY(alive);
        }
        // Once both waits have ended with the scope, the owner is deleted later; QTRY gives the
        // event loop turns until it happens.
        QTRY_VERIFY(alive.isNull());

        // Released with nothing waiting: gone at once.
        auto *idle = new QObject;
        QPointer<QObject> idleAlive(idle);
        // With nothing waiting, release deletes the owner within the call, so idleAlive is null
        // right away.
        WebWait::release(idle);
        QVERIFY(idleAlive.isNull());

        // Destroyed by someone else (a window closed): the wait ends all the same.
        auto *window = new QObject;
        // The wait outlives the window it was made for, so WebWait must cope with an owner deleted
        // by someone else.
        WebWait wait(window);
        QTimer::singleShot(0, [window] { delete window; });
        QCOMPARE(wait.wait(60000), WebWait::Cancelled);
    }

    void firstUseAsksBeforeTheFirstRequest_data()
    {
        QTest::addColumn<bool>("allow");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }

    // With the access setting removed, the first request asks synchronously within get. The stored
    // value stays false while the first transfer runs, and afterwards it holds the user's choice.
    void firstUseAsksBeforeTheFirstRequest()
    {
        QFETCH(bool, allow);
        // Removing the key makes the engine treat this as first use.
        QSettings().remove(QStringLiteral("HTTP_enabled"));
        ScriptedPrompter::current()->answerButton(allow ? QMessageBox::Yes : QMessageBox::No);
        StandInAnswer answer = StandInAnswer::ok("x");
        // The 100 ms delay keeps the allowed transfer running long enough for the check of the
        // stored false.
        answer.delayMs = 100;
        server.on("/first", answer);
        ReplyRecorder recorder;
        engine()->get(server.url("/first"), &recorder, SLOT(take(QNetworkReply *)));
        // The question was asked exactly once, already during the get call, with title
        // "Internetzugriff" and a critical icon, and its text does not mention openssl.
        QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
        QCOMPARE(ScriptedPrompter::current()->last().title, QStringLiteral("Internetzugriff"));
        QCOMPARE(ScriptedPrompter::current()->last().icon, QMessageBox::Critical);
        QVERIFY(!ScriptedPrompter::current()->last().text.contains(QLatin1String("openssl")));
        // Until the first transfer has ended the stored value is the crash guard's false.
        QCOMPARE(QSettings().value("HTTP_enabled").toBool(), false);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 5000);
        // "Yes" makes the request succeed and reach the server once; "No" makes it fail without
        // reaching the server.
        QCOMPARE(recorder.seen.first().error == QNetworkReply::NoError, allow);
        QCOMPARE(QSettings().value("HTTP_enabled").toBool(), allow);
        QCOMPARE(server.requestCount(), allow ? 1 : 0);
    }

    void quitPutsTheAccessSettingBack()
    {
        // The hanging request keeps the transfer in flight while the setting is checked.
        server.on("/hang", StandInAnswer::hanging());
        ReplyRecorder recorder;
        engine()->get(server.url("/hang"), &recorder, SLOT(take(QNetworkReply *)));
        // The server has the request, so the transfer has begun and the guard has set the stored
        // value to false.
        QVERIFY(server.waitForRequests(1));
        QCOMPARE(QSettings().value("HTTP_enabled").toBool(), false);
        // quit() must put the stored value back to true before it returns.
        engine()->quit();
        QCOMPARE(QSettings().value("HTTP_enabled").toBool(), true);
    }

    void switchingOffDuringTheFirstTransferHolds()
    {
        // A 300 ms time-out and a single try make the hanging transfer fail quickly, without
        // retries.
        HttpEngine::setTimeout(300);
        HttpEngine::setTries(1);
        server.on("/hang", StandInAnswer::hanging());
        ReplyRecorder recorder;
        engine()->get(server.url("/hang"), &recorder, SLOT(take(QNetworkReply *)));
        QVERIFY(server.waitForRequests(1));
        // While the first transfer still runs, the access prompt is answered "No" through
        // enableHttp().
        ScriptedPrompter::current()->answerButton(QMessageBox::No);
        engine()->enableHttp();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 5000);
        // The end of the transfer must not set the stored value back to true after the user
        // switched access off.
        QCOMPARE(QSettings().value("HTTP_enabled").toBool(), false);
        engine()->get(server.url("/hang"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 5000);
        // The next request is refused with 99 (UnknownNetworkError), and the setting stays false.
        QCOMPARE(int(recorder.seen.at(1).error), 99);
        QCOMPARE(QSettings().value("HTTP_enabled").toBool(), false);
    }

    void downloadLandsInItsFile_data()
    {
        // Only the larger body must emit downloadProgress; 1,000 bytes must finish without any
        // progress signal.
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("progressSignalled");
        QTest::newRow("small") << 1000 << false;
        QTest::newRow("large") << 300000 << true;
    }

    void downloadLandsInItsFile()
    {
        QFETCH(int, size);
        QFETCH(bool, progressSignalled);
        // Bytes follow i * 7 truncated to char, for example i = 37 gives 259, which wraps to 3. A
        // shift or a lost piece therefore changes the file content, unlike a run of one repeated
        // byte.
        QByteArray body(size, '\0');
        for (int i = 0; i < size; ++i)
            body[i] = char(i * 7);
        StandInAnswer answer = StandInAnswer::ok(body, "application/octet-stream");
        // 50,000-byte pieces 5 ms apart: the large row arrives in six pieces, the small one in a
        // single piece.
        answer.chunkSize = 50000;
        answer.chunkDelayMs = 5;
        server.on("/file.bin", answer);
        const QString target = downloads.filePath(QStringLiteral("file.bin"));
        // Queuing clears an old target and an old part file at once.
        for (const QString &old : {target, target + QStringLiteral(".part")}) {
            QFile stale(old);
            QVERIFY(stale.open(QIODevice::WriteOnly));
            stale.write("old");
        }
        // Created before the get so it catches every progress signal from this download.
        QSignalSpy progress(engine(), &HttpEngine::downloadProgress);
        ReplyRecorder recorder;
        // This get overload takes a target path: the body goes to that file, not to the reply.
        engine()->get(server.url("/file.bin"), target, &recorder, SLOT(take(QNetworkReply *)));
        // Right after queuing, the stale part file must be gone unless the request has already
        // reached the server and a new part file may exist.
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")) || server.requestCount() > 0);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        QCOMPARE(recorder.seen.first().error, QNetworkReply::NoError);
        // A download delivers an empty body to the receiver; the data is in the file only.
        QVERIFY(recorder.seen.first().body.isEmpty());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file holds exactly the served bytes, so the stale "old" content was replaced.
        QCOMPARE(file.readAll(), body);
        // The part file is gone once the download completes.
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
        QCOMPARE(!progress.isEmpty(), progressSignalled);
        if (!progress.isEmpty()) {
            // The first argument of downloadProgress is the target path and the second the bytes
            // so far, which never exceed the body size.
            QCOMPARE(progress.first().at(0).toString(), target);
            QVERIFY(progress.last().at(1).toLongLong() <= size);
        }
    }

    void incompleteDownloadIsAnErrorAndLeavesNoFile()
    {
        HttpEngine::setTries(1);
        StandInAnswer shortBody = StandInAnswer::ok(QByteArray(5000, 'x'), "application/octet-stream");
        // The answer announces 9,000 bytes but sends 5,000, so the transfer ends short.
        shortBody.announcedLength = 9000;
        server.on("/short.bin", shortBody);
        const QString target = downloads.filePath(QStringLiteral("short.bin"));
        ReplyRecorder recorder;
        engine()->get(server.url("/short.bin"), target, &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        QVERIFY(recorder.seen.first().error != QNetworkReply::NoError);
        // Neither the target nor the part file is left behind after the short body.
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
    }

    void aDownloadAnsweredOutsideTheSuccessRangeLeavesNoFile_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("302") << 302;
        QTest::newRow("307") << 307;
        QTest::newRow("404") << 404;
        QTest::newRow("500") << 500;
    }

    // A download answered with a redirect, a client error or a server error stores nothing and
    // follows no Location.
    void aDownloadAnsweredOutsideTheSuccessRangeLeavesNoFile()
    {
        QFETCH(int, status);
        HttpEngine::setTries(1);
        // Large enough that some of it would go to the part file while it arrives.
        StandInAnswer answer = StandInAnswer::withStatus(status, QByteArray(40000, 'x'));
        answer.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/octet-stream")));
        answer.headers.append(qMakePair(QByteArray("Location"), QByteArray("/file.bin")));
        answer.chunkSize = 8000;
        answer.chunkDelayMs = 5;
        server.on("/moved.bin", answer);
        server.on("/file.bin", StandInAnswer::ok("elsewhere", "application/octet-stream"));
        const QString target = downloads.filePath(QStringLiteral("moved.bin"));
        ReplyRecorder recorder;
        engine()->get(server.url("/moved.bin"), target, &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        QVERIFY(recorder.seen.first().error != QNetworkReply::NoError);
        // The status must stand in the text surrounded by spaces, as in " 404 ", so it is not
        // confused with part of a longer number.
        QVERIFY2(recorder.seen.first().errorText.contains(QStringLiteral(" %1 ").arg(status)),
                 qPrintable(recorder.seen.first().errorText));
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
        // The Location target was never requested.
        QCOMPARE(server.requestCount("/file.bin"), 0);
    }

    // The part file can't be written: at the end of a short body, or while a longer one
    // arrives in pieces.
    void failedFinalWriteIsDeliveredAsError_data()
    {
        // The first row sends its body in one go; the second sends 50,000 bytes as five pieces of
        // 10,000 bytes 20 ms apart.
        QTest::addColumn<StandInAnswer>("answer");
        StandInAnswer pieces = StandInAnswer::ok(QByteArray(50000, 'p'), "application/octet-stream");
        pieces.chunkSize = 10000;
        pieces.chunkDelayMs = 20;
        QTest::newRow("short body") << StandInAnswer::ok("short body");
        QTest::newRow("body in pieces") << pieces;
    }

    void failedFinalWriteIsDeliveredAsError()
    {
        QFETCH(StandInAnswer, answer);
        HttpEngine::setTries(1);
        server.on("/data.bin", answer);
        // The folder "missing-folder" is never created, so the part file inside it can't be
        // written.
        const QString target = downloads.filePath(QStringLiteral("missing-folder/data.bin"));
        ReplyRecorder recorder;
        engine()->get(server.url("/data.bin"), target, &recorder, SLOT(take(QNetworkReply *)), 7);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        // A write failure ends the transfer as OperationCanceledError, with a German text naming
        // the ".part" path, and the tag 7 still comes back.
        QCOMPARE(recorder.seen.first().error, QNetworkReply::OperationCanceledError);
        QCOMPARE(recorder.seen.first().errorText,
                 QStringLiteral("Die Datei %1.part konnte nicht geschrieben werden.").arg(target));
        QCOMPARE(recorder.seen.first().tag.toInt(), 7);
        // No target file appears after the failed write.
        QVERIFY(!QFile::exists(target));
    }

    void targetInTheWayIsNotQueued()
    {
        const QString target = downloads.filePath(QStringLiteral("folder-in-the-way"));
        // A folder sits at the target path, so get must refuse before queuing.
        QVERIFY(QDir().mkpath(target));
        ReplyRecorder recorder;
        // Refusal is shown by the id 0; /x has no script, and the request is never queued.
        QCOMPARE(engine()->get(server.url("/x"), target, &recorder, SLOT(take(QNetworkReply *))), quint64(0));
        // The user is told through a prompt titled "Download" whose text says the path exists but
        // is not a file.
        QCOMPARE(ScriptedPrompter::current()->last().title, QStringLiteral("Download"));
        QVERIFY(ScriptedPrompter::current()->last().text.contains(QLatin1String("ist aber keine Datei!")));
        QCOMPARE(engine()->queueLength(), 0);
    }

    void trustedCertificateIsAccepted()
    {
        // Without TLS support in Qt the HTTPS tests can't run, so this fails first.
        QVERIFY(QSslSocket::supportsSsl());
        secure.on("/version", StandInAnswer::ok("1.2.5\n"));
        ReplyRecorder recorder;
        engine()->get(secure.url("/version"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        QCOMPARE(recorder.seen.first().error, QNetworkReply::NoError);
        // The body comes through the trusted HTTPS connection unchanged.
        QCOMPARE(recorder.seen.first().body, QByteArray("1.2.5\n"));
    }

    void certificateOfAnUnknownAuthorityIsRefused_data()
    {
        QTest::addColumn<QString>("scheme");
        // The scheme is given in lower and in upper case; both must be refused the same way.
        QTest::newRow("https") << "https";
        QTest::newRow("HTTPS") << "HTTPS";
    }

    void certificateOfAnUnknownAuthorityIsRefused()
    {
        QFETCH(QString, scheme);
        HttpEngine::setTrustedCertificates({});
        // A single try keeps the refusal quick.
        HttpEngine::setTries(1);
        secure.on("/version", StandInAnswer::ok("1.2.5\n"));
        ReplyRecorder recorder;
        QUrl url = secure.url("/version");
        url.setScheme(scheme);
        engine()->get(url, &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        // The TLS handshake fails, so the reply has no body and a German text that names the
        // server's certificate and the host 127.0.0.1.
        QCOMPARE(recorder.seen.first().error, QNetworkReply::SslHandshakeFailedError);
        QVERIFY(recorder.seen.first().body.isEmpty());
        QVERIFY2(recorder.seen.first().errorText.contains(QLatin1String("Zertifikat des Servers")),
                 qPrintable(recorder.seen.first().errorText));
        QVERIFY(recorder.seen.first().errorText.contains(QLatin1String("127.0.0.1")));
        QCOMPARE(secure.requestCount(), 0);
    }

    void receiverDestroyedWhileWaiting()
    {
        StandInAnswer slow = StandInAnswer::ok("a");
        // The 200 ms delay keeps /a in flight while the receiver of the /b requests is deleted.
        slow.delayMs = 200;
        server.on("/a", slow);
        server.on("/b", StandInAnswer::ok("b"));
        server.on("/c", StandInAnswer::ok("c"));
        ReplyRecorder stays;
        auto *goes = new ReplyRecorder;
        engine()->get(server.url("/a"), &stays, SLOT(take(QNetworkReply *)));
        engine()->get(server.url("/b"), goes, SLOT(take(QNetworkReply *)));
        engine()->get(server.url("/b"), goes, SLOT(take(QNetworkReply *)));
        engine()->get(server.url("/c"), &stays, SLOT(take(QNetworkReply *)));
        // Four queued: /a in flight, two /b requests for the receiver about to go, and /c.
        QCOMPARE(engine()->queueLength(), 4);
        delete goes;
        // Deleting the receiver removes its two waiting requests within the delete itself.
        QCOMPARE(engine()->queueLength(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(stays.seen.size(), 2, 5000);
        // The removed /b requests never reach the server; /c arrives as the second reply of the
        // receiver that stays.
        QCOMPARE(server.requestCount("/b"), 0);
        QCOMPARE(stays.seen.at(1).body, QByteArray("c"));
    }

    void receiverDestroyedInFlightIsNotRetried()
    {
        // With a 300 ms time-out and three tries, a retry would soon send /hang again, so a single
        // request shows that none happened.
        HttpEngine::setTimeout(300);
        server.on("/hang", StandInAnswer::hanging());
        server.on("/c", StandInAnswer::ok("c"));
        auto *goes = new ReplyRecorder;
        ReplyRecorder stays;
        engine()->get(server.url("/hang"), goes, SLOT(take(QNetworkReply *)));
        engine()->get(server.url("/c"), &stays, SLOT(take(QNetworkReply *)));
        // The hanging request is in flight before its receiver is deleted.
        QVERIFY(server.waitForRequests(1));
        delete goes;
        // The transfer of the deleted receiver no longer holds the queue, so /c is served.
        QTRY_COMPARE_WITH_TIMEOUT(stays.seen.size(), 1, 5000);
        QCOMPARE(server.requestCount("/hang"), 1);
    }

    void withdrawnRequestsReachNoOne()
    {
        StandInAnswer slow = StandInAnswer::ok("a");
        slow.delayMs = 200;
        server.on("/a", slow);
        server.on("/b", StandInAnswer::ok("b"));
        server.on("/c", StandInAnswer::ok("c"));
        ReplyRecorder stays;
        ReplyRecorder withdrawn;
        // /a is sent first and stays in flight for 200 ms; /b waits behind it for the same
        // receiver.
        engine()->get(server.url("/a"), &withdrawn, SLOT(take(QNetworkReply *)));
        engine()->get(server.url("/b"), &withdrawn, SLOT(take(QNetworkReply *)));
        engine()->get(server.url("/c"), &stays, SLOT(take(QNetworkReply *)));
        QVERIFY(server.waitForRequests(1));
        // withdraw removes every request of this receiver; the waiting /b leaves the queue at
        // once.
        engine()->withdraw(&withdrawn);
        // The one in flight stays at the head until its reply comes.
        QCOMPARE(engine()->queueLength(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(stays.seen.size(), 1, 5000);
        QCOMPARE(stays.seen.first().body, QByteArray("c"));
        // Not even the in-flight /a is delivered to the withdrawn receiver.
        QVERIFY(withdrawn.seen.isEmpty());
        QCOMPARE(server.requestCount("/b"), 0);
    }

    void slotOfTheWrongShapeIsRefused()
    {
        ReplyRecorder recorder;
        // Both calls return 0 and queue nothing: one with the signature spelled without a space
        // before "*", the other with a QString parameter.
        QCOMPARE(engine()->get(server.url("/a"), &recorder, SLOT(take(QNetworkReply*))), quint64(0));
        QCOMPARE(engine()->get(server.url("/a"), &recorder, SLOT(take(QString))), quint64(0));
        QCOMPARE(engine()->queueLength(), 0);
    }

    void requestWithoutReceiverComesOutThroughFinished()
    {
        server.on("/form", StandInAnswer::ok("posted"));
        QSignalSpy finished(engine(), &HttpEngine::finished);
        // A post without a receiver delivers its result only through the finished signal.
        engine()->post(server.url("/form"), QByteArray("a=1&b=2"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, 5000);
        QCOMPARE(server.requests().first().method, QByteArray("POST"));
        QCOMPARE(server.requests().first().body, QByteArray("a=1&b=2"));
        // The engine adds the form content type to the posted body.
        QCOMPARE(server.requests().first().header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    }

    void urlWithoutSchemeIsALocalFile()
    {
        const QString path = downloads.filePath(QStringLiteral("local.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("local text");
        file.close();
        ReplyRecorder recorder;
        // A QUrl made from an absolute path has no scheme and is read as a local file, without
        // reaching any server.
        engine()->get(QUrl(path), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 5000);
        QCOMPARE(recorder.seen.first().body, QByteArray("local text"));
    }

    void quitLeavesANewEngineWithAnEmptyQueue()
    {
        server.on("/hang", StandInAnswer::hanging());
        ReplyRecorder recorder;
        // The engine in use is kept as a raw pointer, because after quit() it is no longer the
        // instance.
        HttpEngine *old = engine();
        engine()->get(server.url("/hang"), &recorder, SLOT(take(QNetworkReply *)));
        engine()->get(server.url("/hang"), &recorder, SLOT(take(QNetworkReply *)));
        // quit() puts a new instance in place with an empty queue, so the two hanging requests are
        // not carried over.
        old->quit();
        QVERIFY(HttpEngine::instance() != old);
        QCOMPARE(HttpEngine::instance()->queueLength(), 0);
        // The old engine is deleted by the test itself; its requests must never reach the
        // recorder, not even 50 ms later.
        delete old;
        QTest::qWait(50);
        QVERIFY(recorder.seen.isEmpty());
    }

    // A body beyond its bound is refused as soon as its announced length or the bytes
    // that came show it, whatever the server would still send; it is not tried again,
    // nothing of it is stored, and the next request goes out.
    void anAnswerBeyondItsBoundIsRefused_data()
    {
        QTest::addColumn<StandInAnswer>("answer");
        QTest::addColumn<bool>("download");
        StandInAnswer announced = StandInAnswer::ok(QByteArray(), "application/octet-stream");
        // 2,000,000,000 bytes with Content-Length, so the bound can be checked before any body
        // arrives.
        announced.generatedBytes = twoGigabytes;
        StandInAnswer chunked = announced;
        // The chunked copy announces no length, so the bound must be found by counting bytes.
        chunked.chunkedEncoding = true;
        // The bound is passed in the middle of a piece, after several have come.
        StandInAnswer pieces = StandInAnswer::ok(QByteArray(), "application/octet-stream");
        // 300 KiB in 10,000-byte pieces 2 ms apart: six pieces make 60,000 bytes, and the seventh
        // crosses the 65,536-byte bound partway.
        pieces.generatedBytes = 300 * 1024;
        pieces.chunkedEncoding = true;
        pieces.chunkSize = 10000;
        pieces.chunkDelayMs = 2;
        QTest::newRow("read, 2 GB announced") << announced << false;
        QTest::newRow("read, 2 GB chunked") << chunked << false;
        QTest::newRow("download, 2 GB announced") << announced << true;
        QTest::newRow("download, 2 GB chunked") << chunked << true;
        QTest::newRow("download, small pieces") << pieces << true;
    }

    void anAnswerBeyondItsBoundIsRefused()
    {
        QFETCH(StandInAnswer, answer);
        QFETCH(bool, download);
        // A 64 KiB bound, which the expected text renders as "64 KiB".
        HttpEngine::setMaxBytes(64 * 1024);
        server.on("/big", answer);
        server.on("/next", StandInAnswer::ok("next"));
        const QString target = downloads.filePath(QStringLiteral("big.bin"));
        // Every progress signal is checked afterwards to stay within the bound.
        QSignalSpy progress(engine(), &HttpEngine::downloadProgress);
        ReplyRecorder recorder;
        if (download)
            engine()->get(server.url("/big"), target, &recorder, SLOT(take(QNetworkReply *)));
        else
            engine()->get(server.url("/big"), &recorder, SLOT(take(QNetworkReply *)));
        // /next waits behind the big answer and must still be served after the refusal.
        engine()->get(server.url("/next"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 10000);
        const SeenReply refused = recorder.seen.first();
        // A bound refusal is UnknownContentError without the timedOut flag, which sets it apart
        // from time-outs.
        QCOMPARE(refused.error, QNetworkReply::UnknownContentError);
        QVERIFY(!refused.timedOut);
        QCOMPARE(refused.errorText, QStringLiteral("Die Antwort von %1 ist größer als 64 KiB und wurde abgebrochen.")
                                        .arg(server.url("/big").toString()));
        // Nothing of the refused body is delivered or kept on disk, and no second try is made.
        QVERIFY(refused.body.isEmpty());
        QCOMPARE(server.requestCount("/big"), 1);
        QCOMPARE(recorder.seen.at(1).body, QByteArray("next"));
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
        for (const QList<QVariant> &signal : qAsConst(progress))
            QVERIFY(signal.at(1).toLongLong() <= 64 * 1024);
    }

    void anAnswerWithinItsBoundArrivesWhole_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<bool>("download");
        QTest::newRow("read, with length") << false << false;
        QTest::newRow("read, chunked") << true << false;
        QTest::newRow("download, with length") << false << true;
        QTest::newRow("download, chunked") << true << true;
    }

    // Exactly as many bytes as the bound allows, coming in pieces: all of them arrive.
    void anAnswerWithinItsBoundArrivesWhole()
    {
        QFETCH(bool, chunked);
        QFETCH(bool, download);
        // 3 MiB plus 5 is 3,145,733 bytes; the odd sum makes an off-by-one at the bound fail,
        // since exactly the bound must pass.
        const qint64 bound = 3 * 1024 * 1024 + 5;
        HttpEngine::setMaxBytes(bound);
        StandInAnswer answer = StandInAnswer::ok(QByteArray(), "application/octet-stream");
        answer.generatedBytes = bound;
        answer.chunkedEncoding = chunked;
        server.on("/exact", answer);
        const QString target = downloads.filePath(QStringLiteral("exact.bin"));
        ReplyRecorder recorder;
        if (download)
            engine()->get(server.url("/exact"), target, &recorder, SLOT(take(QNetworkReply *)));
        else
            engine()->get(server.url("/exact"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        QCOMPARE(recorder.seen.first().error, QNetworkReply::NoError);
        QByteArray body = recorder.seen.first().body;
        if (download) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            body = file.readAll();
        }
        QCOMPARE(body.size(), bound);
        // The generated bytes cycle a to z, so the last one (index 3,145,732, remainder 18 when
        // divided by 26) must be 's', which shows the end arrived in place.
        QCOMPARE(body.at(int(bound - 1)), char('a' + (bound - 1) % 26));
    }

    void aRequestGivesItsOwnBound()
    {
        StandInAnswer answer = StandInAnswer::ok(QByteArray(5000, 'v'));
        server.on("/version", answer);
        // Limits passed with a request apply to it alone.
        HttpLimits small;
        // 4,096 is below the 5,000-byte body, so the request is refused, and the text renders the
        // bound as "4 KiB".
        small.maxBytes = 4096;
        HttpLimits enough;
        // A bound equal to the body size lets it through whole, so the bound itself is allowed.
        enough.maxBytes = 5000;
        ReplyRecorder recorder;
        engine()->get(server.url("/version"), &recorder, SLOT(take(QNetworkReply *)), 1, small);
        engine()->get(server.url("/version"), &recorder, SLOT(take(QNetworkReply *)), 2, enough);
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 10000);
        QVERIFY2(recorder.seen.at(0).errorText.contains(QStringLiteral("größer als 4 KiB")),
                 qPrintable(recorder.seen.at(0).errorText));
        QCOMPARE(recorder.seen.at(1).body.size(), 5000);
    }

    void aWaitingRequestTakesNewBounds()
    {
        StandInAnswer slow = StandInAnswer::ok("first");
        // The 100 ms delay keeps /first in flight while the limits of the waiting download are
        // changed.
        slow.delayMs = 100;
        server.on("/first", slow);
        server.on("/file.bin", StandInAnswer::ok(QByteArray(9000, 'f'), "application/octet-stream"));
        ReplyRecorder recorder;
        engine()->get(server.url("/first"), &recorder, SLOT(take(QNetworkReply *)));
        const quint64 waiting = engine()->get(server.url("/file.bin"), downloads.filePath(QStringLiteral("f.bin")),
                                              &recorder, SLOT(take(QNetworkReply *)));
        HttpLimits narrower;
        narrower.maxBytes = 8000;
        // setLimits succeeds for a request that is queued and not yet sent.
        QVERIFY(engine()->setLimits(waiting, narrower));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 10000);
        // 9,000 bytes exceed the new 8,000 bound. 8,000 is not a whole number of KiB, so the text
        // gives "8000 Bytes" where 4,096 gave "4 KiB".
        QVERIFY2(recorder.seen.at(1).errorText.contains(QStringLiteral("größer als 8000 Bytes")),
                 qPrintable(recorder.seen.at(1).errorText));
        // Gone out or done: no new bounds any more.
        QVERIFY(!engine()->setLimits(waiting, narrower));
    }

    // A request ends within its total time however the server drips its answer, the
    // silence time-out notwithstanding; it is not tried again, and the queue goes on.
    void aSlowAnswerEndsAtTheTotalTime_data()
    {
        QTest::addColumn<StandInAnswer>("answer");
        QTest::addColumn<bool>("download");
        // 100 bytes at one byte a second: each gap is far below the 10 s silence time-out, yet the
        // whole transfer takes 100 s.
        StandInAnswer slowBody = StandInAnswer::ok(QByteArray(100, 'x'), "application/octet-stream");
        slowBody.chunkSize = 1;
        slowBody.chunkDelayMs = 1000;
        StandInAnswer slowHead = slowBody;
        // The head is paced too, so the total time has to end the transfer before any header
        // reaches Qt.
        slowHead.paceHead = true;
        QTest::newRow("body, a byte a second") << slowBody << false;
        QTest::newRow("header block, a byte a second") << slowHead << true;
    }

    void aSlowAnswerEndsAtTheTotalTime()
    {
        QFETCH(StandInAnswer, answer);
        QFETCH(bool, download);
        // A 2 s total time, which the German text renders as "2 Sekunden".
        HttpEngine::setTotalTimeout(2000);
        server.on("/slow", answer);
        server.on("/next", StandInAnswer::ok("next"));
        const QString target = downloads.filePath(QStringLiteral("slow.bin"));
        ReplyRecorder recorder;
        if (download)
            engine()->get(server.url("/slow"), target, &recorder, SLOT(take(QNetworkReply *)));
        else
            engine()->get(server.url("/slow"), &recorder, SLOT(take(QNetworkReply *)));
        engine()->get(server.url("/next"), &recorder, SLOT(take(QNetworkReply *)));
        // 8 s leaves room for the 2 s cut-off plus serving /next.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 8000);
        const SeenReply late = recorder.seen.first();
        // Running out of total time is OperationCanceledError with the timedOut flag, and the
        // request is not tried again.
        QCOMPARE(late.error, QNetworkReply::OperationCanceledError);
        QVERIFY(late.timedOut);
        QCOMPARE(late.errorText, QStringLiteral("Die Antwort von %1 kam nicht innerhalb von 2 Sekunden vollständig an "
                                                "und wurde abgebrochen.")
                                     .arg(server.url("/slow").toString()));
        QCOMPARE(server.requestCount("/slow"), 1);
        QCOMPARE(recorder.seen.at(1).body, QByteArray("next"));
        // Neither the target nor the part file is kept for the download row.
        QVERIFY(!QFile::exists(target));
        QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
    }

    // A download into a file that moves less than the floor rate within a window ends,
    // whatever its total time would still allow; nothing of it is kept, and the queue goes
    // on. One that moves faster is not cut.
    void aDownloadAtATrickleEnds_data()
    {
        QTest::addColumn<StandInAnswer>("answer");
        QTest::addColumn<bool>("refused");
        // 100 bytes every 50 ms, about 2,000 bytes a second, under the 4,096 bytes a second floor.
        StandInAnswer trickle = StandInAnswer::ok(QByteArray(100000, 't'), "application/octet-stream");
        trickle.chunkSize = 100;
        trickle.chunkDelayMs = 50;
        StandInAnswer slowHead = trickle;
        // One byte every 50 ms in the head, 20 bytes a second, so the floor must apply while the
        // head arrives.
        slowHead.chunkSize = 1;
        slowHead.paceHead = true;
        // 10,000 bytes every 50 ms, about 200,000 bytes a second, five pieces, well above the
        // floor.
        StandInAnswer steady = StandInAnswer::ok(QByteArray(50000, 's'), "application/octet-stream");
        steady.chunkSize = 10000;
        steady.chunkDelayMs = 50;
        QTest::newRow("body at 2 KB/s") << trickle << true;
        QTest::newRow("header block at 20 bytes/s") << slowHead << true;
        QTest::newRow("body at 200 KB/s") << steady << false;
    }

    void aDownloadAtATrickleEnds()
    {
        QFETCH(StandInAnswer, answer);
        QFETCH(bool, refused);
        // A floor of 4,096 bytes a second over a 500 ms window means at least 2,048 bytes must
        // arrive in each window.
        HttpEngine::setFloorRate(4096);
        HttpEngine::setFloorWindow(500);
        server.on("/installer.tgz", answer);
        server.on("/next", StandInAnswer::ok("next"));
        const QString target = downloads.filePath(QStringLiteral("installer.tgz"));
        ReplyRecorder recorder;
        engine()->get(server.url("/installer.tgz"), target, &recorder, SLOT(take(QNetworkReply *)));
        engine()->get(server.url("/next"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 10000);
        const SeenReply seen = recorder.seen.first();
        if (refused) {
            QCOMPARE(seen.error, QNetworkReply::OperationCanceledError);
            QVERIFY(seen.timedOut);
            // The text renders the floor as "4 KiB/s".
            QCOMPARE(seen.errorText, QStringLiteral("Die Antwort von %1 kam langsamer als 4 KiB/s an und wurde abgebrochen.")
                                         .arg(server.url("/installer.tgz").toString()));
            QVERIFY(!QFile::exists(target));
            QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
            QCOMPARE(server.requestCount("/installer.tgz"), 1);
        } else {
            QCOMPARE(seen.error, QNetworkReply::NoError);
            // The fast download is kept whole in its file.
            QCOMPARE(QFileInfo(target).size(), qint64(50000));
        }
        QCOMPARE(recorder.seen.at(1).body, QByteArray("next"));
    }

    // A transfer that stays silent past the time-out ends with a German text that names
    // the address and the time-out, whether nothing came or header lines keep coming (Qt
    // reports nothing until the block is whole). What Qt's network thread is still doing
    // for it holds up no later request.
    void aSilentTransferSaysSoAndTheNextIsServed_data()
    {
        // The first row sends nothing at all; the second sends the 20 s slow header block.
        QTest::addColumn<StandInAnswer>("answer");
        QTest::newRow("nothing comes") << StandInAnswer::hanging();
        QTest::newRow("header lines keep coming") << slowHeaderLines();
    }

    void aSilentTransferSaysSoAndTheNextIsServed()
    {
        QFETCH(StandInAnswer, answer);
        // A 200 ms time-out and a single try end the silent request quickly.
        HttpEngine::setTimeout(200);
        HttpEngine::setTries(1);
        server.on("/silent", answer);
        server.on("/next", StandInAnswer::ok("next"));
        ReplyRecorder recorder;
        engine()->get(server.url("/silent"), &recorder, SLOT(take(QNetworkReply *)));
        // The silent request is delivered before the time-out is raised for /next.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        // A local answer comes within a second even on a busy machine.
        HttpEngine::setTimeout(1000);
        engine()->get(server.url("/next"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 15000);
        verifySilenceThenNext(recorder, server.url("/silent"));
    }

    // A flood of header lines, short or long, over http or https, is refused in a second
    // or so as a header block beyond its bound, and not tried again: the engine's relay
    // holds it at its bound before Qt has it and tells the engine at once (before, Qt took
    // it in and joined its lines for seconds to minutes, and the request ended as silent
    // or at its total time). The window's event loop runs on meanwhile, and the next
    // request is served at once.
    void aHeaderFloodIsRefusedAtOnce_data()
    {
        QTest::addColumn<StandInAnswer>("flood");
        QTest::addColumn<bool>("secure");
        QTest::newRow("20,000 lines, http") << headerFlood(20000) << false;
        QTest::newRow("100,000 lines, http") << headerFlood(100000) << false;
        QTest::newRow("2 MB in long lines, http") << longHeaderLines() << false;
        QTest::newRow("20,000 lines, https") << headerFlood(20000) << true;
        QTest::newRow("50,000 lines, https") << headerFlood(50000) << true;
        QTest::newRow("2 MB in long lines, https") << longHeaderLines() << true;
    }

    void aHeaderFloodIsRefusedAtOnce()
    {
        QFETCH(StandInAnswer, flood);
        QFETCH(bool, secure);
        // this-> is needed because the bool fetched above shadows the member `secure`.
        StandInServer &site = secure ? this->secure : server;
        site.on("/flood", flood);
        site.on("/next", StandInAnswer::ok("next"));
        // Neither the time-out nor the total time comes before the bound of the test.
        HttpEngine::setTimeout(20000);
        HttpLimits halfAMinute;
        halfAMinute.totalMs = 30000;
        ReplyRecorder recorder;
        // The stall clock runs from before the first request until both replies are in.
        EventLoopStall stall;
        stall.start();
        QElapsedTimer clock;
        clock.start();
        // The empty QVariant is the tag; the last argument gives this request alone the 30 s total
        // time.
        engine()->get(site.url("/flood"), &recorder, SLOT(take(QNetworkReply *)), QVariant(), halfAMinute);
        engine()->get(site.url("/next"), &recorder, SLOT(take(QNetworkReply *)));
        // Up to 40 s for the refusal, so a slow failure is measured instead of cut off.
        QTRY_VERIFY_WITH_TIMEOUT(!recorder.seen.isEmpty(), 40000);
        const qint64 refusedMs = clock.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 20000);
        verifyTheLoopRanOn(stall);
        qInfo("refused after %lld ms", refusedMs);
        const SeenReply refused = recorder.seen.first();
        QCOMPARE(refused.error, QNetworkReply::UnknownContentError);
        QVERIFY(!refused.timedOut);
        // The expected text comes from the engine's own headersTooLargeText with the 64 KiB head
        // bound, so wording and number formatting match exactly.
        QCOMPARE(refused.errorText, headersTooLargeText(site.url("/flood"), 64 * 1024));
        // About a second at most on an idle machine: a generous bound for a busy one.
        QVERIFY2(refusedMs < 10000, qPrintable(QString::number(refusedMs)));
        // The flood is requested once: a head beyond its bound is not tried again.
        QCOMPARE(site.requestCount("/flood"), 1);
        QCOMPARE(recorder.seen.at(1).error, QNetworkReply::NoError);
        QCOMPARE(recorder.seen.at(1).body, QByteArray("next"));
    }

    // After an aborted transfer the retry and the next request go out on fresh connections,
    // and the window's thread never waits for Qt to let go of the old ones (it may be taking
    // in a header block).
    void theWindowRunsOnThroughAbortedTries()
    {
        // Long enough for each try to reach the server on a busy machine.
        HttpEngine::setTimeout(1000);
        // Qt reports nothing until the block is whole.
        server.on("/silent", slowHeaderLines());
        // The default three tries apply, each ending after 1 s of silence while the head keeps
        // dripping.
        server.on("/next", StandInAnswer::ok("next"));
        ReplyRecorder recorder;
        EventLoopStall stall;
        stall.start();
        engine()->get(server.url("/silent"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 20000);
        // A local answer comes within seconds even on a busy machine.
        HttpEngine::setTimeout(5000);
        // /next is queued only after the silent request has been delivered.
        engine()->get(server.url("/next"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 20000);
        verifyTheLoopRanOn(stall);
        // Three requests to /silent show that each retry reached the server.
        QCOMPARE(server.requestCount("/silent"), 3);
        verifySilenceThenNext(recorder, server.url("/silent"));
    }

    // The program's end neither waits long for a network thread still taking in a head in
    // Qt nor takes it down while it runs.
    void theEndLeavesABusyNetworkThreadBehind()
    {
        // The 20 s slow head keeps the network thread busy while the engine is deleted.
        server.on("/flood", slowHeaderLines());
        ReplyRecorder recorder;
        EventLoopStall stall;
        stall.start();
        engine()->get(server.url("/flood"), &recorder, SLOT(take(QNetworkReply *)));
        // A 20 s wait for the request, then 500 ms more, so the head is partway in when the engine
        // goes.
        QVERIFY(server.waitForRequests(1, 20000));
        QTest::qWait(500);
        verifyTheLoopRanOn(stall);
        QElapsedTimer clock;
        clock.start();
        // The delete must return in under 2.5 s and deliver nothing.
        delete engine();
        const qint64 ending = clock.elapsed();
        qInfo("the end took %lld ms", ending);
        QVERIFY(recorder.seen.isEmpty());
        QVERIFY2(ending < 2500, qPrintable(QString::number(ending)));
    }

    // Qt would unpack a gzip or deflate body in its own thread, where no bound reaches:
    // every request asks for its answer unpacked, one packed all the same is refused before
    // its body is read, over HTTP and HTTPS alike, and the next request is served. A PUT
    // that names its own encodings gets the body as it came.
    void aPackedAnswerIsRefused_data()
    {
        QTest::addColumn<StandInAnswer>("answer");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<bool>("put");
        // accepts is empty for every row but one; then the engine sends "identity" and must refuse
        // any packed body.
        QTest::addColumn<QByteArray>("accepts"); // the PUT's own Accept-Encoding
        QTest::addColumn<QByteArray>("named");   // the coding the refusal names
        for (const char *encoding : {"gzip", "deflate"}) {
            // 16 MiB of zeros in 16 KiB, twice the bound of a read.
            StandInAnswer packed = StandInAnswer::packedZeros(encoding, 16 * 1024 * 1024);
            for (const bool chunked : {false, true}) {
                // `packed` is reused, so after the inner loops chunkedEncoding stays true, and the
                // PUT row for each encoding is chunked.
                packed.chunkedEncoding = chunked;
                for (const bool secure : {false, true}) {
                    // Four rows per encoding, for example "gzip, chunked, https".
                    QTest::addRow("%s, %s, %s", encoding, chunked ? "chunked" : "with length", secure ? "https" : "http")
                        << packed << secure << false << QByteArray() << QByteArray(encoding);
                }
            }
            QTest::addRow("%s, PUT", encoding) << packed << false << true << QByteArray() << QByteArray(encoding);
        }
        // The PUT names gzip in its own Accept-Encoding, so the packed body is delivered as it
        // came over HTTPS, and there is no coding to name in a refusal.
        QTest::newRow("gzip, PUT that takes gzip")
            << StandInAnswer::packedZeros("gzip", 1024 * 1024) << true << true << QByteArray("gzip") << QByteArray();
        // Packed as a transfer coding, the body would reach the requester as it came.
        StandInAnswer transfer = StandInAnswer::packedZeros("gzip", 1024 * 1024);
        // Drops the last header packedZeros added, leaving the packing named in transferEncoding.
        transfer.headers.removeLast();
        transfer.transferEncoding = "gzip, chunked";
        for (const bool secure : {false, true}) {
            QTest::addRow("gzip, chunked as transfer codings, %s", secure ? "https" : "http")
                << transfer << secure << false << QByteArray() << QByteArray("gzip");
        }
        // gzip alone as transfer coding, with no chunking, so the body runs until the connection
        // closes.
        transfer.transferEncoding = "gzip";
        QTest::newRow("gzip as transfer coding, to the connection's end")
            << transfer << false << false << QByteArray() << QByteArray("gzip");
        // Labels with no matching body; named keeps the last item after a comma, trimmed, so
        // "UTF-8, gzip" names "gzip" and "br" names "br".
        for (const char *label : {"br", "zstd", "x-gzip", "compress", "UTF-8, gzip"}) {
            StandInAnswer labelled = StandInAnswer::ok("packed bytes");
            labelled.headers.append(qMakePair(QByteArray("Content-Encoding"), QByteArray(label)));
            QTest::addRow("%s", label) << labelled << false << false << QByteArray()
                                       << QByteArray(label).split(',').last().trimmed();
        }
    }

    void aPackedAnswerIsRefused()
    {
        QFETCH(StandInAnswer, answer);
        QFETCH(bool, secure);
        QFETCH(bool, put);
        QFETCH(QByteArray, accepts);
        QFETCH(QByteArray, named);
        // this-> again reaches the member the fetched bool shadows.
        StandInServer &site = secure ? this->secure : server;
        site.on("/packed", answer);
        site.on("/next", StandInAnswer::ok("next"));
        ReplyRecorder recorder;
        if (put) {
            QNetworkRequest request(site.url("/packed"));
            request.setRawHeader("Content-Type", "application/json");
            if (!accepts.isEmpty())
                request.setRawHeader("Accept-Encoding", accepts);
            engine()->put(request, "{}", &recorder, SLOT(take(QNetworkReply *)));
        } else {
            engine()->get(site.url("/packed"), &recorder, SLOT(take(QNetworkReply *)));
        }
        engine()->get(site.url("/next"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 10000);
        // Without its own Accept-Encoding, the request is sent with "identity"; a PUT that sets
        // one is sent with that value.
        QCOMPARE(site.requests().first().header("Accept-Encoding"), accepts.isEmpty() ? QByteArray("identity") : accepts);
        const SeenReply seen = recorder.seen.first();
        if (accepts.isEmpty()) {
            QCOMPARE(seen.error, QNetworkReply::UnknownContentError);
            // The refusal names the URL and the coding in „…“ quotes, and no second try is made.
            QCOMPARE(seen.errorText, QStringLiteral("Die Antwort von %1 ist mit „%2“ gepackt, was die Anfrage nicht "
                                                    "zuließ, und wurde abgebrochen.")
                                         .arg(site.url("/packed").toString(), QString::fromLatin1(named)));
            QVERIFY(seen.body.isEmpty());
            QCOMPARE(site.requestCount("/packed"), 1);
        } else {
            QCOMPARE(seen.error, QNetworkReply::NoError);
            // Qt leaves the body packed when the request sets Accept-Encoding itself, so it must
            // equal the bytes the server sent.
            QCOMPARE(seen.body, answer.body);
        }
        QCOMPARE(recorder.seen.at(1).body, QByteArray("next"));
    }

    // A word in Content-Encoding that names no packing (servers write a charset, "none" or
    // "binary" there) is no reason to refuse a body that arrives as it is.
    void aLabelThatPacksNothingPasses_data()
    {
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<bool>("download");
        // "UTF-8", "none" and "binary" appear as read rows; only "binary" is tried as a download
        // as well.
        for (const char *label : {"UTF-8", "none", "binary"})
            QTest::addRow("%s", label) << QByteArray(label) << false;
        QTest::newRow("binary, download") << QByteArray("binary") << true;
    }

    void aLabelThatPacksNothingPasses()
    {
        QFETCH(QByteArray, label);
        QFETCH(bool, download);
        const QByteArray body = "Termine 2016\n12.03.2016 Open Cup\n";
        StandInAnswer answer = StandInAnswer::ok(body);
        answer.headers.append(qMakePair(QByteArray("Content-Encoding"), label));
        server.on("/labelled", answer);
        const QString target = downloads.filePath(QStringLiteral("labelled.txt"));
        ReplyRecorder recorder;
        if (download)
            engine()->get(server.url("/labelled"), target, &recorder, SLOT(take(QNetworkReply *)));
        else
            engine()->get(server.url("/labelled"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
        QCOMPARE(recorder.seen.first().error, QNetworkReply::NoError);
        QByteArray arrived = recorder.seen.first().body;
        if (download) {
            QFile file(target);
            QVERIFY(file.open(QIODevice::ReadOnly));
            arrived = file.readAll();
        }
        // The body arrives unchanged, whether read or written to the file.
        QCOMPARE(arrived, body);
    }

    // Attempts that time out in silence are tried again only while the pause and a new
    // attempt fit in the request's total time.
    void retriesStayWithinTheTotalTime()
    {
        // Each silent try ends after 300 ms. Ten tries would be allowed, but the 2,500 ms total
        // time leaves room for at most two with the pause between them.
        HttpEngine::setTimeout(300);
        HttpEngine::setTries(10);
        HttpEngine::setTotalTimeout(2500);
        server.on("/hang", StandInAnswer::hanging());
        ReplyRecorder recorder;
        engine()->get(server.url("/hang"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 8000);
        QCOMPARE(recorder.seen.first().error, QNetworkReply::OperationCanceledError);
        // The upper bound of two requests shows that retries stop once the pause and a new try
        // would pass the total time.
        QVERIFY(server.requestCount("/hang") >= 1);
        QVERIFY2(server.requestCount("/hang") <= 2, qPrintable(QString::number(server.requestCount("/hang"))));
    }

    void aCancelledRequestFreesTheQueueAtOnce_data()
    {
        // In flight, /hang is the first request; waiting, it sits behind the 300 ms /slow.
        QTest::addColumn<bool>("inFlight");
        QTest::newRow("in flight") << true;
        QTest::newRow("waiting") << false;
    }

    void aCancelledRequestFreesTheQueueAtOnce()
    {
        QFETCH(bool, inFlight);
        server.on("/hang", StandInAnswer::hanging());
        StandInAnswer slow = StandInAnswer::ok("slow");
        slow.delayMs = 300;
        server.on("/slow", slow);
        server.on("/next", StandInAnswer::ok("next"));
        ReplyRecorder gaveUp;
        ReplyRecorder waits;
        // The id of /hang; 0 stays only if get refused it.
        quint64 cancelled = 0;
        if (inFlight) {
            cancelled = engine()->get(server.url("/hang"), &gaveUp, SLOT(take(QNetworkReply *)));
        } else {
            engine()->get(server.url("/slow"), &waits, SLOT(take(QNetworkReply *)));
            cancelled = engine()->get(server.url("/hang"), &gaveUp, SLOT(take(QNetworkReply *)));
        }
        engine()->get(server.url("/next"), &waits, SLOT(take(QNetworkReply *)));
        // One request reached the server, so the first of the queue is in flight before cancel.
        QVERIFY(server.waitForRequests(1));
        engine()->cancel(cancelled);
        // The silence time-out (10 s, three tries) would hold the queue far longer.
        QTRY_COMPARE_WITH_TIMEOUT(waits.seen.size(), inFlight ? 1 : 2, 3000);
        QCOMPARE(waits.seen.last().body, QByteArray("next"));
        // 100 ms more show that the cancelled request never reaches its receiver later.
        QTest::qWait(100);
        QVERIFY(gaveUp.seen.isEmpty());
        // A waiting request that is cancelled never reaches the server.
        QCOMPARE(server.requestCount("/hang"), inFlight ? 1 : 0);
        QCOMPARE(engine()->queueLength(), 0);
    }

    // Headers beyond any real answer's are refused once Qt has read them; fewer, the
    // answer is taken as usual. Either way the request ends.
    void manyHeadersEndTheRequestCleanly_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("sameName");
        QTest::addColumn<bool>("refused");
        // 2,000 distinct headers come to about 40 KiB and pass; 5,000 come to about 110 KiB and
        // are refused; one name repeated 6,000 times is refused too.
        QTest::newRow("2,000 names, 40 KiB") << 2000 << false << false;
        QTest::newRow("5,000 names, 110 KiB") << 5000 << false << true;
        QTest::newRow("one name 6,000 times") << 6000 << true << true;
    }

    void manyHeadersEndTheRequestCleanly()
    {
        QFETCH(int, count);
        QFETCH(bool, sameName);
        QFETCH(bool, refused);
        StandInAnswer answer = StandInAnswer::ok("body");
        for (int i = 0; i < count; ++i) {
            const QByteArray name = sameName ? QByteArray("X-Same") : "X-Header-" + QByteArray::number(i);
            answer.headers.append(qMakePair(name, QByteArray("value-") + QByteArray::number(i)));
        }
        server.on("/headers", answer);
        server.on("/next", StandInAnswer::ok("next"));
        ReplyRecorder recorder;
        engine()->get(server.url("/headers"), &recorder, SLOT(take(QNetworkReply *)));
        engine()->get(server.url("/next"), &recorder, SLOT(take(QNetworkReply *)));
        QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 2, 10000);
        const SeenReply seen = recorder.seen.first();
        if (refused) {
            QCOMPARE(seen.error, QNetworkReply::UnknownContentError);
            // The refusal text must mention header lines ("Kopfzeilen") and the 64 KiB bound.
            QVERIFY2(seen.errorText.contains(QLatin1String("Kopfzeilen")) && seen.errorText.contains(QLatin1String("64 KiB")),
                     qPrintable(seen.errorText));
        } else {
            QCOMPARE(seen.error, QNetworkReply::NoError);
            QCOMPARE(seen.body, QByteArray("body"));
        }
        // Refused or not, the request goes out once and /next is served after it.
        QCOMPARE(server.requestCount("/headers"), 1);
        QCOMPARE(recorder.seen.at(1).body, QByteArray("next"));
    }

    // The server repeats the PIN of the request in its answer: neither the failure text
    // nor the debug log has it, not even the start of it where the text is cut short.
    void aSecretIsMaskedInEveryFormItMayBeEchoedIn_data()
    {
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("masked");
        // Every occurrence is masked with "***".
        QTest::newRow("as typed") << "4711" << "PIN 4711 falsch (4711)" << "PIN *** falsch (***)";
        // Matching ignores case: "AbC9" masks "abc9".
        QTest::newRow("letters in another case") << "AbC9" << "pin=abc9" << "pin=***";
        // The secret is trimmed before matching.
        QTest::newRow("trimmed") << " 4711 " << "PIN '4711'" << "PIN '***'";
        // The UTF-8 bytes of "ä" percent-encoded in lower-case hex.
        QTest::newRow("percent-encoded") << "12ä4" << "/games/1?pin=12%c3%a44" << "/games/1?pin=***";
        QTest::newRow("JSON-escaped") << "12ä\"4" << "{\"pin\":\"12\\u00E4\\\"4\"}" << "{\"pin\":\"***\"}";
        // "<" written as &lt; still matches.
        QTest::newRow("HTML-escaped") << "1<2" << "<p>PIN 1&lt;2</p>" << "<p>PIN ***</p>";
        QTest::newRow("nothing to mask") << "4711" << "PIN falsch" << "PIN falsch";
        // An empty secret leaves the text unchanged.
        QTest::newRow("no secret") << "" << "PIN falsch" << "PIN falsch";
    }

    void aSecretIsMaskedInEveryFormItMayBeEchoedIn()
    {
        QFETCH(QString, secret);
        QFETCH(QString, text);
        QFETCH(QString, masked);
        // maskSecrets is called directly with a list holding a single secret.
        QCOMPARE(maskSecrets(text, {secret}), masked);
    }

    void credentialsTheServerRepeatsAreMasked_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("location");
        QTest::newRow("json, 403") << 403 << QByteArray(R"({"error":"PIN Kx7Q-geheim ist falsch"})") << QByteArray();
        QTest::newRow("html, 500") << 500 << QByteArray("<html><body><p>PIN <b>Kx7Q-geheim</b> abgelehnt</p></body></html>")
                                   << QByteArray();
        // 293 'x's then a space put the PIN where the text is cut, so even the part of it before
        // the cut must not show.
        QTest::newRow("at the cut") << 401 << QByteArray(293, 'x') + " Kx7Q-geheim" << QByteArray();
        // 65,532 spaces put "Kx7Q" inside the first 64 KiB and the rest of the 11-character PIN
        // beyond it, so a PIN cut off at the read limit must still be masked.
        QTest::newRow("at the end of what is read") << 400 << QByteArray(64 * 1024 - 4, ' ') + "Kx7Q-geheim" << QByteArray();
        // The PIN comes back in a redirect target instead of the body.
        QTest::newRow("redirect target") << 302 << QByteArray() << QByteArray("/login?pin=Kx7Q-geheim");
    }

    void credentialsTheServerRepeatsAreMasked()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, location);
        HttpEngine::setTries(1);
        StandInAnswer answer = StandInAnswer::withStatus(status, body);
        if (!location.isEmpty())
            answer.headers.append(qMakePair(QByteArray("Location"), location));
        server.on("/upload", answer);
        QByteArray log;
        ReplyRecorder recorder;
        {
            // The program's debug log is active while the PUT runs and is read back before the
            // handler is restored.
            DebugLogInstalled debugLog;
            QNetworkRequest put(server.url("/upload"));
            put.setRawHeader("x-pin", "Kx7Q-geheim");
            engine()->put(put, "{}", &recorder, SLOT(take(QNetworkReply *)));
            QTRY_COMPARE_WITH_TIMEOUT(recorder.seen.size(), 1, 10000);
            log = debugLogText();
        }
        // The server receives the PIN unchanged; only the text and the log mask it.
        QCOMPARE(server.requests().first().header("x-pin"), QByteArray("Kx7Q-geheim"));
        const QString text = recorder.seen.first().errorText;
        // The status stands in the text surrounded by spaces, as in " 403 ".
        QVERIFY2(text.contains(QStringLiteral(" %1 ").arg(status)), qPrintable(text));
        // Not even the PIN's first four characters appear, in the text or in the log.
        QVERIFY2(!text.contains(QLatin1String("Kx7Q")), qPrintable(text));
        QVERIFY2(!log.contains("Kx7Q"), log.constData());
        // What the server said is still there, with the PIN masked.
        QVERIFY2(text.contains(QLatin1String("***")), qPrintable(text));
        QVERIFY2(log.contains("***"), log.constData());
    }
};

TUMO_TEST_MAIN(TestHttpEngine)
#include "tst_httpengine.moc"
