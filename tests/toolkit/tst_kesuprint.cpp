/*
 * Checks KesuPrint's page layout against real A4 PDF output from QPrinter and QPdfWriter, and
 * reads the finished files back with the pdfinfo tool. Callers keep the page number and the
 * content rectangle themselves and pass both to beginPage, which moves them on. paint and print
 * drive whole jobs: paint opens a print dialog when its painter is inactive, and print draws on a
 * device it is given. RecordingPrint overrides the drawPage hook to capture each content rectangle
 * while still letting the base draw. finish leaves a painter on a caller's printer active, so the
 * caller ends it before the file is counted.
 */
#include "kesuprint.h"
#include "tumotest.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

// Remembers the rectangles it was asked to draw.
class RecordingPrint : public KesuPrint
{
public:
    QList<QRect> drawn;
    // Records the rectangle before calling the base. The base drawing, the outline checked in
    // previewSurfaceGetsItsOwnMargins, therefore still happens.
    void drawPage(QRect rect) override
    {
        drawn << rect;
        KesuPrint::drawPage(rect);
    }
};

class TestKesuPrint : public QObject
{
    Q_OBJECT

private slots:
    void contentRectKeepsFiveMillimetres_data();
    void contentRectKeepsFiveMillimetres();
    void pagesBreakFromTheSecondCallOn();
    void pagesBeforeTheRangeStartNoNewPage();
    void previewSurfaceGetsItsOwnMargins();
    void cancelledDialogDrawsNothing();
    void acceptedDialogPrintsLandscapeIntoItsOwnPrinter();
    void printOnAPagedDevice();

private:
    static int pdfPages(const QString &file, QString *size = nullptr);
    static void setUpPdf(QPrinter *printer, const QString &name, double marginMm);
};

// Runs pdfinfo on the file and parses its text output. Returns -1 when no "Pages:" line matches,
// for example when the file was never written. It also leaves *size empty when no "Page size:"
// line matches.
int TestKesuPrint::pdfPages(const QString &file, QString *size)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    // Waits at most 30 seconds. If nothing was printed by then, no "Pages:" line matches and the
    // result is -1.
    process.waitForFinished(30000);
    const QString info = QString::fromUtf8(process.readAllStandardOutput());
    if (size)
        *size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+ x [0-9.]+)")).match(info).captured(1);
    const QRegularExpressionMatch match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// Sets up a 600 dpi A4 PDF printer with the same margin on all four sides, writing into the
// current directory. The pixel arithmetic in contentRectKeepsFiveMillimetres uses that resolution.
void TestKesuPrint::setUpPdf(QPrinter *printer, const QString &name, double marginMm)
{
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setResolution(600);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageMargins(QMarginsF(marginMm, marginMm, marginMm, marginMm), QPageLayout::Millimeter);
    printer->setOutputFileName(QDir::current().filePath(name));
}

// Each row pairs a printer margin with the extra inset KesuPrint must add so content starts 5 mm
// from the paper edge. Margins of 3 mm need 2 mm more. Margins of 10 mm are already past 5 mm and
// need none.
void TestKesuPrint::contentRectKeepsFiveMillimetres_data()
{
    QTest::addColumn<double>("margin");
    QTest::addColumn<double>("inset");
    QTest::newRow("3 mm printer margins") << 3.0 << 2.0;
    QTest::newRow("10 mm printer margins") << 10.0 << 0.0;
}

void TestKesuPrint::contentRectKeepsFiveMillimetres()
{
    QFETCH(double, margin);
    QFETCH(double, inset);
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(&printer, QStringLiteral("rand.pdf"), margin);
    const QRect content = KesuPrint::contentRect(&printer);
    const QRectF paintable = printer.pageLayout().paintRect(QPageLayout::Point);
    // There are about 8.33 device pixels per point at 600 dpi. With 3 mm margins the expected left
    // edge is 2 / 25.4 * 600 ≈ 47 pixels. The expected width is the paintable width in points
    // times 8.33, minus twice that.
    const double perPoint = 600.0 / 72;
    // Printer margins are kept in whole points; allow a point's worth of pixels.
    QVERIFY(qAbs(content.left() - inset / 25.4 * 600) <= perPoint);
    QVERIFY(qAbs(content.top() - inset / 25.4 * 600) <= perPoint);
    // Width and height get two points of slack, one for the rounding on each side.
    QVERIFY(qAbs(content.width() - (paintable.width() * perPoint - 2 * inset / 25.4 * 600)) <= 2 * perPoint);
    QVERIFY(qAbs(content.height() - (paintable.height() * perPoint - 2 * inset / 25.4 * 600)) <= 2 * perPoint);
}

