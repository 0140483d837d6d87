/*
 * Checks the free value helpers the data store uses to escape, decode, parse and format texts,
 * dates, points, images, category ids and uids. Most slots are data driven: a _data slot lists
 * rows, and the test compares each helper with a fixed result or with the Qt or C library call it
 * must match, such as QString::simplified or strtoll. copyFileReplacesAndRefuses writes files into
 * the current folder. The separator test attaches a KesuDB to the KesuProps instance and detaches
 * it again before it returns, so later tests see the default separator.
 */
#include "kesudb.h"
#include "kesuprops.h"
#include "kesuvalues.h"
#include "tumocoretest.h"
#include "uid.h"

#include <QFile>
#include <QHostInfo>
#include <QRegularExpression>

#include <cstdlib>
#include <limits>

class TestValueHelpers : public QObject
{
    Q_OBJECT

private slots:
    void sqlEscapeMapsTheFourCharacters_data();
    void sqlEscapeMapsTheFourCharacters();
    void sqlEscapeInPlaceKeepsNull();
    void fastTextHelpersAnswerAsQtDoes_data();
    void fastTextHelpersAnswerAsQtDoes();
    void fromUtf8OrLatin1Decodes_data();
    void fromUtf8OrLatin1Decodes();
    void toCharBufferCutsAndTerminates();
    void stringToIntReadsLikeStrtol_data();
    void stringToIntReadsLikeStrtol();
    void datesRoundTrip_data();
    void datesRoundTrip();
    void extremeStoredDatesAreNoDates_data();
    void extremeStoredDatesAreNoDates();
    void parseDateForms_data();
    void parseDateForms();
    void dateTextToSecondsIsNoon();
    void nGramSimilarity_data();
    void nGramSimilarity();
    void imagesRoundTrip_data();
    void imagesRoundTrip();
    void damagedImageTextGivesNothing();
    void addSuffix_data();
    void addSuffix();
    void copyFileReplacesAndRefuses();
    void categoryIds_data();
    void categoryIds();
    void characterCodes();
    void pointsParse_data();
    void pointsParse();
    void pointsAndTimesFormat_data();
    void pointsAndTimesFormat();
    void formatPointsFollowsTheSeparatorProperty();
    void languageOfNation_data();
    void languageOfNation();
    void uidsAreDistinctAndChecked();
};

void TestValueHelpers::sqlEscapeMapsTheFourCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A double quote becomes a single quote, a semicolon a comma, a back slash a slash and an
    // ampersand a plus.
    QTest::newRow("all four") << "a\"b;c\\d&e" << "a'b,c/d+e";
    QTest::newRow("plain") << "Müller Söhne" << "Müller Söhne";
    QTest::newRow("empty") << "" << "";
}

void TestValueHelpers::sqlEscapeMapsTheFourCharacters()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(sqlEscape(text), expected);
    // The in-place form works on a char buffer, so it is only checked when the Latin-1 and UTF-8
    // bytes agree; the umlauts of the "plain" row make them differ and skip it. The pointer it
    // returns is read back as Latin-1.
    QByteArray bytes = text.toLatin1();
    if (bytes == text.toUtf8())
        QCOMPARE(QString::fromLatin1(sqlEscapeInPlace(bytes.data())), expected);
}

void TestValueHelpers::sqlEscapeInPlaceKeepsNull()
{
    // A null buffer must come back as a null pointer.
    QVERIFY(sqlEscapeInPlace(nullptr) == nullptr);
}

