#ifndef WEBRELAY_H
#define WEBRELAY_H

#include "answergate.h"

#include <QByteArray>
#include <QNetworkProxy>

#include <array>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <thread>
#include <vector>

// A SOCKS5 relay on 127.0.0.1 through which the web engine's network threads reach every
// host they would reach directly. It does what Qt cannot be made to do once its HTTP
// thread is busy with an answer (taking in header lines a byte at a time, for as long as
// they come, out of reach of any abort): it holds back what a server sends beyond the
// bounds of the transfer in flight before Qt sees it (AnswerGate), and it cuts the
// connections of a transfer, both sides, the moment the engine gives the transfer up, so
// that Qt's thread runs dry, ends the connection and frees what the answer brought. A head
// held at its bound is told to the session's owner at once (Qt would wait for the rest of
// it in silence), so that the transfer can be refused in the engine's words.
//
// The relay runs in a thread of its own on plain sockets and poll, which Qt never holds.
// TLS stays between Qt and the server: the relay passes its records as they are and only
// counts them, and Qt checks the certificate as before. Qt looks host names up itself, as
// without the relay, and asks the relay to connect to an address; a connection the relay
// can't make is answered with the SOCKS code of its cause, which Qt reports as it would
// have reported the cause itself (refused, unreachable).
//
// Each network thread has a session of its own: its manager goes through the relay with
// the session's user name and the run's random password, so that no other program or
// local user can use the relay, and the relay knows whose bounds a connection follows.
//
// Other programs and users can still connect to the port, and hold their connections
// open without a word. So the relay cuts a connection at once, before it reads a byte of
// it, unless it comes from a socket of this very process, which it looks for among the
// process's descriptors (/proc/self/fd); it never stops accepting, so a connection of
// ours is taken at once however many of theirs come. Where the descriptors can't be
// looked through, a connection must show the password within a second, and only so many
// may wait to, the oldest cut first; where the process has no descriptor left to look
// with, the connections are cut.
//
// Nothing but stop() ends the relay's thread: a failure of poll or of the listener
// (descriptors or memory run out) is logged, once a minute while it lasts, and the
// thread waits a moment and goes on.
class WebRelay
{
public:
    // A relay listening on a free port of 127.0.0.1, its thread started; null when it
    // can't listen.
    static std::shared_ptr<WebRelay> start();
    ~WebRelay();
    WebRelay(const WebRelay &) = delete;
    WebRelay &operator=(const WebRelay &) = delete;

    // How the head of a session's answer stands at the gate's bound. Refused: over http it
    // went beyond the bound, and nothing more of its connection reaches Qt. Held: over
    // https the bound is full before Qt has read a head, and nothing more passes until it
    // has; the relay can't tell a head beyond the bound from one Qt has not read yet.
    enum class HeadBound { Refused, Held };
    // Told in the relay's thread, under its lock, once an attempt for each way the head
    // stands, with the attempt's number: it must return at once and call nothing of the
    // relay. Once the session is closed it is never called again.
    using HeadNotice = std::function<void(quint64 attempt, HeadBound bound)>;

    // Everything below may be called from any thread.

    // A session for the connections of one network thread, and the proxy its network
    // access manager reaches every host through. `notice`, when given, is told where a
    // head stands at its bound, so that the transfer need not wait for its time.
    quint32 openSession(HeadNotice notice = HeadNotice());
    QNetworkProxy proxy(quint32 session) const;
    // The session's next answer may bring `bodyBound` bytes of body (and a head within
    // the gate's bounds); Qt may hold `window` bytes of it that have not been taken out.
    // Returns the attempt's number, which the session's notices name (0: no such session).
    quint64 beginAttempt(quint32 session, qint64 bodyBound, qint64 window);
    // Qt has read the answer's head.
    void headSeen(quint32 session);
    // What of the answer's body has been taken out of Qt so far.
    void taken(quint32 session, qint64 bytes);
    // Cuts the session's connections, both sides, at once; it takes no new ones.
    void closeSession(quint32 session);
    // Cuts every connection and ends the relay's thread; nothing is relayed afterwards.
    void stop();

    // Connections open now, handshakes included.
    int connectionCount() const;

private:
    struct Link;
    // An open session: the budget of its answer in flight, whom to tell where a head
    // stands, and the attempts already told.
    struct Session
    {
        AnswerBudget budget;
        HeadNotice notice;
        quint64 refusedTold = 0;
        quint64 heldTold = 0;
    };

    // Whose the connections just accepted are: told for each, not to be told (/proc/self/fd
    // can't be read), or not told for want of a descriptor to look with.
    enum class Owners { Told, Unknown, NoDescriptor };
    // What went wrong in the relay's thread, each told on its own.
    enum class Trouble { Poll, Accept, Owners, Step, Kinds };

    WebRelay() = default;
    bool listen();
    void wake();
    void run();
    bool turn(Link *&serving);
    void pause();
    void complain(Trouble trouble, int error, const char *what = nullptr);
    void accept();
    void cutAccepted();
    Owners findOwners();
    void dropOldestUnverified();
    void serve(Link &link, short qtEvents, short serverEvents);
    void handshake(Link &link);
    void answerRequest(Link &link, char code);
    void startConnecting(Link &link, const std::string &address, quint16 port, bool ipv6);
    void finishConnecting(Link &link);
    void readFromQt(Link &link);
    void readFromServer(Link &link);
    void pass(Link &link);
    void writeOut(Link &link);
    void dropClosedSessions();
    void finish(Link &link, bool abortive);
    static void tell(Session &session, HeadBound bound);

    // A connection just accepted: where it comes from, and whether that is a socket of
    // this process.
    struct Accepted
    {
        int fd = -1;
        sockaddr_in peer{};
        bool ours = false;
    };
    // When a trouble was told last, with which cause, and how often it came since.
    struct Complaint
    {
        bool told = false;
        qint64 at = 0;
        int error = 0;
        quint64 untold = 0;
    };

    int m_listener = -1;
    int m_wake = -1;
    sockaddr_in m_listenerAddress{};
    quint16 m_port = 0;
    QByteArray m_password;
    std::thread m_thread;
    // Guards the sessions, the stop and the connection count; the links are the thread's.
    mutable std::mutex m_lock;
    std::condition_variable m_stopped;
    std::map<quint32, Session> m_sessions;
    quint32 m_nextSession = 1;
    bool m_stopping = false;
    int m_linkCount = 0;
    std::vector<std::unique_ptr<Link>> m_links;
    std::vector<Accepted> m_accepted;
    std::vector<pollfd> m_polled;
    qint64 m_acceptAgain = 0;
    std::array<Complaint, size_t(Trouble::Kinds)> m_complaints{};
};

#endif // WEBRELAY_H
