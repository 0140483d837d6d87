#ifndef CYCLEBALLRECORDS_H
#define CYCLEBALLRECORDS_H

#include "athlete.h"
#include "kesudblist.h"
#include "person.h"
#include "tumolocationdata.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// The records read from the cycle-ball results service. All are plain values; a goal
// count the service did not send is -1.

// One game of a match day.
struct CycleballGame
{
    int number = -1;
    QString teamA;
    QString teamB;
    int goalsAHalf = -1;
    int goalsBHalf = -1;
    int goalsA = -1;
    int goalsB = -1;
    bool bothLost = false;
};

// One match day: when it starts and its games in the service's order.
struct CycleballMatchday
{
    QDateTime start;
    QList<CycleballGame> games;
};

// One team. `clubName` is the name without a trailing team number.
struct CycleballTeam
{
    QString name;
    QString clubName;
    bool nonCompetitive = false;
    KesuDBList<Athlete> players;
};

// One league or tournament of a federation's site; `shortName` is its identifier.
struct CycleballLeague
{
    QString longName;
    QString shortName;
    QString season;
    Person manager;
    QStringList rules;
    QDateTime lastImport;
};

// One gym, with the name of the club it belongs to.
struct CycleballGym
{
    QString clubName;
    TuMoLocationData venue;
};

#endif // CYCLEBALLRECORDS_H
