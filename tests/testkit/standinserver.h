#ifndef STANDINSERVER_H
#define STANDINSERVER_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSharedPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

class QSslSocket;

// How the stand-in server answers one request.
struct StandInAnswer
{
    int status = 200;
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers; // sent after the status line, before Content-Length
    QByteArray headerLines;      // more header lines as they go out ("Name: value\r\n" each), after
                                 // `headers`: a flood made once, not at every answer
    bool endlessHead = false;    // then header lines without end, as fast as the client takes them:
                                 // the empty line that would end the head never comes
    int delayMs = 0;             // pause before the answer starts
    bool hang = false;           // read the request, never answer, keep the connection open
    bool drop = false;           // close the connection without any answer
    qint64 announcedLength = -1; // Content-Length sent; -1: the body's real size (a wrong one tests short or long bodies)
    int chunkSize = 0;           // > 0: the body goes out in pieces of this many bytes ...
    int chunkDelayMs = 0;        // ... with this pause between them
    bool paceHead = false;       // the pieces and pauses begin with the status line, not the body
    bool chunkedEncoding = false; // Transfer-Encoding: chunked, no Content-Length
    QByteArray transferEncoding; // sent as Transfer-Encoding in place of a length ("gzip, chunked"): the
                                 // body goes in chunks when it names chunked last, else the
                                 // connection's end ends it, as a server must send it
    bool keepOpen = false;       // the connection stays open for the next request (no Connection: close)
    qint64 generatedBytes = 0;   // > 0: a body of this many bytes follows `body`, made as it goes out
                                 // (never held whole, so it may be larger than memory)

    static StandInAnswer ok(const QByteArray &body, const QByteArray &contentType = "text/plain; charset=utf-8");
    static StandInAnswer withStatus(int status, const QByteArray &body = QByteArray());
    static StandInAnswer hanging();
    static StandInAnswer dropped();
    // A compression bomb: `plainBytes` zero bytes packed with `encoding` ("gzip" or
    // "deflate") as the body, with its Content-Encoding. Packing runs at once (a few
    // seconds for 4 GiB); what is held is the packed body, about a thousandth.
    static StandInAnswer packedZeros(const QByteArray &encoding, qint64 plainBytes);
};

// One request as the stand-in server received it.
struct StandInRequest
{
    QByteArray method;
    QByteArray target; // path and query as sent
    QString path;      // the decoded path alone
    QUrlQuery query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    int connection = 0; // serial number of the connection it came on

    // The value of a header, found without regard to case; empty when absent.
    QByteArray header(const QByteArray &name) const;
};

// A small web server on 127.0.0.1 (a free port) for tests of web code, over plain HTTP
// or over HTTPS with a certificate of a test authority made with openssl at test time.
// Each path gets a script: an answer, or answers in turn (the last one repeats); unknown
// paths get 404. It records every request and how many were open at once, and runs in
// the test's own thread, so the test must let the event loop run (QTRY_*, QSignalSpy).
//
//     StandInServer server(StandInServer::Https);
//     QVERIFY2(server.listen(), qPrintable(server.errorText()));
//     server.on("/version", StandInAnswer::ok("1.2.5\n"));
//     client.trust(StandInServer::authorityCertificates());
//     ... request server.url("/version") ...
//     QTRY_COMPARE(server.requestCount("/version"), 1);
class StandInServer : public QTcpServer
{
    Q_OBJECT

public:
    enum Scheme { Http, Https };

    explicit StandInServer(Scheme scheme = Http, QObject *parent = nullptr);
    ~StandInServer() override;

    // Starts listening on 127.0.0.1 with a free port; false with errorText() otherwise.
    bool listen();
    QString errorText() const { return error; }
    Scheme scheme() const { return mode; }
    quint16 port() const { return serverPort(); }
    // "http://127.0.0.1:<port>" or "https://…", no trailing slash.
    QString baseAddress() const;
    // The address of a path (with a query if it has one), e.g. url("/a?b=1").
    QUrl url(const QString &pathAndQuery = QStringLiteral("/")) const;

    // Scripts. A script for a path with a query is chosen before one for the path alone.
    void on(const QString &pathOrTarget, const StandInAnswer &answer);
    void onSequence(const QString &pathOrTarget, const QList<StandInAnswer> &answers);
    void clearScripts();

    QList<StandInRequest> requests() const { return received; }
    int requestCount() const { return received.size(); }
    int requestCount(const QString &path) const;
    // The most requests that were received and not yet fully answered at the same time.
    int maxConcurrent() const { return mostOpen; }
    // Connections accepted and TLS handshakes completed since the server was made.
    int connectionsAccepted() const { return connectionCount; }
    int handshakesCompleted() const { return handshakeCount; }
    // Connections open now (the client has not closed them, nor the server).
    int connectionsOpen() const { return connections.size(); }
    void clearRecords();
    // Spins the event loop until `count` requests have arrived in all; false on time-out.
    bool waitForRequests(int count, int timeoutMs = 10000);

    // The test authority's certificate, for the client to trust; empty (with a warning)
    // when openssl could not make it.
    static QList<QSslCertificate> authorityCertificates();
    // Where the authority's certificate lies (PEM), for tools that want a file.
    static QString authorityCertificatePath();
    // A port of 127.0.0.1 on which nothing listens: taken from the system, then given back.
    static quint16 closedPort();

signals:
    void requestReceived(const StandInRequest &request);
    void answerFinished(const QString &path);

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    struct Connection;
    void readFrom(QSslSocket *socket);
    void answer(QSslSocket *socket, const StandInRequest &request);
    struct Outgoing;
    void startAnswer(QSslSocket *socket, const StandInAnswer &script, const QString &path);
    void sendPaced(QSslSocket *socket, QSharedPointer<Outgoing> outgoing, const QString &path);
    void sendAsDrained(QSslSocket *socket, QSharedPointer<Outgoing> outgoing, const QString &path);
    void finishAnswer(QSslSocket *socket, const QString &path, bool keepOpen = false);
    StandInAnswer scriptFor(const StandInRequest &request);

    Scheme mode;
    QString error;
    QHash<QString, QList<StandInAnswer>> scripts;
    QHash<QSslSocket *, Connection *> connections;
    QList<StandInRequest> received;
    int connectionCount = 0;
    int handshakeCount = 0;
    int open = 0;
    int mostOpen = 0;
};

#endif // STANDINSERVER_H
