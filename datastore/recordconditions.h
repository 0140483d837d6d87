#ifndef RECORDCONDITIONS_H
#define RECORDCONDITIONS_H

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

private:
    QStringList conditions;
    QVariantList bound;
};

#endif // RECORDCONDITIONS_H
