/*
 * Checks how ReglementDB opens a rulebook file, works out its dates and reports failures. Each
 * test writes a fresh rulebook with rulebookfixture and opens it in a new ReglementDB. It then
 * compares the values derived from the year: season flag, rulebook year, validity years, base
 * points and validity text. Some tests call the static helpers instead. ScriptedPrompter records
 * every message shown to the user, so init clears it and tests can count or inspect what was
 * asked.
 */
#include "reglementdb.h"
#include "rulebookfixture.h"
#include "tumotest.h"

class TestReglementDB : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void rulebookOpensWriteLocked();
    void yearRules_data();
    void yearRules();
    void basePointsWithoutRulebookAreZero();
    void athletesPerDiscipline_data();
    void athletesPerDiscipline();
    void unusableFilesAreClearErrors_data();
    void unusableFilesAreClearErrors();
    void anotherRulebookIsDatedAnew();
    void exerciseEntryValidity_data();
    void exerciseEntryValidity();
};

void TestReglementDB::init()
{
    // QtTest calls init before every test function, so counts such as asked.size() only see the
    // prompts of the current test.
    ScriptedPrompter::current()->reset();
}

// A successful open leaves the rulebook write-locked and raises no prompt at all.
void TestReglementDB::rulebookOpensWriteLocked()
{
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("Reglement.ldb"), QStringLiteral("1.1.2017")));
    ReglementDB db;
    QVERIFY(db.openRulebook(QStringLiteral("Reglement.ldb")));
    QVERIFY(db.isOpen());
    QVERIFY(db.isWriteLocked());
    QVERIFY(!db.isReadLocked());
    // While the write lock holds, a statement that changes data is refused, and exec reports that
    // as false.
    QVERIFY(!db.exec(QStringLiteral("DELETE FROM uebungen;")));
    QVERIFY(db.seasonYear());
    // A 2017 rulebook is valid for three seasons, so the validity text ends with the close of
    // 2019.
    QCOMPARE(db.validityYears(), 3);
    // basePoints is static and takes the rulebook by pointer; a rulebook dated from 2008 on gives
    // 0.
    QCOMPARE(ReglementDB::basePoints(&db), 0);
    QCOMPARE(db.validityText(), QStringLiteral("1.1.2017 - 31.12.2019"));
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 0);
}

// Each row gives a version string and what the rulebook date yields. Day-first, year-first,
// compact and slash forms all give the same year. The text repeats the version string exactly as
// written, then the computed end.
void TestReglementDB::yearRules_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<int>("year");
    QTest::addColumn<bool>("from2008");
    QTest::addColumn<int>("validity");
    QTest::addColumn<int>("basePoints");
    QTest::addColumn<QString>("validityText");

    // The leading zeros survive in the text because its start part is the version string
    // unchanged.
    QTest::newRow("2017, three seasons") << "01.01.2017" << 2017 << true << 3 << 0 << "01.01.2017 - 31.12.2019";
    // A 2020 rulebook runs for two seasons, so the end year is 2021.
    QTest::newRow("2020, two seasons") << "1.9.2020" << 2020 << true << 2 << 0 << "1.9.2020 - 31.12.2021";
    QTest::newRow("2018") << "1.1.2018" << 2018 << true << 1 << 0 << "1.1.2018 - 31.12.2018";
    QTest::newRow("2008, first with the new rules") << "1.1.2008" << 2008 << true << 1 << 0 << "1.1.2008 - 31.12.2008";
    // 2007 still falls under the old rules: seasonYear is false and the base points are 200
    // instead of 0.
    QTest::newRow("2007, old rules") << "1.1.2007" << 2007 << false << 1 << 200 << "1.1.2007 - 31.12.2007";
    QTest::newRow("year first") << "2017-01-01" << 2017 << true << 3 << 0 << "2017-01-01 - 31.12.2019";
    QTest::newRow("yyyymmdd") << "20170101" << 2017 << true << 3 << 0 << "20170101 - 31.12.2019";
    QTest::newRow("slashes") << "1/1/2017" << 2017 << true << 3 << 0 << "1/1/2017 - 31.12.2019";
    // An unparsable version gives year 0, so the end year in the text is 0 and the old-rule values
    // apply.
    QTest::newRow("not a date") << "Herbstausgabe" << 0 << false << 1 << 200 << "Herbstausgabe - 31.12.0";
}

void TestReglementDB::yearRules()
{
    QFETCH(QString, version);
    QFETCH(int, year);
    QFETCH(bool, from2008);
    QFETCH(int, validity);
    QFETCH(int, basePoints);
    QFETCH(QString, validityText);

    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("Reglement.ldb"), version));
    ReglementDB db;
    QVERIFY(db.openRulebook(QStringLiteral("Reglement.ldb")));
    QCOMPARE(db.seasonYear(), from2008);
    QCOMPARE(db.rulebookYear(), year);
    QCOMPARE(db.validityYears(), validity);
    QCOMPARE(ReglementDB::basePoints(&db), basePoints);
    QCOMPARE(db.validityText(), validityText);
}

void TestReglementDB::basePointsWithoutRulebookAreZero()
{
    // A null pointer gives 0 base points, unlike an unopened object, which falls back to the old
    // rules.
    QCOMPARE(ReglementDB::basePoints(nullptr), 0);
    // A rulebook object without a file has no date: the old rules.
    ReglementDB closed;
    QCOMPARE(ReglementDB::basePoints(&closed), 200);
}

