#ifndef CYCLEBALLPARAMETERS_H
#define CYCLEBALLPARAMETERS_H

#include <QString>

class TuMoCompetition;

// A competition's settings for the outside cycle-ball results service, and the service's
// rule for team names, which a competition checks before it goes live.
struct CycleballParameters
{
    QString subdomain;  // the federation's subdomain at the service
    QString leagueOid;  // the league's identifier at the service
    QString season;

    bool isComplete() const { return !subdomain.isEmpty() && !leagueOid.isEmpty() && !season.isEmpty(); }
    bool operator==(const CycleballParameters &other) const
    {
        return subdomain == other.subdomain && leagueOid == other.leagueOid && season == other.season;
    }
    bool operator!=(const CycleballParameters &other) const { return !(*this == other); }

    // True when every team name ends in a number or a Roman numeral or is its club's
    // name; otherwise `message` explains and `details` lists the names (HTML-escaped)
    // with a suggestion each.
    static bool checkTeamNames(const TuMoCompetition &c, QString &message, QString &details);
    // The naming rule for one name.
    static bool followsConvention(const QString &teamName, const QString &clubName);
};

#endif // CYCLEBALLPARAMETERS_H
