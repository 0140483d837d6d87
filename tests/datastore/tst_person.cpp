/*
 * Checks Person: setters that simplify whitespace, splitting a full name, the display name in the
 * KesuProps name format, birthdays read from text and written out, and the plausibility flags set
 * by check. It also checks matching of persons through isSame, sameKey and isSimilar, equality and
 * clear, and merge, which takes another record's values or reports the differences. A FakeClock
 * made in initTestCase fixes the current time for the whole run. cleanup puts the global name
 * format back to 0 after each test, so a test that changes it cannot affect the next one.
 */
#include "kesuprops.h"
#include "person.h"
#include "tumocoretest.h"

namespace {
// Builds a person with the given names; the default QDate leaves the birthday invalid.
Person person(const QString &first, const QString &family, const QDate &birthday = QDate())
{
    Person p;
    p.setFirstName(first);
    p.setFamilyName(family);
    p.setBirthday(birthday);
    return p;
}
}

class TestPerson : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // The clock lives until every test has run, because the reference date for check is fixed once
    // per process.
    void cleanupTestCase() { delete clock; }
    // The name format is global, so a test that sets it would otherwise change the names every
    // later test sees.
    void cleanup() { KesuProps::setNameFormat(0); }

    void settersSimplify();
    void fullNameIsSplit_data();
    void fullNameIsSplit();
    void displayNameFollowsTheFormat_data();
    void displayNameFollowsTheFormat();
    void birthdayFromText_data();
    void birthdayFromText();
    void birthdayTextIsTheDateWrittenOut_data();
    void birthdayTextIsTheDateWrittenOut();
    void checkFlags_data();
    void checkFlags();
    void sameAndSimilar_data();
    void sameAndSimilar();
    void normalisedNameFollowsTheName();
    void equalityAndClear();
    void mergeTakesOrReports_data();
    void mergeTakesOrReports();
    void mergeOfAnotherPersonChangesNothing();

private:
    // The check's reference date is taken at the first check of the process.
    FakeClock *clock = nullptr;
};

void TestPerson::initTestCase()
{
    // 1 May 2026 makes 2026 the reference year used by the checkFlags rows.
    clock = new FakeClock(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
}

void TestPerson::settersSimplify()
{
    Person p;
    // A new person has a null first name, gender 0 and no birthday.
    QVERIFY(p.firstName().isNull());
    QCOMPARE(p.gender(), 0);
    QVERIFY(!p.birthday().isValid());
    QVERIFY(p.setFirstName(QStringLiteral("  Hans \t Peter ")));
    QCOMPARE(p.firstName(), QStringLiteral("Hans Peter"));
    // The setter stores "Li" but returns false, which matches the "short name" row of
    // fullNameIsSplit.
    QVERIFY(!p.setFamilyName(QStringLiteral(" Li ")));
    QCOMPARE(p.familyName(), QStringLiteral("Li"));
    p.setCity(QStringLiteral(" Bad   Nauheim\n"));
    QCOMPARE(p.city(), QStringLiteral("Bad Nauheim"));
}

void TestPerson::fullNameIsSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("result");
    // With a comma, the text before the first comma is the family name and the rest is the first
    // name.
    QTest::newRow("family first") << "Meier, Hans" << "Hans" << "Meier" << true;
    QTest::newRow("first first") << "Hans Meier" << "Hans" << "Meier" << true;
    // Without a comma, only the first word is the first name and the remaining words form the
    // family name.
    QTest::newRow("two first names, blanks") << "Hans Peter Meier" << "Hans" << "Peter Meier" << true;
    QTest::newRow("two first names, comma") << "Meier, Hans Peter" << "Hans Peter" << "Meier" << true;
    QTest::newRow("surrounding blanks") << "  Hans    Meier " << "Hans" << "Meier" << true;
    // A single word goes into the first name, the family name stays empty, and the call returns
    // false.
    QTest::newRow("one word") << "Meier" << "Meier" << "" << false;
    // Only the first comma splits; later commas stay in the first name.
    QTest::newRow("further commas") << "Meier, Hans, jun." << "Hans, jun." << "Meier" << true;
    QTest::newRow("short name") << "Li, Bo" << "Bo" << "Li" << false;
}

