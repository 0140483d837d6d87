/*
 * Runs a reader's two passes and keeps its club and person lists free of repeats. Each merge
 * helper looks its record up through a hash of list positions, keyed by what the real comparison
 * compares, and then confirms the candidates with isSameName or isSame. importAthletes() runs only
 * when importClubs() succeeded. A record appended without an ID gets minus the list size after
 * appending: the third club appended to an empty list gets -3.
 */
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
    // The two indexes are not reset here. candidates() rebuilds an index when its list is shorter
    // than what it had indexed.
    m_clubs.clear();
    m_athletes.clear();
    m_droppedLines.clear();
    m_athleteLines.clear();
    const bool ok = importClubs();
    qDebug() << "after importClubs()" << m_message;
    if (ok)
        return importAthletes();
    // A club pass can fail without giving a reason; this default then gives the caller a message
    // to show.
    if (m_message.isEmpty())
        m_message = tr("keinen Verein gefunden") + QStringLiteral("<br><br>");
    return false;
}

namespace {

// What Club::isSameName compares: the normalised name without regard to case.
QString clubKey(const Club &club)
{
    return club.normalisedName().toCaseFolded();
}

// What Athlete::isSame compares: the club and what Person::isSame compares.
QString athleteKey(const Athlete &athlete)
{
    return QString::number(athlete.clubId()) + QLatin1Char('\n') + athlete.sameKey();
}

} // namespace

template <class Record, class Key>
const QVector<int> &AddressImport::candidates(const KesuDBList<Record> &list, Index &index, const Record &probe,
                                              Key key) const
{
    // A list that lost entries leaves stale positions in the hash, so it is indexed from scratch.
    // For example, a list cleared after 40 entries were indexed has size 0, which is less than 40.
    if (list.size() < index.indexed) {
        index.positions.clear();
        index.indexed = 0;
    }
    // Only the entries appended since the last search are hashed, so a reader that appends row by
    // row pays once per entry.
    for (; index.indexed < list.size(); ++index.indexed)
        index.positions[key(list.at(index.indexed))].append(index.indexed);
    // A miss still needs a reference to return, so it points at this one empty vector that lives
    // for the whole program.
    static const QVector<int> none;
    const auto found = index.positions.constFind(key(probe));
    // The reference points into the hash. It is read before the next call could add entries to it.
    return found == index.positions.constEnd() ? none : found.value();
}

int AddressImport::clubPosition(const Club &club) const
{
    // In list order, as a walk through the list would find it.
    for (int i : candidates(m_clubs, m_clubIndex, club, clubKey)) {
        const Club &entry = m_clubs.at(i);
        // An entry with the probe's own ID is passed over, so a record that is already listed does
        // not find itself.
        if (entry.id() != club.id() && entry.isSameName(club))
            return i;
    }
    return -1;
}

int AddressImport::findVerein(const Club &club) const
{
    const int at = clubPosition(club);
    // The ID is returned as listed, so it can be a negative import ID given by mergeVerein.
    return at < 0 ? 0 : m_clubs.at(at).id();
}

bool AddressImport::mergeVerein(const Club &club)
{
    const int at = clubPosition(club);
    if (at >= 0) {
        m_clubs[at].merge(club, false, nullptr);
        return true;
    }
    m_clubs.append(club);
    // A club the reader numbered itself keeps its ID; only ID 0 is replaced by the negative
    // position number.
    if (club.id() == 0)
        m_clubs.last().setId(-m_clubs.size());
    qDebug() << "AddressImport::mergeVerein new one:" << club.name() << m_clubs.size();
    return true;
}

int AddressImport::findSportler(const Athlete &athlete) const
{
    for (int i : candidates(m_athletes, m_athleteIndex, athlete, athleteKey)) {
        const Athlete &entry = m_athletes.at(i);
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
        // A person read with no role bits at all counts as an athlete.
        if (added.attributes() == 0)
            added.setAttributeBits(Athlete::RoleAthlete);
    }
    qDebug() << "AddressImport::mergeSportler" << athlete.name() << athlete.id() << m_athletes.size();
    // A repeated person is dropped without notice, and the result is true either way.
    return true;
}
