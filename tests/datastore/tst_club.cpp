/*
 * Exercises Club, a named record with a nested contact person and a logo, both in memory and
 * against a database file. init opens the file and creates the club table before every test, and
 * cleanup closes it and resets the global name format, so one test's settings cannot reach the
 * next. The in-memory tests cover name tidying, same and similar name matching, equality, and
 * merge with its HTML change report. The storage tests cover insert, select, update, remove,
 * filtering, ordering, reading older contact texts and older table layouts, and the stored form of
 * the logo.
 */
#include "blobhelpers.h"
#include "club.h"
#include "kesuprops.h"
#include "registerfixtures.h"
#include "tumocoretest.h"

using fixtures::rawExec;
using fixtures::rawRows;

namespace {
// Builds an unsaved club with only the name set, so every other field keeps the defaults that
// newClubIsClearedWithContactRole checks.
Club club(const QString &name)
{
    Club c;
    c.setName(name);
    return c;
}
}

class TestClub : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newClubIsClearedWithContactRole();
    void sameAndSimilarNames_data();
    void sameAndSimilarNames();
    void listFindsTheSameName();
    void equalityLooksAtContactNameOnly();
    void mergeTakesOrReports_data();
    void mergeTakesOrReports();
    void mergeReportsTheContact();
    void mergeOfAnotherClubDoesNothing();
    void roundTripKeepsTextsAndLogo();
    void contactNameSurvivesTheNameFormat_data();
    void contactNameSurvivesTheNameFormat();
    void olderContactTextsStayReadable_data();
    void olderContactTextsStayReadable();
    void filterValuesMatchOnlyThemselves_data();
    void filterValuesMatchOnlyThemselves();
    void selectOrders();
    void selectByIdAndRemove();
    void updateWithoutIdSetsError9();
    void olderTableGetsNationAndLogo();

private:
    // Shared by all tests; counts such as the three rows expected in selectOrders assume each test
    // starts with an empty club table.
    KesuDB db;
};

void TestClub::init()
{
    QVERIFY(fixtures::openPlain(db, QStringLiteral("clubs.ldb")));
    // Run after every open; olderTableGetsNationAndLogo shows the same call also adds the newer
    // columns to an older table.
    QVERIFY(Club::createTable(&db));
}

void TestClub::cleanup()
{
    db.close();
    // The name format is global state that contactNameSurvivesTheNameFormat changes, so it is put
    // back to 0 after every test.
    KesuProps::setNameFormat(0);
}

void TestClub::newClubIsClearedWithContactRole()
{
    Club c;
    QCOMPARE(c.id(), 0);
    QVERIFY(c.name().isNull());
    QVERIFY(c.logo().isEmpty());
    // A new club's contact carries exactly the contact role and no other attribute bits.
    QCOMPARE(c.contact().attributes(), int(Athlete::RoleContact));
    QVERIFY(c.contact().isContact());
    // setName trims the ends and collapses inner runs of spaces, so the padded text becomes "RV
    // Musterstadt".
    c.setName(QStringLiteral("  RV   Musterstadt "));
    QCOMPARE(c.name(), QStringLiteral("RV Musterstadt"));
    c.contact().setPhone(QStringLiteral("1"));
    // clear empties the contact's fields but gives the contact its role back, as the last check
    // shows.
    c.clear();
    QVERIFY(c.contact().phone().isEmpty());
    QCOMPARE(c.contact().attributes(), int(Athlete::RoleContact));
}

