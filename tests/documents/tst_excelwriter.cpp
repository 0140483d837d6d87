/*
 * Checks the spreadsheet writers. ExcelWriter::create picks XlsxWriter or XlsWriter by file
 * suffix, and the tests write cells, formats, merges, widths and page set-ups through the common
 * ExcelWriter calls. readBack then loads the saved file with readSpreadsheet into a JSON object
 * whose sheets and cells are queried through sheetAt and cellAt. Writers live in their own block,
 * so they are destroyed before their file is read. PageRecorder lets fitPage be checked without
 * writing a file, and the xls formula test also searches the raw workbook stream.
 */
#include "excelwriter.h"
#include "spreadsheetreader.h"
#include "tumotest.h"
#include "xlswriter.h"
#include "xlsxwriter.h"

#include <memory>

// Records the page set-ups that fitPage() chooses.
class PageRecorder : public ExcelWriter
{
public:
    // The file name is never used, because save is overridden to do nothing.
    PageRecorder()
        : ExcelWriter(QStringLiteral("x"))
    {
    }
    // Both start at -1 so a test can tell that setupPage was never called.
    int paper = -1;
    int orientation = -1;
    void setupPage(int p, int o, const QMarginsF &margins) override
    {
        paper = p;
        orientation = o;
        // Passing on to the base class keeps its margins and printable size, which the test reads
        // after fitPage.
        ExcelWriter::setupPage(p, o, margins);
    }
    // The remaining overrides accept everything and write nothing.
    bool save(const QString &) override { return true; }
    bool addSheet(const QString &) override { return true; }
    bool write(int, int, const QVariant &, const ExcelFormat &) override { return true; }
    bool write(int, int, const QVariant &) override { return true; }
    bool merge(int, int, int, int) override { return true; }
    bool merge(int, int, int, int, const ExcelFormat &) override { return true; }
    bool setColumnWidth(int, double) override { return true; }
};

class TestExcelWriter : public QObject
{
    Q_OBJECT

private slots:
    void backEndFollowsTheSuffix_data();
    void backEndFollowsTheSuffix();
    void fitPageChoosesPaperAndOrientation_data();
    void fitPageChoosesPaperAndOrientation();
    void relativeWidthsNeedAPage();
    void xlsxReadsBack();
    void xlsReadsBack();
    void xlsLongAndManyTexts();
    void xlsSumFormula_data();
    void xlsSumFormula();
    void bothFormatsDecideCellsAlike_data();
    void bothFormatsDecideCellsAlike();
    void limitsAndMissingSheets();
    void failedSaveKeepsTheOldFile_data();
    void failedSaveKeepsTheOldFile();
    void destroyingAnUnsavedWriterSavesIt_data();
    void destroyingAnUnsavedWriterSavesIt();

private:
    static QJsonObject readBack(const QString &fileName);
};

// An empty object means the reader failed; its error is logged so a failing comparison later shows
// why.
QJsonObject TestExcelWriter::readBack(const QString &fileName)
{
    QString error;
    const QJsonObject book = readSpreadsheet(fileName, &error);
    if (book.isEmpty())
        qWarning() << "reader failed:" << error;
    return book;
}

void TestExcelWriter::backEndFollowsTheSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("backEnd");
    // The suffix is matched in any case.
    QTest::newRow("xlsx") << "liste.XLSX" << "xlsx";
    QTest::newRow("xls") << "liste.Xls" << "xls";
    QTest::newRow("csv") << "liste.csv" << "";
    QTest::newRow("no suffix") << "liste" << "";
    // Only the file name's own suffix counts, not a dot in a folder above it.
    QTest::newRow("dot in folder") << "ordner.xlsx/liste" << "";
}

void TestExcelWriter::backEndFollowsTheSuffix()
{
    QFETCH(QString, name);
    QFETCH(QString, backEnd);
    std::unique_ptr<ExcelWriter> writer(ExcelWriter::create(QDir::current().filePath(QStringLiteral("unused/") + name)));
    // dynamic_cast tells the two back ends apart; when neither matches, the found name stays
    // empty.
    const QString found = dynamic_cast<XlsxWriter *>(writer.get()) ? QStringLiteral("xlsx")
                          : dynamic_cast<XlsWriter *>(writer.get()) ? QStringLiteral("xls")
                                                                    : QString();
    QCOMPARE(found, backEnd);
}

