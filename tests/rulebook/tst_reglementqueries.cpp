/*
 * Runs ReglementDB's query methods against a rulebook that the fixture writes with a 2017 version.
 * initTestCase opens it once in the member db, which then serves every test that uses it. Some
 * tests write files of their own to vary the version or leave out a table. The expected rows
 * depend on the fixture's contents. uebungenStatement is checked as pure text plus bound values,
 * and getUebungen then runs similar filters against the file.
 */
#include "reglementdb.h"
#include "rulebookcodes.h"
#include "rulebookfixture.h"
#include "tumotest.h"

#include <limits>

// Registers UebungFilter as a metatype, so it can be a QTest data column and QFETCH can read it.
Q_DECLARE_METATYPE(UebungFilter)

class TestReglementQueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void exerciseStatement_data();
    void exerciseStatement();
    void exerciseSearch_data();
    void exerciseSearch();
    void exercisesKeepTheirTextsAndPoints();
    void tacticalPoints();
    void singleExercisesAndStandTurns_data();
    void singleExercisesAndStandTurns();
    void figures_data();
    void figures();
    void figuresWithoutOutputs();
    void ageClasses_data();
    void ageClasses();
    void disciplinesAreReadOncePerOpen();
    void disciplinesFallBackToTheBuiltInOnes();
    void transitions();
    void categories();
    void categoryNames_data();
    void categoryNames();
    void closedRulebookFailsEveryQuery();

private:
    static QStringList numbers(const QList<UebungEntry> &list);
    // Opened once and shared by every test function, so a test that changes a setting on it must
    // restore it afterwards, as ageClasses does.
    ReglementDB db;
};

void TestReglementQueries::initTestCase()
{
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("Reglement.ldb"), QStringLiteral("1.1.2017")));
    QVERIFY(db.openRulebook(QStringLiteral("Reglement.ldb")));
}

// Reduces a result list to its exercise numbers in their order, so that one QCOMPARE shows the
// whole sequence.
QStringList TestReglementQueries::numbers(const QList<UebungEntry> &list)
{
    QStringList result;
    for (const UebungEntry &entry : list)
        result << entry.nr;
    return result;
}

namespace {
// Fills a filter field by field; in these rows 0 and empty strings leave a criterion out of the
// statement.
UebungFilter filterOf(const QString &nr, int diszi, const QString &text, double minPoints, double maxPoints,
                      double points)
{
    UebungFilter filter;
    filter.nr = nr;
    filter.diszi = diszi;
    filter.text = text;
    filter.minPoints = minPoints;
    filter.maxPoints = maxPoints;
    filter.points = points;
    return filter;
}
}

// Each row gives a filter and the exact SQL and bound values that uebungenStatement must produce.
// Without a filter there is no WHERE, and text matches as a prefix. A range uses BETWEEN and a
// single bound uses <= or >=. Exact points override both bounds. The doubled space before ORDER BY
// belongs to the expected text.
void TestReglementQueries::exerciseStatement_data()
{
    QTest::addColumn<bool>("withFilter");
    QTest::addColumn<UebungFilter>("filter");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("values");

    const QString select = QStringLiteral("SELECT Nr, Text, Ziffer FROM uebungen");
    QTest::newRow("no filter") << false << UebungFilter() << select + " ORDER BY Nr;" << QVariantList();
    QTest::newRow("discipline 3") << true << filterOf("", 3, "", 0, 0, 0)
                                  << select + " WHERE Nr LIKE ?  ORDER BY Nr;" << QVariantList{"3%"};
    // Discipline 9 is matched with the number prefix "0%".
    QTest::newRow("discipline 9 becomes 0") << true << filterOf("", 9, "", 0, 0, 0)
                                            << select + " WHERE Nr LIKE ?  ORDER BY Nr;" << QVariantList{"0%"};
    // When both are set, the number prefix "110" is used and discipline 2 plays no part.
    QTest::newRow("number before discipline") << true << filterOf("110", 2, "", 0, 0, 0)
                                              << select + " WHERE Nr LIKE ?  ORDER BY Nr;" << QVariantList{"110%"};
    QTest::newRow("text prefix") << true << filterOf("", 1, "Reit", 0, 0, 0)
                                 << select + " WHERE Nr LIKE ? AND Text LIKE ?  ORDER BY Nr;"
                                 << QVariantList{"1%", "Reit%"};
    QTest::newRow("range") << true << filterOf("", 2, "", 1.5, 2.5, 0)
                           << select + " WHERE Nr LIKE ? AND Ziffer BETWEEN ? and ?  ORDER BY Nr;"
                           << QVariantList{"2%", 1.5, 2.5};
    // A minPoints of 0 counts as no lower bound, so only the upper one is bound, as the double
    // 3.0.
    QTest::newRow("upper bound only") << true << filterOf("", 2, "", 0, 3, 0)
                                      << select + " WHERE Nr LIKE ? AND Ziffer <= ?  ORDER BY Nr;"
                                      << QVariantList{"2%", 3.0};
    QTest::newRow("lower bound only") << true << filterOf("", 2, "", 1.25, 0, 0)
                                      << select + " WHERE Nr LIKE ? AND Ziffer >= ?  ORDER BY Nr;"
                                      << QVariantList{"2%", 1.25};
    // Exact points of 2.504 are bound as 2.5, so the value is rounded before binding, and the
    // range from 1 to 3 is left out.
    QTest::newRow("exact points before bounds") << true << filterOf("", 1, "", 1, 3, 2.504)
                                                << select + " WHERE Nr LIKE ? AND Ziffer = ?  ORDER BY Nr;"
                                                << QVariantList{"1%", 2.5};
}

