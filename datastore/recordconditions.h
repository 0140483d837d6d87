#ifndef RECORDCONDITIONS_H
#define RECORDCONDITIONS_H

#include "kesudb.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// The conditions of a record select, taken from the fields an example record has set,
// each with its value bound to the '?' of its condition.
class RecordConditions
{
public:
    void add(const QString &condition, const QVariant &value)
    {
        conditions << condition;
        bound << value;
    }
    // " WHERE a AND b", or nothing without conditions.
    QString where() const
    {
        return conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    }
    const QVariantList &values() const { return bound; }

    // Runs `select` with these conditions and then `tail` (an ORDER BY), and appends the
    // record `read` makes of each row, a damaged row left out as KesuDB::queryList() does;
    // `out` is left empty when the read fails.
    template <class List, class Read>
    bool select(KesuDB *db, const QString &select, List &out, Read read, const QString &tail = QString()) const
    {
        out.clear();
        const bool ok = db->queryList(select + where() + tail + QLatin1Char(';'), bound,
                                      [&out, &read](const KesuRow &row) {
                                          const auto record = read(row);
                                          if (!row.isDamaged())
                                              out << record;
                                      });
        if (!ok)
            out.clear();
        return ok;
    }

private:
    QStringList conditions;
    QVariantList bound;
};

#endif // RECORDCONDITIONS_H