void TestValueHelpers::fastTextHelpersAnswerAsQtDoes_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // Each row's two texts vary white space, case, escaped characters and the marks blank, dot and
    // hyphen; the null and empty row checks that nullness survives simplifiedText.
    QTest::newRow("null and empty") << QString() << QStringLiteral("");
    QTest::newRow("simplified ascii") << QStringLiteral("Hans Meier") << QStringLiteral("hans meier");
    QTest::newRow("blanks around and inside") << QStringLiteral("  Hans   Meier ") << QStringLiteral("Hans Meier");
    QTest::newRow("tab, line feed, no-break space")
        << QStringLiteral("Hans\tPeter\nMeier\u00a0jun.") << QStringLiteral("Hans Peter Meier jun.");
    QTest::newRow("umlauts in other case") << QStringLiteral("Müller-Lüdenscheidt") << QStringLiteral("MÜLLER-LÜDENSCHEIDT");
    QTest::newRow("sharp s") << QStringLiteral("Weiß") << QStringLiteral("WEISS");
    QTest::newRow("letters beyond the first plane")
        << QString::fromUtf8("\xF0\x90\x90\x80x") << QString::fromUtf8("\xF0\x90\x90\xA8X");
    QTest::newRow("other letter") << QStringLiteral("Meier") << QStringLiteral("Meyer");
    QTest::newRow("escaped characters") << QStringLiteral("RV \"Adler\" & Co; 1923") << QStringLiteral("RV 'Adler' + Co, 1923");
    QTest::newRow("name marks") << QStringLiteral("Hans-Peter St. Müller") << QStringLiteral("hanspeter st müller");
}

// The helpers that imports call by the thousand answer exactly as the Qt functions and
// regular expressions they stand in for.
void TestValueHelpers::fastTextHelpersAnswerAsQtDoes()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    // Both texts of a row run through the same checks, so each row tests two inputs.
    for (const QString &text : {a, b}) {
        QCOMPARE(simplifiedText(text), text.simplified());
        // QCOMPARE sees null and empty as equal, so nullness is compared separately.
        QCOMPARE(simplifiedText(text).isNull(), text.simplified().isNull());
        const auto personMark = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('.') || c == QLatin1Char('-'); };
        // sqlEscapeWithout must equal escaping first and then dropping every character the
        // predicate picks, here blank, dot and hyphen.
        QCOMPARE(sqlEscapeWithout(text, personMark), sqlEscape(text).remove(QRegularExpression(QStringLiteral("[ .-]"))));
    }
    // Asked in both orders so the answer cannot depend on which text comes first, which matters
    // where the two texts differ in length, as in the sharp-s row.
    QCOMPARE(equalIgnoringCase(a, b), QString::compare(a, b, Qt::CaseInsensitive) == 0);
    QCOMPARE(equalIgnoringCase(b, a), QString::compare(b, a, Qt::CaseInsensitive) == 0);
}

void TestValueHelpers::fromUtf8OrLatin1Decodes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("expected");
    // A length of -1 reads up to the terminating zero byte; a text that is not valid UTF-8 is
    // decoded wholly as Latin-1, even when it starts with ASCII.
    QTest::newRow("ascii") << QByteArray("Meier 12|x") << -1 << QStringLiteral("Meier 12|x");
    QTest::newRow("latin1 fallback") << QByteArray("\x4D\xFC\x6C\x6C\x65\x72") << -1 << QStringLiteral("Müller");
    QTest::newRow("latin1 after ascii") << QByteArray("Meier M\xFCller") << -1 << QStringLiteral("Meier Müller");
    QTest::newRow("utf8") << QByteArray("M\xC3\xBCller") << -1 << QStringLiteral("Müller");
    // A UTF-8 sequence cut short is not valid UTF-8, so both bytes decode one by one as Latin-1.
    QTest::newRow("cut inside a sequence") << QByteArray("M\xC3") << -1 << QString::fromLatin1("M\xC3");
    QTest::newRow("length limits") << QByteArray("abcdef") << 3 << QStringLiteral("abc");
    // A zero byte ends the text even when the given length reaches past it.
    QTest::newRow("zero ends") << QByteArray("ab\0cd", 5) << 5 << QStringLiteral("ab");
}

