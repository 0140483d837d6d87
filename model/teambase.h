#ifndef TEAMBASE_H
#define TEAMBASE_H

#include "athlete.h"
#include "kesudblist.h"
#include "picturefill.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class AddressDB;
class TeamDataBase;

// What the rest of the program shows of a team, derived from its athletes: their names,
// nations, ages, clubs and federations, a display name and a logo. A team record holds
// only athlete IDs; this helper reads them from the register on every call. It neither
// owns nor changes the record.
class TeamBase
{
public:
    // Which athletes a list operation looks at; the regulars come first.
    enum Which { Regulars = 0, Substitutes = 1, Both = 2 };
    // Kinds of getName() and getLogo(), as a competition's options store them.
    enum NameKind { TeamName = 0, NationCodes = 1, NationName = 2, ClubNames = 3, FederationNames = 4 };
    enum LogoKind { NoLogo = 0, ClubLogo = 1, FederationLogo = 2, NationLogo = 3 };

    TeamBase(AddressDB *db, TeamDataBase *team);

    // The athletes found, in list order; unknown IDs are skipped.
    KesuDBList<Athlete> getAthletes(int which) const;
    // Display names; with Both every substitute appears as "( name )" after the regulars.
    QStringList getAthleteNames(int which) const;
    // Nation codes, each once, in the order first seen.
    QStringList getNations(int which) const;
    // Each athlete's age at the date (difference of the years), -1 without a birthday.
    QList<int> getAges(int which, const QDate &date) const;
    // Club IDs, each once, in the order first seen (0 for an athlete without club).
    QList<int> getClubIds(int which) const;
    // Names of the clubs of getClubIds() that exist.
    QStringList getClubs(int which) const;
    bool hasSeveralClubs() const;
    // Federation texts of those clubs, each once (an empty text too).
    QStringList getFederations(int which) const;

    QString getName(int kind) const;
    // A null image unless the kind's club, federation or nation is one and the same for
    // every athlete, and for a picture the capped ImageReader refuses. Read through the
    // view's fill: `later` receives the key of a picture still being read (PictureFill).
    QImage getLogo(int kind, PictureFill &fill, QByteArray *later = nullptr,
                   PictureFill::Wait wait = PictureFill::WithinAllowance) const;

protected:
    QList<int> athleteIds(int which) const;

    AddressDB *m_db;
    TeamDataBase *m_team;
};

#endif // TEAMBASE_H
