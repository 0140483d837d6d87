/*
 * Builds the reply used while access is off and recognises it by its class, error code and text
 * together.
 */
#include "invalidreply.h"

#include <QCoreApplication>

InvalidReply::InvalidReply(const QUrl &url)
    : FinishedReply(QNetworkRequest(url), QNetworkAccessManager::CustomOperation, UnknownNetworkError, accessOffText())
{
}

InvalidReply::~InvalidReply() = default;

QString InvalidReply::accessOffText()
{
    return QCoreApplication::translate("QNetworkReply",
                                       "Internetzugriff ausgeschaltet!<br> siehe Menü - Einstellungen - Internetzugriff ");
}

bool InvalidReply::isAccessOff(const QNetworkReply *reply)
{
    // All three must match, so neither another reply with the same text nor an InvalidReply with
    // another error counts as the refusal.
    return qobject_cast<const InvalidReply *>(reply) && reply->error() == UnknownNetworkError
           && reply->errorString() == accessOffText();
}

QString InvalidReply::errorHtml(const QString &errorText)
{
    // The refusal keeps its own markup; any other text is escaped.
    return errorText == accessOffText() ? errorText : errorText.toHtmlEscaped();
}