void TestPerson::fullNameIsSplit()
{
    QFETCH(QString, text);
    QFETCH(QString, first);
    QFETCH(QString, family);
    QFETCH(bool, result);
    Person p;
    QCOMPARE(p.setFullName(text), result);
    QCOMPARE(p.firstName(), first);
    QCOMPARE(p.familyName(), family);
}

void TestPerson::displayNameFollowsTheFormat_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("first name first") << "Hans" << "Meier" << 0 << "Hans Meier";
    QTest::newRow("family name first") << "Hans" << "Meier" << 1 << "Meier, Hans";
    // The separator stays even when the first name is empty, giving "Meier, " in format 1 and "
    // Meier" in format 0.
    QTest::newRow("no first name, format 1") << "" << "Meier" << 1 << "Meier, ";
    QTest::newRow("no first name, format 0") << "" << "Meier" << 0 << " Meier";
    QTest::newRow("no names") << "" << "" << 1 << "";
}

void TestPerson::displayNameFollowsTheFormat()
{
    QFETCH(QString, first);
    QFETCH(QString, family);
    QFETCH(int, format);
    QFETCH(QString, name);
    const Person p = person(first, family);
    QCOMPARE(p.formattedName(format), name);
    // Any nonzero format, 7 as well, gives the same result as format 1.
    QCOMPARE(p.formattedName(format == 0 ? 0 : 7), name);
    // name() takes the format from KesuProps instead of a parameter.
    KesuProps::setNameFormat(format);
    QCOMPARE(p.name(), name);
}

void TestPerson::birthdayFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("year");
    QTest::newRow("dotted") << "24.12.1990" << QDate(1990, 12, 24) << "24.12.1990" << "1990";
    QTest::newRow("iso") << "1990-12-24" << QDate(1990, 12, 24) << "24.12.1990" << "1990";
    QTest::newRow("digits") << "19901224" << QDate(1990, 12, 24) << "24.12.1990" << "1990";
    QTest::newRow("unreadable") << "bald" << QDate() << "" << "";
    // Without a year the text is not read at all, so the date is invalid and both texts are empty.
    QTest::newRow("two numbers") << "24.12" << QDate() << "" << "";
}

void TestPerson::birthdayTextIsTheDateWrittenOut_data()
{
    QTest::addColumn<QDate>("date");
    QTest::newRow("this century") << QDate(2026, 12, 31);
    QTest::newRow("single digits") << QDate(1905, 1, 2);
    QTest::newRow("year of three digits") << QDate(999, 10, 11);
    QTest::newRow("year of one digit") << QDate(5, 3, 7);
    // Years below 1000 and before year one must come out exactly as QDate writes them with
    // dd.MM.yyyy and yyyy.
    QTest::newRow("before year one") << QDate(-44, 3, 15);
}

void TestPerson::birthdayTextIsTheDateWrittenOut()
{
    QFETCH(QDate, date);
    Person p;
    p.setBirthday(date);
    QCOMPARE(p.birthdayText(true), date.toString(QStringLiteral("dd.MM.yyyy")));
    QCOMPARE(p.birthdayText(false), date.toString(QStringLiteral("yyyy")));
}

void TestPerson::birthdayFromText()
{
    QFETCH(QString, text);
    QFETCH(QDate, date);
    QFETCH(QString, full);
    QFETCH(QString, year);
    Person p;
    p.setBirthday(text);
    QCOMPARE(p.birthday(), date);
    QCOMPARE(p.birthdayText(true), full);
    QCOMPARE(p.birthdayText(false), year);
    // ageAt subtracts the years only: 24.12.1990 gives 2026 - 1990 = 36 on 1 January 2026,
    // although that year's birthday has not come yet, and -1 without a birthday.
    QCOMPARE(p.ageAt(QDate(2026, 1, 1)), date.isValid() ? 2026 - date.year() : -1);
}

