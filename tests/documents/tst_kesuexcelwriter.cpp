/*
 * Tests KesuExcelWriter in two ways: numberValue, which decides whether a cell's text becomes a
 * number, and a full write of a fixture document to xlsx and xls. Each written file is read back
 * with readSpreadsheet into a JSON description. Its sheets, cell values, fonts, borders,
 * alignment, merges, column widths and page setup are then compared with what the document held. A
 * page break in the document starts a second sheet. An unsupported suffix must fail without
 * leaving a file.
 */
#include "kesuexcelwriter.h"
#include "spreadsheetreader.h"
#include "tumotest.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace {

// Fills the first block of each cell in row, left to right; columns beyond the given texts stay
// empty.
void fillRow(QTextTable *table, int row, const QStringList &texts)
{
    for (int column = 0; column < texts.size(); ++column)
        table->cellAt(row, column).firstCursorPosition().insertText(texts.at(column));
}

// A title, a results table and, after a page break, a second table.
void buildFixture(QTextDocument *doc)
{
    doc->setDefaultFont(QFont(QStringLiteral("Arial"), 10));
    doc->setPageSize(QSizeF(8.26, 11.69));
    QTextCursor cursor(doc);
    QTextCharFormat title;
    title.setFontWeight(QFont::Bold);
    title.setFontPointSize(14);
    cursor.insertText(QStringLiteral("Ergebnisse"), title);
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextTableFormat format;
    format.setHeaderRowCount(1);
    // Five constraints for five columns: two percentages, two variable lengths and one fixed
    // length. The width checks in fixtureReadsBack rely on exactly this mix.
    format.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 30),
                                      QTextLength(QTextLength::PercentageLength, 20), QTextLength(), QTextLength(),
                                      QTextLength(QTextLength::FixedLength, 96)});
    QTextTable *table = cursor.insertTable(5, 5, format);
    fillRow(table, 0, {QStringLiteral("Name"), QStringLiteral("Punkte"), QStringLiteral("Nr"), QStringLiteral("Zahl"),
                       QStringLiteral("UCI-ID")});
    fillRow(table, 1, {QStringLiteral("Meier"), QStringLiteral("12,5"), QStringLiteral("12"), QStringLiteral("12"),
                       QStringLiteral("01234")});
    // =Schulz shows that a leading equals sign stays text, and the long digit strings show that
    // they are not turned into numbers.
    fillRow(table, 2, {QStringLiteral("=Schulz"), QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("10012345678"),
                       QStringLiteral("1234567890123456")});
    fillRow(table, 3, {QStringLiteral("Lang"), QStringLiteral(""), QStringLiteral("1e5"), QStringLiteral("-7"),
                       QStringLiteral("2147483648")});
    // Row 4 merges its first two columns, which must read back as A6:B6 because the table starts
    // on sheet row 2.
    table->mergeCells(4, 0, 1, 2);
    fillRow(table, 4, {QStringLiteral("Summe")});
    // Column 2 of the last row is centred, so the horizontal alignment that the reader reports can
    // be checked.
    QTextCursor centre = table->cellAt(4, 2).firstCursorPosition();
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centre.setBlockFormat(centred);
    centre.insertText(QStringLiteral("mitte"));

    // Ende is typed into the empty paragraph after the first table. The next block breaks the page
    // before the second table, which therefore lands on a new sheet.
    QTextCursor end(doc);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("Ende"));
    QTextBlockFormat breakBefore;
    breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    end.insertBlock(breakBefore);
    QTextTable *second = end.insertTable(1, 1);
    second->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("zweites"));
}

} // namespace

class TestKesuExcelWriter : public QObject
{
    Q_OBJECT

private slots:
    void numberTexts_data();
    void numberTexts();
    void fixtureReadsBack_data();
    void fixtureReadsBack();
    void unknownSuffixFails();
};

