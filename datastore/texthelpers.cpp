/*
 * Text helpers for the data store: character maps for comparison forms, white-space simplification
 * and case comparison with quick paths for the common case, decoding of stored bytes with a
 * Latin-1 fallback, strict and lenient integer readers, and a fuzzy n-gram test.
 */
#include "texthelpers.h"

#include <QTextCodec>
#include <QTextDocument>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
// The one map that both escape forms use; every other character passes unchanged.
QChar escapedChar(QChar c)
{
    switch (c.unicode()) {
    case '"': return QLatin1Char('\'');
    case '\\': return QLatin1Char('/');
    case '&': return QLatin1Char('+');
    case ';': return QLatin1Char(',');
    default: return c;
    }
}
}

QString sqlEscape(const QString &text)
{
    QString result = text;
    for (QChar &c : result)
        c = escapedChar(c);
    return result;
}

QString sqlEscapeWithout(const QString &text, bool (*dropped)(QChar))
{
    // A text with nothing to drop or map is returned as it is, without building a new string.
    const auto unchanged = [dropped](QChar c) { return !dropped(c) && escapedChar(c) == c; };
    if (std::all_of(text.begin(), text.end(), unchanged))
        return text;
    // The result is never longer than the text, so it is written into a buffer of that size and
    // cut to what was written: with spaces dropped, "A;B C" gives "A,BC".
    QString result(text.size(), Qt::Uninitialized);
    QChar *out = result.data();
    for (const QChar c : text) {
        if (!dropped(c))
            *out++ = escapedChar(c);
    }
    result.truncate(int(out - result.constData()));
    return result;
}

QString simplifiedText(const QString &text)
{
    const QChar *c = text.constData();
    const int n = text.size();
    // Simplified means no white space at either end and only single ' ' inside: "a b" is returned
    // as it is, while "a  b" or "a\tb" goes through simplified(). Because c[0] is no space, c[i -
    // 1] stays within the text.
    bool simplified = n == 0 || (!c[0].isSpace() && !c[n - 1].isSpace());
    for (int i = 0; simplified && i < n; ++i) {
        if (c[i].isSpace())
            simplified = c[i] == QLatin1Char(' ') && c[i - 1] != QLatin1Char(' ');
    }
    return simplified ? text : text.simplified();
}

bool equalIgnoringCase(const QString &a, const QString &b)
{
    // Case folding keeps every character's place, so texts of other lengths differ.
    if (a.size() != b.size())
        return false;
    const QChar *x = a.constData();
    const QChar *y = b.constData();
    for (int i = 0; i < a.size(); ++i) {
        const ushort p = x[i].unicode();
        const ushort q = y[i].unicode();
        if (p == q)
            continue;
        // ASCII capitals are lowered by adding 32, so 'A' (65) and 'a' (97) match.
        if (p < 0x80 && q < 0x80) {
            const auto lower = [](ushort c) { return c >= 'A' && c <= 'Z' ? ushort(c + 32) : c; };
            if (lower(p) != lower(q))
                return false;
            continue;
        }
        // Beyond ASCII (and for pairs of surrogates) Qt's own folding decides.
        return QString::compare(a, b, Qt::CaseInsensitive) == 0;
    }
    return true;
}

char *sqlEscapeInPlace(char *text)
{
    if (!text)
        return text;
    // The mapped characters are all ASCII, so each byte stays one byte.
    for (char *p = text; *p; ++p)
        *p = escapedChar(QLatin1Char(*p)).toLatin1();
    return text;
}

