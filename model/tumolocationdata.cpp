/*
 * Stores, matches and merges venues, kept as rows of the TuMoLocation table. validate() records
 * each missing required field as a flag bit. isSame(), isSimilar() and merge() decide whether an
 * imported venue is a stored one and fold its address into it. insert() and update() both use the
 * same INSERT OR REPLACE statement keyed by ID. remove() goes through deleteUnusedRecord, which
 * asks the competition records whether any competition still plays at the venue.
 */
#include "tumolocationdata.h"

#include "kesudb.h"
#include "recordconditions.h"
#include "recordhelpers.h"
#include "texthelpers.h"
#include "tumocompetition.h"

#include <QDebug>
#include <QStringList>

namespace {
// Whether one text contains the other, in their comparison form, ignoring case. An empty
// text is contained in every text.
bool containEachOther(const QString &a, const QString &b)
{
    // Both texts pass through sqlEscape before comparing. Containment is tested in both
    // directions, so the order of the arguments never matters: "Hauptstr." and "Hauptstr. 5" match
    // either way.
    const QString left = sqlEscape(a);
    const QString right = sqlEscape(b);
    return left.contains(right, Qt::CaseInsensitive) || right.contains(left, Qt::CaseInsensitive);
}

bool equalEscapedIgnoringCase(const QString &a, const QString &b)
{
    return equalIgnoringCase(sqlEscape(a), sqlEscape(b));
}
}

TuMoLocationData::TuMoLocationData()
{
    clear();
}

// clear() leaves m_flags and m_sql as they are; only validate() and sqlText() set those.
void TuMoLocationData::clear()
{
    m_name.clear();
    m_street.clear();
    m_code.clear();
    m_city.clear();
    m_phone.clear();
    m_club = 0;
    m_id = 0;
}

bool TuMoLocationData::validate()
{
    // The flags start at 0 so that bits from an earlier run do not remain. Missing club and city
    // gives NoClub | NoCity = 1 | 8 = 9.
    m_flags = 0;
    if (m_club < 1)
        m_flags |= NoClub;
    if (m_name.isEmpty())
        m_flags |= NoName;
    if (m_street.isEmpty())
        m_flags |= NoStreet;
    if (m_city.isEmpty())
        m_flags |= NoCity;
    return m_flags == 0;
}

bool TuMoLocationData::operator==(const TuMoLocationData &other) const
{
    // Exact comparison, ID included, unlike the tolerant isSame() and isSimilar().
    return m_id == other.m_id && m_club == other.m_club && m_name == other.m_name && m_street == other.m_street
        && m_city == other.m_city && m_code == other.m_code && m_phone == other.m_phone;
}

bool TuMoLocationData::isSame(const TuMoLocationData &other) const
{
    // Equal names and cities always contain each other, so any venue that isSame() also passes
    // isSimilar().
    return m_club == other.m_club && equalEscapedIgnoringCase(m_name, other.m_name)
        && equalEscapedIgnoringCase(m_city, other.m_city) && containEachOther(m_street, other.m_street);
}

bool TuMoLocationData::isSimilar(const TuMoLocationData &other) const
{
    return m_club == other.m_club && containEachOther(m_name, other.m_name)
        && containEachOther(m_city, other.m_city);
}

bool TuMoLocationData::merge(const TuMoLocationData &other, bool overwrite, QString *report)
{
    // Name and club are never merged; they are exactly what makes the two venues similar.
    if (!isSimilar(other))
        return false;
    // Each later result is ORed after the call, so every field is merged even when an earlier one
    // already changed.
    bool changed = mergeField(m_street, other.m_street, overwrite, QStringLiteral("<b>Street:</b>  "), report);
    changed = mergeField(m_city, other.m_city, overwrite, QStringLiteral("<b>City:</b>  "), report) || changed;
    changed = mergeField(m_code, other.m_code, overwrite, QStringLiteral("<b>Code:</b>  "), report) || changed;
    changed = mergeField(m_phone, other.m_phone, overwrite, QStringLiteral("<b>Phone:</b>  "), report) || changed;
    if (report)
        qDebug().noquote() << "TuMoLocationData.merge" << *report;
    return changed;
}