void TestValueHelpers::fromUtf8OrLatin1Decodes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, length);
    QFETCH(QString, expected);
    QCOMPARE(fromUtf8OrLatin1(bytes.constData(), length), expected);
    // A null pointer gives a null QString, not an empty one.
    QVERIFY(fromUtf8OrLatin1(nullptr).isNull());
}

void TestValueHelpers::toCharBufferCutsAndTerminates()
{
    // The buffer starts without any terminator, so the test only passes if toCharBuffer writes
    // one: with size 4 it keeps the three characters "abc" and a zero byte.
    char buffer[4] = {'x', 'x', 'x', 'x'};
    toCharBuffer(buffer, QStringLiteral("abcdef"), 4);
    QCOMPARE(QByteArray(buffer), QByteArray("abc"));
    QVERIFY(toCharBuffer(nullptr, QStringLiteral("a"), 4) == nullptr);
}

void TestValueHelpers::stringToIntReadsLikeStrtol_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("letter first") << "x12" << 0;
    // Leading blanks are skipped and reading stops at the first non-digit, so " 42x" gives 42.
    QTest::newRow("blank then digits") << " 42x" << 42;
    QTest::newRow("negative") << "-17" << -17;
    // Values beyond the int range clamp to INT_MAX or INT_MIN rather than wrapping.
    QTest::newRow("too large saturates") << "99999999999" << INT_MAX;
    QTest::newRow("too small saturates") << "-99999999999" << INT_MIN;
    QTest::newRow("plus sign") << "+5" << 5;
    QTest::newRow("sign alone") << "-" << 0;
    QTest::newRow("tab and line feed") << "\t\n 7" << 7;
    // A leading no-break space is not skipped, so reading stops at once and gives 0.
    QTest::newRow("no-break space is no blank") << QString::fromUtf8("\u00a07") << 0;
    QTest::newRow("umlaut after the digits") << QString::fromUtf8("12ä") << 12;
    QTest::newRow("64-bit limit") << "9223372036854775807" << INT_MAX;
    QTest::newRow("64-bit negative limit") << "-9223372036854775808" << INT_MIN;
    QTest::newRow("beyond 64 bits") << "-99999999999999999999" << INT_MIN;
    // 254 blanks and the digit make 255 bytes, all read, giving 7; with 255 blanks the digit is
    // the 256th byte, is cut off, and the result is 0.
    QTest::newRow("digits within the first 255 bytes") << QString(254, QLatin1Char(' ')) + "7" << 7;
    QTest::newRow("digits after the first 255 bytes") << QString(255, QLatin1Char(' ')) + "7" << 0;
}

// The 64-bit form reads as strtoll reads the first 255 bytes of the UTF-8 form.
void TestValueHelpers::stringToIntReadsLikeStrtol()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(stringToInt(text), expected);
    // The expected value comes from strtoll itself on the same 255-byte prefix, so every row pins
    // stringToInt64 to the C library.
    QCOMPARE(stringToInt64(text), qint64(strtoll(text.toUtf8().left(255).constData(), nullptr, 10)));
}

void TestValueHelpers::datesRoundTrip_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<qint64>("stored");
    // A date is stored as its days from the origin day times 86400, plus the 43200 seconds to
    // noon: the next day gives 1 × 86400 + 43200 = 129600, and the day before gives -86400 + 43200
    // = -43200.
    QTest::newRow("origin") << QDate(1970, 1, 1) << qint64(43200);
    QTest::newRow("next day") << QDate(1970, 1, 2) << qint64(129600);
    QTest::newRow("day before") << QDate(1969, 12, 31) << qint64(-43200);
    // This date lies past the reach of 32-bit seconds, so the expectation is computed in qint64.
    QTest::newRow("after 2038") << QDate(2040, 6, 15) << qint64(QDate(1970, 1, 1).daysTo(QDate(2040, 6, 15))) * 86400 + 43200;
}

