/*
 * Wraps a team record for TeamBase and adds the age-class checks and class text that need the
 * application's database. Both constructors point TeamBase at the member copy m_data, so reads
 * through the base see this object's record. possibleAgeClasses also serves any team record
 * without building a TuMoTeam.
 */
#include "tumoteam.h"

#include "tumodb.h"

TuMoTeam::TuMoTeam(TuMoDB *db, int teamId)
    : TeamBase(db, &m_data), m_tumoDb(db)
{
    if (db)
        db->getTeam(m_data, teamId);
}

TuMoTeam::TuMoTeam(TuMoDB *db, const TuMoTeamData &team)
    : TeamBase(db, &m_data), m_tumoDb(db), m_data(team)
{
}

QList<TuMoAgeClass> TuMoTeam::possibleAgeClasses(AddressDB *db, const TeamDataBase &team, const QDate &date)
{
    // TeamBase only reads through its record pointer.
    const TeamBase athletes(db, const_cast<TeamDataBase *>(&team));
    const QList<int> ages = athletes.getAges(Both, date);
    QList<TuMoAgeClass> candidates;
    TuMoDB::getAgeClasses(candidates, team.discipline);
    QList<TuMoAgeClass> fitting;
    for (const TuMoAgeClass &candidate : qAsConst(candidates)) {
        // A class fits only when every age lies within its minAge and maxAge, both inclusive; ages
        // 15 and 17 fit a class of 15 to 18 but not one of 14 to 16.
        bool fits = true;
        for (int age : ages)
            fits = fits && age >= candidate.minAge && age <= candidate.maxAge;
        if (fits)
            fitting << candidate;
    }
    return fitting;
}

QList<TuMoAgeClass> TuMoTeam::getAgeClasses(const QDate &date) const
{
    return possibleAgeClasses(m_db, m_data, date);
}

void TuMoTeam::getAgeClassStrings(QList<KesuDBString> &out, const QDate &date) const
{
    out.clear();
    const QList<TuMoAgeClass> classes = getAgeClasses(date);
    for (const TuMoAgeClass &ageClass : classes)
        out << KesuDBString(ageClass.name, ageClass.id);
}

QString TuMoTeam::classText() const
{
    // Without the application's database the discipline part reads "Unknown".
    const QString discipline = m_tumoDb ? m_tumoDb->disciplineName(m_data.discipline) : QStringLiteral("Unknown");
    return discipline + QLatin1Char(' ') + TuMoDB::ageClassName(m_data.ageClass);
}
