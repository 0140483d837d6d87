#ifndef HTTPENGINE_H
#define HTTPENGINE_H

#include "httpattempt.h"
#include "httprequest.h"
#include "replyparcel.h"

#include <QDeadlineTimer>
#include <QList>
#include <QPointer>
#include <QMutex>
#include <QObject>
#include <QSslCertificate>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>

#include <memory>

class FinishedReply;
class HttpWorker;
class QNetworkReply;
class QThread;
class QUrlQuery;
class WebRelay;

// The one queue through which every web request of the process goes. Requests are sent
// one at a time, in the order they came; a transfer that stays silent for the time-out
// is aborted (its failure names the address and the time-out), a failure is tried again
// (three attempts, not for a 3xx or 4xx answer), and the finished reply is handed to the
// slot its requester named. A download is written into "<file>.part" while it arrives
// and renamed when it is complete.
//
// Only an HTTP status of 200 to 299 is a success. Any other answer, a redirect included
// (redirects are never followed), is delivered as a failure whose German text gives the
// status, the server's own words and, for a redirect, the address it points to; its body
// never reaches a download's file.
//
// Web access can be switched off per user (setting HTTP_enabled): then every request is
// answered at once with an error, and nothing leaves the machine. Because the network
// start-up has been known to crash on some systems, the setting is held at false while
// the first transfer of a run is under way; a crash there keeps web access off at the
// next start.
//
// HTTPS always verifies the server's certificate and needs TLS 1.2 or later.
//
// The network is never touched in the window's thread: Qt's network access manager and
// its replies live in a thread of the engine's own (HttpWorker), which also checks each
// answer as it arrives and writes a download's part file. The engine stays in the
// window's thread with the queue, the retries, the time-outs, the web-access setting and
// the prompts, and hands each requester a finished reply made from what the network
// thread saw (FinishedReply), through the same slots and signal. It never waits for that
// thread: a transfer it gives up (its time is up, it stays silent, it is cancelled) ends
// at once, the next request goes out on a fresh network thread, and the old one is told
// to abort and is left to end by itself. After any aborted transfer the next request
// likewise goes out on a fresh thread with fresh connections, so that nothing Qt may
// still be doing for the aborted one (taking in a flood of header lines, which it does
// not give up halfway) holds the next one up. The network threads reach every host
// through the engine's relay (WebRelay), which holds back what a server sends beyond the
// transfer's bounds before Qt sees it (a head Qt could take minutes to join among them)
// and cuts the connections of a retired thread beneath Qt, so that the thread runs dry
// and ends. When the program ends, every connection is cut; a network thread still busy
// in Qt gets a short grace and is then left to the end of the process.
//
// Every answer is bounded (HttpLimits, per request or the engine's defaults): a body that
// announces or brings more bytes than its bound, a header block larger than 64 KiB and a
// request that is not done within its total time (all its attempts together; the
// time-out above bounds only the silence) are aborted at once and delivered as a failure
// that names the address and the bound; so is a download into a file that moves less than
// the floor rate over a window (8 KiB/s over 30 s). Such a failure is not tried again,
// and a download leaves no file. While it arrives, Qt holds no more of a body in memory
// than its bound and half a MiB (a download no more than 1 MiB at a time, which goes into
// the part file).
//
// Every request asks for its answer unpacked (Accept-Encoding: identity), unless a PUT
// names its own encodings: Qt would unpack a gzip or deflate body in its own thread, where
// no bound reaches, while a request that names its encodings gets the body as it came. An
// answer packed all the same (a coding that packs, named as its Content-Encoding or its
// Transfer-Encoding) is refused; any other label on a body that arrives as it is (servers
// write "UTF-8" or "binary" there) passes.
//
// The values of the request's credential headers (a PIN) never reach the log or a
// failure text, even when the server repeats them in its answer.
//
// Each reply carries the dynamic properties FILENAME (the download target), TAG (the
// requester's mark), REQUEST_ID (the value get() and put() returned) and, after a
// time-out, TIMED_OUT. A refused certificate is delivered as SslHandshakeFailedError with
// a German text that names the host and the reasons (SSL_ERRORS).
class HttpEngine : public QObject
{
    Q_OBJECT

public:
    enum Operation { Get = 1, Post = 2, Put = 3 };

    static HttpEngine *instance();
    ~HttpEngine() override;

    // Queue a GET; with `saveAs` the body goes into that file. `slot` is written
    // SLOT(name(QNetworkReply *)). Returns the request's ID, 0 when nothing was queued.
    quint64 get(const QUrl &url, const QString &saveAs, QObject *receiver, const char *slot,
                const QVariant &tag = QVariant(), const HttpLimits &limits = HttpLimits());
    quint64 get(const QUrl &url, QObject *receiver, const char *slot, const QVariant &tag = QVariant(),
                const HttpLimits &limits = HttpLimits());
    // Queue a PUT of `data`; the request goes out with exactly its own headers, and with
    // Accept-Encoding: identity when it names no encodings itself.
    quint64 put(const QNetworkRequest &request, const QByteArray &data, QObject *receiver,
                const char *slot, const QVariant &tag = QVariant(), const HttpLimits &limits = HttpLimits());
    // Queue a form POST; its reply comes out through finished().
    quint64 post(const QUrl &url, const QByteArray &data);
    quint64 post(const QUrl &url, const QUrlQuery &query);

