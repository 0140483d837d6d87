#ifndef BYTECOMPARE_H
#define BYTECOMPARE_H

#include <QtTest>

// Compares two byte strings and, when they differ, shows both around the first difference
// instead of their truncated beginnings.
#define COMPARE_BYTES(actual, expected) \
    do { \
        const QByteArray actualBytes = (actual); \
        const QByteArray expectedBytes = (expected); \
        int same = 0; \
        while (same < actualBytes.size() && same < expectedBytes.size() && actualBytes.at(same) == expectedBytes.at(same)) \
            ++same; \
        const int from = qMax(0, same - 30); \
        QCOMPARE(actualBytes.mid(from, 160), expectedBytes.mid(from, 160)); \
        QCOMPARE(actualBytes.size(), expectedBytes.size()); \
    } while (false)

#endif // BYTECOMPARE_H
