#ifndef TUMOLOCATIONDATA_H
#define TUMOLOCATIONDATA_H

#include "kesudblist.h"

#include <QCoreApplication>
#include <QString>
#include <QVariantList>

class KesuDB;

// A venue: a sports hall with its address and the club that runs it. Groups of a
// competition name the venue they play in; imports match incoming venues with stored
// ones and merge them. A plain value; it owns the table TuMoLocation.
class TuMoLocationData
{
    Q_DECLARE_TR_FUNCTIONS(TuMoLocationData)

public:
    // Set by validate().
    enum Flag { NoClub = 1, NoName = 2, NoStreet = 4, NoCity = 8 };

    TuMoLocationData();

    // Empties the texts and sets club and ID to 0.
    void clear();

    const QString &name() const { return m_name; }
    const QString &street() const { return m_street; }
    const QString &code() const { return m_code; }
    const QString &city() const { return m_city; }
    const QString &phone() const { return m_phone; }
    int club() const { return m_club; }
    int id() const { return m_id; }
    int flags() const { return m_flags; }
    const QString &sql() const { return m_sql; }

    // The text setters store the text simplified.
    void setName(const QString &text) { m_name = text.simplified(); }
    void setStreet(const QString &text) { m_street = text.simplified(); }
    void setCode(const QString &text) { m_code = text.simplified(); }
    void setCity(const QString &text) { m_city = text.simplified(); }
    void setPhone(const QString &text) { m_phone = text.simplified(); }
    void setClub(int id) { m_club = id; }
    void setId(int id) { m_id = id; }

    // Computes flags() afresh; true when none is set (postcode and phone may be empty).
    bool validate();

    bool operator==(const TuMoLocationData &other) const;
    bool operator!=(const TuMoLocationData &other) const { return !(*this == other); }

    // The same hall of the same club: names and cities equal, streets containing one
    // another, all compared in their normalised form and ignoring case.
    bool isSame(const TuMoLocationData &other) const;
    // Names and cities containing one another, same club.
    bool isSimilar(const TuMoLocationData &other) const;
    // Takes street, city, postcode and phone of a similar venue into empty fields (every
    // differing one with `overwrite`); what it does not take is appended to the report
    // as HTML lines. Whether anything changed.
    bool merge(const TuMoLocationData &other, bool overwrite, QString *report);

    // The statement that writes the record (kept in sql()) and the values for it.
    QString sqlText();
    QVariantList sqlValues() const;
    // Stores the record as a new row; the new ID (also kept) or -1.
    int insert(KesuDB *db);
    // Rewrites the row of the record's ID; false without an ID.
    bool update(KesuDB *db);

    static bool createTable(KesuDB *db);
    static bool checkTable(KesuDB *db);
    // Deletes a venue that no stored competition plays in; a refusal leaves its reason
    // as the database's last-error text.
    static bool remove(KesuDB *db, int id);
    // By the filter's ID alone, else by its club and exact name where they are set.
    static bool select(KesuDB *db, KesuDBList<TuMoLocationData> &out, const TuMoLocationData *filter);
    // One venue; `out` is changed only when it is found.
    static bool get(KesuDB *db, TuMoLocationData &out, int id);

    static const char *tableName() { return "TuMoLocation"; }

    int listId() const { return m_id; }
    QString listName() const { return m_name; }
    static QString listKind() { return tr("Spielstätte"); }

private:
    QString m_name;
    QString m_street;
    QString m_code;
    QString m_city;
    QString m_phone;
    int m_club = 0;
    int m_id = 0;
    QString m_sql;
    int m_flags = 0;
};

#endif // TUMOLOCATIONDATA_H
