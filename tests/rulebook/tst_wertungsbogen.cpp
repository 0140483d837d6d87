/*
 * Tests Wertungsbogen objects built with nullptr as the first argument and only the sheet data,
 * rulebook and competition each test needs. initTestCase writes a 2017 and a 2007 rulebook once;
 * tests open them where needed. The tests cover label texts and their translation, the check sum
 * over the exercise codes, and the start number taken from the judge queue. They also cover the
 * gender rule, the count of exercise rows, header defaults, and how the queue handles judge
 * records it does not own.
 */
#include "competition.h"
#include "reglementdb.h"
#include "rulebookfixture.h"
#include "sheetfixture.h"
#include "tumotest.h"
#include "wertungsbogen.h"

#include <QTranslator>

namespace {
// Translates every score-sheet text by putting "EN:" in front.
class PrefixTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // An empty string from translate means no translation, so texts outside the Wertungsbogen
        // context stay as they are.
        if (qstrcmp(context, "Wertungsbogen") != 0)
            return QString();
        return QStringLiteral("EN:") + QString::fromUtf8(source);
    }
};
}

class TestWertungsbogen : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void labelTexts_data();
    void labelTexts();
    void labelTextsAreTranslated();
    void checkSum_data();
    void checkSum();
    void startNumber_data();
    void startNumber();
    void genderRule_data();
    void genderRule();
    void exerciseRows_data();
    void exerciseRows();
    void sheetsWithoutCompetitionTakeTheDefault();
    void rulesFollowTheRulebook();
    void queueNeverFreesJudgeRecords();
    void missingSheetRecordIsBlank();
};

void TestWertungsbogen::initTestCase()
{
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("R2017.ldb"), QStringLiteral("1.1.2017")));
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("R2007.ldb"), QStringLiteral("1.1.2007")));
}

void TestWertungsbogen::labelTexts_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << 0 << "Wertungsbogen";
    QTest::newRow("3") << 3 << QString::fromUtf8("für Dedivorisport-Wettbewerbe");
    QTest::newRow("11 keeps its colon") << 11 << "Verein:";
    QTest::newRow("17 keeps its line break") << 17 << "Lfd.\nNr.";
    QTest::newRow("18") << 18 << QString::fromUtf8("Übungs\nNr.");
    QTest::newRow("41") << 41 << ": 2 oder 3 =";
    QTest::newRow("42") << 42 << "Punkte";
    QTest::newRow("45") << 45 << QString::fromUtf8("Prüfsumme:");
    QTest::newRow("46") << 46 << "MSG_WB_????";
    QTest::newRow("-1") << -1 << "MSG_WB_????";
}

void TestWertungsbogen::labelTexts()
{
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(Wertungsbogen::text(n), text);
}

// Labels go through the installed translators at call time. With this one they get the prefix, and
// an unknown number still gives the untranslated placeholder. Once it is removed, the source text
// returns.
void TestWertungsbogen::labelTextsAreTranslated()
{
    PrefixTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(Wertungsbogen::text(Wertungsbogen::SheetTitle), QStringLiteral("EN:Wertungsbogen"));
    QCOMPARE(Wertungsbogen::text(Wertungsbogen::SheetChief), QStringLiteral("EN:Chief:"));
    QCOMPARE(Wertungsbogen::text(46), QStringLiteral("MSG_WB_????"));
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(Wertungsbogen::text(Wertungsbogen::SheetTitle), QStringLiteral("Wertungsbogen"));
}

