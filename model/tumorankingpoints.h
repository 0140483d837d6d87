#ifndef TUMORANKINGPOINTS_H
#define TUMORANKINGPOINTS_H

#include <QList>
#include <QString>

// A ranking-points system: a named list of point values. Type 0 awards extra points by
// final place (the first value to place 1), shown beside a complete ranking; type 1
// gives every team slot bonus game points (the first value to slot 1).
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

protected:
    QString m_sql;            // the last statement built to store the system
    QString m_name;
    QList<int> m_points;
    int m_id = 0;             // 0: not stored yet
    int m_type = ExtraPointsByPlace;
};

#endif // TUMORANKINGPOINTS_H
