/*
 * Runs Qt test cases against the checks of Wertungsbogen, using a registration fixture and
 * rulebook fixtures that initTestCase creates once and all tests share. Most tests fill a fresh
 * WertungsbogenData and wrap it in a Wertungsbogen with some mix of registration database,
 * rulebook and competition. They call one check, then compare its boolean result, the
 * lastMessage() text, the data fields the check rewrites, and the check's bit in data.errors and
 * data.tested. The bits are 0x01 team, 0x02 age class, 0x04 exercises, 0x08 transitions, 0x10
 * stand turns and 0x20 single exercises, and each message line carries the matching prefix 00 to
 * 05.
 */
#include "competition.h"
#include "kesuprops.h"
#include "reglementdb.h"
#include "rulebookfixture.h"
#include "sheetfixture.h"
#include "tumotest.h"
#include "wertungsbogen.h"

// Holds the shared registration database, three rulebooks and one competition, so each data-driven
// row only picks which of them a sheet gets.
class TestWertungsbogenChecks : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before all tests, so a failure here leaves every later test without its databases.
    void initTestCase();
    // Runs before every test function, so no test depends on the open-gender default that an
    // earlier test left behind.
    void init();
    void checksWithoutRegistrationDatabase();
    void team_data();
    void team();
    void teamAnnouncesAChangedClub();
    void ageClass_data();
    void ageClass();
    void birthYears_data();
    void birthYears();
    void limitedAgeClassesAreUsedUp();
    void exercises_data();
    void exercises();
    void tooManyExercises();
    void exercisesWithoutRulebook();
    void transitions_data();
    void transitions();
    void standTurnsAndSingleExercises_data();
    void standTurnsAndSingleExercises();
    void testAllCollectsEveryCheck();
    void exerciseRowsWithTheirTexts();
    void rulebookExercisesFollowTheDiscipline();

private:
    ReglementDB *rulebook(const QString &version);
    QStringList ids(const QStringList &firstNames) const;
    void setAthletes(WertungsbogenData &data, const QStringList &firstNames) const;

    // Registration database filled from Melde.ldb; birthYears adds further athletes to it, so
    // later tests see those rows as well.
    AddressDB melde;
    // Maps first names to athlete ids (athletes) and display names (names), and holds the club ids
    // blauWeiss and morgenrot that the expectations compare against.
    sheetfixture::Register reg;
    // Rulebooks built by the same writer, differing only in their date string, which is what
    // separates the before-2008 cases.
    ReglementDB rules2017;
    ReglementDB rules2007;
    // Opens despite the three dropped tables, so the checks that need those tables must report a
    // database fault rather than a missing rulebook.
    ReglementDB brokenRules;
    // Only name and date are set; birthYears relies on date for its ages, and the age class tests
    // pass it as the competition.
    Competition championship;
};

void TestWertungsbogenChecks::initTestCase()
{
    // Fills melde from the fixture file and records in reg the ids and names that the expected
    // messages are built from.
    QVERIFY(sheetfixture::fill(melde, QStringLiteral("Melde.ldb"), reg));
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("R2017.ldb"), QStringLiteral("1.1.2017")));
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("R2007.ldb"), QStringLiteral("1.1.2007")));
    QVERIFY(rules2017.openRulebook(QStringLiteral("R2017.ldb")));
    QVERIFY(rules2007.openRulebook(QStringLiteral("R2007.ldb")));
    // A rulebook whose lists of transitions, single exercises and stand turns are lost.
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("broken.ldb"), QStringLiteral("1.1.2017"),
                                           {"Folgeuebungen", "einzeln", "Standdrehungen"}));
    QVERIFY(brokenRules.openRulebook(QStringLiteral("broken.ldb")));
    // The date fixes the reference year for ages, e.g. an athlete born 20 years before this year
    // counts as 20 in birthYears.
    championship.name = QStringLiteral("Landesmeisterschaft");
    championship.date = QDate(2026, 6, 13);
}

void TestWertungsbogenChecks::init()
{
    // Called on the class rather than on a sheet, so it sets a default that every Wertungsbogen
    // built afterwards starts from.
    Wertungsbogen::setDefaultOpenGender(true);
}

