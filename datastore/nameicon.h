#ifndef NAMEICON_H
#define NAMEICON_H

#include "kesudblist.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QVariantList>

class KesuDB;

// One entry of a small vocabulary with a short name, a long name and an icon
// (federations, nations, leagues). The record carries the name of its table, so that one
// set of operations serves every such table; the subclasses name their table and fill a
// new one with default rows.
class NameIcon
{
public:
    NameIcon();
    virtual ~NameIcon();
    NameIcon(const NameIcon &) = default;
    NameIcon &operator=(const NameIcon &) = default;

    // ID 0, names and icon empty; the table name and statement stay.
    virtual void clear();
    // A short or a long name is given.
    virtual bool isValid() const;
    // The table of this kind; false without a table name.
    virtual bool createTable(KesuDB *db);

    const QByteArray &icon() const { return m_icon; }
    void setIcon(const QByteArray &bytes) { m_icon = bytes; }
    const QString &tableName() const { return m_tableName; }
    void setTableName(const QString &table) { m_tableName = table; }
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    const QString &sqlText() const { return m_sqlText; }
    const QString &name() const { return m_name; }
    // Both store the text simplified.
    void setName(const QString &text) { m_name = text.simplified(); }
    const QString &longName() const { return m_longName; }
    void setLongName(const QString &text) { m_longName = text.simplified(); }

    // Equal ID, names and icon; the tables do not count (see isSameKind).
    bool operator==(const NameIcon &other) const;
    bool operator!=(const NameIcon &other) const { return !(*this == other); }
    bool isSameKind(const NameIcon &other) const { return m_tableName == other.m_tableName; }
    // Takes ID, names and icon of another entry; the table name stays.
    void takeValues(const NameIcon &other);

    // True when the table exists, else creates it (with a subclass's default rows).
    bool checkTable(KesuDB *db);

    QString sqlInsert();
    QVariantList sqlValues() const;
    int insert(KesuDB *db);
    bool update(KesuDB *db);
    // Deletes the row; on success the entry is cleared.
    bool remove(KesuDB *db);
    // Rows of this entry's table, by the filter's ID, else by its short name.
    bool select(KesuDB *db, KesuDBList<NameIcon> &out, const NameIcon *filter);
    bool get(KesuDB *db, NameIcon &out, int id);

    int listId() const { return m_id; }
    QString listName() const { return m_name; }

    void debugPrint() const;

protected:
    // The table name goes into statements: it must be a plain identifier.
    bool hasUsableTable() const;

    // The first row of a T's table with that short name (or ID); an empty entry when
    // there is none. An empty name or an ID below 1 names no entry (as a filter it would
    // select the whole table).
    template <class T>
    static T firstByName(KesuDB *db, const QString &name)
    {
        T entry;
        entry.setName(name);
        entry.takeFirstMatch(db, !entry.name().isEmpty());
        return entry;
    }
    template <class T>
    static T firstById(KesuDB *db, int id)
    {
        T entry;
        entry.setId(id);
        entry.takeFirstMatch(db, id >= 1);
        return entry;
    }
    // Becomes the first row the entry names as a filter, or empty.
    void takeFirstMatch(KesuDB *db, bool namesAnEntry);

private:
    QByteArray m_icon;
    QString m_tableName;
    int m_id;
    QString m_sqlText;
    QString m_name;
    QString m_longName;
};

Q_DECLARE_METATYPE(NameIcon)

#endif // NAMEICON_H