// same means equal after normalising, and similar also allows one name inside the other or enough
// shared 3-grams; the rows expect digits such as a year, letter case, and double versus single
// quotes to be ignored, and the rows named for exactly 80 % and 70 % to be not similar.
void TestClub::sameAndSimilarNames_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("similar");
    QTest::newRow("digits and dots") << "RSV Blau-Weiss 1923 e.V." << "RSV Blau-Weiss e.V." << true << true;
    QTest::newRow("case") << "rv musterstadt" << "RV MUSTERSTADT" << true << true;
    QTest::newRow("contained") << "Blau-Weiss" << "RSV Blau-Weiss" << false << true;
    QTest::newRow("3-grams above 80 %") << "RSV Blau-Weiss Gärtringen" << "RSV Blau-Weiß Gärtringen" << false << true;
    QTest::newRow("3-grams at 80 %") << "RV Musterstadt" << "RC Musterstadt" << false << false;
    QTest::newRow("3-grams at 70 %") << "SV Kemnat" << "RV Kemnat" << false << false;
    QTest::newRow("other club") << "RV Musterstadt" << "RV Beispielheim" << false << false;
    QTest::newRow("quote and apostrophe") << "RV \"Adler\"" << "RV 'Adler'" << true << true;
}

void TestClub::sameAndSimilarNames()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, same);
    QFETCH(bool, similar);
    Club first = club(a);
    const Club second = club(b);
    // Each comparison is checked in both directions, so neither test may depend on which club is
    // the caller.
    QCOMPARE(first.isSameName(second), same);
    QCOMPARE(second.isSameName(first), same);
    QCOMPARE(first.isSimilar(second), similar);
    QCOMPARE(second.isSimilar(first), similar);
    // The cached comparison form always follows the name.
    first.setName(b);
    QVERIFY(first.isSameName(second));
}

// KesuDBList::find returns the id of the matching entry, or 0 when nothing matches; its second
// argument decides whether a merely similar entry is offered to the user.
void TestClub::listFindsTheSameName()
{
    KesuDBList<Club> list;
    Club stored = club(QStringLiteral("RSV Blau-Weiss 1923 e.V."));
    stored.setId(4);
    list << stored;
    Club other = club(QStringLiteral("RV Beispielheim"));
    other.setId(5);
    list << other;
    // Without asking, the name that differs only by its year is found as the same club (id 4),
    // while the contained name "Blau-Weiss" finds nothing (0).
    QCOMPARE(list.find(club(QStringLiteral("RSV Blau-Weiss e.V.")), false), 4);
    QCOMPARE(list.find(club(QStringLiteral("Blau-Weiss")), false), 0);
    // ScriptedQuestions supplies the queued answer true and records each question asked; the
    // checks below expect exactly one question, naming the kind, the searched name and the stored
    // entry's name.
    ScriptedQuestions questions;
    questions.answers << true;
    QCOMPARE(list.find(club(QStringLiteral("Blau-Weiss")), true), 4);
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.last().kind, QStringLiteral("Verein"));
    QCOMPARE(questions.asked.last().record, QStringLiteral("Blau-Weiss"));
    QCOMPARE(questions.asked.last().entry, QStringLiteral("RSV Blau-Weiss 1923 e.V."));
}

void TestClub::equalityLooksAtContactNameOnly()
{
    // Equality covers the name, the logo, the number and the contact's name, but not other contact
    // fields such as the phone.
    Club a = club(QStringLiteral("RV Musterstadt"));
    a.contact().setFullName(QStringLiteral("Hans Meier"));
    a.setLogo(fixtures::pngBytes(Qt::red));
    Club b = a;
    QVERIFY(a == b);
    // A different phone alone leaves the clubs equal.
    b.contact().setPhone(QStringLiteral("0711"));
    QVERIFY(a == b);
    // A different first name of the contact makes them unequal.
    b.contact().setFirstName(QStringLiteral("Eva"));
    QVERIFY(a != b);
    b = a;
    b.setLogo(fixtures::pngBytes(Qt::blue));
    QVERIFY(a != b);
    b = a;
    b.setNumber(QStringLiteral("17"));
    QVERIFY(a != b);
}

