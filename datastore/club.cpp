/*
 * Reads and writes club records in the table vereine, and decides when two club records describe
 * the same club. The name is simplified when set, and its comparison form is built lazily and
 * cached until the name changes. Matching goes from exact normalised name, to one name containing
 * the other, to n-gram likeness; merge builds on that and collects an HTML report of conflicts.
 * The contact person is not a row of its own: its name and address fill columns of the club's row
 * and are read back into it.
 */
#include "club.h"

#include "blobhelpers.h"
#include "kesudb.h"
#include "recordconditions.h"
#include "recordhelpers.h"
#include "texthelpers.h"

#include <QDebug>

namespace {
const char *const createStatement =
    "CREATE TABLE %1 ( ID       INTEGER PRIMARY KEY,Name     VARCHAR(32),Verband  VARCHAR(32),"
    "Nummer   VARCHAR(16),Fachwart VARCHAR(32),PLZ      VARCHAR(10),Ort      VARCHAR(32),"
    "Str      VARCHAR(32),Tel      VARCHAR(32),Email    VARCHAR(64),Fax      VARCHAR(32),"
    "Nation   VARCHAR (4),Logo     BLOB ) ;";

// White space, digits and dots do not tell two clubs apart ("RSV 1923 e.V." is "RSV eV").
bool ignoredInClubName(QChar c)
{
    // For "RSV 1923 e.V.", the blanks, the four digits and both dots are dropped, leaving "RSVeV".
    return c.isSpace() || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

const char *const columnList = "ID, Name, Verband, Nummer, Fachwart, PLZ, Ort, Str, Tel, Email, Fax, Nation, Logo";
}

Club::Club()
    : m_lastError(0), m_id(0), m_haveNormalisedName(false)
{
    clear();
}

void Club::clear()
{
    m_id = 0;
    m_lastError = 0;
    m_name = QString();
    m_haveNormalisedName = false;
    m_federation = QString();
    m_nation = QString();
    m_number = QString();
    m_contact.clear();
    // The contact always carries the contact role, even after clearing.
    m_contact.setAttributeBits(Athlete::RoleContact);
    m_logo.clear();
}

void Club::setName(const QString &text)
{
    m_name = simplifiedText(text);
    // Drops the cached comparison form so normalisedName rebuilds it from the new name.
    m_haveNormalisedName = false;
}

bool Club::operator==(const Club &other) const
{
    // The contact counts only by its name; two clubs whose contacts differ only in address compare
    // equal.
    return m_id == other.m_id && m_name == other.m_name && m_federation == other.m_federation
           && m_nation == other.m_nation && m_number == other.m_number
           && m_contact.name() == other.m_contact.name() && m_logo == other.m_logo;
}

const QString &Club::normalisedName() const
{
    if (!m_haveNormalisedName) {
        // The cache is filled on first use, even through const methods, which is why both members
        // are mutable.
        m_normalisedName = sqlEscapeWithout(m_name, ignoredInClubName);
        m_haveNormalisedName = true;
    }
    return m_normalisedName;
}

bool Club::isSameName(const Club &other) const
{
    return equalIgnoringCase(normalisedName(), other.normalisedName());
}

bool Club::isSimilar(const Club &other) const
{
    if (isSameName(other))
        return true;
    const QString &own = normalisedName();
    const QString &theirs = other.normalisedName();
    // Containment lets "RSV" match "RSV Musterstadt" in either direction, whichever record is
    // shorter.
    if (own.contains(theirs, Qt::CaseInsensitive) || theirs.contains(own, Qt::CaseInsensitive))
        return true;
    return nGramSimilar(own, theirs, 80, 3, Qt::CaseInsensitive);
}

bool Club::merge(const Club &other, bool overwrite, QString *report)
{
    // Records of clubs that are not similar are left alone, and nothing is reported.
    if (!isSimilar(other))
        return false;
    bool changed = false;
    // The name goes through a copy and setName, so the merged name is simplified and the cached
    // comparison form is reset.
    QString name = m_name;
    if (mergeField(name, other.m_name, overwrite, QStringLiteral("<b>Name:</b>  "), report)) {
        setName(name);
        changed = true;
    }
    // mergeField stands before "|| changed", so it always runs; written the other way round,
    // short-circuiting would skip every field after the first change.
    changed = mergeField(m_federation, other.m_federation, overwrite, QStringLiteral("<b>Verband:</b>  "), report)
        || changed;
    changed = mergeField(m_nation, other.m_nation, overwrite, QStringLiteral("<b>Nation:</b>  "), report) || changed;
    changed = mergeField(m_number, other.m_number, overwrite, QStringLiteral("<b>Nummer:</b>  "), report) || changed;

    if (!other.m_logo.isEmpty() && other.m_logo != m_logo) {
        // A differing logo replaces the own one only if there is none or overwrite is set;
        // otherwise the change is only reported.
        if (m_logo.isEmpty() || overwrite) {
            m_logo = other.m_logo;
            changed = true;
        } else if (report) {
            *report += QStringLiteral("<b>Logo</b> ist geändert<br>\n");
        }
    }

    QString contactReport;
    // The contact's report is gathered apart so that it gets its "Kontakt" heading only when it
    // holds something.
    if (m_contact.merge(other.m_contact, overwrite, report ? &contactReport : nullptr))
        changed = true;
    if (report) {
        if (!contactReport.isEmpty())
            *report += QStringLiteral("<p>Kontakt:<br>") + contactReport;
        qDebug().noquote() << "Club.merge" << *report;
    }
    return changed;
}

QString Club::contactNameForDb(const Person &contact)
{
    return contact.formattedName(1);
}

QString Club::sqlInsert()
{
    // Thirteen placeholders, one for each name in columnList; sqlValues must give its values in
    // the same order.
    m_sqlText = QStringLiteral("INSERT OR REPLACE INTO %1 ( %2 ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? );")
                    .arg(QLatin1String(tableName()), QLatin1String(columnList));
    return m_sqlText;
}

QVariantList Club::sqlValues() const
{
    // An ID below 1 is bound as NULL, so SQLite gives the INTEGER PRIMARY KEY column a new key; a
    // real ID makes INSERT OR REPLACE overwrite that row.
    return {m_id < 1 ? QVariant() : QVariant(m_id),
            m_name,
            m_federation,
            m_number,
            contactNameForDb(m_contact),
            m_contact.zip(),
            m_contact.city(),
            m_contact.street(),
            m_contact.phone(),
            m_contact.email(),
            m_contact.fax(),
            m_nation,
            // Kept as text, as every version of the file has held it.
            blobToText(m_logo)};
}

int Club::insert(KesuDB *db)
{
    return insertRecord(db, m_id, sqlInsert(), [this] { return sqlValues(); });
}

bool Club::update(KesuDB *db)
{
    return updateRecord(db, m_id, sqlInsert(), sqlValues(), &m_lastError);
}

bool Club::createTable(KesuDB *db)
{
    // An existing table is upgraded rather than created again.
    if (db->hasTable(QLatin1String(tableName())))
        return alterTable(db);
    return db->exec(QString::fromLatin1(createStatement).arg(QLatin1String(tableName())));
}

bool Club::alterTable(KesuDB *db)
{
    // The two columns are added only where an older file lacks them.
    return db->addMissingColumns(tableName(), {{QStringLiteral("Nation"), QStringLiteral("VARCHAR (4)")},
                                               {QStringLiteral("Logo"), QStringLiteral("BLOB")}});
}

bool Club::remove(KesuDB *db, int id)
{
    return deleteRecord(db, tableName(), id);
}

bool Club::removeAll(KesuDB *db)
{
    return deleteAllRecords(db, tableName());
}

bool Club::select(KesuDB *db, KesuDBList<Club> &out, const Club *filter, int order)
{
    // Rows are read by position, so the column order of createStatement matters; the columns added
    // by alterTable come last, which matches indices 11 and 12.
    const QString sql = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tableName()));
    RecordConditions conditions;
    if (filter) {
        // ID 0 and empty texts mean "any", so a null filter or a cleared one selects every club.
        if (filter->m_id != 0)
            conditions.add(QStringLiteral("ID = ?"), filter->m_id);
        if (!filter->m_name.isEmpty())
            conditions.add(QStringLiteral("Name = ?"), filter->m_name);
        if (!filter->m_number.isEmpty())
            conditions.add(QStringLiteral("Nummer = ?"), filter->m_number);
    }
    QString sorted;
    // Any other order value leaves the rows unsorted.
    switch (order) {
    case ByName: sorted = QStringLiteral(" ORDER BY Name"); break;
    case ByFederation: sorted = QStringLiteral(" ORDER BY Verband"); break;
    case ByZip: sorted = QStringLiteral(" ORDER BY PLZ"); break;
    default: break;
    }

    return conditions.select(db, sql, out, [](const KesuRow &row) {
        Club club;
        club.m_id = row.toInt(0);
        club.m_name = row.text(1);
        club.m_federation = row.text(2);
        club.m_number = row.text(3);
        // Fachwart holds the name written family name first by contactNameForDb, and it is read
        // back as one full name.
        club.m_contact.setFullName(row.text(4));
        club.m_contact.setZip(row.text(5));
        club.m_contact.setCity(row.text(6));
        club.m_contact.setStreet(row.text(7));
        club.m_contact.setPhone(row.text(8));
        club.m_contact.setEmail(row.text(9));
        club.m_contact.setFax(row.text(10));
        club.m_nation = row.text(11);
        // Logo text that does not decode gives an empty logo instead of failing the row.
        club.m_logo = textToBlob(row.text(12));
        return club;
    }, sorted);
}

bool Club::selectById(KesuDB *db, Club &out, int id)
{
    // Looks the club up with a filter that has only the ID set.
    return ::selectById(
        db, id, out, [](int id) { Club filter; filter.m_id = id; return filter; },
        [db](KesuDBList<Club> &found, const Club &filter) { return select(db, found, &filter, Unordered); });
}
