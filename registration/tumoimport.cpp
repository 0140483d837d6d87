/*
 * Holds the team and venue lists a registration reader fills and clears them at the start of each
 * run. It merges each newly read venue into the list. A format without a competition answers the
 * competition calls with false and leaves their arguments as they were.
 */
#include "tumoimport.h"

#include <QDebug>

TuMoImport::TuMoImport(const QString &fileName)
    : AddressImport(fileName)
{
}

TuMoImport::~TuMoImport() = default;

bool TuMoImport::run()
{
    m_teams.clear();
    m_venues.clear();
    m_teamLines.clear();
    m_venueLines.clear();
    // The && stops early, so teams are read only after clubs and persons were read successfully.
    return AddressImport::run() && importTeams();
}

bool TuMoImport::readCompetitionHeader(Competition &, Club &)
{
    return false;
}

unsigned TuMoImport::masterDataMask()
{
    return 0;
}

bool TuMoImport::readCompetition(TuMoCompetition &)
{
    return false;
}

bool TuMoImport::mergeLocation(const TuMoLocationData &venue)
{
    for (const TuMoLocationData &entry : qAsConst(m_venues)) {
        // An entry with the venue's own ID is not a partner to merge with; only another entry for
        // which isSame holds is.
        if (entry.id() == venue.id() || !entry.isSame(venue))
            continue;
        // A matching entry without an ID ends the search, so the venue is appended as an entry of
        // its own.
        if (entry.id() == 0)
            break;
        const int id = entry.id();
        // The outer loop runs over a const view, so the entry is looked up again by ID in the list
        // itself to merge into it.
        for (TuMoLocationData &target : m_venues) {
            if (target.id() == id) {
                target.merge(venue, false, nullptr);
                return true;
            }
        }
        qDebug() << "unable to find location to merge!!";
        return true;
    }
    m_venues.append(venue);
    if (venue.id() == 0)
        m_venues.last().setId(-m_venues.size());
    qDebug() << "TuMoImport::mergeLocation new one:" << venue.name() << m_venues.size();
    return true;
}
