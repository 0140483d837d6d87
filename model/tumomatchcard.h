#ifndef TUMOMATCHCARD_H
#define TUMOMATCHCARD_H

#include <QString>

// One card shown to a player during a match. The card kind is the card reason's type
// plus 2: 3 yellow, 4 yellow-red, 5 red.
struct TuMoMatchCard
{
    enum Type { Yellow = 3, YellowRed = 4, Red = 5 };

    int type = 0;
    QString person;   // the player's name as entered
    QString reason;   // the reason's text

    bool operator==(const TuMoMatchCard &other) const
    {
        return type == other.type && person == other.person && reason == other.reason;
    }
    bool operator!=(const TuMoMatchCard &other) const { return !(*this == other); }
};

#endif // TUMOMATCHCARD_H
