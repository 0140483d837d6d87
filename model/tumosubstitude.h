#ifndef TUMOSUBSTITUDE_H
#define TUMOSUBSTITUDE_H

// One substitution within a match group: a person stood in for a regular player of a
// team. Ordered by substitute, then team, then player.
struct TuMoSubstitude
{
    int team = 0;
    int player = 0;
    int substitute = 0;

    TuMoSubstitude() = default;
    TuMoSubstitude(int teamId, int playerId, int substituteId)
        : team(teamId), player(playerId), substitute(substituteId)
    {
    }

    bool isValid() const { return team > 0 && player > 0 && substitute > 0 && substitute != player; }
    bool operator==(const TuMoSubstitude &other) const
    {
        return team == other.team && player == other.player && substitute == other.substitute;
    }
    bool operator!=(const TuMoSubstitude &other) const { return !(*this == other); }
    bool operator<(const TuMoSubstitude &other) const
    {
        if (substitute != other.substitute)
            return substitute < other.substitute;
        if (team != other.team)
            return team < other.team;
        return player < other.player;
    }
};

#endif // TUMOSUBSTITUDE_H
