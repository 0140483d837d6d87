#include "httpengine.h"

#include "finishedreply.h"
#include "httpstatus.h"
#include "httpworker.h"
#include "invalidreply.h"
#include "webrelay.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QStringList>
#include <QThread>
#include <QUrlQuery>

#include <limits>

const char *const HttpEngine::fileNameProperty = "FILENAME";
const char *const HttpEngine::tagProperty = "TAG";
const char *const HttpEngine::requestIdProperty = "REQUEST_ID";
const char *const HttpEngine::timedOutProperty = "TIMED_OUT";
const char *const HttpEngine::sslErrorsProperty = "SSL_ERRORS";

namespace {

// The program has one web engine at a time (instance()), and the settings page sets the
// timeout and tries for every engine, also one made later: so they live beside it.
HttpEngine *current = nullptr;
int timeoutSetting = 10000;
int triesSetting = 3;
// A calendar page, the league results page or a read of the results service is a few
// hundred KiB at most; a minute is plenty for it even on a poor line.
qint64 maxBytesSetting = 8 * 1024 * 1024;
int totalTimeoutSetting = 60000;
// The installer is the one download into a file. 8 KiB/s is 64 kbit/s, an ISDN line's
// speed; a transfer slower than that for half a minute is not going to bring some tens
// of MiB, and within its total time it would hold the web queue for hours.
qint64 floorRateSetting = 8 * 1024;
int floorWindowSetting = 30000;

// What of a download's body Qt may hold while it waits to go into the part file.
const qint64 downloadBufferBytes = 1024 * 1024;
// Qt's HTTP thread hands the body over in the blocks it read (up to 384 KiB once
// decompressed) and stops short of a full read buffer when its next block does not fit.
// A body kept for the requester is read until it is more than a block past its bound,
// so that a body too large always shows as such rather than standing still.
const qint64 readBufferMargin = 512 * 1024;

const char userAgent[] = "DaGi-HttpEngine";

// What the program's end grants its network threads, all together, to end. One still busy
// in Qt after that (joining a flood of header lines) is left to the end of the process.
const int shutdownGraceMs = 1000;

QList<QSslCertificate> &trustedCertificates()
{
    static QList<QSslCertificate> list;
    return list;
}

// Headers whose values open an account or a result upload never reach the debug log.
bool carriesCredentials(const QByteArray &name)
{
    const QByteArray lower = name.toLower();
    static const QList<QByteArray> exact = {"authorization", "proxy-authorization", "cookie",
                                            "set-cookie", "x-pin", "pin"};
    if (exact.contains(lower))
        return true;
    for (const char *part : {"token", "secret", "password", "passwd", "auth", "api-key", "apikey"}) {
        if (lower.contains(part))
            return true;
    }
    return false;
}

QString operationName(QNetworkAccessManager::Operation operation)
{
    switch (operation) {
    case QNetworkAccessManager::HeadOperation: return QStringLiteral("HEAD");
    case QNetworkAccessManager::GetOperation: return QStringLiteral("GET");
    case QNetworkAccessManager::PutOperation: return QStringLiteral("PUT");
    case QNetworkAccessManager::PostOperation: return QStringLiteral("POST");
    case QNetworkAccessManager::DeleteOperation: return QStringLiteral("DEL");
    case QNetworkAccessManager::CustomOperation: return QStringLiteral("CUSTOM");
    default: return QStringLiteral("???");
    }
}

} // namespace

HttpEngine::HttpEngine()
{
    current = this;
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &HttpEngine::timeout);
    m_totalTimer.setSingleShot(true);
    connect(&m_totalTimer, &QTimer::timeout, this, &HttpEngine::totalTimeout);
    connect(&m_floorTimer, &QTimer::timeout, this, &HttpEngine::checkFloorRate);
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &HttpEngine::quit);
}

HttpEngine::~HttpEngine()
{
    quit();
}

HttpEngine *HttpEngine::instance()
{
    if (!current)
        new HttpEngine;
    return current;
}