ReglementDB *TestWertungsbogenChecks::rulebook(const QString &version)
{
    // Maps the rules column of the data tables to a member; an empty string, or any other text,
    // yields nullptr, which is how rows ask for a sheet without a rulebook.
    if (version == QLatin1String("2017"))
        return &rules2017;
    if (version == QLatin1String("2007"))
        return &rules2007;
    if (version == QLatin1String("broken"))
        return &brokenRules;
    return nullptr;
}

void TestWertungsbogenChecks::setAthletes(WertungsbogenData &data, const QStringList &firstNames) const
{
    // Fills every slot: listed first names become registered ids, a name not in reg falls back to
    // its number (e.g. "999" gives id 999, an unknown athlete), and the slots after the list are
    // zeroed.
    for (int i = 0; i < WertungsbogenData::athleteSlots; ++i)
        data.sportler[i] = i < firstNames.size() ? reg.athletes.value(firstNames.at(i), firstNames.at(i).toInt()) : 0;
}

void TestWertungsbogenChecks::checksWithoutRegistrationDatabase()
{
    WertungsbogenData data;
    // All bits are preset, so the final compare shows that a check failing for lack of a database
    // clears its tested bit instead of leaving it set.
    data.tested = 0xff;
    Wertungsbogen sheet(nullptr, &data, &rules2017, nullptr);
    QVERIFY(!sheet.checkTeam());
    QCOMPARE(sheet.lastMessage(), QStringLiteral("no Melde-Database"));
    QVERIFY(!sheet.checkAgeClass());
    QCOMPARE(sheet.lastMessage(), QStringLiteral("no Melde-Database"));
    // Only the team and age class bits (0x01, 0x02) are inspected, since those are the only checks
    // run here.
    QCOMPARE(data.tested & 0x03, 0u);
    QCOMPARE(data.errors & 0x03, 0u);
}

void TestWertungsbogenChecks::team_data()
{
    QTest::addColumn<int>("diszi");
    QTest::addColumn<QStringList>("athletes");
    QTest::addColumn<int>("gender");
    QTest::addColumn<QStringList>("lines");  // the athlete's first name stands for the display name
    QTest::addColumn<int>("newGender");
    QTest::addColumn<int>("club");  // 1 Blau-Weiß, 2 Morgenrot, negative: start community

    // Columns per row: discipline, athletes, starting gender, expected message lines, expected
    // gender afterwards, expected club code.
    QTest::newRow("one athlete") << 1 << QStringList{"Anna"} << 0 << QStringList() << 2 << 1;
    QTest::newRow("no athletes") << 2 << QStringList() << 0 << QStringList{"zu wenig Sportler"} << 0 << 0;
    QTest::newRow("the same athlete twice")
        << 2 << QStringList{"Anna", "Anna"} << 0 << QStringList{"Anna   --- mehrfach enthalten"} << 2 << 1;
    QTest::newRow("single with a second athlete")
        << 1 << QStringList{"Anna", "David"} << 0
        << QStringList{"David --- hat falsches Geschlecht", "David --- ist von anderem Verein", "zu viele Sportler"}
        << 2 << 1;
    QTest::newRow("mixed pair of two clubs") << 2 << QStringList{"Anna", "David"} << 0 << QStringList() << 1 << -1;
    QTest::newRow("a sheet marked male stays so") << 2 << QStringList{"Anna", "Clara"} << 1 << QStringList() << 1 << 1;
    // The unknown athlete sits in slot 1 and the message names "Nummer 1", so athlete numbers in
    // messages are zero-based slot indexes.
    QTest::newRow("unknown athlete") << 2 << QStringList{"Anna", "999", "Clara"} << 0
                                     << QStringList{"Sportler Nummer 1 nicht in der Datenbank!"} << 2 << 1;
    // Discipline 5 with three athletes is still too few, yet the gender is rewritten to 1 and the
    // club to Blau-Weiß alongside the error.
    QTest::newRow("a team short of athletes") << 5 << QStringList{"Anna", "Clara", "Emil"} << 0
                                              << QStringList{"zu wenig Sportler"} << 1 << 1;
}

