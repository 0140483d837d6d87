#ifndef CALENDARPAGE_H
#define CALENDARPAGE_H

#include <QByteArray>
#include <QString>
#include <QUrl>

// What the single-page calendars share: the site's address from the configuration, its
// display name and the local calendar file that stands in when the site can't be reached.

// The configured base address, without a trailing slash.
QString calendarBase(int address);
// The site's domain name; a bare IP address (a test server) gives `fallbackName`.
QString calendarName(int address, const QString &fallbackName);
// "../http/Wettbewerbe.html" beside the working directory, read whole; empty when missing.
QByteArray fallbackCalendar(QString *path);

#endif // CALENDARPAGE_H
