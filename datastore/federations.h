#ifndef FEDERATIONS_H
#define FEDERATIONS_H

#include "nameicon.h"

#include <QStringList>

// The federations (German state federations: a three-letter code and the state), one
// NameIcon table with 17 default rows whose logos come from "LOGOS/Verband/".
class Federations : public NameIcon
{
public:
    Federations();
    ~Federations() override;
    Federations(const Federations &) = default;
    Federations &operator=(const Federations &) = default;

    // The table with its default rows; false (and no rows) when it cannot be created.
    bool createTable(KesuDB *db) override;

    // Takes ID, names and icon of another entry; the table name stays.
    Federations &operator=(const NameIcon &other);

    // The short names of all rows, in table order; empty when unreadable.
    void getNames(KesuDB *db, QStringList &out);

    // The first row with that short name (or ID); an empty entry when there is none.
    static Federations fromName(KesuDB *db, const QString &name);
    static Federations fromId(KesuDB *db, int id);
};

#endif // FEDERATIONS_H