void TestWertungsbogenChecks::team()
{
    QFETCH(int, diszi);
    QFETCH(QStringList, athletes);
    QFETCH(int, gender);
    QFETCH(QStringList, lines);
    QFETCH(int, newGender);
    QFETCH(int, club);

    WertungsbogenData data;
    data.diszi = diszi;
    data.gender = gender;
    setAthletes(data, athletes);
    Wertungsbogen sheet(&melde, &data, &rules2017, nullptr);
    // The check passes exactly when no message line is expected; each line then gains the team
    // prefix "00: " and a newline.
    QCOMPARE(sheet.checkTeam(), lines.isEmpty());
    QString expected;
    // The loop variable is a copy, so replacing the first name inside it leaves the data row
    // untouched.
    for (QString line : qAsConst(lines)) {
        for (auto it = reg.names.constBegin(); it != reg.names.constEnd(); ++it) {
            // A key must be followed by a space, so "Anna   --- mehrfach enthalten" has "Anna"
            // swapped for her display name, while a line starting with another word keeps its
            // text.
            if (line.startsWith(it.key() + QLatin1Char(' ')))
                line.replace(0, it.key().size(), it.value());
        }
        expected += QStringLiteral("00: ") + line + QLatin1Char('\n');
    }
    QCOMPARE(sheet.lastMessage(), expected);
    QCOMPARE(bool(data.errors & 0x01), !lines.isEmpty());
    QCOMPARE(data.tested & 0x01, 1u);
    QCOMPARE(data.gender, newGender);
    // Decodes the club column: 0 expects no club, 1 expects blauWeiss, 2 morgenrot; for the mixed
    // pair, -1 expects verein to be -blauWeiss, the negative marking a start community.
    const int clubId = club == 0 ? 0 : qAbs(club) == 1 ? reg.blauWeiss : reg.morgenrot;
    QCOMPARE(data.verein, club < 0 ? -clubId : clubId);
}

void TestWertungsbogenChecks::teamAnnouncesAChangedClub()
{
    WertungsbogenData data;
    data.diszi = 2;
    setAthletes(data, {"Anna", "David"});
    Wertungsbogen sheet(&melde, &data, &rules2017, nullptr);
    // The spy records every VereinChanged emitted while the sheet lives, so its count covers both
    // checks below.
    QSignalSpy spy(&sheet, &Wertungsbogen::VereinChanged);
    QVERIFY(sheet.checkTeam());
    // The first check changes the club and announces it once, with the new club id as the signal's
    // only argument.
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), reg.morgenrot);
    // The same sheet checked again changes nothing.
    QVERIFY(sheet.checkTeam());
    QCOMPARE(spy.count(), 1);
}

void TestWertungsbogenChecks::ageClass_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("diszi");
    QTest::addColumn<QStringList>("athletes");
    QTest::addColumn<int>("ak");
    QTest::addColumn<bool>("passes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("newAk");
    QTest::addColumn<int>("candidates");

    // Columns: rulebook key, discipline, athletes, class on the sheet, expected result and
    // message, class afterwards, and how many classes ageClassCandidates() offers.
    QTest::newRow("the sheet's class fits") << "2017" << 2 << QStringList{"Anna", "Clara"} << 5 << true << "" << 5 << 2;
    QTest::newRow("corrected") << "2017" << 2 << QStringList{"Anna", "Clara"} << 3 << true
                               << "01: Altersklasse korrigiert auf 'Juniorinnen'\n" << 5 << 2;
    QTest::newRow("no common class") << "2017" << 2 << QStringList{"Anna", "David"} << 5 << false
                                     << "01: Keine gemeinsame Altersklasse\n" << 5 << 0;
    QTest::newRow("no athletes") << "2017" << 2 << QStringList() << 5 << false
                                 << "01: Keine gemeinsame Altersklasse\n" << 5 << 0;
    // Discipline 1 looks only at the first athlete, so Anna in slot 1 is ignored and exactly one
    // candidate class remains.
    QTest::newRow("only the first slots count") << "2017" << 1 << QStringList{"Emil", "Anna"} << 6 << true << "" << 6 << 1;
    QTest::newRow("without rulebook") << "" << 1 << QStringList{"Anna"} << 0 << true
                                      << "01: Altersklasse nicht getestet --- no Reglement-Database\n" << 0 << 0;
    // The unknown id stands in slot 0 and the message says "Nummer 0", matching the zero-based
    // numbering of the team check.
    QTest::newRow("unknown athlete") << "2017" << 2 << QStringList{"998", "Anna"} << 5 << false
                                     << "01: Sportler Nummer 0 nicht in der Datenbank!\n" << 5 << 0;
}