void TestReglementQueries::exerciseStatement()
{
    QFETCH(bool, withFilter);
    QFETCH(UebungFilter, filter);
    QFETCH(QString, sql);
    QFETCH(QVariantList, values);
    QVariantList bound;
    // A null filter asks for the unfiltered statement; bound receives the values in placeholder
    // order.
    QCOMPARE(ReglementDB::uebungenStatement(withFilter ? &filter : nullptr, &bound), sql);
    QCOMPARE(bound, values);
}

// The same kinds of filter run against the fixture file. Results come sorted by number, and the
// bounds of a points range count as matches.
void TestReglementQueries::exerciseSearch_data()
{
    QTest::addColumn<bool>("withFilter");
    QTest::addColumn<UebungFilter>("filter");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("every exercise in order")
        << false << UebungFilter()
        << QStringList{"1101a", "1101b", "1102a", "1103a", "1104a", "1105a", "1301a",
                       "2101a", "2102a", "2103a", "2250a", "2301a", "2302a", "5101a"};
    QTest::newRow("one discipline") << true << filterOf("", 5, "", 0, 0, 0) << QStringList{"5101a"};
    QTest::newRow("number prefix") << true << filterOf("1101", 0, "", 0, 0, 0) << QStringList{"1101a", "1101b"};
    QTest::newRow("text prefix") << true << filterOf("", 1, "Reit", 0, 0, 0) << QStringList{"1101a", "1101b"};
    QTest::newRow("points range, bounds included")
        << true << filterOf("", 2, "", 2.0, 2.5, 0) << QStringList{"2101a", "2102a", "2302a"};
    QTest::newRow("upper bound") << true << filterOf("", 2, "", 0, 2.0, 0) << QStringList{"2101a", "2301a"};
    QTest::newRow("exact points") << true << filterOf("", 1, "", 0, 0, 2.5) << QStringList{"1102a"};
    // Discipline 0 with no number still narrows the search by number prefix, so a points range on
    // its own finds nothing.
    QTest::newRow("a filter with points only matches no discipline")
        << true << filterOf("", 0, "", 1.0, 5.0, 0) << QStringList();
    // The quote goes in as a bound value, so getUebungen still succeeds and simply finds no match.
    QTest::newRow("quotes are text") << true << filterOf("", 1, "O'Neill", 0, 0, 0) << QStringList();
    // NaN compares equal to no value, so the query succeeds with an empty result.
    QTest::newRow("not a number matches nothing")
        << true << filterOf("", 1, "", 0, 0, std::numeric_limits<double>::quiet_NaN()) << QStringList();
}

void TestReglementQueries::exerciseSearch()
{
    QFETCH(bool, withFilter);
    QFETCH(UebungFilter, filter);
    QFETCH(QStringList, found);
    // The list starts with a stale entry, and the expected results show that getUebungen replaces
    // the contents rather than adding to them.
    QList<UebungEntry> list{UebungEntry(QStringLiteral("9999z"), QStringLiteral("alt"), 1.0)};
    QVERIFY(db.getUebungen(list, withFilter ? &filter : nullptr));
    QCOMPARE(numbers(list), found);
}

