/*
 * Builds test data in an open database and scripts document output. openDatabase comes first: it
 * starts a fresh file and binds the property store to it. league() then writes the clubs, players,
 * teams, responsible person and venue through that database, assembles the competition only in
 * memory, and returns the new IDs in a League. replaceRegulars reshapes one team afterwards.
 * answerSave must be called before the output that shows its save dialog; openedFile and contents
 * then read back what the output produced.
 */
#ifndef COMPDOCSFIXTURE_H
#define COMPDOCSFIXTURE_H

// The competition the document tests print: a two-player cycle-ball league of four teams
// from three clubs (one team of players from two clubs), two match days at two venues,
// the first day played with results and cards, a substitution, commissaires, a
// responsible person with address, phone and mail, an entry fee and regulations.

#include "athlete.h"
#include "club.h"
#include "kesuprops.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumolocationdata.h"
#include "tumomatch.h"
#include "scriptedprompter.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QList>
#include <QString>
#include <QTest>

namespace compdocsfixture {

// Holds the competition and the database IDs of what league() created, so tests can address each
// record.
struct League
{
    TuMoCompetition competition;
    QList<int> clubs;       // RSV Blau & Weiß, RV Nord, RC Süd
    QList<int> teams;       // slots 1 to 4
    // Nine entries: indices 0 to 7 are the regulars of teams 1 to 4, and index 8 is the
    // substitute.
    QList<int> players;     // two per team in team order, then the substitute
    int substitute = 0;     // stands in for the first player of team 1 on day 1
    int responsible = 0;
    // Only day 1 uses this hall.
    int venue = 0;
};

inline int addClub(TuMoDB *db, const QString &name, const QString &city)
{
    Club club;
    club.setName(name);
    club.setNation(QStringLiteral("GER"));
    Athlete contact;
    contact.setFirstName(QStringLiteral("Klara"));
    // Takes the first three characters of the name, so the first club's contact becomes "Kontakt
    // RSV".
    contact.setFamilyName(QStringLiteral("Kontakt ") + name.left(3));
    contact.setZip(QStringLiteral("70173"));
    contact.setCity(city);
    contact.setStreet(QStringLiteral("Vereinsweg 1"));
    contact.setEmail(QStringLiteral("info@verein.example"));
    contact.setAttributeBits(Athlete::RoleContact);
    club.setContact(contact);
    return db->addVerein(club);
}

inline int addPlayer(TuMoDB *db, const QString &first, const QString &family, int club, int year,
                     const QString &uci)
{
    Athlete a;
    a.setFirstName(first);
    a.setFamilyName(family);
    a.setClubId(club);
    a.setAttributeBits(Athlete::RoleAthlete);
    // Only the year differs between players; the day within the year is the same for all.
    a.setBirthday(QDate(year, 3, 14));
    a.setGender(1);
    a.setNation(QStringLiteral("GER"));
    a.setUciId(uci);
    return db->addAthlete(a);
}

inline int addTeam(TuMoDB *db, const QString &name, const QList<int> &regulars, const QList<int> &substitutes = {})
{
    TuMoTeamData team;
    team.setName(name);
    // Same discipline and age class as the competition built in league(), so the teams fit it.
    team.discipline = TuMoDB::Radball2;
    team.ageClass = 6;
    team.regulars = regulars;
    team.substitutes = substitutes;
    return db->addTeam(team);
}

// Gives the team a discipline and new regulars "Spieler Nr1", "Spieler Nr2", … of the club,
// born 1990, with the UCI-IDs 10010000000, 10010000001, …
inline bool replaceRegulars(TuMoDB *db, int teamId, int club, int discipline, int count)
{
    TuMoTeamData team;
    // False when the team does not exist; nothing is added then.
    if (!db->getTeam(team, teamId))
        return false;
    team.discipline = discipline;
    // The old regulars leave the team but stay in the database; the substitutes are kept.
    team.regulars.clear();
    for (int i = 0; i < count; ++i)
        team.regulars << addPlayer(db, QStringLiteral("Spieler"), QStringLiteral("Nr%1").arg(i + 1), club, 1990,
                                   QStringLiteral("1001000000%1").arg(i));
    return db->updateTeam(team);
}

inline TuMoMatch match(int number, int team1, int team2, const QString &result = QString())
{
    TuMoMatch m;
    m.setNumber(number);
    m.setTeam1(team1);
    m.setTeam2(team2);
    // Without a result, as for the day-2 matches, neither half gets a score.
    if (!result.isEmpty()) {
        const QStringList goals = result.split(QLatin1Char(':'));
        // The first half gets each side's goals halved and rounded down, the second half the given
        // score: "5:1" gives "2:0" then "5:1", and "3:3" gives "1:1" then "3:3".
        m.setResult(QStringLiteral("%1:%2").arg(goals.at(0).toInt() / 2).arg(goals.at(1).toInt() / 2), TuMoMatch::FirstHalf);
        m.setResult(result, TuMoMatch::SecondHalf);
    }
    return m;
}

// Builds the league in the open database; the competition is not stored.
inline League league(TuMoDB *db)
{
    League f;
    f.clubs << addClub(db, QStringLiteral("RSV Blau & Weiß"), QStringLiteral("Stuttgart"))
            << addClub(db, QStringLiteral("RV Nord"), QStringLiteral("Hamburg"))
            << addClub(db, QStringLiteral("RC Süd"), QStringLiteral("München"));
    f.players << addPlayer(db, QStringLiteral("Anna"), QStringLiteral("Meier"), f.clubs[0], 1995, QStringLiteral("10012345601"))
              << addPlayer(db, QStringLiteral("Bernd"), QStringLiteral("Huber"), f.clubs[0], 1993, QStringLiteral("10012345602"))
              << addPlayer(db, QStringLiteral("Carla"), QStringLiteral("Schmid"), f.clubs[0], 1998, QStringLiteral("10012345603"))
              << addPlayer(db, QStringLiteral("David"), QStringLiteral("Wolf"), f.clubs[0], 1990, QStringLiteral("10012345604"))
              << addPlayer(db, QStringLiteral("Emil"), QStringLiteral("Brandt"), f.clubs[1], 1997, QStringLiteral("10012345605"))
              << addPlayer(db, QStringLiteral("Frieda"), QStringLiteral("Lange"), f.clubs[1], 1999, QStringLiteral("10012345606"))
              << addPlayer(db, QStringLiteral("Georg"), QStringLiteral("Kurz"), f.clubs[1], 1994, QStringLiteral("10012345607"))
              << addPlayer(db, QStringLiteral("Hanna"), QStringLiteral("Roth"), f.clubs[2], 1996, QStringLiteral("10012345608"));
    // Belongs to the first club, like team 1, for which it is listed as substitute.
    f.substitute = addPlayer(db, QStringLiteral("Ida"), QStringLiteral("Ersatz"), f.clubs[0], 2000, QStringLiteral("10012345609"));
    f.players << f.substitute;
    // The fourth team joins the third club's only player with one player of the second club.
    f.teams << addTeam(db, QStringLiteral("Blau-Weiß 1"), {f.players[0], f.players[1]}, {f.substitute})
            << addTeam(db, QStringLiteral("Blau-Weiß 2"), {f.players[2], f.players[3]})
            << addTeam(db, QStringLiteral("Nord 1"), {f.players[4], f.players[5]})
            << addTeam(db, QStringLiteral("Nord/Süd"), {f.players[6], f.players[7]});

    Athlete boss;
    boss.setFirstName(QStringLiteral("Rita"));
    boss.setFamilyName(QStringLiteral("Leiter"));
    boss.setStreet(QStringLiteral("Hauptstraße 5"));
    boss.setZip(QStringLiteral("3000"));
    boss.setCity(QStringLiteral("Bern"));
    boss.setPhone(QStringLiteral("+41 31 123 45 67"));
    boss.setEmail(QStringLiteral("rita.leiter@liga.example"));
    boss.setClubId(f.clubs[0]);
    boss.setAttributeBits(Athlete::RoleResponsible);
    // Stored as an athlete with the responsible role, not as a player; the competition refers to
    // it by this ID.
    f.responsible = db->addAthlete(boss);

    TuMoLocationData hall;
    hall.setName(QStringLiteral("Sporthalle Nord"));
    hall.setStreet(QStringLiteral("Hallenweg 3"));
    hall.setCode(QStringLiteral("22111"));
    hall.setCity(QStringLiteral("Hamburg"));
    // The hall belongs to the second club.
    hall.setClub(f.clubs[1]);
    f.venue = db->addLocation(hall);

    TuMoCompetition &c = f.competition;
    // Bound to the database but never stored by this function.
    c = TuMoCompetition(db, QStringLiteral("Kreisliga 2024/25"));
    c.type = TuMoCompetition::League;
    c.state = TuMoCompetition::Current;
    c.discipline = TuMoDB::Radball2;
    c.ageClass = 6;
    c.regularTime = 7;
    c.competitionClass = QStringLiteral("Kreisliga");
    c.responsible = f.responsible;
    c.remark = QStringLiteral("Spielzeit 2 x 7 Minuten.\nBälle stellt der Ausrichter.");
    c.setEntryFee(15, QStringLiteral("EUR"));
    // Maps slots -1 to -4 to the team IDs in order; the matches name teams only by these slots, so
    // -3 is the third team.
    for (int n = 1; n <= f.teams.size(); ++n)
        c.mapTeam(-n, f.teams.at(n - 1));

    // Day 1, group 1: six matches, each pair of slots once, all with results.
    c.addMatch(1, 1, match(1, -1, -2, QStringLiteral("4:2")));
    c.addMatch(1, 1, match(2, -3, -4, QStringLiteral("3:3")));
    c.addMatch(1, 1, match(3, -1, -3, QStringLiteral("5:1")));
    c.addMatch(1, 1, match(4, -2, -4, QStringLiteral("2:6")));
    c.addMatch(1, 1, match(5, -4, -1, QStringLiteral("1:2")));
    c.addMatch(1, 1, match(6, -2, -3, QStringLiteral("3:4")));
    // The third match of day 1, slot -1 against slot -3. The carded player, index 4 of players,
    // plays for slot -3, the second side, hence addCard2.
    TuMoMatch &carded = c.m_matchDays[0].m_groups[0].m_matchList[2];
    carded.addCard2(TuMoMatchCard{TuMoMatchCard::Yellow, QStringLiteral("Emil Brandt"), QStringLiteral("Unsportliches Verhalten")});
    // The fifth match, slot -4 against slot -1. The red card goes to index 7 of players, who plays
    // for slot -4, the first side.
    c.m_matchDays[0].m_groups[0].m_matchList[4].addCard1(
        TuMoMatchCard{TuMoMatchCard::Red, QStringLiteral("Hanna Roth"), QStringLiteral("Tätlichkeit")});

    // Day 2 repeats every pairing with the sides swapped and without results.
    c.addMatch(2, 1, match(7, -2, -1));
    c.addMatch(2, 1, match(8, -4, -3));
    c.addMatch(2, 1, match(9, -3, -1));
    c.addMatch(2, 1, match(10, -4, -2));
    c.addMatch(2, 1, match(11, -1, -4));
    c.addMatch(2, 1, match(12, -3, -2));

    TuMoMatchDay &first = c.m_matchDays[0];
    first.name = QStringLiteral("1. Spieltag");
    TuMoMatchGroup &g1 = first.m_groups[0];
    g1.location = f.venue;
    g1.dateTime = QDateTime(QDate(2024, 10, 12), QTime(14, 30));
    g1.chiefText = QStringLiteral("Otto Oberschiri");
    g1.jury = QStringLiteral("Paula Pfeife\nQuirin Quer");
    // On day 1, team 1's first player is replaced by the substitute.
    g1.substitudes() << TuMoSubstitude(f.teams[0], f.players[0], f.substitute);

    TuMoMatchDay &second = c.m_matchDays[1];
    second.name = QStringLiteral("2. Spieltag");
    TuMoMatchGroup &g2 = second.m_groups[0];
    // Not a venue ID but the first club's ID negated.
    g2.location = -f.clubs[0];
    g2.dateTime = QDateTime(QDate(2024, 11, 9), QTime(10, 0));
    return f;
}

// Opens a fresh database file in the working directory and binds the property store to it.
inline TuMoDB *openDatabase(const QString &name)
{
    // Deletes any file of that name first, so no records from an earlier run remain.
    QFile::remove(name);
    auto *db = new TuMoDB;
    if (!db->open(name)) {
        delete db;
        return nullptr;
    }
    // From here on, the property getters and setters work through this database.
    KesuProps::instance()->setDB(db);
    return db;
}

// Scripts the next save dialog of a document output: picks the name filter of that index
// (-1 keeps the first) and the file.
inline void answerSave(const QString &path, int filter = -1)
{
    ScriptedPrompter::current()->answerDialog([path, filter](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        // Any other dialog is rejected.
        if (!files)
            return int(QDialog::Rejected);
        if (filter >= 0)
            files->selectNameFilter(files->nameFilters().at(filter));
        // Made absolute so that a relative name resolves against the current working directory.
        files->selectFile(QFileInfo(path).absoluteFilePath());
        return int(QDialog::Accepted);
    });
}

// The file the last output opened in the desktop's program, empty when none.
inline QString openedFile()
{
    const QList<QUrl> &urls = ScriptedPrompter::current()->openedUrls;
    // Only the last opened URL counts.
    return urls.isEmpty() ? QString() : urls.last().toLocalFile();
}

inline QByteArray contents(const QString &file)
{
    QFile f(file);
    // An unreadable file gives the same empty result as an empty one.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace compdocsfixture

#endif // COMPDOCSFIXTURE_H
