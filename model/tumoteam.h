#ifndef TUMOTEAM_H
#define TUMOTEAM_H

#include "kesudbstring.h"
#include "teambase.h"
#include "tumoageclass.h"
#include "tumoteamdata.h"

#include <QDate>
#include <QList>
#include <QString>

class TuMoDB;

// A team together with what its athletes say about it: the helper of TeamBase over a
// copy of the team record, and what needs the application's database: the age classes
// the team can start in on a date and its discipline-and-age-class text. Used as a
// short-lived local object.
class TuMoTeam : public TeamBase
{
public:
    // The team of that ID; an unknown team leaves the record cleared.
    TuMoTeam(TuMoDB *db, int teamId);
    TuMoTeam(TuMoDB *db, const TuMoTeamData &team);

    const TuMoTeamData &data() const { return m_data; }

    // The age classes of the team's discipline whose bounds hold every athlete's age at
    // the date; a team without athletes fits them all, an athlete without a birthday
    // fits none.
    QList<TuMoAgeClass> getAgeClasses(const QDate &date) const;
    // {name, ID} of getAgeClasses(); the list is emptied first.
    void getAgeClassStrings(QList<KesuDBString> &out, const QDate &date) const;
    // The discipline's name, a blank and the age class's name.
    QString classText() const;
    // The class text stored with the team.
    const QString &teamClass() const { return m_data.storedClass; }

    // The same for any team record, the athletes read from `db` (none without one).
    static QList<TuMoAgeClass> possibleAgeClasses(AddressDB *db, const TeamDataBase &team, const QDate &date);

private:
    Q_DISABLE_COPY(TuMoTeam)

    TuMoDB *m_tumoDb;
    TuMoTeamData m_data;
};

#endif // TUMOTEAM_H
