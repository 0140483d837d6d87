/*
 * Tests KesuDocPrinter by printing text documents to A4 PDF files at 600 dpi without printer
 * margins, then checking the body rectangle, scale factor, page count, per-page text, page ranges,
 * header and footers, and how tables and images are handled. ProbePrinter subclasses the printer
 * and records, in its table and image overrides, where each table stood before and after the base
 * handling and which image formats the base left. Page text and page counts come from external
 * command-line tools run on the written PDF, so these tests need them installed.
 */
#include "kesudocprinter.h"
#include "tumotest.h"

#include <QAbstractTextDocumentLayout>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

// Watches the printer's walks: where each table stands before and after the pagination
// pass, and the image formats the scaling pass leaves.
class ProbePrinter : public KesuDocPrinter
{
public:
    // Positions are tops of the table frame's bounding rectangle in the document layout; rowHeight
    // is an average, the frame height divided by the row count.
    struct TablePlace
    {
        qreal before = 0;
        qreal after = 0;
        qreal pageHeight = 0;
        qreal rowHeight = 0;
    };
    QList<TablePlace> tables; // the last entry of a table is its pagination pass
    QList<QTextImageFormat> images;
    // Holds the frame position of a floating image, or -1 when the image has no frame.
    QList<int> imageFloats;

protected:
    void beginTable(QTextTable *table) override
    {
        // The layout is read before and after the base call, so a table that the base moves, for
        // example to the next page, shows after greater than before.
        QAbstractTextDocumentLayout *layout = document->documentLayout();
        TablePlace place;
        place.before = layout->frameBoundingRect(table).top();
        place.pageHeight = document->pageSize().height();
        KesuDocPrinter::beginTable(table);
        place.after = layout->frameBoundingRect(table).top();
        // With rows of equal line count, as printTable builds them, this average is the height of
        // one row.
        place.rowHeight = layout->frameBoundingRect(table).height() / table->rows();
        tables << place;
    }
    void image(QTextImageFormat &format) override
    {
        // The base runs first so that the recorded format is the one it left behind.
        KesuDocPrinter::image(format);
        images << format;
        // An image inserted with a float position is tied to a frame whose format holds that
        // position; for an inline image the cast yields null.
        QTextFrame *floated = qobject_cast<QTextFrame *>(document->objectForFormat(format));
        imageFloats << (floated ? int(floated->frameFormat().position()) : -1);
    }
};

class TestKesuDocPrinter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void bodyRectangleKeepsTenMillimetres_data();
    void bodyRectangleKeepsTenMillimetres();
    void multiPagePdfWithFooters();
    void pageRangePrintsOnlyThosePages();
    void selectionPrintsNothing();
    void emptyFooterShowsTheEscapedTitle();
    void tableInTheLastTenthMovesToTheNextPage();
    void tableBreakingInItsFirstRowsMovesToTheNextPage();
    void tableBreakingLaterRunsOn();
    void singleLineRowsMoveWhole();
    void tableThatFitsStays();
    void largeImageIsScaledAndFitted();
    void unwritablePdfIsReported();

private:
    void setUpPrinter(QPrinter *printer, const QString &name);
    static QString pdfText(const QString &file, int page = 0);
    static int pdfPages(const QString &file);
    static void fillBody(QTextDocument *doc, int lines);
    ProbePrinter::TablePlace printTable(qreal lead, int rows, int linesPerRow, QString *pdf);

    FakeClock *clock = nullptr;
};

