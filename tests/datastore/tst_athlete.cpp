/*
 * Tests the athlete record against a real database file. It covers role letters and their bits,
 * completeness check flags, matching and merging of duplicates, equality, storage round trips, and
 * filtered and ordered selection. It also covers the forms the Jahrgang birthday column can take,
 * the id rules of select, update and remove, and the upgrade of an older sportler table. Each slot
 * runs between init, which opens athletes.ldb and creates the table, and cleanup, which closes it.
 * Data-driven slots take their rows from the matching _data method.
 */
#include "athlete.h"
#include "datehelpers.h"
#include "expandedathlete.h"
#include "registerfixtures.h"
#include "tumocoretest.h"

#include <climits>

using fixtures::rawExec;
using fixtures::rawRows;

namespace {
// Builds an athlete with only names and a club set; the club defaults to 1, so helper calls
// without a club land in the same club, which the matching and merging tests rely on.
Athlete athlete(const QString &first, const QString &family, int club = 1)
{
    Athlete a;
    a.setFirstName(first);
    a.setFamilyName(family);
    a.setClubId(club);
    return a;
}

// Creates the sportler table in its older twelve-column form, without Nation, Language, POC,
// EmergencyPhone and Attributes, and fills two rows: one with a bare birth year and a licence, one
// with Jahrgang 0, so the upgrade test can check both birthday forms afterwards.
const char *const oldSportler =
    "CREATE TABLE sportler ( Verein INTEGER,ID INTEGER PRIMARY KEY,Jahrgang INTEGER,Lizense VARCHAR(12),"
    "Vorname VARCHAR(32),Nachname  VARCHAR(32),m_w CHAR,PLZ VARCHAR(10),Ort VARCHAR(32),Str VARCHAR(32),"
    "Tel VARCHAR(32),Email VARCHAR(64) );"
    "INSERT INTO sportler VALUES (3, 1, 1987, '10012345678', 'Eva', 'Maier', 'w', '', '', '', '', '');"
    "INSERT INTO sportler VALUES (3, 2, 0, '', 'Otto', 'Huber', 'm', '', '', '', '', '');";
}

class TestAthlete : public QObject
{
    Q_OBJECT

private slots:
    // The fixed clock is made once for the whole run and deleted after the last slot, so
    // cleanupTestCase relies on initTestCase having run.
    void initTestCase() { clock = new FakeClock(QDateTime(QDate(2026, 5, 1), QTime(10, 0))); }
    void cleanupTestCase() { delete clock; }
    void init();
    void cleanup() { db.close(); }

    void roleLetters_data();
    void roleLetters();
    void checkFlags_data();
    void checkFlags();
    void differentClubsAreNeverAlike();
    void listFindsSameThenAsksAboutSimilar();
    void mergeTakesLicenceAndAddsRoles_data();
    void mergeTakesLicenceAndAddsRoles();
    void equalityCoversTheRecordFields();
    void roundTripKeepsTextsAsTyped();
    void filterValuesMatchOnlyThemselves_data();
    void filterValuesMatchOnlyThemselves();
    void rolesAndOrder();
    void birthdayColumnForms_data();
    void birthdayColumnForms();
    void birthdaysAtTheEndsOfTheCalendarAgeWithoutWrapping_data();
    void birthdaysAtTheEndsOfTheCalendarAgeWithoutWrapping();
    void selectByIdNeedsAPositiveId();
    void updateWithoutIdSetsError9();
    void removeNeedsAnId();
    void olderTableIsUpgradedOnce();

private:
    // Owned by the test object: created in initTestCase and deleted in cleanupTestCase.
    FakeClock *clock = nullptr;
    // Connection shared by all slots; init opens it before each slot and cleanup closes it after.
    KesuDB db;
};

// A failed open or table creation aborts the slot before its body runs.
void TestAthlete::init()
{
    QVERIFY(fixtures::openPlain(db, QStringLiteral("athletes.ldb")));
    QVERIFY(Athlete::createTable(&db));
}

// The rows imply A is 1, C is 2, R is 4 and F is 8. Letters are written in the fixed order ACRF
// whatever the input order, and parsing skips lowercase letters, dashes and any other character,
// so "x-C-a-F-R-A" still reads as 15.
void TestAthlete::roleLetters_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<QString>("read");
    QTest::addColumn<int>("readBits");
    QTest::newRow("athlete and responsible") << 5 << "AR" << "AR" << 5;
    QTest::newRow("any order") << 13 << "ARF" << "RFA" << 13;
    QTest::newRow("all") << 15 << "ACRF" << "x-C-a-F-R-A" << 15;
    QTest::newRow("lower case ignored") << 0 << "" << "acrf" << 0;
}

