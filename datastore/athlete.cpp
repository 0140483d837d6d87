/*
 * Stores Athlete records, persons of any role, in the person table. The class builds its own SQL,
 * writes rows by column name and reads them back by position. The four role bits 1, 2, 4 and 8 are
 * kept in the Attributes column as the letters A, C, R and F, so a role query is a LIKE on the
 * role's letters. alterTable adds the columns that older files lack in one transaction and marks
 * every person present at that point as an athlete. Checks, merging and comparison extend those of
 * Person with the club, the licence and the roles.
 */
#include "athlete.h"

#include "datehelpers.h"
#include "kesudb.h"
#include "recordconditions.h"
#include "recordhelpers.h"
#include "rulebookcodes.h"
#include "texthelpers.h"

#include <QCoreApplication>
#include <QDebug>

namespace {
// select reads SELECT * by position, so this column order must match columnList and the order in
// which alterTable appends columns.
const char *const createStatement =
    "CREATE TABLE %1 ( Verein INTEGER,ID INTEGER PRIMARY KEY,Jahrgang INTEGER,Lizense VARCHAR(12),"
    "Vorname VARCHAR(32),Nachname  VARCHAR(32),m_w CHAR,PLZ VARCHAR(10),Ort VARCHAR(32),Str VARCHAR(32),"
    "Tel VARCHAR(32),Email VARCHAR(64),Nation VARCHAR(4),Language VARCHAR(32),POC VARCHAR(32),"
    "EmergencyPhone VARCHAR(32),Attributes VARCHAR (32) ) ;";

// Rows are read by position (a locked older file may lack the last columns); they are
// written by name, so that a file that carries further columns is still written correctly.
const char *const columnList =
    "Verein, ID, Jahrgang, Lizense, Vorname, Nachname, m_w, PLZ, Ort, Str, Tel, Email, Nation, "
    "Language, POC, EmergencyPhone, Attributes";

// Index i holds the letter of role bit 1 << i: A for 1, C for 2, R for 4 and F for 8.
const char roleLetters[] = {'A', 'C', 'R', 'F'};

// Files of older versions hold a bare birth year in Jahrgang, newer ones seconds.
QDate birthdayFromDb(qint64 value)
{
    // Example: 1985 becomes 1 January 1985 and 0 becomes no date; any value outside ±2999 goes to
    // dateFromDb as seconds.
    if (value >= -2999 && value <= 2999)
        return value == 0 ? QDate() : QDate(int(value), 1, 1);
    return dateFromDb(value);
}

QString logged(const QString &statement)
{
    // Logs the statement and returns it unchanged, so the call can wrap an exec argument.
    qDebug().noquote() << statement;
    return statement;
}
}

Athlete::Athlete()
    : m_clubId(0), m_lastError(0), m_id(0), m_attributes(0)
{
}

Athlete::~Athlete() = default;

bool Athlete::check()
{
    // Person::check sets m_flags first; the tests below add or clear bits on top of it.
    Person::check();
    if (m_clubId == 0)
        m_flags |= NoClub;
    // Only athletes and commissaires need a valid licence.
    if (isAthlete() || isCommissaire()) {
        if (!m_licence.isValid())
            m_flags |= BadLicence;
    } else {
        // Birthday and gender are asked only of those who take part in a match.
        m_flags &= ~(BadBirthday | BadGender);
    }
    // Responsible persons and contacts need an email address.
    if ((m_attributes & (RoleResponsible | RoleContact)) && email().isEmpty())
        m_flags |= NoEmail;
    // Returns true only when no flag remains set.
    return m_flags == 0;
}

void Athlete::clear()
{
    // Person's fields and this class's own are reset; m_lastError keeps its value.
    Person::clear();
    m_clubId = 0;
    m_id = 0;
    m_licence = QString();
    m_attributes = 0;
}

bool Athlete::isSame(const Athlete &other) const
{
    // Requires the same club on top of Person's comparison.
    return m_clubId == other.m_clubId && Person::isSame(other);
}

bool Athlete::isSimilar(const Athlete &other) const
{
    return m_clubId == other.m_clubId && Person::isSimilar(other);
}

bool Athlete::operator==(const Athlete &other) const
{
    // Compares every own field, the ID and roles included, then Person's fields; isSame and
    // isSimilar ignore the ID, licence and roles.
    return m_id == other.m_id && m_clubId == other.m_clubId && m_licence == other.m_licence
           && m_attributes == other.m_attributes && Person::operator==(other);
}

bool Athlete::operator!=(const Athlete &other) const
{
    return !(*this == other);
}