void TestKesuDocPrinter::init()
{
    // Function-local static: built on the first init only and kept until the program ends, so
    // every test function shares the same object.
    static FakeClock fake(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    clock = &fake;
}

void TestKesuDocPrinter::setUpPrinter(QPrinter *printer, const QString &name)
{
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    // The name is resolved against the current directory, so every PDF lands in the test's working
    // directory.
    printer->setOutputFileName(QDir::current().filePath(name));
}

QString TestKesuDocPrinter::pdfText(const QString &file, int page)
{
    QStringList arguments;
    // Without a page number the -f/-l options are left out and the text of the whole file is
    // returned.
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    // The trailing "-" sends the text to standard output, which is read below.
    arguments << file << QStringLiteral("-");
    QProcess process;
    process.start(QStringLiteral("pdftotext"), arguments);
    // Waits at most 30 seconds; a tool that fails or is missing leaves empty output, so the
    // callers' checks fail rather than crash.
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

int TestKesuDocPrinter::pdfPages(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    // The count is taken from the "Pages:" line; -1 when that line is absent, as when the file
    // could not be read.
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

void TestKesuDocPrinter::fillBody(QTextDocument *doc, int lines)
{
    // A fixed font keeps line heights, and so page breaks, the same from run to run.
    doc->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QTextCursor cursor(doc);
    for (int i = 1; i <= lines; ++i) {
        // A block is inserted before every line but the first, giving exactly the requested number
        // of blocks, as blockCount 150 checks later.
        if (i > 1)
            cursor.insertBlock();
        cursor.insertText(QStringLiteral("Zeile %1").arg(i));
    }
}

void TestKesuDocPrinter::bodyRectangleKeepsTenMillimetres_data()
{
    QTest::addColumn<double>("printerMargin");
    QTest::addColumn<QRect>("body");
    // 10 mm at 600 dpi are 236 pixels; A4 is 595 x 842 points.
    QTest::newRow("no printer margins") << 0.0 << QRect(236, 236, 4485, 6544);
    // Wider printer margins are kept: the body is the printable area.
    QTest::newRow("15 mm printer margins") << 15.0 << QRect();
}

void TestKesuDocPrinter::bodyRectangleKeepsTenMillimetres()
{
    QFETCH(double, printerMargin);
    QFETCH(QRect, body);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer, QStringLiteral("rand.pdf"));
    printer.setPageMargins(QMarginsF(printerMargin, printerMargin, printerMargin, printerMargin), QPageLayout::Millimeter);
    // A null rectangle marks the margin case: the expected body is the printable area in points
    // converted to 600 dpi pixels, e.g. 180 mm ≈ 510.2 pt gives int(4251.97) = 4251.
    if (body.isNull()) {
        const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Point);
        body = QRect(0, 0, int(printable.width() / 72 * 600), int(printable.height() / 72 * 600));
    }
    QTextDocument text(QStringLiteral("x"));
    KesuDocPrinter docPrinter;
    // A null header and an empty footer are both accepted.
    QVERIFY(docPrinter.print(&printer, &text, nullptr, QString()));
    // The scale factor is expected to be 6.25 at this resolution.
    QCOMPARE(docPrinter.scaleFactor(), 6.25);
    QCOMPARE(docPrinter.bodyRectangle(), body);
}

void TestKesuDocPrinter::multiPagePdfWithFooters()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer, QStringLiteral("lang.pdf"));
    QTextDocument body;
    fillBody(&body, 150);
    QTextDocument header;
    header.setHtml(QStringLiteral("<p align=\"center\"><b>Kopfzeile</b></p>"));
    KesuDocPrinter docPrinter;
    QVERIFY(docPrinter.print(&printer, &body, &header, QStringLiteral("Fuss eins\nFuss zwei")));
    const QString file = printer.outputFileName();
    const int pages = pdfPages(file);
    // QVERIFY2 reports the actual page count on failure.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    for (int page = 1; page <= pages; ++page) {
        const QString text = pdfText(file, page);
        // Every page's footer must read "page / pages", allowing spaces or line breaks around the
        // slash.
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("%1\\s*/\\s*%2").arg(page).arg(pages))), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("01.05.2026")));
        QVERIFY(text.contains(QStringLiteral("Kopfzeile")));
        QVERIFY(text.contains(QStringLiteral("Fuss eins")));
        QVERIFY(text.contains(QStringLiteral("Fuss zwei")));
    }
    // The newline makes sure "Zeile 1" is the whole line and not the start of "Zeile 10".
    QVERIFY(pdfText(file, 1).contains(QStringLiteral("Zeile 1\n")));
    QVERIFY(pdfText(file, pages).contains(QStringLiteral("Zeile 150")));
    // The caller's documents are not changed.
    QCOMPARE(body.defaultFont().pointSize(), 10);
    QCOMPARE(body.blockCount(), 150);
}