void TestAthlete::roleLetters()
{
    QFETCH(int, bits);
    QFETCH(QString, letters);
    QFETCH(QString, read);
    QFETCH(int, readBits);
    QCOMPARE(Athlete::attributesText(bits), letters);
    Athlete a;
    a.setAttributeBits(bits);
    QCOMPARE(a.attributesText(), letters);
    a.setAttributes(read);
    QCOMPARE(a.attributes(), readBits);
    // Responsible is expected whenever bit 4 or bit 8 is set, so both R and F count.
    QCOMPARE(a.isResponsible(), bool(readBits & 12));
}

// The flags column is the expected checkFlags value: 0x20 for a commissaire without UCI-ID and for
// an athlete whose licence starts with GER, 0x40 for a contact without e-mail, 0x06 for an athlete
// lacking birthday and gender, and 0x10 for club 0. A responsible person passes with only an
// e-mail address.
void TestAthlete::checkFlags_data()
{
    QTest::addColumn<int>("roles");
    QTest::addColumn<QString>("licence");
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("birthdayAndGender");
    QTest::addColumn<int>("club");
    QTest::addColumn<int>("flags");
    QTest::newRow("complete athlete") << 1 << "10012345678" << "" << true << 3 << 0;
    QTest::newRow("commissaire without UCI-ID") << 2 << "" << "" << true << 3 << 0x20;
    QTest::newRow("athlete with national licence") << 1 << "GER12345678" << "" << true << 3 << 0x20;
    QTest::newRow("responsible, little data") << 4 << "" << "a@b.de" << false << 3 << 0;
    QTest::newRow("contact without e-mail") << 8 << "" << "" << false << 3 << 0x40;
    QTest::newRow("athlete without birthday") << 1 << "10012345678" << "" << false << 3 << 0x06;
    QTest::newRow("no club") << 4 << "" << "a@b.de" << true << 0 << 0x10;
}

void TestAthlete::checkFlags()
{
    QFETCH(int, roles);
    QFETCH(QString, licence);
    QFETCH(QString, email);
    QFETCH(bool, birthdayAndGender);
    QFETCH(int, club);
    QFETCH(int, flags);
    Athlete a = athlete(QStringLiteral("Eva"), QStringLiteral("Maier"), club);
    a.setNation(QStringLiteral("GER"));
    a.setAttributeBits(roles);
    a.setUciId(licence);
    a.setEmail(email);
    if (birthdayAndGender) {
        a.setBirthday(QDate(1990, 5, 5));
        a.setGender(2);
    }
    // check() must succeed exactly when no flag is set.
    QCOMPARE(a.check(), flags == 0);
    QCOMPARE(int(a.checkFlags()), flags);
}

// Same names in different clubs are neither the same nor similar as athletes, though the Person
// base comparison alone calls them the same. Merging such a record must fail, leave the copy
// untouched and write no report, even though the other record has a phone number to offer.
void TestAthlete::differentClubsAreNeverAlike()
{
    const Athlete a = athlete(QStringLiteral("Eva"), QStringLiteral("Maier"), 1);
    Athlete b = athlete(QStringLiteral("Eva"), QStringLiteral("Maier"), 2);
    QVERIFY(!a.isSame(b));
    QVERIFY(!a.isSimilar(b));
    QVERIFY(static_cast<const Person &>(a).isSame(b));
    b.setPhone(QStringLiteral("0711"));
    QString report;
    Athlete c = a;
    QVERIFY(!c.merge(b, true, &report));
    QVERIFY(c == a);
    QVERIFY(report.isEmpty());
    // Moving b into the same club is enough for isSame, so the differing phone number plays no
    // part in it.
    b.setClubId(1);
    QVERIFY(a.isSame(b));
}

