/*
 * Keeps a match day's groups and answers for the whole day by asking each group in turn. Adding a
 * match may create empty groups before it, while a special ranking goes only to a group that
 * already exists. For the day's ranking, every group merges into one shared list, which is sorted
 * once at the end.
 */
#include "tumomatchday.h"

#include "tumorankinglist.h"

#include <QtDebug>

bool TuMoMatchDay::addMatch(int group, const TuMoMatch &match)
{
    // Groups count from 1, so group 0 or below is refused. Missing groups are still created when
    // the group then refuses an invalid match.
    if (group < 1)
        return false;
    while (m_groups.size() < group)
        m_groups.append(TuMoMatchGroup());
    return m_groups[group - 1].addMatch(match);
}

bool TuMoMatchDay::setSpecialRanking(int group, int place, const QString &text)
{
    if (group < 1 || group > m_groups.size())
        return false;
    return m_groups[group - 1].setSpecialRanking(place, text);
}

int TuMoMatchDay::nextMatchNumber() const
{
    // Starts at 1, so a day without groups or matches yields 1.
    int next = 1;
    for (const TuMoMatchGroup &group : m_groups)
        next = qMax(next, group.nextMatchNumber());
    return next;
}

bool TuMoMatchDay::hasSymbolicTeams() const
{
    for (const TuMoMatchGroup &group : m_groups) {
        if (group.hasSymbolicTeams())
            return true;
    }
    return false;
}

bool TuMoMatchDay::hasPlaceholders() const
{
    for (const TuMoMatchGroup &group : m_groups) {
        if (group.hasPlaceholders())
            return true;
    }
    return false;
}

TuMoSubstitudeList TuMoMatchDay::getSubstitudes() const
{
    TuMoSubstitudeList all;
    for (const TuMoMatchGroup &group : m_groups)
        all.append(group.substitudes());
    return all;
}

void TuMoMatchDay::ranking(TuMoRankingList &list) const
{
    for (const TuMoMatchGroup &group : m_groups)
        group.ranking(list);
    // The groups merge into the list one after another, and this sort orders the combined result.
    list.sort();
}

void TuMoMatchDay::setOptions(const QVector<QVariant> &options)
{
    // Missing entries leave the current name and flag as they are.
    if (options.size() >= 1)
        name = options.at(0).toString();
    if (options.size() >= 2)
        isProtected = options.at(1).toBool();
}

void TuMoMatchDay::getOptions(QVector<QVariant> &out) const
{
    out.clear();
    out << name << isProtected;
}

bool TuMoMatchDay::operator==(const TuMoMatchDay &other) const
{
    if (name != other.name || isProtected != other.isProtected || m_groups.size() != other.m_groups.size())
        return false;
    for (int i = 0; i < m_groups.size(); ++i) {
        if (m_groups.at(i) != other.m_groups.at(i))
            return false;
    }
    return true;
}

void TuMoMatchDay::dump() const
{
    qDebug(" ");
    qDebug().noquote() << "TuMoMatchDay -- " + name << m_groups.size() << "group(s)";
    for (const TuMoMatchGroup &group : m_groups)
        group.dump();
}