void TestWertungsbogenChecks::ageClass()
{
    QFETCH(QString, rules);
    QFETCH(int, diszi);
    QFETCH(QStringList, athletes);
    QFETCH(int, ak);
    QFETCH(bool, passes);
    QFETCH(QString, message);
    QFETCH(int, newAk);
    QFETCH(int, candidates);

    WertungsbogenData data;
    data.diszi = diszi;
    data.ak = ak;
    data.gender = 2;
    setAthletes(data, athletes);
    // Passing championship gives the check a competition date to compute ages from; without a
    // rulebook the check still passes but is not marked as tested.
    Wertungsbogen sheet(&melde, &data, rulebook(rules), &championship);
    QSignalSpy spy(&sheet, &Wertungsbogen::AkChanged);
    QCOMPARE(sheet.checkAgeClass(), passes);
    QCOMPARE(sheet.lastMessage(), message);
    QCOMPARE(data.ak, newAk);
    // AkChanged is expected only when the stored class really changes, e.g. from 3 to 5 in the
    // corrected row, never when it is confirmed.
    QCOMPARE(spy.count(), newAk != ak ? 1 : 0);
    QCOMPARE(sheet.ageClassCandidates().count(), candidates);
    QCOMPARE(bool(data.errors & 0x02), !passes);
    // The tested bit follows the presence of a rulebook alone, so a failed check with a rulebook
    // is still marked as tested.
    QCOMPARE(bool(data.tested & 0x02), !rules.isEmpty());
}

void TestWertungsbogenChecks::birthYears_data()
{
    QTest::addColumn<int>("age");
    QTest::addColumn<bool>("wrong");
    // The rows bracket the accepted range: ages 3 through 70 pass, while 2 and 71, one step
    // outside either end, are reported.
    QTest::newRow("2") << 2 << true;
    QTest::newRow("3") << 3 << false;
    QTest::newRow("70") << 70 << false;
    QTest::newRow("71") << 71 << true;
}

void TestWertungsbogenChecks::birthYears()
{
    QFETCH(int, age);
    QFETCH(bool, wrong);
    sheetfixture::Register own;
    // Each row registers its own athlete, born this many years before the championship year, under
    // a fresh register so the shared reg stays unchanged.
    const int id = sheetfixture::addAthlete(melde, own, QStringLiteral("Ida"), QStringLiteral("Jung%1").arg(age), 2,
                                            championship.date.year() - age, reg.blauWeiss);
    WertungsbogenData data;
    data.diszi = 1;
    data.sportler[0] = id;
    Wertungsbogen sheet(&melde, &data, &rules2017, &championship);
    sheet.checkAgeClass();
    const QString line = QStringLiteral("01: ") + own.names.value(QStringLiteral("Ida"))
                         + QStringLiteral("  --- kein/falscher Jahrgang (Alter=%1)\n").arg(age);
    // A wrong birth year must produce exactly this one line; a valid one must produce no Jahrgang
    // line at all, as the next assertion checks.
    QCOMPARE(sheet.lastMessage() == line, wrong);
    QVERIFY(wrong || !sheet.lastMessage().contains(QStringLiteral("Jahrgang")));

    // A competition without a date is judged by today's date, not by year 0.
    Competition undated;
    undated.name = QStringLiteral("ohne Datum");
    Wertungsbogen today(&melde, &data, &rules2017, &undated);
    today.checkAgeClass();
    // Recomputes the age from the clock's today with the same birth year, e.g. age 70 in the
    // championship year becomes 71 a year later and is then reported.
    const int todaysAge = Clock::instance()->today().year() - (championship.date.year() - age);
    QCOMPARE(today.lastMessage().contains(QStringLiteral("Jahrgang")), todaysAge < 3 || todaysAge > 70);
}

