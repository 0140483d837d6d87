#ifndef TUMORANKINGPOINTS_H
#define TUMORANKINGPOINTS_H

#include "kesudblist.h"

#include <QList>
#include <QString>
#include <QVariantList>

class KesuDB;

// A ranking-points system: a named list of point values. Type 0 awards extra points by
// final place (the first value to place 1), shown beside a complete ranking; type 1
// gives every team slot bonus game points (the first value to slot 1).
//
// The record owns the table RankingPoints, which a new database receives with the
// systems of the common championships. It is no QObject: its writes announce
// themselves through the database's signalRankingPointsChanged and
// signalRankingPointsRemoved, raised by name, so that every listener has run before the
// write returns.
class TuMoRankingPoints
{
public:
    enum Type { ExtraPointsByPlace = 0, BonusGamePoints = 1 };

    TuMoRankingPoints();
    virtual ~TuMoRankingPoints();
    TuMoRankingPoints(const TuMoRankingPoints &) = default;
    TuMoRankingPoints &operator=(const TuMoRankingPoints &) = default;

    virtual void clear();
    // A name and at least one value.
    virtual bool isValid() const;

    QString name() const { return m_name; }
    void setName(const QString &name);
    const QList<int> &points() const { return m_points; }
    // The values from their text form: decimal numbers separated by ";", empty parts skipped.
    void setPoints(const QString &text);
    // Every value followed by ";" ("3;2;1;").
    QString pointsText() const;
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }

    bool operator==(const TuMoRankingPoints &other) const;
    bool operator!=(const TuMoRankingPoints &other) const { return !(*this == other); }

    // The statement that writes the system (kept in sql()) and the values for it.
    QString sqlInsertOrReplace();
    QVariantList sqlValues() const;
    const QString &sql() const { return m_sql; }
    // Stores the system as a new row; the new ID (also kept) or -1.
    int insert(KesuDB *db);
    // Rewrites the row of the system's ID; false without an ID.
    bool update(KesuDB *db);

    // Deletes a system that no stored competition applies; a refusal leaves its reason
    // as the database's last-error text.
    static bool remove(KesuDB *db, int id);
    // The table with the default systems, unless it exists.
    static bool createTable(KesuDB *db);
    // Creates the table, or adds the type column older files lack.
    static bool upgradeTable(KesuDB *db);
    // All systems, or the one with the filter's ID.
    static bool select(KesuDB *db, KesuDBList<TuMoRankingPoints> &out, const TuMoRankingPoints *filter);
    // One system; `out` is changed only when it is found.
    static bool get(KesuDB *db, TuMoRankingPoints &out, int id);

    static const char *tableName() { return "RankingPoints"; }

protected:
    // insert() without the announcement, for rows of a table not yet committed.
    int store(KesuDB *db);

    QString m_sql;            // the last statement built to store the system
    QString m_name;
    QList<int> m_points;
    int m_id = 0;             // 0: not stored yet
    int m_type = ExtraPointsByPlace;
};

#endif // TUMORANKINGPOINTS_H
