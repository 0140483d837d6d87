/*
 * Computes SHA-256, through the processor's SHA extensions on x86-64 GCC or Clang builds when
 * CPUID reports them and the SSE levels they need, else through QCryptographicHash. sha256() adds
 * the input's size to a process-wide atomic tally that bytesHashed() reads. It then routes the
 * data either to instructionSha256(), which feeds whole 64-byte blocks and then one or two padded
 * blocks to compress(), or to portableSha256().
 */
#include "picturehash.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <atomic>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define TUMO_SHA_INSTRUCTIONS 1
#endif

namespace PictureHash {

namespace {

#if defined(TUMO_SHA_INSTRUCTIONS)

// Read four at a time at roundConstants + 4 * group; _mm_load_si128 needs the 16-byte alignment.
alignas(16) const quint32 roundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

bool hasShaInstructions()
{
    unsigned int a = 0, b = 0, c = 0, d = 0;
    // SSSE3 is ECX bit 9 and SSE4.1 bit 19 of leaf 1, SHA is EBX bit 29 of leaf 7; compress() is
    // built for all three.
    if (!__get_cpuid(1, &a, &b, &c, &d))
        return false;
    const bool ssse3 = c & (1u << 9);
    const bool sse41 = c & (1u << 19);
    if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
        return false;
    return ssse3 && sse41 && (b & (1u << 29));
}

// The compression of whole 64-byte blocks, four rounds at a time. The instructions keep
// the state as the pairs ABEF and CDGH.
__attribute__((target("sha,sse4.1,ssse3"))) void compress(quint32 state[8], const uchar *data, qint64 blocks)
{
    // Reverses the bytes of each 32-bit lane, so the message words are read big-endian.
    const __m128i byteOrder = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i dcba = _mm_loadu_si128(reinterpret_cast<const __m128i *>(state));
    __m128i hgfe = _mm_loadu_si128(reinterpret_cast<const __m128i *>(state + 4));
    const __m128i cdab = _mm_shuffle_epi32(dcba, 0xB1);
    const __m128i efgh = _mm_shuffle_epi32(hgfe, 0x1B);
    __m128i abef = _mm_alignr_epi8(cdab, efgh, 8);
    __m128i cdgh = _mm_blend_epi16(efgh, cdab, 0xF0);

    for (; blocks > 0; --blocks, data += 64) {
        const __m128i abefBefore = abef;
        const __m128i cdghBefore = cdgh;
        __m128i words[4];
        for (int group = 0; group < 16; ++group) {
            // A ring of four slots: slot group % 4 holds the words of group - 4 until it is
            // overwritten here.
            __m128i &w = words[group % 4];
            if (group < 4) {
                w = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(data + 16 * group)),
                                     byteOrder);
            } else {
                // w[t] = sigma1(w[t-2]) + w[t-7] + sigma0(w[t-15]) + w[t-16], four at a time.
                const __m128i &before4 = words[group % 4];
                const __m128i &before3 = words[(group + 1) % 4];
                const __m128i &before2 = words[(group + 2) % 4];
                const __m128i &before1 = words[(group + 3) % 4];
                __m128i next = _mm_sha256msg1_epu32(before4, before3);
                next = _mm_add_epi32(next, _mm_alignr_epi8(before1, before2, 4));
                w = _mm_sha256msg2_epu32(next, before1);
            }
            __m128i message = _mm_add_epi32(
                w, _mm_load_si128(reinterpret_cast<const __m128i *>(roundConstants + 4 * group)));
            // sha256rnds2 takes (CDGH, ABEF) and returns the new ABEF, so after this call the two
            // variables hold each other's halves, and the second call, with its arguments swapped,
            // restores the names; 0x0E moves the upper two words down for the second pair of
            // rounds.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
        }
        abef = _mm_add_epi32(abef, abefBefore);
        cdgh = _mm_add_epi32(cdgh, cdghBefore);
    }

    // Undoes the rearrangement made at the start, leaving state[] in a..h order.
    const __m128i feba = _mm_shuffle_epi32(abef, 0x1B);
    const __m128i dchg = _mm_shuffle_epi32(cdgh, 0xB1);
    dcba = _mm_blend_epi16(feba, dchg, 0xF0);
    hgfe = _mm_alignr_epi8(dchg, feba, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(state), dcba);
    _mm_storeu_si128(reinterpret_cast<__m128i *>(state + 4), hgfe);
}

QByteArray instructionSha256(const QByteArray &data)
{
    quint32 state[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qint64 length = data.size();
    // An empty input gives whole = 0: only the padding block is hashed.
    const qint64 whole = length / 64;
    compress(state, bytes, whole);
    // The rest, the bit 1, zeros and the length in bits make one or two last blocks.
    uchar last[128] = {};
    const qint64 rest = length - whole * 64;
    if (rest > 0)
        std::memcpy(last, bytes + whole * 64, size_t(rest));
    last[rest] = 0x80;
    // With length 100, rest is 36 and 36 + 9 = 45 bytes fit one block, the bit count 800 going to
    // last[56..63]; with length 120, 56 + 9 = 65 bytes need two, the count going to
    // last[120..127].
    const qint64 lastBlocks = rest + 1 + 8 <= 64 ? 1 : 2;
    qToBigEndian<quint64>(quint64(length) * 8, last + lastBlocks * 64 - 8);
    compress(state, last, lastBlocks);
    QByteArray digest(32, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i)
        qToBigEndian<quint32>(state[i], digest.data() + 4 * i);
    return digest;
}

#endif

std::atomic<quint64> hashedBytes{0};

} // namespace

QByteArray sha256(const QByteArray &data)
{
    // Tallied before the path is chosen; relaxed order suffices, as the count orders no other
    // memory.
    hashedBytes.fetch_add(quint64(data.size()), std::memory_order_relaxed);
#if defined(TUMO_SHA_INSTRUCTIONS)
    // A function-local static is initialised once and thread-safely, so CPUID runs on the first
    // call only.
    static const bool instructions = hasShaInstructions();
    if (instructions)
        return instructionSha256(data);
#endif
    return portableSha256(data);
}

quint64 bytesHashed()
{
    return hashedBytes.load(std::memory_order_relaxed);
}

QByteArray portableSha256(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

} // namespace PictureHash
