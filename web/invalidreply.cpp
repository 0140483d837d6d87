#include "invalidreply.h"

#include <QCoreApplication>

InvalidReply::InvalidReply(const QUrl &url) : InvalidReply(url, UnknownNetworkError, accessOffText())
{
}

QString InvalidReply::accessOffText()
{
    return QCoreApplication::translate("QNetworkReply",
                                       "Internetzugriff ausgeschaltet!<br> siehe Menü - Einstellungen - Internetzugriff ");
}

bool InvalidReply::isAccessOff(const QNetworkReply *reply)
{
    return qobject_cast<const InvalidReply *>(reply) && reply->error() == UnknownNetworkError
           && reply->errorString() == accessOffText();
}

QString InvalidReply::errorHtml(const QString &errorText)
{
    return errorText == accessOffText() ? errorText : errorText.toHtmlEscaped();
}

InvalidReply::InvalidReply(const QUrl &url, NetworkError error, const QString &text)
{
    setUrl(url);
    setOperation(QNetworkAccessManager::CustomOperation);
    // Opening resets the error text, so it comes first.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    setError(error, text);
    setFinished(true);
}

InvalidReply::~InvalidReply() = default;

void InvalidReply::abort()
{
}

void InvalidReply::takeHttpStatus(const QNetworkReply *answer)
{
    setOperation(answer->operation());
    for (const QNetworkRequest::Attribute attribute :
         {QNetworkRequest::HttpStatusCodeAttribute, QNetworkRequest::HttpReasonPhraseAttribute,
          QNetworkRequest::RedirectionTargetAttribute})
        setAttribute(attribute, answer->attribute(attribute));
    const QList<RawHeaderPair> headers = answer->rawHeaderPairs();
    for (const RawHeaderPair &header : headers)
        setRawHeader(header.first, header.second);
}

qint64 InvalidReply::readData(char *, qint64)
{
    return -1;
}
