#ifndef CLUB_H
#define CLUB_H

#include "athlete.h"
#include "kesudblist.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>

class KesuDB;

// The register's record of one club: name, federation, nation, club number, logo and a
// contact person whose address is the club's address. A plain value; it owns the SQL of
// the table vereine. Clubs are matched by a normalised name (digits, blanks and dots do
// not count) and merged with an HTML report, so that imports do not duplicate them.
class Club
{
public:
    enum Order { Unordered = 0, ByName = 1, ByFederation = 2, ByZip = 3 };

    Club();

    void clear();

    const QString &name() const { return m_name; }
    // Stores the name simplified.
    void setName(const QString &text);
    const QString &federation() const { return m_federation; }
    void setFederation(const QString &text) { m_federation = text; }
    const QString &nation() const { return m_nation; }
    void setNation(const QString &text) { m_nation = text; }
    const QString &number() const { return m_number; }
    void setNumber(const QString &text) { m_number = text; }
    // The contact person; its ZIP code, city, street, phone, e-mail and fax are the
    // club's address.
    const Athlete &contact() const { return m_contact; }
    Athlete &contact() { return m_contact; }
    void setContact(const Athlete &person) { m_contact = person; }
    const QByteArray &logo() const { return m_logo; }
    void setLogo(const QByteArray &png) { m_logo = png; }
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    int lastError() const { return m_lastError; }
    const QString &sqlText() const { return m_sqlText; }

    bool operator==(const Club &other) const;
    bool operator!=(const Club &other) const { return !(*this == other); }

    // The normalised names are equal, ignoring case.
    bool isSameName(const Club &other) const;
    // The same name, one name containing the other, or 3-grams more than 80 % alike.
    bool isSimilar(const Club &other) const;
    // Takes another record of the same club into this one; see Person::merge.
    bool merge(const Club &other, bool overwrite, QString *report);

    // What the record lists need; the same club is the same name.
    bool isSame(const Club &other) const { return isSameName(other); }
    int listId() const { return m_id; }
    QString listName() const { return m_name; }
    static QString listKind() { return QStringLiteral("Verein"); }

    QString sqlInsert();
    QVariantList sqlValues() const;
    int insert(KesuDB *db);
    bool update(KesuDB *db);

    static bool createTable(KesuDB *db);
    static bool alterTable(KesuDB *db);
    static bool remove(KesuDB *db, int id);
    static bool removeAll(KesuDB *db);
    // Clubs matching the filter's ID, name and number where they are set.
    static bool select(KesuDB *db, KesuDBList<Club> &out, const Club *filter, int order);
    static bool selectById(KesuDB *db, Club &out, int id);

    static const char *tableName() { return "vereine"; }

    // The contact's name as the column Fachwart holds it: always family name first, so
    // that it reads back the same whatever name format the user chose.
    static QString contactNameForDb(const Person &contact);

    // The comparison form of the name: simplified, without blanks, digits and dots, escaped.
    // Two clubs have the same name when these are equal ignoring case.
    const QString &normalisedName() const;

private:
    QString m_federation;
    QString m_nation;
    QString m_number;
    Athlete m_contact;
    QByteArray m_logo;
    int m_lastError;
    int m_id;
    QString m_name;
    QString m_sqlText;
    mutable QString m_normalisedName;
    mutable bool m_haveNormalisedName;
};

#endif // CLUB_H