// Each row sets the exercise codes and a stored sum, then expects the value that checkSum writes
// back. Empty rows between codes do not count. With a stored sum of 0 an empty first row gives 0,
// but with a stored 0x1234 the same codes give the sum of 1101a alone. No codes give 0 either way.
void TestWertungsbogen::checkSum_data()
{
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<uint>("stored");
    QTest::addColumn<uint>("sum");
    QTest::newRow("one exercise") << QStringList{"1101a"} << 0u << 0x4D4A03F6u;
    QTest::newRow("two exercises") << QStringList{"1101a", "1102b"} << 0u << 0xF9CE9515u;
    QTest::newRow("code without its letter") << QStringList{"1101"} << 0u << 0xFA568E5Eu;
    QTest::newRow("empty rows do not count") << QStringList{"1101a", "", "", "1102b"} << 0u << 0xF9CE9515u;
    QTest::newRow("no exercises keep no sum") << QStringList() << 0u << 0u;
    QTest::newRow("first row empty keeps no sum") << QStringList{"", "1101a"} << 0u << 0u;
    QTest::newRow("a stored sum is always recomputed") << QStringList{"", "1101a"} << 0x1234u << 0x4D4A03F6u;
    QTest::newRow("a stored sum of an emptied sheet") << QStringList() << 0x1234u << 0u;
    QTest::newRow("a sixth character") << QStringList{"1101a1"} << 0u << 0x58E82976u;
    QTest::newRow("a negative number") << QStringList{"-1101a"} << 0u << 0x005CB36Au;
}

void TestWertungsbogen::checkSum()
{
    QFETCH(QStringList, codes);
    QFETCH(uint, stored);
    QFETCH(uint, sum);
    WertungsbogenData data;
    sheetfixture::setExercises(data, codes);
    data.pruefsumme = stored;
    Wertungsbogen sheet(nullptr, &data, nullptr, nullptr);
    sheet.checkSum();
    QCOMPARE(uint(data.pruefsumme), sum);
    QCOMPARE(QString::asprintf("%08X", data.pruefsumme).size(), 8);
}

// A queued judge record's start number overrides the sheet's, even when it is 0. With nothing
// queued, sheet numbers below 100 count as 0.
void TestWertungsbogen::startNumber_data()
{
    QTest::addColumn<int>("sheetNumber");
    QTest::addColumn<int>("queued");  // -1: nothing queued
    QTest::addColumn<int>("number");
    QTest::newRow("below 100 counts as none") << 99 << -1 << 0;
    QTest::newRow("from 100 on") << 100 << -1 << 100;
    QTest::newRow("the queue wins") << 150 << 7 << 7;
    QTest::newRow("even with 0") << 150 << 0 << 0;
}

void TestWertungsbogen::startNumber()
{
    QFETCH(int, sheetNumber);
    QFETCH(int, queued);
    QFETCH(int, number);
    WertungsbogenData data;
    data.startNumber = sheetNumber;
    WertungData judge;
    judge.startNumber = queued;
    KesuPtrList<WertungData> list;
    // Only non-negative values put the judge record into the list, so a row with -1 tests the
    // empty queue.
    if (queued >= 0)
        list.append(&judge);
    Wertungsbogen sheet(nullptr, &data, nullptr, nullptr);
    sheet.setWertungen(list);
    QCOMPARE(sheet.startNumber(), number);
}

// With open gender, every discipline gets rule 2 except discipline 1, which gets 0. With closed
// gender, the rule comes from the table, indexed by discipline 0 to 8.
void TestWertungsbogen::genderRule_data()
{
    QTest::addColumn<bool>("openGender");
    QTest::addColumn<int>("diszi");
    QTest::addColumn<int>("rule");
    // For example, with closed gender discipline 2 gets rule 1 and discipline 6 gets rule 2.
    const int closed[] = {0, 0, 1, 0, 1, 1, 2, 2, 0};
    for (int diszi = 0; diszi <= 8; ++diszi) {
        QTest::addRow("open, discipline %d", diszi) << true << diszi << (diszi == 1 ? 0 : 2);
        QTest::addRow("closed, discipline %d", diszi) << false << diszi << closed[diszi];
    }
}

void TestWertungsbogen::genderRule()
{
    QFETCH(bool, openGender);
    QFETCH(int, diszi);
    QFETCH(int, rule);
    WertungsbogenData data;
    data.diszi = diszi;
    // The constructor reads the static default, so it is restored right after the sheet is built,
    // and the sheet keeps the rule it already took.
    Wertungsbogen::setDefaultOpenGender(openGender);
    Wertungsbogen sheet(nullptr, &data, nullptr, nullptr);
    Wertungsbogen::setDefaultOpenGender(true);
    QCOMPARE(sheet.genderRule(), rule);
}

