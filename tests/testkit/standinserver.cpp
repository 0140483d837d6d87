/*
 * Serves scripted HTTP or HTTPS answers on sockets it accepts itself. incomingConnection wraps
 * each descriptor in a QSslSocket with a Connection record. readFrom collects bytes until a whole
 * head and its Content-Length body have come, records the request, and hands it to answer, which
 * picks a script and, after any delay, passes it to startAnswer. startAnswer builds the head and
 * an Outgoing that yields the rest, sent either by sendAsDrained whenever the socket's backlog
 * falls or by sendPaced one piece per timer tick. finishAnswer then closes the socket or frees the
 * connection for its next request, keeping the open and mostOpen counts.
 */
#include "standinserver.h"

#include "testauthority.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QPointer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTimer>

#include <zlib.h>

// What arrived on one connection so far.
struct StandInServer::Connection
{
    // Taken from connectionCount when the socket is accepted, so the first connection is 1; each
    // request it carries is stamped with it.
    int serial = 0;
    // Bytes read but not yet taken as a request; while an answer runs it may already hold the next
    // request.
    QByteArray buffer;
    bool answered = false; // a request of this connection is counted as open until its answer ends
};

// What is left to send of one answer: the head, then the body (given, then made as it
// goes out), each piece framed as a chunk when the answer is chunked.
struct StandInServer::Outgoing
{
    // Framed bytes waiting to go out, starting at readyAt; fill appends to the end.
    QByteArray ready;
    int readyAt = 0;
    QByteArray body;
    int bodyAt = 0;
    // How many made bytes are promised after body, and how many have been made so far.
    qint64 generated = 0;
    qint64 made = 0;
    bool chunked = false;
    bool keepOpen = false;
    bool ended = false;
    QByteArray endlessLines; // goes out again and again, never ending
    int pieceSize = 64 * 1024;
    int delayMs = 0;
    // The bytesWritten and encryptedBytesWritten hookups of sendAsDrained, kept so they can be
    // undone when the answer ends.
    QMetaObject::Connection drained;
    QMetaObject::Connection drainedEncrypted;

    // Up to `most` bytes of what follows; empty when all has gone.
    QByteArray take(qint64 most)
    {
        // fill runs until at least `most` bytes wait or the body has ended. For example, with most
        // and pieceSize both 64 KiB and chunked framing, one fill already adds more than enough.
        // With endlessLines, ended never turns true, so the loop stops only once enough lines are
        // in.
        while (ready.size() - readyAt < most && !ended)
            fill();
        const QByteArray out = ready.mid(readyAt, int(qMin<qint64>(most, ready.size() - readyAt)));
        readyAt += out.size();
        // What has gone is dropped once it is most of the buffer: a head of 100 MB is
        // copied a few times in all, not once for every piece sent.
        if (readyAt > ready.size() / 2) {
            ready.remove(0, readyAt);
            readyAt = 0;
        }
        return out;
    }

    bool exhausted()
    {
        // May make one more piece just to learn whether anything follows. An ended chunked body
        // counts as exhausted only after its closing chunk has been taken.
        while (ready.size() == readyAt && !ended)
            fill();
        return ready.size() == readyAt;
    }

private:
    void fill()
    {
        // Endless lines go in whole each time and never set ended, so an endless head never
        // finishes.
        if (!endlessLines.isEmpty()) {
            ready += endlessLines;
            return;
        }
        QByteArray piece;
        // The given body goes out first, then the made bytes.
        if (bodyAt < body.size()) {
            piece = body.mid(bodyAt, pieceSize);
            bodyAt += piece.size();
        } else if (made < generated) {
            const int size = int(qMin<qint64>(pieceSize, generated - made));
            piece.resize(size);
            // The letter depends on the byte's position in the whole made body, so the alphabet
            // runs on across pieces: a piece starting at made = 30 begins with 'e'.
            for (int i = 0; i < size; ++i)
                piece[i] = char('a' + (made + i) % 26);
            made += size;
        }
        // The first fill that finds nothing left marks the end; for chunked framing, the closing
        // chunk is queued then, behind the last piece.
        if (piece.isEmpty()) {
            ended = true;
            if (chunked)
                ready += "0\r\n\r\n";
        } else if (chunked) {
            // The chunk size is written in hex: a piece of 65536 bytes gets the line "10000".
            ready += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
        } else {
            ready += piece;
        }
    }
};