void TestPerson::checkFlags_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QString>("nation");
    QTest::addColumn<int>("flags");
    // The reference year is 2026; only years count.
    QTest::newRow("fine") << "Eva" << QDate(1990, 6, 1) << 2 << "GER" << 0;
    // Year differences count: 2026 - 2023 = 3 passes, but 2026 - 2024 = 2 sets flag 0x02.
    QTest::newRow("three years") << "Eva" << QDate(2023, 12, 31) << 2 << "GER" << 0;
    QTest::newRow("two years") << "Eva" << QDate(2024, 1, 1) << 2 << "GER" << 0x02;
    // 2026 - 1926 = 100 passes, while 101 from 1925 sets 0x02.
    QTest::newRow("hundred years") << "Eva" << QDate(1926, 1, 1) << 2 << "GER" << 0;
    QTest::newRow("hundred and one") << "Eva" << QDate(1925, 12, 31) << 2 << "GER" << 0x02;
    // A missing birthday also sets 0x02.
    QTest::newRow("no birthday") << "Eva" << QDate() << 1 << "GER" << 0x02;
    // A one-letter first name sets 0x01.
    QTest::newRow("one letter") << "E" << QDate(1990, 6, 1) << 1 << "GER" << 0x01;
    // Gender 0 sets 0x04.
    QTest::newRow("no gender") << "Eva" << QDate(1990, 6, 1) << 0 << "GER" << 0x04;
    QTest::newRow("bad nation") << "Eva" << QDate(1990, 6, 1) << 2 << "DE" << 0x08;
    // Gender 3 sets 0x04 as well, so with an empty first name, no birthday and no nation all four
    // flags add up to 0x0f.
    QTest::newRow("everything") << "" << QDate() << 3 << "" << 0x0f;
}

void TestPerson::checkFlags()
{
    QFETCH(QString, first);
    QFETCH(QDate, birthday);
    QFETCH(int, gender);
    QFETCH(QString, nation);
    QFETCH(int, flags);
    Person p = person(first, QStringLiteral("Maier"), birthday);
    p.setGender(gender);
    p.setNation(nation);
    // check returns true exactly when no flag is set.
    QCOMPARE(p.check(), flags == 0);
    QCOMPARE(int(p.checkFlags()), flags);
}

void TestPerson::sameAndSimilar_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QDate>("birthdayA");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QDate>("birthdayB");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("similar");
    const QDate d1990(1990, 3, 4);
    QTest::newRow("identical") << "Hans Meier" << d1990 << "Hans Meier" << d1990 << true << true;
    // Birthdays in the same year count as the same, so 4 March and 9 September 1990 still match.
    QTest::newRow("comma form") << "Meier, Hans" << d1990 << "Hans Meier" << QDate(1990, 9, 9) << true << true;
    QTest::newRow("case") << "hans MEIER" << d1990 << "Hans Meier" << d1990 << true << true;
    // Case, hyphens and blanks are left out of the comparison.
    QTest::newRow("hyphen") << "Meier, Hans-Peter" << d1990 << "Meier, hanspeter" << d1990 << true << true;
    QTest::newRow("blank") << "Meier, Hans Peter" << d1990 << "Meier, Hans-Peter" << d1990 << true << true;
    // Swapped words still make the persons similar, but not the same.
    QTest::newRow("swapped") << "Hans Meier" << d1990 << "Meier Hans" << d1990 << false << true;
    // A name contained in the other is similar only.
    QTest::newRow("contained") << "Hans Meier-Schulz" << d1990 << "Hans Meier" << d1990 << false << true;
    QTest::newRow("other year") << "Hans Meier" << d1990 << "Hans Meier" << QDate(1991, 3, 4) << false << false;
    // One missing birthday blocks sameness but not similarity; two missing birthdays are the same.
    QTest::newRow("one without birthday") << "Hans Meier" << d1990 << "Hans Meier" << QDate() << false << true;
    QTest::newRow("both without birthday") << "Hans Meier" << QDate() << "Hans Meier" << QDate() << true << true;
    QTest::newRow("other person") << "Hans Meier" << d1990 << "Eva Maier" << d1990 << false << false;
    // A double quote and an apostrophe are compared alike.
    QTest::newRow("quote escaped alike") << "Hans O\"Neill" << d1990 << "Hans O'Neill" << d1990 << true << true;
    QTest::newRow("umlauts in other case") << "JÖRG ÄRGER" << d1990 << "jörg ärger" << d1990 << true << true;
    // The Kelvin sign folds to k, so "Kurz" matches "kurz".
    QTest::newRow("kelvin sign") << "Kai \u212Aurz" << d1990 << "Kai kurz" << d1990 << true << true;
    // Umlauts written out as oe or ue are not matched with the umlauts.
    QTest::newRow("umlaut spelled out") << "Jörg Müller" << d1990 << "Joerg Mueller" << d1990 << false << false;
}

