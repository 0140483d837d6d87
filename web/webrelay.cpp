#include "webrelay.h"

#include <QDebug>
#include <QRandomGenerator>

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// What waits in the relay on either way of one connection.
const size_t bufferBytes = 64 * 1024;
// A connection known to come from this process has this long to show its password: long
// enough for a busy machine.
const qint64 handshakeMs = 10000;
// Where it can't be told whose a connection is, the engine's threads still send their
// greeting at once: a connection that may be another program's gets a second to show its
// password, and no more than so many of them wait at once, the oldest dropped first, so
// that others holding connections open can't crowd out ours.
const qint64 unverifiedHandshakeMs = 1000;
const size_t maxUnverified = 64;
// How many connections the relay accepts before it serves those it holds again: another
// program's, coming as fast as they are cut, must not keep ours from being served.
const size_t acceptsPerRound = 64;
// When the process has no descriptor or memory left, the relay waits this long before it
// accepts or polls again: the listener would wake it at once for as long as that lasts,
// and a poll that failed would fail again at once.
const qint64 troubleMs = 100;
// A trouble that lasts is told again no sooner than this, with how often it came since.
const qint64 complainEveryMs = 60000;

const char socksVersion = 5;
const char authVersion = 1;
const char passwordMethod = 2;
const char noMethod = char(0xff);
const char connectCommand = 1;
const char ipv4Address = 1;
const char domainAddress = 3;
const char ipv6Address = 4;
// SOCKS5 reply codes, as Qt reads them: a refusal becomes "Connection refused", the codes
// for an unreachable network and a host that can't be reached the network errors Qt
// reports for them without a proxy.
const char succeeded = 0;
const char generalFailure = 1;
const char notAllowed = 2;
const char networkUnreachable = 3;
const char connectionRefused = 5;
const char commandNotSupported = 7;
const char addressTypeNotSupported = 8;

const char userPrefix[] = "tumo-";

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

char replyFor(int error)
{
    switch (error) {
    case ECONNREFUSED:
        return connectionRefused;
    case ENETUNREACH:
    case ENETDOWN:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case ETIMEDOUT:
        return networkUnreachable;
    case EACCES:
    case EPERM:
        return notAllowed;
    default:
        return generalFailure;
    }
}

// Compares the whole of both, so that the time taken tells nothing of the password.
bool samePassword(const std::string &given, const QByteArray &expected)
{
    unsigned char difference = given.size() == size_t(expected.size()) ? 0 : 1;
    for (size_t i = 0; i < given.size(); ++i)
        difference |= static_cast<unsigned char>(given[i] ^ expected.at(int(i % size_t(qMax(1, expected.size())))));
    return difference == 0;
}

