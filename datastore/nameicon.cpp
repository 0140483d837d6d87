/*
 * Stores and reads the rows of a NameIcon table whose name each entry carries. Every statement is
 * built by putting m_tableName into SQL text, so each operation first checks hasUsableTable() and
 * refuses when it fails. insert and update share one INSERT OR REPLACE statement. select turns
 * each row it reads into a new entry of the same table, and get and takeFirstMatch are built on
 * select. The icon goes to the database as text through blobToText and comes back through
 * textToBlob.
 */
#include "nameicon.h"

#include "blobhelpers.h"
#include "kesudb.h"
#include "recordhelpers.h"
#include "texthelpers.h"

#include <QDebug>
#include <QRegularExpression>

NameIcon::NameIcon()
    : m_id(0)
{
    // Qualified: during construction only the base clear can run, and the table name is still
    // empty until a subclass sets it.
    NameIcon::clear();
}

NameIcon::~NameIcon() = default;

void NameIcon::clear()
{
    m_id = 0;
    m_name = QString();
    m_longName = QString();
    m_icon.clear();
}

bool NameIcon::isValid() const
{
    return !m_name.isEmpty() || !m_longName.isEmpty();
}

bool NameIcon::hasUsableTable() const
{
    // Anchored at both ends, so the whole name must be letters, digits and underscores, not
    // starting with a digit: "Nations" passes, while "Nations x" and an empty name fail.
    static const QRegularExpression identifier(QStringLiteral("\\A[A-Za-z_][A-Za-z0-9_]*\\z"));
    return identifier.match(m_tableName).hasMatch();
}

bool NameIcon::createTable(KesuDB *db)
{
    if (!hasUsableTable())
        return false;
    // The base table gets no rows; a subclass's override fills its own defaults.
    return db->exec(QStringLiteral("CREATE TABLE %1 ( ID INTEGER PRIMARY KEY,Name     VARCHAR(32),LongName VARCHAR(32),Icon     BLOB ) ;")
                        .arg(m_tableName));
}

bool NameIcon::operator==(const NameIcon &other) const
{
    return m_id == other.m_id && m_name == other.m_name && m_longName == other.m_longName
           && m_icon == other.m_icon;
}

bool NameIcon::checkTable(KesuDB *db)
{
    if (!hasUsableTable())
        return false;
    if (db->hasTable(m_tableName))
        return true;
    // Virtual, so a subclass's table is created together with its default rows.
    return createTable(db);
}

QString NameIcon::sqlInsert()
{
    // Because it is INSERT OR REPLACE, the same statement serves update: a row with the same ID is
    // replaced.
    m_sqlText = QStringLiteral("INSERT OR REPLACE INTO %1 ( ID, Name, LongName, Icon ) VALUES ( ?, ?, ?, ? );")
                    .arg(m_tableName);
    return m_sqlText;
}

QVariantList NameIcon::sqlValues() const
{
    // An ID below 1 binds NULL, so the INTEGER PRIMARY KEY column gives the new row an ID of its
    // own.
    return {m_id < 1 ? QVariant() : QVariant(m_id), m_name, m_longName, blobToText(m_icon)};
}

int NameIcon::insert(KesuDB *db)
{
    if (!hasUsableTable()) {
        // The failure shows in m_id as well as in the return.
        m_id = -1;
        return m_id;
    }
    return insertRecord(db, m_id, sqlInsert(), [this] { return sqlValues(); });
}

bool NameIcon::update(KesuDB *db)
{
    return hasUsableTable() && updateRecord(db, m_id, sqlInsert(), sqlValues());
}

bool NameIcon::remove(KesuDB *db)
{
    // An entry without a stored ID names no row, so nothing is deleted.
    if (m_id < 1 || !hasUsableTable())
        return false;
    if (!db->exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?;").arg(m_tableName), {m_id}))
        return false;
    // Cleared only after the delete succeeded; the table name stays, so the entry still serves the
    // same table.
    clear();
    return true;
}

bool NameIcon::select(KesuDB *db, KesuDBList<NameIcon> &out, const NameIcon *filter)
{
    out.clear();
    if (!hasUsableTable()) {
        db->setLastError(KesuDB::ErrorLayout);
        return false;
    }
    QString sql = QStringLiteral("SELECT * FROM %1").arg(m_tableName);
    QVariantList values;
    if (filter) {
        // The ID takes precedence over the name; a filter with neither selects the whole table.
        if (filter->m_id >= 1) {
            sql += QStringLiteral(" WHERE  ID = ?");
            values << filter->m_id;
        } else if (!filter->m_name.isEmpty()) {
            sql += QStringLiteral(" WHERE  Name = ?");
            values << filter->m_name;
        }
    }
    sql += QLatin1Char(';');

    // The entries built below start with an empty table name, so each gets this entry's table.
    const QString table = m_tableName;
    const bool read = db->queryRows(sql, values, [&out, &table](const KesuRow &row) {
        NameIcon entry;
        entry.m_tableName = table;
        // Columns by position, in the order createTable declares them: ID, Name, LongName, Icon.
        entry.m_id = row.toInt(0);
        entry.m_name = row.text(1);
        entry.m_longName = row.text(2);
        entry.m_icon = textToBlob(row.text(3));
        out << entry;
    });
    // A failed read leaves no partial list behind.
    if (!read)
        out.clear();
    return read;
}

void NameIcon::takeValues(const NameIcon &other)
{
    m_id = other.m_id;
    // Through the setters, so the names are simplified again.
    setName(other.m_name);
    setLongName(other.m_longName);
    m_icon = other.m_icon;
}

void NameIcon::takeFirstMatch(KesuDB *db, bool namesAnEntry)
{
    KesuDBList<NameIcon> rows;
    // This entry itself is the filter; only the first row found is kept.
    if (namesAnEntry && select(db, rows, this) && !rows.isEmpty())
        takeValues(rows.first());
    else
        clear();
}

bool NameIcon::get(KesuDB *db, NameIcon &out, int id)
{
    // The filter carries only the ID, so select looks the row up by ID.
    return selectById(
        db, id, out, [](int id) { NameIcon filter; filter.m_id = id; return filter; },
        [this, db](KesuDBList<NameIcon> &found, const NameIcon &filter) { return select(db, found, &filter); });
}

void NameIcon::debugPrint() const
{
    qDebug().noquote() << QStringLiteral("NameIcon(") + m_tableName + QStringLiteral("): ") << m_id << m_name
                       << m_longName;
}