HttpWorker *HttpEngine::worker()
{
    if (!m_worker && !m_stopped) {
        if (!m_relay)
            m_relay = WebRelay::start();
        m_worker = HttpWorker::start(m_relay);
        for (int i = m_threads.size() - 1; i >= 0; --i) {
            if (!m_threads.at(i))
                m_threads.removeAt(i);
        }
        m_threads << m_worker->thread();
        connect(m_worker, &HttpWorker::moved, this, &HttpEngine::transferMoved);
        connect(m_worker, &HttpWorker::partWritten, this, &HttpEngine::partWritten);
        connect(m_worker, &HttpWorker::ended, this, &HttpEngine::attemptEnded);
    }
    return m_worker;
}

void HttpEngine::retireWorker()
{
    if (!m_worker)
        return;
    disconnect(m_worker, nullptr, this, nullptr);
    m_worker->retire();
    m_worker = nullptr;
}

void HttpEngine::setTimeout(int ms)
{
    timeoutSetting = ms;
}

void HttpEngine::setTries(int tries)
{
    triesSetting = tries;
}

int HttpEngine::timeoutMs()
{
    return timeoutSetting;
}

int HttpEngine::tries()
{
    return triesSetting;
}

void HttpEngine::setMaxBytes(qint64 bytes)
{
    maxBytesSetting = bytes;
}

void HttpEngine::setTotalTimeout(int ms)
{
    totalTimeoutSetting = ms;
}

qint64 HttpEngine::maxBytes()
{
    return maxBytesSetting;
}

int HttpEngine::totalTimeoutMs()
{
    return totalTimeoutSetting;
}

void HttpEngine::setFloorRate(qint64 bytesPerSecond)
{
    floorRateSetting = bytesPerSecond;
}

void HttpEngine::setFloorWindow(int ms)
{
    floorWindowSetting = ms;
}

bool HttpEngine::setLimits(quint64 requestId, const HttpLimits &limits)
{
    QMutexLocker lock(&m_mutex);
    for (int i = m_active ? 1 : 0; i < m_queue.size(); ++i) {
        if (m_queue.at(i).id == requestId) {
            m_queue[i].limits = limits;
            return true;
        }
    }
    return false;
}

void HttpEngine::setTrustedCertificates(const QList<QSslCertificate> &certificates)
{
    trustedCertificates() = certificates;
}

int HttpEngine::queueLength() const
{
    QMutexLocker lock(&m_mutex);
    return m_queue.size();
}

quint64 HttpEngine::get(const QUrl &url, QObject *receiver, const char *slot, const QVariant &tag,
                        const HttpLimits &limits)
{
    return get(url, QString(), receiver, slot, tag, limits);
}

quint64 HttpEngine::get(const QUrl &url, const QString &saveAs, QObject *receiver, const char *slot,
                        const QVariant &tag, const HttpLimits &limits)
{
    HttpRequest request;
    request.operation = Get;
    request.saveAs = saveAs;
    request.receiver = receiver;
    request.slot = slot;
    request.tag = tag;
    request.limits = limits;
    if (!saveAs.isEmpty() && !prepareDownload(saveAs))
        return 0;
    request.request = QNetworkRequest(url);
    request.request.setRawHeader("User-Agent", userAgent);
    if (!checkReceiver(request, "get"))
        return 0;
    return enqueue(request, "get");
}

quint64 HttpEngine::put(const QNetworkRequest &networkRequest, const QByteArray &data, QObject *receiver,
                        const char *slot, const QVariant &tag, const HttpLimits &limits)
{
    HttpRequest request;
    request.operation = Put;
    request.request = networkRequest;
    request.data = data;
    request.receiver = receiver;
    request.slot = slot;
    request.tag = tag;
    request.limits = limits;
    if (!checkReceiver(request, "put"))
        return 0;
    return enqueue(request, "put");
}

