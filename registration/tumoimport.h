#ifndef TUMOIMPORT_H
#define TUMOIMPORT_H

#include "addressimport.h"
#include "competition.h"
#include "tumolocationdata.h"
#include "tumoteamdata.h"

class TuMoCompetition;

// The reader base of registrations: besides clubs and persons, the teams (their member
// lists hold the persons' import IDs) and the venues (their club is the import ID of
// their club), and, for the formats that carry them, the competition the file belongs to
// and the whole competition itself.
class TuMoImport : public AddressImport
{
public:
    // Which master data the merge adds afterwards.
    enum MasterData { NewNations = 1, NewFederations = 2, NewLeagues = 4 };

    explicit TuMoImport(const QString &fileName);
    ~TuMoImport() override;

    // Clears every list, then clubs, persons and teams, each only after the one before.
    bool run() override;
    // The competition or tournament of the file and the registering club with its
    // contact; false (arguments untouched) for a format without them.
    virtual bool readCompetitionHeader(Competition &competition, Club &club);
    // Whether the competition read had a uuid that could not be taken and got a fresh one.
    virtual bool uidReplaced() const { return false; }
    virtual unsigned masterDataMask();
    // The whole competition; false (argument untouched) for a format without one.
    virtual bool readCompetition(TuMoCompetition &competition);
    virtual bool importTeams() = 0;

    // Completes the listed venue that is the same, or appends it.
    bool mergeLocation(const TuMoLocationData &venue);

    KesuDBList<TuMoTeamData> m_teams;
    KesuDBList<TuMoLocationData> m_venues;
    // For the report, where a reader knows them: the file lines each team was read from
    // (by import ID), and the line of each venue (by its place in m_venues; 0 unknown).
    QHash<int, QList<int>> m_teamLines;
    QList<int> m_venueLines;
};

#endif // TUMOIMPORT_H
