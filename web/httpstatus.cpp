#include "httpstatus.h"

#include "noresourcedocument.h"
#include "pagescraping.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QUrl>
#include <QVector>

namespace {

// The server decides the length of all three; a message box needs only their start.
const int wordsChars = 300;
const int reasonChars = 100;
const int addressChars = 300;

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// Text from outside as one line: control characters (and the marks a rich-text document
// leaves for images) become blanks, runs of blanks one, and a longer text ends with "…"
// after `maxChars - 1` characters.
QString oneLine(const QString &text, int maxChars)
{
    QVector<uint> points = text.toUcs4();
    for (uint &point : points) {
        if (!QChar::isPrint(point) || point == QChar::ObjectReplacementCharacter)
            point = ' ';
    }
    QString line = QString::fromUcs4(points.constData(), points.size()).simplified();
    if (line.size() > maxChars) {
        int cut = maxChars - 1;
        if (cut > 0 && line.at(cut - 1).isHighSurrogate())
            --cut;
        line.truncate(cut);
        line += QChar(0x2026);
    }
    return line;
}

bool looksLikeHtml(const QByteArray &contentType, const QString &text)
{
    if (contentType.toLower().contains("html"))
        return true;
    const QString start = text.left(64).trimmed();
    return start.startsWith(QLatin1String("<!doctype html"), Qt::CaseInsensitive)
           || start.startsWith(QLatin1String("<html"), Qt::CaseInsensitive);
}

// The address of a redirect as the user may read it: resolved against the request's,
// without user name or password.
QString redirectTarget(const QNetworkReply *reply)
{
    const QByteArray raw = reply->rawHeader("Location");
    if (raw.isEmpty())
        return QString();
    const QUrl location(QString::fromUtf8(raw));
    const QString shown = location.isValid()
                              ? reply->url().resolved(location).toString(QUrl::RemoveUserInfo)
                              : QString::fromUtf8(raw);
    return oneLine(shown, addressChars);
}

} // namespace

bool hasFailureStatus(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && !isSuccess(status.toInt());
}

bool isRetriedStatus(int status)
{
    return status < 300 || status >= 500;
}

QString statusFailureText(const QNetworkReply *reply, const QByteArray &body)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString answer = QString::number(status);
    const QString reason =
        oneLine(QString::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()),
                reasonChars);
    if (!reason.isEmpty())
        answer += QLatin1Char(' ') + reason;
    const QString address = reply->url().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    const QString target = status >= 300 && status <= 399 ? redirectTarget(reply) : QString();
    QString text;
    if (target.isEmpty()) {
        text = QCoreApplication::translate("HttpEngine", "Der Server antwortete auf die Anfrage an %1 mit %2.")
                   .arg(address, answer);
    } else {
        text = QCoreApplication::translate("HttpEngine",
                                           "Der Server antwortete auf die Anfrage an %1 mit %2 und verweist auf %3; "
                                           "dieser Weiterleitung folgt das Programm nicht.")
                   .arg(address, answer, target);
    }
    const QString words = serverWords(body, reply->rawHeader("Content-Type"), wordsChars);
    if (!words.isEmpty())
        text += QLatin1Char(' ')
                + QCoreApplication::translate("HttpEngine", "Antwort des Servers: „%1“").arg(words);
    return text;
}

QString serverWords(const QByteArray &body, const QByteArray &contentType, int maxChars)
{
    QString text = pageText(body.left(failureBodyBytes));
    if (looksLikeHtml(contentType, text)) {
        NoResourceDocument page;
        page.setHtml(text);
        text = page.toPlainText();
    }
    return oneLine(text, maxChars);
}
