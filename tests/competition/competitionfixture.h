#ifndef COMPETITIONFIXTURE_H
#define COMPETITIONFIXTURE_H

// A small database with one club, seven teams and a cup built from the template file
// cup.tumo: group A of four teams, group B of three, and a final day whose two matches
// are between group places, so they keep symbolic teams until the groups are played.

#include "../datastore/registerfixtures.h"
#include "athlete.h"
#include "club.h"
#include "craftedimage.h"
#include "standinworker.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumoteamdata.h"

#include <QList>
#include <QString>
#include <QtTest>

namespace cupfixture {

inline int addTeam(TuMoDB *db, int club, const QString &name)
{
    TuMoTeamData team;
    team.setName(name);
    team.discipline = TuMoDB::Radball2;
    team.ageClass = 1;
    for (int i = 0; i < 2; ++i) {
        Athlete a;
        a.setFirstName(QStringLiteral("Eva"));
        a.setFamilyName(QStringLiteral("%1 Spielerin %2").arg(name).arg(i));
        a.setClubId(club);
        a.setAttributeBits(Athlete::RoleAthlete);
        a.setBirthday(QDate(2000, 1, 2 + i));
        team.regulars << db->addAthlete(a);
    }
    return db->addTeam(team);
}

// Opens a fresh database file and fills it with the club and the teams; the team IDs in
// slot order.
inline QList<int> prepare(TuMoDB *db, const QString &file)
{
    if (!db->open(fixtures::fresh(file)))
        return {};
    Club verein = fixtures::club(QStringLiteral("RV <Nord> & Co"));
    db->addVerein(verein);
    const QStringList names{QStringLiteral("Nord 1"), QStringLiteral("Nord <b>2</b>"), QStringLiteral("Süd 1"),
                            QStringLiteral("Süd 2"), QStringLiteral("West 1"), QStringLiteral("West 2"),
                            QStringLiteral("Ost 1")};
    QList<int> ids;
    for (const QString &name : names)
        ids << addTeam(db, verein.id(), name);
    return ids;
}

// The cup from the template with its teams, in the given state, stored.
inline TuMoCompetition storedCup(TuMoDB *db, const QList<int> &teams, int state, const QString &templatePath)
{
    TuMoCompetition c(db, QStringLiteral("Pokal"));
    if (!c.importFile(templatePath))
        qWarning() << "template:" << c.message;
    c.discipline = TuMoDB::Radball2;
    c.state = state;
    for (int slot = 1; slot <= teams.size(); ++slot)
        c.mapTeam(-slot, teams.at(slot - 1));
    if (!c.save())
        qWarning() << "save:" << c.message;
    return c;
}

// Gives the teams' club a logo in another format than the register keeps logos in (an
// SVG no other test of the run shows), read by a worker that spends `seconds` of its
// processor time on each picture; false without Python, which runs that worker.
inline bool slowClubLogo(TuMoDB *db, double seconds)
{
    KesuDBList<Club> clubs;
    if (!db->getVereine(clubs) || clubs.isEmpty() || !standin::useSpendingWorker(seconds))
        return false;
    static int made = 0;
    Club verein = clubs.first();
    verein.setLogo(crafted::svgLogo(120 + ++made, 80 + int(QCoreApplication::applicationPid() % 1000)));
    return db->updateVerein(verein);
}

} // namespace cupfixture

#endif // COMPETITIONFIXTURE_H