QString TuMoLocationData::sqlText()
{
    // INSERT OR REPLACE keyed by ID lets this one statement serve both insert() and update().
    m_sql = QStringLiteral("INSERT OR REPLACE INTO %1 ( ID, Club, Name, Code, City, Street, Phone ) "
                           "VALUES ( ?, ?, ?, ?, ?, ?, ? );")
                .arg(QLatin1String(tableName()));
    return m_sql;
}

QVariantList TuMoLocationData::sqlValues() const
{
    // The values follow the column order of sqlText(). An ID below 1 is bound as NULL, so SQLite
    // gives the INTEGER PRIMARY KEY a new rowid.
    return {m_id < 1 ? QVariant() : QVariant(m_id), m_club, m_name, m_code, m_city, m_street, m_phone};
}

int TuMoLocationData::insert(KesuDB *db)
{
    return insertRecord(db, m_id, sqlText(), [this] { return sqlValues(); });
}

bool TuMoLocationData::update(KesuDB *db)
{
    return updateRecord(db, m_id, sqlText(), sqlValues());
}

bool TuMoLocationData::createTable(KesuDB *db)
{
    return ensureTable(db, tableName(),
                       "CREATE TABLE %1 ( ID       INTEGER PRIMARY KEY,Club     INTEGER,Name     VARCHAR(32),Code     VARCHAR(10),City     VARCHAR(32),Street   VARCHAR(32),Phone    VARCHAR(32) ) ;");
}

bool TuMoLocationData::checkTable(KesuDB *db)
{
    return createTable(db);
}

bool TuMoLocationData::remove(KesuDB *db, int id)
{
    // The callback lists the competitions that name the venue. Any found one refuses the deletion
    // with the translated message.
    return deleteUnusedRecord(
        db, tableName(), id,
        [db, id](bool *readable) { return TuMoCompetition::competitionsOfLocation(db, id, readable); },
        tr("Die Spielstätte ist in Wettbewerben enthalten."));
}

bool TuMoLocationData::select(KesuDB *db, KesuDBList<TuMoLocationData> &out, const TuMoLocationData *filter)
{
    const QString sql = QStringLiteral("SELECT ID, Club, Name, Code, City, Street, Phone FROM %1").arg(QLatin1String(tableName()));
    RecordConditions conditions;
    // A filter ID overrides club and name. A filter with none of the three set, like a null
    // filter, selects every venue.
    if (filter) {
        if (filter->m_id != 0) {
            conditions.add(QStringLiteral("ID = ?"), filter->m_id);
        } else {
            if (filter->m_club != 0)
                conditions.add(QStringLiteral("Club = ?"), filter->m_club);
            if (!filter->m_name.isEmpty())
                conditions.add(QStringLiteral("Name = ?"), filter->m_name);
        }
    }
    // The row indices must follow the SELECT column list above.
    return conditions.select(db, sql, out, [](const KesuRow &row) {
        TuMoLocationData venue;
        venue.m_id = row.toInt(0);
        venue.m_club = row.toInt(1);
        venue.m_name = row.text(2);
        venue.m_code = row.text(3);
        venue.m_city = row.text(4);
        venue.m_street = row.text(5);
        venue.m_phone = row.text(6);
        return venue;
    });
}

bool TuMoLocationData::get(KesuDB *db, TuMoLocationData &out, int id)
{
    // The lookup goes through select() with a filter that carries only the ID.
    return selectById(
        db, id, out, [](int id) { TuMoLocationData filter; filter.m_id = id; return filter; },
        [db](KesuDBList<TuMoLocationData> &found, const TuMoLocationData &filter) { return select(db, found, &filter); });
}