void TestPerson::sameAndSimilar()
{
    QFETCH(QString, a);
    QFETCH(QDate, birthdayA);
    QFETCH(QString, b);
    QFETCH(QDate, birthdayB);
    QFETCH(bool, same);
    QFETCH(bool, similar);
    Person first;
    first.setFullName(a);
    first.setBirthday(birthdayA);
    Person second;
    second.setFullName(b);
    second.setBirthday(birthdayB);
    QCOMPARE(first.isSame(second), same);
    // Both directions are checked so that the relation stays symmetric.
    QCOMPARE(second.isSame(first), same);
    // Imports look persons up by the key: it must be shared exactly when they are the same.
    QCOMPARE(first.sameKey() == second.sameKey(), same);
    QCOMPARE(first.isSimilar(second), similar);
    QCOMPARE(second.isSimilar(first), similar);
}

void TestPerson::normalisedNameFollowsTheName()
{
    Person a = person(QStringLiteral("Hans"), QStringLiteral("Meier"));
    const Person b = person(QStringLiteral("Eva"), QStringLiteral("Maier"));
    QVERIFY(!a.isSame(b));
    // Setting the names one by one also updates what isSame compares.
    a.setFirstName(QStringLiteral("Eva"));
    a.setFamilyName(QStringLiteral("Maier"));
    QVERIFY(a.isSame(b));
    a.setFullName(QStringLiteral("Otto Huber"));
    QVERIFY(!a.isSimilar(b));
    a.clear();
    QVERIFY(a.isSimilar(b)); // empty names are contained in every name
}

void TestPerson::equalityAndClear()
{
    Person a = person(QStringLiteral("Hans"), QStringLiteral("Meier"), QDate(1990, 1, 2));
    a.setPhone(QStringLiteral("0711 1"));
    a.setGender(1);
    Person b = a;
    QVERIFY(a == b);
    // A change to the fax alone already makes the persons unequal.
    b.setFax(QStringLiteral("0711 2"));
    QVERIFY(a != b);
    b = a;
    b.setGender(2);
    QVERIFY(a != b);
    a.setNation(QStringLiteral("XX"));
    // Nation "XX" leaves flags set; clear resets every field but keeps those flags, as the next
    // lines show.
    a.check();
    const quint16 flags = a.checkFlags();
    a.clear();
    QVERIFY(a == Person());
    QCOMPARE(a.checkFlags(), flags);
}

void TestPerson::mergeTakesOrReports_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("report");
    // Without overwrite the own value stays and a line "<b>label</b>  own --> other<br>\n" is
    // appended to the report.
    QTest::newRow("phone kept") << "phone" << "0711 1" << "0711 2" << false << "0711 1" << false
                                << "<b>Tel.:</b>  0711 1 --> 0711 2<br>\n";
    QTest::newRow("phone overwritten") << "phone" << "0711 1" << "0711 2" << true << "0711 2" << true << "";
    // An empty own value is filled even without overwrite, and nothing is reported.
    QTest::newRow("empty phone filled") << "phone" << "" << "0711 2" << false << "0711 2" << true << "";
    // An empty value of the other is never taken, even with overwrite.
    QTest::newRow("empty other ignored") << "phone" << "0711 1" << "" << true << "0711 1" << false << "";
    QTest::newRow("city") << "city" << "Ulm" << "Neu-Ulm" << false << "Ulm" << false
                          << "<b>Ort:</b>  Ulm --> Neu-Ulm<br>\n";
    QTest::newRow("nation") << "nation" << "GER" << "AUT" << false << "GER" << false
                            << "<b>Nation</b>  GER --> AUT<br>\n";
    QTest::newRow("language") << "language" << "de" << "en" << false << "de" << false
                              << "<b>Sprache:</b>  de --> en<br>\n";
    QTest::newRow("emergency phone") << "emergencyPhone" << "1" << "2" << false << "1" << false
                                     << "<b>Notfall Tel,:</b>  1 --> 2<br>\n";
    // Gender is reported as a letter: 1 is m and 2 is w.
    QTest::newRow("gender") << "gender" << "1" << "2" << false << "1" << false
                            << "<b>Geschlecht</b>  m --> w<br>\n";
    // Own gender 0 takes the other's gender, while the other's 0 is ignored.
    QTest::newRow("gender set") << "gender" << "0" << "2" << false << "2" << true << "";
    QTest::newRow("gender ignored") << "gender" << "1" << "0" << true << "1" << false << "";
    // An own birthday on 1 January is replaced by the other's date in the same year without
    // overwrite, and nothing is reported.
    QTest::newRow("birth year replaced") << "birthday" << "1990-01-01" << "1990-07-08" << false << "1990-07-08"
                                         << true << "";
    // The birthday report uses placeholders, which are filled in below with the system locale's
    // short date format.
    QTest::newRow("birthday kept") << "birthday" << "1990-02-01" << "1990-07-08" << false << "1990-02-01" << false
                                   << "<b>geboren:</b>  %1 --> %2<br>\n";
    QTest::newRow("birthday overwritten") << "birthday" << "1990-02-01" << "1990-07-08" << true << "1990-07-08"
                                          << true << "";
    QTest::newRow("no other birthday") << "birthday" << "1990-02-01" << "" << true << "1990-02-01" << false << "";
}

