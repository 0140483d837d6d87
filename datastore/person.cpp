/*
 * Implements Person's checks, name handling and comparisons. The name setters simplify their input
 * and drop the cached comparison forms of the names. normalisedFirstName and normalisedFamilyName
 * rebuild those forms when first asked, so isSame, sameKey and isSimilar can compare many records
 * without escaping each name again. merge goes ahead only when isSimilar holds, takes the data
 * field by field through mergeText, and writes one HTML report line for each difference it keeps.
 */
#include "person.h"

#include "addressdb.h"
#include "clock.h"
#include "datehelpers.h"
#include "kesuprops.h"
#include "texthelpers.h"

#include <QLocale>

namespace {
// Blanks, dots and hyphens do not tell two names apart.
bool ignoredInName(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('-');
}

QString normalisedName(const QString &name)
{
    // Leaving the ignored characters out makes "Hans-Peter" and "Hans Peter" give the same form,
    // "HansPeter".
    return sqlEscapeWithout(name, ignoredInName);
}

int birthYear(const QDate &date)
{
    // 0 stands for an unknown birthday, so two persons without one count as born in the same year
    // in isSame and sameKey.
    return date.isValid() ? date.year() : 0;
}

bool containsEither(const QString &a, const QString &b)
{
    // Either name may lie inside the other, ignoring case: "Ann" and "Anna" match whichever way
    // round they are passed.
    return a.contains(b, Qt::CaseInsensitive) || b.contains(a, Qt::CaseInsensitive);
}

void reportLine(QString *report, const QString &label, const QString &own, const QString &other)
{
    // Nothing happens without a report. Each line shows the label in bold, then the own value, an
    // arrow and the other value.
    if (report)
        *report += QStringLiteral("<b>") + label + QStringLiteral("</b>  ") + own
                   + QStringLiteral(" --> ") + other + QStringLiteral("<br>\n");
}

// One text field of a merge: taken into an empty field or with overwrite, else reported.
// The label is made only for a report: labels are translated texts, and imports merge
// thousands of records that take everything or differ in nothing.
template <class Label, class Take>
bool mergeText(const QString &own, const QString &other, bool overwrite, QString *report, Label label, Take take)
{
    // An empty other value never replaces anything, and an equal one changes nothing.
    if (other.isEmpty() || other == own)
        return false;
    if (own.isEmpty() || overwrite) {
        take(other);
        return true;
    }
    if (report)
        reportLine(report, label(), own, other);
    return false;
}

QString genderLetter(int gender)
{
    // Gender 1 selects label 12; every other value, 0 included, selects label 13.
    return AddressDB::labelText(gender == 1 ? 12 : 13);
}
}

Person::Person()
    : m_flags(0), m_gender(0), m_haveNormalisedFirst(false), m_haveNormalisedFamily(false)
{
}

Person::~Person() = default;

bool Person::setFirstName(const QString &text)
{
    // Any change of the name drops the cached normalised form.
    m_firstName = simplifiedText(text);
    m_haveNormalisedFirst = false;
    // True only from 3 characters on, while check() already accepts 2.
    return m_firstName.size() > 2;
}

bool Person::setFamilyName(const QString &text)
{
    m_familyName = simplifiedText(text);
    m_haveNormalisedFamily = false;
    return m_familyName.size() > 2;
}

void Person::setBirthday(const QString &text)
{
    char buffer[64];
    // The text reaches the date parser through a fixed 64-byte buffer whose size toCharBuffer is
    // given.
    toCharBuffer(buffer, text, sizeof buffer);
    m_birthday = parseDate(buffer);
}

bool Person::setFullName(const QString &text)
{
    const QString full = text.simplified();
    // "Meier, Hans" gives family "Meier" and first " Hans", which setFirstName simplifies to
    // "Hans". "Hans Peter Meier" gives first "Hans" and family "Peter Meier".
    const int comma = full.indexOf(QLatin1Char(','));
    QString first;
    QString family;
    if (comma >= 0) {
        family = full.left(comma);
        first = full.mid(comma + 1);
    } else {
        const int blank = full.indexOf(QLatin1Char(' '));
        first = blank >= 0 ? full.left(blank) : full;
        family = blank >= 0 ? full.mid(blank + 1) : QString();
    }
    // Both setters run before the results are combined, so both names are stored even when the
    // first one is too short.
    const bool firstOk = setFirstName(first);
    const bool familyOk = setFamilyName(family);
    return firstOk && familyOk;
}

QString Person::formattedName(int format) const
{
    if (m_firstName.isEmpty() && m_familyName.isEmpty())
        return QString();
    if (format == 0)
        return m_firstName + QLatin1Char(' ') + m_familyName;
    return m_familyName + QStringLiteral(", ") + m_firstName;
}

