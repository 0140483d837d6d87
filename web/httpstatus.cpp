#include "httpstatus.h"

#include "noresourcedocument.h"
#include "pagescraping.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QStringList>
#include <QUrl>
#include <QVector>

#include <algorithm>

namespace {

// The server decides the length of all three; a message box needs only their start.
const int wordsChars = 300;
const int reasonChars = 100;
const int addressChars = 300;
// A content coding's name is a word; a server may send a header of any length.
const int encodingChars = 40;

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
QString redirectTarget(const QNetworkReply *reply, const QStringList &secrets)
{
    const QByteArray raw = reply->rawHeader("Location");
    if (raw.isEmpty())
        return QString();
    const QUrl location(QString::fromUtf8(raw));
    const QString shown = location.isValid()
                              ? reply->url().resolved(location).toString(QUrl::RemoveUserInfo)
                              : QString::fromUtf8(raw);
    return oneLine(maskSecrets(shown, secrets), addressChars);
}

// The address a failure text names: without user name, password, query and fragment.
QString shownAddress(const QUrl &url)
{
    return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

const QString mask = QStringLiteral("***");

// The text as a JSON writer that escapes everything outside printable ASCII writes it.
QString jsonEscaped(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

// A time span as the texts give it, after "innerhalb von": "einer Sekunde", "10 Sekunden",
// "3 Minuten".
QString spanText(int ms)
{
    const int seconds = (ms + 999) / 1000;
    if (seconds >= 120)
        return QCoreApplication::translate("HttpEngine", "%1 Minuten").arg((seconds + 59) / 60);
    if (seconds == 1)
        return QCoreApplication::translate("HttpEngine", "einer Sekunde");
    return QCoreApplication::translate("HttpEngine", "%1 Sekunden").arg(seconds);
}

// A number of bytes as the texts give it: "8 MiB", "64 KiB", "70000 Bytes".
QString byteCountText(qint64 bytes)
{
    const qint64 kib = 1024;
    if (bytes >= kib * kib && bytes % (kib * kib) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (kib * kib));
    if (bytes >= kib && bytes % kib == 0)
        return QStringLiteral("%1 KiB").arg(bytes / kib);
    return QStringLiteral("%1 Bytes").arg(bytes);
}

} // namespace

QByteArray unaskedEncoding(const QNetworkReply *reply)
{
    // The codings that pack a body. A server writes other words there too (a charset,
    // "binary", "none"), over a body it sends as it is.
    static const QList<QByteArray> packing{"gzip", "x-gzip", "deflate", "br", "compress", "x-compress", "zstd"};
    QList<QByteArray> allowed;
    for (const QByteArray &item : reply->request().rawHeader("Accept-Encoding").split(','))
        allowed << item.split(';').first().trimmed().toLower();
    // Qt passes a body packed as a transfer coding on as it came, the chunks taken apart.
    for (const char *header : {"Content-Encoding", "Transfer-Encoding"}) {
        for (const QByteArray &item : reply->rawHeader(header).split(',')) {
            const QByteArray coding = item.split(';').first().trimmed();
            if (packing.contains(coding.toLower()) && !allowed.contains(coding.toLower()))
                return coding;
        }
    }
    return QByteArray();
}

bool hasFailureStatus(const QNetworkReply *reply)
{
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    return status.isValid() && !isSuccess(status.toInt());
}

bool isRetriedStatus(int status)
{
    return status < 300 || status >= 500;
}

QString statusFailureText(const QNetworkReply *reply, const QByteArray &body, const QStringList &secrets)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QString answer = QString::number(status);
    const QString reason = oneLine(
        maskSecrets(QString::fromUtf8(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray()),
                    secrets),
        reasonChars);
    if (!reason.isEmpty())
        answer += QLatin1Char(' ') + reason;
    const QString address = shownAddress(reply->url());
    const QString target = status >= 300 && status <= 399 ? redirectTarget(reply, secrets) : QString();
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
    const QString words = serverWords(body, reply->rawHeader("Content-Type"), wordsChars, secrets);
    if (!words.isEmpty())
        text += QLatin1Char(' ')
                + QCoreApplication::translate("HttpEngine", "Antwort des Servers: „%1“").arg(words);
    return maskSecrets(text, secrets);
}

QString serverWords(const QByteArray &body, const QByteArray &contentType, int maxChars, const QStringList &secrets)
{
    QString text = pageText(body.left(failureBodyBytes));
    if (looksLikeHtml(contentType, text)) {
        NoResourceDocument page;
        page.setHtml(text);
        text = page.toPlainText();
    }
    // Masked before the text is cut, so that no start of a secret is left at the cut.
    return oneLine(maskSecrets(text, secrets, body.size() >= failureBodyBytes), maxChars);
}

QString maskSecrets(QString text, const QStringList &secrets, bool cut)
{
    for (const QString &secret : secrets) {
        if (secret.isEmpty())
            continue;
        // A server may repeat a secret as it was sent, or written as its own format writes
        // it: percent-encoded, escaped for HTML or JSON, in another case.
        QStringList forms;
        for (const QString &form : {secret, secret.trimmed()}) {
            forms << form << form.toHtmlEscaped() << QString::fromLatin1(QUrl::toPercentEncoding(form))
                  << jsonEscaped(form);
        }
        forms.removeAll(QString());
        forms.removeDuplicates();
        // A longer form may hold a shorter one; it goes first, so that no part of it is left.
        std::sort(forms.begin(), forms.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &form : qAsConst(forms))
            text.replace(form, mask, Qt::CaseInsensitive);
        if (!cut)
            continue;
        for (const QString &form : qAsConst(forms)) {
            bool chopped = false;
            for (int length = qMin(form.size() - 1, text.size()); length > 0 && !chopped; --length) {
                if (text.endsWith(form.leftRef(length), Qt::CaseInsensitive)) {
                    text.chop(length);
                    text += mask;
                    chopped = true;
                }
            }
            if (chopped)
                break;
        }
    }
    return text;
}

QString tooLargeText(const QUrl &url, qint64 bound)
{
    return QCoreApplication::translate("HttpEngine", "Die Antwort von %1 ist größer als %2 und wurde abgebrochen.")
        .arg(shownAddress(url), byteCountText(bound));
}

QString tooSlowText(const QUrl &url, int boundMs)
{
    return QCoreApplication::translate("HttpEngine",
                                       "Die Antwort von %1 kam nicht innerhalb von %2 vollständig an und wurde "
                                       "abgebrochen.")
        .arg(shownAddress(url), spanText(boundMs));
}

QString silenceText(const QUrl &url, int boundMs)
{
    return QCoreApplication::translate("HttpEngine",
                                       "Die Antwort von %1 kam innerhalb von %2 nicht voran und wurde abgebrochen.")
        .arg(shownAddress(url), spanText(boundMs));
}

QString belowFloorText(const QUrl &url, qint64 bytesPerSecond)
{
    return QCoreApplication::translate("HttpEngine", "Die Antwort von %1 kam langsamer als %2/s an und wurde abgebrochen.")
        .arg(shownAddress(url), byteCountText(bytesPerSecond));
}

QString headersTooLargeText(const QUrl &url, qint64 bound)
{
    return QCoreApplication::translate("HttpEngine",
                                       "Die Kopfzeilen der Antwort von %1 sind größer als %2; die Antwort wurde "
                                       "abgebrochen.")
        .arg(shownAddress(url), byteCountText(bound));
}

QString unaskedEncodingText(const QUrl &url, const QByteArray &encoding)
{
    return QCoreApplication::translate("HttpEngine",
                                       "Die Antwort von %1 ist mit „%2“ gepackt, was die Anfrage nicht zuließ, und "
                                       "wurde abgebrochen.")
        .arg(shownAddress(url), oneLine(QString::fromLatin1(encoding), encodingChars));
}
