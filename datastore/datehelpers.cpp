/*
 * Converts between dates and the seconds the database stores, and reads date texts in several
 * layouts. The stored number is always noon UTC, so dateToDb and dateToSeconds agree for the same
 * day.
 */
#include "datehelpers.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {
const QDate &dateOrigin()
{
    static const QDate origin(1970, 1, 1);
    return origin;
}
}

qint64 dateToDb(const QDate &date)
{
    if (!date.isValid())
        return 0;
    // For 1970-01-02: 1 × 86400 + 43200 = 129600.
    return dateOrigin().daysTo(date) * 86400 + 43200;
}

QDate dateFromDb(qint64 seconds)
{
    // A stored number this small is no date, and shifting it to noon would overflow.
    if (seconds < std::numeric_limits<qint64>::min() + 43200)
        return QDate();
    // Each stored day minus 43200 is a whole multiple of 86400, so the division is exact even
    // before 1970.
    return dateOrigin().addDays((seconds - 43200) / 86400);
}

QDate parseDate(const char *text)
{
    if (!text)
        return QDate();
    int first = 0, month = 0, third = 0;
    const char *format = nullptr;
    if (strchr(text, '.'))
        format = "%d.%d.%d";
    else if (strchr(text, '/'))
        format = "%d/%d/%d";
    else if (strchr(text, '-'))
        format = "%d-%d-%d";

    if (format) {
        if (sscanf(text, format, &first, &month, &third) < 3)
            return QDate();
    } else {
        // Without separators the number is split by digits: 20151224 gives first 24, month 12 and
        // third 2015.
        const long number = strtol(text, nullptr, 10);
        first = int(number % 100);
        month = int((number % 10000) / 100);
        third = int(number / 10000);
    }
    // In "2015-12-24" the first number, 2015, is at least 32, so it is taken as the year.
    if (first >= 32)
        return QDate(first, month, third);
    return QDate(third, month, first);
}

qint64 dateToSeconds(const char *text)
{
    const QDate date = parseDate(text);
    if (!date.isValid())
        return 0;
    return QDateTime(date, QTime(12, 0), Qt::UTC).toSecsSinceEpoch();
}

qint64 dateTextToSeconds(const QString &text)
{
    // Only the first 63 bytes of the UTF-8 text are read.
    return dateToSeconds(text.toUtf8().left(63).constData());
}
