#ifndef TUMOMATCHDAY_H
#define TUMOMATCHDAY_H

#include "tumomatchgroup.h"

#include <QString>
#include <QVariant>
#include <QVector>

class TuMoRankingList;

// One match day (or round) of a competition: its name, its groups in order (group n is
// element n - 1) and whether its results are protected. A plain value; its ranking merges
// the rankings of all its groups.
class TuMoMatchDay
{
public:
    TuMoMatchDay() = default;

    QString name;
    QVector<TuMoMatchGroup> m_groups;
    bool isProtected = false;

    int groupCount() const { return m_groups.size(); }
    void addGroup(const TuMoMatchGroup &group) { m_groups.append(group); }
    // Grows the groups up to `group` (from 1); the group keeps a copy of a valid match.
    bool addMatch(int group, const TuMoMatch &match);
    bool setSpecialRanking(int group, int place, const QString &text);
    int nextMatchNumber() const;
    bool hasSymbolicTeams() const;
    bool hasPlaceholders() const;
    TuMoSubstitudeList getSubstitudes() const;
    void ranking(TuMoRankingList &list) const;

    // 0 the name, 1 the protected flag.
    void setOptions(const QVector<QVariant> &options);
    void getOptions(QVector<QVariant> &out) const;

    bool operator==(const TuMoMatchDay &other) const;
    bool operator!=(const TuMoMatchDay &other) const { return !(*this == other); }
    void dump() const;
};

#endif // TUMOMATCHDAY_H
