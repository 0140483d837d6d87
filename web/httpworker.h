#ifndef HTTPWORKER_H
#define HTTPWORKER_H

#include "httpattempt.h"
#include "replyparcel.h"
#include "webrelay.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QThread;

// Carries out the attempts of the HTTP engine, one at a time, in a thread of its own
// with a QNetworkAccessManager of its own, so that whatever Qt does with an answer (it
// takes in a head a byte at a time and joins its lines pairwise, in its manager's thread)
// never holds up the window. What an answer is checked for while it arrives is checked
// here: the size of its header block, packing, its announced and its real length; a
// download's body goes into its part file here. The finished reply reaches the window's
// thread as a FinishedReply, with the dynamic properties the engine reads (the refusal or
// the attempt's failure when this thread ended the transfer itself, the refused
// certificate's reasons).
//
// The manager reaches every host through the engine's relay (WebRelay) in a session of the
// worker's own: the worker tells the relay the bounds of each attempt, when Qt has read the
// answer's head and how much of the body it has taken out, and the relay holds back what
// a server sends beyond them before Qt sees it. A head the relay holds at its bound is
// refused here as a header block beyond the engine's (Qt would wait for the rest of it in
// silence): over http at once, over https once Qt has had a while to read a head within
// the bound.
//
// The window's thread never waits for a worker. It retires one whose transfer it gave up
// or whose transfer was cut off and starts a fresh one (new connections, by construction);
// a retired worker reports nothing more and writes nothing more, and the relay cuts its
// connections at once, so that Qt's network thread runs dry, whatever the server still
// sends, and lets the worker's thread end.
class HttpWorker : public QObject
{
    Q_OBJECT

public:
    // A worker in a thread of its own, started; the replies it finishes go to the thread
    // that calls this. The thread and the worker delete themselves once retired and done.
    // With a relay, the worker's network access manager reaches every host through it.
    static HttpWorker *start(const std::shared_ptr<WebRelay> &relay = nullptr);

    // Called from the window's thread. The attempt goes out in the worker's thread.
    void send(const HttpAttempt &attempt);
    // Called from the window's thread, once. When it returns, nothing more is reported and
    // nothing more is written into a part file, and the relay is cutting the worker's
    // connections.
    void retire();

    static QString partName(const QString &fileName);

    // Why a transfer was ended before its answer was complete: the failure text of a bound
    // passed (the request is done) or of the attempt alone (it may be tried again).
    static const char *const refusalProperty;
    static const char *const attemptFailureProperty;

signals:
    // The attempt's answer moved: what of its body has come so far.
    void moved(quint64 attempt, qint64 receivedBytes);
    void partWritten(quint64 attempt, const QString &fileName, qint64 writtenBytes);
    void ended(quint64 attempt, const ReplyParcel &reply);

private:
    HttpWorker();
    ~HttpWorker() override;

    bool isRetired();
    void begin(const HttpAttempt &attempt);
    void checkAnswerHead();
    void headAtBound(quint64 relayAttempt, WebRelay::HeadBound bound);
    void progress();
    void replyFinished(QNetworkReply *reply);
    void refuse(const QString &text, bool final);
    void keepFailureStart(QNetworkReply *reply);
    qint64 receivedBytes() const;
    qint64 appendToPart(QNetworkReply *reply);
    void finishPart(QNetworkReply *reply);
    void shutDown();

    QThread *m_home = nullptr;
    std::shared_ptr<WebRelay> m_relay;
    quint32 m_session = 0;
    // The relay's number of the attempt in flight, and whether Qt has read its head.
    quint64 m_relayAttempt = 0;
    bool m_headSeen = false;
    // Held by the window's thread while it retires the worker, and here around each
    // write into a part file and each reply handed over.
    QMutex m_lock;
    bool m_retired = false;
    QNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr;
    HttpAttempt m_attempt;
    // What of the body has been taken out of the reply (into the part file, or passed
    // over), the start of a failure's body, and why this thread ended the transfer.
    qint64 m_movedBytes = 0;
    QByteArray m_failureBody;
    QStringList m_sslErrors;
    QString m_refusal;
    QString m_attemptFailure;
};

#endif // HTTPWORKER_H
