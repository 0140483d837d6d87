// What a server sends on a connection of the web engine's relay, as the relay's gate judges
// it before Qt sees it: a plain HTTP answer or TLS records, in pieces of every size, with
// the head reported read and the body taken out of Qt at any point. Whatever comes, the
// gate never lets through more than the bounds of the attempt, and never more or other
// bytes than it was shown.
//
// The input's first byte chooses the connection's kind (odd: TLS) and the size of the
// pieces; each piece's first byte says whether Qt reports the head now (bit 0) and takes
// out what it holds of the body (bit 1).

#include "answergate.h"
#include "fuzzsupport.h"

#include <cstdlib>

namespace {

void require(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    if (size < 2)
        return 0;
    AnswerGate gate;
    gate.takeKind((data[0] & 1) ? '\x16' : 'G');
    const size_t piece = 1 + data[1] % 64;
    AnswerBudget budget;
    budget.begin(4096, 1024);
    const qint64 cap = budget.bodyCap;
    QByteArray waiting;
    for (size_t at = 2; at < size; at += piece) {
        const uint8_t control = data[at];
        if (control & 1)
            budget.headSeen = true;
        if (control & 2)
            budget.taken = budget.bodyBytes;
        waiting += QByteArray(reinterpret_cast<const char *>(data + at), int(qMin(piece, size - at)));
        const qint64 roomBefore = budget.bodyRoom();
        const qint64 bodyBefore = budget.bodyBytes;
        const AnswerGate::Verdict verdict = gate.judge(waiting.constData(), waiting.size(), budget, at + piece >= size);
        require(verdict.pass >= 0 && verdict.drop >= 0 && verdict.pass + verdict.drop <= waiting.size());
        require(budget.bodyBytes - bodyBefore <= roomBefore);
        require(budget.bodyBytes <= cap);
        if (gate.kind() == AnswerGate::Tls) {
            require(budget.headBytes <= AnswerGate::tlsHeadBytes);
            require(budget.tlsControlBytes <= AnswerGate::tlsControlBytes);
        } else {
            require(budget.headBytes <= AnswerGate::plainHeadBytes);
            require(budget.headLines <= AnswerGate::plainHeadLines);
            require(verdict.drop == 0 || gate.refused());
        }
        waiting.remove(0, int(verdict.pass + verdict.drop));
    }
    return 0;
}