bool Athlete::merge(const Athlete &other, bool overwrite, QString *report)
{
    // Only a similar record, which includes being of the same club, is merged.
    if (!isSimilar(other))
        return false;
    // Person's fields merge first, and that result starts the change flag.
    bool changed = Person::merge(other, overwrite, report);
    // An empty licence in other never clears this one. A different licence replaces this one only
    // when this one is empty or overwrite is set; otherwise the difference goes to report as an
    // HTML line.
    if (!other.m_licence.isEmpty() && other.m_licence != m_licence) {
        if (m_licence.isEmpty() || overwrite) {
            m_licence = other.m_licence;
            changed = true;
        } else if (report) {
            *report += QStringLiteral("<b>UCI-ID:</b>  ") + m_licence.text() + QStringLiteral(" --> ")
                       + other.m_licence.text() + QStringLiteral("<br>\n");
        }
    }
    // Roles are combined with OR, not replaced: with overwrite, a record holding 1 merged with one
    // holding 2 ends with 3. Without overwrite, differing roles on a record that already has some
    // are only reported.
    if (other.m_attributes != m_attributes) {
        if (m_attributes == 0 || overwrite) {
            m_attributes |= other.m_attributes;
            changed = true;
        } else if (report) {
            *report += QStringLiteral("<b>Eigenschaften:</b>  %1 --> %2<br>\n")
                           .arg(m_attributes)
                           .arg(other.m_attributes);
        }
    }
    return changed;
}

QString Athlete::attributesText(int bits)
{
    QString text;
    // Example: bits 5 (1 and 4) give "AR"; bits above 8 are ignored.
    for (int i = 0; i < 4; ++i) {
        if (bits & (1 << i))
            text += QLatin1Char(roleLetters[i]);
    }
    return text;
}

void Athlete::setAttributes(const QString &text)
{
    m_attributes = 0;
    // A letter counts wherever it stands, and other characters are ignored: "RA" gives 5.
    for (int i = 0; i < 4; ++i) {
        if (text.contains(QLatin1Char(roleLetters[i])))
            m_attributes |= 1 << i;
    }
}

QString Athlete::sqlInsert()
{
    // Holds seventeen placeholders, one for each column in columnList and each value in sqlValues,
    // in the same order. OR REPLACE lets update reuse this statement, and the text is also kept in
    // m_sqlText.
    m_sqlText = QStringLiteral("INSERT OR REPLACE INTO %1 ( %2 ) VALUES ( ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? );")
                    .arg(QLatin1String(tableName()), QLatin1String(columnList));
    return m_sqlText;
}

QVariantList Athlete::sqlValues() const
{
    // An ID below 1 is bound as NULL so SQLite assigns a new one. A missing birthday is stored as
    // 0, which birthdayFromDb reads back as no date.
    return {m_clubId,
            m_id < 1 ? QVariant() : QVariant(m_id),
            birthday().isValid() ? dateToDb(birthday()) : qint64(0),
            m_licence.text(),
            firstName(),
            familyName(),
            QString(QLatin1Char(genderToChar(gender()))),
            zip(),
            city(),
            street(),
            phone(),
            email(),
            nation(),
            language(),
            emergencyContact(),
            emergencyPhone(),
            attributesText()};
}

int Athlete::insert(KesuDB *db)
{
    return insertRecord(db, m_id, sqlInsert(), [this] { return sqlValues(); });
}

bool Athlete::update(KesuDB *db)
{
    // Runs the same INSERT OR REPLACE with the stored ID; a failure leaves its error code in
    // m_lastError.
    return updateRecord(db, m_id, sqlInsert(), sqlValues(), &m_lastError);
}

bool Athlete::createTable(KesuDB *db)
{
    // An existing table is only upgraded, so createTable can be called on any file.
    if (db->hasTable(QLatin1String(tableName())))
        return alterTable(db);
    return db->exec(QString::fromLatin1(createStatement).arg(QLatin1String(tableName())));
}