void TestKesuExcelWriter::numberTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("column");
    QTest::addColumn<QVariant>("value");
    // An invalid QVariant marks the rows where the text must stay text.
    const QVariant text;
    // The rows give the rules: a decimal number counts in any column, but a whole number only from
    // column 3 on. Leading zeros, long digit strings, values beyond int, exponents, inf, an empty
    // text and a lone point all stay text.
    QTest::newRow("decimal point") << "12.5" << 0 << QVariant(12.5);
    QTest::newRow("whole in an early column") << "12" << 2 << text;
    QTest::newRow("whole from the fourth column") << "12" << 3 << QVariant(12);
    QTest::newRow("negative") << "-7" << 3 << QVariant(-7);
    QTest::newRow("zero") << "0" << 3 << QVariant(0);
    QTest::newRow("leading zero") << "01234" << 4 << text;
    QTest::newRow("leading zero with point") << "00.5" << 4 << text;
    QTest::newRow("point without whole part") << ".5" << 0 << QVariant(0.5);
    QTest::newRow("UCI-ID") << "10012345678" << 5 << text;
    QTest::newRow("sixteen digits") << "1234567890.123456" << 5 << text;
    QTest::newRow("beyond int") << "2147483648" << 5 << text;
    QTest::newRow("largest int") << "2147483647" << 5 << QVariant(2147483647);
    QTest::newRow("exponent") << "1e5" << 5 << text;
    QTest::newRow("infinity") << "inf" << 5 << text;
    QTest::newRow("empty") << "" << 5 << text;
    QTest::newRow("point alone") << "." << 5 << text;
}

void TestKesuExcelWriter::numberTexts()
{
    QFETCH(QString, text);
    QFETCH(int, column);
    QFETCH(QVariant, value);
    QVariant found;
    // numberValue returns whether the text is a number and, if it is, stores the value in found.
    const bool number = KesuExcelWriter::numberValue(text, column, &found);
    QCOMPARE(number, value.isValid());
    if (number) {
        // userType is compared too, so a whole number must come back as int and not as double.
        QCOMPARE(found.userType(), value.userType());
        QCOMPARE(found, value);
    }
}

void TestKesuExcelWriter::fixtureReadsBack_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("wholeFormat");
    QTest::addColumn<QString>("decimalFormat");
    QTest::addColumn<double>("unitsPerInch");
    QTest::addColumn<double>("printableWidth");
    // Per suffix: the expected number-format strings, the reader's width units per inch, and the
    // printable width in inches that the width checks scale by.
    QTest::newRow("xlsx") << "xlsx" << "0 " << "0.00 " << 10.27 << 7.25;
    QTest::newRow("xls") << "xls" << "0" << "0.00" << 2877.0 << 6.75;
}