void TestWertungsbogenChecks::limitedAgeClassesAreUsedUp()
{
    // A pair class for one junior only: the second junior cannot share it.
    const QString path = QStringLiteral("limited.ldb");
    QVERIFY(rulebookfixture::writeRulebook(path, QStringLiteral("1.1.2017")));
    // Adds one extra age class row to a freshly written rulebook; the first athlete can fill it,
    // but the second cannot share it.
    QVERIFY(rulebookfixture::addRows(path, {{"Altersklassen", {"4", 15, 18, "2", 1, "Gemischt", "Gemischt"}}}));
    ReglementDB limited;
    QVERIFY(limited.openRulebook(path));
    WertungsbogenData data;
    data.diszi = 2;
    data.ak = 4;
    data.gender = 2;
    setAthletes(data, {"Anna", "Clara"});
    Wertungsbogen sheet(&melde, &data, &limited, &championship);
    QVERIFY(sheet.checkAgeClass());
    // The check moves the sheet from class 4 to 5 and reports the same correction line as the
    // corrected row of ageClass.
    QCOMPARE(data.ak, 5);
    QCOMPARE(sheet.lastMessage(), QStringLiteral("01: Altersklasse korrigiert auf 'Juniorinnen'\n"));
}

void TestWertungsbogenChecks::exercises_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("diszi");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("points");

    // Shared by most pairs rows, since each of those sheets falls short on one wheel in addition
    // to its own fault.
    const QString fewOnOne = QString::fromUtf8("weniger als die erforderlichen 4 Übungen auf einem Rad");
    QTest::newRow("pairs: a gap between the groups")
        << "2017" << 2 << QStringList{"2101a", "2102a", "", "2301a"} << QStringList{fewOnOne} << 620;
    QTest::newRow("pairs: a gap inside a group")
        << "2017" << 2 << QStringList{"2101a", "", "2102a"}
        << QStringList{QString::fromUtf8("Übung 2 bis 2 nicht definiert"), fewOnOne} << 440;
    QTest::newRow("pairs: back on one wheel")
        << "2017" << 2 << QStringList{"2301a", "2101a", "2302a"}
        << QStringList{QString::fromUtf8("Übung 3 auf einem Rad '2302' nach Übung auf zwei Rädern."), fewOnOne} << 600;
    QTest::newRow("pairs: only one wheel")
        << "2017" << 2 << QStringList{"2301a", "2302a", "2301a"}
        << QStringList{QString::fromUtf8("Übungsgruppe '2301' mehrfach enthalten (1 + 3)"), fewOnOne,
                       QString::fromUtf8("keine Übung auf zwei Rädern")}
        << 580;
    QTest::newRow("pairs before 2008: one wheel first")
        << "2007" << 2 << QStringList{"2301a", "2101a"}
        << QStringList{QString::fromUtf8("Übung 1 auf einem Rad '2301' vor Übung auf zwei Rädern."),
                       QString::fromUtf8("Übung 2 auf zwei Rädern '2101' nach Übung auf einem Rad.")}
        << 20380;
    QTest::newRow("the same group twice")
        << "2017" << 1 << QStringList{"1101a", "1101b"}
        << QStringList{QString::fromUtf8("Übungsgruppe '1101' mehrfach enthalten (1 + 2)")} << 220;
    QTest::newRow("after the final exercise")
        << "2017" << 1 << QStringList{"1301a", "1102a"} << QStringList{QString::fromUtf8("Übung 2 nach der Schlußübung!")}
        << 450;
    QTest::newRow("pairs: after the final exercise of a group")
        << "2017" << 2 << QStringList{"2101a", "2250a", "2102a", "2301a", "2302a"}
        << QStringList{QString::fromUtf8("Übung 3 nach der Schlußübung!"), fewOnOne} << 1140;
    QTest::newRow("the first row empty")
        << "2017" << 1 << QStringList{"", "1101a"} << QStringList{QString::fromUtf8("Übung 1 bis 1 nicht definiert")} << 100;
    QTest::newRow("another discipline")
        << "2017" << 1 << QStringList{"1101a", "2101a"}
        << QStringList{QString::fromUtf8("Übung '2101a' von anderer Disziplin"),
                       QString::fromUtf8("Nr 2: Übung '2101a' nicht im Reglement")}
        << 100;
    QTest::newRow("not in the rulebook")
        << "2017" << 1 << QStringList{"1199z"} << QStringList{QString::fromUtf8("Nr 1: Übung '1199z' nicht im Reglement")} << 0;
    QTest::newRow("base points before 2008") << "2007" << 1 << QStringList{"1102a"} << QStringList() << 20250;
    QTest::newRow("clean") << "2017" << 1 << QStringList{"1101a", "1102a", "1103a"} << QStringList() << 660;
}