QString Person::name() const
{
    // A true format flag gives "Meier, Hans".
    return formattedName(KesuProps::cachedNameFormat() ? 1 : 0);
}

QString Person::birthdayText(bool full) const
{
    if (!m_birthday.isValid())
        return QString();
    // Written for every row of a register of many thousand persons: the digits are put down
    // directly, as QDate writes them in the system's digits where those are ASCII.
    static const bool asciiDigits = QLocale::system().zeroDigit() == QLatin1Char('0');
    int year = 0, month = 0, day = 0;
    m_birthday.getDate(&year, &month, &day);
    // Years outside 1 to 9999 do not fit four places, so QDate formats them.
    if (!asciiDigits || year < 1 || year > 9999)
        return m_birthday.toString(full ? QStringLiteral("dd.MM.yyyy") : QStringLiteral("yyyy"));
    QString text(full ? 10 : 4, Qt::Uninitialized);
    QChar *out = text.data();
    // Writes digits from the right and pads with zeros: value 7 with 2 digits gives "07".
    const auto put = [&out](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[i] = QLatin1Char(char('0' + value % 10));
        out += digits;
    };
    if (full) {
        put(day, 2);
        *out++ = QLatin1Char('.');
        put(month, 2);
        *out++ = QLatin1Char('.');
    }
    put(year, 4);
    return text;
}

int Person::ageAt(const QDate &date) const
{
    if (!m_birthday.isValid() || !date.isValid())
        return -1;
    // A stored birthday may lie in any year a date can hold, up to the ends of an int.
    return saturatedInt(qint64(date.year()) - m_birthday.year());
}

bool Person::check()
{
    // The day the program started checking: a check must not change its verdict when
    // the program runs over New Year.
    static const QDate reference = Clock::instance()->today();

    // Each check starts from no flags, so a corrected record loses its old ones.
    m_flags = 0;
    if (m_gender != 1 && m_gender != 2)
        m_flags |= BadGender;
    if (m_firstName.size() < 2 || m_familyName.size() < 2)
        m_flags |= BadName;
    if (!m_birthday.isValid()) {
        m_flags |= BadBirthday;
    } else {
        const int age = ageAt(reference);
        // With the years compared as in ageAt, a birth year 3 years before the reference year
        // passes and one 2 years before fails.
        if (age > 100 || age < 3)
            m_flags |= BadBirthday;
    }
    // Only the length counts, not whether the code exists in the Nations table.
    if (m_nation.size() != 3)
        m_flags |= BadNation;
    return m_flags == 0;
}

void Person::clear()
{
    m_firstName = QString();
    m_familyName = QString();
    m_zip = QString();
    m_city = QString();
    m_street = QString();
    m_phone = QString();
    m_fax = QString();
    m_email = QString();
    m_nation = QString();
    m_language = QString();
    m_emergencyContact = QString();
    m_emergencyPhone = QString();
    m_birthday = QDate();
    // The check flags are not reset here; they stay until the next check().
    m_gender = 0;
    m_haveNormalisedFirst = false;
    m_haveNormalisedFamily = false;
}

const QString &Person::normalisedFirstName() const
{
    // Built once and kept until a name setter or clear() drops it.
    if (!m_haveNormalisedFirst) {
        m_normalisedFirst = normalisedName(m_firstName);
        m_haveNormalisedFirst = true;
    }
    return m_normalisedFirst;
}

const QString &Person::normalisedFamilyName() const
{
    if (!m_haveNormalisedFamily) {
        m_normalisedFamily = normalisedName(m_familyName);
        m_haveNormalisedFamily = true;
    }
    return m_normalisedFamily;
}

bool Person::isSame(const Person &other) const
{
    // The names first: they tell most persons apart at the first letters.
    return equalIgnoringCase(normalisedFirstName(), other.normalisedFirstName())
           && equalIgnoringCase(normalisedFamilyName(), other.normalisedFamilyName())
           && birthYear(m_birthday) == birthYear(other.m_birthday);
}

QString Person::sameKey() const
{
    // The newlines keep the parts apart: first "Ann" with family "aBerg" and first "Anna" with
    // family "Berg" give different keys.
    return normalisedFirstName().toCaseFolded() + QLatin1Char('\n') + normalisedFamilyName().toCaseFolded()
           + QLatin1Char('\n') + QString::number(birthYear(m_birthday));
}