// With true as second argument, find first looks for a same entry without asking: case and a
// hyphen against a space do not matter. Swapped names only count as similar, which raises one
// question, and the yes queued in answers makes find return the stored id. A different club gives
// 0.
void TestAthlete::listFindsSameThenAsksAboutSimilar()
{
    KesuDBList<Athlete> list;
    Athlete stored = athlete(QStringLiteral("Hans-Peter"), QStringLiteral("Meier"));
    stored.setId(3);
    list << stored;
    Athlete other = athlete(QStringLiteral("Eva"), QStringLiteral("Maier"));
    other.setId(4);
    list << other;
    ScriptedQuestions questions;
    QCOMPARE(list.find(athlete(QStringLiteral("hans peter"), QStringLiteral("MEIER")), true), 3);
    QVERIFY(questions.asked.isEmpty());
    questions.answers << true;
    QCOMPARE(list.find(athlete(QStringLiteral("Meier"), QStringLiteral("Hans")), true), 3);
    QCOMPARE(questions.asked.size(), 1);
    // The question carries the record kind, the searched record as first then family name, and the
    // stored entry's name.
    QCOMPARE(questions.asked.last().kind, QStringLiteral("Sportler"));
    QCOMPARE(questions.asked.last().record, QStringLiteral("Meier Hans"));
    QCOMPARE(questions.asked.last().entry, QStringLiteral("Hans-Peter Meier"));
    QCOMPARE(list.find(athlete(QStringLiteral("Hans-Peter"), QStringLiteral("Meier"), 2), true), 0);
}

// A differing licence is kept and only reported without overwrite, and an empty one is filled.
// Differing roles are only reported without overwrite and OR-ed with it, e.g. 5 | 2 = 7, and are
// taken outright when the own record has none. changed is the expected merge result.
void TestAthlete::mergeTakesLicenceAndAddsRoles_data()
{
    QTest::addColumn<QString>("ownLicence");
    QTest::addColumn<int>("ownRoles");
    QTest::addColumn<QString>("otherLicence");
    QTest::addColumn<int>("otherRoles");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("licence");
    QTest::addColumn<int>("roles");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("report");
    QTest::newRow("licence kept, reported") << "10012345678" << 1 << "10087654321" << 1 << false << "10012345678" << 1
                                            << false << "<b>UCI-ID:</b>  10012345678 --> 10087654321<br>\n";
    QTest::newRow("licence taken into empty") << "" << 1 << "10087654321" << 1 << false << "10087654321" << 1 << true
                                              << "";
    QTest::newRow("other without licence") << "10012345678" << 1 << "" << 1 << true << "10012345678" << 1 << false
                                           << "";
    QTest::newRow("roles reported") << "" << 1 << "" << 2 << false << "" << 1 << false
                                    << "<b>Eigenschaften:</b>  1 --> 2<br>\n";
    QTest::newRow("roles added, never removed") << "" << 5 << "" << 2 << true << "" << 7 << true << "";
    QTest::newRow("roles into none") << "" << 0 << "" << 4 << false << "" << 4 << true << "";
}

void TestAthlete::mergeTakesLicenceAndAddsRoles()
{
    QFETCH(QString, ownLicence);
    QFETCH(int, ownRoles);
    QFETCH(QString, otherLicence);
    QFETCH(int, otherRoles);
    QFETCH(bool, overwrite);
    QFETCH(QString, licence);
    QFETCH(int, roles);
    QFETCH(bool, changed);
    QFETCH(QString, report);
    Athlete mine = athlete(QStringLiteral("Eva"), QStringLiteral("Maier"));
    mine.setUciId(ownLicence);
    mine.setAttributeBits(ownRoles);
    mine.setId(4);
    Athlete theirs = athlete(QStringLiteral("Eva"), QStringLiteral("Maier"));
    theirs.setUciId(otherLicence);
    theirs.setAttributeBits(otherRoles);
    theirs.setId(9);
    QString text;
    QCOMPARE(mine.merge(theirs, overwrite, &text), changed);
    QCOMPARE(mine.uciId(), licence);
    QCOMPARE(mine.attributes(), roles);
    QCOMPARE(text, report);
    // Merging never replaces the own id with the other record's id 9.
    QCOMPARE(mine.id(), 4);
}

// Id, UCI-ID, roles and street each take part in ==, and clear() returns a record to the default
// state.
void TestAthlete::equalityCoversTheRecordFields()
{
    Athlete a = athlete(QStringLiteral("Eva"), QStringLiteral("Maier"));
    a.setId(3);
    a.setUciId(QStringLiteral("10012345678"));
    a.setAttributeBits(1);
    Athlete b = a;
    QVERIFY(a == b);
    b.setAttributeBits(3);
    QVERIFY(a != b);
    b = a;
    b.setId(4);
    QVERIFY(a != b);
    b = a;
    b.setUciId(QStringLiteral("10012345679"));
    QVERIFY(a != b);
    b = a;
    b.setStreet(QStringLiteral("Hauptstr. 1"));
    QVERIFY(a != b);
    a.clear();
    QVERIFY(a == Athlete());
}

