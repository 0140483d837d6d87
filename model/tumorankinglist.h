#ifndef TUMORANKINGLIST_H
#define TUMORANKINGLIST_H

#include "tumorankingentry.h"

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

class TuMoRankingPoints;

// The standings of a group, a match day or a whole competition: one entry per team.
// Matches add their teams (TuMoMatch::addToRanking), lists merge, places can be fixed,
// and sort() orders the list with the tie-breaks and numbers the places so that equal
// teams share one. After sorting the first entry is the best.
class TuMoRankingList
{
public:
    TuMoRankingList() = default;

    int size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const TuMoRankingEntry &at(int index) const { return m_entries.at(index); }
    // The entry may be changed, its reference too: the positions are looked up anew.
    TuMoRankingEntry &operator[](int index)
    {
        m_positionsValid = false;
        return m_entries[index];
    }
    const QList<TuMoRankingEntry> &entries() const { return m_entries; }
    QList<TuMoRankingEntry>::const_iterator begin() const { return m_entries.cbegin(); }
    QList<TuMoRankingEntry>::const_iterator end() const { return m_entries.cend(); }
    void clear()
    {
        m_entries.clear();
        m_positionsValid = false;
    }

    // Whether an entry with the same reference exists.
    bool contains(const TuMoRankingEntry &entry) const;
    bool hasFixed() const;
    // Empty, or neither the first nor the last entry has a game with a result.
    bool hasNoResults() const;
    // Every entry has played and every counted game has its result.
    bool isComplete() const;

    void add(const TuMoRankingEntry &entry);
    // Puts an entry on a fixed 1-based place. False when another team holds that place
    // fixed; the list is then unchanged.
    bool setFixedResult(int place, const TuMoRankingEntry &entry);
    void merge(const TuMoRankingList &other);
    void sort();

    // Appends the list as an HTML table. The rows of the teams with the two IDs are
    // highlighted (-1: none); the points column shows the extra points by place of the
    // ranking-points system.
    void toHtml(QString &html, int teamID1, int teamID2, const TuMoRankingPoints *points) const;

private:
    // The first position of each reference: a ranking adds the teams of every match, and
    // each team is looked up in a list that grows with the teams. Kept by add() and built
    // again after anything else has changed the list.
    const QHash<int, int> &positions() const;
    // The first position of a free placeholder (reference 0, not fixed) from `from` on.
    int freePlaceholder(int from) const;

    QList<TuMoRankingEntry> m_entries;
    mutable QHash<int, int> m_positions;
    mutable bool m_positionsValid = false;
};

Q_DECLARE_METATYPE(TuMoRankingList)

#endif // TUMORANKINGLIST_H
