#ifndef RECORDHELPERS_H
#define RECORDHELPERS_H

#include "kesudb.h"
#include "kesudblist.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

// Small steps that the record classes share in reading, writing and deleting their rows.

// The one record a select by ID found; false when the select failed or found none or
// several, and out is left as it was.
template <class List, class Record>
bool takeSingle(bool selected, const List &found, Record &out)
{
    if (!selected || found.size() != 1)
        return false;
    out = found.first();
    return true;
}

// The one record with that ID: `select` reads the rows a filter record carrying the ID
// (made by `filterFor`) names into a list. False for an ID below 1, and as takeSingle; a
// damaged row fails the read (KesuDB::readWhole), so that it is named, not taken for a
// record that is gone.
template <class Record, class MakeFilter, class Select>
bool selectById(KesuDB *db, int id, Record &out, MakeFilter filterFor, Select select)
{
    if (id < 1)
        return false;
    const Record filter = filterFor(id);
    KesuDBList<Record> found;
    return db->readWhole([&] { return takeSingle(select(found, filter), found, out); });
}

// A new row; `id` is 0 while the values are made and written (so that they carry no ID),
// then the new row's ID (-1 on failure).
int insertRecord(KesuDB *db, int &id, const QString &sql, const std::function<QVariantList()> &values);
// A stored row written again; an ID below 1 names none and, with `lastError`, sets the
// record's error code to KesuDB::ErrorInvalidIndex.
bool updateRecord(KesuDB *db, int id, const QString &sql, const QVariantList &values, int *lastError = nullptr);
// Creates a missing table with the statement, whose %1 is the table name; true when the
// table is there afterwards.
bool ensureTable(KesuDB *db, const char *table, const char *createStatement);

// One text field of a merge of two records: the other's text is taken into an empty
// field or with overwrite, else a differing text is reported as "label own --> other".
bool mergeField(QString &own, const QString &other, bool overwrite, const QString &label, QString *report);

// Deletes the row of a record table; ID 0 names no row.
bool deleteRecord(KesuDB *db, const char *table, int id);
// The same, refused with the refusal as the database's last error while users() names
// the row; users() sets its flag false when it cannot tell. The check and the deletion
// are one transaction, so that nothing can take the row up in between.
bool deleteUnusedRecord(KesuDB *db, const char *table, int id, const std::function<QList<int>(bool *)> &users,
                        const QString &refusal);
// Empties a record table and gives the freed space back to the file.
bool deleteAllRecords(KesuDB *db, const char *table);

#endif // RECORDHELPERS_H
