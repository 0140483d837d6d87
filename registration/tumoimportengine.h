#ifndef TUMOIMPORTENGINE_H
#define TUMOIMPORTENGINE_H

#include "addressimportengine.h"
#include "tumoageclass.h"
#include "tumolocationdata.h"
#include "tumoteamdata.h"

#include <functional>

class TuMoDB;
class TuMoImport;

// The merge of whole registrations: after the clubs and persons (the address engine), the
// teams, with their members mapped to the persons' database IDs, the venues, and on
// request the leagues the teams name. A team whose member could not be stored loses that
// member and goes to the team editor as incomplete (the first maxIncompleteEditors of
// them; the report names the lines of the others); a team or venue that is not stored is
// counted apart from the identical ones.
class TuMoImportEngine : public AddressImportEngine
{
    Q_OBJECT

public:
    // Opens the editor over a team or venue and runs it; the editor leaves the database
    // ID of a saved record in it. The program installs the master-data editors here.
    using TeamEditor = std::function<int(TuMoDB *db, TuMoTeamData &team)>;
    using LocationEditor = std::function<int(TuMoDB *db, TuMoLocationData &venue)>;
    static void setTeamEditor(const TeamEditor &editor);
    static void setLocationEditor(const LocationEditor &editor);

    TuMoImportEngine();
    ~TuMoImportEngine() override;

    // The clubs and persons, then teams and venues; false when the clubs and persons did
    // not all get in, or the file refused a record (m_message says why).
    bool ImportMeldung(TuMoImport *reader, TuMoDB *db, bool quiet);
    // Nations and federations, and with MergeLeagues the leagues of the teams.
    bool run(AddressDB *db, unsigned flags) override;
    bool mergeLeagues(TuMoDB *db);

    void announceChanges(AddressDB *db) override;

    KesuDBList<TuMoTeamData> m_teams;

protected:
    virtual int editTeam(TuMoDB *db, TuMoTeamData &team);
    virtual int incompleteTeam(TuMoDB *db, TuMoTeamData &team);
    virtual int incompleteLocation(TuMoDB *db, TuMoLocationData &venue);
    virtual int editLocation(TuMoDB *db, TuMoLocationData &venue);

private:
    void mapMembers(const TuMoImport *reader);
    bool mergeTeams(const TuMoImport *reader, TuMoDB *db, bool quiet);
    bool mergeVenues(const TuMoImport *reader, TuMoDB *db, bool quiet);
    QString notStoredLine(int count, const QString &kind) const;
    QList<TuMoAgeClass> ageClasses(TuMoDB *db, const TuMoTeamData &team, const QDate &date) const;

    QList<int> m_changedTeams;
    QList<int> m_changedVenues;
};

#endif // TUMOIMPORTENGINE_H
