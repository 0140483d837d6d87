// The end of a transfer, downloads into files and the access switch of HttpEngine.
#include "httpengine.h"

#include "finishedreply.h"
#include "httpstatus.h"
#include "httpworker.h"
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

// The pause after a failed attempt, before it is tried again or the next request goes out.
const int retryPauseMs = 1000;

} // namespace

void HttpEngine::attemptEnded(quint64 attempt, const ReplyParcel &parcel)
{
    QNetworkReply *reply = parcel.take();
    if (!reply)
        return;
    // The end of an attempt given up before (its time ran out as it ended) must never be
    // taken for the end of the one in flight.
    auto *answer = qobject_cast<FinishedReply *>(reply);
    if (!answer || attempt != m_attempt.id || m_reply) {
        delete reply;
        return;
    }
    m_reply = answer;
    httpResponse(answer);
}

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
    FinishedReply *answer = m_reply;
    m_timer.stop();
    m_totalTimer.stop();
    m_floorTimer.stop();
    restoreAccessSetting();

    m_reply = nullptr;
    m_attempt = HttpAttempt();
    int err = answer->error();
    // After an aborted transfer the next request goes out on fresh connections.
    if (err == QNetworkReply::OperationCanceledError)
        retireWorker();
    const QString name = answer->property(fileNameProperty).toString();
    const int status = answer->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool statusFailed = hasFailureStatus(answer);
    const QString refusal = answer->property(HttpWorker::refusalProperty).toString();
    const QString attemptFailure = answer->property(HttpWorker::attemptFailureProperty).toString();
    const bool timedOut = answer->property(timedOutProperty).toBool();
    // A bound that was passed would be passed again: such a failure is final.
    bool final = !refusal.isEmpty();
    QString failure;
    if (final) {
        failure = refusal;
        err = timedOut ? QNetworkReply::OperationCanceledError : QNetworkReply::UnknownContentError;
    } else if (statusFailed) {
        // The body of such an answer (its start) is the server's explanation, never the
        // file asked for; packed, it says nothing readable.
        const QByteArray explanation = answer->readAll();
        failure = statusFailureText(answer, unaskedEncoding(answer).isEmpty() ? explanation : QByteArray(), m_secrets);
        // Qt takes an unfollowed redirect for a success.
        if (err == QNetworkReply::NoError)
            err = QNetworkReply::ProtocolFailure;
    } else if (!attemptFailure.isEmpty()) {
        failure = attemptFailure;
        err = QNetworkReply::OperationCanceledError;
    } else if (err == QNetworkReply::NoError && name.isEmpty() && answer->bytesAvailable() > m_maxBytes) {
        // A local file, or the last piece of a web answer that came with its end.
        failure = tooLargeText(answer->url(), m_maxBytes);
        err = QNetworkReply::UnknownContentError;
        final = true;
    } else if (err == QNetworkReply::NoError && !name.isEmpty() && !finishDownload(name, &failure)) {
        err = QNetworkReply::OperationCanceledError;
    }

    if (err != QNetworkReply::NoError) {
        // Nothing of a failed attempt is kept; a retry starts from an empty part file.
        if (!name.isEmpty())
            QFile::remove(HttpWorker::partName(name));
        ++m_tryCount;
        // A retry, its pause included, must fit in what is left of the request's time.
        if (!final && m_tryCount < tries() && isRetriedStatus(status) && m_deadline.remainingTime() > retryPauseMs) {
            m_active = false;
            QTimer::singleShot(retryPauseMs, this, &HttpEngine::sendFromQueue);
            answer->deleteLater();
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
    if (!failure.isEmpty()) {
        answer->fail(QNetworkReply::NetworkError(err), maskSecrets(failure, m_secrets));
    } else if (err == QNetworkReply::SslHandshakeFailedError) {
        QStringList reasons = answer->property(sslErrorsProperty).toStringList();
        if (reasons.isEmpty())
            reasons << answer->errorString();
        answer->fail(QNetworkReply::SslHandshakeFailedError,
                     maskSecrets(tr("Die sichere Verbindung zu %1 wurde abgelehnt, weil das Zertifikat des Servers "
                                    "nicht bestätigt werden konnte:<br>%2")
                                     .arg(answer->url().host().toHtmlEscaped(),
                                          reasons.join(QStringLiteral("<br>")).toHtmlEscaped()),
                                 m_secrets));
    } else if (err != QNetworkReply::NoError) {
        const QString masked = maskSecrets(answer->errorString(), m_secrets);
        if (masked != answer->errorString())
            answer->fail(QNetworkReply::NetworkError(err), masked);
    }
    // Every text delivered has its secrets masked by now.
    if (err != QNetworkReply::NoError)
        qDebug().noquote() << "HttpEngine::httpResponse failure:" << answer->errorString();
    answer->setProperty(fileNameProperty, name);
    const bool forThisRequest = !haveHead || answer->property(requestIdProperty).toULongLong() == head.id;
    if (haveHead) {
        answer->setProperty(tagProperty, head.tag);
        answer->setProperty(requestIdProperty, head.id);
    }
    if (!forThisRequest) {
        qWarning("HttpEngine::httpResponse: reply does not belong to the request at the head, dropped");
    } else if (!haveHead || !head.slot) {
        emit finished(answer);
    } else {
        deliver(answer, head);
    }

    dequeue();
    m_active = false;
    // A request its requester gave up needs no pause after it: the next goes out at once.
    const bool givenUp = haveHead && head.slot && !head.receiver;
    QTimer::singleShot(err == QNetworkReply::NoError || givenUp ? 100 : retryPauseMs, this, &HttpEngine::sendFromQueue);
    answer->deleteLater();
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

bool HttpEngine::finishDownload(const QString &name, QString *failure)
{
    // The network thread has written the part file whole and checked it; it takes the
    // target's name here, where a request given up can no longer bring it back.
    if (!QFile::rename(HttpWorker::partName(name), name)) {
        QFile::remove(HttpWorker::partName(name));
        *failure = tr("Die Datei %1 konnte nicht geschrieben werden.").arg(name);
        return false;
    }
    return true;
}

bool HttpEngine::prepareDownload(const QString &fileName)
{
    if (fileName.isEmpty())
        return true;
    QString problems;
    for (const QString &path : {fileName, HttpWorker::partName(fileName)}) {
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
