#ifndef VANDOR_H
#define VANDOR_H

#include "cycleballparameters.h"

#include <QCoreApplication>
#include <QString>

class QWidget;
class TuMoCompetition;

// The client of the outside cycle-ball results service. Here only the checks that a
// competition runs before it goes live: settings complete, team names as the service
// expects them.
class Vandor
{
    Q_DECLARE_TR_FUNCTIONS(Vandor)

public:
    // True when subdomain, league and season are given; otherwise, unless silent, says so.
    static bool checkParameters(const CycleballParameters &p, QWidget *parent, bool silent);
    // True when every team name ends in a number or a Roman numeral or is its club's
    // name; otherwise `message` explains and `details` lists the names (HTML-escaped)
    // with a suggestion each.
    static bool checkTeamNames(const TuMoCompetition &c, QString &message, QString &details);
    // The naming rule for one name.
    static bool followsConvention(const QString &teamName, const QString &clubName);
};

#endif // VANDOR_H