// Discipline 1 has seven exercises. The fifth, 1104a, has an empty text and 0.8 points, so both an
// empty text and non-integer points come back as stored.
void TestReglementQueries::exercisesKeepTheirTextsAndPoints()
{
    QList<UebungEntry> list;
    UebungFilter filter;
    filter.diszi = 1;
    QVERIFY(db.getUebungen(list, &filter));
    QCOMPARE(list.size(), 7);
    QCOMPARE(list.at(0).text, QString::fromUtf8("Reitsitz freihändig"));
    QCOMPARE(list.at(0).points, 1.0);
    QCOMPARE(list.at(2).points, 2.5);
    QCOMPARE(list.at(4).nr, QStringLiteral("1104a"));
    QVERIFY(list.at(4).text.isEmpty());
    QCOMPARE(list.at(4).points, 0.8);
}

// Tactical rows for one exercise come in file order with their count and points. The list deletes
// its records itself (autoDelete), and each call refills it.
void TestReglementQueries::tacticalPoints()
{
    KesuPtrList<TaktischRecord> list;
    QVERIFY(db.getTaktisch(list, "1101a"));
    QVERIFY(list.autoDelete());
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.at(0)->anzahl, 1);
    QCOMPARE(list.at(0)->points, 30);
    QCOMPARE(list.at(1)->anzahl, 2);
    QCOMPARE(list.at(1)->points, 50);
    QCOMPARE(list.at(1)->nr, QByteArray("1101a"));

    // On reuse, the second query leaves only the single row of 1102a in the list.
    QVERIFY(db.getTaktisch(list, "1102a"));
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.at(0)->points, 125);

    // A quote in the number is part of the number, not of the statement.
    QVERIFY(db.getTaktisch(list, "11'01a"));
    QVERIFY(list.isEmpty());
}

// getEinzeln and getStanddrehungen return the allowed count and fill the list with four-digit
// exercise numbers. Discipline 2 has rows but no limit row, so its count is 0. Discipline 5 has
// neither.
void TestReglementQueries::singleExercisesAndStandTurns_data()
{
    QTest::addColumn<bool>("standTurns");
    QTest::addColumn<int>("diszi");
    QTest::addColumn<int>("allowed");
    QTest::addColumn<QStringList>("exercises");
    QTest::newRow("single exercises with a limit row") << false << 1 << 3 << QStringList{"1101", "1102"};
    QTest::newRow("single exercises without a limit row") << false << 2 << 0 << QStringList{"2101"};
    QTest::newRow("no rows") << false << 5 << 0 << QStringList();
    QTest::newRow("stand turns") << true << 1 << 1 << QStringList{"1103"};
}

void TestReglementQueries::singleExercisesAndStandTurns()
{
    QFETCH(bool, standTurns);
    QFETCH(int, diszi);
    QFETCH(int, allowed);
    QFETCH(QStringList, exercises);
    KesuPtrList<NummerRecord> list;
    // Both methods return the allowed count directly, and the ternary picks which one a row tests.
    QCOMPARE(standTurns ? db.getStanddrehungen(list, diszi) : db.getEinzeln(list, diszi), allowed);
    QStringList found;
    for (const NummerRecord *record : list)
        found << QString::fromUtf8(record->nr);
    QCOMPARE(found, exercises);
}

