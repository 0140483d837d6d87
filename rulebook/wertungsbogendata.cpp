/*
 * Turns exercise codes into numbers and folds a sheet's exercise list into a 32-bit check sum.
 * exerciseCheckSum uses exerciseNumber and codeByte on each non-empty code, so the code's number
 * below 1000, its letter and whether it has a sixth character all feed into the sum.
 */
#include "wertungsbogendata.h"

#include <climits>
#include <cstdlib>

namespace {
// A byte of a code; 0 beyond its end, as in the zero-filled slots of the paper form.
char codeByte(const QByteArray &code, int index)
{
    return index < code.size() ? code.at(index) : '\0';
}
}

int exerciseNumber(const QByteArray &code)
{
    // strtol stops at the first non-digit, so "1101a" gives 1101; the clamps matter only where
    // long is wider than int.
    const long number = strtol(code.constData(), nullptr, 10);
    if (number > INT_MAX)
        return INT_MAX;
    if (number < INT_MIN)
        return INT_MIN;
    return int(number);
}

quint32 exerciseCheckSum(const WertungsbogenData &data)
{
    quint32 sum = 0;
    for (const QByteArray &code : data.uebungen) {
        if (code.isEmpty())
            continue;
        const signed char letter = static_cast<signed char>(codeByte(code, 4));
        // For "1101a" this is 101 × 25 + 'a' − 97 = 2525, and a sixth character multiplies it to
        // 63125; the thousands digit is dropped and only the low 16 bits of value enter the sum
        // below.
        qint32 value = (exerciseNumber(code) % 1000) * 25 + letter - 97;
        if (codeByte(code, 5) != '\0')
            value *= 25;
        quint32 bits = quint32(value);
        // Each step compares the lowest bits of value and sum, shifts the sum right and applies
        // the reflected polynomial when they differ.
        for (int i = 0; i < 16; ++i) {
            const bool carry = (bits ^ sum) & 1;
            sum >>= 1;
            if (carry)
                sum ^= 0xEDB88320u;
            bits >>= 1;
        }
    }
    return sum;
}