namespace {

// The most an answer leaves waiting in its socket before more of it is made.
const qint64 socketBacklog = 256 * 1024;

// Whether a Transfer-Encoding value frames the body in chunks: when chunked is its last coding.
bool endsChunked(const QByteArray &codings)
{
    // "gzip, chunked" gives true and "chunked, gzip" gives false; an empty value splits into one
    // empty item and gives false.
    return codings.split(',').last().trimmed().toLower() == "chunked";
}

// Any status not listed, such as 418, goes out with the phrase "Status".
QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 307: return "Temporary Redirect";
    case 308: return "Permanent Redirect";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 502: return "Bad Gateway";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

} // namespace

StandInAnswer StandInAnswer::ok(const QByteArray &body, const QByteArray &contentType)
{
    StandInAnswer answer;
    answer.body = body;
    answer.headers.append({"Content-Type", contentType});
    return answer;
}

StandInAnswer StandInAnswer::withStatus(int status, const QByteArray &body)
{
    StandInAnswer answer;
    answer.status = status;
    answer.body = body;
    return answer;
}

StandInAnswer StandInAnswer::hanging()
{
    StandInAnswer answer;
    answer.hang = true;
    return answer;
}

StandInAnswer StandInAnswer::dropped()
{
    StandInAnswer answer;
    answer.drop = true;
    return answer;
}