quint64 HttpEngine::post(const QUrl &url, const QByteArray &data)
{
    HttpRequest request;
    request.operation = Post;
    request.data = data;
    request.request = QNetworkRequest(url);
    request.request.setRawHeader("User-Agent", userAgent);
    request.request.setHeader(QNetworkRequest::ContentTypeHeader,
                              QStringLiteral("application/x-www-form-urlencoded"));
    return enqueue(request, "post");
}

quint64 HttpEngine::post(const QUrl &url, const QUrlQuery &query)
{
    return post(url, query.toString(QUrl::PrettyDecoded).toUtf8());
}

bool HttpEngine::checkReceiver(HttpRequest &request, const char *what)
{
    if (!request.receiver || !request.slot) {
        request.receiver = nullptr;
        request.slot = nullptr;
        return true;
    }
    if (!QMetaObject::checkConnectArgs("2finished(QNetworkReply *)", request.slot)) {
        qDebug("HttpEngine::%s: receiver method is not compatible, ignoring request", what);
        return false;
    }
    connect(request.receiver, &QObject::destroyed, this, &HttpEngine::objectDeleted, Qt::UniqueConnection);
    return true;
}

quint64 HttpEngine::enqueue(HttpRequest request, const char *what)
{
    qDebug().noquote() << QStringLiteral("HttpEngine::%1").arg(QLatin1String(what))
                       << request.request.url().toString(QUrl::RemoveUserInfo);
    bool wasEmpty;
    {
        QMutexLocker lock(&m_mutex);
        request.id = m_nextId++;
        wasEmpty = m_queue.isEmpty();
        m_queue.append(request);
    }
    const quint64 id = request.id;
    if (wasEmpty) {
        m_tryCount = 0;
        sendFromQueue();
    }
    return id;
}

void HttpEngine::dequeue()
{
    QMutexLocker lock(&m_mutex);
    if (!m_queue.isEmpty())
        m_queue.removeFirst();
    m_tryCount = 0;
}

void HttpEngine::clearQueue()
{
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
}

void HttpEngine::sendFromQueue()
{
    HttpRequest head;
    bool taken = false;
    {
        QMutexLocker lock(&m_mutex);
        if (m_active) {
            lock.unlock();
            qDebug(">>>>>>>>>>>  HttpEngine::sendFromQueue  called, while active <<<<<<<<<<<<<<<<<<");
            return;
        }
        if (!m_queue.isEmpty()) {
            head = m_queue.first();
            m_active = true;
            taken = true;
        }
    }
    if (!prepareDownload(head.saveAs)) {
        dequeue();
        m_active = false;
        QTimer::singleShot(100, this, &HttpEngine::sendFromQueue);
        return;
    }
    if (!taken || m_stopped)
        return;
    if (m_checkEnabled)
        readAccessSetting();
    m_secrets = credentialValues(head.request);

    if (!m_enabled) {
        auto *refusal = new InvalidReply(head.request.url());
        refusal->setProperty(fileNameProperty, head.saveAs);
        refusal->setProperty(requestIdProperty, head.id);
        m_reply = refusal;
        m_tryCount = triesSetting;
        httpResponse(refusal);
        return;
    }

    QNetworkRequest request = head.request;
    // A redirect comes back to the requester as a failure and is never followed: an upload
    // and its PIN go to the address asked and to no other. Set on every request, so that
    // no default of Qt's decides it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Qt unpacks a gzip or deflate body in its network thread, block by block and each
    // block whole, so that a small packed body grows there by gigabytes before any bound
    // here sees a byte of it. Qt leaves alone a request that names its encodings, and
    // the body of its answer as it came: an answer packed all the same is refused
    // (checkAnswerHead), so that every bound counts what is really held.
    if (!request.hasRawHeader("Accept-Encoding"))
        request.setRawHeader("Accept-Encoding", "identity");
    QUrl url = request.url();
    if (url.scheme().isEmpty()) {
        url.setScheme(QStringLiteral("file"));
        request.setUrl(url);
    }
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0) {
        // The certificate is checked and old protocol versions are refused; a failure
        // ends the request with an error, it is never passed over.
        QSslConfiguration tls = request.sslConfiguration();
        tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
        tls.setProtocol(QSsl::TlsV1_2OrLater);
        if (!trustedCertificates().isEmpty())
            tls.addCaCertificates(trustedCertificates());
        request.setSslConfiguration(tls);
    }

    // The total time counts from the request's first attempt: a retry gets what is left.
    if (m_deadlineFor != head.id) {
        m_deadlineFor = head.id;
        m_totalMs = head.limits.totalMs > 0 ? head.limits.totalMs : totalTimeoutSetting;
        m_deadline.setRemainingTime(m_totalMs);
    }
    HttpAttempt attempt;
    attempt.id = ++m_attemptSerial;
    attempt.requestId = head.id;
    attempt.operation = head.operation == Post  ? QNetworkAccessManager::PostOperation
                        : head.operation == Put ? QNetworkAccessManager::PutOperation
                                                : QNetworkAccessManager::GetOperation;
    attempt.request = request;
    attempt.data = head.data;
    attempt.saveAs = head.saveAs;
    m_maxBytes = head.limits.maxBytes > 0 ? head.limits.maxBytes : maxBytesSetting;
    attempt.maxBytes = m_maxBytes;
    // Qt's HTTP thread reads no further from the server while the reply's read buffer is
    // full. A body kept for the requester may fill it past its bound, which shows that it
    // is too large; a download's body moves on into its part file.
    attempt.readBuffer = head.saveAs.isEmpty() ? m_maxBytes + readBufferMargin : downloadBufferBytes;

    m_attempt = attempt;
    m_received = 0;
    worker()->send(attempt);
    logRequest(head);
    m_timer.start(timeoutSetting);
    m_totalTimer.start(int(qBound<qint64>(1, m_deadline.remainingTime(), std::numeric_limits<int>::max())));
    m_floorMark = 0;
    if (!head.saveAs.isEmpty() && floorRateSetting > 0 && floorWindowSetting > 0)
        m_floorTimer.start(floorWindowSetting);
}

