/*
 * Meters a server's answer before Qt reads it. The network thread calls AnswerBudget::begin for
 * each attempt. Each connection's gate first learns its kind from takeKind, then judge splits
 * waiting bytes into a part passed to Qt and a part dropped. Over plain HTTP, judgePlain follows
 * the head byte by byte. Over TLS, judgeTls counts whole records. Both charge the shared budget.
 */
#include "answergate.h"

#include <cstring>

namespace {

// A TLS record that carries application data; the others are the handshake, alerts and
// the cipher change.
const unsigned char applicationData = 23;

// The status code of a status line's start ("HTTP/1.1 100 Continue"); 0 when there is none.
int statusCode(const char *line, int length)
{
    // The status code starts after the first space. For "HTTP/1.1 204 No Content" the digits 2, 0,
    // 4 give 204; fewer than three digits give 0.
    const char *space = static_cast<const char *>(std::memchr(line, ' ', size_t(length)));
    if (!space)
        return 0;
    int code = 0;
    int digits = 0;
    for (const char *c = space + 1; c < line + length && digits < 3 && *c >= '0' && *c <= '9'; ++c, ++digits)
        code = code * 10 + (*c - '0');
    return digits == 3 ? code : 0;
}

// What Qt passes over before a status line: what a previous answer on the connection may
// have left.
bool skippedBeforeStatus(char c)
{
    // These are the bytes (vertical tab, LF, CR, space, 31) that Qt skips before a status line.
    return c == 11 || c == '\n' || c == '\r' || c == ' ' || c == 31;
}

} // namespace

void AnswerBudget::begin(qint64 bodyBound, qint64 windowBytes)
{
    ++attempt;
    // Framing room example: a bound of 1,048,576 gives 1,048,576 + 65,536 + 65,536 = 1,179,648.
    bodyCap = bodyBound + bodyBound / 16 + 64 * 1024;
    window = windowBytes;
    taken = 0;
    headSeen = false;
    headBytes = 0;
    headLines = 0;
    bodyBytes = 0;
    tlsControlBytes = 0;
}

qint64 AnswerBudget::bodyRoom() const
{
    // Example: with bodyCap 1,179,648, taken 0, window 262,144 and bodyBytes 100,000, the room is
    // 262,144 − 100,000 = 162,144. It is never negative.
    return qMax<qint64>(0, qMin(bodyCap, taken + window) - bodyBytes);
}

void AnswerGate::takeKind(char firstByte)
{
    if (m_kind == Unknown)
        m_kind = (static_cast<unsigned char>(firstByte) == 22) ? Tls : Plain;
}

void AnswerGate::restartHead()
{
    m_stage = BeforeStatus;
    m_statusLength = 0;
    m_fieldBytes = 0;
    m_tail = 0;
}

AnswerGate::Verdict AnswerGate::judge(const char *data, qint64 size, AnswerBudget &budget, bool ended)
{
    Verdict verdict;
    // Before the kind is known, nothing passes.
    if (m_kind == Unknown || size <= 0)
        return verdict;
    // A new attempt number means a new answer, so the plain-HTTP head tracking starts again on
    // this connection.
    if (m_attempt != budget.attempt) {
        m_attempt = budget.attempt;
        restartHead();
    }
    verdict.pass =
        m_kind == Tls ? judgeTls(data, size, budget, ended, verdict.headFull) : judgePlain(data, size, budget);
    if (m_refused) {
        // Once refused, bytes after the passed part are dropped, up to dropBytes over the
        // connection's life; after that, drop is 0 and the rest is held.
        verdict.drop = qMin(size - verdict.pass, dropBytes - m_dropped);
        m_dropped += verdict.drop;
    }
    return verdict;
}