void setLowDelay(int fd)
{
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Closes a socket so that its peer learns at once: a reset, whatever was still on its way.
void cutOff(int fd)
{
    const linger now{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    ::close(fd);
}

// The IPv4 address and port of `address`, also as an IPv6 socket holds them (mapped);
// false for any other.
bool ipv4Endpoint(const sockaddr_storage &address, sockaddr_in &endpoint)
{
    if (address.ss_family == AF_INET) {
        endpoint = reinterpret_cast<const sockaddr_in &>(address);
        return true;
    }
    const auto &in6 = reinterpret_cast<const sockaddr_in6 &>(address);
    if (address.ss_family != AF_INET6 || !IN6_IS_ADDR_V4MAPPED(&in6.sin6_addr))
        return false;
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = in6.sin6_port;
    std::memcpy(&endpoint.sin_addr, in6.sin6_addr.s6_addr + 12, 4);
    return true;
}

bool sameEndpoint(const sockaddr_in &one, const sockaddr_in &other)
{
    return one.sin_port == other.sin_port && one.sin_addr.s_addr == other.sin_addr.s_addr;
}

// The far end of a socket (`remote`) or its own (not `remote`), as IPv4; false when it has
// none or isn't a socket.
bool endpointOf(int fd, bool remote, sockaddr_in &endpoint)
{
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto *raw = reinterpret_cast<sockaddr *>(&address);
    if ((remote ? getpeername(fd, raw, &length) : getsockname(fd, raw, &length)) != 0)
        return false;
    return ipv4Endpoint(address, endpoint);
}

// The descriptor a name of /proc/self/fd stands for; -1 for "." and "..".
int descriptorNamed(const char *name)
{
    if (*name < '0' || *name > '9')
        return -1;
    int fd = 0;
    for (; *name >= '0' && *name <= '9'; ++name)
        fd = fd * 10 + (*name - '0');
    return fd;
}

bool wouldBlock(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// An accept failed for that one connection alone (gone before it was taken, forbidden, or
// an error the network left on it): the next one may be taken at once.
bool failedForOneConnection(int error)
{
    switch (error) {
    case ECONNABORTED:
    case EINTR:
    case EPERM:
    case EPROTO:
    case ENOPROTOOPT:
    case ENETDOWN:
    case ENETUNREACH:
    case EHOSTDOWN:
    case EHOSTUNREACH:
    case ENONET:
    case EOPNOTSUPP:
        return true;
    default:
        return false;
    }
}

// What receiveSome() returns when the socket failed, and when it has nothing for now (or
// there is no room).
const ssize_t failed = -1;
const ssize_t nothingYet = -2;

// Reads what the socket has onto the end of `bytes`, as far as they have room: the count,
// 0 at the peer's end.
ssize_t receiveSome(int fd, std::string &bytes)
{
    char buffer[16 * 1024];
    const size_t room = std::min(sizeof buffer, bufferBytes - std::min(bufferBytes, bytes.size()));
    if (room == 0)
        return nothingYet;
    const ssize_t count = recv(fd, buffer, room, 0);
    if (count > 0)
        bytes.append(buffer, size_t(count));
    return count >= 0 ? count : wouldBlock(errno) ? nothingYet : failed;
}

// Sends what the socket takes of `bytes` and drops it from them; false when the socket
// failed.
bool sendSome(int fd, std::string &bytes)
{
    if (bytes.empty())
        return true;
    const ssize_t count = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (count > 0)
        bytes.erase(0, size_t(count));
    return count >= 0 || wouldBlock(errno);
}

} // namespace

struct WebRelay::Link
{
    enum Stage { Greeting, Authenticating, Requesting, Connecting, Open };

    int qt = -1;
    int server = -1;
    quint32 session = 0;
    Stage stage = Greeting;
    // Known to come from this process, by its socket or its password.
    bool verified = false;
    qint64 deadline = 0;
    std::string fromQt; // the handshake, then what goes to the server
    std::string toQt;   // the handshake's replies, then what the gate let through
    std::string held;   // what the server sent that the gate has not let through yet
    bool closeWhenSent = false;
    bool serverEnded = false;
    bool qtShut = false;
    bool dead = false;
    bool abortive = false;
    AnswerGate gate;
    // Where its sockets stand among the entries of this turn's poll; -1: not polled.
    int qtEntry = -1;
    int serverEntry = -1;
};

std::shared_ptr<WebRelay> WebRelay::start()
{
    std::shared_ptr<WebRelay> relay(new WebRelay);
    if (!relay->listen()) {
        qWarning("WebRelay: can't listen on 127.0.0.1: %s", std::strerror(errno));
        return nullptr;
    }
    relay->m_thread = std::thread([raw = relay.get()] { raw->run(); });
    return relay;
}

WebRelay::~WebRelay()
{
    stop();
}

bool WebRelay::listen()
{
    QByteArray secret(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(secret.data()), secret.size() / 4);
    m_password = secret.toHex();
    // A connection accepted must not be lost to an allocation that fails.
    m_accepted.reserve(acceptsPerRound);
    m_wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_wake < 0 || m_listener < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // A full backlog would drop our connect among those of others, and it would wait for
    // the kernel to send it again, a second or more.
    if (bind(m_listener, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, SOMAXCONN) != 0
        || getsockname(m_listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return false;
    m_listenerAddress = address;
    m_port = ntohs(address.sin_port);
    return true;
}

quint32 WebRelay::openSession(HeadNotice notice)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const quint32 session = m_nextSession++;
    m_sessions[session].notice = std::move(notice);
    return session;
}

QNetworkProxy WebRelay::proxy(quint32 session) const
{
    QNetworkProxy proxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), m_port,
                        QLatin1String(userPrefix) + QString::number(session), QString::fromLatin1(m_password));
    // Without the name lookup, Qt looks a host up itself (and reports a failure as it
    // always has) and hands the relay an address.
    proxy.setCapabilities(QNetworkProxy::TunnelingCapability);
    return proxy;
}

quint64 WebRelay::beginAttempt(quint32 session, qint64 bodyBound, qint64 window)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_sessions.find(session);
    if (found == m_sessions.end())
        return 0;
    found->second.budget.begin(bodyBound, window);
    wake();
    return found->second.budget.attempt;
}