bool Athlete::alterTable(KesuDB *db)
{
    KesuDBResult present;
    // The columns already present decide which statements are needed.
    if (!db->columns(tableName(), &present))
        return false;
    const QString table = QLatin1String(tableName());
    QStringList statements;
    if (!present.columns.contains(QStringLiteral("Nation"))) {
        qDebug("ALTER AdressDB");
        statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN Nation VARCHAR (4);").arg(table);
    }
    // Language, POC and EmergencyPhone are added together, keyed on the Language column alone.
    if (!present.columns.contains(QStringLiteral("Language"))) {
        qDebug("ALTER AdressDB");
        statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN Language VARCHAR (32);").arg(table)
                   << QStringLiteral("ALTER TABLE %1 ADD COLUMN POC VARCHAR (32);").arg(table)
                   << QStringLiteral("ALTER TABLE %1 ADD COLUMN EmergencyPhone VARCHAR (32);").arg(table);
    }
    const bool addAttributes = !present.columns.contains(QStringLiteral("Attributes"));
    if (addAttributes) {
        qDebug("ALTER AdressDB");
        statements << QStringLiteral("ALTER TABLE %1 ADD COLUMN Attributes VARCHAR (32);").arg(table)
                   // Until now every stored person was an athlete.
                   << QStringLiteral("UPDATE %1 SET Attributes = 'A';").arg(table);
    }
    // When nothing is missing, no transaction is opened.
    if (statements.isEmpty())
        return true;

    KesuTransaction transaction(db);
    // After the first failure the remaining statements are skipped, and no commit is tried.
    bool ok = transaction.isActive();
    for (const QString &statement : qAsConst(statements)) {
        if (ok)
            ok = db->exec(logged(statement));
    }
    ok = ok && transaction.commit();
    if (ok && addAttributes) {
        // Noted once the change is stored, so that the notice never describes a change
        // that did not happen.
        db->addNotice(QStringLiteral("Sportler Daten"),
            QCoreApplication::translate("Athlete",
                                        "Das Datenfeld <b>Sportler</b> wurde verallgemeinert und wird als <b>Personen</b> auch für Kommissäre und Verantwortliche genutzt.<p>Alle bisher gespeicherten Personen werden jetzt als <b>Sportler</b> gekennzeichnet.<p>Bitte ergänzen Sie selbständig die Kennzeichnung als Kommissär und/oder Verantworlicher.<br>Weitere Hinweise finden Sie in der Hilfe."));
    }
    return ok;
}

bool Athlete::remove(KesuDB *db, int id)
{
    return deleteRecord(db, tableName(), id);
}

bool Athlete::removeAll(KesuDB *db)
{
    return deleteAllRecords(db, tableName());
}

bool Athlete::select(KesuDB *db, KesuDBList<Athlete> &out, const Athlete *filter, int role, int order)
{
    const QString sql = QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tableName()));
    RecordConditions conditions;
    // Example: role 2 gives the condition Attributes LIKE "%C%".
    if (role != 0)
        conditions.add(QStringLiteral("Attributes LIKE ?"), QStringLiteral("%%1%").arg(attributesText(role)));
    if (filter) {
        // Filter fields become conditions only when set: IDs of 1 or more, non-empty names, and a
        // gender other than 0.
        if (filter->m_id >= 1)
            conditions.add(QStringLiteral("ID = ?"), filter->m_id);
        if (filter->m_clubId >= 1)
            conditions.add(QStringLiteral("Verein = ?"), filter->m_clubId);
        if (!filter->firstName().isEmpty())
            conditions.add(QStringLiteral("Vorname = ?"), filter->firstName());
        if (!filter->familyName().isEmpty())
            conditions.add(QStringLiteral("Nachname = ?"), filter->familyName());
        if (filter->gender() != 0)
            conditions.add(QStringLiteral("m_w = ?"), QString(QLatin1Char(genderToChar(filter->gender()))));
    }
    QString sorted;
    // Any order value not listed here adds no ORDER BY.
    switch (order) {
    case ByFamilyName: sorted = QStringLiteral(" ORDER BY Nachname"); break;
    case ByClub: sorted = QStringLiteral(" ORDER BY Verein"); break;
    case ByBirthday: sorted = QStringLiteral(" ORDER BY Jahrgang"); break;
    default: break;
    }
    qDebug().noquote() << "getAthletes" << sql + conditions.where() + sorted + QLatin1Char(';');

    // Columns are read by index in createStatement's order. Column 2 goes through birthdayFromDb,
    // so values holding only a year and values in seconds both load.
    return conditions.select(db, sql, out, [](const KesuRow &row) {
        Athlete person;
        person.m_clubId = row.toInt(0);
        person.m_id = row.toInt(1);
        person.setBirthday(birthdayFromDb(row.toInt64(2)));
        person.m_licence = row.text(3);
        person.setFirstName(row.text(4));
        person.setFamilyName(row.text(5));
        const QString gender = row.text(6);
        // An empty gender column leaves the person's default gender.
        if (!gender.isEmpty())
            person.setGender(charToGender(gender.at(0).toLatin1()));
        person.setZip(row.text(7));
        person.setCity(row.text(8));
        person.setStreet(row.text(9));
        person.setPhone(row.text(10));
        person.setEmail(row.text(11));
        person.setNation(row.text(12));
        person.setLanguage(row.text(13));
        person.setEmergencyContact(row.text(14));
        person.setEmergencyPhone(row.text(15));
        // The stored letters become role bits again.
        person.setAttributes(row.text(16));
        return person;
    }, sorted);
}

bool Athlete::selectById(KesuDB *db, Athlete &out, int id)
{
    // The free helper ::selectById receives a filter builder and a select callback; the filter
    // holds only the ID and adds no role or order.
    return ::selectById(
        db, id, out, [](int id) { Athlete filter; filter.m_id = id; return filter; },
        [db](KesuDBList<Athlete> &found, const Athlete &filter) { return select(db, found, &filter, 0, Unordered); });
}
