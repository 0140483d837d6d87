#include "httpworker.h"

#include "finishedreply.h"
#include "httpengine.h"
#include "httpstatus.h"
#include "webrelay.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QSslError>
#include <QThread>
#include <QTimer>

const char *const HttpWorker::refusalProperty = "REFUSED";
const char *const HttpWorker::attemptFailureProperty = "ATTEMPT_FAILED";

namespace {

// Qt's network access manager waits this long for its own network thread when it goes.
// One still busy then is left to delete itself through the manager's thread once it has
// ended: that thread waits for it, up to a bound.
const qint64 qtThreadWaitMs = 5000;
const int lingerMs = 10 * 60 * 1000;

// A real answer's header block is a few hundred bytes; web servers refuse requests whose
// header fields pass 8 to 16 KiB. Qt joins repeated names, so names and values are counted.
const qint64 maxHeaderBytes = 64 * 1024;

// Over https the relay holds an answer at the head bound before Qt has read a head, as it
// holds the start of every body larger than that until Qt has read the head before it:
// a head that Qt has not read a while after is taken as beyond the bound. Qt reads a real
// head in a millisecond, and the most lines the bound holds in about a second.
const int heldHeadGraceMs = 1000;

// Sends through the relay what Qt would send directly. A proxy the system names (http_proxy
// and the like, or the desktop's settings) is taken as Qt would take it, without the relay;
// Qt never takes one for 127.0.0.1 or localhost.
class RelayProxyFactory : public QNetworkProxyFactory
{
public:
    explicit RelayProxyFactory(const QNetworkProxy &relay) : relay(relay) {}

    QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery &query) override
    {
        QList<QNetworkProxy> proxies = QNetworkProxyFactory::proxyForQuery(query);
        for (QNetworkProxy &proxy : proxies) {
            if (proxy.type() == QNetworkProxy::NoProxy || proxy.type() == QNetworkProxy::DefaultProxy)
                proxy = relay;
        }
        if (proxies.isEmpty())
            proxies << relay;
        return proxies;
    }

private:
    const QNetworkProxy relay;
};

} // namespace

HttpWorker::HttpWorker() = default;

HttpWorker::~HttpWorker() = default;

HttpWorker *HttpWorker::start(const std::shared_ptr<WebRelay> &relay)
{
    qRegisterMetaType<ReplyParcel>();
    auto *thread = new QThread;
    thread->setObjectName(QStringLiteral("HttpWorker"));
    auto *worker = new HttpWorker;
    worker->m_home = QThread::currentThread();
    worker->m_relay = relay;
    if (relay) {
        // Under the relay's lock, which its closing in retire() takes too: the worker is
        // there as long as the session is.
        worker->m_session = relay->openSession([worker](quint64 attempt, WebRelay::HeadBound bound) {
            QMetaObject::invokeMethod(worker, [worker, attempt, bound] { worker->headAtBound(attempt, bound); },
                                      Qt::QueuedConnection);
        });
    }
    worker->moveToThread(thread);
    // The worker goes in its own thread as that ends; the thread object in the window's.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return worker;
}

QString HttpWorker::partName(const QString &fileName)
{
    return fileName + QStringLiteral(".part");
}

void HttpWorker::send(const HttpAttempt &attempt)
{
    QMetaObject::invokeMethod(this, [this, attempt] { begin(attempt); }, Qt::QueuedConnection);
}

void HttpWorker::retire()
{
    {
        QMutexLocker lock(&m_lock);
        m_retired = true;
    }
    // Qt's network thread may be taking in an answer for as long as bytes come, deaf to an
    // abort: its connections are cut beneath it.
    if (m_relay)
        m_relay->closeSession(m_session);
    QMetaObject::invokeMethod(this, &HttpWorker::shutDown, Qt::QueuedConnection);
}

bool HttpWorker::isRetired()
{
    QMutexLocker lock(&m_lock);
    return m_retired;
}