void WebRelay::headSeen(quint32 session)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_sessions.find(session);
    if (found == m_sessions.end() || found->second.budget.headSeen)
        return;
    found->second.budget.headSeen = true;
    wake();
}

void WebRelay::taken(quint32 session, qint64 bytes)
{
    std::lock_guard<std::mutex> lock(m_lock);
    auto found = m_sessions.find(session);
    if (found == m_sessions.end() || bytes <= found->second.budget.taken)
        return;
    found->second.budget.taken = bytes;
    wake();
}

void WebRelay::closeSession(quint32 session)
{
    std::lock_guard<std::mutex> lock(m_lock);
    if (m_sessions.erase(session) != 0)
        wake();
}

void WebRelay::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_stopping = true;
        m_sessions.clear();
        wake();
    }
    m_stopped.notify_all();
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
    std::lock_guard<std::mutex> lock(m_lock);
    for (int *fd : {&m_listener, &m_wake}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

int WebRelay::connectionCount() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_linkCount;
}

void WebRelay::wake()
{
    // Under the lock: stop() closes the descriptor under it.
    if (m_wake < 0)
        return;
    const quint64 one = 1;
    // A full counter wakes the thread as well as one more would.
    [[maybe_unused]] const ssize_t written = ::write(m_wake, &one, sizeof one);
}

void WebRelay::run()
{
    pthread_setname_np(pthread_self(), "WebRelay");
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            if (m_stopping)
                break;
        }
        Link *serving = nullptr;
        try {
            if (!turn(serving))
                pause();
        } catch (const std::exception &error) {
            // Memory ran out, most likely: the link being served may be halfway through a
            // step, and the connections just accepted have no link yet. They are cut; the
            // others go on.
            if (serving)
                finish(*serving, true);
            cutAccepted();
            complain(Trouble::Step, 0, error.what());
            pause();
        }
    }
    for (const std::unique_ptr<Link> &link : m_links)
        finish(*link, true);
    m_links.clear();
    std::lock_guard<std::mutex> lock(m_lock);
    m_linkCount = 0;
}

