/*
 * Counts, scores and compares one team's ranking line. Points and goal difference are computed in
 * 64 bits and clamped back to an int, and merging adds the counters the same way. The two
 * comparisons give sorting its order and decide which places are shared.
 */
#include "tumorankingentry.h"

#include "texthelpers.h"

#include <QtGlobal>

namespace {

// The slot number of a reference; computed wide so that no reference overflows.
qint64 slotOf(int ref)
{
    return qAbs(qint64(ref));
}

// Widens before adding, so 2147483647 plus 5 is first 2147483652 and is then clamped back to
// 2147483647.
void addSaturated(int &sum, int value)
{
    sum = saturatedInt(qint64(sum) + value);
}

} // namespace

int TuMoRankingEntry::points() const
{
    // Two wins, one draw and one bonus point give 3 * 2 + 1 + 1 = 8.
    return saturatedInt(qint64(PointsForWin) * won + qint64(PointsForDraw) * drawn + bonus);
}

int TuMoRankingEntry::goalDifference() const
{
    return saturatedInt(qint64(goalsFor) - goalsAgainst);
}

QString TuMoRankingEntry::goalsText() const
{
    if (played() > 0)
        return QString::asprintf("%d : %d", goalsFor, goalsAgainst);
    return QStringLiteral(":");
}

TuMoRankingEntry &TuMoRankingEntry::operator+=(const TuMoRankingEntry &other)
{
    if (ref != other.ref)
        return *this;
    addSaturated(games, other.games);
    addSaturated(won, other.won);
    addSaturated(lost, other.lost);
    addSaturated(drawn, other.drawn);
    addSaturated(goalsFor, other.goalsFor);
    addSaturated(goalsAgainst, other.goalsAgainst);
    // Beaten lists are joined, while bonus, place, team ID and logo stay those of this entry.
    beaten += other.beaten;
    fixed = fixed || other.fixed;
    outOfCompetition = outOfCompetition || other.outOfCompetition;
    if (name.isEmpty())
        name = other.name;
    return *this;
}

bool TuMoRankingEntry::isBetterThan(const TuMoRankingEntry &other) const
{
    // A decisive match outweighs everything else.
    if (beaten.contains(other.ref))
        return true;
    if (other.beaten.contains(ref))
        return false;
    if (points() != other.points())
        return points() > other.points();
    // With equal points a team that has not played yet is placed above one that has.
    const bool hasPlayed = played() > 0;
    const bool otherHasPlayed = other.played() > 0;
    if (hasPlayed != otherHasPlayed)
        return !hasPlayed;
    if (!hasPlayed)
        return slotOf(ref) < slotOf(other.ref);
    if (goalDifference() != other.goalDifference())
        return goalDifference() > other.goalDifference();
    return goalsFor > other.goalsFor;
}

bool TuMoRankingEntry::isEqualTo(const TuMoRankingEntry &other) const
{
    if (fixed || other.fixed || points() != other.points())
        return false;
    if (beaten.contains(other.ref) || other.beaten.contains(ref))
        return false;
    return goalDifference() == other.goalDifference() && goalsFor == other.goalsFor;
}