void TestExcelWriter::fitPageChoosesPaperAndOrientation_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    // 4 and 1 or 2 are the paper and orientation codes setupPage receives; the printable size is
    // the paper less two 0.5-inch margins, as the letter row shows: 8.5 - 1 = 7.5 wide and 11 - 1
    // = 10 high.
    QTest::newRow("A4 portrait") << QSizeF(8.26, 11.69) << 4 << 1 << 7.25 << 10.71;
    QTest::newRow("A4 landscape") << QSizeF(11.69, 8.26) << 4 << 2 << 10.71 << 7.25;
    // A size that fits within A4 gets A4 portrait, and the too-large row ends on A4 portrait as
    // well.
    QTest::newRow("smallest holding paper") << QSizeF(8.0, 10.0) << 4 << 1 << 7.25 << 10.71;
    QTest::newRow("letter") << QSizeF(8.5, 11) << 1 << 1 << 7.5 << 10.0;
    QTest::newRow("too large") << QSizeF(20, 30) << 4 << 1 << 7.25 << 10.71;
}

void TestExcelWriter::fitPageChoosesPaperAndOrientation()
{
    QFETCH(QSizeF, size);
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(double, width);
    QFETCH(double, height);
    PageRecorder writer;
    writer.fitPage(size, QMarginsF());
    QCOMPARE(writer.paper, paper);
    QCOMPARE(writer.orientation, orientation);
    QCOMPARE(writer.margins(), QMarginsF(0.5, 0.5, 0.5, 0.5));
    // Sizes are compared in whole hundredths of an inch, so floating-point rounding cannot fail
    // the test.
    QCOMPARE(qRound(writer.printableWidth() * 100), qRound(width * 100));
    QCOMPARE(qRound(writer.printableHeight() * 100), qRound(height * 100));

    PageRecorder untouched;
    // A negative width must leave the page set-up untouched.
    untouched.fitPage(QSizeF(-1, 5), QMarginsF());
    QCOMPARE(untouched.paper, -1);
}

void TestExcelWriter::relativeWidthsNeedAPage()
{
    const QString name = QDir::current().filePath(QStringLiteral("breiten.xlsx"));
    {
        std::unique_ptr<ExcelWriter> writer(ExcelWriter::create(name));
        QVERIFY(writer->addSheet(QStringLiteral("Breiten")));
        // A relative width needs the printable width, which exists only after fitPage; before it
        // the call fails.
        QVERIFY(!writer->setRelativeColumnWidth(0, 0.5));
        writer->fitPage(QSizeF(8.26, 11.69), QMarginsF());
        QVERIFY(writer->setRelativeColumnWidth(0, 0.5));
        QVERIFY(writer->save());
    }
    const QJsonObject sheet = sheetAt(readBack(name), 0);
    // 3.625 inches at 10.27 characters each; the file keeps the width a spreadsheet shows.
    QVERIFY(qAbs(sheet.value(QStringLiteral("widths")).toObject().value(QStringLiteral("A")).toDouble() - 37.23) < 1);
}

