/*
 * Names the Nations table and fills a new one with its default rows of a three-letter code and a
 * country name, handing the logo path prefix to createTableWithRows. The list of built-in codes
 * and the lookups by code or ID are built on NameIcon's shared helpers, and every entry made here
 * belongs to the Nations table.
 */
#include "nations.h"

#include "defaultrows.h"

namespace {
const DefaultRow defaults[] = {
    {"ARM", "Armenia"},
    {"AUS", "Australia"},
    {"AUT", "Austria"},
    {"BEL", "Belgium"},
    {"BRA", "Brazil"},
    {"CAN", "Canada"},
    {"CRO", "Croatia"},
    {"CZE", "Czech Republic"},
    {"DEN", "Denmark"},
    {"ESP", "Spain"},
    {"FRA", "France"},
    {"GBR", "Great Britain"},
    {"GER", "Germany"},
    {"GRE", "Greece"},
    {"HKG", "Hong Kong, China"},
    {"HUN", "Hungary"},
    {"IRL", "Ireland"},
    {"ITA", "Italy"},
    {"JPN", "Japan"},
    {"LIE", "Lichtenstein"},
    {"LUX", "Luxembourg"},
    {"MAC", "Macao, China"},
    {"MAS", "Malaysia"},
    {"NED", "Netherlands"},
    {"NOR", "Norway"},
    {"PER", "Peru"},
    {"POL", "Poland"},
    {"POR", "Portugal"},
    {"ROU", "Romania"},
    {"SIN", "Singapore"},
    {"SUI", "Switzerland"},
    {"SVK", "Slovakia"},
    {"TUR", "Turkey"},
    {"UNK", "UNKNOWN"},
    {"UKR", "Ukraine"},
    {"USA", "United States of Amerika"},
};
// Counted from the array, so adding or removing a row above needs no other change here.
const int defaultCount = int(sizeof defaults / sizeof defaults[0]);
}

Nations::Nations()
{
    setTableName(QStringLiteral("Nations"));
}

Nations::~Nations() = default;

bool Nations::createTable(KesuDB *db)
{
    // A fresh entry, named for the Nations table by its constructor, is handed over rather than
    // this one.
    Nations entry;
    return createTableWithRows(db, entry, defaults, defaultCount, QStringLiteral("LOGOS/Nationen/"));
}

Nations &Nations::operator=(const NameIcon &other)
{
    // Only the values are taken; the table stays Nations, whatever table the other entry came
    // from.
    takeValues(other);
    return *this;
}

void Nations::defaultCodes(QStringList &out)
{
    out.clear();
    for (const DefaultRow &row : defaults)
        out << QString::fromUtf8(row.name);
}

bool Nations::getCodes(KesuDB *db, QStringList &out)
{
    out.clear();
    KesuDBList<NameIcon> rows;
    // No filter: every row of the table.
    if (select(db, rows, nullptr) && !rows.isEmpty()) {
        for (const NameIcon &row : qAsConst(rows))
            out << row.name();
        // False here means the codes came from the table; true below marks the built-in list.
        return false;
    }
    defaultCodes(out);
    return true;
}

Nations Nations::fromName(KesuDB *db, const QString &code)
{
    return firstByName<Nations>(db, code);
}

Nations Nations::fromId(KesuDB *db, int id)
{
    return firstById<Nations>(db, id);
}