// Each row gives a rulebook (or none), a discipline, an age class and codes, and expects a number
// of rows. Without a rulebook the count is 30. With one, it starts from the getFigures limit, and
// for pairs empty rows between groups add to it. Under the pre-2008 rules a gap before two wheels
// adds nothing. The count never exceeds 30.
void TestWertungsbogen::exerciseRows_data()
{
    QTest::addColumn<QString>("rulebook");
    QTest::addColumn<int>("diszi");
    QTest::addColumn<int>("ak");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("rows");
    QTest::newRow("without rulebook") << "" << 1 << 5 << QStringList{"1101a"} << 30;
    QTest::newRow("the rulebook's limit") << "R2017.ldb" << 1 << 5 << QStringList{"1101a"} << 12;
    QTest::newRow("pairs without a gap") << "R2017.ldb" << 2 << 6 << QStringList{"2101a", "2301a"} << 25;
    // The limit of 25 plus the two empty rows gives 27.
    QTest::newRow("pairs, gap before one wheel")
        << "R2017.ldb" << 2 << 6 << QStringList{"2101a", "2102a", "", "", "2301a"} << 27;
    QTest::newRow("pairs, gap before two wheels from 2008")
        << "R2017.ldb" << 2 << 6 << QStringList{"2301a", "", "", "2101a"} << 27;
    QTest::newRow("pairs, gap before two wheels before 2008")
        << "R2007.ldb" << 2 << 6 << QStringList{"2301a", "", "", "2101a"} << 22;
    // 19 empty rows on top of the limit of 25 would give 44, which the cap brings down to 30.
    QStringList far{"2101a"};
    for (int i = 0; i < 19; ++i)
        far << "";
    far << "2301a";
    QTest::newRow("never more than 30") << "R2017.ldb" << 2 << 6 << far << 30;
}

void TestWertungsbogen::exerciseRows()
{
    QFETCH(QString, rulebook);
    QFETCH(int, diszi);
    QFETCH(int, ak);
    QFETCH(QStringList, codes);
    QFETCH(int, rows);
    ReglementDB db;
    if (!rulebook.isEmpty())
        QVERIFY(db.openRulebook(rulebook));
    WertungsbogenData data;
    data.diszi = diszi;
    data.ak = ak;
    sheetfixture::setExercises(data, codes);
    Wertungsbogen sheet(nullptr, &data, rulebook.isEmpty() ? nullptr : &db, nullptr);
    QCOMPARE(sheet.exerciseRows(), rows);
}

// A sheet without a competition of its own takes the static default at construction, and a sheet
// given its own competition keeps it.
void TestWertungsbogen::sheetsWithoutCompetitionTakeTheDefault()
{
    WertungsbogenData data;
    WertungsbogenHeader header;
    {
        Wertungsbogen sheet(nullptr, &data, nullptr, nullptr);
        // Before any default is set, the event name stays empty and the date invalid.
        sheet.headerData(header, nullptr);
        QVERIFY(header.event.name.isEmpty());
        QVERIFY(!header.event.date.isValid());
    }

    Competition cup;
    cup.name = QStringLiteral("Frühjahrspokal");
    cup.place = QStringLiteral("Talheim");
    cup.date = QDate(2026, 4, 18);
    Wertungsbogen::setDefaultCompetition(&cup);
    Wertungsbogen sheet(nullptr, &data, nullptr, nullptr);
    // headerData fails because no database is passed, but still fills the event part from the
    // default.
    QVERIFY(!sheet.headerData(header, nullptr));
    QCOMPARE(sheet.lastMessage(), QStringLiteral("no Melde-Database"));
    QCOMPARE(header.event.name, cup.name);
    QCOMPARE(header.event.date, cup.date);

    // The sheet refers to the one default record.
    cup.name = QStringLiteral("Herbstpokal");
    Wertungsbogen::setDefaultCompetition(&cup);
    sheet.headerData(header, nullptr);
    QCOMPARE(header.event.name, QStringLiteral("Herbstpokal"));

    // A given competition is kept; a cleared default is not taken by later sheets.
    Competition own;
    own.name = QStringLiteral("Vereinsmeisterschaft");
    Wertungsbogen withOwn(nullptr, &data, nullptr, &own);
    withOwn.headerData(header, nullptr);
    QCOMPARE(header.event.name, own.name);
    Wertungsbogen::setDefaultCompetition(nullptr);
    Wertungsbogen later(nullptr, &data, nullptr, nullptr);
    WertungsbogenHeader fresh;
    later.headerData(fresh, nullptr);
    QVERIFY(fresh.event.name.isEmpty());
}