// Each row opens a rulebook and asks getFigures about a discipline and an age class. most is the
// returned limit; mostOnOne and fewestOnOne are the outputs. A -1 in the file switches to built-in
// limits, which depend on discipline, class and whether the 2008 rules apply. A discipline missing
// from the rulebook returns -1.
void TestReglementQueries::figures_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("diszi");
    QTest::addColumn<int>("ak");
    QTest::addColumn<int>("most");
    QTest::addColumn<int>("mostOnOne");
    QTest::addColumn<int>("fewestOnOne");

    // For discipline 1 both outputs are written as 0, replacing the -99 the test starts from.
    QTest::newRow("from the file") << "1.1.2017" << 1 << 5 << 12 << 0 << 0;
    QTest::newRow("-1 in the file: built-in limits") << "1.1.2017" << 2 << 5 << 20 << 12 << 4;
    // A 2010 rulebook already follows the 2008 rules, so pairs in class 6 get 25, with 15 and 8 as
    // outputs.
    QTest::newRow("pairs, older class, 2010 rules") << "1.1.2010" << 2 << 6 << 25 << 15 << 8;
    QTest::newRow("single, younger") << "1.1.2017" << 1 << 3 << 25 << 0 << 0;
    QTest::newRow("single, older") << "1.1.2017" << 1 << 6 << 30 << 0 << 0;
    QTest::newRow("team") << "1.1.2017" << 6 << 7 << 25 << 0 << 0;
    // Discipline 3 is not in this rulebook, which getFigures reports as -1 with both outputs 0.
    QTest::newRow("no discipline 3") << "1.1.2017" << 3 << 6 << -1 << 0 << 0;
    // Before 2008 the single limits are 22 for class 3 and 28 for class 6.
    QTest::newRow("before 2008, single, younger") << "1.1.2007" << 1 << 3 << 22 << 0 << 0;
    QTest::newRow("before 2008, single, older") << "1.1.2007" << 1 << 6 << 28 << 0 << 0;
    QTest::newRow("before 2008, pairs, younger") << "1.1.2007" << 2 << 4 << 18 << 11 << 9;
    QTest::newRow("before 2008, pairs, older") << "1.1.2007" << 2 << 6 << 22 << 13 << 11;
    QTest::newRow("before 2008, team, younger") << "1.1.2007" << 5 << 3 << 22 << 0 << 0;
    QTest::newRow("before 2008, team, older") << "1.1.2007" << 5 << 6 << 25 << 0 << 0;
}

void TestReglementQueries::figures()
{
    QFETCH(QString, version);
    QFETCH(int, diszi);
    QFETCH(int, ak);
    QFETCH(int, most);
    QFETCH(int, mostOnOne);
    QFETCH(int, fewestOnOne);
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("figures.ldb"), version));
    ReglementDB rulebook;
    QVERIFY(rulebook.openRulebook(QStringLiteral("figures.ldb")));
    // -99 marks the outputs, so the test can see that they were written even when the value is 0.
    int maxOne = -99;
    int minOne = -99;
    QCOMPARE(rulebook.getFigures(diszi, ak, &maxOne, &minOne), most);
    QCOMPARE(maxOne, mostOnOne);
    QCOMPARE(minOne, fewestOnOne);
}

// The outputs are optional: they can be left out or passed as nullptr, and the returned limit
// stays the same (25 for pairs in class 6).
void TestReglementQueries::figuresWithoutOutputs()
{
    QCOMPARE(db.getFigures(2, 6), 25);
    int maxOne = -99;
    // Only maxOne is given, and it is still written, with 0 for discipline 1.
    QCOMPARE(db.getFigures(1, 5, &maxOne, nullptr), 12);
    QCOMPARE(maxOne, 0);
}

// Each row sets keepAll and queries getAltersklassen for a discipline and a class, where 0 means
// every class. Pairs get their own rows plus rows for all, and discipline 0 yields at most one
// row. The team discipline drops the young classes when keepAll is false, while single keeps them
// anyway.
void TestReglementQueries::ageClasses_data()
{
    QTest::addColumn<int>("diszi");
    QTest::addColumn<int>("ak");
    QTest::addColumn<bool>("keepAll");
    QTest::addColumn<QStringList>("classes");

    QTest::newRow("pairs: own rows and rows for all")
        << 2 << 0 << true
        << QStringList{"5 15-18 Junioren/Juniorinnen", "5 15-18 Junioren Paar/Juniorinnen Paar",
                       QString::fromUtf8("6 19-99 Elite Männer/Elite Frauen"),
                       QString::fromUtf8("3 11-14 Schüler U15/Schülerinnen U15")};
    QTest::newRow("pairs, one class") << 2 << 5 << true
                                      << QStringList{"5 15-18 Junioren/Juniorinnen",
                                                     "5 15-18 Junioren Paar/Juniorinnen Paar"};
    QTest::newRow("any discipline: one row at most") << 0 << 0 << true
                                                     << QStringList{"5 15-18 Junioren/Juniorinnen"};
    QTest::newRow("any discipline, one class") << 0 << 6 << true
                                               << QStringList{QString::fromUtf8("6 19-99 Elite Männer/Elite Frauen")};
    QTest::newRow("team keeps the young classes")
        << 5 << 0 << true
        << QStringList{"5 15-18 Junioren/Juniorinnen", QString::fromUtf8("6 19-99 Elite Männer/Elite Frauen"),
                       QString::fromUtf8("3 11-14 Schüler U15/Schülerinnen U15"),
                       QString::fromUtf8("2 8-10 Schüler U11/Schülerinnen U11")};
    QTest::newRow("team drops them when asked")
        << 5 << 0 << false
        << QStringList{"5 15-18 Junioren/Juniorinnen", QString::fromUtf8("6 19-99 Elite Männer/Elite Frauen")};
    QTest::newRow("single keeps them regardless")
        << 1 << 3 << false << QStringList{QString::fromUtf8("3 11-14 Schüler U15/Schülerinnen U15")};
}