void TestValueHelpers::datesRoundTrip()
{
    QFETCH(QDate, date);
    QFETCH(qint64, stored);
    QCOMPARE(dateToDb(date), stored);
    QCOMPARE(dateFromDb(stored), date);
    // An invalid QDate is stored as 0.
    QCOMPARE(dateToDb(QDate()), qint64(0));
}

void TestValueHelpers::extremeStoredDatesAreNoDates_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min();
    // The rows sit at the smallest value, around the smallest value plus the 43200-second noon
    // shift, at the largest value and far in the future.
    QTest::newRow("just below noon shift") << std::numeric_limits<qint64>::min() + 43199;
    QTest::newRow("largest") << std::numeric_limits<qint64>::max();
    QTest::newRow("noon shift of the smallest") << std::numeric_limits<qint64>::min() + 43200;
    QTest::newRow("a trillion days ahead") << qint64(1000000000000) * 86400;
}

// Found by fuzzing: a stored number near the smallest one overflowed when shifted to noon.
void TestValueHelpers::extremeStoredDatesAreNoDates()
{
    QFETCH(qint64, stored);
    // Each such number must give an invalid QDate.
    QVERIFY(!dateFromDb(stored).isValid());
}

void TestValueHelpers::parseDateForms_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QDate>("expected");
    // Dotted day.month.year, dashed year-month-day and eight bare digits all parse to the same
    // date.
    QTest::newRow("dots") << QByteArray("24.12.2015") << QDate(2015, 12, 24);
    QTest::newRow("iso") << QByteArray("2015-12-24") << QDate(2015, 12, 24);
    QTest::newRow("number") << QByteArray("20151224") << QDate(2015, 12, 24);
    // Slashes are read as day then month, so month 24 makes the date invalid.
    QTest::newRow("us form is day-month") << QByteArray("12/24/2015") << QDate();
    QTest::newRow("two numbers") << QByteArray("2015.12") << QDate();
    // A two-digit year is kept as written, not moved into a later century.
    QTest::newRow("two-digit year") << QByteArray("1.2.99") << QDate(99, 2, 1);
    QTest::newRow("garbage") << QByteArray("morgen") << QDate();
}

void TestValueHelpers::parseDateForms()
{
    QFETCH(QByteArray, text);
    QFETCH(QDate, expected);
    QCOMPARE(parseDate(text.constData()), expected);
    // A null pointer gives an invalid date.
    QVERIFY(!parseDate(nullptr).isValid());
}

void TestValueHelpers::dateTextToSecondsIsNoon()
{
    // A date text maps to the same noon seconds as dateToDb; a text that parses to no date gives
    // 0.
    QCOMPARE(dateTextToSeconds(QStringLiteral("02.01.1970")), qint64(129600));
    QCOMPARE(dateTextToSeconds(QStringLiteral("nie")), qint64(0));
    QCOMPARE(dateTextToSeconds(QStringLiteral("01.01.2040")), dateToDb(QDate(2040, 1, 1)));
}

void TestValueHelpers::nGramSimilarity_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("percent");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("similar");
    QTest::newRow("blank inside") << "Radsport Verein" << "Radsportverein" << 80.0 << 3 << true;
    // Between them the two rows bracket the trigram score of "abcdef" against "abc": it lies above
    // 50 and not above 60.
    QTest::newRow("shorter second") << "abcdef" << "abc" << 50.0 << 3 << true;
    QTest::newRow("60 is not above 60") << "abcdef" << "abc" << 60.0 << 3 << false;
    // An empty text, and an n of zero even with identical texts, are never similar.
    QTest::newRow("empty") << "" << "abc" << 0.0 << 3 << false;
    QTest::newRow("n zero") << "abc" << "abc" << 0.0 << 0 << false;
}

void TestValueHelpers::nGramSimilarity()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(double, percent);
    QFETCH(int, n);
    QFETCH(bool, similar);
    QCOMPARE(nGramSimilar(a, b, percent, n, Qt::CaseInsensitive), similar);
}