void TestKesuExcelWriter::fixtureReadsBack()
{
    QFETCH(QString, suffix);
    QFETCH(QString, wholeFormat);
    QFETCH(QString, decimalFormat);
    QFETCH(double, unitsPerInch);
    QFETCH(double, printableWidth);
    QTextDocument doc;
    buildFixture(&doc);
    const QString name = QDir::current().filePath(QStringLiteral("ergebnisse.") + suffix);
    KesuExcelWriter writer;
    // Only the first sheet is named, so the second gets the default name checked below.
    writer.setSheetNames({QStringLiteral("Liste")});
    QVERIFY(writer.write(name, &doc));

    QString error;
    const QJsonObject book = readSpreadsheet(name, &error);
    QVERIFY2(!book.isEmpty(), qPrintable(error));
    // The page break before the second table splits the document into two sheets.
    QCOMPARE(book.value(QStringLiteral("sheets")).toArray().size(), 2);
    const QJsonObject sheet = sheetAt(book, 0);
    QCOMPARE(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("Liste"));
    QCOMPARE(sheetAt(book, 1).value(QStringLiteral("name")).toString(), QStringLiteral("sheet 2"));
    QCOMPARE(cellAt(sheetAt(book, 1), QStringLiteral("A1")).value(QStringLiteral("v")).toString(), QStringLiteral("zweites"));

    auto value = [&](const char *cell) { return cellAt(sheet, QString::fromLatin1(cell)).value(QStringLiteral("v")); };
    auto numberFormat = [&](const char *cell) {
        return cellAt(sheet, QString::fromLatin1(cell)).value(QStringLiteral("nf")).toString();
    };
    // The title in the second column of the first row, bold at its own size.
    QCOMPARE(value("B1").toString(), QStringLiteral("Ergebnisse"));
    QCOMPARE(cellAt(sheet, QStringLiteral("B1")).value(QStringLiteral("b")).toBool(), true);
    QCOMPARE(cellAt(sheet, QStringLiteral("B1")).value(QStringLiteral("size")).toDouble(), 14.0);
    // The header row: texts, bold, medium border.
    QCOMPARE(value("A2").toString(), QStringLiteral("Name"));
    QCOMPARE(cellAt(sheet, QStringLiteral("A2")).value(QStringLiteral("b")).toBool(), true);
    // Reading xls reports border and alignment styles as numbers where xlsx gives names, hence the
    // two expectations.
    const QJsonValue mediumBorder = suffix == QLatin1String("xls") ? QJsonValue(2) : QJsonValue(QStringLiteral("medium"));
    QCOMPARE(cellAt(sheet, QStringLiteral("E2")).value(QStringLiteral("border")), mediumBorder);
    // Body rows.
    QCOMPARE(value("A3").toString(), QStringLiteral("Meier"));
    // B3 was typed as 12,5, so a comma decimal separator is read as a number too.
    QCOMPARE(value("B3").toDouble(), 12.5);
    QCOMPARE(numberFormat("B3"), decimalFormat);
    QCOMPARE(value("C3").toString(), QStringLiteral("12"));
    QCOMPARE(value("D3").toDouble(), 12.0);
    QCOMPARE(numberFormat("D3"), wholeFormat);
    QCOMPARE(value("E3").toString(), QStringLiteral("01234"));
    QCOMPARE(value("A4").toString(), QStringLiteral("=Schulz"));
    // 3 sits in column 1, before the column where whole numbers start, so it stays text.
    QCOMPARE(value("B4").toString(), QStringLiteral("3"));
    QCOMPARE(value("D4").toString(), QStringLiteral("10012345678"));
    QCOMPARE(value("E4").toString(), QStringLiteral("1234567890123456"));
    QCOMPARE(value("C5").toString(), QStringLiteral("1e5"));
    QCOMPARE(value("D5").toDouble(), -7.0);
    QCOMPARE(value("E5").toString(), QStringLiteral("2147483648"));
    QCOMPARE(value("A6").toString(), QStringLiteral("Summe"));
    QCOMPARE(value("C6").toString(), QStringLiteral("mitte"));
    const QJsonValue centred = suffix == QLatin1String("xls") ? QJsonValue(2) : QJsonValue(QStringLiteral("center"));
    QCOMPARE(cellAt(sheet, QStringLiteral("C6")).value(QStringLiteral("h")), centred);
    // Merged ranges are listed as strings in the sheet's merged array.
    QVERIFY(sheet.value(QStringLiteral("merged")).toArray().contains(QStringLiteral("A6:B6")));
    // One empty row after the table, then the next paragraph.
    QVERIFY(cellAt(sheet, QStringLiteral("B7")).isEmpty());
    QCOMPARE(value("B8").toString(), QStringLiteral("Ende"));

    const QJsonObject widths = sheet.value(QStringLiteral("widths")).toObject();
    auto width = [&](const char *column) { return widths.value(QString::fromLatin1(column)).toDouble(); };
    // Percentages of the printable width; the fixed column one inch; the variable columns
    // share what the percentages leave among all columns without one (fixed ones too).
    auto near = [&](const char *column, double inches) {
        // Widths are in the reader's units. For xlsx, column A expects 0.3 * 7.25 = 2.175 inches,
        // about 22.3 units, and any value within one unit passes.
        return qAbs(width(column) - inches * unitsPerInch) <= 1;
    };
    QVERIFY(near("A", 0.3 * printableWidth));
    QVERIFY(near("B", 0.2 * printableWidth));
    QVERIFY(near("C", 0.5 / 3 * printableWidth));
    QVERIFY(near("D", 0.5 / 3 * printableWidth));
    QVERIFY(near("E", 1.0));
    if (suffix == QLatin1String("xlsx")) {
        // Paper and orientation are read back only for xlsx.
        QCOMPARE(sheet.value(QStringLiteral("paper")).toInt(), 9);
        QCOMPARE(sheet.value(QStringLiteral("orientation")).toString(), QStringLiteral("portrait"));
    }
}

void TestKesuExcelWriter::unknownSuffixFails()
{
    QTextDocument doc(QStringLiteral("x"));
    KesuExcelWriter writer;
    // .ods is not a supported suffix, so write fails.
    QVERIFY(!writer.write(QDir::current().filePath(QStringLiteral("daten.ods")), &doc));
    // The failed write must not leave even an empty file behind.
    QVERIFY(!QFile::exists(QStringLiteral("daten.ods")));
}

TUMO_TEST_MAIN(TestKesuExcelWriter)
#include "tst_kesuexcelwriter.moc"
