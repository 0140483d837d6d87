#include "addressimport.h"

#include "ucilicence.h"

#include <QDebug>

AddressImport::AddressImport(const QString &fileName)
    : QObject(nullptr), m_fileName(fileName)
{
}

AddressImport::~AddressImport() = default;

bool AddressImport::run()
{
    m_clubs.clear();
    m_athletes.clear();
    m_droppedLines.clear();
    m_athleteLines.clear();
    const bool ok = importClubs();
    qDebug() << "after importClubs()" << m_message;
    if (ok)
        return importAthletes();
    if (m_message.isEmpty())
        m_message = tr("keinen Verein gefunden") + QStringLiteral("<br><br>");
    return false;
}

int AddressImport::findVerein(const Club &club) const
{
    for (const Club &entry : m_clubs) {
        if (entry.id() != club.id() && entry.isSameName(club))
            return entry.id();
    }
    return 0;
}

bool AddressImport::mergeVerein(const Club &club)
{
    const int id = findVerein(club);
    if (id != 0) {
        for (Club &entry : m_clubs) {
            if (entry.id() == id) {
                entry.merge(club, false, nullptr);
                return true;
            }
        }
        qDebug() << "unable to find club to merg!!";
        return true;
    }
    m_clubs.append(club);
    if (club.id() == 0)
        m_clubs.last().setId(-m_clubs.size());
    qDebug() << "AddressImport::mergeVerein new one:" << club.name() << m_clubs.size();
    return true;
}

int AddressImport::findSportler(const Athlete &athlete) const
{
    for (const Athlete &entry : m_athletes) {
        if (entry.id() != athlete.id() && entry.isSame(athlete))
            return entry.id();
    }
    return 0;
}

bool AddressImport::mergeSportler(const Athlete &athlete)
{
    if (findSportler(athlete) == 0) {
        m_athletes.append(athlete);
        Athlete &added = m_athletes.last();
        if (added.nation().isEmpty())
            added.setNation(nationOfLicence(added.uciId()));
        if (added.id() == 0)
            added.setId(-m_athletes.size());
        if (added.attributes() == 0)
            added.setAttributeBits(Athlete::RoleAthlete);
    }
    qDebug() << "AddressImport::mergeSportler" << athlete.name() << athlete.id() << m_athletes.size();
    return true;
}