bool WebRelay::turn(Link *&serving)
{
    dropClosedSessions();
    m_polled.clear();
    m_polled.push_back({m_wake, POLLIN, 0});
    const bool accepting = nowMs() >= m_acceptAgain;
    const int listenerEntry = accepting ? int(m_polled.size()) : -1;
    if (accepting)
        m_polled.push_back({m_listener, POLLIN, 0});
    qint64 soonest = accepting ? -1 : m_acceptAgain;
    for (const std::unique_ptr<Link> &link : m_links) {
        short qtEvents = 0;
        short serverEvents = 0;
        if (link->fromQt.size() < bufferBytes)
            qtEvents |= POLLIN;
        if (!link->toQt.empty())
            qtEvents |= POLLOUT;
        if (link->stage == Link::Connecting) {
            serverEvents |= POLLOUT;
        } else if (link->stage == Link::Open) {
            if (!link->fromQt.empty())
                serverEvents |= POLLOUT;
            if (!link->serverEnded && link->held.size() < bufferBytes)
                serverEvents |= POLLIN;
        } else if (soonest < 0 || link->deadline < soonest) {
            soonest = link->deadline;
        }
        // A socket is polled only for what is wanted of it now: a hang-up or error is
        // reported whatever is asked, and would wake the thread again and again while
        // nothing can be done about it. One with nothing wanted is left out, as every
        // entry counts against the process's descriptor limit: poll refuses more entries
        // than that, held descriptors or not.
        link->qtEntry = -1;
        link->serverEntry = -1;
        if (qtEvents) {
            link->qtEntry = int(m_polled.size());
            m_polled.push_back({link->qt, qtEvents, 0});
        }
        if (serverEvents && link->server >= 0) {
            link->serverEntry = int(m_polled.size());
            m_polled.push_back({link->server, serverEvents, 0});
        }
    }
    const int timeout = soonest < 0 ? -1 : int(qBound<qint64>(0, soonest - nowMs(), handshakeMs));
    if (poll(m_polled.data(), nfds_t(m_polled.size()), timeout) < 0) {
        if (errno == EINTR)
            return true;
        complain(Trouble::Poll, errno);
        return false;
    }
    if (m_polled[0].revents) {
        quint64 count = 0;
        [[maybe_unused]] const ssize_t read = ::read(m_wake, &count, sizeof count);
    }
    const auto events = [this](int entry) { return entry < 0 ? short(0) : m_polled[size_t(entry)].revents; };
    const size_t served = m_links.size();
    dropClosedSessions();
    for (size_t i = 0; i < served; ++i) {
        Link &link = *m_links[i];
        if (link.dead)
            continue;
        serving = &link;
        serve(link, events(link.qtEntry), events(link.serverEntry));
    }
    serving = nullptr;
    if (events(listenerEntry))
        accept();
    const qint64 now = nowMs();
    for (const std::unique_ptr<Link> &link : m_links) {
        if (!link->dead && link->stage < Link::Connecting && link->deadline <= now)
            finish(*link, true);
    }
    for (size_t i = 0; i < m_links.size();) {
        if (m_links[i]->dead)
            m_links.erase(m_links.begin() + long(i));
        else
            ++i;
    }
    std::lock_guard<std::mutex> lock(m_lock);
    m_linkCount = int(m_links.size());
    return true;
}

void WebRelay::pause()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_stopped.wait_for(lock, std::chrono::milliseconds(troubleMs), [this] { return m_stopping; });
}

void WebRelay::complain(Trouble trouble, int error, const char *what)
{
    Complaint &complaint = m_complaints[size_t(trouble)];
    const qint64 now = nowMs();
    if (complaint.told && complaint.error == error && now - complaint.at < complainEveryMs) {
        ++complaint.untold;
        return;
    }
    static const char *const troubles[] = {"poll failed", "can't accept a connection",
                                           "can't look through /proc/self/fd", "a step failed"};
    const char *cause = what ? what : std::strerror(error);
    // A report that finds no memory is left out: the thread goes on all the same.
    try {
        if (complaint.untold > 0)
            qWarning("WebRelay: %s: %s (%llu more since the last report)", troubles[size_t(trouble)], cause,
                     static_cast<unsigned long long>(complaint.untold));
        else
            qWarning("WebRelay: %s: %s", troubles[size_t(trouble)], cause);
    } catch (const std::exception &) {
    }
    complaint.told = true;
    complaint.at = now;
    complaint.error = error;
    complaint.untold = 0;
}

void WebRelay::finish(Link &link, bool abortive)
{
    if (link.dead)
        return;
    link.dead = true;
    for (int *fd : {&link.qt, &link.server}) {
        if (*fd < 0)
            continue;
        if (abortive)
            cutOff(*fd);
        else
            ::close(*fd);
        *fd = -1;
    }
}

void WebRelay::dropClosedSessions()
{
    std::lock_guard<std::mutex> lock(m_lock);
    for (const std::unique_ptr<Link> &link : m_links) {
        if (link->session != 0 && !link->dead && m_sessions.find(link->session) == m_sessions.end())
            finish(*link, true);
    }
}