void HttpWorker::begin(const HttpAttempt &attempt)
{
    if (isRetired())
        return;
    // Made at the first attempt: Qt's network access manager loads the bearer plugins
    // and waits for their first look at the network.
    if (!m_manager) {
        m_manager = new QNetworkAccessManager(this);
        if (m_relay)
            m_manager->setProxyFactory(new RelayProxyFactory(m_relay->proxy(m_session)));
        connect(m_manager, &QNetworkAccessManager::finished, this, &HttpWorker::replyFinished);
    }
    m_attempt = attempt;
    m_movedBytes = 0;
    m_failureBody.clear();
    m_sslErrors.clear();
    m_refusal.clear();
    m_attemptFailure.clear();
    m_headSeen = false;
    if (m_relay)
        m_relayAttempt = m_relay->beginAttempt(m_session, attempt.maxBytes, attempt.readBuffer);
    switch (attempt.operation) {
    case QNetworkAccessManager::PostOperation: m_reply = m_manager->post(attempt.request, attempt.data); break;
    case QNetworkAccessManager::PutOperation: m_reply = m_manager->put(attempt.request, attempt.data); break;
    default: m_reply = m_manager->get(attempt.request); break;
    }
    m_reply->setReadBufferSize(attempt.readBuffer);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &HttpWorker::checkAnswerHead);
    // Qt signals download progress at most every 100 ms, but every arrival of data with
    // readyRead: a full read buffer must be noticed at once.
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpWorker::progress);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &HttpWorker::progress);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &HttpWorker::progress);
    connect(m_reply, &QNetworkReply::sslErrors, this, [this](const QList<QSslError> &errors) {
        // Never ignored: the handshake fails, and the reasons go with the reply.
        for (const QSslError &error : errors) {
            qWarning().noquote() << "HttpEngine: certificate refused:" << error.errorString();
            m_sslErrors << error.errorString();
        }
    });
}

void HttpWorker::checkAnswerHead()
{
    if (!m_reply || sender() != m_reply || m_reply->isFinished() || isRetired())
        return;
    m_headSeen = true;
    // Told again now that Qt's HTTP thread has the request for sure: the read buffer of
    // an upload is set before its transfer has begun, which the HTTP thread never learns.
    m_reply->setReadBufferSize(m_attempt.readBuffer);
    // The relay can't see where an encrypted head ends; the body may come now.
    if (m_relay)
        m_relay->headSeen(m_session);
    qint64 headerBytes = 0;
    const QList<QNetworkReply::RawHeaderPair> headers = m_reply->rawHeaderPairs();
    for (const QNetworkReply::RawHeaderPair &header : headers)
        headerBytes += header.first.size() + header.second.size();
    if (headerBytes > maxHeaderBytes) {
        refuse(headersTooLargeText(m_reply->url(), maxHeaderBytes), true);
        return;
    }
    if (hasFailureStatus(m_reply))
        return;
    const QByteArray packing = unaskedEncoding(m_reply);
    if (!packing.isEmpty()) {
        refuse(unaskedEncodingText(m_reply->url(), packing), true);
        return;
    }
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() > m_attempt.maxBytes)
        refuse(tooLargeText(m_reply->url(), m_attempt.maxBytes), true);
}

void HttpWorker::headAtBound(quint64 relayAttempt, WebRelay::HeadBound bound)
{
    if (!m_reply || m_reply->isFinished() || relayAttempt != m_relayAttempt || m_headSeen || isRetired())
        return;
    if (bound == WebRelay::HeadBound::Held) {
        QTimer::singleShot(heldHeadGraceMs, m_reply,
                           [this, relayAttempt] { headAtBound(relayAttempt, WebRelay::HeadBound::Refused); });
        return;
    }
    // Final, as for a header block refused once Qt has read it: it would pass the bound again.
    refuse(headersTooLargeText(m_reply->url(), maxHeaderBytes), true);
}

void HttpWorker::progress()
{
    if (!m_reply || sender() != m_reply || isRetired())
        return;
    emit moved(m_attempt.id, receivedBytes());
    if (m_reply->error() != QNetworkReply::NoError)
        return;
    const bool statusFailed = hasFailureStatus(m_reply);
    if (statusFailed)
        keepFailureStart(m_reply);
    if (receivedBytes() > m_attempt.maxBytes) {
        refuse(tooLargeText(m_reply->url(), m_attempt.maxBytes), true);
        return;
    }
    if (statusFailed || m_attempt.saveAs.isEmpty() || m_reply->bytesAvailable() < 4096)
        return;
    const qint64 written = appendToPart(m_reply);
    if (written >= 0) {
        m_movedBytes += written;
        // What went into the part file makes room for as much again.
        if (m_relay)
            m_relay->taken(m_session, m_movedBytes);
        emit partWritten(m_attempt.id, m_attempt.saveAs, m_movedBytes);
    } else {
        qDebug("writing part. failed ");
        refuse(QCoreApplication::translate("HttpEngine", "Die Datei %1 konnte nicht geschrieben werden.")
                   .arg(partName(m_attempt.saveAs)),
               false);
    }
}

void HttpWorker::refuse(const QString &text, bool final)
{
    qDebug().noquote() << "HttpEngine: transfer ended:" << text;
    (final ? m_refusal : m_attemptFailure) = text;
    // The abort ends the reply at once; its end hands the failure over.
    m_reply->abort();
}

