/*
 * Merges a registration reader's teams and venues into the database after the base engine's
 * address merge, then adds the new leagues the teams name. Team members, read as import IDs, are
 * mapped to the database IDs the persons received. Each team gets an age class from its members'
 * ages. Each team or venue is then matched against the stored ones: a match is left as it is (a
 * venue only completed), a new record is stored directly, or it goes to an editor when the import
 * is interactive or the record incomplete. The IDs of changed records are collected and announced
 * only by announceChanges, which the dialog calls after the commit.
 */
#include "tumoimportengine.h"

#include "clock.h"
#include "installable.h"
#include "leagues.h"
#include "tumodb.h"
#include "tumoimport.h"
#include "tumoteam.h"

#include <QDebug>

namespace {

// Storage for the editor functions, set through setTeamEditor and setLocationEditor.
constexpr auto teamEditor = hookSlot<&TuMoImportEngine::setTeamEditor>;
constexpr auto locationEditor = hookSlot<&TuMoImportEngine::setLocationEditor>;

} // namespace

void TuMoImportEngine::setTeamEditor(const TeamEditor &editor)
{
    teamEditor() = editor;
}

void TuMoImportEngine::setLocationEditor(const LocationEditor &editor)
{
    locationEditor() = editor;
}

TuMoImportEngine::TuMoImportEngine()
{
    m_onlyClubsWithAthletes = false;
}

TuMoImportEngine::~TuMoImportEngine() = default;

int TuMoImportEngine::editTeam(TuMoDB *db, TuMoTeamData &team)
{
    // ID 0 marks the team as new. Only an editor that saves it leaves a positive ID, which
    // mergeTeams counts as added.
    team.id = 0;
    // Without a team editor the team is not stored; the report counts it.
    return teamEditor() ? teamEditor()(db, team) : 0;
}

int TuMoImportEngine::incompleteTeam(TuMoDB *db, TuMoTeamData &team)
{
    return editTeam(db, team);
}

int TuMoImportEngine::incompleteLocation(TuMoDB *db, TuMoLocationData &venue)
{
    return editLocation(db, venue);
}

int TuMoImportEngine::editLocation(TuMoDB *db, TuMoLocationData &venue)
{
    venue.setId(0);
    return locationEditor() ? locationEditor()(db, venue) : 0;
}

bool TuMoImportEngine::ImportMeldung(TuMoImport *reader, TuMoDB *db, bool quiet)
{
    m_teams.clear();
    m_changedTeams.clear();
    m_changedVenues.clear();
    // The address merge comes first: it gives persons and clubs the database IDs that mapMembers
    // and mergeVenues rely on.
    if (!importAddresses(reader, db, quiet))
        return false;
    // The teams are copied, so the reader's lists keep their import IDs. The total grows by one
    // step for each team and each venue.
    m_teams = reader->m_teams;
    m_progressTotal += m_teams.size() + reader->m_venues.size();
    if (m_teams.isEmpty()) {
        m_report += tr("<br><b>keine Teams</b> gefunden") + QStringLiteral("<br>");
    } else {
        mapMembers(reader);
        if (!mergeTeams(reader, db, quiet))
            return false;
    }
    if (!mergeVenues(reader, db, quiet))
        return false;
    // A cancel only breaks the team and venue loops, so it is turned into a failure here.
    if (isCancelled()) {
        m_message = tr("Der Import wurde abgebrochen");
        return false;
    }
    return true;
}

void TuMoImportEngine::mapMembers(const TuMoImport *reader)
{
    QHash<int, int> databaseId;
    // Persons are paired by position, the i-th person read with the i-th merged. For a repeated
    // import ID only the first database ID counts.
    const int count = qMin(reader->m_athletes.size(), m_athletes.size());
    for (int i = 0; i < count; ++i) {
        const int importId = reader->m_athletes.at(i).id();
        const int id = m_athletes.at(i).id();
        qDebug("TuMoImportEngine::ImportMeldung map athlete %d --> %d", importId, id);
        if (!databaseId.contains(importId))
            databaseId.insert(importId, id);
    }
    // A member that did not get a database ID (skipped as faulty, or unknown to the file)
    // is taken off the team: the team is then incomplete and goes to the editor, instead
    // of being stored with a member that does not exist.
    const auto mapped = [&databaseId](const QList<int> &members) {
        QList<int> out;
        for (int member : members) {
            // Members that got no database ID are dropped and duplicates kept once: members {7, 9,
            // 7}, with 7 mapped to 40 and 9 unmapped, become {40}.
            const int id = databaseId.value(member, 0);
            if (id > 0 && !out.contains(id))
                out << id;
        }
        return out;
    };
    for (TuMoTeamData &team : m_teams) {
        team.regulars = mapped(team.regulars);
        team.substitutes = mapped(team.substitutes);
    }
}

