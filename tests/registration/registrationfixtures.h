/*
 * Builds a small register in a fresh database for the registration tests, plus a few helpers
 * around it. Register::create clears every field, opens the database, then stores the two clubs,
 * the persons, the three teams and the hall in that order: persons take the clubs' ids and teams
 * take the persons' ids. Tests call create in init and destroy in cleanup. chooseFile scripts the
 * next file dialog. readAll and writeBytes move raw bytes. encodedWith builds text bytes that
 * carry characters no encoder writes.
 */
#ifndef REGISTRATIONFIXTURES_H
#define REGISTRATIONFIXTURES_H

// A small register for the tests of the registration files: two clubs with contacts, a
// hall, persons in several roles and three teams of the three disciplines.

#include "../datastore/registerfixtures.h"
#include "athlete.h"
#include "club.h"
#include "kesudblist.h"
#include "tumodb.h"
#include "tumolocationdata.h"
#include "tumoteamdata.h"
#include "scriptedprompter.h"
#include "xmldocument.h"

#include <QDate>
#include <QFileDialog>
#include <QTextCodec>
#include <QTest>

namespace regfix {

// The nation is always GER here; callers overwrite it where they need another, as the Süd players
// do. roles is a bit set of Athlete role flags, an athlete only by default, and may combine flags
// such as RoleCommissaire | RoleResponsible.
inline Athlete person(const QString &first, const QString &family, int club, const QDate &birthday, int gender,
                      const QString &uci, int roles = Athlete::RoleAthlete)
{
    Athlete a;
    a.setFirstName(first);
    a.setFamilyName(family);
    a.setClubId(club);
    a.setBirthday(birthday);
    a.setGender(gender);
    a.setNation(QStringLiteral("GER"));
    a.setUciId(uci);
    a.setAttributeBits(roles);
    return a;
}

// The fields keep the records as stored and the ids the database handed back, so tests can name
// persons and teams by field.
struct Register
{
    TuMoDB *db = nullptr;
    Club nord;
    Club sued;
    QList<int> nordPlayers;
    QList<int> suedPlayers;
    int substitute = 0;
    int responsible = 0;  // a person of Nord marked R only
    TuMoTeamData radball;  // 2er Radball U17: two of Nord, the substitute
    TuMoTeamData five;     // 5er Radball Elite: four of Nord and one of Süd
    TuMoTeamData polo;     // 2er Radpolo Elite: two of Süd
    TuMoLocationData hall;

