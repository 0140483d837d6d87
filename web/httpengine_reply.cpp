// The end of a transfer, downloads into files and the access switch of HttpEngine.
#include "httpengine.h"

#include "httpstatus.h"
#include "invalidreply.h"
#include "webprompts.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QSettings>

namespace {

const char settingKey[] = "HTTP_enabled";

// A real answer's header block is a few hundred bytes; web servers refuse requests whose
// header fields pass 8 to 16 KiB. Qt joins repeated names, so names and values are counted.
const qint64 maxHeaderBytes = 64 * 1024;

// The pause after a failed attempt, before it is tried again or the next request goes out.
const int retryPauseMs = 1000;

QString partName(const QString &name)
{
    return name + QStringLiteral(".part");
}

// Moves what has arrived of the body into the part file; the bytes moved, -1 when the
// file could not take them.
qint64 appendToPart(QNetworkReply *reply, const QString &name)
{
    QFile part(partName(name));
    if (!part.open(QIODevice::WriteOnly | QIODevice::Append))
        return -1;
    const QByteArray bytes = reply->readAll();
    if (part.write(bytes) != bytes.size() || !part.flush())
        return -1;
    return bytes.size();
}

} // namespace

void HttpEngine::httpResponse(QNetworkReply *reply)
{
    qDebug("HttpEngine::httpResponse(%p) %p", static_cast<void *>(reply), static_cast<void *>(m_reply));
    if (!m_reply) {
        qDebug(">>>>>>>>>>>>>><< void HttpEngine::httpResponse  called twice !!! <<<<<<<<<<<<<<<<<<< ");
        if (reply)
            reply->deleteLater();
        return;
    }
    if (reply != m_reply) {
        // A reply that is not the one in flight (it ended after it had been given up)
        // must never be taken for the answer to the current request.
        qDebug("HttpEngine::httpResponse: reply %p is not the one in flight, dropped", static_cast<void *>(reply));
        if (reply)
            reply->deleteLater();
        return;
    }
    m_timer.stop();
    m_totalTimer.stop();
    m_floorTimer.stop();
    restoreAccessSetting();

    m_reply = nullptr;
    int err = reply->error();
    m_dropConnections = err == QNetworkReply::OperationCanceledError;
    const QString name = reply->property(fileNameProperty).toString();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool statusFailed = hasFailureStatus(reply);
    const QString refusal = reply->property(refusalProperty).toString();
    const QString attemptFailure = reply->property(attemptFailureProperty).toString();
    const bool timedOut = reply->property(timedOutProperty).toBool();
    // A bound that was passed would be passed again: such a failure is final.
    bool final = !refusal.isEmpty();
    QString failure;
    if (final) {
        failure = refusal;
        err = timedOut ? QNetworkReply::OperationCanceledError : QNetworkReply::UnknownContentError;
    } else if (statusFailed) {
        // The body of such an answer is the server's explanation, never the file asked for;
        // packed, it says nothing readable.
        if (reply->isReadable())
            keepFailureStart(reply);
        failure = statusFailureText(reply, unaskedEncoding(reply).isEmpty() ? m_failureBody : QByteArray(), m_secrets);
        // Qt takes an unfollowed redirect for a success.
        if (err == QNetworkReply::NoError)
            err = QNetworkReply::ProtocolFailure;
    } else if (!attemptFailure.isEmpty()) {
        failure = attemptFailure;
        err = QNetworkReply::OperationCanceledError;
    } else if (err == QNetworkReply::NoError && name.isEmpty() && reply->bytesAvailable() > m_maxBytes) {
        // A local file, or the last piece of a web answer that came with its end.
        failure = tooLargeText(reply->url(), m_maxBytes);
        err = QNetworkReply::UnknownContentError;
        final = true;
    } else if (err == QNetworkReply::NoError && !name.isEmpty() && !finishDownload(reply, name, &failure, &final)) {
        err = final ? QNetworkReply::UnknownContentError : QNetworkReply::OperationCanceledError;
    }
    m_failureBody.clear();

    if (err != QNetworkReply::NoError) {
        // Nothing of a failed attempt is kept; a retry starts from an empty part file.
        if (!name.isEmpty())
            QFile::remove(partName(name));
        ++m_tryCount;
        // A retry, its pause included, must fit in what is left of the request's time.
        if (!final && m_tryCount < tries() && isRetriedStatus(status) && m_deadline.remainingTime() > retryPauseMs) {
            m_active = false;
            QTimer::singleShot(retryPauseMs, this, &HttpEngine::sendFromQueue);
            reply->deleteLater();
            return;
        }
    }
    qDebug("HttpEngine::httpResponse finished error=%d status=%d", err, status);

    HttpRequest head;
    bool haveHead = false;
    {
        QMutexLocker lock(&m_mutex);
        if (!m_queue.isEmpty()) {
            head = m_queue.first();
            haveHead = true;
        }
    }
    // An answer that is no success, an answer beyond a bound and a download whose file
    // could not be written are errors for the requester even though the transfer itself
    // may have gone well; a refused certificate gets a text that says so. A text that
    // quotes the server has the request's credentials masked.
    QNetworkReply *delivered = reply;
    if (!failure.isEmpty()) {
        auto *standIn = new InvalidReply(reply->url(), QNetworkReply::NetworkError(err), maskSecrets(failure, m_secrets));
        if (statusFailed && refusal.isEmpty())
            standIn->takeHttpStatus(reply);
        delivered = standIn;
    } else if (err == QNetworkReply::SslHandshakeFailedError) {
        QStringList reasons = reply->property(sslErrorsProperty).toStringList();
        if (reasons.isEmpty())
            reasons << reply->errorString();
        delivered = new InvalidReply(
            reply->url(), QNetworkReply::SslHandshakeFailedError,
            maskSecrets(tr("Die sichere Verbindung zu %1 wurde abgelehnt, weil das Zertifikat des Servers nicht "
                           "bestätigt werden konnte:<br>%2")
                            .arg(reply->url().host().toHtmlEscaped(),
                                 reasons.join(QStringLiteral("<br>")).toHtmlEscaped()),
                        m_secrets));
    } else if (err != QNetworkReply::NoError) {
        const QString masked = maskSecrets(reply->errorString(), m_secrets);
        if (masked != reply->errorString())
            delivered = new InvalidReply(reply->url(), QNetworkReply::NetworkError(err), masked);
    }
    // Every text delivered has its secrets masked by now.
    if (err != QNetworkReply::NoError)
        qDebug().noquote() << "HttpEngine::httpResponse failure:" << delivered->errorString();
    delivered->setProperty(fileNameProperty, name);
    if (delivered != reply && timedOut)
        delivered->setProperty(timedOutProperty, true);
    if (haveHead) {
        delivered->setProperty(tagProperty, head.tag);
        delivered->setProperty(requestIdProperty, head.id);
    }
    if (haveHead && reply->property(requestIdProperty).toULongLong() != head.id) {
        qWarning("HttpEngine::httpResponse: reply does not belong to the request at the head, dropped");
    } else if (!haveHead || !head.slot) {
        emit finished(delivered);
    } else {
        deliver(delivered, head);
    }

    dequeue();
    m_active = false;
    // A request its requester gave up needs no pause after it: the next goes out at once.
    const bool givenUp = haveHead && head.slot && !head.receiver;
    QTimer::singleShot(err == QNetworkReply::NoError || givenUp ? 100 : retryPauseMs, this, &HttpEngine::sendFromQueue);
    if (delivered != reply)
        delivered->deleteLater();
    reply->deleteLater();
}