void TestExcelWriter::xlsxReadsBack()
{
    const QString name = QDir::current().filePath(QStringLiteral("probe.xlsx"));
    {
        std::unique_ptr<ExcelWriter> writer(ExcelWriter::create(name));
        QVERIFY(writer->addSheet(QStringLiteral("Spielplan")));
        writer->fitPage(QSizeF(11.69, 8.26), QMarginsF());
        QVERIFY(writer->write(0, 0, QStringLiteral("Text")));
        QVERIFY(writer->write(0, 1, 7));
        QVERIFY(writer->write(0, 2, 7.5));
        QVERIFY(writer->write(0, 3, QStringLiteral("7")));
        QVERIFY(writer->write(0, 4, QStringLiteral("=SUM(B1:C1)")));
        // The tab and the letters around the two unusable characters must all reach the file.
        QVERIFY(writer->write(0, 5, QStringLiteral("a\tc") + QChar(0xfffe) + QChar(0xd800) + QStringLiteral("d")));
        // The header format is a copy of the default format, so the cells written without a format
        // keep the default.
        ExcelFormat head = writer->defaultFormat();
        head.font.setWeight(75);
        head.font.setPointSize(14);
        head.border = 2;
        head.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        head.background = QBrush(QColor(255, 255, 0));
        // The ampersand and angle brackets must be escaped in the XML and come back unchanged.
        QVERIFY(writer->write(1, 0, QString::fromUtf8("K\xc3\xb6pfe & <Zeilen>"), head));
        // merge takes row, column, row count and column count: (2, 0, 1, 3) covers row 3 from
        // column A to C, read back as "A3:C3".
        QVERIFY(writer->merge(2, 0, 1, 3));
        QVERIFY(!writer->merge(2, 1, 2, 2)); // overlaps the range before
        // A range of a single cell is refused.
        QVERIFY(!writer->merge(4, 4, 1, 1));
        QVERIFY(writer->write(2, 0, QStringLiteral("breit")));
        QVERIFY(writer->setColumnWidth(1, 1.0));
        // A second sheet of the same name is renamed with " (2)", and the '/', ':', '[' and ']' of
        // the third name become underscores.
        QVERIFY(writer->addSheet(QStringLiteral("Spielplan")));
        QVERIFY(writer->write(0, 0, QStringLiteral("zweites Blatt")));
        QVERIFY(writer->addSheet(QStringLiteral("a/b:c[d]")));
        QVERIFY(writer->save());
    }
    const QJsonObject book = readBack(name);
    const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    QCOMPARE(sheets.size(), 3);
    QCOMPARE(sheetAt(book, 0).value(QStringLiteral("name")).toString(), QStringLiteral("Spielplan"));
    QCOMPARE(sheetAt(book, 1).value(QStringLiteral("name")).toString(), QStringLiteral("Spielplan (2)"));
    QCOMPARE(sheetAt(book, 2).value(QStringLiteral("name")).toString(), QStringLiteral("a_b_c_d_"));

    const QJsonObject first = sheetAt(book, 0);
    QCOMPARE(cellAt(first, QStringLiteral("A1")).value(QStringLiteral("v")).toString(), QStringLiteral("Text"));
    QCOMPARE(cellAt(first, QStringLiteral("B1")).value(QStringLiteral("v")).toDouble(), 7.0);
    // Integers and decimals get the number formats "0 " and "0.00 " here, with a trailing blank
    // that the xls formats lack; the text "7" stays text with "General".
    QCOMPARE(cellAt(first, QStringLiteral("B1")).value(QStringLiteral("nf")).toString(), QStringLiteral("0 "));
    QCOMPARE(cellAt(first, QStringLiteral("C1")).value(QStringLiteral("v")).toDouble(), 7.5);
    QCOMPARE(cellAt(first, QStringLiteral("C1")).value(QStringLiteral("nf")).toString(), QStringLiteral("0.00 "));
    QCOMPARE(cellAt(first, QStringLiteral("D1")).value(QStringLiteral("v")).toString(), QStringLiteral("7"));
    QCOMPARE(cellAt(first, QStringLiteral("D1")).value(QStringLiteral("nf")).toString(), QStringLiteral("General"));
    // The xlsx writer stores this formula text as written.
    QCOMPARE(cellAt(first, QStringLiteral("E1")).value(QStringLiteral("v")).toString(), QStringLiteral("=SUM(B1:C1)"));
    // Characters XML cannot carry are dropped.
    QCOMPARE(cellAt(first, QStringLiteral("F1")).value(QStringLiteral("v")).toString(), QStringLiteral("a\tcd"));
    const QJsonObject a1 = cellAt(first, QStringLiteral("A1"));
    // A1 was written without a format, so it shows the defaults: thin border, vertical centre,
    // wrapping and size 10.
    QCOMPARE(a1.value(QStringLiteral("border")).toString(), QStringLiteral("thin"));
    QCOMPARE(a1.value(QStringLiteral("vert")).toString(), QStringLiteral("center"));
    QCOMPARE(a1.value(QStringLiteral("wrap")).toBool(), true);
    QCOMPARE(a1.value(QStringLiteral("size")).toDouble(), 10.0);
    const QJsonObject a2 = cellAt(first, QStringLiteral("A2"));
    QCOMPARE(a2.value(QStringLiteral("v")).toString(), QString::fromUtf8("K\xc3\xb6pfe & <Zeilen>"));
    QCOMPARE(a2.value(QStringLiteral("b")).toBool(), true);
    QCOMPARE(a2.value(QStringLiteral("size")).toDouble(), 14.0);
    // Border 2 reads back as "medium", and the yellow background as the ARGB text "FFFFFF00".
    QCOMPARE(a2.value(QStringLiteral("border")).toString(), QStringLiteral("medium"));
    QCOMPARE(a2.value(QStringLiteral("h")).toString(), QStringLiteral("center"));
    QCOMPARE(a2.value(QStringLiteral("fill")).toString(), QStringLiteral("FFFFFF00"));
    QCOMPARE(first.value(QStringLiteral("merged")).toArray(), QJsonArray{QStringLiteral("A3:C3")});
    QCOMPARE(cellAt(first, QStringLiteral("A3")).value(QStringLiteral("v")).toString(), QStringLiteral("breit"));
    // Width 1.0 is an inch, which the file holds as about 10.27 characters.
    QVERIFY(qAbs(first.value(QStringLiteral("widths")).toObject().value(QStringLiteral("B")).toDouble() - 10.27) < 1);
    // The A4 landscape set-up reads back as paper 9, although fitPage hands 4 to setupPage, as
    // PageRecorder showed.
    QCOMPARE(first.value(QStringLiteral("paper")).toInt(), 9);
    QCOMPARE(first.value(QStringLiteral("orientation")).toString(), QStringLiteral("landscape"));
    QCOMPARE(first.value(QStringLiteral("margins")).toArray(), (QJsonArray{0.5, 0.5, 0.5, 0.5}));
    // A sheet without page set-up carries none.
    QVERIFY(sheetAt(book, 1).value(QStringLiteral("paper")).isNull());
}