// Texts with quotes, an ampersand, a semicolon and a backslash must be stored and read back
// unchanged. The test relies only on insert returning the new row id and writing it into the
// record, not on the preset id 55.
void TestAthlete::roundTripKeepsTextsAsTyped()
{
    Athlete a = athlete(QStringLiteral("Jörg \"Jojo\""), QStringLiteral("Müller & Söhne; \\x"), 7);
    a.setBirthday(QDate(1988, 2, 29));
    a.setGender(1);
    a.setUciId(QStringLiteral("10012345678"));
    a.setZip(QStringLiteral("70173"));
    a.setCity(QStringLiteral("Stuttgart"));
    a.setStreet(QStringLiteral("Königstr. 1"));
    a.setPhone(QStringLiteral("0711 123"));
    a.setEmail(QStringLiteral("j@example.org"));
    a.setNation(QStringLiteral("GER"));
    a.setLanguage(QStringLiteral("Deutsch"));
    a.setEmergencyContact(QStringLiteral("Anna"));
    a.setEmergencyPhone(QStringLiteral("0711 999"));
    a.setAttributeBits(Athlete::RoleAthlete | Athlete::RoleResponsible);
    a.setId(55);
    const int id = a.insert(&db);
    QVERIFY(id > 0);
    QCOMPARE(a.id(), id);

    Athlete back;
    QVERIFY(Athlete::selectById(&db, back, id));
    QVERIFY(back == a);
    QCOMPARE(back.familyName(), QStringLiteral("Müller & Söhne; \\x"));
    // Reading the file directly shows the stored forms: gender 1 as m, role bits as the letters
    // AR, and the birthday as its dateToDb number in Jahrgang.
    const QList<QStringList> raw = rawRows(db.path(), "SELECT Vorname, m_w, Attributes, Jahrgang FROM sportler;");
    QCOMPARE(raw.value(0), (QStringList{QStringLiteral("Jörg \"Jojo\""), QStringLiteral("m"),
                                        QStringLiteral("AR"), QString::number(dateToDb(QDate(1988, 2, 29)))}));

    back.setCity(QStringLiteral("Ulm"));
    QVERIFY(back.update(&db));
    Athlete again;
    QVERIFY(Athlete::selectById(&db, again, id));
    QCOMPARE(again.city(), QStringLiteral("Ulm"));
    KesuDBList<Athlete> all;
    // A null filter with role 0 and order 0 lists every row.
    QVERIFY(Athlete::select(&db, all, nullptr, 0, 0));
    QCOMPARE(all.size(), 1);
}

// Family names that look like SQL, name a column or hold an ampersand must be compared as plain
// values.
void TestAthlete::filterValuesMatchOnlyThemselves_data()
{
    QTest::addColumn<QString>("family");
    QTest::newRow("quote trick") << "x\" OR \"1\"=\"1";
    QTest::newRow("column name") << "Nachname";
    QTest::newRow("apostrophe trick") << "x' OR '1'='1";
    QTest::newRow("ampersand") << "Müller & Söhne";
}

void TestAthlete::filterValuesMatchOnlyThemselves()
{
    QFETCH(QString, family);
    Athlete other = athlete(QStringLiteral("Eva"), QStringLiteral("Maier"));
    QVERIFY(other.insert(&db) > 0);
    Athlete odd = athlete(QStringLiteral("Eva"), family);
    const int id = odd.insert(&db);
    QVERIFY(id > 0);
    Athlete filter;
    filter.setFamilyName(family);
    KesuDBList<Athlete> found;
    QVERIFY(Athlete::select(&db, found, &filter, 0, 0));
    // Only the odd row may match; the Maier row inserted before it must not.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().id(), id);
    QCOMPARE(found.first().familyName(), family);
}

