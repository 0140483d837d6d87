/*
 * Checks the order in which KesuDocWriter's walk over a QTextDocument calls its hooks, and also
 * its static page-size helpers and link localising. RecordingWriter overrides every hook so that
 * each call appends one short line to calls, and a test can then compare the whole sequence with
 * an expected list. Its two flags let a test make open or close fail. The page-break, header-row,
 * span, nested-table and image cases each build a small document with QTextCursor, run write and
 * inspect that list. HrefWriter instead collects the result of localHref for each text fragment.
 */
#include "kesudocwriter.h"
#include "tumotest.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

// Records every hook the walk calls, one short line each.
class RecordingWriter : public KesuDocWriter
{
public:
    // One entry per hook in call order; bool arguments are formatted as 1 or 0, and every expected
    // string depends on that.
    QStringList calls;
    // Returned by open; setting it false shows that a failed open stops the walk before anything
    // else is called.
    bool openResult = true;
    // Returned by close; setting it false must make write fail even though the whole document was
    // walked.
    bool closeResult = true;

protected:
    bool open() override
    {
        calls << QStringLiteral("open");
        return openResult;
    }
    bool close() override
    {
        calls << QStringLiteral("close");
        return closeResult;
    }
    void beginTable(QTextTable *table) override
    {
        calls << QStringLiteral("beginTable %1x%2").arg(table->rows()).arg(table->columns());
    }
    void endTable() override { calls << QStringLiteral("endTable"); }
    void beginRow(bool header) override { calls << QStringLiteral("beginRow %1").arg(header); }
    void endRow(bool header) override { calls << QStringLiteral("endRow %1").arg(header); }
    void beginCell(const QTextTableCell &cell, bool header) override
    {
        // mark records insideTable() at each cell, so tests can see the flag while cells are
        // visited, including the cells of a nested table.
        calls << QStringLiteral("beginCell %1,%2 %3 mark=%4").arg(cell.row()).arg(cell.column()).arg(header).arg(insideTable());
    }
    void endCell(bool) override { calls << QStringLiteral("endCell"); }
    // Logged with the row and column of the cell that covers this grid slot, so a span shows which
    // merged cell owns the slot.
    void coveredCell(const QTextTableCell &cell, bool header) override
    {
        calls << QStringLiteral("covered by %1,%2 %3").arg(cell.row()).arg(cell.column()).arg(header);
    }
    void beginBlock(const QTextBlock &block) override { calls << QStringLiteral("beginBlock ") + block.text(); }
    void endBlock(const QTextBlock &) override { calls << QStringLiteral("endBlock"); }
    void pageBreak() override { calls << QStringLiteral("pageBreak"); }
    // Only the image name is logged; an image fragment gets this call instead of a text call.
    void image(QTextImageFormat &format) override { calls << QStringLiteral("image ") + format.name(); }
    // last is 1 for the final fragment of a block, and mark shows whether insideTable() is set
    // while the text is written.
    void text(const QTextFragment &fragment, bool last) override
    {
        calls << QStringLiteral("text %1 %2 mark=%3").arg(fragment.text()).arg(last).arg(insideTable());
    }
};

class TestKesuDocWriter : public QObject
{
    Q_OBJECT

private slots:
    void nullDocumentCallsNothing();
    void failingOpenSkipsWalkAndClose();
    void failingCloseFailsTheWrite();
    void pageBreaksFollowTheExactPolicy_data();
    void pageBreaksFollowTheExactPolicy();
    void headerRowsComeFromTheTableFormat();
    void spansGiveCoveredCells();
    void nestedTableHandsTheMarkBackToTheOuterTable();
    void imageBetweenTwoRunsOfText();
    void paperSizes_data();
    void paperSizes();
    void scaledPages_data();
    void scaledPages();
    void localHrefKeepsOnlyTheAnchorOfTheOwnFile_data();
    void localHrefKeepsOnlyTheAnchorOfTheOwnFile();
};

// A null document must fail before open, so no hook is called at all.
void TestKesuDocWriter::nullDocumentCallsNothing()
{
    RecordingWriter writer;
    QVERIFY(!writer.write(QStringLiteral("x"), nullptr));
    QVERIFY(writer.calls.isEmpty());
}

// A failed open must end write at once: only the open entry is recorded and close is never
// reached.
void TestKesuDocWriter::failingOpenSkipsWalkAndClose()
{
    QTextDocument doc(QStringLiteral("Hallo"));
    RecordingWriter writer;
    writer.openResult = false;
    QVERIFY(!writer.write(QString(), &doc));
    QCOMPARE(writer.calls, QStringList{QStringLiteral("open")});
}