void HttpEngine::deliver(QNetworkReply *reply, const HttpRequest &head)
{
    qDebug("special processing required");
    if (!head.receiver) {
        qDebug("receiver was deleted, ignoring data ...");
        return;
    }
    QByteArray method(head.slot);
    const int open = method.indexOf('(');
    if (open > 0)
        method.truncate(open);
    // The SLOT() text starts with a digit that marks it as a slot; digits are dropped
    // wherever they stand, so a receiver's slot name holds none.
    QByteArray name;
    for (const char c : qAsConst(method)) {
        if (c < '0' || c > '9')
            name.append(c);
    }
    name = name.trimmed();
    if (!QMetaObject::invokeMethod(head.receiver, name.constData(), Qt::AutoConnection,
                                   QGenericArgument("QNetworkReply *", &reply)))
        qDebug("HttpEngine: %s has no slot %s", head.receiver->metaObject()->className(), name.constData());
}

bool HttpEngine::finishDownload(QNetworkReply *reply, const QString &name, QString *failure, bool *final)
{
    qDebug().noquote() << "FINALE saveAs" << name << reply->bytesAvailable() << reply->size();
    const QString part = partName(name);
    const qint64 written = appendToPart(reply, name);
    if (written < 0) {
        QFile::remove(part);
        *failure = tr("Die Datei %1 konnte nicht geschrieben werden.").arg(part);
        return false;
    }
    m_movedBytes += written;
    if (m_movedBytes > m_maxBytes) {
        QFile::remove(part);
        *failure = tooLargeText(reply->url(), m_maxBytes);
        *final = true;
        return false;
    }
    // A connection that closes early leaves fewer bytes than announced; such a file is
    // not complete and must not take the target's name.
    const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && reply->rawHeader("Content-Encoding").isEmpty()
        && QFileInfo(part).size() != announced.toLongLong()) {
        QFile::remove(part);
        *failure = tr("Die Datei %1 ist unvollständig angekommen.").arg(QFileInfo(name).fileName());
        return false;
    }
    if (!QFile::rename(part, name)) {
        *failure = tr("Die Datei %1 konnte nicht geschrieben werden.").arg(name);
        return false;
    }
    return true;
}

