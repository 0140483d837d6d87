#ifndef LEAGUES_H
#define LEAGUES_H

#include "nameicon.h"

#include <QStringList>

// The leagues teams play in ("1. Bundesliga", …): a name-and-icon table whose name is
// the long name. A new table receives the four leagues every club knows.
class Leagues : public NameIcon
{
public:
    Leagues();
    ~Leagues() override;
    Leagues(const Leagues &) = default;
    Leagues &operator=(const Leagues &) = default;

    // The table with its default leagues; false (and nothing written) when it cannot be
    // created, for instance because it exists.
    bool createTable(KesuDB *db) override;

    // The long names of all leagues in table order; false (and an empty list) when the
    // table cannot be read.
    bool names(KesuDB *db, QStringList &out);

    static QString tableName() { return QStringLiteral("Leagues"); }
};

#endif // LEAGUES_H