StandInAnswer StandInAnswer::packedZeros(const QByteArray &encoding, qint64 plainBytes)
{
    // The body starts empty and is filled by deflate below.
    StandInAnswer answer = ok(QByteArray(), "text/html; charset=utf-8");
    answer.headers.append({"Content-Encoding", encoding});
    z_stream stream{};
    // 15 bits of window; 16 more ask zlib for the gzip frame instead of the zlib one.
    const int windowBits = encoding == "gzip" ? 15 + 16 : 15;
    // If zlib cannot start, the answer keeps its Content-Encoding header but has an empty body.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return answer;
    // One MiB of zeros is fed again and again, so 4 GiB of plain bytes takes 4096 rounds without
    // ever being held.
    static const QByteArray zeros(1024 * 1024, '\0');
    QByteArray out(64 * 1024, Qt::Uninitialized);
    qint64 left = plainBytes;
    int flush = Z_NO_FLUSH;
    do {
        // With plainBytes of 0, the first round is already the Z_FINISH round, so the stream still
        // gets its frame and ending.
        const uInt piece = uInt(qMin<qint64>(left, zeros.size()));
        left -= piece;
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        stream.avail_in = piece;
        // deflate is called until it leaves room in `out`. A full `out` means more may be waiting,
        // above all under Z_FINISH, when the whole trailer must come out.
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            answer.body.append(out.constData(), out.size() - int(stream.avail_out));
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return answer;
}

QByteArray StandInRequest::header(const QByteArray &name) const
{
    for (const auto &entry : headers) {
        // With duplicate headers, the first match wins.
        if (entry.first.compare(name, Qt::CaseInsensitive) == 0)
            return entry.second;
    }
    return QByteArray();
}

StandInServer::StandInServer(Scheme scheme, QObject *parent)
    : QTcpServer(parent), mode(scheme)
{
}

StandInServer::~StandInServer()
{
    // Stops accepting first. Each remaining socket is then cut off from this server's slots before
    // abort, so the disconnected handler does not run while the map is being emptied.
    close();
    const QList<QSslSocket *> sockets = connections.keys();
    for (QSslSocket *socket : sockets) {
        socket->disconnect(this);
        socket->abort();
        delete connections.take(socket);
        socket->deleteLater();
    }
}

bool StandInServer::listen()
{
    // For HTTPS the authority's files must exist before any connection loads the server
    // certificate and key.
    if (mode == Https && !TestAuthority::ensure(&error))
        return false;
    // Port 0 lets the system pick a free port, which port() reads back.
    if (!QTcpServer::listen(QHostAddress::LocalHost, 0)) {
        error = errorString();
        return false;
    }
    return true;
}

QString StandInServer::baseAddress() const
{
    return QStringLiteral("%1://127.0.0.1:%2").arg(mode == Https ? QStringLiteral("https") : QStringLiteral("http")).arg(port());
}

QUrl StandInServer::url(const QString &pathAndQuery) const
{
    return QUrl(baseAddress() + pathAndQuery);
}

QList<QSslCertificate> StandInServer::authorityCertificates()
{
    QString problem;
    if (!TestAuthority::ensure(&problem)) {
        qWarning().noquote() << problem;
        return {};
    }
    return {TestAuthority::certificate()};
}

QString StandInServer::authorityCertificatePath()
{
    return TestAuthority::ensure() ? TestAuthority::certificatePath() : QString();
}

quint16 StandInServer::closedPort()
{
    QTcpServer probe;
    // A failed listen leaves serverPort at 0.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

void StandInServer::on(const QString &pathOrTarget, const StandInAnswer &answer)
{
    // Replaces any sequence scripted for the same key.
    scripts.insert(pathOrTarget, {answer});
}

void StandInServer::onSequence(const QString &pathOrTarget, const QList<StandInAnswer> &answers)
{
    // An empty list makes scriptFor answer 404 for this key.
    scripts.insert(pathOrTarget, answers);
}

void StandInServer::clearScripts()
{
    scripts.clear();
}

int StandInServer::requestCount(const QString &path) const
{
    int count = 0;
    for (const StandInRequest &request : received) {
        // Matching the decoded path counts "/a?b=1" under "/a", while a target with a query counts
        // only that exact target.
        if (request.path == path || QString::fromUtf8(request.target) == path)
            ++count;
    }
    return count;
}

void StandInServer::clearRecords()
{
    received.clear();
    // Restarts at the number open now, not at zero, so answers still running count toward the next
    // peak.
    mostOpen = open;
}

bool StandInServer::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (received.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return received.size() >= count;
}

void StandInServer::incomingConnection(qintptr descriptor)
{
    // The server is the parent, so sockets it has not yet deleted go with it.
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        return;
    }
    auto *connection = new Connection;
    connection->serial = ++connectionCount;
    connections.insert(socket, connection);
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { readFrom(socket); });
    connect(socket, &QSslSocket::disconnected, this, [this, socket] {
        // A request still being answered when the socket drops is taken off `open` here. An ended
        // keep-open answer already did that in finishAnswer, where answered turned false.
        Connection *gone = connections.take(socket);
        if (gone && gone->answered)
            --open;
        delete gone;
        socket->deleteLater();
    });
    if (mode == Https) {
        connect(socket, &QSslSocket::encrypted, this, [this] { ++handshakeCount; });
        socket->setLocalCertificate(TestAuthority::serverCertificate());
        socket->setPrivateKey(TestAuthority::serverKey());
        socket->setProtocol(QSsl::TlsV1_2OrLater);
        // No client certificate is asked for.
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        socket->startServerEncryption();
    }
    // Not handed on as a pending connection: the server serves it itself, and
    // QTcpServer would stop accepting once too many were left pending.
}