// Three athletes in two clubs let one slot check role filters, ordering by family name and by
// club, and filter records where only the fields set restrict the result.
void TestAthlete::rolesAndOrder()
{
    Athlete a = athlete(QStringLiteral("Anna"), QStringLiteral("Zeller"), 7);
    a.setAttributeBits(Athlete::RoleAthlete);
    a.insert(&db);
    Athlete c = athlete(QStringLiteral("Carl"), QStringLiteral("Adler"), 7);
    c.setAttributeBits(Athlete::RoleCommissaire | Athlete::RoleAthlete);
    c.setGender(1);
    c.insert(&db);
    Athlete f = athlete(QStringLiteral("Fritz"), QStringLiteral("Berg"), 8);
    f.setAttributeBits(Athlete::RoleContact);
    f.insert(&db);

    // Collects family names in result order. The select return value is ignored, so a failed
    // select shows up as an empty list.
    auto names = [this](int role, const Athlete *filter, int order) {
        KesuDBList<Athlete> out;
        Athlete::select(&db, out, filter, role, order);
        QStringList result;
        for (const Athlete &p : qAsConst(out))
            result << p.familyName();
        return result;
    };
    QCOMPARE(names(1, nullptr, Athlete::ByFamilyName), (QStringList{"Adler", "Zeller"}));
    QCOMPARE(names(2, nullptr, 0), QStringList{"Adler"});
    // The responsible role finds the letter R only: a contact marked F alone is not listed.
    QCOMPARE(names(4, nullptr, 0), QStringList());
    // Ordered by club, Berg of club 8 comes after both club 7 rows.
    QCOMPARE(names(0, nullptr, Athlete::ByClub).last(), QStringLiteral("Berg"));
    Athlete ofClub;
    ofClub.setClubId(7);
    QCOMPARE(names(0, &ofClub, Athlete::ByFamilyName), (QStringList{"Adler", "Zeller"}));
    Athlete men;
    men.setGender(1);
    // Only Adler has gender 1 set; the others keep the default and are left out.
    QCOMPARE(names(0, &men, 0), QStringList{"Adler"});
}

// Jahrgang holds either a bare birth year, read as the first of January, 0 or NULL for no
// birthday, or a dateToDb value. That value must also work before 1970 and after 2038.
void TestAthlete::birthdayColumnForms_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDate>("birthday");
    QTest::newRow("old birth year") << "1987" << QDate(1987, 1, 1);
    QTest::newRow("zero") << "0" << QDate();
    QTest::newRow("null") << "NULL" << QDate();
    QTest::newRow("noon of a day") << QString::number(dateToDb(QDate(1990, 12, 24))) << QDate(1990, 12, 24);
    QTest::newRow("before 1970") << QString::number(dateToDb(QDate(1955, 3, 1))) << QDate(1955, 3, 1);
    QTest::newRow("after 2038") << QString::number(dateToDb(QDate(2040, 7, 9))) << QDate(2040, 7, 9);
}

void TestAthlete::birthdayColumnForms()
{
    QFETCH(QString, stored);
    QFETCH(QDate, birthday);
    // The stored text goes into the statement as is, so NULL arrives as an SQL null, not as a
    // string.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO sportler (Verein, ID, Jahrgang, Vorname, Nachname) "
                                   "VALUES (1, 1, %1, 'Eva', 'Maier');").arg(stored)));
    Athlete a;
    QVERIFY(Athlete::selectById(&db, a, 1));
    QCOMPARE(a.birthday(), birthday);
    // Written back, a missing birthday is 0 and a known one survives.
    QVERIFY(a.update(&db));
    Athlete b;
    QVERIFY(Athlete::selectById(&db, b, 1));
    QCOMPARE(b.birthday(), birthday);
    if (!birthday.isValid())
        QCOMPARE(rawRows(db.path(), "SELECT Jahrgang FROM sportler;").value(0).value(0), QStringLiteral("0"));
}

void TestAthlete::birthdaysAtTheEndsOfTheCalendarAgeWithoutWrapping_data()
{
    QTest::addColumn<QDate>("birthday");
    QTest::addColumn<int>("age");
    // The first and the last day a date holds: their years are the ends of an int.
    const QDate first = QDate::fromJulianDay(Q_INT64_C(-784350574879));
    const QDate last = QDate::fromJulianDay(Q_INT64_C(784354017364));
    // The earliest date gives the largest int age and the latest the most negative, 2026 minus
    // INT_MAX, instead of an overflowing value.
    QTest::newRow("first day") << first << INT_MAX;
    QTest::newRow("last day") << last << 2026 - INT_MAX;
}

