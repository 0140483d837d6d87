#ifndef GENERATEDCOMPETITIONS_H
#define GENERATEDCOMPETITIONS_H

// The competitions the benchmarks work on: a league of 20 teams, home and away (38 days
// of 10 matches, or as many teams as asked), and a tournament, by default of 8 days with 8 groups of 30 matches
// each, eight teams to a group. Slot n holds team n; every match has a result, every
// seventh a card.

#include "tumocompetition.h"
#include "tumomatch.h"

#include <utility>

namespace generated {

inline TuMoMatch played(int number, int team1, int team2, int seed)
{
    TuMoMatch m;
    m.setNumber(number);
    m.setTeam1(team1);
    m.setTeam2(team2);
    m.setStageResult(0, seed % 3, seed % 2);
    m.setStageResult(1, seed % 5, (seed / 3) % 4);
    if (seed % 7 == 0)
        m.addCard1(TuMoMatchCard{3, QStringLiteral("Spieler"), QStringLiteral("Foul")});
    return m;
}

// Slot n holds team `firstTeam` + n - 1.
inline TuMoCompetition league(TuMoDB *db, int teams = 20, int firstTeam = 1)
{
    TuMoCompetition c(db, QStringLiteral("Liga"));
    c.type = TuMoCompetition::League;
    for (int n = 1; n <= teams; ++n)
        c.mapTeam(-n, firstTeam + n - 1);
    // Round robin by the circle method, then the same again home and away swapped.
    int number = 1;
    for (int leg = 0; leg < 2; ++leg) {
        for (int round = 0; round < teams - 1; ++round) {
            for (int i = 0; i < teams / 2; ++i) {
                int a = i == 0 ? 0 : (round + i) % (teams - 1) + 1;
                int b = (round + teams - 1 - i) % (teams - 1) + 1;
                if (i == 0)
                    b = round % (teams - 1) + 1;
                if (leg == 1)
                    std::swap(a, b);
                c.addMatch(leg * (teams - 1) + round + 1, 1, played(number, -(a + 1), -(b + 1), number));
                ++number;
            }
        }
    }
    return c;
}

inline TuMoCompetition tournament(TuMoDB *db, int days = 8, int groups = 8, int matches = 30)
{
    TuMoCompetition c(db, QStringLiteral("Turnier"));
    c.type = TuMoCompetition::Tournament;
    for (int n = 1; n <= groups * 8; ++n)
        c.mapTeam(-n, n);
    int number = 1;
    for (int day = 1; day <= days; ++day) {
        for (int group = 1; group <= groups; ++group) {
            for (int i = 0; i < matches; ++i) {
                const int base = (group - 1) * 8;
                c.addMatch(day, group, played(number, -(base + i % 8 + 1), -(base + (i + 3) % 8 + 1), number));
                ++number;
            }
        }
    }
    return c;
}

} // namespace generated

#endif // GENERATEDCOMPETITIONS_H
