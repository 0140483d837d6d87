/*
 * Shared row steps of the record classes, each a thin layer over KesuDB calls: guards on the ID
 * come first, then one statement, or for deleteUnusedRecord a transaction around the check of
 * users() and the deletion.
 */
#include "recordhelpers.h"

#include "kesudb.h"

bool mergeField(QString &own, const QString &other, bool overwrite, const QString &label, QString *report)
{
    // An empty or equal other text changes nothing and reports nothing; true is returned only when
    // own is replaced.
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

int insertRecord(KesuDB *db, int &id, const QString &sql, const std::function<QVariantList()> &values)
{
    // Zeroed before values() runs, so that the values are made with no ID.
    id = 0;
    id = db->insert(sql, values());
    return id;
}

bool updateRecord(KesuDB *db, int id, const QString &sql, const QVariantList &values, int *lastError)
{
    if (id < 1) {
        if (lastError)
            *lastError = KesuDB::ErrorInvalidIndex;
        return false;
    }
    return db->exec(sql, values);
}

bool ensureTable(KesuDB *db, const char *table, const char *createStatement)
{
    const QString name = QLatin1String(table);
    // Short-circuit: the create statement runs only when the table is missing.
    return db->hasTable(name) || db->exec(QString::fromLatin1(createStatement).arg(name));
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
    // The vacuum's result does not decide the return; true follows from the deletion alone.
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
    // Any user found refuses the deletion; every false returned here leaves the transaction
    // uncommitted.
    if (!found.isEmpty()) {
        db->setLastError(refusal);
        return false;
    }
    return deleteRecord(db, table, id) && transaction.commit();
}