// A stored number of seconds reads as a birthday in any year a date can hold; the age a
// check computes from it must not wrap round.
void TestAthlete::birthdaysAtTheEndsOfTheCalendarAgeWithoutWrapping()
{
    QFETCH(QDate, birthday);
    QFETCH(int, age);
    QVERIFY(birthday.isValid());
    // Gender and nation are filled in, so the row is complete apart from the birthday under test.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO sportler (Verein, ID, Jahrgang, Vorname, Nachname, m_w, Nation) "
                                   "VALUES (1, 1, ?, 'Eva', 'Maier', 'w', 'GER');"),
                    {dateToDb(birthday)}));
    Athlete a;
    QVERIFY(Athlete::selectById(&db, a, 1));
    QCOMPARE(a.birthday(), birthday);
    QCOMPARE(a.ageAt(QDate(2026, 5, 1)), age);
    // Only those who take part in a match are asked for their birthday.
    a.setAttributeBits(Athlete::RoleAthlete);
    QVERIFY(!a.check());
    // Only the BadBirthday bit is compared, so other flags may be set alongside it.
    QCOMPARE(a.checkFlags() & Person::BadBirthday, int(Person::BadBirthday));
}

// Zero, negative and unknown ids all fail without touching the output record.
void TestAthlete::selectByIdNeedsAPositiveId()
{
    Athlete a = athlete(QStringLiteral("Eva"), QStringLiteral("Maier"));
    QVERIFY(a.insert(&db) > 0);
    Athlete out = athlete(QStringLiteral("Un"), QStringLiteral("Changed"));
    QVERIFY(!Athlete::selectById(&db, out, 0));
    QVERIFY(!Athlete::selectById(&db, out, -1));
    QVERIFY(!Athlete::selectById(&db, out, 99));
    QCOMPARE(out.familyName(), QStringLiteral("Changed"));
}

// Update without an id fails with lastError 9 and must not fall back to inserting a row.
void TestAthlete::updateWithoutIdSetsError9()
{
    Athlete a = athlete(QStringLiteral("Eva"), QStringLiteral("Maier"));
    QVERIFY(!a.update(&db));
    QCOMPARE(a.lastError(), 9);
    QCOMPARE(db.count("sportler"), 0);
}

// remove with id 0 deletes nothing. removeAll empties the table again after a fresh insert.
void TestAthlete::removeNeedsAnId()
{
    Athlete a = athlete(QStringLiteral("Eva"), QStringLiteral("Maier"));
    const int id = a.insert(&db);
    QVERIFY(!Athlete::remove(&db, 0));
    QCOMPARE(db.count("sportler"), 1);
    QVERIFY(Athlete::remove(&db, id));
    QCOMPARE(db.count("sportler"), 0);
    a.insert(&db);
    QVERIFY(Athlete::removeAll(&db));
    QCOMPARE(db.count("sportler"), 0);
}

// The shared connection is closed first, so the old table can be written to a fresh file before
// the database opens it.
void TestAthlete::olderTableIsUpgradedOnce()
{
    db.close();
    const QString path = fixtures::fresh(QStringLiteral("old-athletes.ldb"));
    QVERIFY(rawExec(path, oldSportler));
    QVERIFY(db.open(path));
    // createTable on the old layout upgrades it and leaves exactly one notice, titled Sportler
    // Daten.
    QVERIFY(Athlete::createTable(&db));
    const QList<KesuNotice> notices = db.takeNotices();
    QCOMPARE(notices.size(), 1);
    QCOMPARE(notices.first().title, QStringLiteral("Sportler Daten"));
    QVERIFY(notices.first().text.startsWith(QStringLiteral("Das Datenfeld <b>Sportler</b> wurde verallgemeinert")));

    KesuDBResult columns;
    QVERIFY(db.columns("sportler", &columns));
    // The five new columns follow the twelve old ones in this order.
    QCOMPARE(columns.columns.mid(12), (QStringList{"Nation", "Language", "POC", "EmergencyPhone", "Attributes"}));
    KesuDBList<Athlete> all;
    // Both old rows count as athletes after the upgrade. By family name, Huber, whose Jahrgang 0
    // gives no birthday, comes before Maier, whose 1987 reads as the first of January.
    QVERIFY(Athlete::select(&db, all, nullptr, Athlete::RoleAthlete, Athlete::ByFamilyName));
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.at(1).birthday(), QDate(1987, 1, 1));
    QVERIFY(!all.at(0).birthday().isValid());

    // A second upgrade must still succeed but find nothing to change and raise no notice.
    QVERIFY(Athlete::alterTable(&db));
    QVERIFY(db.takeNotices().isEmpty());
}

TUMO_CORE_TEST_MAIN(TestAthlete)
#include "tst_athlete.moc"