void TestKesuDocPrinter::pageRangePrintsOnlyThosePages()
{
    QTextDocument body;
    fillBody(&body, 150);
    QPrinter all(QPrinter::HighResolution);
    setUpPrinter(&all, QStringLiteral("alle.pdf"));
    KesuDocPrinter first;
    QVERIFY(first.print(&all, &body, nullptr, QString()));
    const int pages = pdfPages(all.outputFileName());
    // At least three pages are needed so that pages 2 and 3 exist for the range.
    QVERIFY(pages >= 3);

    QPrinter range(QPrinter::HighResolution);
    setUpPrinter(&range, QStringLiteral("bereich.pdf"));
    range.setPrintRange(QPrinter::PageRange);
    range.setFromTo(2, 3);
    KesuDocPrinter second;
    QVERIFY(second.print(&range, &body, nullptr, QString()));
    const QString file = range.outputFileName();
    QCOMPARE(pdfPages(file), 2);
    // Printed pages keep their numbering and the total of the full document, so the first page of
    // the range reads "2 / pages".
    QVERIFY(pdfText(file, 1).contains(QRegularExpression(QStringLiteral("2\\s*/\\s*%1").arg(pages))));
    QVERIFY(pdfText(file, 2).contains(QRegularExpression(QStringLiteral("3\\s*/\\s*%1").arg(pages))));
    // Equal text shows the range prints the same page as the full run, not a new layout.
    QCOMPARE(pdfText(file, 1), pdfText(all.outputFileName(), 2));
}

void TestKesuDocPrinter::selectionPrintsNothing()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer, QStringLiteral("auswahl.pdf"));
    printer.setPrintRange(QPrinter::Selection);
    QTextDocument body(QStringLiteral("x"));
    KesuDocPrinter docPrinter;
    // The return value is not checked; only the absence of an output file matters.
    docPrinter.print(&printer, &body, nullptr, QString());
    QVERIFY(!QFile::exists(printer.outputFileName()));
}

void TestKesuDocPrinter::emptyFooterShowsTheEscapedTitle()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer, QStringLiteral("titel.pdf"));
    QTextDocument body(QStringLiteral("x"));
    // With an empty footer the title is shown; its angle brackets and ampersand must appear as
    // literal text, not as formatting.
    body.setMetaInformation(QTextDocument::DocumentTitle, QStringLiteral("Liste <b>A & B</b>"));
    KesuDocPrinter docPrinter;
    QVERIFY(docPrinter.print(&printer, &body, nullptr, QString()));
    QVERIFY(pdfText(printer.outputFileName()).contains(QStringLiteral("Liste <b>A & B</b>")));
}

// Prints a paragraph of the given height (printer pixels), then a table of rows
// with lines of text each, then a closing paragraph; returns where the table stood.
ProbePrinter::TablePlace TestKesuDocPrinter::printTable(qreal lead, int rows, int linesPerRow, QString *pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer, QStringLiteral("tabelle.pdf"));
    QTextDocument body;
    body.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QTextCursor cursor(&body);
    QTextBlockFormat spaced;
    // A fixed line height makes the first paragraph lead pixels tall and so places the table; qMax
    // keeps the height positive when lead is 0 or below.
    spaced.setLineHeight(qMax<qreal>(lead, 1), QTextBlockFormat::FixedHeight);
    cursor.setBlockFormat(spaced);
    cursor.insertText(QStringLiteral("Anfang"));
    QTextTable *table = cursor.insertTable(rows, 2);
    for (int row = 0; row < rows; ++row) {
        QStringList lines;
        for (int line = 0; line < linesPerRow; ++line)
            lines << QStringLiteral("R%1L%2").arg(row).arg(line);
        // A line separator keeps all lines in one paragraph of the cell, so each row is
        // linesPerRow lines tall.
        table->cellAt(row, 0).firstCursorPosition().insertText(lines.join(QChar(QChar::LineSeparator)));
    }
    QTextCursor end(&body);
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral("Schluss"));
    ProbePrinter docPrinter;
    // The result is not checked; callers judge by the recorded table place and the PDF.
    docPrinter.print(&printer, &body, nullptr, QString());
    *pdf = printer.outputFileName();
    // The last record is the pagination pass; a default place is returned if beginTable never ran.
    return docPrinter.tables.isEmpty() ? ProbePrinter::TablePlace() : docPrinter.tables.last();
}

