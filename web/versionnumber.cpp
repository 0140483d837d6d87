/*
 * Checks, compares and reads version texts: isPlainVersion() guards what versionFromReply() pulls
 * line by line out of a server's answer through readReplyLine(), and compareVersions() orders two
 * such texts part by part with compareNumbers().
 */
#include "versionnumber.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QStringList>

bool isPlainVersion(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    // A generous bound; no real version comes near it.
    return text.size() <= 64 && plain.match(text).hasMatch();
}

namespace {

// Compares two digit strings by value without converting them, so that no length of
// digits can overflow.
int compareNumbers(QString a, QString b)
{
    // Leading zeros go, one digit always kept, so that length then orders values: "007" against
    // "10" becomes "7" against "10", shorter, so -1.
    while (a.size() > 1 && a.startsWith(QLatin1Char('0')))
        a.remove(0, 1);
    while (b.size() > 1 && b.startsWith(QLatin1Char('0')))
        b.remove(0, 1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

int compareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    const int parts = qMax(left.size(), right.size());
    for (int i = 0; i < parts; ++i) {
        // Example: "1.10" against "1.9" matches on 1, then "10" beats "9" by its length, giving 1.
        const QString x = i < left.size() ? left.at(i) : QStringLiteral("0");
        const QString y = i < right.size() ? right.at(i) : QStringLiteral("0");
        const int order = compareNumbers(x, y);
        if (order != 0)
            return order < 0 ? -1 : 1;
    }
    return 0;
}

QString readReplyLine(QIODevice *reply)
{
    QByteArray bytes = reply->readLine(4096);
    const int nul = bytes.indexOf('\0');
    if (nul >= 0)
        bytes.truncate(nul);
    return QString::fromUtf8(bytes);
}

QString versionFromReply(QIODevice *reply)
{
    static const QRegularExpression versionPattern(QStringLiteral("\\d+\\.\\d+"));
    for (;;) {
        const QString line = readReplyLine(reply);
        if (line.isEmpty())
            return QString();
        const QRegularExpressionMatch match = versionPattern.match(line);
        // The match may start at the first or second character: "v1.2.5\n" gives "1.2.5", the
        // newline removed by simplified().
        if (match.hasMatch() && match.capturedStart() <= 1)
            return line.mid(match.capturedStart()).simplified();
    }
}