void TestKesuDocWriter::failingCloseFailsTheWrite()
{
    QTextDocument doc(QStringLiteral("Hallo"));
    RecordingWriter writer;
    writer.closeResult = false;
    QVERIFY(!writer.write(QString(), &doc));
    QCOMPARE(writer.calls.last(), QStringLiteral("close"));
    // The paragraph was still walked, as one final fragment outside any table, although close
    // failed.
    QVERIFY(writer.calls.contains(QStringLiteral("text Hallo 1 mark=0")));
}

// Policies are QTextFormat::PageBreakFlags values: 0 is auto, 1 always-before, 16 always-after and
// 17 both. A break is written only for exactly 1 or 16, so the combined 17 gives the block with no
// break.
void TestKesuDocWriter::pageBreaksFollowTheExactPolicy_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("calls");
    const QStringList block{QStringLiteral("beginBlock x"), QStringLiteral("text x 1 mark=0"), QStringLiteral("endBlock")};
    QTest::newRow("auto") << 0 << "x" << block;
    QTest::newRow("before") << 1 << "x" << (QStringList{QStringLiteral("pageBreak")} + block);
    QTest::newRow("after") << 16 << "x" << (block + QStringList{QStringLiteral("pageBreak")});
    QTest::newRow("both") << 17 << "x" << block;
    // An empty paragraph yields no block or text calls, but its break is still written.
    QTest::newRow("empty paragraph, before") << 1 << "" << QStringList{QStringLiteral("pageBreak")};
    QTest::newRow("empty paragraph, after") << 16 << "" << QStringList{QStringLiteral("pageBreak")};
}

void TestKesuDocWriter::pageBreaksFollowTheExactPolicy()
{
    QFETCH(int, policy);
    QFETCH(QString, text);
    QFETCH(QStringList, calls);
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextBlockFormat format;
    format.setPageBreakPolicy(QTextFormat::PageBreakFlags(policy));
    cursor.setBlockFormat(format);
    cursor.insertText(text);
    RecordingWriter writer;
    QVERIFY(writer.write(QString(), &doc));
    // Drops the first and last entries, open and close, so only the calls for the block are
    // compared.
    QCOMPARE(writer.calls.mid(1, writer.calls.size() - 2), calls);
}

void TestKesuDocWriter::headerRowsComeFromTheTableFormat()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextTableFormat format;
    format.setHeaderRowCount(2);
    QTextTable *table = cursor.insertTable(3, 1, format);
    QTextBlockFormat breakBefore;
    breakBefore.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // Puts a break-before on the paragraph in body row 2, to show that breaks inside cells are
    // ignored.
    table->cellAt(2, 0).firstCursorPosition().setBlockFormat(breakBefore);
    RecordingWriter writer;
    QVERIFY(writer.write(QString(), &doc));
    // Rows 0 and 1 report header=1 because of setHeaderRowCount(2). The cells hold only empty
    // paragraphs, which produce no block or text calls.
    const QStringList expected{QStringLiteral("open"),        QStringLiteral("beginTable 3x1"),
                               QStringLiteral("beginRow 1"),  QStringLiteral("beginCell 0,0 1 mark=1"),
                               QStringLiteral("endCell"),     QStringLiteral("endRow 1"),
                               QStringLiteral("beginRow 1"),  QStringLiteral("beginCell 1,0 1 mark=1"),
                               QStringLiteral("endCell"),     QStringLiteral("endRow 1"),
                               QStringLiteral("beginRow 0"),  QStringLiteral("beginCell 2,0 0 mark=1"),
                               QStringLiteral("endCell"),     QStringLiteral("endRow 0"),
                               QStringLiteral("endTable"),    QStringLiteral("close")};
    // No page break from a paragraph inside a cell.
    QCOMPARE(writer.calls, expected);
}

void TestKesuDocWriter::spansGiveCoveredCells()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextTable *table = cursor.insertTable(2, 3);
    // Row 0 columns 0 and 1 become one cell, so grid slot 0,1 is reported as covered by 0,0 right
    // after that cell ends.
    table->mergeCells(0, 0, 1, 2);
    // Column 2 spanning both rows makes slot 1,2 covered by 0,2, reported in its own place at the
    // end of row 1.
    table->mergeCells(0, 2, 2, 1);
    RecordingWriter writer;
    QVERIFY(writer.write(QString(), &doc));
    const QStringList expected{QStringLiteral("open"),       QStringLiteral("beginTable 2x3"),
                               QStringLiteral("beginRow 0"), QStringLiteral("beginCell 0,0 0 mark=1"),
                               QStringLiteral("endCell"),    QStringLiteral("covered by 0,0 0"),
                               QStringLiteral("beginCell 0,2 0 mark=1"), QStringLiteral("endCell"),
                               QStringLiteral("endRow 0"),   QStringLiteral("beginRow 0"),
                               QStringLiteral("beginCell 1,0 0 mark=1"), QStringLiteral("endCell"),
                               QStringLiteral("beginCell 1,1 0 mark=1"), QStringLiteral("endCell"),
                               QStringLiteral("covered by 0,2 0"),       QStringLiteral("endRow 0"),
                               QStringLiteral("endTable"),   QStringLiteral("close")};
    QCOMPARE(writer.calls, expected);
}

