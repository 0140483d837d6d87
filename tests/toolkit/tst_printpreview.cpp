/*
 * Exercises PrintPreview, a window around a QPrintPreviewWidget with a toolbar for printing, PDF
 * export, page navigation and zoom. Each test connects a PageDrawer to paintRequested, so every
 * redraw, export or print runs draw and can be counted. The tests check the zoom text validator,
 * the toolbar's layout and starting state, how the page field and zoom box drive the view, PDF
 * export and its error report, printing through the printer dialog, and closing the window while a
 * field is still being edited. The prompter is reset before each test.
 */
#include "pdftools.h"
#include "printpreview.h"
#include "testprintqueue.h"
#include "tumotest.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScopeGuard>
#include <QToolBar>

// Draws a document of so many pages, each saying its number.
class PageDrawer : public QObject
{
public:
    explicit PageDrawer(int pages) : pages(pages) {}

    // Counts each call, then draws the pages with one painter, starting a new page before every
    // page after the first.
    void draw(QPrinter *printer)
    {
        ++draws;
        QPainter painter(printer);
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                printer->newPage();
            painter.drawText(QPointF(200, 200), QStringLiteral("Seite %1").arg(page));
        }
    }

    int pages;
    int draws = 0;
};

class TestPrintPreview : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void zoomValidator_data();
    void zoomValidator();
    void toolBarAndStart();
    void callersPrinterStaysTheirs();
    void pageNavigation();
    void pageFieldHoldsThreeDigits();
    void typedZoomFactor_data();
    void typedZoomFactor();
    void zoomButtonsAndFitting();
    void pdfExport();
    void unwritablePdfIsReported();
    void printButtonGoesThroughThePrinterDialog();
    void closesWhileAFieldIsEdited_data();
    void closesWhileAFieldIsEdited();

private:
    static void showPreview(PrintPreview *preview, PageDrawer *drawer);
};

void TestPrintPreview::init()
{
    ScriptedPrompter::current()->reset();
}

void TestPrintPreview::showPreview(PrintPreview *preview, PageDrawer *drawer)
{
    // Connected before show, so the first render of the preview already draws the document.
    connect(preview, &PrintPreview::paintRequested, drawer, &PageDrawer::draw);
    preview->show();
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    // Rendering can finish after the window is exposed, so this waits until the view holds all
    // pages.
    QTRY_COMPARE(preview->view()->pageCount(), drawer->pages);
}

void TestPrintPreview::zoomValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");

    // The validator accepts 1 to 1000 with at most one decimal and an optional per cent sign; a
    // too-large or too-small number of up to four digits is Intermediate, while five digits, a
    // sign after an out-of-range number or a second decimal is Invalid.
    QTest::newRow("per cent") << "100.0%" << int(QValidator::Acceptable);
    QTest::newRow("plain") << "250" << int(QValidator::Acceptable);
    QTest::newRow("one decimal") << "12.5%" << int(QValidator::Acceptable);
    QTest::newRow("upper end") << "1000" << int(QValidator::Acceptable);
    QTest::newRow("five digits") << "12345" << int(QValidator::Invalid);
    QTest::newRow("four digits and sign") << "2000%" << int(QValidator::Invalid);
    QTest::newRow("four digits too large") << "2000" << int(QValidator::Intermediate);
    QTest::newRow("below one") << "0" << int(QValidator::Intermediate);
    QTest::newRow("point late") << "10000.5" << int(QValidator::Invalid);
    QTest::newRow("two decimals") << "12.55" << int(QValidator::Invalid);
    QTest::newRow("letters") << "abc" << int(QValidator::Invalid);
    QTest::newRow("empty") << "" << int(QValidator::Intermediate);
}

void TestPrintPreview::zoomValidator()
{
    QFETCH(QString, input);
    QFETCH(int, state);

    // Arguments are the lower bound, the upper bound and the number of decimals, matching the rows
    // above.
    ZoomFactorValidator validator(1, 1000, 1, nullptr);
    QString text = input;
    int pos = text.size();
    QCOMPARE(int(validator.validate(text, pos)), state);
    // validate must leave the text as typed.
    QCOMPARE(text, input);
}

