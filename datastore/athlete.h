#ifndef ATHLETE_H
#define ATHLETE_H

#include "kesudblist.h"
#include "person.h"
#include "ucilicence.h"

#include <QVariantList>

class KesuDB;

// A person as the register stores it: one row of the table sportler, belonging to a
// club, with its record ID, the sporting licence number and its roles. Despite the name
// it stands for every person of the register (athletes, commissaires, responsible persons
// and club contacts), told apart by the role bits. The record owns the SQL of its table.
class Athlete : public Person
{
public:
    enum Role {
        RoleAthlete = 1,      // "A"
        RoleCommissaire = 2,  // "C"
        RoleResponsible = 4,  // "R"
        RoleContact = 8       // "F", a club's contact person
    };
    enum CheckFlag {
        NoClub = 0x10,
        BadLicence = 0x20,  // athlete or commissaire without an 11-digit UCI-ID
        NoEmail = 0x40      // responsible person or contact without e-mail
    };
    // Orders of select().
    enum Order { Unordered = 0, ByFamilyName = 1, ByClub = 2, ByBirthday = 3 };

    Athlete();
    ~Athlete() override;
    Athlete(const Athlete &) = default;
    Athlete &operator=(const Athlete &) = default;

    bool check() override;
    void clear() override;

    using Person::isSame;
    using Person::isSimilar;
    using Person::merge;
    using Person::operator==;
    using Person::operator!=;
    // Persons of different clubs are never the same nor similar.
    virtual bool isSame(const Athlete &other) const;
    virtual bool isSimilar(const Athlete &other) const;
    virtual bool operator==(const Athlete &other) const;
    virtual bool operator!=(const Athlete &other) const;
    // The person merge, then the UCI-ID and the roles (roles are only ever added).
    virtual bool merge(const Athlete &other, bool overwrite, QString *report);

    bool isAthlete() const { return m_attributes & RoleAthlete; }
    bool isCommissaire() const { return m_attributes & RoleCommissaire; }
    bool isResponsible() const { return m_attributes & (RoleResponsible | RoleContact); }
    bool isContact() const { return m_attributes & RoleContact; }

    // The role letters "A", "C", "R", "F" of the set bits, in this order.
    QString attributesText() const { return attributesText(m_attributes); }
    static QString attributesText(int bits);
    // Role bits from the letters found anywhere in the text.
    void setAttributes(const QString &text);
    int attributes() const { return m_attributes; }
    void setAttributeBits(int bits) { m_attributes = bits; }

    int clubId() const { return m_clubId; }
    void setClubId(int id) { m_clubId = id; }
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }
    const UciLicence &licence() const { return m_licence; }
    const QString &uciId() const { return m_licence.text(); }
    void setUciId(const QString &text) { m_licence = text; }
    int lastError() const { return m_lastError; }
    const QString &sqlText() const { return m_sqlText; }

    // What the record lists need.
    int listId() const { return m_id; }
    QString listName() const { return name(); }
    static QString listKind() { return QStringLiteral("Sportler"); }

    // The statement that writes this record (values bound to its placeholders) and the
    // values for it.
    QString sqlInsert();
    QVariantList sqlValues() const;
    // Stores the record as a new row; the new ID, also kept, or -1.
    int insert(KesuDB *db);
    // Rewrites the row of the record's ID; without a valid ID the last error becomes 9.
    bool update(KesuDB *db);

    static bool createTable(KesuDB *db);
    // Adds the columns older files lack.
    static bool alterTable(KesuDB *db);
    static bool remove(KesuDB *db, int id);
    static bool removeAll(KesuDB *db);
    // Persons with all the role bits of `role` (0: every person) matching the filter's ID,
    // club, names and gender where they are set.
    static bool select(KesuDB *db, KesuDBList<Athlete> &out, const Athlete *filter, int role, int order);
    static bool selectById(KesuDB *db, Athlete &out, int id);

    static const char *tableName() { return "sportler"; }

private:
    int m_clubId;
    int m_lastError;
    int m_id;
    UciLicence m_licence;
    int m_attributes;
    QString m_sqlText;
};

#endif // ATHLETE_H
