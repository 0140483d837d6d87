#ifndef FUZZDATABASE_H
#define FUZZDATABASE_H

// A small application database for the targets whose parsers look names up: two clubs
// with contacts, a few persons, two teams and a hall, in a file of the temporary folder
// that lives as long as the process. The parsers only read it.

#include "athlete.h"
#include "club.h"
#include "tumodb.h"
#include "tumolocationdata.h"
#include "tumoteamdata.h"

#include <QDate>
#include <QDir>
#include <QFile>

inline TuMoDB *fuzzDatabase()
{
    static TuMoDB *db = nullptr;
    if (db)
        return db;
    const QString path = QDir::temp().absoluteFilePath(QStringLiteral("tumo-fuzz-%1.ldb").arg(QCoreApplication::applicationPid()));
    QFile::remove(path);
    db = new TuMoDB;
    if (!db->open(path))
        return db;
    QList<int> clubs;
    for (const QString &name : {QStringLiteral("RV Nord"), QStringLiteral("RSV Süd")}) {
        Club club;
        club.setName(name);
        club.setNation(QStringLiteral("GER"));
        club.contact().setFirstName(QStringLiteral("Hans"));
        club.contact().setFamilyName(QStringLiteral("Meier"));
        clubs << db->addVerein(club);
    }
    QList<int> persons;
    const QStringList names = {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla"), QStringLiteral("Dirk")};
    for (int i = 0; i < names.size(); ++i) {
        Athlete a;
        a.setFirstName(names.at(i));
        a.setFamilyName(QStringLiteral("Nordmann"));
        a.setClubId(clubs.at(i % 2));
        a.setBirthday(QDate(2000, 1, 1 + i));
        a.setAttributeBits(Athlete::RoleAthlete);
        persons << db->addAthlete(a);
    }
    TuMoTeamData team;
    team.setName(QStringLiteral("Nord 1"));
    team.discipline = 1;
    team.ageClass = 6;
    team.regulars = {persons.at(0), persons.at(1)};
    db->addTeam(team);
    team.setName(QStringLiteral("Süd 1"));
    team.regulars = {persons.at(2), persons.at(3)};
    db->addTeam(team);
    TuMoLocationData hall;
    hall.setName(QStringLiteral("Halle"));
    hall.setStreet(QStringLiteral("Weg 1"));
    hall.setCity(QStringLiteral("Stadt"));
    hall.setClub(clubs.at(0));
    db->addLocation(hall);
    return db;
}

#endif // FUZZDATABASE_H
