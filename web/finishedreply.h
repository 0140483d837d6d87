#ifndef FINISHEDREPLY_H
#define FINISHEDREPLY_H

#include <QByteArray>
#include <QNetworkReply>
#include <QSslConfiguration>

// A reply as the HTTP engine hands it to its requester: finished, with what the answer
// brought held in memory (status, reason phrase, headers, attributes, the TLS session and
// the body) and read like the reply Qt made for it. The network thread makes it from
// Qt's reply and moves it to the window's thread; a request that ended without an answer
// of its own (given up, refused) gets one made there.
class FinishedReply : public QNetworkReply
{
    Q_OBJECT

public:
    // A request that ended with `error` and `text` and brought nothing.
    FinishedReply(const QNetworkRequest &request, QNetworkAccessManager::Operation operation, NetworkError error,
                  const QString &text);
    // What Qt's finished reply `answer` brought, with `body` as its body; with `withHead`
    // its status, headers and attributes too.
    FinishedReply(const QNetworkReply *answer, const QByteArray &body, bool withHead);
    ~FinishedReply() override;

    // Turns the reply into a failure with this error and text, without a body; status and
    // headers stay.
    void fail(NetworkError error, const QString &text);

    void abort() override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    void sslConfigurationImplementation(QSslConfiguration &configuration) const override;
    void setSslConfigurationImplementation(const QSslConfiguration &configuration) override;

private:
    void finish(NetworkError error, const QString &text);

    QByteArray m_body;
    qint64 m_read = 0;
    QSslConfiguration m_tls;
};

#endif // FINISHEDREPLY_H