// The first beginPage uses the page the painter already opened, and each later call starts a new
// one. Three calls therefore give page number 3 and a three-page PDF.
void TestKesuPrint::pagesBreakFromTheSecondCallOn()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(&printer, QStringLiteral("seiten.pdf"), 0);
    QPainter painter(&printer);
    KesuPrint pages;
    int page = 0;
    QRect rect;
    QVERIFY(pages.beginPage(&painter, &page, &rect));
    QCOMPARE(page, 1);
    QCOMPARE(rect, KesuPrint::contentRect(&printer));
    painter.drawText(rect, QStringLiteral("eins"));
    QVERIFY(pages.beginPage(&painter, &page, &rect));
    QVERIFY(pages.beginPage(&painter, &page, &rect));
    QCOMPARE(page, 3);
    pages.finish(); // not our printer: the painter stays active
    QVERIFY(painter.isActive());
    painter.end();
    QCOMPARE(pdfPages(printer.outputFileName()), 3);
}

// With a range from 3 to 5, pages 1 and 2 are counted but start no new PDF page. Only page 4 adds
// a page after the painter's first one, so four calls yield page 4 and a two-page file.
void TestKesuPrint::pagesBeforeTheRangeStartNoNewPage()
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPdf(&printer, QStringLiteral("bereich.pdf"), 0);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(3, 5);
    QPainter painter(&printer);
    KesuPrint pages;
    int page = 0;
    QRect rect;
    for (int i = 0; i < 4; ++i)
        QVERIFY(pages.beginPage(&painter, &page, &rect));
    painter.end();
    QCOMPARE(page, 4);
    QCOMPARE(pdfPages(printer.outputFileName()), 2);
}

// At 96 dpi, 794 by 1123 pixels is an A4 page. The recorded rectangle is inset 34 pixels on the
// left, top and right, and 52 (86 − 34) at the bottom.
void TestKesuPrint::previewSurfaceGetsItsOwnMargins()
{
    QImage surface(794, 1123, QImage::Format_RGB32);
    surface.setDotsPerMeterX(3780); // 96 dots per inch
    surface.setDotsPerMeterY(3780);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    RecordingPrint pages;
    int page = 0;
    pages.paint(&painter, &page);
    painter.end();
    QCOMPARE(page, 1);
    QCOMPARE(pages.drawn, QList<QRect>{QRect(34, 34, 794 - 68, 1123 - 86)});
    // The base draws the outline of the page's content.
    QVERIFY(surface.pixel(34, 34) != qRgb(255, 255, 255));
    // A pixel well inside the content stays white, so the base does not fill the content area.
    QCOMPARE(surface.pixel(200, 200), qRgb(255, 255, 255));
}

// An inactive painter makes paint ask for a print dialog through the scripted prompter. With no
// answer scripted after reset, the dialog counts as cancelled. The page number still becomes 1,
// but drawPage is never called.
void TestKesuPrint::cancelledDialogDrawsNothing()
{
    ScriptedPrompter::current()->reset();
    QPainter inactive;
    RecordingPrint pages;
    int page = 0;
    pages.paint(&inactive, &page);
    QCOMPARE(page, 1);
    QVERIFY(pages.drawn.isEmpty());
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    QCOMPARE(ScriptedPrompter::current()->last().kind, QStringLiteral("dialog"));
}

void TestKesuPrint::acceptedDialogPrintsLandscapeIntoItsOwnPrinter()
{
    const QString name = QDir::current().filePath(QStringLiteral("dialog.pdf"));
    ScriptedPrompter::current()->reset();
    // The scripted answer points the dialog's own printer at a PDF file and accepts. Any other
    // kind of dialog is rejected.
    ScriptedPrompter::current()->answerDialog([name](QDialog *dialog) {
        QPrintDialog *printDialog = qobject_cast<QPrintDialog *>(dialog);
        if (!printDialog)
            return int(QDialog::Rejected);
        printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog->printer()->setOutputFileName(name);
        return int(QDialog::Accepted);
    });
    QPainter inactive;
    RecordingPrint pages;
    int page = 0;
    pages.paint(&inactive, &page);
    QCOMPARE(page, 1);
    QCOMPARE(pages.drawn.size(), 1);
    QVERIFY(!inactive.isActive()); // finished: the output is complete
    QString size;
    QCOMPARE(pdfPages(name, &size), 1);
    // 842 by 595 points is A4 turned to landscape, so the dialog's printer was switched to
    // landscape before drawing.
    QCOMPARE(size, QStringLiteral("842 x 595"));
}

// print takes a paged device directly, with no dialog. With zero device margins the content starts
// 5 mm in. That is 14.17 points, which at 300 dpi is int(59.06) = 59 pixels.
void TestKesuPrint::printOnAPagedDevice()
{
    QPdfWriter writer(QDir::current().filePath(QStringLiteral("direkt.pdf")));
    writer.setResolution(300);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    RecordingPrint pages;
    int page = 0;
    pages.print(&writer, &page);
    QCOMPARE(page, 1);
    QCOMPARE(pages.drawn, QList<QRect>{KesuPrint::contentRect(&writer)});
    const int fiveMm = int(14.173228346456693 / 72 * 300);
    QCOMPARE(pages.drawn.first().topLeft(), QPoint(fiveMm, fiveMm));
}

// The moc include after this line is needed because the Q_OBJECT test class is declared in this
// .cpp file.
TUMO_TEST_MAIN(TestKesuPrint)
#include "tst_kesuprint.moc"
