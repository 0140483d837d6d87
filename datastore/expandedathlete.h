#ifndef EXPANDEDATHLETE_H
#define EXPANDEDATHLETE_H

#include "athlete.h"

// A person together with the name and federation of its club, for the score sheet.
class ExpandedAthlete : public Athlete
{
public:
    ExpandedAthlete() = default;
    ~ExpandedAthlete() override = default;
    ExpandedAthlete(const ExpandedAthlete &) = default;
    ExpandedAthlete &operator=(const ExpandedAthlete &) = default;

    const QString &clubName() const { return m_clubName; }
    void setClubName(const QString &name) { m_clubName = name; }
    const QString &clubFederation() const { return m_clubFederation; }
    void setClubFederation(const QString &federation) { m_clubFederation = federation; }

private:
    QString m_clubName;
    QString m_clubFederation;
};

#endif // EXPANDEDATHLETE_H
