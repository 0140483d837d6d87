#ifndef CYCLEBALLPAGES_H
#define CYCLEBALLPAGES_H

#include "club.h"
#include "cycleballrecords.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

// Readers of the results service's pages: the JSON documents of leagues, teams, clubs
// and match days, and the links to the federations' sites on the service's home page.
// They only read text into records; nothing here asks or sends anything. A page that
// is empty, does not parse or has another shape than the read expects leaves the records
// as they were and says why in `error`; an empty list is a page like any other.
class CycleballPages
{
    Q_DECLARE_TR_FUNCTIONS(CycleballPages)

public:
    // The service writes an empty text as one starting with "*".
    static QString fromServiceText(const QString &text);
    // The name without a trailing team number ("RV Musterstadt 2" → "RV Musterstadt"); a
    // name that is a number alone (other than 0) has no club name left.
    static QString clubNameOfTeam(const QString &teamName);

    // An array of league objects.
    static bool parseLeagues(const QString &page, QList<CycleballLeague> &out, QString *error);
    // An array of teams, or an object whose "teams" holds one; appended to `out`.
    static bool parseTeams(const QString &page, QList<CycleballTeam> &out, QString *error);
    // An array of clubs with their contact persons and gyms; every club gets `nation`.
    static bool parseClubs(const QString &page, const QString &nation, KesuDBList<Club> &clubs,
                           QList<CycleballGym> &gyms, QString *error);
    // One match day, an object; its "teams" are appended to `teams`. A game without a number is left
    // out, with a line for the user in `notices`.
    static bool parseMatchday(const QString &page, CycleballMatchday &out, QList<CycleballTeam> &teams,
                              QStringList *notices, QString *error);

    // Choices "name|address/" of the federation sites the home page links to. Only https
    // links on the service's domain (host[:port]) or one of its subdomains count.
    static QStringList federationChoices(const QString &html, const QString &domain);
    static bool isServiceLink(const QUrl &url, const QString &domain);
    // Subdomains and league identifiers become host and file names: letters, digits, "-".
    static bool isPlainIdentifier(const QString &text);
};

#endif // CYCLEBALLPAGES_H