void HttpEngine::logRequest(const HttpRequest &request) const
{
    const QString url = request.request.url().toString(QUrl::RemoveUserInfo);
    qDebug().noquote() << operationName(m_attempt.operation) << url;
    const QList<QByteArray> headers = request.request.rawHeaderList();
    for (const QByteArray &name : headers) {
        const QByteArray value = carriesCredentials(name) ? QByteArray("***") : request.request.rawHeader(name);
        qDebug().noquote() << QString::fromLatin1(name + '=' + value);
    }
    if (!request.data.isEmpty() || request.request.header(QNetworkRequest::ContentTypeHeader).isValid()) {
        qDebug("-----  content ---------");
        qDebug().noquote() << QString::fromUtf8(request.data);
    }
}

void HttpEngine::timeout()
{
    qDebug("HttpEngine::timeout() attempt=%llu", static_cast<unsigned long long>(m_attempt.id));
    if (m_attempt.id)
        refuse(silenceText(m_attempt.request.url(), timeoutSetting), true, false);
}

void HttpEngine::totalTimeout()
{
    qDebug("HttpEngine::totalTimeout() attempt=%llu", static_cast<unsigned long long>(m_attempt.id));
    if (m_attempt.id)
        refuse(tooSlowText(m_attempt.request.url(), m_totalMs), true);
}

void HttpEngine::checkFloorRate()
{
    if (!m_attempt.id)
        return;
    if (m_received - m_floorMark < floorRateSetting * floorWindowSetting / 1000) {
        refuse(belowFloorText(m_attempt.request.url(), floorRateSetting), true);
        return;
    }
    m_floorMark = m_received;
}

void HttpEngine::progress()
{
    m_timer.start(timeoutMs());
}

void HttpEngine::transferMoved(quint64 attempt, qint64 receivedBytes)
{
    if (attempt != m_attempt.id)
        return;
    m_received = receivedBytes;
    progress();
}

void HttpEngine::partWritten(quint64 attempt, const QString &fileName, qint64 writtenBytes)
{
    if (attempt == m_attempt.id)
        emit downloadProgress(fileName, writtenBytes);
}