void WebRelay::accept()
{
    m_accepted.clear();
    for (size_t tried = 0; tried < acceptsPerRound; ++tried) {
        Accepted accepted;
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        accepted.fd = accept4(m_listener, reinterpret_cast<sockaddr *>(&peer), &length, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted.fd < 0) {
            const int error = errno;
            if (error == EAGAIN || error == EWOULDBLOCK)
                break;
            if (failedForOneConnection(error))
                continue;
            // Out of descriptors or memory, or something amiss with the listener itself.
            m_acceptAgain = nowMs() + troubleMs;
            complain(Trouble::Accept, error);
            break;
        }
        if (!ipv4Endpoint(peer, accepted.peer)) {
            cutOff(accepted.fd);
            continue;
        }
        m_accepted.push_back(accepted);
    }
    if (m_accepted.empty())
        return;
    const Owners owners = findOwners();
    // With no descriptor left, others' connections fill the process to its limit, and
    // kept to show a password they would hold the descriptors that the engine's own
    // connections and files need.
    if (owners == Owners::NoDescriptor) {
        cutAccepted();
        return;
    }
    const bool known = owners == Owners::Told;
    const qint64 now = nowMs();
    for (Accepted &accepted : m_accepted) {
        // Another program's connection costs nothing more than it has.
        if (known && !accepted.ours) {
            cutOff(accepted.fd);
            accepted.fd = -1;
            continue;
        }
        setLowDelay(accepted.fd);
        if (!known)
            dropOldestUnverified();
        m_links.push_back(std::make_unique<Link>());
        Link &link = *m_links.back();
        link.qt = accepted.fd;
        accepted.fd = -1;
        link.verified = known;
        link.deadline = now + (known ? handshakeMs : unverifiedHandshakeMs);
    }
    m_accepted.clear();
}

void WebRelay::cutAccepted()
{
    for (const Accepted &accepted : m_accepted) {
        if (accepted.fd >= 0)
            cutOff(accepted.fd);
    }
    m_accepted.clear();
}

WebRelay::Owners WebRelay::findOwners()
{
    // A connection is ours when its far end is a socket of this process connected to the
    // listener. The descriptors are looked through once for all that were just accepted,
    // as each costs a system call, and the sockets of other processes may come in
    // thousands.
    DIR *descriptors = opendir("/proc/self/fd");
    if (!descriptors) {
        const int error = errno;
        complain(Trouble::Owners, error);
        return error == EMFILE || error == ENFILE ? Owners::NoDescriptor : Owners::Unknown;
    }
    while (const dirent *entry = readdir(descriptors)) {
        const int fd = descriptorNamed(entry->d_name);
        sockaddr_in endpoint{};
        if (fd < 0 || !endpointOf(fd, true, endpoint) || !sameEndpoint(endpoint, m_listenerAddress)
            || !endpointOf(fd, false, endpoint))
            continue;
        for (Accepted &accepted : m_accepted) {
            if (sameEndpoint(accepted.peer, endpoint))
                accepted.ours = true;
        }
    }
    closedir(descriptors);
    return Owners::Told;
}

void WebRelay::dropOldestUnverified()
{
    Link *oldest = nullptr;
    size_t waiting = 0;
    for (const std::unique_ptr<Link> &link : m_links) {
        if (link->dead || link->verified)
            continue;
        if (!oldest)
            oldest = link.get();
        ++waiting;
    }
    if (waiting >= maxUnverified)
        finish(*oldest, true);
}

void WebRelay::serve(Link &link, short qtEvents, short serverEvents)
{
    if (qtEvents & (POLLIN | POLLHUP | POLLERR))
        readFromQt(link);
    if (link.dead)
        return;
    if (link.stage < Link::Connecting)
        handshake(link);
    if (link.stage == Link::Connecting && (serverEvents & (POLLOUT | POLLHUP | POLLERR)))
        finishConnecting(link);
    if (link.stage == Link::Open && (serverEvents & (POLLIN | POLLHUP | POLLERR)))
        readFromServer(link);
    if (link.dead)
        return;
    // What the gate lets through waits for room on the way to Qt, and room made by a send
    // lets more through: in turn until neither moves, or no event might ever come to move
    // what is left.
    for (;;) {
        const size_t waiting = link.held.size() + link.toQt.size();
        if (link.stage == Link::Open)
            pass(link);
        if (!link.dead)
            writeOut(link);
        if (link.dead || link.held.size() + link.toQt.size() == waiting)
            return;
    }
}

