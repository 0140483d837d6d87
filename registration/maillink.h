#ifndef MAILLINK_H
#define MAILLINK_H

#include <QString>
#include <QStringList>
#include <QUrl>

// Mails are not sent by the program: a "mailto:" link with recipients, subject, body and
// attachments is handed to the user's mail program, which opens a new message.

// Subject and body as the mail link carries them: "&" becomes "+", '"' becomes "'".
QString mailEncode(const QString &text);
// Whether the text is one plain e-mail address (local part, "@", host name).
bool isMailAddress(const QString &address);
// The link: each valid address, the encoded subject and body and each existing file,
// every component percent-encoded, so that no text can add parameters of its own.
QUrl mailUrl(const QStringList &recipients, const QString &subject, const QString &body,
             const QStringList &attachments);
// Opens the link in the user's mail program; whether one is there is not reported.
void sendMail(const QStringList &recipients, const QString &subject, const QString &body,
              const QStringList &attachments);

#endif // MAILLINK_H