void TestValueHelpers::imagesRoundTrip_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::newRow("empty") << QByteArray();
    // The row holds eighteen bytes, given with their explicit length, that must come back byte for
    // byte; the empty array must stay empty.
    QTest::newRow("bytes") << QByteArray("\x89PNG\r\n\x1a\n-some-data", 18);
}

void TestValueHelpers::imagesRoundTrip()
{
    QFETCH(QByteArray, data);
    QCOMPARE(textToBlob(blobToText(data)), data);
}

void TestValueHelpers::damagedImageTextGivesNothing()
{
    // Text that cannot be decoded yields an empty array.
    QVERIFY(textToBlob(QStringLiteral("!!!")).isEmpty());
    // A length prefix claiming gigabytes must not be believed.
    QByteArray bogus("\x7f\xff\xff\xff" "abcd", 8);
    QVERIFY(textToBlob(QString::fromLatin1(bogus.toBase64())).isEmpty());
    QCOMPARE(defaultLogoSize(), QSize(300, 300));
}

void TestValueHelpers::addSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // An existing ".pdf" ending in any case is kept and the bare "pdf" is left alone;
    // "plan.pdf.bak" and "planpdf" still get ".pdf" appended.
    QTest::newRow("has it, other case") << "plan.PDF" << "plan.PDF";
    QTest::newRow("none") << "plan" << "plan.pdf";
    QTest::newRow("inner only") << "plan.pdf.bak" << "plan.pdf.bak.pdf";
    QTest::newRow("the suffix alone") << "pdf" << "pdf";
    QTest::newRow("ends in it without dot") << "planpdf" << "planpdf.pdf";
}

void TestValueHelpers::addSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    ::addSuffix(name, QStringLiteral("pdf"));
    QCOMPARE(name, expected);
}

void TestValueHelpers::copyFileReplacesAndRefuses()
{
    // Both files are written first, so the copy meets an existing target with longer, different
    // content.
    QFile from(QStringLiteral("from.txt"));
    QVERIFY(from.open(QIODevice::WriteOnly));
    from.write("new");
    from.close();
    QFile to(QStringLiteral("to.txt"));
    QVERIFY(to.open(QIODevice::WriteOnly));
    to.write("old content");
    to.close();

    QVERIFY(copyFile(QStringLiteral("from.txt"), QStringLiteral("to.txt")));
    QVERIFY(to.open(QIODevice::ReadOnly));
    // Only "new" remains, so the old target is replaced, not appended to or partly overwritten.
    QCOMPARE(to.readAll(), QByteArray("new"));
    to.close();

    // A missing source fails and leaves the target in place.
    QVERIFY(!copyFile(QStringLiteral("missing.txt"), QStringLiteral("to.txt")));
    QVERIFY(to.exists());
}

void TestValueHelpers::categoryIds_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("diszi");
    QTest::addColumn<int>("gender");
    QTest::addColumn<int>("ak");
    QTest::addColumn<bool>("valid");
    // categoryId packs diszi, gender and ak into one int, and splitCategoryId must give back the
    // same three parts.
    QTest::newRow("2 1 3") << categoryId(2, 1, 3) << 2 << 1 << 3 << true;
    // 24 is refused, yet the outputs are still written: diszi 1, gender 0 and ak 0.
    QTest::newRow("24") << 24 << 1 << 0 << 0 << false;
    QTest::newRow("female") << categoryId(7, 2, 7) << 7 << 2 << 7 << true;
}

void TestValueHelpers::categoryIds()
{
    QFETCH(int, id);
    QFETCH(int, diszi);
    QFETCH(int, gender);
    QFETCH(int, ak);
    QFETCH(bool, valid);
    // Starting at -1 shows whether splitCategoryId writes each output.
    int d = -1, g = -1, a = -1;
    QCOMPARE(splitCategoryId(&d, &g, &a, id), valid);
    QCOMPARE(d, diszi);
    QCOMPARE(g, gender);
    QCOMPARE(a, ak);
}