void TestClub::mergeTakesOrReports_data()
{
    // Each row sets one field on both clubs: an empty own value takes the other silently and
    // counts as a change, a differing value is kept and reported as "<b>Label:</b>  own -->
    // other<br>\n" unless overwrite is set, and an empty other value is ignored even with
    // overwrite.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("overwrite");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("report");
    QTest::newRow("nation taken silently") << "nation" << "" << "GER" << false << "GER" << true << "";
    QTest::newRow("numbers differ") << "number" << "12" << "13" << false << "12" << false
                                    << "<b>Nummer:</b>  12 --> 13<br>\n";
    QTest::newRow("number overwritten") << "number" << "12" << "13" << true << "13" << true << "";
    QTest::newRow("federation kept") << "federation" << "WTB" << "BAY" << false << "WTB" << false
                                     << "<b>Verband:</b>  WTB --> BAY<br>\n";
    QTest::newRow("empty other ignored") << "federation" << "WTB" << "" << true << "WTB" << false << "";
    // Both names count as the same club, because the year is ignored, so the merge goes ahead and
    // only reports the differing name.
    QTest::newRow("name kept") << "name" << "RSV Blau-Weiss 1923" << "RSV Blau-Weiss" << false
                               << "RSV Blau-Weiss 1923" << false
                               << "<b>Name:</b>  RSV Blau-Weiss 1923 --> RSV Blau-Weiss<br>\n";
    QTest::newRow("logo into empty") << "logo" << "" << "red" << false << "red" << true << "";
    // A differing logo is reported by the line "<b>Logo</b> ist geändert" without its bytes.
    QTest::newRow("logo kept") << "logo" << "blue" << "red" << false << "blue" << false
                               << "<b>Logo</b> ist geändert<br>\n";
    QTest::newRow("logo overwritten") << "logo" << "blue" << "red" << true << "red" << true << "";
}

void TestClub::mergeTakesOrReports()
{
    QFETCH(QString, field);
    QFETCH(QString, own);
    QFETCH(QString, other);
    QFETCH(bool, overwrite);
    QFETCH(QString, result);
    QFETCH(bool, changed);
    QFETCH(QString, report);
    // An empty colour gives an empty logo; any other colour name becomes PNG bytes of that colour.
    auto logo = [](const QString &colour) {
        return colour.isEmpty() ? QByteArray() : fixtures::pngBytes(QColor(colour));
    };
    // Routes the row's value to the field it names; any field name not listed falls through to the
    // logo.
    auto set = [&](Club &c, const QString &value) {
        if (field == QLatin1String("nation"))
            c.setNation(value);
        else if (field == QLatin1String("number"))
            c.setNumber(value);
        else if (field == QLatin1String("federation"))
            c.setFederation(value);
        else if (field == QLatin1String("name"))
            c.setName(value);
        else
            c.setLogo(logo(value));
    };
    // Both clubs get the same name, since a merge between different clubs changes nothing.
    Club mine = club(QStringLiteral("RSV Blau-Weiss"));
    Club theirs = club(QStringLiteral("RSV Blau-Weiss"));
    set(mine, own);
    set(theirs, other);
    // The report is appended to text, so it starts empty to compare it whole.
    QString text;
    QCOMPARE(mine.merge(theirs, overwrite, &text), changed);
    QCOMPARE(text, report);
    Club expected = club(QStringLiteral("RSV Blau-Weiss"));
    set(expected, result);
    // expected differs from the starting club only in the tested field, so equality confirms that
    // field ended up with the row's result.
    QVERIFY(mine == expected);
}

