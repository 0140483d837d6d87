#include "texthelpers.h"

#include <QTextCodec>
#include <QTextDocument>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {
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

char *sqlEscapeInPlace(char *text)
{
    if (!text)
        return text;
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
    QTextCodec::ConverterState state;
    const QString text = utf8->toUnicode(bytes, size, &state);
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return latin1->toUnicode(bytes, size);
    return text;
}

char *toCharBuffer(char *target, const QString &text, int size)
{
    if (!target || size <= 0)
        return target;
    const QByteArray utf8 = text.toUtf8();
    const int n = qMin(utf8.size(), size - 1);
    memcpy(target, utf8.constData(), size_t(n));
    target[n] = '\0';
    return target;
}

int stringToInt(const QString &text)
{
    return int(qBound<qint64>(INT_MIN, stringToInt64(text), INT_MAX));
}

qint64 stringToInt64(const QString &text)
{
    const QByteArray bytes = text.toUtf8().left(255);
    return qint64(strtoll(bytes.constData(), nullptr, 10));
}

bool nGramSimilar(const QString &a, const QString &b, double percent, int n,
                  Qt::CaseSensitivity cs)
{
    if (a.isEmpty() || b.isEmpty() || n < 1)
        return false;
    const QString pad(n - 1, QLatin1Char(' '));
    const QString padA = pad + a.simplified() + pad;
    const QString padB = pad + b.simplified() + pad;

    int hits = 0;
    for (int i = 0; i <= padA.size() - n; ++i) {
        if (padB.contains(padA.midRef(i, n), cs))
            ++hits;
    }
    const QString &shorter = padA.size() < padB.size() ? padA : padB;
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