void TestReglementQueries::ageClasses()
{
    QFETCH(int, diszi);
    QFETCH(int, ak);
    QFETCH(bool, keepAll);
    QFETCH(QStringList, classes);
    // The flag is a setting of the shared db, so it goes back to true right after the query and
    // leaves the other rows and tests unaffected.
    db.setKeepAllAgeClasses(keepAll);
    KesuPtrList<AltersklasseRecord> list;
    db.getAltersklassen(list, diszi, ak);
    db.setKeepAllAgeClasses(true);
    QVERIFY(list.autoDelete());
    QStringList found;
    // Each record becomes one "ak min-max male/female" string, so the whole list compares at once.
    for (const AltersklasseRecord *record : list)
        found << QStringLiteral("%1 %2-%3 %4/%5")
                     .arg(record->ak)
                     .arg(record->minAge)
                     .arg(record->maxAge)
                     .arg(record->maleName, record->femaleName);
    QCOMPARE(found, classes);
}

// getDisziplinen reads the table once per open. A row added to the file afterwards stays unseen
// until the next openRulebook. The returned list has autoDelete off.
void TestReglementQueries::disciplinesAreReadOncePerOpen()
{
    const QString path = QStringLiteral("disciplines.ldb");
    QVERIFY(rulebookfixture::writeRulebook(path, QStringLiteral("1.1.2017")));
    ReglementDB rulebook;
    QVERIFY(rulebook.openRulebook(path));
    KesuPtrList<DisziplinRecord> *list = rulebook.getDisziplinen();
    QVERIFY(!list->autoDelete());
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->at(0)->id, 1);
    QCOMPARE(list->at(0)->name, QStringLiteral("1er Kunstradfahren"));
    QCOMPARE(list->at(1)->id, 2);
    QCOMPARE(list->at(2)->id, 5);

    // addRows adds a sixth discipline straight to the file while the rulebook is still open.
    QVERIFY(rulebookfixture::addRows(path, {{"Disziplinen", {"6", "6er Kunstradfahren", 4}}}));
    QCOMPARE(rulebook.getDisziplinen()->count(), 3);
    QVERIFY(rulebook.openRulebook(path));
    QCOMPARE(rulebook.getDisziplinen()->count(), 4);
    QCOMPARE(rulebook.getDisziplinen()->at(3)->name, QStringLiteral("6er Kunstradfahren"));
}

// Whether the object was never opened or the file lacks Disziplinen, six built-in disciplines with
// ids 1, 2, 4, 5, 6 and 7 come back.
void TestReglementQueries::disciplinesFallBackToTheBuiltInOnes()
{
    ReglementDB unopened;
    QCOMPARE(unopened.getDisziplinen()->count(), 6);

    // The fixture is given the Disziplinen table name for this file, and the open still succeeds.
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("nodisciplines.ldb"), QStringLiteral("1.1.2017"),
                                           {QStringLiteral("Disziplinen")}));
    ReglementDB rulebook;
    QVERIFY(rulebook.openRulebook(QStringLiteral("nodisciplines.ldb")));
    const KesuPtrList<DisziplinRecord> *list = rulebook.getDisziplinen();
    QStringList found;
    for (const DisziplinRecord *record : *list)
        found << QStringLiteral("%1 %2").arg(record->id).arg(record->name);
    QCOMPARE(found, (QStringList{"1 1er Kunst", "2 2er Kunst", "4 4er Kunst", "5 4er Einrad", "6 6er Kunst",
                                 "7 6er Einrad"}));
}