void TestClub::mergeReportsTheContact()
{
    Club mine = club(QStringLiteral("RV Musterstadt"));
    mine.contact().setFullName(QStringLiteral("Hans Meier"));
    mine.contact().setPhone(QStringLiteral("0711 1"));
    Club theirs = mine;
    theirs.contact().setPhone(QStringLiteral("0711 2"));
    QString text;
    // Without overwrite a differing phone is kept, merge returns false, and the report starts with
    // the "Kontakt" heading before the labelled line.
    QVERIFY(!mine.merge(theirs, false, &text));
    QCOMPARE(text, QStringLiteral("<p>Kontakt:<br><b>Tel.:</b>  0711 1 --> 0711 2<br>\n"));
    // The same merge with overwrite takes the other phone and returns true; it appends to text and
    // the report is not checked again.
    QVERIFY(mine.merge(theirs, true, &text));
    QCOMPARE(mine.contact().phone(), QStringLiteral("0711 2"));

    // A contact replaced by another person is kept and not reported.
    Club replaced = mine;
    // Another person's name makes the contact a different person, so the merge below keeps the own
    // contact, returns false and reports nothing, even with overwrite.
    replaced.contact().setFullName(QStringLiteral("Eva Schulz"));
    text.clear();
    QVERIFY(!mine.merge(replaced, true, &text));
    QCOMPARE(mine.contact().familyName(), QStringLiteral("Meier"));
    QVERIFY(text.isEmpty());
}

void TestClub::mergeOfAnotherClubDoesNothing()
{
    Club mine = club(QStringLiteral("RV Musterstadt"));
    Club theirs = club(QStringLiteral("RV Beispielheim"));
    theirs.setNation(QStringLiteral("GER"));
    // text starts as "x" to show that a merge of another club leaves the report untouched instead
    // of clearing it.
    QString text = QStringLiteral("x");
    QVERIFY(!mine.merge(theirs, true, &text));
    QVERIFY(mine.nation().isEmpty());
    QCOMPARE(text, QStringLiteral("x"));
}

void TestClub::roundTripKeepsTextsAndLogo()
{
    // Ampersand, semicolon, double quotes and backslash check that the name is stored exactly as
    // typed.
    Club c = club(QStringLiteral("Müller & Söhne; \"RV\" \\ 1923"));
    c.setFederation(QStringLiteral("WTB"));
    c.setNation(QStringLiteral("GER"));
    c.setNumber(QStringLiteral("0815"));
    c.contact().setFullName(QStringLiteral("Meier, Hans"));
    c.contact().setZip(QStringLiteral("70173"));
    c.contact().setCity(QStringLiteral("Stuttgart"));
    c.contact().setStreet(QStringLiteral("Königstr. 1"));
    c.contact().setPhone(QStringLiteral("0711 1"));
    c.contact().setEmail(QStringLiteral("hm@example.org"));
    c.contact().setFax(QStringLiteral("0711 2"));
    c.setLogo(fixtures::pngBytes(Qt::green));
    // This preset id is not checked; what counts is that insert returns a positive id and writes
    // it into the club.
    c.setId(77);
    const int id = c.insert(&db);
    QVERIFY(id > 0);
    QCOMPARE(c.id(), id);

    Club back;
    QVERIFY(Club::selectById(&db, back, id));
    QVERIFY(back == c);
    QCOMPARE(back.contact().fax(), QStringLiteral("0711 2"));
    QCOMPARE(back.contact().email(), QStringLiteral("hm@example.org"));
    QCOMPARE(back.contact().attributes(), int(Athlete::RoleContact));
    // rawRows reads the file directly, past Club, so the stored name and logo text are seen as
    // written.
    const QStringList raw = rawRows(db.path(), "SELECT Name, Logo FROM vereine;").value(0);
    QCOMPARE(raw.value(0), QStringLiteral("Müller & Söhne; \"RV\" \\ 1923"));
    // The logo is kept as the compressed base64 text that every version reads.
    QCOMPARE(textToBlob(raw.value(1)), c.logo());

    // The selected club keeps its id, so update rewrites that row and the next select sees the new
    // number.
    back.setNumber(QStringLiteral("0816"));
    QVERIFY(back.update(&db));
    Club again;
    QVERIFY(Club::selectById(&db, again, id));
    QCOMPARE(again.number(), QStringLiteral("0816"));
}

