/*
 * Derives what is shown of a team from the athlete IDs its record holds. athleteIds() picks the
 * regulars, the substitutes or both, and getAthletes() reads each of them from the address
 * register. The nation, age, club and federation lists build on that athlete list, keeping
 * first-seen order and dropping repeats. getName() and getLogo() turn those lists into one display
 * text or one picture. Nothing is cached, so every call queries the register again.
 */
#include "teambase.h"

#include "addressdb.h"
#include "club.h"
#include "federations.h"
#include "imagereader.h"
#include "nations.h"
#include "teamdatabase.h"

#include <QDebug>

TeamBase::TeamBase(AddressDB *db, TeamDataBase *team)
    : m_db(db), m_team(team)
{
}

QList<int> TeamBase::athleteIds(int which) const
{
    QList<int> ids;
    // Without a record every list is empty. With Both the regulars come before the substitutes,
    // and getAthleteNames() relies on that order.
    if (!m_team)
        return ids;
    if (which == Regulars || which == Both)
        ids << m_team->regulars;
    if (which == Substitutes || which == Both)
        ids << m_team->substitutes;
    return ids;
}

KesuDBList<Athlete> TeamBase::getAthletes(int which) const
{
    KesuDBList<Athlete> athletes;
    if (!m_db)
        return athletes;
    const QList<int> ids = athleteIds(which);
    for (int id : ids) {
        Athlete athlete;
        if (m_db->getAthlete(athlete, id))
            athletes << athlete;
    }
    return athletes;
}

QStringList TeamBase::getAthleteNames(int which) const
{
    QStringList names;
    if (!m_db || !m_team)
        return names;
    const QList<int> ids = athleteIds(which);
    // regularCount marks where the substitutes begin; for a single group every entry counts as
    // regular, so nothing is bracketed. Example: two regulars and one substitute with Both give
    // indices 0 and 1 plain and index 2 as "( name )". An ID that cannot be read is skipped but
    // still takes its index, so the boundary stays right.
    const int regularCount = which == Both ? m_team->regulars.size() : ids.size();
    for (int i = 0; i < ids.size(); ++i) {
        Athlete athlete;
        if (!m_db->getAthlete(athlete, ids.at(i)))
            continue;
        names << (i < regularCount ? athlete.name() : QStringLiteral("( ") + athlete.name() + QStringLiteral(" )"));
    }
    return names;
}

QStringList TeamBase::getNations(int which) const
{
    QStringList nations;
    const KesuDBList<Athlete> athletes = getAthletes(which);
    for (const Athlete &athlete : athletes) {
        // Codes are compared case-sensitively, so two codes that differ only in case stay apart.
        if (!nations.contains(athlete.nation(), Qt::CaseSensitive))
            nations << athlete.nation();
    }
    return nations;
}

QList<int> TeamBase::getAges(int which, const QDate &date) const
{
    QList<int> ages;
    const KesuDBList<Athlete> athletes = getAthletes(which);
    for (const Athlete &athlete : athletes)
        ages << athlete.ageAt(date);
    return ages;
}

QList<int> TeamBase::getClubIds(int which) const
{
    QList<int> clubs;
    const KesuDBList<Athlete> athletes = getAthletes(which);
    for (const Athlete &athlete : athletes) {
        if (!clubs.contains(athlete.clubId()))
            clubs << athlete.clubId();
    }
    return clubs;
}

QStringList TeamBase::getClubs(int which) const
{
    const QList<int> ids = getClubIds(which);
    qDebug() << "TeamBase::getClubs IDs:" << ids;
    QStringList names;
    for (int id : ids) {
        Club club;
        if (m_db->getVerein(club, id))
            names << club.name();
    }
    return names;
}

bool TeamBase::hasSeveralClubs() const
{
    // Regulars and substitutes count together, and club ID 0 counts as an ID. So one athlete
    // without a club beside members of a club already makes two.
    return getClubIds(Both).size() > 1;
}

QStringList TeamBase::getFederations(int which) const
{
    QStringList federations;
    const QList<int> ids = getClubIds(which);
    for (int id : ids) {
        Club club;
        // Only clubs that can be read contribute, and an empty federation text is kept as an entry
        // of its own.
        if (m_db->getVerein(club, id) && !federations.contains(club.federation(), Qt::CaseSensitive))
            federations << club.federation();
    }
    return federations;
}

QString TeamBase::getName(int kind) const
{
    const QString separator = QStringLiteral(" / ");
    switch (kind) {
    case NationCodes:
    case NationName: {
        const QStringList nations = getNations(Both);
        // Only a single shared nation is expanded to its long name. Several nations stay as codes
        // joined with " / ", for example "A / B".
        if (kind == NationName && nations.size() == 1)
            return Nations::fromName(m_db, nations.first()).longName();
        return nations.join(separator);
    }
    case ClubNames:
        return getClubs(Both).join(separator);
    case FederationNames:
        return getFederations(Both).join(separator);
    // TeamName and any unknown kind give the record's own name, or an empty text without a record.
    default:
        return m_team ? m_team->name : QString();
    }
}

QImage TeamBase::getLogo(int kind, PictureFill &fill, QByteArray *later, PictureFill::Wait wait) const
{
    // later is cleared first, so a caller only sees a key for a picture the fill is still reading
    // in this call.
    if (later)
        later->clear();
    // A competition view asks once per team slot; the picture reader keeps what it read.
    // The views show a logo at most as large as the club view keeps it (the rankings as
    // an icon, the scoreboards within a label): the worker hands it over fitted to that.
    const ImageReader::Form form = ImageReader::Form::fittedInto();
    switch (kind) {
    case ClubLogo: {
        const QList<int> clubs = getClubIds(Both);
        Club club;
        // The club must be the one club ID of every athlete and must be readable; a second ID,
        // including 0 for an athlete without a club, means no logo.
        if (clubs.size() == 1 && m_db->getVerein(club, clubs.first()))
            return fill.picture(club.logo(), form, "club logo", later, wait);
        break;
    }
    case FederationLogo: {
        const QStringList federations = getFederations(Both);
        if (federations.size() == 1)
            return fill.picture(Federations::fromName(m_db, federations.first()).icon(), form, "federation icon",
                                later, wait);
        break;
    }
    case NationLogo: {
        const QStringList nations = getNations(Both);
        if (nations.size() == 1)
            return fill.picture(Nations::fromName(m_db, nations.first()).icon(), form, "nation icon", later, wait);
        break;
    }
    default:
        break;
    }
    // NoLogo, unknown kinds and kinds without a single shared source all end here with a null
    // image.
    return QImage();
}
