/*
 * Builds mailto links in several steps. Recipients are filtered through an address check, subject
 * and body pass through mailEncode, and only attachments that exist as files are added. Each part
 * is percent-encoded before the link is parsed strictly, and sendMail hands the result to Prompter
 * to open.
 */
#include "maillink.h"

#include "prompter.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QtDebug>

QString mailEncode(const QString &text)
{
    QString encoded = text;
    encoded.replace(QLatin1Char('&'), QLatin1Char('+'));
    encoded.replace(QLatin1Char('"'), QLatin1Char('\''));
    return encoded;
}

bool isMailAddress(const QString &address)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[\\p{L}\\p{N}.!#$%&'*+/=?^_`{|}~-]+"
                       "@[\\p{L}\\p{N}](?:[\\p{L}\\p{N}-]*[\\p{L}\\p{N}])?"
                       "(?:\\.[\\p{L}\\p{N}](?:[\\p{L}\\p{N}-]*[\\p{L}\\p{N}])?)*$"),
        QRegularExpression::UseUnicodePropertiesOption);
    // Addresses longer than 254 characters are refused before the pattern runs. The pattern needs
    // one "@" with a non-empty local part, followed by dot-separated host labels that neither
    // begin nor end with "-".
    return address.size() <= 254 && pattern.match(address).hasMatch();
}

QUrl mailUrl(const QStringList &recipients, const QString &subject, const QString &body,
             const QStringList &attachments)
{
    QStringList addresses;
    for (const QString &recipient : recipients) {
        const QString address = recipient.trimmed();
        // The "@" stays as it is; other characters outside the unreserved set become %XX.
        if (isMailAddress(address))
            addresses << QString::fromLatin1(QUrl::toPercentEncoding(address, "@"));
        else if (!address.isEmpty())
            qDebug().noquote() << "mail link: not an address:" << address.left(100);
    }
    QString text = QStringLiteral("mailto:") + addresses.join(QLatin1Char(','));
    text += QStringLiteral("?subject=") + QString::fromLatin1(QUrl::toPercentEncoding(mailEncode(subject)));
    text += QStringLiteral("&body=") + QString::fromLatin1(QUrl::toPercentEncoding(mailEncode(body)));
    for (const QString &attachment : attachments) {
        const QFileInfo file(attachment);
        if (!file.isFile()) {
            qDebug().noquote() << "mail link: no such file:" << attachment;
            continue;
        }
        // The absolute path keeps its "/" separators; a file that does not exist has already been
        // logged and left out.
        text += QStringLiteral("&attach=") + QString::fromLatin1(QUrl::toPercentEncoding(file.absoluteFilePath(), "/"));
    }
    return QUrl::fromEncoded(text.toLatin1(), QUrl::StrictMode);
}

void sendMail(const QStringList &recipients, const QString &subject, const QString &body,
              const QStringList &attachments)
{
    const QUrl url = mailUrl(recipients, subject, body, attachments);
    qDebug().noquote() << "sendMail" << url.toString(QUrl::FullyEncoded);
    Prompter::instance()->openUrl(url);
}