QString fromUtf8OrLatin1(const char *bytes, int length)
{
    if (!bytes)
        return QString();
    static QTextCodec *utf8 = QTextCodec::codecForName("UTF-8");
    static QTextCodec *latin1 = QTextCodec::codecForName("ISO-8859-1");
    const int zero = int(strlen(bytes));
    const int size = length < 0 ? zero : qMin(length, zero);
    // Nearly every stored text is plain ASCII, which both encodings read alike.
    int i = 0;
    while (i < size && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    if (i == size)
        return QString::fromLatin1(bytes, size);
    QTextCodec::ConverterState state;
    const QString text = utf8->toUnicode(bytes, size, &state);
    // An invalid or unfinished UTF-8 sequence anywhere sends the whole text to Latin-1.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return latin1->toUnicode(bytes, size);
    return text;
}

char *toCharBuffer(char *target, const QString &text, int size)
{
    if (!target || size <= 0)
        return target;
    const QByteArray utf8 = text.toUtf8();
    // One byte is kept for the zero: size 4 and "Jörg" (five UTF-8 bytes) give "Jö", three bytes.
    const int n = qMin(utf8.size(), size - 1);
    memcpy(target, utf8.constData(), size_t(n));
    target[n] = '\0';
    return target;
}

int saturatedInt(qint64 value)
{
    return int(qBound<qint64>(INT_MIN, value, INT_MAX));
}

int stringToInt(const QString &text)
{
    return saturatedInt(stringToInt64(text));
}

qint64 stringToInt64(const QString &text)
{
    // strtoll of the first 255 bytes of the UTF-8 form, read from the text itself: white
    // space, sign and digits are single bytes, so up to the first other character a
    // character is a byte.
    const int end = qMin(text.size(), 255);
    const QChar *c = text.constData();
    int i = 0;
    // Only ASCII white space is skipped; isspace() is never given other characters.
    while (i < end && c[i].unicode() < 0x80 && isspace(c[i].unicode()))
        ++i;
    bool negative = false;
    if (i < end && (c[i] == QLatin1Char('+') || c[i] == QLatin1Char('-'))) {
        negative = c[i] == QLatin1Char('-');
        ++i;
    }
    // Accumulated on the negative side, which holds one value more; saturated as strtoll.
    qint64 value = 0;
    bool overflow = false;
    for (; i < end && c[i] >= QLatin1Char('0') && c[i] <= QLatin1Char('9'); ++i) {
        const int digit = c[i].unicode() - '0';
        // The step would pass LLONG_MIN: the digits after it are consumed but not added.
        if (value < (LLONG_MIN + digit) / 10) {
            overflow = true;
            continue;
        }
        value = value * 10 - digit;
    }
    if (overflow)
        return negative ? LLONG_MIN : LLONG_MAX;
    if (negative)
        return value;
    // Negating LLONG_MIN does not fit, so a positive text of that size saturates to LLONG_MAX; "
    // -42x" reads -42.
    return value == LLONG_MIN ? LLONG_MAX : -value;
}

bool exactInteger(const char *text, int length, qint64 *value)
{
    if (!text || length <= 0)
        return false;
    int i = 0;
    const bool negative = text[0] == '-';
    if (negative || text[0] == '+')
        ++i;
    if (i == length)
        return false;
    // Accumulated on the negative side, which holds one value more.
    qint64 n = 0;
    for (; i < length; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return false;
        const int digit = c - '0';
        if (n < (LLONG_MIN + digit) / 10)
            return false;
        n = n * 10 - digit;
    }
    // "9223372036854775808" fits only as a negative number, so without a minus it is no integer.
    if (!negative && n == LLONG_MIN)
        return false;
    *value = negative ? n : -n;
    return true;
}

bool exactInteger(const QString &text, qint64 *value)
{
    // Every character of an integer is ASCII; a text with another one is none.
    for (const QChar c : text) {
        // Checked before toLatin1(), so that the byte form holds only ASCII, one byte per
        // character.
        if (c.unicode() >= 0x80)
            return false;
    }
    const QByteArray bytes = text.toLatin1();
    return exactInteger(bytes.constData(), bytes.size(), value);
}

bool exactInt(const QString &text, int *value)
{
    qint64 n = 0;
    // The 64-bit value is read first, so a text beyond int range is refused rather than cut.
    if (!exactInteger(text, &n) || n < INT_MIN || n > INT_MAX)
        return false;
    *value = int(n);
    return true;
}

bool isNumber(const QString &text, int wanted)
{
    int value = 0;
    return exactInt(text, &value) && value == wanted;
}

bool nGramSimilar(const QString &a, const QString &b, double percent, int n,
                  Qt::CaseSensitivity cs)
{
    if (a.isEmpty() || b.isEmpty() || n < 1)
        return false;
    // Padding with n - 1 spaces gives the first and last characters n-grams of their own.
    const QString pad(n - 1, QLatin1Char(' '));
    const QString padA = pad + a.simplified() + pad;
    const QString padB = pad + b.simplified() + pad;

    int hits = 0;
    for (int i = 0; i <= padA.size() - n; ++i) {
        if (padB.contains(padA.midRef(i, n), cs))
            ++hits;
    }
    const QString &shorter = padA.size() < padB.size() ? padA : padB;
    // Hits count each n-gram of a, repeats included, found anywhere in b, over the shorter text's
    // n-grams: "abc" against "ab" with n = 2 finds " a" and "ab" of " abc ", 2 of the 3 grams of "
    // ab ", 66.7 percent.
    const int grams = shorter.size() - n + 1;
    const double value = grams > 0 ? 100.0 * hits / grams : 0.0;
    return value > percent;
}

QString plainMessageText(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