void TestKesuDocPrinter::tableInTheLastTenthMovesToTheNextPage()
{
    QString pdf;
    // A run without lead measures the page height and where the table starts on its own.
    const ProbePrinter::TablePlace measure = printTable(0, 2, 1, &pdf);
    const qreal height = measure.pageHeight;
    QVERIFY(height > 0);
    // Starting at 95 % of the first page and running onto the second.
    const ProbePrinter::TablePlace place = printTable(0.95 * height - measure.before, 20, 1, &pdf);
    // The table must really start in the last tenth of page 1 and then be pushed onto page 2.
    QVERIFY(place.before < height && place.before > 0.9 * height);
    QVERIFY(place.after >= height);
    QVERIFY(!pdfText(pdf, 1).contains(QStringLiteral("R0L0")));
    QVERIFY(pdfText(pdf, 2).contains(QStringLiteral("R0L0")));
}

void TestKesuDocPrinter::tableBreakingInItsFirstRowsMovesToTheNextPage()
{
    QString pdf;
    const ProbePrinter::TablePlace measure = printTable(0, 2, 8, &pdf);
    const qreal height = measure.pageHeight;
    // Rows of eight lines, starting so that the page ends inside row 2, above the last tenth.
    const qreal top = height - 2.5 * measure.rowHeight;
    // Guards the setup: a start inside the last tenth would test the other rule.
    QVERIFY(top < 0.9 * height);
    const ProbePrinter::TablePlace place = printTable(top - measure.before, 6, 8, &pdf);
    QVERIFY(place.after >= height);
    const QString first = pdfText(pdf, 1);
    QVERIFY(first.contains(QStringLiteral("Anfang")));
    QVERIFY(!first.contains(QStringLiteral("R0L0")));
    QVERIFY(pdfText(pdf, 2).contains(QStringLiteral("R0L0")));
}

void TestKesuDocPrinter::tableBreakingLaterRunsOn()
{
    QString pdf;
    const ProbePrinter::TablePlace measure = printTable(0, 2, 8, &pdf);
    const qreal height = measure.pageHeight;
    // The page ends inside row 7: the table stays, and no page is left empty.
    const qreal top = height - 7.5 * measure.rowHeight;
    // The page must hold 7.5 rows for the table to start on page 1 at all.
    QVERIFY(top > 0);
    const ProbePrinter::TablePlace place = printTable(top - measure.before, 10, 8, &pdf);
    // Equal tops mean the pagination pass left the table where it was.
    QCOMPARE(place.after, place.before);
    // Exactly two pages shows that no page was left empty.
    QCOMPARE(pdfPages(pdf), 2);
    const QString first = pdfText(pdf, 1);
    const QString second = pdfText(pdf, 2);
    QVERIFY(first.contains(QStringLiteral("Anfang")));
    QVERIFY(first.contains(QStringLiteral("R6L7")));
    QVERIFY(second.contains(QStringLiteral("R7L7")));
    QVERIFY(second.contains(QStringLiteral("R9L7")));
}

