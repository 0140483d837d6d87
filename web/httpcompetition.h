#ifndef HTTPCOMPETITION_H
#define HTTPCOMPETITION_H

#include <QDate>
#include <QList>
#include <QMetaType>
#include <QString>

// One competition found on a web calendar, as a reader delivers it to the lookup dialog.
// An address is empty when the calendar offers no such document; every address a reader
// keeps is an http or https link.
struct HttpCompetition
{
    QDate date;            // invalid in a fresh record
    QString name;
    QString reserved;      // read by nothing; always empty
    QString place;         // venue, or a second descriptive line
    QString invitationUrl; // the announcement ("Ausschreibungen")
    QString startListUrl;
    QString resultsUrl;
};

Q_DECLARE_METATYPE(HttpCompetition)

#endif // HTTPCOMPETITION_H
