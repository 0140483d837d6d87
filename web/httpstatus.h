#ifndef HTTPSTATUS_H
#define HTTPSTATUS_H

#include <QByteArray>
#include <QString>
#include <QStringList>

class QNetworkReply;
class QUrl;

// How the web layer judges the HTTP status of an answer: only 200 to 299 means that the
// request was done. Anything else (a redirect, which is never followed, a refusal, a
// failure of the server) is a failure, which the user is told with the status, the
// server's own words and, for a redirect, the address the server points to.

// How much of a failed answer's body is looked at for the server's words: enough to
// reach the text of any error page, little enough to parse at once.
constexpr int failureBodyBytes = 64 * 1024;

// Whether the reply carries an HTTP status outside 200 to 299. A reply without a status
// (a local file, a request that never reached a server) is judged by its error alone.
bool hasFailureStatus(const QNetworkReply *reply);
// Whether a request that failed with this status (0: none) is worth sending again. A
// redirect or a client error will be the same the next time; a server error may pass.
bool isRetriedStatus(int status);
// The German text for a reply with a failure status, as plain text (escaped wherever it
// is shown as rich text). `body` is the start of what the server sent with it. Each of
// `secrets` (the values of the request's credential headers) is masked wherever the
// server repeats it, before anything is cut short.
QString statusFailureText(const QNetworkReply *reply, const QByteArray &body,
                          const QStringList &secrets = QStringList());
// What a server says in a body, as one line of plain text of at most `maxChars`
// characters: an HTML page by its text, control characters as blanks, nothing after a
// NUL byte, `secrets` masked.
QString serverWords(const QByteArray &body, const QByteArray &contentType, int maxChars,
                    const QStringList &secrets = QStringList());
// `text` with every one of `secrets` replaced by "***": as sent, trimmed, and in the forms
// a server may echo it in (percent-encoded, HTML- or JSON-escaped), without regard to
// case; with `cut`, also a secret's start at the end of the text, where the text was cut
// short.
QString maskSecrets(QString text, const QStringList &secrets, bool cut = false);

// The first coding that packs the answer's body (gzip, deflate, br, compress, zstd and
// their aliases), named as its Content-Encoding or its Transfer-Encoding, that the
// request did not allow; empty when there is none. A request that names no encodings
// allows none of them. Any other word there packs nothing: the body is as it came.
QByteArray unaskedEncoding(const QNetworkReply *reply);

// The German failure texts of an answer that passed one of the engine's bounds.
QString tooLargeText(const QUrl &url, qint64 bound);
QString tooSlowText(const QUrl &url, int boundMs);
QString headersTooLargeText(const QUrl &url, qint64 bound);
QString silenceText(const QUrl &url, int boundMs);
QString belowFloorText(const QUrl &url, qint64 bytesPerSecond);
QString unaskedEncodingText(const QUrl &url, const QByteArray &encoding);

#endif // HTTPSTATUS_H