void StandInServer::readFrom(QSslSocket *socket)
{
    Connection *connection = connections.value(socket);
    if (!connection)
        return;
    connection->buffer += socket->readAll();
    // While an answer runs, bytes are only buffered; the zero timer in finishAnswer calls readFrom
    // again for them.
    if (connection->answered)
        return; // the next request waits until this answer has ended (and kept the connection)
    const int end = connection->buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // Split on "\n" alone; trimming each line removes the "\r".
    const QList<QByteArray> lines = connection->buffer.left(end).split('\n');
    StandInRequest request;
    // "GET /a?b=1 HTTP/1.1" gives method "GET" and target "/a?b=1".
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    request.method = first.value(0);
    request.target = first.value(1);
    qint64 length = 0;
    for (int i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const int colon = line.indexOf(':');
        // Lines without a name before a colon are skipped.
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            length = value.toLongLong();
    }
    // Waits for the whole body: if the head's blank line starts at 100 and the length is 10, 114
    // bytes must have come.
    if (connection->buffer.size() < end + 4 + length)
        return;
    request.body = connection->buffer.mid(end + 4, int(length));
    connection->buffer.remove(0, end + 4 + int(length));
    // The target is joined to a fixed origin so QUrl can split path and query; "/a%20b?x=1" gives
    // the path "/a b".
    const QUrl parsed(QStringLiteral("http://127.0.0.1") + QString::fromUtf8(request.target));
    request.path = parsed.path();
    request.query = QUrlQuery(parsed.query());
    request.connection = connection->serial;
    // Counted as open before answering, so even a hanging request raises the peak.
    connection->answered = true;
    ++open;
    mostOpen = qMax(mostOpen, open);
    received.append(request);
    // Emitted before the answer starts, so listeners see the request before any byte of its answer
    // is sent.
    emit requestReceived(request);
    answer(socket, request);
}

StandInAnswer StandInServer::scriptFor(const StandInRequest &request)
{
    const QString target = QString::fromUtf8(request.target);
    // The full target wins when it has a script of its own; otherwise the path alone is looked up.
    const QString key = scripts.contains(target) ? target : request.path;
    auto found = scripts.find(key);
    if (found == scripts.end() || found->isEmpty())
        return StandInAnswer::withStatus(404, "not found\n");
    // Each answer of a sequence is used once until only the last is left, which then repeats:
    // [500, 200] gives 500, then 200 for ever.
    if (found->size() > 1)
        return found->takeFirst();
    return found->first();
}

void StandInServer::answer(QSslSocket *socket, const StandInRequest &request)
{
    const StandInAnswer script = scriptFor(request);
    // Nothing is sent and answered stays true, so later requests on this connection wait in the
    // buffer and this one stays counted as open.
    if (script.hang)
        return;
    // A delay may outlive the socket; the guard turns null if the socket is deleted.
    QPointer<QSslSocket> guarded(socket);
    const QString path = request.path;
    auto start = [this, guarded, script, path] {
        if (guarded)
            startAnswer(guarded, script, path);
    };
    if (script.delayMs > 0)
        QTimer::singleShot(script.delayMs, this, start);
    else
        start();
}