void WebRelay::readFromQt(Link &link)
{
    const bool first = link.fromQt.empty();
    const ssize_t count = receiveSome(link.qt, link.fromQt);
    if (count > 0 && first && link.stage == Link::Open)
        link.gate.takeKind(link.fromQt[0]);
    // Qt closes a connection whole: nothing the server still sends has a reader.
    if (count == 0 || count == failed)
        finish(link, count == failed);
}

void WebRelay::handshake(Link &link)
{
    std::string &in = link.fromQt;
    if (link.stage == Link::Greeting) {
        if (in.size() < 2)
            return;
        const size_t methods = static_cast<unsigned char>(in[1]);
        if (in[0] != socksVersion) {
            finish(link, true);
            return;
        }
        if (in.size() < 2 + methods)
            return;
        const bool offered = in.find(passwordMethod, 2) < 2 + methods;
        in.erase(0, 2 + methods);
        link.toQt += socksVersion;
        link.toQt += offered ? passwordMethod : noMethod;
        link.closeWhenSent = !offered;
        if (!offered)
            return;
        link.stage = Link::Authenticating;
    }
    if (link.stage == Link::Authenticating) {
        if (in.size() < 2)
            return;
        if (in[0] != authVersion) {
            finish(link, true);
            return;
        }
        const size_t userLength = static_cast<unsigned char>(in[1]);
        if (in.size() < 3 + userLength)
            return;
        const size_t passwordLength = static_cast<unsigned char>(in[2 + userLength]);
        if (in.size() < 3 + userLength + passwordLength)
            return;
        const std::string user = in.substr(2, userLength);
        const std::string password = in.substr(3 + userLength, passwordLength);
        in.erase(0, 3 + userLength + passwordLength);
        quint32 session = 0;
        if (samePassword(password, m_password) && user.compare(0, sizeof userPrefix - 1, userPrefix) == 0) {
            bool number = false;
            const quint32 named = QByteArray::fromStdString(user.substr(sizeof userPrefix - 1)).toUInt(&number);
            std::lock_guard<std::mutex> lock(m_lock);
            if (number && m_sessions.find(named) != m_sessions.end())
                session = named;
        }
        link.toQt += authVersion;
        link.toQt += session ? succeeded : generalFailure;
        if (!session) {
            link.closeWhenSent = true;
            return;
        }
        link.session = session;
        link.stage = Link::Requesting;
        if (!link.verified) {
            link.verified = true;
            link.deadline = nowMs() + handshakeMs;
        }
    }
    if (link.stage == Link::Requesting) {
        if (in.size() < 5)
            return;
        if (in[0] != socksVersion) {
            finish(link, true);
            return;
        }
        const char type = in[3];
        const size_t addressLength = type == ipv4Address   ? 4
                                     : type == ipv6Address ? 16
                                     : type == domainAddress ? 1 + size_t(static_cast<unsigned char>(in[4]))
                                                             : 0;
        if (addressLength == 0) {
            finish(link, true);
            return;
        }
        if (in.size() < 4 + addressLength + 2)
            return;
        const char command = in[1];
        const std::string address = in.substr(4, addressLength);
        const quint16 port = quint16((static_cast<unsigned char>(in[4 + addressLength]) << 8)
                                     | static_cast<unsigned char>(in[5 + addressLength]));
        in.erase(0, 4 + addressLength + 2);
        if (command != connectCommand)
            answerRequest(link, commandNotSupported);
        else if (type == domainAddress)
            answerRequest(link, addressTypeNotSupported);
        else
            startConnecting(link, address, port, type == ipv6Address);
    }
}

void WebRelay::answerRequest(Link &link, char code)
{
    // The address the relay connected from is of no use to Qt.
    const char reply[] = {socksVersion, code, 0, ipv4Address, 0, 0, 0, 0, 0, 0};
    link.toQt.append(reply, sizeof reply);
    if (code != succeeded) {
        link.closeWhenSent = true;
        return;
    }
    link.stage = Link::Open;
    // Qt speaks first on a connection, a request or a TLS hello, which tells the gate how
    // to read the answer.
    if (!link.fromQt.empty())
        link.gate.takeKind(link.fromQt[0]);
}