void HttpWorker::keepFailureStart(QNetworkReply *reply)
{
    // The server's explanation of a failure: its start is all that is read of it, the
    // rest is passed over as it comes, so that it never fills the read buffer.
    const QByteArray bytes = reply->readAll();
    m_movedBytes += bytes.size();
    if (m_failureBody.size() < failureBodyBytes)
        m_failureBody += bytes.left(failureBodyBytes - m_failureBody.size());
    if (m_relay)
        m_relay->taken(m_session, m_movedBytes);
}

qint64 HttpWorker::receivedBytes() const
{
    return m_movedBytes + (m_reply ? m_reply->bytesAvailable() : 0);
}

qint64 HttpWorker::appendToPart(QNetworkReply *reply)
{
    // Under the lock: once the window's thread has retired the worker, it may remove the
    // part file, and nothing brings it back.
    QMutexLocker lock(&m_lock);
    if (m_retired)
        return 0;
    QFile part(partName(m_attempt.saveAs));
    if (!part.open(QIODevice::WriteOnly | QIODevice::Append))
        return -1;
    const QByteArray bytes = reply->readAll();
    if (part.write(bytes) != bytes.size() || !part.flush())
        return -1;
    return bytes.size();
}

void HttpWorker::finishPart(QNetworkReply *reply)
{
    const QString part = partName(m_attempt.saveAs);
    qDebug().noquote() << "FINALE saveAs" << m_attempt.saveAs << reply->bytesAvailable() << reply->size();
    const qint64 written = appendToPart(reply);
    if (written < 0) {
        m_attemptFailure =
            QCoreApplication::translate("HttpEngine", "Die Datei %1 konnte nicht geschrieben werden.").arg(part);
        return;
    }
    m_movedBytes += written;
    if (m_movedBytes > m_attempt.maxBytes) {
        m_refusal = tooLargeText(reply->url(), m_attempt.maxBytes);
        return;
    }
    // A connection that closes early leaves fewer bytes than announced; such a file is
    // not complete and must not take the target's name.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && QFileInfo(part).size() != announced.toLongLong())
        m_attemptFailure = QCoreApplication::translate("HttpEngine", "Die Datei %1 ist unvollständig angekommen.")
                               .arg(QFileInfo(m_attempt.saveAs).fileName());
}

void HttpWorker::replyFinished(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply != m_reply)
        return;
    m_reply = nullptr;
    if (isRetired())
        return;
    const bool statusFailed = hasFailureStatus(reply);
    QByteArray body;
    if (m_refusal.isEmpty() && statusFailed) {
        // The body of such an answer is the server's explanation, never the file asked for.
        if (reply->isReadable())
            keepFailureStart(reply);
        body = m_failureBody;
    } else if (m_refusal.isEmpty() && m_attemptFailure.isEmpty() && reply->error() == QNetworkReply::NoError) {
        if (m_attempt.saveAs.isEmpty())
            body = reply->readAll();
        else
            finishPart(reply);
    }
    // The head of an answer ended early is not handed on: a header block beyond its bound
    // would cost the window's thread what it cost here.
    const bool complete = m_refusal.isEmpty() && m_attemptFailure.isEmpty();
    auto *finished = new FinishedReply(reply, body, complete);
    finished->setProperty(HttpEngine::fileNameProperty, m_attempt.saveAs);
    finished->setProperty(HttpEngine::requestIdProperty, m_attempt.requestId);
    if (!m_refusal.isEmpty())
        finished->setProperty(refusalProperty, m_refusal);
    if (!m_attemptFailure.isEmpty())
        finished->setProperty(attemptFailureProperty, m_attemptFailure);
    if (!m_sslErrors.isEmpty())
        finished->setProperty(HttpEngine::sslErrorsProperty, m_sslErrors);
    QMutexLocker lock(&m_lock);
    if (m_retired) {
        delete finished;
        return;
    }
    finished->moveToThread(m_home);
    emit ended(m_attempt.id, ReplyParcel(finished));
}

void HttpWorker::shutDown()
{
    if (m_reply) {
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
    }
    // Qt waits here for its own network thread, never in the window's thread.
    QElapsedTimer waited;
    waited.start();
    delete m_manager;
    m_manager = nullptr;
    if (waited.elapsed() >= qtThreadWaitMs - 1000) {
        // Qt may have given up on it (it takes in a flood of header lines for as long as
        // they come; the relay cuts the connections beneath it, so this is left for a
        // worker without a relay, or a head of the relay's bound that Qt is still joining):
        // its thread object is then deleted through this thread's event loop once that
        // thread has ended, and would be lost with this thread. This thread stays, idle,
        // for the while such a flood may last.
        QTimer::singleShot(lingerMs, this, [this] { thread()->quit(); });
        return;
    }
    thread()->quit();
}
