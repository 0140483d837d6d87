/*
 * Decides in the constructor whether this process is the first instance. It first tries to connect
 * to a server already listening on the per-directory socket; if that works, it sends its
 * handed-over arguments and stops there. Otherwise it takes a lock file and listens itself.
 * allowStart then lets the first instance go on, and asks a second one without arguments whether
 * to start anyway. Each incoming connection passes through newConnection to readFrom, which
 * gathers the message and emits gotRequest with the decoded strings.
 */
#include "singleinstance.h"

#include "prompter.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedPointer>
#include <QTimer>

SingleInstance::SingleInstance(const QString &name, const QStringList &arguments)
    : first(false), name(name), server(nullptr)
{
    // An empty list means the caller gave none, so the process's own arguments are used; element
    // zero is then the program path, which handedOver drops.
    this->arguments = arguments.isEmpty() ? QCoreApplication::arguments() : arguments;
    const QString path = socketPath();

    {
        QLocalSocket client;
        client.connectToServer(path, QIODevice::ReadWrite);
        // A process that reaches a listener leaves here with first still false and with neither
        // lock nor server, so allowStart decides about it.
        if (client.waitForConnected(1000)) {
            qDebug("Connected!");
            client.write(encode(handedOver(this->arguments)));
            client.flush();
            client.waitForBytesWritten(1000);
            client.disconnectFromServer();
            client.close();
            return;
        }
        client.abort();
    }

    // Only the holder of the lock may listen. A lock whose process has died is taken
    // over; so is a socket file that nobody answers on while we hold the lock.
    lock.reset(new QLockFile(path + QStringLiteral(".lock")));
    // With a stale time of zero, QLockFile judges a lock stale only by whether its recorded
    // process is still alive, never by the lock's age.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(1000)) {
        qDebug() << "SingleInstance: another instance holds" << lock->error();
        lock.reset();
        return;
    }
    // The old socket file is removed only while the lock is held.
    QLocalServer::removeServer(path);
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    if (server->listen(path)) {
        connect(server, &QLocalServer::newConnection, this, &SingleInstance::newConnection);
    } else {
        qDebug() << "listen failed" << server->errorString();
    }
    qDebug() << server->fullServerName();
    // first is set even when listen failed: the process then runs as first instance but receives
    // no requests.
    first = true;
}

SingleInstance::~SingleInstance()
{
    // The server is a child; closed here so that the socket is gone before the lock.
    if (server)
        server->close();
    if (lock)
        lock->unlock();
}

QString SingleInstance::socketPath() const
{
    return QDir::current().absoluteFilePath(QLatin1Char('.') + name + QStringLiteral("pipe"));
}

QStringList SingleInstance::handedOver(const QStringList &arguments)
{
    // Example: {"tumo", "a.ldb", "a.ldb"} becomes {"a.ldb"}.
    QStringList list = arguments.mid(1);
    list.removeDuplicates();
    return list;
}

QByteArray SingleInstance::encode(const QStringList &list)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out << list;
    return data;
}

QStringList SingleInstance::decode(const QByteArray &data)
{
    QDataStream in(data);
    // The count and the strings are read one by one rather than as a whole list, so a cut-off
    // message or a count larger than the data stops at the data's end, and a string that fails to
    // read ends the list.
    quint32 count = 0;
    in >> count;
    QStringList list;
    for (quint32 i = 0; i < count && !in.atEnd(); ++i) {
        QString text;
        in >> text;
        if (in.status() != QDataStream::Ok)
            break;
        list.append(text);
    }
    return list;
}

bool SingleInstance::allowStart()
{
    if (first)
        return true;
    // A second instance with arguments ends without any question.
    if (arguments.size() > 1)
        return false;
    const QString title = QCoreApplication::translate("singleInstance", "Programmstart");
    const QString text = QCoreApplication::translate("singleInstance",
        "Das Programm <b>%1</b> scheint <b>schon einmal gestartet</b> zu sein.<br>"
        "Wenn das Programm mehrfach gestartet wird, kann es zu <b>Datenverlusten</b> kommen! <br><br>"
        "Wollen Sie das Programm <b>trotzdem (noch einmal) starten</b>?").arg(name);
    return Prompter::instance()->message(nullptr, QMessageBox::Critical, title, text,
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

void SingleInstance::newConnection()
{
    qDebug("SingleInstance::newConnection()");
    QLocalSocket *connection = server ? server->nextPendingConnection() : nullptr;
    if (!connection)
        return;
    readFrom(connection);
}

// The message is gathered while the event loop runs on, so a slow or silent sender
// never freezes the window; it ends when the sender is done, has sent too much, or the
// time-out has passed.
void SingleInstance::readFrom(QLocalSocket *connection)
{
    QSharedPointer<QByteArray> buffer(new QByteArray);
    auto *timer = new QTimer(connection);
    timer->setSingleShot(true);
    auto finish = [this, connection, buffer, timer]() {
        // The "finished" property lets finish run once, whichever of time-out, disconnect, size
        // limit or the end of readFrom calls it first; disconnecting this before abort keeps the
        // resulting disconnected signal from reaching it.
        if (connection->property("finished").toBool())
            return;
        connection->setProperty("finished", true);
        timer->stop();
        qDebug("got %d bytes", buffer->size());
        const QStringList list = decode(*buffer);
        qDebug() << list;
        connection->disconnect(this);
        connection->abort();
        connection->deleteLater();
        emit gotRequest(list);
    };
    auto readSome = [connection, buffer, finish]() {
        // Only what still fits under maxMessageSize is read, so the buffer never exceeds it: with
        // 65000 bytes gathered, at most 536 more are read, and the message is then finished.
        buffer->append(connection->read(maxMessageSize - buffer->size()));
        if (buffer->size() >= maxMessageSize)
            finish();
    };
    connect(connection, &QLocalSocket::readyRead, this, readSome);
    connect(connection, &QLocalSocket::disconnected, this, [connection, readSome, finish]() {
        // Data still waiting at the disconnect is taken before finishing, unless the size limit
        // has already finished the message.
        if (!connection->property("finished").toBool() && connection->bytesAvailable() > 0)
            readSome();
        finish();
    });
    connect(timer, &QTimer::timeout, this, finish);
    timer->start(readTimeoutMs);
    // Data that arrived before these connections were made raises no new readyRead, so it is read
    // here; a sender already gone sends no disconnected signal any more, so finish is called
    // directly.
    if (connection->bytesAvailable() > 0)
        readSome();
    if (connection->state() != QLocalSocket::ConnectedState)
        finish();
}