void TestKesuDocWriter::nestedTableHandsTheMarkBackToTheOuterTable()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    QTextTableFormat outerFormat;
    outerFormat.setHeaderRowCount(1);
    QTextTable *outer = cursor.insertTable(2, 1, outerFormat);
    QTextCursor inCell = outer->cellAt(0, 0).firstCursorPosition();
    inCell.insertText(QStringLiteral("a"));
    // The inner 1x1 table sits inside the outer header cell, between the text a and the text b.
    inCell.insertTable(1, 1);
    QTextCursor after = outer->cellAt(0, 0).lastCursorPosition();
    after.insertText(QStringLiteral("b"));
    RecordingWriter writer;
    QVERIFY(writer.write(QString(), &doc));
    const int aText = writer.calls.indexOf(QStringLiteral("text a 1 mark=1"));
    const int inner = writer.calls.indexOf(QStringLiteral("beginTable 1x1"));
    // The inner cell logs header=0 because the outer header count does not carry into the nested
    // table. That is also how indexOf tells it apart from the outer 0,0 cell, which is logged with
    // header=1.
    const int innerCell = writer.calls.indexOf(QStringLiteral("beginCell 0,0 0 mark=1"));
    // b comes after the inner table and must still show mark=1, so leaving the inner table
    // restores the state of the outer table.
    const int bText = writer.calls.indexOf(QStringLiteral("text b 1 mark=1"));
    QVERIFY(aText > 0);
    QVERIFY(inner > aText);
    QVERIFY(innerCell > inner);
    QVERIFY2(bText > innerCell, qPrintable(writer.calls.join(QLatin1Char('|'))));
    // The outer table's rows keep their own header rows.
    QVERIFY(writer.calls.contains(QStringLiteral("beginCell 1,0 0 mark=1")));
    // The empty trailing paragraph after the outer table adds no calls, so the walk ends with the
    // last row of the outer table.
    QCOMPARE(writer.calls.mid(writer.calls.size() - 3),
             (QStringList{QStringLiteral("endRow 0"), QStringLiteral("endTable"), QStringLiteral("close")}));
}

void TestKesuDocWriter::imageBetweenTwoRunsOfText()
{
    QTextDocument doc;
    QTextCursor cursor(&doc);
    cursor.insertText(QStringLiteral("vor "));
    QTextImageFormat image;
    image.setName(QStringLiteral("logo.png"));
    cursor.insertImage(image);
    // The plain QTextCharFormat keeps this run from taking the image format, so the block splits
    // into three fragments.
    cursor.insertText(QStringLiteral(" nach"), QTextCharFormat());
    RecordingWriter writer;
    QVERIFY(writer.write(QString(), &doc));
    // The block text holds objectReplacement where the image sits; the text before the image
    // reports last=0 and the text after it last=1.
    const QString objectReplacement(KesuDocWriter::objectReplacement);
    const QStringList expected{QStringLiteral("open"),       QStringLiteral("beginBlock vor ") + objectReplacement + QStringLiteral(" nach"),
                               QStringLiteral("text vor  0 mark=0"), QStringLiteral("image logo.png"),
                               QStringLiteral("text  nach 1 mark=0"), QStringLiteral("endBlock"),
                               QStringLiteral("close")};
    QCOMPARE(writer.calls, expected);
}