bool Person::isSimilar(const Person &other) const
{
    // Two known birth years that differ rule out similarity at once; an unknown birthday on either
    // side does not.
    if (m_birthday.isValid() && other.m_birthday.isValid()
        && m_birthday.year() != other.m_birthday.year())
        return false;
    if (isSame(other))
        return true;
    const QString &first = normalisedFirstName();
    const QString &family = normalisedFamilyName();
    const QString &otherFirst = other.normalisedFirstName();
    const QString &otherFamily = other.normalisedFamilyName();
    // "Hans" and "Hans-Peter" (normalised "HansPeter") are similar when their family names also
    // contain one another.
    if (containsEither(first, otherFirst) && containsEither(family, otherFamily))
        return true;
    // First and family name typed the other way round.
    const Qt::CaseSensitivity cs = Qt::CaseInsensitive;
    // "Hans Meier" entered as first "Meier", family "Hans" matches, because each family name
    // contains the other record's first name.
    return (family.contains(otherFirst, cs) || otherFamily.contains(first, cs))
           && (first.contains(otherFamily, cs) || otherFirst.contains(family, cs));
}

bool Person::operator==(const Person &other) const
{
    // Exact comparison of every data field; the check flags and cached forms do not count.
    return m_firstName == other.m_firstName && m_familyName == other.m_familyName
           && m_zip == other.m_zip && m_city == other.m_city && m_street == other.m_street
           && m_phone == other.m_phone && m_fax == other.m_fax && m_email == other.m_email
           && m_nation == other.m_nation && m_language == other.m_language
           && m_emergencyContact == other.m_emergencyContact
           && m_emergencyPhone == other.m_emergencyPhone && m_birthday == other.m_birthday
           && m_gender == other.m_gender;
}

bool Person::operator!=(const Person &other) const
{
    return !(*this == other);
}

bool Person::merge(const Person &other, bool overwrite, QString *report)
{
    if (!isSimilar(other))
        return false;

    bool changed = false;
    auto text = [&](const QString &own, const QString &theirs, auto label, auto take) {
        // mergeText comes first, so its take still runs after an earlier field has changed.
        changed = mergeText(own, theirs, overwrite, report, label, take) || changed;
    };
    // labelOf returns a function, so a label text is looked up only when a line is reported.
    const auto labelOf = [](int number) { return [number] { return AddressDB::labelText(number); }; };
    text(m_firstName, other.m_firstName, labelOf(10), [this](const QString &v) { setFirstName(v); });
    text(m_familyName, other.m_familyName, labelOf(9), [this](const QString &v) { setFamilyName(v); });
    text(m_zip, other.m_zip, labelOf(3), [this](const QString &v) { setZip(v); });
    text(m_city, other.m_city, labelOf(4), [this](const QString &v) { setCity(v); });
    text(m_street, other.m_street, labelOf(2), [this](const QString &v) { setStreet(v); });
    text(m_phone, other.m_phone, labelOf(5), [this](const QString &v) { setPhone(v); });
    text(m_fax, other.m_fax, labelOf(6), [this](const QString &v) { setFax(v); });
    text(m_email, other.m_email, labelOf(7), [this](const QString &v) { setEmail(v); });
    text(m_nation, other.m_nation, labelOf(17), [this](const QString &v) { setNation(v); });

    if (other.m_birthday.isValid() && other.m_birthday != m_birthday) {
        // A birthday known only by its year is stored as 1 January of that year.
        const bool yearOnly = m_birthday == QDate(other.m_birthday.year(), 1, 1);
        if (!m_birthday.isValid() || yearOnly || overwrite) {
            m_birthday = other.m_birthday;
            changed = true;
        } else {
            const QLocale locale = QLocale::system();
            reportLine(report, AddressDB::labelText(AddressDB::LabelBorn), locale.toString(m_birthday, QLocale::ShortFormat),
                       locale.toString(other.m_birthday, QLocale::ShortFormat));
        }
    }
    // 0 means unknown: it never replaces a known gender, and a known one always replaces it.
    if (other.m_gender != 0 && other.m_gender != m_gender) {
        if (m_gender == 0 || overwrite) {
            m_gender = other.m_gender;
            changed = true;
        } else {
            reportLine(report, QStringLiteral("Geschlecht"), genderLetter(m_gender), genderLetter(other.m_gender));
        }
    }

    // These three labels are fixed texts, not AddressDB labels.
    text(m_language, other.m_language, [] { return QStringLiteral("Sprache:"); },
         [this](const QString &v) { setLanguage(v); });
    text(m_emergencyContact, other.m_emergencyContact, [] { return QStringLiteral("Notfall:"); },
         [this](const QString &v) { setEmergencyContact(v); });
    text(m_emergencyPhone, other.m_emergencyPhone, [] { return QStringLiteral("Notfall Tel,:"); },
         [this](const QString &v) { setEmergencyPhone(v); });
    // True when at least one field was taken; the differences reported do not count.
    return changed;
}