qint64 AnswerGate::judgePlain(const char *data, qint64 size, AnswerBudget &budget)
{
    qint64 at = 0;
    while (at < size && !m_refused) {
        if (m_stage == Body) {
            // In the body, at most the budget's room passes now; the rest waits for a later call.
            const qint64 count = qMin(size - at, budget.bodyRoom());
            budget.bodyBytes += count;
            return at + count;
        }
        // This bound is checked before each head byte, so the byte that would pass it is neither
        // passed nor counted.
        if (budget.headBytes >= plainHeadBytes || budget.headLines >= plainHeadLines) {
            m_refused = true;
            break;
        }
        const char c = data[at++];
        ++budget.headBytes;
        switch (m_stage) {
        case BeforeStatus:
            if (skippedBeforeStatus(c))
                break;
            m_stage = Status;
            Q_FALLTHROUGH();
        case Status:
            if (c == '\n') {
                m_stage = Fields;
                m_fieldBytes = 0;
                m_tail = 0;
            } else if (m_statusLength < int(sizeof m_status)) {
                m_status[m_statusLength++] = c;
            }
            break;
        case Fields: {
            ++m_fieldBytes;
            // m_tail keeps the last four field bytes, newest lowest; "\r\n\r\n" reads as
            // 0x0d0a0d0a.
            m_tail = (m_tail << 8) | static_cast<unsigned char>(c);
            if (c != '\n')
                break;
            ++budget.headLines;
            // Qt takes the head as ended by an empty line, with or without its CR.
            const bool ended = m_fieldBytes == 1 || (m_fieldBytes == 2 && (m_tail & 0xffff) == 0x0d0a)
                               || (m_tail & 0xffff) == 0x0a0a || m_tail == 0x0d0a0d0a;
            if (!ended)
                break;
            // An interim answer (100 Continue) is followed by the real head, which counts on.
            const int code = statusCode(m_status, m_statusLength);
            // A 1xx code sends the gate back to wait for another status line, and the budget's
            // head counts go on accumulating.
            m_stage = code >= 100 && code < 200 ? BeforeStatus : Body;
            m_statusLength = 0;
            break;
        }
        case Body:
            break;
        }
    }
    return at;
}

qint64 AnswerGate::judgeTls(const char *data, qint64 size, AnswerBudget &budget, bool ended, bool &headFull)
{
    qint64 at = 0;
    while (at < size) {
        if (m_recordLeft > 0) {
            const qint64 count = qMin(size - at, m_recordLeft);
            at += count;
            m_recordLeft -= count;
            continue;
        }
        // A partial header waits for more bytes; once the server has ended, no more will come, so
        // the remainder passes.
        if (size - at < tlsRecordHeader) {
            // A header cut short by the server's end completes no record: Qt may have it.
            return ended ? size : at;
        }
        const auto *header = reinterpret_cast<const unsigned char *>(data + at);
        // Bytes 3 and 4 are the big-endian record length; for 1 and 0 the length is 256, and an
        // application-data record of that length holds at most 240.
        const qint64 length = (qint64(header[3]) << 8) | header[4];
        if (header[0] == applicationData) {
            const qint64 holds = qMax<qint64>(0, length - tlsRecordOverhead);
            if (!budget.headSeen) {
                if (budget.headBytes + holds > tlsHeadBytes) {
                    headFull = true;
                    // Breaking leaves at at this record's start, so the whole record waits, header
                    // included.
                    break;
                }
                budget.headBytes += holds;
            } else {
                if (holds > budget.bodyRoom())
                    break;
                budget.bodyBytes += holds;
            }
        } else {
            // Control records are charged with their header, so a 100-byte handshake record costs
            // 105.
            if (budget.tlsControlBytes + tlsRecordHeader + length > tlsControlBytes)
                break;
            budget.tlsControlBytes += tlsRecordHeader + length;
        }
        // Only the header is passed here; the record's body is passed by the m_recordLeft branch,
        // which counts nothing more.
        at += tlsRecordHeader;
        m_recordLeft = length;
    }
    return at;
}