// isRules2008 follows the rulebook given at construction and each later setReglementDB: the 2017
// file gives true, the 2007 file false.
void TestWertungsbogen::rulesFollowTheRulebook()
{
    ReglementDB newer;
    QVERIFY(newer.openRulebook(QStringLiteral("R2017.ldb")));
    ReglementDB older;
    QVERIFY(older.openRulebook(QStringLiteral("R2007.ldb")));
    WertungsbogenData data;
    Wertungsbogen sheet(nullptr, &data, &newer, nullptr);
    QVERIFY(sheet.isRules2008());
    sheet.setReglementDB(&older);
    QVERIFY(!sheet.isRules2008());
    // Without a rulebook the rules stay as they were.
    sheet.setReglementDB(&newer);
    sheet.setReglementDB(nullptr);
    QVERIFY(sheet.isRules2008());
}

// The judge records live on the stack, so the queue must not delete them. Each setWertungen call
// replaces the queue's contents with the same pointers and leaves autoDelete off, even after a
// caller switched it on.
void TestWertungsbogen::queueNeverFreesJudgeRecords()
{
    WertungsbogenData data;
    std::array<WertungData, 3> judges;
    KesuPtrList<WertungData> list;
    for (WertungData &judge : judges)
        list.append(&judge);
    {
        Wertungsbogen sheet(nullptr, &data, nullptr, nullptr);
        sheet.setWertungen(list);
        // After two calls the queue still holds three, so a call replaces the contents rather than
        // adding to them.
        sheet.setWertungen(list);
        QCOMPARE(sheet.queue().count(), 3);
        QVERIFY(!sheet.queue().autoDelete());
        sheet.queue().setAutoDelete(true);
        // ignoreMessage also fails the test if this debug line is not printed when the copy meets
        // a queue with autoDelete on.
        QTest::ignoreMessage(QtDebugMsg, "deep copy mapped to simple copy!!");
        sheet.setWertungen(list);
        QVERIFY(!sheet.queue().autoDelete());
    }
    // The records on the stack are still there to be read (a release would have crashed).
    QCOMPARE(list.count(), 3);
    judges[2].startNumber = 5;
    QCOMPARE(list.at(2)->startNumber, 5);
}

// A sheet built with every argument null: checkSum runs, startNumber is 0, testAll returns true
// and explains every skipped check, and prepareAthletes still succeeds.
void TestWertungsbogen::missingSheetRecordIsBlank()
{
    Wertungsbogen sheet(nullptr, nullptr, nullptr, nullptr);
    sheet.checkSum();
    QCOMPARE(sheet.startNumber(), 0);
    // Nothing could be checked, so nothing was found.
    QVERIFY(sheet.testAll(false));
    // The messages pile up without separators: the two database texts run together, then each
    // numbered line ends with a newline.
    QCOMPARE(sheet.lastMessage(), QString::fromUtf8("no Melde-Databaseno Melde-Database"
                                                    "02: Übungen nicht getestet --- no Reglement-Database\n"
                                                    "03: Übergänge nicht getestet --- no Reglement-Database\n"
                                                    "04: Standdrehungen nicht getestet --- no Reglement-Database\n"
                                                    "05: Einzeln nicht getestet --- no Reglement-Database\n"));
    QVERIFY(sheet.prepareAthletes());
}

TUMO_TEST_MAIN(TestWertungsbogen)
#include "tst_wertungsbogen.moc"