void HttpEngine::progress()
{
    m_timer.start(timeoutMs());
    if (!m_reply || sender() != m_reply || m_reply->error() != QNetworkReply::NoError)
        return;
    const bool statusFailed = hasFailureStatus(m_reply);
    if (statusFailed)
        keepFailureStart(m_reply);
    if (receivedBytes() > m_maxBytes) {
        refuse(tooLargeText(m_reply->url(), m_maxBytes), false);
        return;
    }
    const QString name = m_reply->property(fileNameProperty).toString();
    if (statusFailed || name.isEmpty())
        return;
    if (m_reply->bytesAvailable() < 4096)
        return;
    const qint64 written = appendToPart(m_reply, name);
    if (written >= 0) {
        m_movedBytes += written;
        emit downloadProgress(name, m_movedBytes);
    } else {
        qDebug("writing part. failed ");
        refuse(tr("Die Datei %1 konnte nicht geschrieben werden.").arg(partName(name)), false, false);
    }
}

void HttpEngine::keepFailureStart(QNetworkReply *reply)
{
    // The server's explanation of a failure: its start is all that is read of it, the
    // rest is passed over as it comes, so that it never fills the read buffer.
    const QByteArray bytes = reply->readAll();
    m_movedBytes += bytes.size();
    if (m_failureBody.size() < failureBodyBytes)
        m_failureBody += bytes.left(failureBodyBytes - m_failureBody.size());
}

qint64 HttpEngine::receivedBytes() const
{
    return m_movedBytes + (m_reply ? m_reply->bytesAvailable() : 0);
}

void HttpEngine::checkAnswerHead()
{
    if (!m_reply || sender() != m_reply || m_reply->isFinished())
        return;
    // Told again now that Qt's HTTP thread has the request for sure: the read buffer of
    // an upload is set before its transfer has begun, which the HTTP thread never learns.
    m_reply->setReadBufferSize(m_readBuffer);
    qint64 headerBytes = 0;
    const QList<QNetworkReply::RawHeaderPair> headers = m_reply->rawHeaderPairs();
    for (const QNetworkReply::RawHeaderPair &header : headers)
        headerBytes += header.first.size() + header.second.size();
    if (headerBytes > maxHeaderBytes) {
        refuse(headersTooLargeText(m_reply->url(), maxHeaderBytes), false);
        return;
    }
    if (hasFailureStatus(m_reply))
        return;
    const QByteArray packing = unaskedEncoding(m_reply);
    if (!packing.isEmpty()) {
        refuse(unaskedEncodingText(m_reply->url(), packing), false);
        return;
    }
    const QVariant announced = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (announced.isValid() && announced.toLongLong() > m_maxBytes)
        refuse(tooLargeText(m_reply->url(), m_maxBytes), false);
}

bool HttpEngine::prepareDownload(const QString &fileName)
{
    if (fileName.isEmpty())
        return true;
    QString problems;
    for (const QString &path : {fileName, partName(fileName)}) {
        const QFileInfo info(path);
        if (!info.exists() && !info.isSymLink())
            continue;
        if (!info.isFile() || info.isSymLink())
            problems += QStringLiteral("<br>") + tr("%1 existiert, ist aber keine Datei!").arg(path);
        else if (!QFile::remove(path))
            problems += QStringLiteral("<br>") + tr("%1 existiert, kann aber nicht überschrieben werden!").arg(path);
    }
    if (problems.isEmpty())
        return true;
    WebPrompts::instance()->notice(WebPrompts::Icon::Information, QStringLiteral("Download"),
                                   problems + QStringLiteral("<br><br>") + tr("Die Datei kann nicht heruntergeladen werden!"));
    return false;
}

void HttpEngine::readAccessSetting()
{
    QSettings settings;
    m_enabled = settings.value(QLatin1String(settingKey), false).toBool();
    if (!m_enabled && !settings.contains(QLatin1String(settingKey))) {
        enableHttp();
        m_enabled = QSettings().value(QLatin1String(settingKey), false).toBool();
    }
    // Held at false until the first transfer has ended: a crash on the way keeps web
    // access off at the next start.
    QSettings().setValue(QLatin1String(settingKey), false);
    m_guardPending = true;
    m_checkEnabled = false;
}

bool HttpEngine::accessSwitchedOff() const
{
    // While the first transfer is under way the stored value is the crash guard's false;
    // the value read before it is the one that counts.
    if (!m_checkEnabled)
        return !m_enabled;
    QSettings settings;
    return settings.contains(QLatin1String(settingKey)) && !settings.value(QLatin1String(settingKey)).toBool();
}

void HttpEngine::restoreAccessSetting()
{
    if (!m_guardPending)
        return;
    QSettings().setValue(QLatin1String(settingKey), m_enabled);
    m_guardPending = false;
}

void HttpEngine::enableHttp()
{
    const bool allowed = WebPrompts::instance()->askYesNo(
        WebPrompts::Icon::Critical, tr("Internetzugriff"),
        tr("Bei <b>neueren Linuxversionen</b> kann es bei der Initialisierung der Internetverbindung zum "
           "<b>Programmabsturz</b> kommen.<p>Sollte es zum Programmabsturz kommen, wird der Internetzugriff "
           "automatisch deaktiviert.<p>Wollen Sie den <b>Internetzugriff</b> erlauben?"),
        false);
    QSettings().setValue(QLatin1String(settingKey), allowed);
    // The answer counts from now on; the mark of a transfer under way must not undo it.
    m_guardPending = false;
    m_checkEnabled = true;
}