void TestKesuDocPrinter::singleLineRowsMoveWhole()
{
    QString pdf;
    // Ninety single-line rows without lead overflow one page.
    printTable(0, 90, 1, &pdf);
    QCOMPARE(pdfPages(pdf), 2);
    // Every row stands on one page only.
    const QString first = pdfText(pdf, 1);
    const QString second = pdfText(pdf, 2);
    for (int row = 0; row < 90; ++row) {
        const QString text = QStringLiteral("R%1L0\n").arg(row);
        // Each row label must appear on exactly one of the two pages, never on both or neither.
        QVERIFY(first.contains(text) != second.contains(text));
    }
}

void TestKesuDocPrinter::tableThatFitsStays()
{
    QString pdf;
    // A 100-pixel lead and five short rows keep the table far from the page end, so nothing moves
    // and one page results.
    const ProbePrinter::TablePlace place = printTable(100, 5, 1, &pdf);
    QCOMPARE(place.after, place.before);
    QCOMPARE(pdfPages(pdf), 1);
}

void TestKesuDocPrinter::largeImageIsScaledAndFitted()
{
    QImage picture(4000, 1000, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // The pictures are saved in the working directory so that the image formats can name them by
    // file.
    QVERIFY(picture.save(QStringLiteral("breit.png")));
    QImage small(40, 20, QImage::Format_RGB32);
    small.fill(Qt::green);
    QVERIFY(small.save(QStringLiteral("klein.png")));
    QTextDocument body;
    QTextCursor cursor(&body);
    QTextImageFormat large;
    large.setName(QStringLiteral("breit.png"));
    cursor.insertImage(large);
    QTextImageFormat floated;
    floated.setName(QStringLiteral("klein.png"));
    // Only the height is given: 10 at 6.25 is 62.5, and the width follows the 2:1 picture as 125.
    floated.setHeight(10);
    cursor.insertImage(floated, QTextFrameFormat::FloatRight);
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(&printer, QStringLiteral("bild.pdf"));
    ProbePrinter docPrinter;
    QVERIFY(docPrinter.print(&printer, &body, nullptr, QString()));
    QCOMPARE(docPrinter.images.size(), 4); // scaling pass and pagination pass
    // 4000 x 1000 at 6.25 is 25000 x 6250, fitted to the body width of 4485.
    QCOMPARE(docPrinter.images.at(0).width(), 4485.0);
    // The height keeps the 4:1 ratio: 4485 / 4 = 1121.25.
    QCOMPARE(docPrinter.images.at(0).height(), 1121.25);
    // One dimension given: it is scaled and the other follows the picture.
    QCOMPARE(docPrinter.images.at(1).height(), 62.5);
    QCOMPARE(docPrinter.images.at(1).width(), 125.0);
    // The copy holds the new sizes, and the floating picture keeps its place.
    QCOMPARE(docPrinter.images.at(2).width(), 4485.0);
    QCOMPARE(docPrinter.images.at(3).width(), 125.0);
    QCOMPARE(docPrinter.imageFloats.at(3), int(QTextFrameFormat::FloatRight));
    QVERIFY(!body.allFormats().isEmpty());
    // Two characters, one per image, show both pictures are still in the caller's document.
    QCOMPARE(body.toPlainText().size(), 2);
}

void TestKesuDocPrinter::unwritablePdfIsReported()
{
    QPrinter printer(QPrinter::HighResolution);
    // Folders that do not exist make the PDF unwritable, so print must return false.
    setUpPrinter(&printer, QStringLiteral("fehlt/ordner/x.pdf"));
    QTextDocument body(QStringLiteral("x"));
    KesuDocPrinter docPrinter;
    QVERIFY(!docPrinter.print(&printer, &body, nullptr, QString()));
    // A null document or a null printer also makes print return false.
    QVERIFY(!docPrinter.print(&printer, nullptr, nullptr, QString()));
    QVERIFY(!docPrinter.print(nullptr, &body, nullptr, QString()));
}

TUMO_TEST_MAIN(TestKesuDocPrinter)
#include "tst_kesudocprinter.moc"