void HttpEngine::refuse(const QString &text, bool timedOut, bool final)
{
    // The attempt ends here and now, whatever Qt is still doing for it in the network
    // thread: that thread is told to abort it and left to end by itself.
    if (!text.isEmpty())
        qDebug().noquote() << "HttpEngine: transfer ended:" << text;
    retireWorker();
    auto *reply = new FinishedReply(m_attempt.request, m_attempt.operation, QNetworkReply::OperationCanceledError,
                                    QStringLiteral("Operation canceled"));
    if (!text.isEmpty())
        reply->setProperty(final ? HttpWorker::refusalProperty : HttpWorker::attemptFailureProperty, text);
    if (timedOut)
        reply->setProperty(timedOutProperty, true);
    reply->setProperty(fileNameProperty, m_attempt.saveAs);
    reply->setProperty(requestIdProperty, m_attempt.requestId);
    m_reply = reply;
    httpResponse(reply);
}

QStringList HttpEngine::credentialValues(const QNetworkRequest &request)
{
    QStringList values;
    const QList<QByteArray> headers = request.rawHeaderList();
    for (const QByteArray &name : headers) {
        const QString value = QString::fromUtf8(request.rawHeader(name)).trimmed();
        if (carriesCredentials(name) && !value.isEmpty())
            values << value;
    }
    return values;
}

void HttpEngine::objectDeleted(QObject *object)
{
    qDebug("object %p will be deleted now", static_cast<void *>(object));
    withdraw(object);
}

void HttpEngine::withdraw(QObject *object)
{
    if (!object)
        return;
    QMutexLocker lock(&m_mutex);
    // Only the request in flight must stay at the head until its reply comes.
    if (m_active && !m_queue.isEmpty() && m_queue.first().receiver == object) {
        qDebug("resetting receiver for current request ...");
        m_queue.first().receiver = nullptr;
        m_tryCount = triesSetting;
    }
    for (int i = 0; i < m_queue.size();) {
        if (m_queue.at(i).receiver == object) {
            qDebug("removing request (%d) ...", i);
            m_queue.removeAt(i);
            if (i == 0)
                m_tryCount = 0;
        } else {
            ++i;
        }
    }
}

void HttpEngine::cancel(quint64 requestId)
{
    if (requestId == 0)
        return;
    bool inFlight = false;
    {
        QMutexLocker lock(&m_mutex);
        for (int i = 0; i < m_queue.size(); ++i) {
            if (m_queue.at(i).id != requestId)
                continue;
            if (i == 0 && m_active) {
                m_queue.first().receiver = nullptr;
                m_tryCount = triesSetting;
                inFlight = m_attempt.id != 0;
            } else {
                m_queue.removeAt(i);
                if (i == 0)
                    m_tryCount = 0;
            }
            break;
        }
    }
    // Outside the lock: the attempt ends at once, and its end moves the queue on.
    if (inFlight)
        refuse(QString(), false, false);
}

void HttpEngine::quit()
{
    qDebug("HttpEngine::quit()");
    if (current == this) {
        current = nullptr;
        // Nobody reaches this engine any more (instance() makes a new one); it goes once
        // the caller is done with it.
        deleteLater();
    }
    restoreAccessSetting();
    clearQueue();
    m_timer.stop();
    m_totalTimer.stop();
    m_floorTimer.stop();
    m_reply = nullptr;
    m_attempt = HttpAttempt();
    m_stopped = true;
    retireWorker();
    // Every connection still open is cut: a network thread busy in Qt runs dry and ends.
    if (m_relay) {
        m_relay->stop();
        m_relay.reset();
    }
    QDeadlineTimer grace(shutdownGraceMs);
    for (const QPointer<QThread> &thread : qAsConst(m_threads)) {
        // One that is done goes now; one still busy deletes itself when it has ended.
        if (thread && thread->wait(grace))
            delete thread.data();
    }
    m_threads.clear();
}