void TestPerson::mergeTakesOrReports()
{
    QFETCH(QString, field);
    QFETCH(QString, own);
    QFETCH(QString, other);
    QFETCH(bool, overwrite);
    QFETCH(QString, result);
    QFETCH(bool, changed);
    QFETCH(QString, report);
    // Sets the field named by the row; gender is read as a number and the birthday as an ISO date.
    auto set = [&field](Person &p, const QString &value) {
        if (field == QLatin1String("phone"))
            p.setPhone(value);
        else if (field == QLatin1String("city"))
            p.setCity(value);
        else if (field == QLatin1String("nation"))
            p.setNation(value);
        else if (field == QLatin1String("language"))
            p.setLanguage(value);
        else if (field == QLatin1String("emergencyPhone"))
            p.setEmergencyPhone(value);
        else if (field == QLatin1String("gender"))
            p.setGender(value.toInt());
        else if (field == QLatin1String("birthday"))
            p.setBirthday(QDate::fromString(value, Qt::ISODate));
    };
    // Reads the field back as text; anything that is not one of the earlier fields is the birthday
    // in ISO form.
    auto get = [&field](const Person &p) -> QString {
        if (field == QLatin1String("phone"))
            return p.phone();
        if (field == QLatin1String("city"))
            return p.city();
        if (field == QLatin1String("nation"))
            return p.nation();
        if (field == QLatin1String("language"))
            return p.language();
        if (field == QLatin1String("emergencyPhone"))
            return p.emergencyPhone();
        if (field == QLatin1String("gender"))
            return QString::number(p.gender());
        return p.birthday().toString(Qt::ISODate);
    };
    Person mine = person(QStringLiteral("Hans"), QStringLiteral("Meier"));
    Person theirs = person(QStringLiteral("Hans"), QStringLiteral("Meier"));
    set(mine, own);
    set(theirs, other);
    // The expected report depends on the locale of the run, so it is built from the same QLocale
    // formatting.
    if (report.contains(QLatin1String("%1"))) {
        const QLocale locale = QLocale::system();
        report = report.arg(locale.toString(mine.birthday(), QLocale::ShortFormat),
                            locale.toString(theirs.birthday(), QLocale::ShortFormat));
    }
    // The "vorher " prefix shows that merge appends to the report instead of replacing it.
    QString text = QStringLiteral("vorher ");
    QCOMPARE(mine.merge(theirs, overwrite, &text), changed);
    QCOMPARE(get(mine), result);
    QCOMPARE(text, QStringLiteral("vorher ") + report);
    // Without a report text nothing is reported, and the same is taken.
    Person again = person(QStringLiteral("Hans"), QStringLiteral("Meier"));
    set(again, own);
    QCOMPARE(again.merge(theirs, overwrite, nullptr), changed);
    QCOMPARE(get(again), result);
}

void TestPerson::mergeOfAnotherPersonChangesNothing()
{
    Person mine = person(QStringLiteral("Hans"), QStringLiteral("Meier"), QDate(1990, 1, 1));
    const Person before = mine;
    Person other = person(QStringLiteral("Eva"), QStringLiteral("Maier"), QDate(1990, 5, 5));
    other.setPhone(QStringLiteral("0711"));
    QString report = QStringLiteral("x");
    // The names differ, so merge returns false, changes nothing even with overwrite and leaves the
    // report as it was.
    QVERIFY(!mine.merge(other, true, &report));
    QVERIFY(mine == before);
    QCOMPARE(report, QStringLiteral("x"));
}

TUMO_CORE_TEST_MAIN(TestPerson)
#include "tst_person.moc"
