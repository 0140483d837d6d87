#ifndef TUMORANKINGENTRY_H
#define TUMORANKINGENTRY_H

#include <QImage>
#include <QList>
#include <QString>

// One team's line of a ranking: its games, wins, draws, losses, goals, bonus points,
// place and flags. Matches add their teams as entries; entries of the same team merge.
// Reference 0 stands for a team that is not decided yet (a placeholder).
class TuMoRankingEntry
{
public:
    // Points for a win and a draw; a loss gives none.
    static constexpr int PointsForWin = 3;
    static constexpr int PointsForDraw = 1;

    TuMoRankingEntry() = default;

    void clear() { *this = TuMoRankingEntry(); }

    bool isFixed() const { return fixed; }
    // Games with a result.
    int played() const { return won + lost + drawn; }
    // Goals and bonus points come as stored or typed, without a bound of their own: sums
    // beyond an int stay at its end instead of wrapping round, so that more goals or
    // points never rank lower.
    int points() const;
    int goalDifference() const;
    QString goalsText() const;

    // Adds another entry of the same team; entries of other teams are ignored.
    TuMoRankingEntry &operator+=(const TuMoRankingEntry &other);

    // The ranking order. Head-to-head results come first, so the order is not transitive.
    bool isBetterThan(const TuMoRankingEntry &other) const;
    // Whether two neighbours share a place.
    bool isEqualTo(const TuMoRankingEntry &other) const;

    int ref = 0;              // team reference; 0 for a placeholder
    int teamID = 0;           // the competition's team ID; 0 when there is none
    int games = 0;            // matches counted, with or without a result
    int won = 0;
    int lost = 0;
    int drawn = 0;
    int goalsFor = 0;
    int goalsAgainst = 0;
    int place = 0;            // 1-based, set by sorting
    int bonus = 0;            // bonus points; never added up by merging
    QString name;
    QImage logo;
    bool fixed = false;       // sits on a fixed position and is not moved by sorting
    bool outOfCompetition = false;
    QList<int> beaten;        // references of the teams beaten in decisive matches
};

#endif // TUMORANKINGENTRY_H