void TestValueHelpers::characterCodes()
{
    QCOMPARE(charToAk('5'), 5);
    // Values out of range map to 0 or '0': '8' gives ak 0 and ak 9 gives '0'.
    QCOMPARE(charToAk('8'), 0);
    QCOMPARE(akToChar(7), '7');
    QCOMPARE(akToChar(9), '0');
    QCOMPARE(charToDiszi('1'), 1);
    QCOMPARE(disziToChar(0), '0');
    // Gender letters are read in either case, 'W' giving 2 and 'm' giving 1; 'x' gives 0, and
    // genderToChar gives '?' for 3.
    QCOMPARE(charToGender('W'), 2);
    QCOMPARE(charToGender('m'), 1);
    QCOMPARE(charToGender('x'), 0);
    QCOMPARE(genderToChar(1), 'm');
    QCOMPARE(genderToChar(2), 'w');
    QCOMPARE(genderToChar(3), '?');
    // The diszi is taken from the first digit of the exercise number: "3105" gives 3, while "9105"
    // gives 0.
    QCOMPARE(disziOfUebungNr("3105"), 3);
    QCOMPARE(disziOfUebungNr("9105"), 0);
    QCOMPARE(disziOfUebung(QStringLiteral("1001")), 1);
}

void TestValueHelpers::pointsParse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hundredths");
    // Results are hundredths, and both a comma and a point separate the fraction: "12,5" gives 12
    // × 100 + 50 = 1250.
    QTest::newRow("comma") << "12,5" << 1250;
    QTest::newRow("point") << "12.05" << 1205;
    QTest::newRow("whole") << "7" << 700;
    // The whole part must lie between -999 and 999; anything outside gives 0, including numbers
    // past the int and 64-bit ranges.
    QTest::newRow("too large") << "1000" << 0;
    QTest::newRow("too small") << "-1000" << 0;
    QTest::newRow("smallest three digits") << "-999" << -99900;
    // The fraction is added to the negative whole part: -1 × 100 + 50 = -50.
    QTest::newRow("negative keeps positive fraction") << "-1,50" << -50;
    QTest::newRow("separator at end") << "3," << 300;
    QTest::newRow("integer limit") << "2147483647" << 0;
    QTest::newRow("negative integer limit") << "-2147483648,99" << 0;
    QTest::newRow("64-bit limit") << "9223372036854775807" << 0;
    QTest::newRow("beyond 64 bits") << "-99999999999999999999999,5" << 0;
}

void TestValueHelpers::pointsParse()
{
    QFETCH(QString, text);
    QFETCH(int, hundredths);
    QCOMPARE(pointsFromString(text), hundredths);
    // The QString parser and the UTF-8 byte parser must agree on every row; a null pointer gives
    // 0.
    QCOMPARE(parsePoints(text.toUtf8().constData()), hundredths);
    QCOMPARE(parsePoints(nullptr), 0);
    // Found by fuzzing: hundredths of a number this far below zero overflowed.
    QCOMPARE(parsePoints("-22233333333333333333333333333333333333333.5"), 0);
}

void TestValueHelpers::pointsAndTimesFormat_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("time");
    // formatPoints shows hundredths with two decimals, and formatTime reads the value as seconds:
    // 1250 is 20 minutes and 50 seconds.
    QTest::newRow("1250") << 1250 << "12,50" << "20:50";
    QTest::newRow("5") << 5 << "0,05" << "0:05";
    // Zero and negative values have no time and give an empty text.
    QTest::newRow("-5") << -5 << "-0,05" << "";
    QTest::newRow("-1250") << -1250 << "-12,50" << "";
    QTest::newRow("59") << 59 << "0,59" << "0:59";
    QTest::newRow("0") << 0 << "0,00" << "";
    // Both texts are cut to eight characters: "1234567,89" loses its last two, and 123456789
    // seconds are 2057613 minutes and 9 seconds, so "2057613:09" becomes "2057613:".
    QTest::newRow("cut to eight") << 123456789 << "1234567," << "2057613:";
}