bool TuMoImportEngine::mergeTeams(const TuMoImport *reader, TuMoDB *db, bool quiet)
{
    KesuDBList<TuMoTeamData> stored;
    if (!readStored(db, [&] { return db->getTeams(stored); }))
        return false;
    int added = 0;
    int identical = 0;
    int notStored = 0;
    EditorBudget editors;
    const QDate today = Clock::instance()->today();
    for (TuMoTeamData &team : m_teams) {
        if (!step())
            break;
        // The import ID is kept to look up the team's file lines, while the team is compared and
        // stored as new with ID 0.
        const int importId = team.id;
        team.id = 0;
        TuMoTeamData *match = stored.findSame(team);
        // A quiet import accepts only an exact match; otherwise a similar stored team counts as a
        // match too.
        if (!match && !quiet)
            match = stored.findSimilar(team);
        // A stored match makes the team count as identical, and the team is skipped rather than
        // updated.
        if (match && match->id != 0) {
            ++identical;
            continue;
        }
        const QList<TuMoAgeClass> classes = ageClasses(db, team, today);
        // The first fitting age class is taken; when none fits, the team keeps the class it was
        // read with.
        if (!classes.isEmpty())
            team.ageClass = classes.first().id;
        if (!team.check()) {
            // An incomplete team opens an editor only when editors.open agrees, given the file
            // lines it was read from; otherwise it stays unstored.
            if (editors.open(reader->m_teamLines.value(importId)))
                incompleteTeam(db, team);
        } else if (m_interactive)
            editTeam(db, team);
        else if (db->addTeam(team) < 1)
            return stopAtRefusedWrite(db);
        // The ID after the branch decides the count: an editor that was cancelled or is absent
        // leaves 0, which counts as not stored.
        if (team.id > 0) {
            ++added;
            m_changedTeams << team.id;
        } else {
            ++notStored;
        }
    }
    m_report += tr("<br><b>%1 neue</b> Teams übernommen<br><b>%2 identische</b> Teams ignoriert<br>")
                    .arg(added)
                    .arg(identical);
    m_report += notStoredLine(notStored, tr("Teams"));
    m_report += editors.reportLine(tr("Teams"));
    return true;
}

bool TuMoImportEngine::mergeVenues(const TuMoImport *reader, TuMoDB *db, bool quiet)
{
    KesuDBList<TuMoLocationData> venues = reader->m_venues;
    if (venues.isEmpty()) {
        m_report += tr("<br><b>keine Spielstätten</b> gefunden") + QStringLiteral("<br>");
        return true;
    }
    // The reader names a venue's club by the club's import ID.
    QHash<int, int> clubOfImportId;
    // Clubs are paired by position like persons, the reader's i-th club with the engine's i-th.
    for (int i = 0; i < m_clubs.size() && i < reader->m_clubs.size(); ++i)
        clubOfImportId.insert(reader->m_clubs.at(i).id(), m_clubs.at(i).id());

    KesuDBList<TuMoLocationData> stored;
    if (!readStored(db, [&] { return db->getLocations(stored); }))
        return false;
    int added = 0;
    int identical = 0;
    int notStored = 0;
    EditorBudget editors;
    for (int i = 0; i < venues.size(); ++i) {
        TuMoLocationData &venue = venues[i];
        if (!step())
            break;
        venue.setId(0);
        const int club = clubOfImportId.value(venue.club(), 0);
        if (venue.club() == 0 || club <= 0) {
            // No club of this import: the venue cannot be told apart from another club's.
            ++notStored;
            continue;
        }
        venue.setClub(club);
        TuMoLocationData *match = stored.findSame(venue);
        if (!match && !quiet)
            match = stored.findSimilar(venue);
        if (match && match->id() != 0) {
            // A stored venue is completed from the file on a copy. The copy is written and
            // announced only when merge reports a change and the update succeeds, and the venue
            // counts as identical either way.
            TuMoLocationData completed = *match;
            if (completed.merge(venue, false, nullptr) && db->updateLocation(completed))
                m_changedVenues << completed.id();
            ++identical;
            continue;
        }
        if (!venue.validate()) {
            // Venue lines are indexed by position in the reader's list, which i still matches
            // because venues is an unchanged-order copy of it.
            const int line = reader->m_venueLines.value(i);
            if (editors.open(line > 0 ? QList<int>{line} : QList<int>()))
                incompleteLocation(db, venue);
        } else if (m_interactive)
            editLocation(db, venue);
        else if (db->addLocation(venue) < 1)
            return stopAtRefusedWrite(db);
        if (venue.id() > 0) {
            ++added;
            m_changedVenues << venue.id();
        } else {
            ++notStored;
        }
    }
    m_report += tr("<br><b>%1 neue</b> Spielstätten übernommen<br><b>%2 identische</b> Spielstätten ignoriert<br>")
                    .arg(added)
                    .arg(identical);
    m_report += notStoredLine(notStored, tr("Spielstätten"));
    m_report += editors.reportLine(tr("Spielstätten"));
    return true;
}

