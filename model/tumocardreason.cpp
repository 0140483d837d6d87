/*
 * Stores card reasons as plain value records in one table. Each record builds its own INSERT OR
 * REPLACE statement and value list; insert() and update() hand these to the shared record helpers.
 * The static select(), selectType() and get() read rows back through RecordConditions filters.
 * createTable() seeds a new table in one transaction from the default list, and checkTable()
 * relies on it doing nothing when the table already exists.
 */
#include "tumocardreason.h"

#include "kesudb.h"
#include "recordconditions.h"
#include "recordhelpers.h"
#include "texthelpers.h"


namespace {
struct DefaultReason
{
    int type;
    const char *text;
};

// Every yellow-card reason is offered for the yellow-red card as well.
const DefaultReason defaultReasons[] = {
    {TuMoCardReason::Yellow, "Reklamieren"},
    {TuMoCardReason::Yellow, "Foulspiel"},
    {TuMoCardReason::Yellow, "Ball wegschlagen"},
    {TuMoCardReason::Yellow, "Unerlaubtes Verlassen des Spielfeldes"},
    {TuMoCardReason::Yellow, "Ungebührliches Benehmen"},
    {TuMoCardReason::Red, "Beleidigung des Kommissärs"},
    {TuMoCardReason::Red, "Tätlichkeit gegen Spieler"},
    {TuMoCardReason::Red, "Tätlichkeit gegen Kommissär"},
    {TuMoCardReason::Red, "grobes Foulspiel"},
};
}

// m_type is set before clear(), which leaves the type untouched. The qualified call runs this
// class's own clear().
TuMoCardReason::TuMoCardReason(int type)
    : m_type(type)
{
    TuMoCardReason::clear();
}

// The QObject base is built fresh because QObjects cannot be copied; only the record fields come
// over through operator=.
TuMoCardReason::TuMoCardReason(const TuMoCardReason &other)
    : QObject()
{
    *this = other;
}

TuMoCardReason &TuMoCardReason::operator=(const TuMoCardReason &other)
{
    // m_sql is not copied, since sqlText() rebuilds it before every write.
    m_text = other.m_text;
    m_id = other.m_id;
    m_type = other.m_type;
    return *this;
}

TuMoCardReason::~TuMoCardReason() = default;

void TuMoCardReason::clear()
{
    m_text.clear();
    m_id = 0;
}

bool TuMoCardReason::isValid() const
{
    // Example: a reason made with the default type 0 is not valid, even when it has a text.
    return !m_text.isEmpty() && m_type >= Yellow && m_type <= Red;
}

void TuMoCardReason::setText(const QString &text)
{
    // simplified() trims the ends and collapses inner runs of whitespace, so "  grobes   Foulspiel
    // " is stored as "grobes Foulspiel".
    m_text = text.simplified();
}

void TuMoCardReason::setType(int type)
{
    // A type outside 1 to 3 is ignored and the previous type stays.
    if (type >= Yellow && type <= Red)
        m_type = type;
}

QString TuMoCardReason::typeName() const
{
    switch (m_type) {
    case Yellow: return tr("gelbe Karte");
    case YellowRed: return tr("gelb-rote Karte");
    case Red: return tr("rote Karte");
    default: return QString();
    }
}

bool TuMoCardReason::operator==(const TuMoCardReason &other) const
{
    return m_id == other.m_id && m_type == other.m_type && m_text == other.m_text;
}

QString TuMoCardReason::sqlText()
{
    m_sql = QStringLiteral("INSERT OR REPLACE INTO %1 ( ID, type, text ) VALUES ( ?, ?, ? );")
                .arg(QLatin1String(tableName()));
    return m_sql;
}

QVariantList TuMoCardReason::sqlValues() const
{
    // An ID below 1 is bound as NULL, so the INTEGER PRIMARY KEY column hands out a fresh row ID.
    // A set ID makes the statement replace that row.
    return {m_id < 1 ? QVariant() : QVariant(m_id), m_type, m_text};
}

int TuMoCardReason::insert(KesuDB *db)
{
    // sqlText() runs before the helper, so sql() holds the statement of the latest write.
    return insertRecord(db, m_id, sqlText(), [this] { return sqlValues(); });
}

bool TuMoCardReason::update(KesuDB *db)
{
    return updateRecord(db, m_id, sqlText(), sqlValues());
}

bool TuMoCardReason::createTable(KesuDB *db)
{
    // An existing table keeps its rows as they are, so running this on every start seeds the
    // reasons only once.
    if (db->hasTable(QLatin1String(tableName())))
        return true;
    // The table and its reasons appear together.
    KesuTransaction transaction(db);
    if (!transaction.isActive())
        return false;
    if (!db->exec(QStringLiteral("CREATE TABLE %1 ( ID       INTEGER PRIMARY KEY,type     INTEGER,text     VARCHAR(128) ) ;")
                      .arg(QLatin1String(tableName()))))
        return false;
    for (const DefaultReason &row : defaultReasons) {
        TuMoCardReason reason(row.type);
        reason.setText(QString::fromUtf8(row.text));
        reason.insert(db);
        if (row.type == Yellow) {
            reason.setType(YellowRed);
            reason.insert(db);
        }
    }
    return transaction.commit();
}

bool TuMoCardReason::checkTable(KesuDB *db)
{
    // The table is created only when it is missing.
    return createTable(db);
}

bool TuMoCardReason::remove(KesuDB *db, int id)
{
    return deleteRecord(db, tableName(), id);
}

bool TuMoCardReason::select(KesuDB *db, KesuDBList<TuMoCardReason> &out, const TuMoCardReason *filter)
{
    const QString sql = QStringLiteral("SELECT ID, type, text FROM %1").arg(QLatin1String(tableName()));
    RecordConditions conditions;
    if (filter) {
        // An ID of 0 or a type of 0 means "any", so only the set fields add conditions.
        if (filter->m_id != 0)
            conditions.add(QStringLiteral("ID = ?"), filter->m_id);
        if (filter->m_type != 0)
            conditions.add(QStringLiteral("type = ?"), filter->m_type);
    }
    return conditions.select(db, sql, out, [](const KesuRow &row) {
        // Yellow is only used to construct the object; the stored type overwrites it at once.
        TuMoCardReason reason(Yellow);
        reason.m_id = row.toInt(0);
        // A stored type outside 1 to 3 is shown as it is, not mended.
        reason.m_type = row.toInt(1);
        reason.m_text = row.text(2);
        return reason;
    });
}

bool TuMoCardReason::selectType(KesuDB *db, KesuDBList<TuMoCardReason> &out, int type)
{
    // Type 0 adds no condition, so every reason is listed.
    const TuMoCardReason filter(type);
    return select(db, out, &filter);
}

bool TuMoCardReason::get(KesuDB *db, TuMoCardReason &out, int id)
{
    // The filter carries only the ID; its type 0 adds no condition. The select of that filter is
    // handed to selectById.
    return selectById(
        db, id, out, [](int id) { TuMoCardReason filter(0); filter.m_id = id; return filter; },
        [db](KesuDBList<TuMoCardReason> &found, const TuMoCardReason &filter) { return select(db, found, &filter); });
}