void TestWertungsbogenChecks::exercises()
{
    QFETCH(QString, rules);
    QFETCH(int, diszi);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, lines);
    QFETCH(int, points);

    WertungsbogenData data;
    data.diszi = diszi;
    data.ak = 5;
    sheetfixture::setExercises(data, codes);
    Wertungsbogen sheet(&melde, &data, rulebook(rules), nullptr);
    // Each row sets class 5, fills the exercise rows from codes, and expects a pass only when no
    // line is reported, every line with prefix "02: ".
    QCOMPARE(sheet.checkExercises(), lines.isEmpty());
    QString expected;
    for (const QString &line : qAsConst(lines))
        expected += QStringLiteral("02: ") + line + QLatin1Char('\n');
    QCOMPARE(sheet.lastMessage(), expected);
    QCOMPARE(int(data.points), points);
    QCOMPARE(bool(data.errors & 0x04), !lines.isEmpty());
    // With a rulebook the exercise check always counts as tested, even when it reports faults.
    QCOMPARE(data.tested & 0x04, 0x04u);
    // A sheet that never had a sum keeps none while its first row is empty.
    QCOMPARE(data.pruefsumme, data.uebungen[0].isEmpty() ? 0u : exerciseCheckSum(data));
}

void TestWertungsbogenChecks::tooManyExercises()
{
    WertungsbogenData data;
    data.diszi = 1;
    data.ak = 5;
    QStringList codes;
    // Builds 13 codes 1110a to 1122a, one more than the limit the message names.
    for (int i = 0; i < 13; ++i)
        codes << QStringLiteral("11%1a").arg(10 + i);
    sheetfixture::setExercises(data, codes);
    Wertungsbogen sheet(&melde, &data, &rules2017, nullptr);
    QVERIFY(!sheet.checkExercises());
    // Uses contains because other lines may appear beside the limit message.
    QVERIFY(sheet.lastMessage().contains(QString::fromUtf8("02: mehr als die erlaubten 12 Übungen definiert\n")));
}

void TestWertungsbogenChecks::exercisesWithoutRulebook()
{
    WertungsbogenData data;
    data.diszi = 1;
    // Preset points must survive, since without a rulebook the check does not recompute them.
    data.points = 4711;
    sheetfixture::setExercises(data, {"1101a", "1102a"});
    Wertungsbogen sheet(&melde, &data, nullptr, nullptr);
    QVERIFY(sheet.checkExercises());
    QCOMPARE(sheet.lastMessage(), QString::fromUtf8("02: Übungen nicht getestet --- no Reglement-Database\n"));
    // Without a rulebook and without faults the check passes but leaves its tested bit clear.
    QCOMPARE(data.tested & 0x04, 0u);
    QCOMPARE(int(data.points), 4711);

    // Order faults are found all the same, and then the check counts as tested.
    sheetfixture::setExercises(data, {"1101a", "1101b"});
    QVERIFY(!sheet.checkExercises());
    QCOMPARE(sheet.lastMessage(), QString::fromUtf8("02: Übungsgruppe '1101' mehrfach enthalten (1 + 2)\n"
                                                    "02: Übungen nicht getestet --- no Reglement-Database\n"));
    QCOMPARE(data.tested & 0x04, 0x04u);
}

void TestWertungsbogenChecks::transitions_data()
{
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("diszi");
    QTest::addColumn<int>("firstSlot");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("tested");

    // firstSlot places the codes at that row index, leaving the rows before it empty.
    QTest::newRow("allowed follower") << "2017" << 1 << 0 << QStringList{"1102a", "1103a"} << "" << true;
    QTest::newRow("wrong follower") << "2017" << 1 << 0 << QStringList{"1102a", "1101a"}
                                    << QString::fromUtf8("03: Übung 1 '1102a' --- keine/falsche Folgeübung\n") << true;
    QTest::newRow("no follower") << "2017" << 1 << 3 << QStringList{"1102a"}
                                 << QString::fromUtf8("03: Übung 4 '1102a' --- keine/falsche Folgeübung\n") << true;
    // A code in index 29 with nothing after it is reported as Übung 30, as the message numbers
    // rows from one.
    QTest::newRow("in the last slot") << "2017" << 1 << 29 << QStringList{"1102a"}
                                      << QString::fromUtf8("03: Übung 30 '1102a' --- keine/falsche Folgeübung\n") << true;
    QTest::newRow("no transitions for the discipline") << "2017" << 5 << 0 << QStringList{"5101a"} << "" << false;
    // A missing rulebook yields a note but not a failure; the broken rulebook fails and still
    // counts as tested.
    QTest::newRow("without rulebook") << "" << 1 << 0 << QStringList{"1102a"}
                                      << QString::fromUtf8("03: Übergänge nicht getestet --- no Reglement-Database\n")
                                      << false;
    QTest::newRow("rulebook fails") << "broken" << 1 << 0 << QStringList{"1102a"}
                                    << "03: Reglement-Database Fehler\n" << true;
}