    // Opens a fresh database of that name and fills it.
    bool create(const QString &fileName)
    {
        *this = Register();
        db = new TuMoDB;
        // A failed open makes create return false at once, leaving the rest of the fields at their
        // defaults.
        if (!db->open(fixtures::fresh(fileName)))
            return false;
        nord.setName(QStringLiteral("RV Nord 1920"));
        nord.setNation(QStringLiteral("GER"));
        nord.setFederation(QStringLiteral("NRW"));
        nord.setLogo(fixtures::pngBytes(Qt::red));
        // The contact has club 0 and the contact role only, so it counts as no athlete.
        Athlete contact = person(QStringLiteral("Hans"), QStringLiteral("Meier"), 0, QDate(1970, 3, 4), 1, QString(),
                                 Athlete::RoleContact);
        contact.setEmail(QStringLiteral("hans.meier@example.org"));
        contact.setZip(QStringLiteral("12345"));
        contact.setCity(QStringLiteral("Nordstadt"));
        contact.setStreet(QStringLiteral("Hauptstraße 1"));
        contact.setPhone(QStringLiteral("0123 4567"));
        contact.setFax(QStringLiteral("0123 4568"));
        nord.setContact(contact);
        // The club must be stored before the players, which take nord.id() as their club; a result
        // of zero or below counts as failure.
        if (db->addVerein(nord) <= 0)
            return false;
        sued.setName(QStringLiteral("RSV Süd"));
        sued.setNation(QStringLiteral("AUT"));
        Athlete suedContact = person(QStringLiteral("Grete"), QStringLiteral("Huber"), 0, QDate(), 2, QString(),
                                     Athlete::RoleContact);
        suedContact.setEmail(QStringLiteral("grete@example.at"));
        sued.setContact(suedContact);
        if (db->addVerein(sued) <= 0)
            return false;

        const QStringList nordNames = {QStringLiteral("Anna"), QStringLiteral("Bernd"), QStringLiteral("Carla"),
                                       QStringLiteral("Dirk")};
        for (int i = 0; i < nordNames.size(); ++i) {
            // For i = 0 this gives Anna, born 2 January 2000, gender 2 (i even), UCI 10000000000;
            // for i = 3 it gives Dirk, born 5 January 2003, gender 1, UCI 10000000003.
            Athlete a = person(nordNames.at(i), QStringLiteral("Nordmann"), nord.id(), QDate(2000 + i, 1, 2 + i),
                               i % 2 ? 1 : 2, QStringLiteral("1000000000%1").arg(i));
            // Only the first player gets language and emergency fields, so one exported row has
            // those columns filled.
            if (i == 0) {
                a.setLanguage(QStringLiteral("de"));
                a.setEmergencyContact(QStringLiteral("Mutter Nordmann"));
                a.setEmergencyPhone(QStringLiteral("0170 1"));
            }
            nordPlayers << db->addAthlete(a);
        }
        // Both Süd players get the same birthday and UCI; only the first name tells them apart.
        for (const QString &name : {QStringLiteral("Emil"), QStringLiteral("Frida")}) {
            Athlete a = person(name, QStringLiteral("Südler"), sued.id(), QDate(1995, 6, 7), 1,
                               QStringLiteral("20000000001"));
            a.setNation(QStringLiteral("AUT"));
            suedPlayers << db->addAthlete(a);
        }
        Athlete sub = person(QStringLiteral("Gustav"), QStringLiteral("Ersatz"), sued.id(), QDate(2001, 8, 9), 1,
                             QStringLiteral("30000000001"));
        // The substitute belongs to Süd but stands on the Nord team below.
        substitute = db->addAthlete(sub);
        // A person of Nord with the responsible role only and no UCI.
        Athlete boss = person(QStringLiteral("Ida"), QStringLiteral("Leiterin"), nord.id(), QDate(1980, 1, 1), 2,
                              QString(), Athlete::RoleResponsible);
        boss.setEmail(QStringLiteral("ida@example.org"));
        responsible = db->addAthlete(boss);

        radball.setName(QStringLiteral("Nord 1"));
        radball.discipline = TuMoDB::Radball2;
        radball.ageClass = 3;
        // Regulars and substitutes are database ids, which is why the persons are stored first.
        radball.regulars = {nordPlayers.at(0), nordPlayers.at(1)};
        radball.substitutes = {substitute};
        radball.storedClass = QStringLiteral("Verbandsliga");
        five.setName(QStringLiteral("Fünfer"));
        five.discipline = TuMoDB::Radball5;
        five.ageClass = 6;
        // All four Nord players and then the first Süd player: five regulars.
        five.regulars = nordPlayers;
        five.regulars << suedPlayers.at(0);
        polo.setName(QStringLiteral("Süd Polo"));
        polo.discipline = TuMoDB::Radpolo2;
        polo.ageClass = 6;
        polo.regulars = suedPlayers;
        // The || stops at the first failing add, so the teams after it are not stored and create
        // returns false.
        if (db->addTeam(radball) <= 0 || db->addTeam(five) <= 0 || db->addTeam(polo) <= 0)
            return false;

        hall.setName(QStringLiteral("Nordhalle"));
        hall.setStreet(QStringLiteral("Sportweg 2"));
        hall.setCode(QStringLiteral("12346"));
        hall.setCity(QStringLiteral("Nordstadt"));
        hall.setPhone(QStringLiteral("0123 999"));
        hall.setClub(nord.id());
        // create succeeds only if this last add succeeds too, since every earlier failure has
        // already returned.
        return db->addLocation(hall) > 0;
    }

    void destroy()
    {
        // Deleting a null pointer does nothing, so a second destroy is harmless.
        delete db;
        db = nullptr;
    }

    // Copies of the three teams as held in the fields, in the order radball, five, polo, not read
    // back from the database.
    KesuDBList<TuMoTeamData> teams() const
    {
        KesuDBList<TuMoTeamData> list;
        list << radball << five << polo;
        return list;
    }

    // Reads the person back as the database stored it, so a test can compare what came back with
    // what it passed in.
    Athlete stored(int id) const
    {
        Athlete a;
        db->getAthlete(a, id);
        return a;
    }
};

// Chooses the file in the next save dialog the program runs.
inline void chooseFile(const QString &path)
{
    // The answer applies to the next dialog the prompter intercepts. Anything but a QFileDialog is
    // rejected. A file dialog gets the path selected and counts as accepted without being shown.
    ScriptedPrompter::current()->answerDialog([path](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // True only if every byte was written. A short write returns false even though the file was
    // already opened and truncated.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The text in the encoding (with the byte-order mark Qt's codecs write), each "%1" in it
// written as `raw`: a character no encoder writes, such as a lone surrogate.
inline QByteArray encodedWith(const char *codec, const QString &text, const QByteArray &raw)
{
    // The name must be one Qt's codec registry knows.
    QTextCodec *encoding = QTextCodec::codecForName(codec);
    // before is the length of "x" alone, including any byte-order mark the codec puts first.
    const int before = encoding->fromUnicode(QStringLiteral("x")).size();
    // Dropping those bytes from "x%1" leaves exactly the bytes of "%1". For UTF-16 with a two-byte
    // mark, "x" takes 4 bytes and "x%1" takes 8, so the marker is the last 4.
    const QByteArray marker = encoding->fromUnicode(QStringLiteral("x%1")).mid(before);
    // Every occurrence of those bytes in the encoded text becomes raw.
    return encoding->fromUnicode(text).replace(marker, raw);
}

} // namespace regfix

#endif // REGISTRATIONFIXTURES_H
