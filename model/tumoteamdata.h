#ifndef TUMOTEAMDATA_H
#define TUMOTEAMDATA_H

#include "kesudblist.h"
#include "teamdatabase.h"

#include <QString>
#include <QVariantList>

class KesuDB;

// The application's team: the data store's team record with the application's class
// text, stored as one row of the table TuMoTeams, and checked against the player limits
// of its discipline. A plain value, copied between lists, editors and the database.
class TuMoTeamData : public TeamDataBase
{
public:
    // What one row holds at most.
    static constexpr int storedRegulars = 7;
    static constexpr int storedSubstitutes = 4;

    TuMoTeamData();
    // A shared team record (from a registration import); its class text becomes the
    // stored class.
    TuMoTeamData(const TeamDataBase &team);
    ~TuMoTeamData() override;
    TuMoTeamData(const TuMoTeamData &) = default;
    TuMoTeamData &operator=(const TuMoTeamData &) = default;

    // The base's clear and an empty stored class; the statement and the error code stay.
    void clear() override;
    // The base's checks; a team that passes them is also held to its discipline's player
    // limits (flags 0x01 for the regulars, 0x10 for the substitutes).
    bool check() override;

    bool operator==(const TuMoTeamData &other) const;
    bool operator!=(const TuMoTeamData &other) const { return !(*this == other); }

    int minPlayers() const;
    int maxPlayers() const;
    int maxSubstitutes() const;

    // The statement that writes the record (kept in sql) and the values for it.
    QString sqlText();
    QVariantList sqlValues() const;
    // Stores the record as a new row; the new ID (also kept) or -1.
    int insert(KesuDB *db);
    // Rewrites the row of the record's ID; without one lastError becomes 9.
    bool update(KesuDB *db);

    static bool createTable(KesuDB *db);
    // Creates the table, or adds the columns older files lack.
    static bool checkTable(KesuDB *db);
    // Deletes a team that no stored competition names in a team slot; a refusal leaves
    // its reason as the database's last-error text.
    static bool remove(KesuDB *db, int id);
    // Teams matching the filter's discipline, regulars (each in its very position), ID,
    // class and age class where they are set. A negative age class -n keeps the teams
    // whose athletes all fit age class n today.
    static bool select(KesuDB *db, KesuDBList<TuMoTeamData> &out, const TuMoTeamData *filter);
    static bool selectDiscipline(KesuDB *db, KesuDBList<TuMoTeamData> &out, int discipline);
    // One team; a team that is not found leaves `out` cleared.
    static bool get(KesuDB *db, TuMoTeamData &out, int id);

    static const char *tableName() { return "TuMoTeams"; }

    QString storedClass;  // the application's class text (column class)
    QString sql;          // the last statement built
};

#endif // TUMOTEAMDATA_H
