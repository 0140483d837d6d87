#ifndef COMPETITION_H
#define COMPETITION_H

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

class KesuDB;

// The register's record of one competition event as a club sees it from outside: when,
// where, who organises it and what it is called (table wettkampf). Not the competition
// model of the application, which has tables of its own. A plain value with open fields.
class Competition
{
public:
    Competition();

    // Null date, empty texts, ID 0; the extra text, last error and statement stay.
    void clear();
    // A valid date and place, organiser and name all given.
    bool isValid() const;

    QString sqlInsert();
    QVariantList sqlValues() const;
    int insert(KesuDB *db);
    bool update(KesuDB *db);

    static bool remove(KesuDB *db, int id);
    static bool createTable(KesuDB *db);
    // The table has had no upgrades so far.
    static bool alterTable(KesuDB *db);
    // Events matching the filter's ID, place, name and organiser where they are set.
    static bool select(KesuDB *db, QList<Competition> &out, const Competition *filter);
    static bool selectById(KesuDB *db, Competition &out, int id);

    static const char *tableName() { return "wettkampf"; }

    QDate date;         // null while the day is open
    QString place;
    QString organiser;
    QString name;
    QString extraText;  // travels with copies only (an import keeps the uuid here)
    int lastError;      // 9 after an update without a valid ID
    int id;
    QString sqlText;
};

#endif // COMPETITION_H