QList<TuMoAgeClass> TuMoImportEngine::ageClasses(TuMoDB *db, const TuMoTeamData &team, const QDate &date) const
{
    // The members' birthdays are known from the persons' merge; the database is asked
    // only for a member the merge did not see.
    QList<int> ages;
    for (int id : team.regulars + team.substitutes) {
        if (m_birthdays.contains(id)) {
            const QDate birthday = m_birthdays.value(id);
            // The age is the difference of the years alone: a member born in December 2010 counts
            // as 14 on 1 January 2024. An invalid date gives -1.
            ages << (birthday.isValid() && date.isValid() ? date.year() - birthday.year() : -1);
        } else {
            // One member the merge did not see hands the whole team to TuMoTeam, which asks the
            // database.
            return TuMoTeam(db, team).getAgeClasses(date);
        }
    }
    QList<TuMoAgeClass> candidates;
    TuMoDB::getAgeClasses(candidates, team.discipline);
    QList<TuMoAgeClass> fitting;
    for (const TuMoAgeClass &candidate : qAsConst(candidates)) {
        // A class fits when every age lies within minAge and maxAge, both included. A team without
        // members fits every class, since all_of over nothing is true.
        const bool fits = std::all_of(ages.cbegin(), ages.cend(), [&candidate](int age) {
            return age >= candidate.minAge && age <= candidate.maxAge;
        });
        if (fits)
            fitting << candidate;
    }
    return fitting;
}

QString TuMoImportEngine::notStoredLine(int count, const QString &kind) const
{
    if (count == 0)
        return QString();
    return tr("<b>%1 nicht gespeicherte</b> %2 ignoriert<br>").arg(count).arg(kind);
}

bool TuMoImportEngine::run(AddressDB *db, unsigned flags)
{
    // Leagues are merged only when the flags ask for them and teams were read.
    return AddressImportEngine::run(db, flags)
           && (!(flags & MergeLeagues) || m_teams.isEmpty() || mergeLeagues(static_cast<TuMoDB *>(db)));
}

bool TuMoImportEngine::mergeLeagues(TuMoDB *db)
{
    QStringList names;
    db->getLeagueNames(names);
    int added = 0;
    int identical = 0;
    for (const TuMoTeamData &team : qAsConst(m_teams)) {
        // Names are compared simplified and without case, so " Oberliga  Nord" matches "oberliga
        // nord".
        const QString league = team.storedClass.simplified();
        if (league.isEmpty())
            continue;
        const bool known = std::any_of(names.cbegin(), names.cend(), [&league](const QString &name) {
            return name.compare(league, Qt::CaseInsensitive) == 0;
        });
        if (known) {
            ++identical;
            continue;
        }
        // Each new league once, however many teams name it.
        Leagues entry;
        entry.setLongName(league);
        if (db->addNameIcon(entry) < 1)
            return stopAtRefusedWrite(db);
        // The new name joins the known ones, so a later team naming it counts as identical.
        names << league;
        m_addedNameIcons << entry;
        ++added;
    }
    m_report += tr("<br><b>%1 neue</b> Spielklassen übernommen<br><b>%2 identische</b> Spielklassen ignoriert<br>")
                    .arg(added)
                    .arg(identical);
    return true;
}

void TuMoImportEngine::announceChanges(AddressDB *db)
{
    // The base engine's announcements come first, then one signal for each changed team ID and
    // venue ID.
    AddressImportEngine::announceChanges(db);
    auto *tumo = static_cast<TuMoDB *>(db);
    for (int id : qAsConst(m_changedTeams))
        emit tumo->signalTeamChanged(id);
    for (int id : qAsConst(m_changedVenues))
        emit tumo->signalLocationChanged(id);
}