void WebRelay::startConnecting(Link &link, const std::string &address, quint16 port, bool ipv6)
{
    sockaddr_storage target{};
    socklen_t length = 0;
    if (ipv6) {
        auto *in6 = reinterpret_cast<sockaddr_in6 *>(&target);
        in6->sin6_family = AF_INET6;
        in6->sin6_port = htons(port);
        std::memcpy(&in6->sin6_addr, address.data(), 16);
        length = sizeof *in6;
    } else {
        auto *in4 = reinterpret_cast<sockaddr_in *>(&target);
        in4->sin_family = AF_INET;
        in4->sin_port = htons(port);
        std::memcpy(&in4->sin_addr, address.data(), 4);
        length = sizeof *in4;
    }
    const int fd = socket(target.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        answerRequest(link, replyFor(errno));
        return;
    }
    setLowDelay(fd);
    link.server = fd;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&target), length) == 0) {
        answerRequest(link, succeeded);
    } else if (errno == EINPROGRESS) {
        link.stage = Link::Connecting;
    } else {
        const int error = errno;
        ::close(fd);
        link.server = -1;
        answerRequest(link, replyFor(error));
    }
}

void WebRelay::finishConnecting(Link &link)
{
    int error = 0;
    socklen_t length = sizeof error;
    if (getsockopt(link.server, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        error = errno;
    if (error == 0) {
        answerRequest(link, succeeded);
        return;
    }
    ::close(link.server);
    link.server = -1;
    answerRequest(link, replyFor(error));
}

void WebRelay::readFromServer(Link &link)
{
    const ssize_t count = receiveSome(link.server, link.held);
    if (count == 0)
        link.serverEnded = true;
    else if (count == failed)
        finish(link, true); // a reset of the server reaches Qt as one
}

void WebRelay::pass(Link &link)
{
    const size_t room = bufferBytes - qMin(bufferBytes, link.toQt.size());
    const size_t size = qMin(link.held.size(), room);
    AnswerGate::Verdict verdict;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        auto found = m_sessions.find(link.session);
        if (found == m_sessions.end()) {
            finish(link, true);
            return;
        }
        Session &session = found->second;
        const bool refusedBefore = link.gate.refused();
        verdict = link.gate.judge(link.held.data(), qint64(size), session.budget,
                                  link.serverEnded && size == link.held.size());
        if (link.gate.refused() && !refusedBefore)
            tell(session, HeadBound::Refused);
        else if (verdict.headFull)
            tell(session, HeadBound::Held);
    }
    link.toQt.append(link.held, 0, size_t(verdict.pass));
    link.held.erase(0, size_t(verdict.pass + verdict.drop));
    if (link.gate.refused() && link.serverEnded && link.server >= 0) {
        // The server is done with a head Qt never gets whole; the session has been told,
        // and its transfer ends as refused.
        ::close(link.server);
        link.server = -1;
        link.held.clear();
    }
}

void WebRelay::tell(Session &session, HeadBound bound)
{
    quint64 &told = bound == HeadBound::Refused ? session.refusedTold : session.heldTold;
    if (!session.notice || told == session.budget.attempt)
        return;
    told = session.budget.attempt;
    session.notice(told, bound);
}

void WebRelay::writeOut(Link &link)
{
    if (!sendSome(link.qt, link.toQt)) {
        finish(link, true);
        return;
    }
    if (link.closeWhenSent) {
        if (link.toQt.empty())
            finish(link, false);
        return;
    }
    if (link.stage != Link::Open)
        return;
    if (link.server >= 0 && !sendSome(link.server, link.fromQt)) {
        finish(link, true);
        return;
    }
    // The server's end reaches Qt after the last byte it let through.
    if (link.serverEnded && !link.gate.refused() && link.held.empty() && link.toQt.empty() && !link.qtShut) {
        shutdown(link.qt, SHUT_WR);
        link.qtShut = true;
    }
}
