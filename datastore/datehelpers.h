#ifndef DATEHELPERS_H
#define DATEHELPERS_H

#include <QDate>
#include <QString>

// Dates as the database stores them: the Unix time of 12:00 UTC of the day
// (days since 1970-01-01 × 86400 + 43200), 0 for no date. Computed in 64 bits so that
// dates after 2038 survive.
qint64 dateToDb(const QDate &date);
QDate dateFromDb(qint64 seconds);

// Reads "24.12.2015", "24/12/2015", "2015-12-24" or "20151224"; a first number of 32 or
// more is the year. An unreadable text gives an invalid date.
QDate parseDate(const char *text);
// The stored form of a parsed date text; 0 when it cannot be read.
qint64 dateToSeconds(const char *text);
qint64 dateTextToSeconds(const QString &text);

#endif // DATEHELPERS_H
