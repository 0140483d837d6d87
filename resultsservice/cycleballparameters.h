#ifndef CYCLEBALLPARAMETERS_H
#define CYCLEBALLPARAMETERS_H

#include <QString>

// A competition's settings for the outside cycle-ball results service.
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
};

#endif // CYCLEBALLPARAMETERS_H