// Discipline 1 has one transition row, from 1102a, whose next array holds four-digit numbers
// followed by 0. Discipline 5 has none, and the call still succeeds with an emptied list.
void TestReglementQueries::transitions()
{
    KesuPtrList<FolgeuebungRecord> list;
    QVERIFY(db.getFolgeuebungen(list, 1));
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.at(0)->nr, QByteArray("1102a"));
    QCOMPARE(list.at(0)->next[0], qint16(1103));
    QCOMPARE(list.at(0)->next[1], qint16(1104));
    QCOMPARE(list.at(0)->next[2], qint16(0));
    QVERIFY(db.getFolgeuebungen(list, 5));
    QVERIFY(list.isEmpty());
}

void TestReglementQueries::categories()
{
    KesuDBStringList list;
    db.getCategories(list);
    QVERIFY(list.autoDelete());
    // Discipline 1: three classes; 2: the second class 5 directly after the first is
    // skipped; 5: four classes.
    QCOMPARE(list.count(), 2 * (3 + 3 + 4));
    QCOMPARE(list.at(0)->name, QStringLiteral("1er Kunstradfahren Juniorinnen"));
    // Gender 2 comes before gender 1 within a class, as the ids of the first two entries show.
    QCOMPARE(list.at(0)->id, categoryId(1, 2, 5));
    QCOMPARE(list.at(1)->name, QStringLiteral("1er Kunstradfahren Junioren"));
    QCOMPARE(list.at(1)->id, categoryId(1, 1, 5));
    // Entries 6 to 11 belong to discipline 2. Entry 8 is its class 6 for gender 2, because the
    // repeated class 5 was dropped.
    QCOMPARE(list.at(6)->name, QStringLiteral("2er Kunstradfahren Juniorinnen"));
    QCOMPARE(list.at(8)->name, QStringLiteral("2er Kunstradfahren Elite Frauen"));
    QCOMPARE(list.at(19)->name, QString::fromUtf8("4er Einradfahren Schüler U11"));
    // Entry 19, the last, is class 2 of discipline 5 for gender 1.
    QCOMPARE(list.at(19)->id, categoryId(5, 1, 2));
}

// A name is the discipline name, a space and the class name for the gender. An unknown class
// leaves the part after the space empty, and a discipline missing from the list leaves the part
// before it empty.
void TestReglementQueries::categoryNames_data()
{
    QTest::addColumn<int>("diszi");
    QTest::addColumn<int>("gender");
    QTest::addColumn<int>("ak");
    QTest::addColumn<QString>("name");
    QTest::newRow("men") << 1 << 1 << 5 << "1er Kunstradfahren Junioren";
    QTest::newRow("women") << 1 << 2 << 6 << "1er Kunstradfahren Elite Frauen";
    QTest::newRow("unknown age class") << 1 << 1 << 7 << "1er Kunstradfahren ";
    // Discipline 4 is not among this rulebook's disciplines, so only the class part remains.
    QTest::newRow("discipline not in the list") << 4 << 1 << 5 << " Junioren";
}

void TestReglementQueries::categoryNames()
{
    QFETCH(int, diszi);
    QFETCH(int, gender);
    QFETCH(int, ak);
    QFETCH(QString, name);
    QCOMPARE(db.categoryName(diszi, gender, ak), name);
    // The packed id from categoryId must give the same name, so both overloads agree.
    QCOMPARE(db.categoryName(categoryId(diszi, gender, ak)), name);
}

// On an object that was never opened, the bool queries return false, the count queries -1, and
// getAltersklassen leaves its list empty. The last error is ErrorNoDatabase.
void TestReglementQueries::closedRulebookFailsEveryQuery()
{
    ReglementDB closed;
    KesuPtrList<TaktischRecord> tactics;
    QVERIFY(!closed.getTaktisch(tactics, "1101a"));
    KesuPtrList<NummerRecord> numbersList;
    QCOMPARE(closed.getEinzeln(numbersList, 1), -1);
    QCOMPARE(closed.getStanddrehungen(numbersList, 1), -1);
    KesuPtrList<AltersklasseRecord> classes;
    closed.getAltersklassen(classes, 1, 0);
    QVERIFY(classes.isEmpty());
    KesuPtrList<FolgeuebungRecord> transitions;
    QVERIFY(!closed.getFolgeuebungen(transitions, 1));
    QList<UebungEntry> exercises;
    QVERIFY(!closed.getUebungen(exercises, nullptr));
    QCOMPARE(closed.lastErrorText(), KesuDB::errorText(KesuDB::ErrorNoDatabase));
}


TUMO_TEST_MAIN(TestReglementQueries)
#include "tst_reglementqueries.moc"
