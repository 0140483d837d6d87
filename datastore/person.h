#ifndef PERSON_H
#define PERSON_H

#include "texthelpers.h"

#include <QDate>
#include <QString>

// The register's record of one human being: name, address, contact data, nation,
// language, emergency contact, birthday and gender. A plain value, copied freely. It
// checks itself, compares itself with another person (equal, the same person, a similar
// person), formats its name in the user's name format and merges another record of the
// same person into itself with an HTML report of what it did not take.
class Person
{
public:
    enum CheckFlag {
        BadName = 0x01,      // first or family name shorter than 2 characters
        BadBirthday = 0x02,  // missing, or an age over 100 or under 3 years
        BadGender = 0x04,
        BadNation = 0x08     // not exactly 3 characters
    };

    Person();
    virtual ~Person();
    Person(const Person &) = default;
    Person &operator=(const Person &) = default;

    const QString &firstName() const { return m_firstName; }
    const QString &familyName() const { return m_familyName; }
    const QString &zip() const { return m_zip; }
    const QString &city() const { return m_city; }
    const QString &street() const { return m_street; }
    const QString &phone() const { return m_phone; }
    const QString &fax() const { return m_fax; }
    const QString &email() const { return m_email; }
    const QString &nation() const { return m_nation; }
    const QString &language() const { return m_language; }
    const QString &emergencyContact() const { return m_emergencyContact; }
    const QString &emergencyPhone() const { return m_emergencyPhone; }
    const QDate &birthday() const { return m_birthday; }
    int gender() const { return m_gender; }
    quint16 checkFlags() const { return m_flags; }

    // Every text setter stores the text simplified (trimmed, inner white space runs
    // reduced to one blank). The name setters return whether the name is longer than 2.
    bool setFirstName(const QString &text);
    bool setFamilyName(const QString &text);
    void setZip(const QString &text) { m_zip = simplifiedText(text); }
    void setCity(const QString &text) { m_city = simplifiedText(text); }
    void setStreet(const QString &text) { m_street = simplifiedText(text); }
    void setPhone(const QString &text) { m_phone = simplifiedText(text); }
    void setFax(const QString &text) { m_fax = simplifiedText(text); }
    void setEmail(const QString &text) { m_email = simplifiedText(text); }
    void setNation(const QString &text) { m_nation = simplifiedText(text); }
    void setLanguage(const QString &text) { m_language = simplifiedText(text); }
    void setEmergencyContact(const QString &text) { m_emergencyContact = simplifiedText(text); }
    void setEmergencyPhone(const QString &text) { m_emergencyPhone = simplifiedText(text); }
    void setBirthday(const QDate &date) { m_birthday = date; }
    // A date text as the date parser reads it ("24.12.1990", "1990-12-24", "19901224");
    // an unreadable text leaves an invalid birthday.
    void setBirthday(const QString &text);
    void setGender(int gender) { m_gender = gender; }

    // Splits one name text: "Meier, Hans" (family name before the comma) or "Hans Meier"
    // (the first word is the first name). True when both names are longer than 2.
    bool setFullName(const QString &text);
    // Format 0 "Hans Meier", any other "Meier, Hans"; empty when both names are.
    QString formattedName(int format) const;
    // The display name in the user's name format.
    QString name() const;
    // "dd.MM.yyyy" when full, else "yyyy"; empty without a valid birthday.
    QString birthdayText(bool full) const;
    // Difference of the years; -1 when either date is invalid.
    int ageAt(const QDate &date) const;

    virtual bool check();
    virtual void clear();
    virtual bool isSame(const Person &other) const;
    // A text that two persons share whenever Person::isSame() holds for them, to look
    // persons up by; isSame() still decides among those found.
    QString sameKey() const;
    virtual bool isSimilar(const Person &other) const;
    virtual bool operator==(const Person &other) const;
    virtual bool operator!=(const Person &other) const;
    // Takes data of another record of the same person: into empty fields, or every
    // differing field when overwrite is set; what it does not take is appended to the
    // report as HTML lines. False (and nothing done) when the other is not similar.
    virtual bool merge(const Person &other, bool overwrite, QString *report);

protected:
    // The comparison forms of the names: escaped, without blanks, dots and hyphens.
    const QString &normalisedFirstName() const;
    const QString &normalisedFamilyName() const;

    quint16 m_flags;

private:
    QString m_firstName;
    QString m_familyName;
    QString m_zip;
    QString m_city;
    QString m_street;
    QString m_phone;
    QString m_fax;
    QString m_email;
    QString m_nation;
    QString m_language;
    QString m_emergencyContact;
    QString m_emergencyPhone;
    QDate m_birthday;
    int m_gender;

    // Computed when first needed, dropped whenever the name changes.
    mutable QString m_normalisedFirst;
    mutable QString m_normalisedFamily;
    mutable bool m_haveNormalisedFirst;
    mutable bool m_haveNormalisedFamily;
};

#endif // PERSON_H
