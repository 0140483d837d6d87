#include "recordhelpers.h"

#include "kesudb.h"

bool mergeField(QString &own, const QString &other, bool overwrite, const QString &label, QString *report)
{
    if (other.isEmpty() || other == own)
        return false;
    if (own.isEmpty() || overwrite) {
        own = other;
        return true;
    }
    if (report)
        *report += label + own + QStringLiteral(" --> ") + other + QStringLiteral("<br>\n");
    return false;
}

bool deleteRecord(KesuDB *db, const char *table, int id)
{
    if (id == 0)
        return false;
    return db->exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?;").arg(QLatin1String(table)), {id});
}

bool deleteAllRecords(KesuDB *db, const char *table)
{
    // One statement is its own transaction.
    if (!db->exec(QStringLiteral("DELETE FROM %1;").arg(QLatin1String(table))))
        return false;
    db->vacuum();
    return true;
}

bool deleteUnusedRecord(KesuDB *db, const char *table, int id, const std::function<QList<int>(bool *)> &users,
                        const QString &refusal)
{
    if (id == 0)
        return false;
    KesuTransaction transaction(db);
    if (!transaction.isActive())
        return false;
    bool readable = true;
    const QList<int> found = users(&readable);
    if (!readable)
        return false;
    if (!found.isEmpty()) {
        db->setLastError(refusal);
        return false;
    }
    return deleteRecord(db, table, id) && transaction.commit();
}
