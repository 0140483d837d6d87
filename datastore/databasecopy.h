#ifndef DATABASECOPY_H
#define DATABASECOPY_H

#include <QString>

class KesuDB;

// Copies of a database file that never leave a half-written file in place: SQLite's
// backup API writes a consistent copy (also of a file that is open and in use) into a
// temporary file beside the target, the copy is checked, and only then renamed over the
// target. On failure the target is untouched and `error` says why.
class DatabaseCopy
{
public:
    // From an open database, as it is now.
    static bool copy(KesuDB &source, const QString &target, QString *error);
    // From a file, opened read-only for the copy.
    static bool copy(const QString &source, const QString &target, QString *error);
};

#endif // DATABASECOPY_H