void TestWertungsbogenChecks::transitions()
{
    QFETCH(QString, rules);
    QFETCH(int, diszi);
    QFETCH(int, firstSlot);
    QFETCH(QStringList, codes);
    QFETCH(QString, message);
    QFETCH(bool, tested);

    WertungsbogenData data;
    data.diszi = diszi;
    for (int i = 0; i < codes.size(); ++i)
        data.uebungen[firstSlot + i] = codes.at(i).toLatin1();
    Wertungsbogen sheet(&melde, &data, rulebook(rules), nullptr);
    // Only follower faults and database faults count as failures; "nicht getestet" notes pass.
    const bool wrong = message.contains(QStringLiteral("Folge")) || message.contains(QStringLiteral("Fehler"));
    QCOMPARE(sheet.checkTransitions(), !wrong);
    QCOMPARE(sheet.lastMessage(), message);
    QCOMPARE(bool(data.errors & 0x08), wrong);
    // Discipline 5 has no transitions to check and no rulebook means no test, so both leave bit
    // 0x08 clear.
    QCOMPARE(bool(data.tested & 0x08), tested);
}

void TestWertungsbogenChecks::standTurnsAndSingleExercises_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("rules");
    QTest::addColumn<int>("diszi");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("tested");

    // Column single chooses checkSingleExercises (prefix 05, bit 0x20) over checkStandTurns
    // (prefix 04, bit 0x10).
    QTest::newRow("single exercises within the limit")
        << true << "2017" << 1 << QStringList{"1101a", "1102a", "1101b", "1103a"} << "" << false << true;
    QTest::newRow("too many single exercises")
        << true << "2017" << 1 << QStringList{"1101a", "1102a", "1101b", "1102b"}
        << QString::fromUtf8("05: mehr als die erlaubten 3 Einzel Übungen\n") << true << true;
    QTest::newRow("no limit for the discipline") << true << "2017" << 2 << QStringList{"2101a"} << "" << false << false;
    // The 2007 rulebook reports that single exercises do not exist yet, without setting the error
    // or tested bit.
    QTest::newRow("no single exercises before 2008")
        << true << "2007" << 1 << QStringList{"1101a", "1102a", "1101b", "1102b"}
        << "05: 'Einzeln' gibt es erst ab 2008\n" << false << false;
    QTest::newRow("single without rulebook") << true << "" << 1 << QStringList{"1101a"}
                                             << "05: Einzeln nicht getestet --- no Reglement-Database\n" << false << false;
    QTest::newRow("single, rulebook fails") << true << "broken" << 1 << QStringList{"1101a"}
                                            << "05: Reglement-Database Fehler\n" << true << true;
    QTest::newRow("stand turns within the limit") << false << "2007" << 1 << QStringList{"1103a"} << "" << false << true;
    QTest::newRow("too many stand turns")
        << false << "2017" << 1 << QStringList{"1103a", "1101a", "1103b"}
        << "04: mehr als die erlaubten 1 Standdrehungen\n" << true << true;
    QTest::newRow("stand turns, rulebook fails") << false << "broken" << 1 << QStringList{"1103a"}
                                                 << "04: Reglement-Database Fehler\n" << true << true;
    QTest::newRow("stand turns without rulebook")
        << false << "" << 1 << QStringList{"1103a"} << "04: Standdrehungen nicht getestet --- no Reglement-Database\n"
        << false << false;
}

