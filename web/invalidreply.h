#ifndef INVALIDREPLY_H
#define INVALIDREPLY_H

#include <QNetworkReply>

// A reply that never went to the network: finished from the start, with an error and no
// data. It answers every request while web access is switched off, and stands for a
// download whose file could not be written and for an answer whose HTTP status is no
// success.
class InvalidReply : public QNetworkReply
{
    Q_OBJECT

public:
    // Web access is switched off: error 99 and the hint to the menu entry.
    explicit InvalidReply(const QUrl &url = QUrl());
    InvalidReply(const QUrl &url, NetworkError error, const QString &text);
    ~InvalidReply() override;

    void abort() override;

    // Takes over the HTTP status, reason phrase, redirect target and headers of the
    // answer this reply stands for.
    void takeHttpStatus(const QNetworkReply *answer);

    // The text of the refusal while web access is switched off. It carries its own line
    // break, so it is shown as it stands where other error texts are escaped.
    static QString accessOffText();
    // Whether a reply is that refusal.
    static bool isAccessOff(const QNetworkReply *reply);
    // An error text for a rich-text message: the refusal as it is, any other escaped.
    static QString errorHtml(const QString &errorText);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
};

#endif // INVALIDREPLY_H