void TestExcelWriter::xlsReadsBack()
{
    const QString name = QDir::current().filePath(QStringLiteral("probe.xls"));
    {
        std::unique_ptr<ExcelWriter> writer(ExcelWriter::create(name));
        // XlsWriter refuses a cell before any sheet exists, unlike XlsxWriter in
        // limitsAndMissingSheets.
        QVERIFY(!writer->write(0, 0, QStringLiteral("ohne Blatt")));
        QVERIFY(writer->addSheet(QStringLiteral("Spielplan")));
        writer->fitPage(QSizeF(8.26, 11.69), QMarginsF());
        QCOMPARE(writer->printableWidth(), 6.75); // always A4 with 0.75-inch margins
        // The text includes a character outside the first Unicode plane, which must survive the
        // xls string encoding.
        QVERIFY(writer->write(0, 0, QString::fromUtf8("M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x9a\xb2")));
        QVERIFY(writer->write(0, 1, 7));
        QVERIFY(writer->write(0, 2, 7.5));
        QVERIFY(writer->write(0, 3, QStringLiteral("7")));
        QVERIFY(writer->write(0, 4, QStringLiteral("=SUM(B1:C1)")));
        ExcelFormat head = writer->defaultFormat();
        head.font.setWeight(75);
        head.font.setPointSize(14);
        head.border = 2;
        head.alignment = Qt::AlignRight;
        head.wrap = false;
        QVERIFY(writer->write(1, 0, QStringLiteral("Kopf"), head));
        head.alignment = Qt::AlignHCenter;
        // The empty text is still written, so its centred format reaches B2.
        QVERIFY(writer->write(1, 1, QString(), head));
        // (2, 0, 2, 3) spans two rows and three columns, read back as "A3:C4".
        QVERIFY(writer->merge(2, 0, 2, 3));
        QVERIFY(writer->write(2, 0, QStringLiteral("breit")));
        QVERIFY(writer->setColumnWidth(1, 1.0));
        // Half the printable width is 0.5 × 6.75 = 3.375 inches; at the 2877 width units that
        // column B gets for one inch, C holds int(3.375 × 2877) = 9709.
        QVERIFY(writer->setRelativeColumnWidth(2, 0.5));
        QVERIFY(writer->addSheet(QStringLiteral("Zwei")));
        // Row 300 and column 255 read back as IV301, the last column xls allows.
        QVERIFY(writer->write(300, 255, 1.25));
        QVERIFY(writer->save());
    }
    const QJsonObject book = readBack(name);
    QCOMPARE(book.value(QStringLiteral("sheets")).toArray().size(), 2);
    const QJsonObject first = sheetAt(book, 0);
    QCOMPARE(first.value(QStringLiteral("name")).toString(), QStringLiteral("Spielplan"));
    const QJsonObject a1 = cellAt(first, QStringLiteral("A1"));
    QCOMPARE(a1.value(QStringLiteral("v")).toString(), QString::fromUtf8("M\xc3\xbcller \xe2\x82\xac \xf0\x9f\x9a\xb2"));
    QCOMPARE(a1.value(QStringLiteral("border")).toInt(), 1);
    QCOMPARE(a1.value(QStringLiteral("vert")).toInt(), 3); // justified: the text wraps
    QCOMPARE(a1.value(QStringLiteral("wrap")).toBool(), true);
    QCOMPARE(a1.value(QStringLiteral("size")).toDouble(), 10.0);
    QCOMPARE(cellAt(first, QStringLiteral("B1")).value(QStringLiteral("v")).toDouble(), 7.0);
    QCOMPARE(cellAt(first, QStringLiteral("B1")).value(QStringLiteral("nf")).toString(), QStringLiteral("0"));
    QCOMPARE(cellAt(first, QStringLiteral("C1")).value(QStringLiteral("v")).toDouble(), 7.5);
    QCOMPARE(cellAt(first, QStringLiteral("C1")).value(QStringLiteral("nf")).toString(), QStringLiteral("0.00"));
    QCOMPARE(cellAt(first, QStringLiteral("D1")).value(QStringLiteral("v")).toString(), QStringLiteral("7"));
    QCOMPARE(cellAt(first, QStringLiteral("D1")).value(QStringLiteral("nf")).toString(), QStringLiteral("General"));
    // The xls writer stores the formula with its computed result, so the cell reads back as 7 +
    // 7.5 = 14.5.
    QCOMPARE(cellAt(first, QStringLiteral("E1")).value(QStringLiteral("v")).toDouble(), 14.5); // SUM(B1:C1)
    const QJsonObject a2 = cellAt(first, QStringLiteral("A2"));
    QCOMPARE(a2.value(QStringLiteral("b")).toBool(), true);
    QCOMPARE(a2.value(QStringLiteral("size")).toDouble(), 14.0);
    QCOMPARE(a2.value(QStringLiteral("border")).toInt(), 2);
    // In xls alignment reads back as numbers: right gives 3, centre gives 2 in B2, and the
    // unwrapped cell has vertical 0.
    QCOMPARE(a2.value(QStringLiteral("h")).toInt(), 3);
    QCOMPARE(a2.value(QStringLiteral("vert")).toInt(), 0);
    QCOMPARE(a2.value(QStringLiteral("wrap")).toBool(), false);
    QCOMPARE(cellAt(first, QStringLiteral("B2")).value(QStringLiteral("h")).toInt(), 2);
    QCOMPARE(first.value(QStringLiteral("merged")).toArray(), QJsonArray{QStringLiteral("A3:C4")});
    QCOMPARE(cellAt(first, QStringLiteral("A3")).value(QStringLiteral("v")).toString(), QStringLiteral("breit"));
    const QJsonObject widths = first.value(QStringLiteral("widths")).toObject();
    QCOMPARE(widths.value(QStringLiteral("B")).toInt(), 2877);
    QCOMPARE(widths.value(QStringLiteral("C")).toInt(), int(3.375 * 2877));
    const QJsonObject second = sheetAt(book, 1);
    QCOMPARE(second.value(QStringLiteral("name")).toString(), QStringLiteral("Zwei"));
    QCOMPARE(cellAt(second, QStringLiteral("IV301")).value(QStringLiteral("v")).toDouble(), 1.25);
}

