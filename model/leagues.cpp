#include "leagues.h"

#include "kesudb.h"

namespace {
const char *const defaultLeagues[] = {"1. Bundesliga", "2. Bundesliga", "Oberliga", "Verbandsliga"};
}

Leagues::Leagues()
{
    setTableName(tableName());
}

Leagues::~Leagues() = default;

bool Leagues::createTable(KesuDB *db)
{
    // The table and its rows appear together or not at all.
    KesuTransaction transaction(db);
    if (!transaction.isActive() || !NameIcon::createTable(db))
        return false;
    Leagues entry;
    for (const char *name : defaultLeagues) {
        entry.clear();
        entry.setLongName(QString::fromUtf8(name));
        // A league that cannot be stored does not keep the others out.
        entry.insert(db);
    }
    return transaction.commit();
}

bool Leagues::names(KesuDB *db, QStringList &out)
{
    KesuDBList<NameIcon> rows;
    const bool ok = select(db, rows, nullptr);
    out.clear();
    if (!ok)
        return false;
    for (const NameIcon &row : qAsConst(rows))
        out << row.longName();
    return true;
}
