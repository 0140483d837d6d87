/*
 * Gives the federation vocabulary its table name and default rows, and narrows the generic
 * NameIcon lookups to Federations values. createTable builds the table and fills it in one go
 * through createTableWithRows, each logo looked up as LOGOS/Verband/<short name>.png.
 */
#include "federations.h"

#include "defaultrows.h"

namespace {
// Short and long names, read as UTF-8 by createTableWithRows; the short name is also the logo's
// file name, so "THÜ" looks for "THÜ.png".
const DefaultRow defaults[] = {
    {"BAD", "Baden"},
    {"BAY", "Bayern"},
    {"BER", "Berlin"},
    {"BRA", "Brandenburg"},
    {"BRE", "Bremen"},
    {"HAM", "Hamburg"},
    {"HES", "Hessen"},
    {"MEV", "Mecklenburg-Vorpommern"},
    {"NDS", "Niedersachsen"},
    {"NRW", "Nordrhein-Westfalen"},
    {"RLP", "Rheinland-Pfalz"},
    {"SAR", "Saarland"},
    {"SAC", "Sachsen"},
    {"SAH", "Sachsen-Anhalt"},
    {"SLH", "Schleswig-Holstein"},
    {"THÜ", "Thüringen"},
    {"WTB", "Württemberg"},
};
}

Federations::Federations()
{
    setTableName(QStringLiteral("Federations"));
}

Federations::~Federations() = default;

bool Federations::createTable(KesuDB *db)
{
    // Only a row buffer: createTableWithRows clears it before each row.
    Federations entry;
    return createTableWithRows(db, entry, defaults, int(sizeof defaults / sizeof defaults[0]),
                               QStringLiteral("LOGOS/Verband/"));
}

Federations &Federations::operator=(const NameIcon &other)
{
    takeValues(other);
    return *this;
}

void Federations::getNames(KesuDB *db, QStringList &out)
{
    out.clear();
    KesuDBList<NameIcon> rows;
    if (!select(db, rows, nullptr))
        return;
    for (const NameIcon &row : qAsConst(rows))
        out << row.name();
}

Federations Federations::fromName(KesuDB *db, const QString &name)
{
    return firstByName<Federations>(db, name);
}

Federations Federations::fromId(KesuDB *db, int id)
{
    return firstById<Federations>(db, id);
}
