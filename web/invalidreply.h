#ifndef INVALIDREPLY_H
#define INVALIDREPLY_H

#include "finishedreply.h"

// The reply to every request while web access is switched off: it never went to the
// network, finished from the start with error 99 and the hint to the menu entry.
class InvalidReply : public FinishedReply
{
    Q_OBJECT

public:
    explicit InvalidReply(const QUrl &url = QUrl());
    ~InvalidReply() override;

    // The text of the refusal while web access is switched off. It carries its own line
    // break, so it is shown as it stands where other error texts are escaped.
    static QString accessOffText();
    // Whether a reply is that refusal.
    static bool isAccessOff(const QNetworkReply *reply);
    // An error text for a rich-text message: the refusal as it is, any other escaped.
    static QString errorHtml(const QString &errorText);
};

#endif // INVALIDREPLY_H