void TestPrintPreview::toolBarAndStart()
{
    PrintPreview preview(nullptr);
    QCOMPARE(preview.windowTitle(), QStringLiteral("Print Preview"));
    QVERIFY(!preview.windowIcon().isNull());
    QVERIFY(preview.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(!(preview.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(preview.isWindow());

    QStringList entries;
    for (QAction *action : preview.findChild<QToolBar *>()->actions())
        entries << (action->isSeparator() ? QStringLiteral("|") : action->text());
    // Empty strings are toolbar entries with no text.
    QCOMPARE(entries, (QStringList{"Print", "PDF", "|", "Previous page", "Next page", "", "", "|", "Zoom out",
                                   "Zoom in", "", "|", "Fit width", "Fit page"}));

    QStringList zooms;
    for (int i = 0; i < preview.zoomBox()->count(); ++i)
        zooms << preview.zoomBox()->itemText(i);
    QCOMPARE(zooms, (QStringList{"50%", "75%", "90%", "100%", "110%", "125%", "150%"}));
    // A typed zoom factor is not added to the list of zooms.
    QCOMPARE(preview.zoomBox()->insertPolicy(), QComboBox::NoInsert);

    QVERIFY(preview.fitWidthButton()->isChecked());
    QVERIFY(!preview.fitPageButton()->isChecked());
    QCOMPARE(preview.view()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    QCOMPARE(preview.previewPrinter()->pageLayout().pageSize().id(), QPageSize::A4);
    QVERIFY(!preview.previewPrinter()->fullPage());
    QVERIFY(preview.width() <= 800);
    QVERIFY(preview.height() <= 1200);

    QWidget parent;
    parent.setWindowIcon(QIcon(QPixmap(8, 8)));
    PrintPreview child(&parent);
    QVERIFY(child.isWindow());
    // A preview with a parent is still its own window, and it takes the parent's icon.
    QCOMPARE(child.windowIcon().cacheKey(), parent.windowIcon().cacheKey());
}

void TestPrintPreview::callersPrinterStaysTheirs()
{
    auto *printer = new QPrinter;
    printer->setFullPage(true);
    {
        // The preview works on the caller's printer and resets its full-page setting, but does not
        // delete it.
        PrintPreview preview(printer, nullptr);
        QCOMPARE(preview.previewPrinter(), printer);
        QVERIFY(!printer->fullPage());
    }
    QCOMPARE(printer->pageLayout().pageSize().id(), QPageSize::A4); // still alive
    delete printer;
}

void TestPrintPreview::pageNavigation()
{
    PrintPreview preview(nullptr);
    PageDrawer drawer(3);
    showPreview(&preview, &drawer);
    QCOMPARE(preview.pageField()->text(), QStringLiteral("1"));
    QCOMPARE(preview.pageCountLabel()->text(), QStringLiteral("/ 3"));
    QVERIFY(!preview.previousAction()->isEnabled());
    QVERIFY(preview.nextAction()->isEnabled());

    preview.nextAction()->trigger();
    QCOMPARE(preview.view()->currentPage(), 2);
    QCOMPARE(preview.pageField()->text(), QStringLiteral("2"));
    QVERIFY(preview.previousAction()->isEnabled());
    QVERIFY(preview.nextAction()->isEnabled());

    preview.pageField()->selectAll();
    QTest::keyClicks(preview.pageField(), QStringLiteral("3"));
    QTest::keyClick(preview.pageField(), Qt::Key_Return);
    QCOMPARE(preview.view()->currentPage(), 3);
    // The next action is disabled some time after the page changes, so this waits for it.
    QTRY_VERIFY(!preview.nextAction()->isEnabled());
    QVERIFY(preview.previousAction()->isEnabled());

    // A page beyond the document is not taken.
    preview.pageField()->selectAll();
    // Page 7 of 3 is refused: the view stays on page 3 and the text stays 7, and a further digit
    // is refused too.
    QTest::keyClicks(preview.pageField(), QStringLiteral("7"));
    QTest::keyClick(preview.pageField(), Qt::Key_Return);
    QCOMPARE(preview.view()->currentPage(), 3);
    QTest::keyClicks(preview.pageField(), QStringLiteral("0"));
    QCOMPARE(preview.pageField()->text(), QStringLiteral("7"));

    preview.previousAction()->trigger();
    QCOMPARE(preview.view()->currentPage(), 2);
}

void TestPrintPreview::pageFieldHoldsThreeDigits()
{
    PrintPreview preview(nullptr);
    PageDrawer drawer(120);
    showPreview(&preview, &drawer);
    QCOMPARE(preview.pageCountLabel()->text(), QStringLiteral("/ 120"));
    QLineEdit *field = preview.pageField();
    // The field is as wide as its minimum size hint plus three digits' width, enough for 120
    // pages.
    QCOMPARE(field->width(), field->minimumSizeHint().width() + preview.fontMetrics().horizontalAdvance("888"));
    preview.pageField()->selectAll();
    QTest::keyClicks(field, QStringLiteral("118"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(preview.view()->currentPage(), 118);
}

void TestPrintPreview::typedZoomFactor_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("factor");

    // The factor is the per cent value over 100: 12.5 gives 0.125.
    QTest::newRow("whole") << "250" << "250%" << 2.5;
    QTest::newRow("with sign") << "150%" << "150%" << 1.5;
    QTest::newRow("decimal") << "12.5" << "12.5%" << 0.125;
    // An empty shown text marks a refused entry: the zoom stays as it was and fit-to-width stays
    // on.
    QTest::newRow("too large is refused") << "2000" << "" << 0.0;
}

void TestPrintPreview::typedZoomFactor()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, factor);

    PrintPreview preview(nullptr);
    PageDrawer drawer(1);
    showPreview(&preview, &drawer);
    const qreal before = preview.view()->zoomFactor();
    QLineEdit *edit = preview.zoomBox()->lineEdit();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    if (shown.isEmpty()) {
        QCOMPARE(preview.view()->zoomFactor(), before);
        QVERIFY(preview.fitWidthButton()->isChecked());
        return;
    }
    QCOMPARE(edit->text(), shown);
    QVERIFY(qAbs(preview.view()->zoomFactor() - factor) < 1e-9);
    QVERIFY(!preview.fitWidthButton()->isChecked());
    QVERIFY(!preview.fitPageButton()->isChecked());
}

void TestPrintPreview::zoomButtonsAndFitting()
{
    PrintPreview preview(nullptr);
    PageDrawer drawer(2);
    showPreview(&preview, &drawer);

    // Index 3 of the zoom list is 100%.
    preview.zoomBox()->setCurrentIndex(3); // 100%
    QVERIFY(qAbs(preview.view()->zoomFactor() - 1.0) < 1e-9);
    preview.zoomInButton()->trigger();
    // Zoom in multiplies by 1.1 and zoom out divides by 1.1: 1.0 to 1.1, back to 1.0, then 1/1.1 =
    // 0.909, shown with one decimal as 90.9%.
    QVERIFY(qAbs(preview.view()->zoomFactor() - 1.1) < 1e-9);
    QCOMPARE(preview.zoomBox()->lineEdit()->text(), QStringLiteral("110.0%"));
    preview.zoomOutButton()->trigger();
    preview.zoomOutButton()->trigger();
    QCOMPARE(preview.zoomBox()->lineEdit()->text(), QStringLiteral("90.9%"));

    preview.fitPageButton()->trigger();
    QCOMPARE(preview.view()->zoomMode(), QPrintPreviewWidget::FitInView);
    QVERIFY(preview.fitPageButton()->isChecked());
    QVERIFY(!preview.fitWidthButton()->isChecked());
    preview.zoomInButton()->trigger();
    // A manual zoom ends fit-to-page.
    QVERIFY(!preview.fitPageButton()->isChecked());
    preview.fitWidthButton()->trigger();
    QCOMPARE(preview.view()->zoomMode(), QPrintPreviewWidget::FitToWidth);
    QVERIFY(preview.fitWidthButton()->isChecked());
}

void TestPrintPreview::pdfExport()
{
    PrintPreview preview(nullptr);
    PageDrawer drawer(2);
    showPreview(&preview, &drawer);
    const int drawn = drawer.draws;

    // The name is given without an extension; the next line shows .pdf is added.
    ScriptedPrompter::current()->answerFile(QDir::current().absoluteFilePath(QStringLiteral("vorschau")));
    preview.pdfButton()->trigger();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("vorschau.pdf"));
    QCOMPARE(ScriptedPrompter::current()->last().title, QStringLiteral("Export to PDF"));
    // The export draws the document once more, into the file.
    QCOMPARE(drawer.draws, drawn + 1);
    QCOMPARE(pdfPages(path), 2);
    QCOMPARE(preview.previewPrinter()->outputFileName(), path);
    QCOMPARE(preview.previewPrinter()->creator(), QStringLiteral("DaGi"));

    // Cancelled: the printer keeps its PDF file, nothing is drawn.
    preview.pdfButton()->trigger();
    QCOMPARE(drawer.draws, drawn + 1);
    QCOMPARE(preview.previewPrinter()->outputFormat(), QPrinter::PdfFormat);
    QCOMPARE(preview.previewPrinter()->outputFileName(), path);
}

void TestPrintPreview::unwritablePdfIsReported()
{
    PrintPreview preview(nullptr);
    PageDrawer drawer(1);
    showPreview(&preview, &drawer);
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("ordner.pdf"));
    // A directory stands where the PDF should go, so the file cannot be written.
    QVERIFY(QDir().mkpath(path));
    ScriptedPrompter::current()->answerFile(path);
    preview.pdfButton()->trigger();
    const PromptRecord report = ScriptedPrompter::current()->last();
    QCOMPARE(report.icon, QMessageBox::Critical);
    QCOMPARE(report.text, QStringLiteral("Die Daten %1 konnten nicht erstellt werden!").arg(path));
    // The export leaves the directory in place.
    QVERIFY(QFileInfo(path).isDir());
}

void TestPrintPreview::printButtonGoesThroughThePrinterDialog()
{
    // A printer of our own for the whole test: what a new printer is offered depends on
    // whether the machine has one, and other tests add and remove theirs meanwhile.
    TestPrintQueue queue;
    TUMO_REQUIRE_PRINT_QUEUE(queue);
    // Without a default printer Qt offers the first one the print service lists, which may
    // be another test's queue that is gone by the time the dialog looks at it. The user's
    // default printer (CUPS reads it from PRINTER) is our own queue.
    const QByteArray defaultBefore = qgetenv("PRINTER");
    qputenv("PRINTER", queue.name().toLocal8Bit());
    // Restores PRINTER when the test ends, on every return path.
    const auto restore = qScopeGuard([&] {
        if (defaultBefore.isEmpty())
            qunsetenv("PRINTER");
        else
            qputenv("PRINTER", defaultBefore);
    });
    PrintPreview preview(nullptr);
    PageDrawer drawer(2);
    showPreview(&preview, &drawer);
    ScriptedPrompter::current()->answerFile(QDir::current().absoluteFilePath(QStringLiteral("erst.pdf")));
    // Exporting first leaves the printer set to PDF output, which the print button must not carry
    // over.
    preview.pdfButton()->trigger();

    const QString path = QDir::current().absoluteFilePath(QStringLiteral("gedruckt.pdf"));
    QPrinter::OutputFormat offered = QPrinter::PdfFormat;
    ScriptedPrompter::current()->answerDialog([&](QDialog *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        // Any other dialog is cancelled.
        if (!print)
            return int(QDialog::Rejected);
        offered = print->printer()->outputFormat();
        // The print dialog is still open while the event loop runs for 250 ms.
        QTest::qWait(250); // the user looks before printing into a file
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        return int(QDialog::Accepted);
    });
    const int drawn = drawer.draws;
    preview.printButton()->trigger();
    // The PDF export does not stick to printing: the machine's printer is offered.
    QCOMPARE(offered, QPrinter::NativeFormat);
    QCOMPARE(drawer.draws, drawn + 1);
    // Printing into a file draws once more, giving both pages.
    QCOMPARE(pdfPages(path), 2);
}

void TestPrintPreview::closesWhileAFieldIsEdited_data()
{
    QTest::addColumn<bool>("zoomField");
    QTest::addColumn<QString>("typed");

    QTest::newRow("page field") << false << "118";
    QTest::newRow("zoom field") << true << "250";
}

// Closing the window takes the focus from the field, which then finishes its editing
// while the window is being taken apart; the sanitizer build catches any use of what is
// already gone.
void TestPrintPreview::closesWhileAFieldIsEdited()
{
    QFETCH(bool, zoomField);
    QFETCH(QString, typed);
    // Made on the heap so it can be deleted while a field is still being edited.
    auto *preview = new PrintPreview(nullptr);
    // 120 pages make 118 a valid page to type.
    PageDrawer drawer(120);
    showPreview(preview, &drawer);
    QLineEdit *field = zoomField ? preview->zoomBox()->lineEdit() : preview->pageField();
    preview->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(preview));
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    field->selectAll();
    QTest::keyClicks(field, typed);
    QCOMPARE(field->text(), typed);
    const int drawn = drawer.draws;
    delete preview;
    // Destroying the window must not trigger a redraw.
    QCOMPARE(drawer.draws, drawn);
    // Nothing keeps focus after the window is gone.
    QVERIFY(!QApplication::focusWidget());
}

TUMO_TEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
