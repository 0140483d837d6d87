#ifndef DEFAULTROWS_H
#define DEFAULTROWS_H

#include <QString>

class KesuDB;
class NameIcon;

struct DefaultRow
{
    const char *name;
    const char *longName;
};

// Creates the table of `entry` and fills it with the rows, each with the icon read from
// logoFolder + short name + ".png" in the working directory when that file exists. Used
// by the vocabularies that ship with default rows.
bool createTableWithRows(KesuDB *db, NameIcon &entry, const DefaultRow *rows, int count,
                         const QString &logoFolder);

#endif // DEFAULTROWS_H