void TestKesuDocWriter::paperSizes_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("paper");
    QTest::addColumn<QSizeF>("paperInPoints");
    // Each row pairs a size with the unit guessUnit infers, the paper paperSizeId picks and that
    // paper's size in points. Landscape keeps the swapped order. 535x782 points, 60 less than A4
    // on each axis, is still recognised as A4 and answered with the full sheet. An unset -1,-1
    // size falls back to A4 in points, while a size with no recognisable unit gives Custom and
    // -1,-1.
    QTest::newRow("A4 points") << QSizeF(595, 842) << int(QPageSize::Point) << int(QPageSize::A4) << QSizeF(595, 842);
    QTest::newRow("A4 landscape") << QSizeF(842, 595) << int(QPageSize::Point) << int(QPageSize::A4) << QSizeF(842, 595);
    QTest::newRow("Letter mm") << QSizeF(215.9, 279.4) << int(QPageSize::Millimeter) << int(QPageSize::Letter) << QSizeF(612, 792);
    QTest::newRow("Letter inch") << QSizeF(8.5, 11) << int(QPageSize::Inch) << int(QPageSize::Letter) << QSizeF(612, 792);
    QTest::newRow("A4 less margins") << QSizeF(535, 782) << int(QPageSize::Point) << int(QPageSize::A4) << QSizeF(595, 842);
    QTest::newRow("not set") << QSizeF(-1, -1) << int(QPageSize::Point) << int(QPageSize::A4) << QSizeF(595, 842);
    QTest::newRow("no unit") << QSizeF(2000, 3000) << KesuDocWriter::UnknownUnit << int(QPageSize::Custom) << QSizeF(-1, -1);
}

void TestKesuDocWriter::paperSizes()
{
    QFETCH(QSizeF, size);
    QFETCH(int, unit);
    QFETCH(int, paper);
    QFETCH(QSizeF, paperInPoints);
    QCOMPARE(KesuDocWriter::guessUnit(size), unit);
    QCOMPARE(int(KesuDocWriter::paperSizeId(size)), paper);
    QCOMPARE(KesuDocWriter::paperSize(size, QPageSize::Point), paperInPoints);
}

void TestKesuDocWriter::scaledPages_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QSizeF>("points");
    // 210x297 mm scale by 72/25.4 points per millimetre to about 595.28x841.89; a size with no
    // unit passes through unchanged.
    QTest::newRow("millimetres") << QSizeF(210, 297) << QSizeF(595.28, 841.89);
    QTest::newRow("points") << QSizeF(595, 842) << QSizeF(595, 842);
    QTest::newRow("inches") << QSizeF(8.5, 11) << QSizeF(612, 792);
    QTest::newRow("no unit") << QSizeF(2000, 3000) << QSizeF(2000, 3000);
}

void TestKesuDocWriter::scaledPages()
{
    QFETCH(QSizeF, size);
    QFETCH(QSizeF, points);
    const QSizeF scaled = KesuDocWriter::scaledPage(size, QPageSize::Point);
    // Both sides are compared as whole hundredths of a point, so rounding in the conversion cannot
    // fail the check.
    QCOMPARE(qRound(scaled.width() * 100), qRound(points.width() * 100));
    QCOMPARE(qRound(scaled.height() * 100), qRound(points.height() * 100));
}

// A writer whose text hook asks for the local form of every link.
class HrefWriter : public KesuDocWriter
{
public:
    // One entry per text fragment, holding the href that localHref derives from the fragment's
    // char format.
    QStringList hrefs;

protected:
    // Only text is overridden; write still succeeds, so the other hooks of the base class are
    // enough here.
    void text(const QTextFragment &fragment, bool) override { hrefs << localHref(fragment.charFormat()); }
};

void TestKesuDocWriter::localHrefKeepsOnlyTheAnchorOfTheOwnFile_data()
{
    QTest::addColumn<QUrl>("base");
    QTest::addColumn<QString>("href");
    QTest::addColumn<QString>("expected");
    // Base of the own file. A link into it keeps just its fragment, while a link into another file
    // is kept whole, and so is any link when the base is a web URL.
    const QUrl own = QUrl::fromLocalFile(QStringLiteral("/data/list.html"));
    QTest::newRow("own file") << own << "/data/list.html#top" << "#top";
    QTest::newRow("other file") << own << "/data/other.html#top" << "/data/other.html#top";
    QTest::newRow("web base") << QUrl(QStringLiteral("http://example.org/data/list.html")) << "/data/list.html#top"
                              << "/data/list.html#top";
}

void TestKesuDocWriter::localHrefKeepsOnlyTheAnchorOfTheOwnFile()
{
    QFETCH(QUrl, base);
    QFETCH(QString, href);
    QFETCH(QString, expected);
    QTextDocument doc;
    doc.setBaseUrl(base);
    QTextCursor cursor(&doc);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(href);
    // The document holds one fragment, so hrefs must hold exactly one entry.
    cursor.insertText(QStringLiteral("Link"), link);
    HrefWriter writer;
    QVERIFY(writer.write(QString(), &doc));
    QCOMPARE(writer.hrefs, QStringList{expected});
}

TUMO_TEST_MAIN(TestKesuDocWriter)
#include "tst_kesudocwriter.moc"