void TestExcelWriter::xlsLongAndManyTexts()
{
    // Texts that need continuation records and an index over many shared strings.
    const QString name = QDir::current().filePath(QStringLiteral("lang.xls"));
    QString longText;
    // Lines are added until the text holds at least 9000 characters, each with three umlauts, so
    // the text is not pure ASCII.
    for (int i = 0; longText.size() < 9000; ++i)
        longText += QString::fromUtf8("Zeile %1 \xc3\xa4\xc3\xb6\xc3\xbc; ").arg(i);
    {
        std::unique_ptr<ExcelWriter> writer(ExcelWriter::create(name));
        QVERIFY(writer->addSheet(QStringLiteral("Viel")));
        // 1200 distinct names fill column A.
        for (int row = 0; row < 1200; ++row)
            QVERIFY(writer->write(row, 0, QStringLiteral("Name %1").arg(row)));
        QVERIFY(writer->write(600, 1, longText));
        // The second long text differs only by its last character, so both must be read back in
        // full and kept apart.
        QVERIFY(writer->write(601, 1, longText + QStringLiteral("!")));
        QVERIFY(writer->save());
    }
    const QJsonObject sheet = sheetAt(readBack(name), 0);
    QCOMPARE(cellAt(sheet, QStringLiteral("A1")).value(QStringLiteral("v")).toString(), QStringLiteral("Name 0"));
    QCOMPARE(cellAt(sheet, QStringLiteral("A1200")).value(QStringLiteral("v")).toString(), QStringLiteral("Name 1199"));
    QCOMPARE(cellAt(sheet, QStringLiteral("B601")).value(QStringLiteral("v")).toString(), longText);
    QCOMPARE(cellAt(sheet, QStringLiteral("B602")).value(QStringLiteral("v")).toString(), longText + QStringLiteral("!"));
}