void StandInServer::startAnswer(QSslSocket *socket, const StandInAnswer &script, const QString &path)
{
    if (script.drop) {
        // No keepOpen is passed, so the socket closes without any bytes of an answer.
        finishAnswer(socket, path);
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(script.status) + ' ' + reasonPhrase(script.status) + "\r\n";
    for (const auto &header : script.headers)
        head += header.first + ": " + header.second + "\r\n";
    head += script.headerLines;
    // An endless head gets no length and no blank line after what was built so far.
    if (script.endlessHead) {
        // 64 KiB of header lines of 40 bytes each, sent over and over.
        static const QByteArray lines = QByteArray("X-Endless: ").append(QByteArray(40 - 13, 'v')).append("\r\n").repeated(1638);
        auto outgoing = QSharedPointer<Outgoing>::create();
        outgoing->ready = head;
        outgoing->endlessLines = lines;
        sendAsDrained(socket, outgoing, path);
        return;
    }
    if (!script.transferEncoding.isEmpty()) {
        head += "Transfer-Encoding: " + script.transferEncoding + "\r\n";
    } else if (script.chunkedEncoding) {
        head += "Transfer-Encoding: chunked\r\n";
    } else {
        // A body "abc" with generatedBytes 10 announces 13.
        const qint64 length =
            script.announcedLength >= 0 ? script.announcedLength : script.body.size() + script.generatedBytes;
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    }
    // Without a length, only the connection's end can end the body.
    const bool chunked =
        script.transferEncoding.isEmpty() ? script.chunkedEncoding : endsChunked(script.transferEncoding);
    // A Transfer-Encoding that does not end in chunked has no length, so its connection must
    // close: keepOpen with "gzip" still sends Connection: close.
    const bool keepOpen = script.keepOpen && (chunked || script.transferEncoding.isEmpty());
    head += keepOpen ? "\r\n" : "Connection: close\r\n\r\n";

    auto outgoing = QSharedPointer<Outgoing>::create();
    outgoing->body = script.body;
    outgoing->generated = script.generatedBytes;
    outgoing->chunked = chunked;
    outgoing->keepOpen = keepOpen;
    // Without chunkSize, the answer goes out as fast as the socket drains.
    if (script.chunkSize <= 0) {
        outgoing->ready = head;
        sendAsDrained(socket, outgoing, path);
        return;
    }
    outgoing->pieceSize = script.chunkSize;
    outgoing->delayMs = script.chunkDelayMs;
    // With paceHead, the head is split into the paced pieces too; otherwise it goes out whole at
    // once.
    if (script.paceHead)
        outgoing->ready = head;
    else
        socket->write(head);
    sendPaced(socket, outgoing, path);
}

void StandInServer::sendAsDrained(QSslSocket *socket, QSharedPointer<Outgoing> outgoing, const QString &path)
{
    // As much as the socket takes without piling up, then more each time it has sent some.
    // Over TLS, what is written is encrypted at once and waits as encrypted bytes: those
    // count too, or the whole answer would be made and encrypted while the peer reads.
    while (socket->bytesToWrite() + socket->encryptedBytesToWrite() < socketBacklog) {
        // take counts framed bytes, so a piece is not the same as a chunk of the body.
        const QByteArray piece = outgoing->take(64 * 1024);
        if (piece.isEmpty()) {
            // Unhooked before finishing, so later writes on a kept connection, such as the next
            // answer's, do not call back into this answer.
            disconnect(outgoing->drained);
            disconnect(outgoing->drainedEncrypted);
            finishAnswer(socket, path, outgoing->keepOpen);
            return;
        }
        socket->write(piece);
    }
    // A default QMetaObject::Connection is false, so the hookups are made once for each answer.
    if (!outgoing->drained) {
        QPointer<QSslSocket> guarded(socket);
        const auto more = [this, guarded, outgoing, path] {
            if (guarded && guarded->state() == QAbstractSocket::ConnectedState)
                sendAsDrained(guarded, outgoing, path);
        };
        outgoing->drained = connect(socket, &QSslSocket::bytesWritten, this, more);
        outgoing->drainedEncrypted = connect(socket, &QSslSocket::encryptedBytesWritten, this, more);
    }
}

void StandInServer::sendPaced(QSslSocket *socket, QSharedPointer<Outgoing> outgoing, const QString &path)
{
    // take counts framed bytes, so with chunked framing a piece may split a chunk's size line from
    // its data.
    const QByteArray piece = outgoing->take(outgoing->pieceSize);
    if (piece.isEmpty()) {
        finishAnswer(socket, path, outgoing->keepOpen);
        return;
    }
    socket->write(piece);
    // Checked right after writing, so the answer ends with its last piece instead of one delay
    // later.
    if (outgoing->exhausted()) {
        finishAnswer(socket, path, outgoing->keepOpen);
        return;
    }
    QPointer<QSslSocket> guarded(socket);
    QTimer::singleShot(outgoing->delayMs, this, [this, guarded, outgoing, path] {
        if (guarded && guarded->state() == QAbstractSocket::ConnectedState)
            sendPaced(guarded, outgoing, path);
    });
}

void StandInServer::finishAnswer(QSslSocket *socket, const QString &path, bool keepOpen)
{
    Connection *connection = connections.value(socket);
    // Keeping the connection needs its record to still exist; otherwise the socket is closed.
    if (keepOpen && connection) {
        // The connection waits for the next request, which may have come already.
        connection->answered = false;
        --open;
        emit answerFinished(path);
        QPointer<QSslSocket> guarded(socket);
        // Deferred to the event loop, so the next answer does not start inside this one's call
        // chain.
        QTimer::singleShot(0, this, [this, guarded] {
            if (guarded)
                readFrom(guarded);
        });
        return;
    }
    // Closing ends the answer; the connection's request stops counting as open once the
    // socket has gone (the disconnected handler).
    socket->disconnectFromHost();
    emit answerFinished(path);
}