void TestClub::contactNameSurvivesTheNameFormat_data()
{
    // format is the global name format used while writing; the rows include a two-word first name,
    // a two-word family name and contacts with only one part.
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("family");
    QTest::newRow("first name first") << 0 << "Hans Peter" << "Meier";
    QTest::newRow("family name first") << 1 << "Hans Peter" << "Meier";
    QTest::newRow("double family name") << 0 << "Eva" << "Maier Schulz";
    QTest::newRow("first name only") << 0 << "Eva" << "";
    QTest::newRow("family name only") << 1 << "" << "Maier";
}

void TestClub::contactNameSurvivesTheNameFormat()
{
    QFETCH(int, format);
    QFETCH(QString, first);
    QFETCH(QString, family);
    KesuProps::setNameFormat(format);
    Club c = club(QStringLiteral("RV Musterstadt"));
    c.contact().setFirstName(first);
    c.contact().setFamilyName(family);
    const int id = c.insert(&db);
    // Reading back under both formats shows the stored contact name does not depend on the format
    // at read time.
    for (int readFormat : {0, 1}) {
        KesuProps::setNameFormat(readFormat);
        Club back;
        QVERIFY(Club::selectById(&db, back, id));
        QCOMPARE(back.contact().firstName(), first);
        QCOMPARE(back.contact().familyName(), family);
    }
}

void TestClub::olderContactTextsStayReadable_data()
{
    // stored is the whole contact text in the Fachwart column; the rows expect a plain text to be
    // read as first name then family name, and a text with a comma as family name, comma, first
    // names.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("family");
    QTest::newRow("first name first") << "Hans Meier" << "Hans" << "Meier";
    QTest::newRow("family name first") << "Meier, Hans Peter" << "Hans Peter" << "Meier";
    QTest::newRow("empty") << "" << "" << "";
}

void TestClub::olderContactTextsStayReadable()
{
    QFETCH(QString, stored);
    QFETCH(QString, first);
    QFETCH(QString, family);
    // The raw INSERT passes around Club, so the row holds only an id, a name and the contact text,
    // with every other column empty.
    QVERIFY(db.exec(QStringLiteral("INSERT INTO vereine (ID, Name, Fachwart) VALUES (5, 'RV', ?);"), {stored}));
    Club c;
    QVERIFY(Club::selectById(&db, c, 5));
    QCOMPARE(c.contact().firstName(), first);
    QCOMPARE(c.contact().familyName(), family);
}

void TestClub::filterValuesMatchOnlyThemselves_data()
{
    // Each row is a name that is also a column name, or a value made of quotes and OR, to show it
    // only matches rows holding that exact text.
    QTest::addColumn<QString>("name");
    QTest::newRow("column Name") << "Name";
    QTest::newRow("column ID") << "ID";
    QTest::newRow("quote trick") << "x\" OR \"1\"=\"1";
}

void TestClub::filterValuesMatchOnlyThemselves()
{
    QFETCH(QString, name);
    Club plain = club(QStringLiteral("RV Musterstadt"));
    // The extra plain club means a filter that matched every row would find two clubs, not one.
    plain.insert(&db);
    Club odd = club(name);
    // The number "Nummer" is also a column name of the table.
    odd.setNumber(QStringLiteral("Nummer"));
    const int id = odd.insert(&db);
    Club filter = club(name);
    KesuDBList<Club> found;
    QVERIFY(Club::select(&db, found, &filter, 0));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().id(), id);
    // byNumber has no name set, so only its number takes part in the filter.
    Club byNumber;
    byNumber.setNumber(QStringLiteral("Nummer"));
    QVERIFY(Club::select(&db, found, &byNumber, 0));
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().name(), name);
}