void TestExcelWriter::xlsSumFormula_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("formula");
    QTest::addColumn<double>("result");
    // The sheet holds 5 in B3 and 3 in C2; A1 gets the text.
    QTest::newRow("column") << "=SUM(B2:B4)" << true << 5.0;
    // The function name and the cell letters are read in any case.
    QTest::newRow("any case") << "=sum(b2:b4)" << true << 5.0;
    // Corners given bottom-right first still cover B2 to C4, which holds 5 and 3, so the sum is 8.
    QTest::newRow("area, corners reversed") << "=SUM(C4:B2)" << true << 8.0;
    // Each of the rows from here on stays text: a single cell, another function, anything after
    // the parenthesis, a link, row 0, row 65537, a two-letter column or a range covering A1
    // itself.
    QTest::newRow("one cell") << "=SUM(B2)" << false << 0.0;
    QTest::newRow("other function") << "=MAX(B2:B4)" << false << 0.0;
    QTest::newRow("more after it") << "=SUM(B2:B4)+1" << false << 0.0;
    QTest::newRow("text in it") << "=SUM(B2:B4)\"x\"" << false << 0.0;
    QTest::newRow("link") << "=HYPERLINK(\"http://127.0.0.1/\")" << false << 0.0;
    QTest::newRow("row 0") << "=SUM(B0:B4)" << false << 0.0;
    QTest::newRow("beyond the last row") << "=SUM(B2:B65537)" << false << 0.0;
    QTest::newRow("two-letter column") << "=SUM(AB2:AB4)" << false << 0.0;
    QTest::newRow("its own cell") << "=SUM(A1:A3)" << false << 0.0;
}