void TestWertungsbogenChecks::standTurnsAndSingleExercises()
{
    QFETCH(bool, single);
    QFETCH(QString, rules);
    QFETCH(int, diszi);
    QFETCH(QStringList, codes);
    QFETCH(QString, message);
    QFETCH(bool, error);
    QFETCH(bool, tested);

    WertungsbogenData data;
    data.diszi = diszi;
    sheetfixture::setExercises(data, codes);
    Wertungsbogen sheet(&melde, &data, rulebook(rules), nullptr);
    QCOMPARE(single ? sheet.checkSingleExercises() : sheet.checkStandTurns(), !error);
    QCOMPARE(sheet.lastMessage(), message);
    // Selects the bit of whichever check ran, so both kinds share one set of assertions.
    const quint32 bit = single ? 0x20 : 0x10;
    QCOMPARE(bool(data.errors & bit), error);
    QCOMPARE(bool(data.tested & bit), tested);
}

void TestWertungsbogenChecks::testAllCollectsEveryCheck()
{
    WertungsbogenData data;
    data.ak = 6;
    data.gender = 1;
    setAthletes(data, {"Emil"});
    sheetfixture::setExercises(data, {"1101a", "1101b"});
    Wertungsbogen sheet(&melde, &data, &rules2017, &championship);
    // testAll(false) runs all six checks; only the repeated group fails, so the message holds just
    // that line.
    QVERIFY(!sheet.testAll(false));
    QCOMPARE(data.diszi, 1);
    QCOMPARE(sheet.lastMessage(), QString::fromUtf8("02: Übungsgruppe '1101' mehrfach enthalten (1 + 2)\n"));
    // Only the exercise bit is set in errors, while tested shows all six bits 0x01 to 0x20.
    QCOMPARE(data.errors, 0x04u);
    QCOMPARE(data.tested, 0x3Fu);

    // testAll(true) leaves only the team and age class bits in tested, and this time it passes
    // with an empty message.
    QVERIFY(sheet.testAll(true));
    QVERIFY(sheet.lastMessage().isEmpty());
    QCOMPARE(data.tested, 0x03u);

    WertungsbogenData empty;
    Wertungsbogen blank(&melde, &empty, &rules2017, &championship);
    // A sheet with no athletes and no exercises fails and keeps discipline 0, while the filled
    // sheet above ends with discipline 1.
    QVERIFY(!blank.testAll(false));
    QCOMPARE(empty.diszi, 0);
}

void TestWertungsbogenChecks::exerciseRowsWithTheirTexts()
{
    WertungsbogenData data;
    data.diszi = 1;
    // Empty codes keep their place, so the row list mirrors every row up to the last code, here
    // six.
    sheetfixture::setExercises(data, {"", "1101a", "", "", "1102a", "1199z"});
    Wertungsbogen sheet(&melde, &data, &rules2017, nullptr);
    QList<UebungEntry> rows;
    QVERIFY(sheet.uebungRows(rows));
    // uebungRows returns true even though row 5 is unknown to the rulebook.
    QCOMPARE(rows.size(), 6);
    QVERIFY(!rows.at(0).isValid());
    QCOMPARE(rows.at(1).nr, QStringLiteral("1101a"));
    QCOMPARE(rows.at(1).text, QString::fromUtf8("Reitsitz freihändig"));
    QCOMPARE(rows.at(1).points, 1.0);
    QVERIFY(!rows.at(2).isValid());
    QVERIFY(!rows.at(3).isValid());
    QCOMPARE(rows.at(4).points, 2.5);
    // An unknown code keeps its number but gets no text and zero points.
    QCOMPARE(rows.at(5).nr, QStringLiteral("1199z"));
    QVERIFY(rows.at(5).text.isEmpty());
    QCOMPARE(rows.at(5).points, 0.0);
}

void TestWertungsbogenChecks::rulebookExercisesFollowTheDiscipline()
{
    WertungsbogenData data;
    data.diszi = 1;
    Wertungsbogen sheet(&melde, &data, &rules2017, nullptr);
    // The count is taken again on each call and follows data.diszi, since the sheet reads the data
    // it was built with after construction: 7 rows for discipline 1, 6 for discipline 2.
    QCOMPARE(sheet.reglementUebungen()->size(), 7);
    data.diszi = 2;
    QCOMPARE(sheet.reglementUebungen()->size(), 6);
    QCOMPARE(sheet.reglementUebungen()->first().nr, QStringLiteral("2101a"));
    // Without a rulebook the returned list is empty, and the pointer to it can still be
    // dereferenced.
    sheet.setReglementDB(nullptr);
    QVERIFY(sheet.reglementUebungen()->isEmpty());
}

TUMO_TEST_MAIN(TestWertungsbogenChecks)
#include "tst_wertungsbogenchecks.moc"
