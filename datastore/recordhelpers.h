#ifndef RECORDHELPERS_H
#define RECORDHELPERS_H

#include <QList>
#include <QString>

#include <functional>

class KesuDB;

// Small steps that the record classes share in reading and deleting their rows.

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
