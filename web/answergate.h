#ifndef ANSWERGATE_H
#define ANSWERGATE_H

#include <QtGlobal>

// What the answer in flight on one network thread may still bring, shared by all the
// connections of that thread (the web engine has one request in flight at a time). The
// network thread sets the bounds as each attempt begins and reports what it has taken out
// of the answer and when Qt has read its head; the gates of the connections count what
// they let through.
struct AnswerBudget
{
    quint64 attempt = 0;   // counts up with each attempt: each connection then expects a new head
    qint64 bodyCap = 0;    // what may come after the head: the body's bound and room for framing
    qint64 window = 0;     // what Qt may hold of the body beyond what has been taken out of it
    qint64 taken = 0;      // what of the body the network thread has taken out so far
    bool headSeen = false; // Qt has read the head (over TLS the gate can't see where it ends)
    // Counted by the gates.
    qint64 headBytes = 0; // of the head; over TLS, what application data may hold until headSeen
    int headLines = 0;
    qint64 bodyBytes = 0;
    qint64 tlsControlBytes = 0; // TLS records other than application data (handshake, alerts)

    // A new attempt with these bounds: the counts start again. The body's bound gets room
    // for chunk framing (a few bytes a chunk).
    void begin(qint64 bodyBound, qint64 windowBytes);
    // What may pass of the body now.
    qint64 bodyRoom() const;
};

// Meters what a server sends on one relayed connection before Qt's HTTP parser sees it, and
// says how much of it may go on now. Qt reads a head a byte at a time for as long as bytes
// come and then joins its lines pairwise (seconds for 20,000 lines), out of reach of any
// abort: so a head is held to a bound here, before Qt has it.
//
// Over plain HTTP the gate follows the answer's head as Qt's parser reads it (leading blank
// characters, the status line, the header lines and the empty line that ends them; an
// interim 1xx head counts together with the final one). A head beyond the bound will never
// be taken: nothing more of that connection reaches Qt, and what the server still sends is
// read and dropped for a while (so that a server is not left waiting on the transfer), then
// held back. After the head, the body passes within the budget's room.
//
// Over TLS, which passes through unopened, the gate follows the records: what the
// application data of a record holds is at most its length less the 16 bytes every cipher
// Qt accepts adds, and that is what is counted. Until Qt has read the head, application
// data passes up to the TLS head bound, then waits, and the verdict says so (the head may
// be beyond the bound, or Qt may not have read it yet); after it, the body's room applies.
// Records of other kinds (the handshake) pass up to a bound of their own per attempt.
//
// What waits is held, not dropped: the server's further bytes stay in its connection.
class AnswerGate
{
public:
    enum Kind { Unknown, Plain, Tls };

    // A head of a real answer is a few hundred bytes (a few KiB with cookies), and the web
    // engine refuses one whose names and values pass 64 KiB once Qt has read it. Over plain
    // HTTP Qt is given room for heads well past that, so that it reads them and the engine
    // refuses them in its own words, but no more lines than Qt joins in about a second
    // (8,192 short lines took it 0.8 s, 12,000 lines 3 s). Over TLS the lines can't be
    // counted: the bound is what 8,192 short lines fill, and it holds the encrypted
    // handshake messages of TLS 1.3 (the server's certificates, some KiB) as well.
    static constexpr qint64 plainHeadBytes = 256 * 1024;
    static constexpr int plainHeadLines = 8192;
    static constexpr qint64 tlsHeadBytes = 64 * 1024;
    static constexpr qint64 tlsControlBytes = 256 * 1024;
    // What is dropped of a head beyond its bound before the connection is held instead.
    static constexpr qint64 dropBytes = 16 * 1024 * 1024;
    // The least every cipher suite Qt accepts adds to a record (the AEAD tag; CBC suites add
    // more), and the size of a record's header.
    static constexpr int tlsRecordOverhead = 16;
    static constexpr int tlsRecordHeader = 5;

    struct Verdict
    {
        qint64 pass = 0; // bytes from the start of what waits that go on to Qt
        qint64 drop = 0; // bytes after those that are dropped
        // Over TLS: application data waits at the head bound for Qt to read a head.
        bool headFull = false;
    };

    // The first byte Qt sends on the connection tells: a TLS handshake record or a request.
    void takeKind(char firstByte);
    Kind kind() const { return m_kind; }

    // Judges what waits to go to Qt, `data` (`size` bytes, starting with the first byte not
    // yet judged), and counts what passes into `budget`. `ended`: the server has closed its
    // side, so that no more bytes complete a TLS record header that waits.
    Verdict judge(const char *data, qint64 size, AnswerBudget &budget, bool ended);

    // The connection's head went beyond its bound: nothing more of it reaches Qt.
    bool refused() const { return m_refused; }

private:
    enum Stage { BeforeStatus, Status, Fields, Body };

    qint64 judgePlain(const char *data, qint64 size, AnswerBudget &budget);
    qint64 judgeTls(const char *data, qint64 size, AnswerBudget &budget, bool ended, bool &headFull);
    void restartHead();

    Kind m_kind = Unknown;
    quint64 m_attempt = 0;
    // Plain HTTP: where the head is, the status line's start, the last bytes of the header
    // lines.
    Stage m_stage = BeforeStatus;
    char m_status[16] = {};
    int m_statusLength = 0;
    qint64 m_fieldBytes = 0;
    quint32 m_tail = 0;
    bool m_refused = false;
    qint64 m_dropped = 0;
    // TLS: what is left of the record under way.
    qint64 m_recordLeft = 0;
};

#endif // ANSWERGATE_H