void TestExcelWriter::xlsSumFormula()
{
    QFETCH(QString, text);
    QFETCH(bool, formula);
    QFETCH(double, result);
    const QString name = QDir::current().filePath(QStringLiteral("summe.xls"));
    QByteArray stream;
    {
        // An XlsWriter is made directly, so its workbookStream can be read after saving.
        XlsWriter writer(name);
        QVERIFY(writer.addSheet(QStringLiteral("Summe")));
        // B3 gets 5 and C2 gets 3, since write takes the row before the column.
        QVERIFY(writer.write(2, 1, 5));
        QVERIFY(writer.write(1, 2, 3));
        QVERIFY(writer.write(0, 0, text));
        QVERIFY(writer.save());
        stream = writer.workbookStream();
    }
    const QJsonObject sheet = sheetAt(readBack(name), 0);
    const QJsonObject a1 = cellAt(sheet, QStringLiteral("A1"));
    if (!formula) {
        QCOMPARE(a1.value(QStringLiteral("v")).toString(), text);
        // A text must leave no FORMULA record in the stream.
        QVERIFY(!stream.contains(QByteArray::fromHex("06002300")));
        // Nothing is added around a text.
        QVERIFY(!sheet.value(QStringLiteral("cells")).toObject().contains(QStringLiteral("B2")));
        return;
    }
    QCOMPARE(a1.value(QStringLiteral("t")).toInt(), 2); // a number: the formula's last result
    QCOMPARE(a1.value(QStringLiteral("v")).toDouble(), result);
    // The corners that were empty hold a zero; B3 and C2 keep their numbers.
    const QJsonObject b2 = cellAt(sheet, QStringLiteral("B2"));
    // B2 also carries the "0.00" number format.
    QCOMPARE(b2.value(QStringLiteral("v")).toDouble(), 0.0);
    QCOMPARE(b2.value(QStringLiteral("nf")).toString(), QStringLiteral("0.00"));
    QCOMPARE(cellAt(sheet, QStringLiteral("B3")).value(QStringLiteral("v")).toDouble(), 5.0);
    QCOMPARE(cellAt(sheet, QStringLiteral("C2")).value(QStringLiteral("v")).toDouble(), 3.0);
    // The FORMULA record of A1: SUM (function 4) of one area reference, relative rows and
    // columns, from the top left to the bottom right corner.
    const int at = stream.indexOf(QByteArray::fromHex("0600230000000000"));
    QVERIFY(at >= 0);
    // The area row, whose range reaches column C, expects other token bytes than the column rows.
    const QByteArray tokens = stream.mid(at + 4 + 20, 2 + 13);
    const bool area = text.startsWith(QLatin1String("=SUM(C"));
    QCOMPARE(tokens.toHex(), QByteArray(area ? "0d00250100030001c002c042010400" : "0d00250100030001c001c042010400"));
}

void TestExcelWriter::bothFormatsDecideCellsAlike_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("xls") << "xls";
}

void TestExcelWriter::bothFormatsDecideCellsAlike()
{
    QFETCH(QString, suffix);
    // Both rows run the same writes through one back end; only the way a value is read back
    // differs.
    const bool xls = suffix == QLatin1String("xls");
    const QString name = QDir::current().filePath(QStringLiteral("gleich.") + suffix);
    {
        std::unique_ptr<ExcelWriter> writer(ExcelWriter::create(name));
        QVERIFY(writer->addSheet(QStringLiteral("Zellen")));
        // A bool must become a boolean cell in both formats.
        QVERIFY(writer->write(0, 0, true));
        ExcelFormat format = writer->defaultFormat();
        format.font.setWeight(QFont::DemiBold);
        QVERIFY(writer->write(0, 1, QStringLiteral("halbfett"), format));
        format.font.setWeight(QFont::Medium);
        QVERIFY(writer->write(0, 2, QStringLiteral("mittel"), format));
        // qInf() has no spreadsheet number in either format and is expected back as the text
        // "inf".
        QVERIFY(writer->write(0, 3, qInf()));
        // Turning wrapping off must leave the right alignment in place.
        format.wrap = false;
        format.alignment = Qt::AlignRight;
        QVERIFY(writer->write(0, 4, QStringLiteral("rechts"), format));
        QVERIFY(writer->save());
    }
    const QJsonObject sheet = sheetAt(readBack(name), 0);
    // A bool is a boolean cell, not the text "true".
    const QJsonObject a1 = cellAt(sheet, QStringLiteral("A1"));
    if (xls) {
        QCOMPARE(a1.value(QStringLiteral("t")).toInt(), 4); // xlrd's XL_CELL_BOOLEAN
        QCOMPARE(a1.value(QStringLiteral("v")).toInt(), 1);
    } else {
        QCOMPARE(a1.value(QStringLiteral("v")), QJsonValue(true));
    }
    // One bold rule: demi-bold and heavier.
    QCOMPARE(cellAt(sheet, QStringLiteral("B1")).value(QStringLiteral("b")).toBool(), true);
    QCOMPARE(cellAt(sheet, QStringLiteral("C1")).value(QStringLiteral("b")).toBool(), false);
    // Infinity has no spreadsheet number: it stays readable as a text.
    QCOMPARE(cellAt(sheet, QStringLiteral("D1")).value(QStringLiteral("v")).toString(), QStringLiteral("inf"));
    // Alignment does not depend on wrapping.
    const QJsonValue right = cellAt(sheet, QStringLiteral("E1")).value(QStringLiteral("h"));
    if (xls)
        QCOMPARE(right.toInt(), 3);
    else
        QCOMPARE(right.toString(), QStringLiteral("right"));
}

