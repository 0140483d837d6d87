/*
 * Offers the venue names with their IDs, optionally only those of one club, and rebuilds the list
 * on every venue change or removal and on each club change.
 */
#include "tumolocationselector.h"

#include "tumodb.h"

TuMoLocationSelector::TuMoLocationSelector(QWidget *parent, TuMoDB *db, int club)
    : KesuDBSelector(parent, 0, -1), db(db), clubId(club)
{
    if (db) {
        connect(db, &TuMoDB::signalLocationChanged, this, &TuMoLocationSelector::initSelection);
        connect(db, &TuMoDB::signalLocationRemoved, this, &TuMoLocationSelector::initSelection);
    }
    initSelection();
}

TuMoLocationSelector::~TuMoLocationSelector() = default;

void TuMoLocationSelector::setSingleClub(int clubID)
{
    clubId = clubID;
    initSelection();
}

void TuMoLocationSelector::initSelection()
{
    QList<KesuDBString> list;
    KesuDBList<TuMoLocationData> venues;
    if (db && db->getLocations(venues)) {
        for (const TuMoLocationData &venue : qAsConst(venues)) {
            // Club 0 lets every venue through.
            if (clubId == 0 || venue.club() == clubId)
                list.append(KesuDBString(venue.name(), venue.id()));
        }
    }
    // The empty entry with ID 0 always comes last, even when there is no database or reading
    // fails.
    list.append(KesuDBString(QString(), 0));
    setList(list);
}
