#ifndef SINGLEINSTANCE_H
#define SINGLEINSTANCE_H

#include <QLockFile>
#include <QObject>
#include <QScopedPointer>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Allows one running instance per working directory, so that two processes never work on
// one database file. A new process first tries the running instance's local socket (the
// hidden file "." + name + "pipe" in the working directory); when one answers it hands
// over its arguments and normally ends, otherwise it becomes the listening side itself.
//
// The socket is reachable by this user only. Who may listen is decided under a lock file
// beside it, so that a socket left behind by a crash is recognised (no live process holds
// the lock) and replaced, and two processes starting at once cannot both take over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    // Decides at once whether this is the first instance. `arguments` are the process's
    // arguments including the program path.
    explicit SingleInstance(const QString &name,
                            const QStringList &arguments = QStringList());
    ~SingleInstance() override;

    // Whether this process may go on: always as first instance; as a second one only
    // without arguments and after the user insisted.
    bool allowStart();
    bool isFirst() const { return first; }
    QString socketPath() const;

    // The arguments as handed over: without the program path, repeated ones dropped.
    static QStringList handedOver(const QStringList &arguments);
    static QByteArray encode(const QStringList &list);
    // Reads what can be read of a message; a message cut short gives the strings so far.
    static QStringList decode(const QByteArray &data);

    // A message is at most this long; a sender that is slower than the time-out or sends
    // more is cut off, so that no other process can hold up or flood the window.
    static const int maxMessageSize = 64 * 1024;
    static const int readTimeoutMs = 1000;

signals:
    void gotRequest(QStringList request);

public slots:
    void newConnection();

private:
    void readFrom(QLocalSocket *connection);

    bool first;
    QString name;
    QStringList arguments;
    QLocalServer *server;
    QScopedPointer<QLockFile> lock;
};

#endif // SINGLEINSTANCE_H