void TestExcelWriter::limitsAndMissingSheets()
{
    XlsWriter xls(QDir::current().filePath(QStringLiteral("leer.xls")));
    // Before addSheet, XlsWriter refuses column widths and merges, and save fails without leaving
    // a file.
    QVERIFY(!xls.setColumnWidth(0, 1));
    QVERIFY(!xls.merge(0, 0, 2, 2));
    QVERIFY(!xls.save()); // no sheet, no file
    QVERIFY(!QFile::exists(QStringLiteral("leer.xls")));
    // A null sheet name is accepted.
    QVERIFY(xls.addSheet(QString()));
    // xls holds 65536 rows and 256 columns, so 65535 and 255 are the last indices allowed.
    QVERIFY(!xls.write(65536, 0, 1));
    QVERIFY(!xls.write(0, 256, 1));
    QVERIFY(xls.write(65535, 255, 1));

    XlsxWriter xlsx(QDir::current().filePath(QStringLiteral("erste.xlsx")));
    // XlsxWriter takes a cell before any sheet, and it lands in the sheet added afterwards, giving
    // one sheet, not two.
    QVERIFY(xlsx.write(0, 0, QStringLiteral("vor dem ersten Blatt")));
    // 1048576 is one past the last xlsx row index.
    QVERIFY(!xlsx.write(1048576, 0, 1));
    QVERIFY(xlsx.addSheet(QStringLiteral("Spielplan")));
    QVERIFY(xlsx.save());
    const QJsonObject book = readBack(xlsx.fileName());
    QCOMPARE(book.value(QStringLiteral("sheets")).toArray().size(), 1);
    QCOMPARE(cellAt(sheetAt(book, 0), QStringLiteral("A1")).value(QStringLiteral("v")).toString(),
             QStringLiteral("vor dem ersten Blatt"));
}

void TestExcelWriter::failedSaveKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xlsx") << "xlsx";
    QTest::newRow("xls") << "xls";
}

void TestExcelWriter::failedSaveKeepsTheOldFile()
{
    QFETCH(QString, suffix);
    // The "fehlt" folder does not exist, so save fails and must set lastError.
    std::unique_ptr<ExcelWriter> missing(ExcelWriter::create(QDir::current().filePath(QStringLiteral("fehlt/a.") + suffix)));
    QVERIFY(missing->addSheet(QStringLiteral("x")));
    QVERIFY(!missing->save());
    QVERIFY(!missing->lastError().isEmpty());

    // A target that cannot be replaced (a folder of that name) stays as it is.
    const QString name = QDir::current().filePath(QStringLiteral("ordner.") + suffix);
    // A folder with content sits at the target path, so the file cannot replace it.
    QVERIFY(QDir().mkpath(name + QStringLiteral("/inhalt")));
    std::unique_ptr<ExcelWriter> writer(ExcelWriter::create(name));
    QVERIFY(writer->addSheet(QStringLiteral("x")));
    QVERIFY(!writer->save());
    QVERIFY(QFileInfo(name + QStringLiteral("/inhalt")).isDir());
    // The writer whose save failed still holds its sheet and can save under another name.
    QVERIFY(missing->save(QDir::current().filePath(QStringLiteral("ersatz.") + suffix)));
}

void TestExcelWriter::destroyingAnUnsavedWriterSavesIt_data()
{
    // Reuses the two suffix rows.
    failedSaveKeepsTheOldFile_data();
}

void TestExcelWriter::destroyingAnUnsavedWriterSavesIt()
{
    QFETCH(QString, suffix);
    const QString name = QDir::current().filePath(QStringLiteral("nachlauf.") + suffix);
    {
        // The writer goes out of scope without save, yet its file must exist and hold the cell
        // afterwards.
        std::unique_ptr<ExcelWriter> writer(ExcelWriter::create(name));
        QVERIFY(writer->addSheet(QStringLiteral("addresses")));
        QVERIFY(writer->write(0, 0, QStringLiteral("Meier")));
    }
    QCOMPARE(cellAt(sheetAt(readBack(name), 0), QStringLiteral("A1")).value(QStringLiteral("v")).toString(),
             QStringLiteral("Meier"));
}

TUMO_TEST_MAIN(TestExcelWriter)
#include "tst_excelwriter.moc"