void TestValueHelpers::pointsAndTimesFormat()
{
    QFETCH(int, value);
    QFETCH(QString, points);
    QFETCH(QString, time);
    QCOMPARE(formatPoints(value), points);
    QCOMPARE(formatTime(value), time);
}

void TestValueHelpers::formatPointsFollowsTheSeparatorProperty()
{
    KesuDB db;
    // The separator is kept through KesuProps, so a db is opened and attached before
    // setDecimalSeparator is called.
    QVERIFY(db.open(QStringLiteral("separator.ldb")));
    KesuProps::instance()->setDB(&db);
    KesuProps::setDecimalSeparator('.');
    QCOMPARE(KesuProps::decimalSeparator(), '.');
    QCOMPARE(formatPoints(1250), QStringLiteral("12.50"));
    // Detaching the db brings back the comma, so the setting lives in the attached db and does not
    // reach later tests.
    KesuProps::instance()->setDB(nullptr);
    QCOMPARE(formatPoints(1250), QStringLiteral("12,50"));
}

void TestValueHelpers::languageOfNation_data()
{
    QTest::addColumn<QString>("nation");
    QTest::addColumn<QString>("language");
    // The lookup ignores case, as "aut" shows; an unknown nation gives a null text, and nullness
    // is checked on its own because QCOMPARE takes null and empty as equal.
    QTest::newRow("aut") << "aut" << "DE";
    QTest::newRow("FRA") << "FRA" << "FR";
    QTest::newRow("UKR") << "UKR" << "HU";
    QTest::newRow("MAS") << "MAS" << "GB";
    QTest::newRow("HKG") << "HKG" << "HKG";
    QTest::newRow("PER") << "PER" << "ES";
    QTest::newRow("unknown") << "XYZ" << QString();
}

void TestValueHelpers::languageOfNation()
{
    QFETCH(QString, nation);
    QFETCH(QString, language);
    QCOMPARE(::languageOfNation(nation), language);
    QCOMPARE(::languageOfNation(nation).isNull(), language.isNull());
}

void TestValueHelpers::uidsAreDistinctAndChecked()
{
    FakeClock clock;
    const QString first = createUid();
    // Two uids made one after the other must differ.
    const QString second = createUid();
    QVERIFY(first != second);
    // The host part of a uid is the local host name up to its first dot.
    QCOMPARE(uidHost(first), QHostInfo::localHostName().section(QLatin1Char('.'), 0, 0));
    QVERIFY(QRegularExpression(QStringLiteral("\\.[0-9A-F]+$")).match(first).hasMatch());
    // ensureUid keeps the ten-character text and replaces the nine-character one.
    QCOMPARE(ensureUid(QStringLiteral("abcdefghij")), QStringLiteral("abcdefghij"));
    QVERIFY(ensureUid(QStringLiteral("abcdefghi")) != QStringLiteral("abcdefghi"));
    QCOMPARE(uidText(first), first);
    QVERIFY(isAcceptableUid(first));
    // isAcceptableUid refuses the quoted text, the five-character text and a text of 129
    // characters, while a uid from createUid passes and uidText gives it back unchanged.
    QVERIFY(!isAcceptableUid(QStringLiteral("x\" OR 1=1 --")));
    QVERIFY(!isAcceptableUid(QStringLiteral("short")));
    QVERIFY(!isAcceptableUid(QString(129, QLatin1Char('a'))));
}

TUMO_CORE_TEST_MAIN(TestValueHelpers)
#include "tst_valuehelpers.moc"