    static void setTimeout(int ms);
    static void setTries(int tries);
    static int timeoutMs();
    static int tries();
    // The bounds of a request that gives none of its own: 8 MiB of body (pages and JSON
    // reads) and 60 s in all.
    static void setMaxBytes(qint64 bytes);
    static void setTotalTimeout(int ms);
    static qint64 maxBytes();
    static int totalTimeoutMs();
    // The slowest a download into a file may be: bytes per second, judged over each window
    // of its transfer (8 KiB/s over 30 s).
    static void setFloorRate(qint64 bytesPerSecond);
    static void setFloorWindow(int ms);
    // Gives a request that has not gone out yet new bounds (a download whose size has
    // become known); false when it is not waiting in the queue.
    bool setLimits(quint64 requestId, const HttpLimits &limits);

    // Certificate authorities trusted beside the system's (tests trust their own).
    static void setTrustedCertificates(const QList<QSslCertificate> &certificates);

    // Clears a download target and its part file; false, after telling the user, when
    // something is in the way that can't be removed. An empty name passes.
    bool prepareDownload(const QString &fileName);

    // Forgets the requests of `receiver`: those waiting are removed, the one in flight is
    // not tried again and its reply reaches no one.
    void withdraw(QObject *receiver);
    // Gives one request up (the ID get() or put() returned): waiting, it is removed; in
    // flight, it is aborted at once and its reply reaches no one, so that the next request
    // goes out without waiting for it.
    void cancel(quint64 requestId);

    // Requests waiting, the one in flight included.
    int queueLength() const;
    bool isEnabled() const { return m_enabled; }
    // Whether the user has switched web access off, as the next request would find it:
    // what the last send read, or the stored setting when it is to be read again. Code
    // that reaches out without the queue (connection tests) asks this first.
    bool accessSwitchedOff() const;
    static bool webAccessOff() { return instance()->accessSwitchedOff(); }

    static const char *const fileNameProperty;
    static const char *const tagProperty;
    static const char *const requestIdProperty;
    static const char *const timedOutProperty;
    static const char *const sslErrorsProperty;

signals:
    void finished(QNetworkReply *reply);
    void downloadProgress(QString filename, qint64 size);

public slots:
    // Asks whether web access may be used and stores the answer.
    void enableHttp();
    // Ends the attempt in flight with `reply`, made in this thread; any other reply is
    // dropped.
    void httpResponse(QNetworkReply *reply);
    // The transfer in flight moved: its silence time-out begins anew.
    void progress();
    void timeout();
    void sendFromQueue();
    void objectDeleted(QObject *object);
    void quit();

private:
    HttpEngine();

    quint64 enqueue(HttpRequest request, const char *what);
    bool checkReceiver(HttpRequest &request, const char *what);
    void dequeue();
    void clearQueue();
    void readAccessSetting();
    void totalTimeout();
    void checkFloorRate();
    void refuse(const QString &text, bool timedOut, bool final = true);
    static QStringList credentialValues(const QNetworkRequest &request);
    void restoreAccessSetting();
    bool finishDownload(const QString &name, QString *failure);
    void deliver(QNetworkReply *reply, const HttpRequest &head);
    void logRequest(const HttpRequest &request) const;
    HttpWorker *worker();
    void retireWorker();
    void transferMoved(quint64 attempt, qint64 receivedBytes);
    void partWritten(quint64 attempt, const QString &fileName, qint64 writtenBytes);
    void attemptEnded(quint64 attempt, const ReplyParcel &parcel);

    QList<HttpRequest> m_queue;
    mutable QMutex m_mutex;
    bool m_stopped = false; // after quit(): nothing goes out any more
    // The network thread that takes the next attempt, and every one started that may not
    // have ended yet.
    HttpWorker *m_worker = nullptr;
    QList<QPointer<QThread>> m_threads;
    // The relay every network thread reaches the hosts through, started with the first.
    std::shared_ptr<WebRelay> m_relay;
    // The attempt in flight (an ID of 0: none) and the reply that ends it while that is
    // handled.
    HttpAttempt m_attempt;
    quint64 m_attemptSerial = 0;
    FinishedReply *m_reply = nullptr;
    int m_tryCount = 0;
    QTimer m_timer;
    // The total time of the request at the head: its deadline counts from its first
    // attempt, so that retries stay within it.
    QTimer m_totalTimer;
    QDeadlineTimer m_deadline;
    quint64 m_deadlineFor = 0;
    int m_totalMs = 0;
    // A download's floor rate: a window's timer, what had come when the window began and
    // what has come.
    QTimer m_floorTimer;
    qint64 m_floorMark = 0;
    qint64 m_received = 0;
    // The attempt in flight: its body bound and the values of its credential headers.
    qint64 m_maxBytes = 0;
    QStringList m_secrets;
    bool m_active = false;
    bool m_enabled = true;
    bool m_checkEnabled = true;
    // The false mark is in the settings and the value read before waits to be put back.
    bool m_guardPending = false;
    quint64 m_nextId = 1;
};

#endif // HTTPENGINE_H