// Each pair maps a discipline id to the athlete count the static helper returns; ids outside the
// known set, here -1, 0, 3 and 8, give 0.
void TestReglementDB::athletesPerDiscipline_data()
{
    QTest::addColumn<int>("diszi");
    QTest::addColumn<int>("athletes");
    // Ids 4 and 5 both need 4 athletes, ids 6 and 7 both need 6.
    const int table[][2] = {{-1, 0}, {0, 0}, {1, 1}, {2, 2}, {3, 0}, {4, 4}, {5, 4}, {6, 6}, {7, 6}, {8, 0}};
    for (const auto &row : table)
        QTest::addRow("discipline %d", row[0]) << row[0] << row[1];
}

void TestReglementDB::athletesPerDiscipline()
{
    QFETCH(int, diszi);
    QFETCH(int, athletes);
    QCOMPARE(ReglementDB::athletesPerDiscipline(diszi), athletes);
}

// Each kind names a way to prepare unusable.ldb. wrongType says whether the error must be
// ErrorWrongType. A missing file only has to give some error other than ErrorOk.
void TestReglementDB::unusableFilesAreClearErrors_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("wrongType");
    QTest::newRow("missing file") << "missing" << false;
    QTest::newRow("damaged file") << "garbage" << true;
    QTest::newRow("database without Descriptor") << "plain" << true;
    QTest::newRow("another kind of database") << "other" << true;
    QTest::newRow("empty file") << "empty" << true;
}

void TestReglementDB::unusableFilesAreClearErrors()
{
    QFETCH(QString, kind);
    QFETCH(bool, wrongType);
    const QString path = QStringLiteral("unusable.ldb");
    // Removing the file first gives every kind a clean start, so "missing" needs no further step.
    QFile::remove(path);
    if (kind == QLatin1String("garbage")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 4096 bytes of 'x' are not a database, which makes the damaged-file case.
        file.write(QByteArray(4096, 'x'));
    } else if (kind == QLatin1String("plain")) {
        // The plain KesuDB class creates a database that has the uebungen table but no Descriptor.
        KesuDB plain;
        QVERIFY(plain.open(path));
        QVERIFY(plain.exec(QStringLiteral("CREATE TABLE uebungen (Nr, Text, Ziffer);")));
    } else if (kind == QLatin1String("other")) {
        // The fixture writes an otherwise normal rulebook, but with a different last argument,
        // which this row expects to be rejected as the wrong type.
        QVERIFY(rulebookfixture::writeRulebook(path, QStringLiteral("1.1.2017"), QStringList(), 940829));
    } else if (kind == QLatin1String("empty")) {
        QFile file(path);
        // Opening a file for writing and then dropping it leaves a file of zero bytes.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    ReglementDB db;
    // Every kind must fail to open, leave the object closed and set an error text.
    QVERIFY(!db.openRulebook(path));
    QVERIFY(!db.isOpen());
    QVERIFY(!db.lastErrorText().isEmpty());
    QVERIFY(db.lastErrorText() != KesuDB::errorText(KesuDB::ErrorOk));
    if (wrongType)
        QCOMPARE(db.lastErrorText(), KesuDB::errorText(KesuDB::ErrorWrongType));
    // The failure is shown to the user as a critical message box, and ScriptedPrompter records it.
    QCOMPARE(ScriptedPrompter::current()->last().icon, QMessageBox::Critical);

    // Nothing of the file is used: the queries fail and the built-in rules stand in.
    QList<UebungEntry> exercises;
    QVERIFY(!db.getUebungen(exercises, nullptr));
    QVERIFY(exercises.isEmpty());
    // With no date the pre-2008 tables apply, so single (1) in class 6 gets 28, the same as a 2007
    // rulebook in the figures test; six built-in disciplines stand in.
    QCOMPARE(db.getFigures(1, 6), 28);
    QCOMPARE(db.getDisziplinen()->count(), 6);
    // Without a date the validity is one year and seasonYear is false.
    QCOMPARE(db.validityYears(), 1);
    QVERIFY(!db.seasonYear());
}

// Opening a second file on the same object replaces the date of the first. The validity drops from
// 3 (2017) to 2 (2020), and the year follows.
void TestReglementDB::anotherRulebookIsDatedAnew()
{
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("DE.ldb"), QStringLiteral("1.1.2017")));
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("GB.ldb"), QStringLiteral("1.9.2020")));
    ReglementDB db;
    QVERIFY(db.openRulebook(QStringLiteral("DE.ldb")));
    QCOMPARE(db.validityYears(), 3);
    QVERIFY(db.openRulebook(QStringLiteral("GB.ldb")));
    QCOMPARE(db.validityYears(), 2);
    QCOMPARE(db.rulebookYear(), 2020);
}

// Across these rows, an empty number and a four-digit number without its letter are invalid, while
// five or six characters pass.
void TestReglementDB::exerciseEntryValidity_data()
{
    QTest::addColumn<QString>("nr");
    QTest::addColumn<bool>("valid");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("four digits") << "1101" << false;
    QTest::newRow("with its letter") << "1101a" << true;
    QTest::newRow("with a sixth character") << "1101a1" << true;
}

void TestReglementDB::exerciseEntryValidity()
{
    QFETCH(QString, nr);
    QFETCH(bool, valid);
    // A text and 2.5 points are set, so the test can see that clear() resets both.
    UebungEntry entry(nr, QStringLiteral("Text"), 2.5);
    QCOMPARE(entry.isValid(), valid);
    entry.clear();
    QVERIFY(!entry.isValid());
    QCOMPARE(entry.points, 0.0);
    QVERIFY(entry.text.isEmpty());
    // A default-constructed entry is invalid too, just like a cleared one.
    QVERIFY(!UebungEntry().isValid());
}

TUMO_TEST_MAIN(TestReglementDB)
#include "tst_reglementdb.moc"
