/*
 * Serves a reply that has already ended from memory. The constructors copy request, address and
 * operation, and optionally attributes and headers, from a live reply; finish then opens the
 * device read-only, sets the error and marks it finished. Reads hand out the stored body from a
 * running offset, and the TLS session lives in a member that Qt's hooks read and write.
 */
#include "finishedreply.h"

#include <cstring>

FinishedReply::FinishedReply(const QNetworkRequest &request, QNetworkAccessManager::Operation operation,
                             NetworkError error, const QString &text)
{
    setRequest(request);
    setUrl(request.url());
    setOperation(operation);
    finish(error, text);
}

FinishedReply::FinishedReply(const QNetworkReply *answer, const QByteArray &body, bool withHead) : m_body(body)
{
    setRequest(answer->request());
    setUrl(answer->url());
    setOperation(answer->operation());
    m_tls = answer->sslConfiguration();
    if (withHead) {
        // Every attribute from the status code to AutoDeleteReplyOnFinish is copied when present,
        // relying on the enum's numeric order.
        for (int code = QNetworkRequest::HttpStatusCodeAttribute;
             code <= QNetworkRequest::AutoDeleteReplyOnFinishAttribute; ++code) {
            const auto attribute = QNetworkRequest::Attribute(code);
            const QVariant value = answer->attribute(attribute);
            if (value.isValid())
                setAttribute(attribute, value);
        }
        // Qt has joined repeated names already: each goes in once.
        const QList<RawHeaderPair> headers = answer->rawHeaderPairs();
        for (const RawHeaderPair &header : headers)
            setRawHeader(header.first, header.second);
    }
    finish(answer->error(), answer->errorString());
}

FinishedReply::~FinishedReply() = default;

void FinishedReply::finish(NetworkError error, const QString &text)
{
    // Opening resets the error text, so it comes first.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setError(error, text);
    setFinished(true);
}

void FinishedReply::fail(NetworkError error, const QString &text)
{
    setError(error, text);
    m_body.clear();
    m_read = 0;
}

// Nothing is in flight to stop; the reply is finished from construction.
void FinishedReply::abort()
{
}

qint64 FinishedReply::bytesAvailable() const
{
    // Unread body bytes plus whatever the base device still holds.
    return m_body.size() - m_read + QNetworkReply::bytesAvailable();
}

qint64 FinishedReply::readData(char *data, qint64 maxSize)
{
    const qint64 left = m_body.size() - m_read;
    // Returning -1 signals end of data once the body is used up, which after fail is at once.
    if (left <= 0)
        return -1;
    const qint64 count = qMin(left, maxSize);
    std::memcpy(data, m_body.constData() + m_read, size_t(count));
    m_read += count;
    return count;
}

void FinishedReply::sslConfigurationImplementation(QSslConfiguration &configuration) const
{
    configuration = m_tls;
}

void FinishedReply::setSslConfigurationImplementation(const QSslConfiguration &configuration)
{
    m_tls = configuration;
}