void TestClub::selectOrders()
{
    // Each row is name, federation, zip; the values are arranged so every ordering gives its own
    // sequence: by name Aaa, Bbb, Ccc; by federation AAA, BBB, CCC, that is Ccc, Bbb, Aaa; by zip
    // 1, 2, 3, that is Aaa, Bbb, Ccc.
    const QList<QStringList> rows = {{"Ccc", "AAA", "3"}, {"Aaa", "CCC", "1"}, {"Bbb", "BBB", "2"}};
    for (const QStringList &row : rows) {
        Club c = club(row.at(0));
        c.setFederation(row.at(1));
        c.contact().setZip(row.at(2));
        c.insert(&db);
    }
    auto names = [this](int order) {
        KesuDBList<Club> out;
        Club::select(&db, out, nullptr, order);
        QStringList result;
        for (const Club &c : qAsConst(out))
            result << c.name();
        return result;
    };
    QCOMPARE(names(Club::ByName), (QStringList{"Aaa", "Bbb", "Ccc"}));
    QCOMPARE(names(Club::ByFederation), (QStringList{"Ccc", "Bbb", "Aaa"}));
    QCOMPARE(names(Club::ByZip), (QStringList{"Aaa", "Bbb", "Ccc"}));
    // Order 0 is only checked for the row count, since the test sets no expected sequence for it.
    QCOMPARE(names(0).size(), 3);
}

void TestClub::selectByIdAndRemove()
{
    Club c = club(QStringLiteral("RV Musterstadt"));
    const int id = c.insert(&db);
    Club out = club(QStringLiteral("unverändert"));
    // A failed selectById, for id 0 or an id with no row, returns false and leaves out unchanged.
    QVERIFY(!Club::selectById(&db, out, 0));
    QVERIFY(!Club::selectById(&db, out, id + 1));
    QCOMPARE(out.name(), QStringLiteral("unverändert"));
    QVERIFY(!Club::remove(&db, 0));
    QVERIFY(Club::remove(&db, id));
    QVERIFY(!Club::selectById(&db, out, id));
    // Inserts the club again so removeAll has a row to delete.
    c.insert(&db);
    QVERIFY(Club::removeAll(&db));
    QCOMPARE(db.count("vereine"), 0);
}

void TestClub::updateWithoutIdSetsError9()
{
    Club c = club(QStringLiteral("RV Musterstadt"));
    QVERIFY(!c.update(&db));
    // update refuses a club without an id, sets error 9 and adds no row.
    QCOMPARE(c.lastError(), 9);
    QCOMPARE(db.count("vereine"), 0);
}

void TestClub::olderTableGetsNationAndLogo()
{
    // Closes the database opened by init so the older file can be opened in its place; cleanup
    // closes this one.
    db.close();
    const QString path = fixtures::fresh(QStringLiteral("old-clubs.ldb"));
    // Builds the older layout with eleven columns and one row that holds only a name and a contact
    // text.
    QVERIFY(rawExec(path, "CREATE TABLE vereine ( ID INTEGER PRIMARY KEY,Name VARCHAR(32),Verband VARCHAR(32),"
                          "Nummer VARCHAR(16),Fachwart VARCHAR(32),PLZ VARCHAR(10),Ort VARCHAR(32),Str VARCHAR(32),"
                          "Tel VARCHAR(32),Email VARCHAR(64),Fax VARCHAR(32) );"
                          "INSERT INTO vereine (ID, Name, Fachwart) VALUES (1, 'RV Alt', 'Hans Meier');"));
    QVERIFY(db.open(path));
    QVERIFY(Club::createTable(&db));
    KesuDBResult columns;
    QVERIFY(db.columns("vereine", &columns));
    // The first eleven columns are the older ones, so the two newer columns must be appended after
    // them in this order.
    QCOMPARE(columns.columns.mid(11), (QStringList{"Nation", "Logo"}));
    Club old;
    QVERIFY(Club::selectById(&db, old, 1));
    QCOMPARE(old.contact().familyName(), QStringLiteral("Meier"));
    QVERIFY(old.logo().isEmpty());
    // alterTable still succeeds on the table that createTable has just upgraded.
    QVERIFY(Club::alterTable(&db));
}

TUMO_CORE_TEST_MAIN(TestClub)
#include "tst_club.moc"
