/*
 * A team record's checks and comparisons, all on its athlete ID lists: check() sets errorFlags
 * from scratch, and the comparisons loosen step by step, from operator== (every field, lists in
 * order) over isSame (players in any order) to isSimilar (enough shared players).
 */
#include "teamdatabase.h"

#include "texthelpers.h"

#include <QSet>

namespace {
// A set of the IDs met so far; the first repeat ends the search.
bool hasDuplicates(const QList<int> &ids)
{
    QSet<int> seen;
    for (int id : ids) {
        if (seen.contains(id))
            return true;
        seen.insert(id);
    }
    return false;
}
}

TeamDataBase::TeamDataBase()
    : discipline(0), extra(0), ageClass(0), lastError(0), errorFlags(0), id(0)
{
    // clear() does not reset lastError, so only the initialiser list sets it to 0.
    clear();
}

TeamDataBase::~TeamDataBase() = default;

void TeamDataBase::setName(const QString &text)
{
    name = simplifiedText(text);
}

void TeamDataBase::clear()
{
    discipline = 0;
    extra = 0;
    ageClass = 0;
    id = 0;
    errorFlags = 0;
    name = QString();
    teamClass = QString();
    regulars.clear();
    substitutes.clear();
}

bool TeamDataBase::check()
{
    // Cleared first, so that flags from an earlier check do not linger.
    errorFlags = 0;
    if (regulars.isEmpty() || hasDuplicates(regulars))
        errorFlags |= NoRegulars;
    if (name.isEmpty())
        errorFlags |= NoName;
    if (ageClass == 0)
        errorFlags |= NoAgeClass;
    if (discipline == 0)
        errorFlags |= NoDiscipline;
    bool badSubstitutes = hasDuplicates(substitutes);
    // A substitute who is also a regular marks the substitutes bad, not the regulars.
    for (int substitute : substitutes)
        badSubstitutes = badSubstitutes || regulars.contains(substitute);
    if (badSubstitutes)
        errorFlags |= BadSubstitutes;
    return errorFlags == 0;
}

bool TeamDataBase::operator==(const TeamDataBase &other) const
{
    return id == other.id && extra == other.extra && discipline == other.discipline
           && ageClass == other.ageClass && name == other.name && teamClass == other.teamClass
           && regulars == other.regulars && substitutes == other.substitutes;
}

bool TeamDataBase::sameStarters(const TeamDataBase &other) const
{
    // With equal sizes, finding each of this team's regulars among the other's counts as the same
    // regulars.
    if (regulars.size() != other.regulars.size())
        return false;
    for (int regular : regulars) {
        if (!other.regulars.contains(regular))
            return false;
    }
    return true;
}

bool TeamDataBase::isSame(const TeamDataBase &other) const
{
    if (extra != other.extra || discipline != other.discipline || !sameStarters(other)
        || substitutes.size() != other.substitutes.size())
        return false;
    for (int substitute : substitutes) {
        if (!other.substitutes.contains(substitute))
            return false;
    }
    return true;
}

bool TeamDataBase::isSimilar(const TeamDataBase &other) const
{
    if (discipline != other.discipline)
        return false;
    // Counts down from the larger regular count: this team's {1,2,3} against other regulars {1,2}
    // and substitute {3} starts at 3 and reaches 0, so the teams are similar.
    int needed = qMax(regulars.size(), other.regulars.size());
    for (int regular : regulars) {
        if (other.regulars.contains(regular) || other.substitutes.contains(regular))
            --needed;
    }
    if (needed > 0) {
        for (int substitute : substitutes) {
            if (other.substitutes.contains(substitute) || other.regulars.contains(substitute))
                --needed;
        }
    }
    return needed <= 0;
}

bool TeamDataBase::contains(int athleteId) const
{
    return regulars.contains(athleteId) || substitutes.contains(athleteId);
}
