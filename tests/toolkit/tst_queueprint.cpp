#include "doccreator.h"
#include "pdftools.h"
#include "printerdialog.h"
#include "printpreview.h"
#include "testprintqueue.h"
#include "tumotest.h"

#include <QComboBox>
#include <QPrinter>
#include <QPrinterInfo>

// Printing the way a user does, through a queue of the system's print service that
// turns every job into a PDF file: chosen in the print dialog, with page range, copies
// and the document's orientation.

namespace {

// A document of a number of pages, each with its own line of text.
class PagesCreator : public DocCreator
{
public:
    explicit PagesCreator(int pages, int pageOrientation = QPageLayout::Portrait)
        : pages(pages)
    {
        orientation = pageOrientation;
    }
    QString title() override { return QStringLiteral("Spielplan"); }
    void build() override
    {
        body.clear();
        body.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        QString text;
        for (int page = 1; page <= pages; ++page) {
            if (page > 1)
                text += pageBreak;
            text += QStringLiteral("<p>Spielplan Seite %1 Halle Nord</p>").arg(page);
        }
        body.setHtml(text);
        footer = QStringLiteral("Kreisliga Süd");
    }

private:
    int pages;
};

} // namespace

class TestQueuePrint : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dialogsListTheQueue();
    void printsThroughTheQueue_data();
    void printsThroughTheQueue();
    void unavailableQueueIsReported_data();
    void unavailableQueueIsReported();

private:
    TestPrintQueue queue;
};

void TestQueuePrint::init()
{
    ScriptedPrompter::current()->reset();
}

void TestQueuePrint::dialogsListTheQueue()
{
    TUMO_REQUIRE_PRINT_QUEUE(queue);
    QVERIFY(QPrinterInfo::availablePrinterNames().contains(queue.name()));

    // The printer chooser offers it, and what the user picks is the printer printed on.
    QPrinter printer(QPrinter::HighResolution);
    PrinterDialog chooser(&printer, nullptr);
    QStringList offered;
    ScriptedPrompter::current()->answerDialog([&](QDialog *shown) {
        if (auto *printers = shown->findChild<QComboBox *>(QStringLiteral("printers"))) {
            for (int i = 0; i < printers->count(); ++i)
                offered << printers->itemText(i);
        }
        return answerPrintDialog(shown, PrintChoice{queue.name()});
    });
    QCOMPARE(chooser.exec(), int(QDialog::Accepted));
    QVERIFY2(offered.contains(queue.name()), qPrintable(offered.join(QLatin1String(", "))));
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    QCOMPARE(printer.printerName(), queue.name());
    QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
}

void TestQueuePrint::printsThroughTheQueue_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QList<int>>("pages"); // the document's pages in the printout

    QTest::newRow("portrait") << int(QPageLayout::Portrait) << 1 << 0 << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("landscape") << int(QPageLayout::Landscape) << 1 << 0 << 0 << QList<int>{1, 2, 3, 4};
    QTest::newRow("page range") << int(QPageLayout::Portrait) << 1 << 2 << 3 << QList<int>{2, 3};
    QTest::newRow("two copies") << int(QPageLayout::Portrait) << 2 << 3 << 4 << QList<int>{3, 4, 3, 4};
    QTest::newRow("landscape range, two copies") << int(QPageLayout::Landscape) << 2 << 4 << 4 << QList<int>{4, 4};
}

void TestQueuePrint::printsThroughTheQueue()
{
    QFETCH(int, orientation);
    QFETCH(int, copies);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QList<int>, pages);
    TUMO_REQUIRE_PRINT_QUEUE(queue);
    const int before = queue.outputFiles().size();

    PagesCreator creator(4, orientation);
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    prompter->answerDialog([&](QDialog *shown) { return answerPrintDialog(shown, PrintChoice{queue.name(), copies, from, to}); });
    creator.print();
    QCOMPARE(prompter->asked.size(), 1); // the print dialog, and no message after it

    const QStringList files = queue.waitForOutput(before + 1);
    QVERIFY2(files.size() == before + 1, qPrintable(queue.failure()));
    const QString file = files.last();
    // The queue lists the job by the document's title, and CUPS-PDF names the file so.
    QVERIFY2(QFileInfo(file).fileName().startsWith(QLatin1String("Spielplan")), qPrintable(file));
    QCOMPARE(pdfPages(file), pages.size());
    // A real printer prints landscape pages turned on the A4 sheet in its tray.
    for (const QString &size : pdfPageSizes(file))
        QCOMPARE(size, QStringLiteral("595 x 842"));

    // Page by page: the document's own text turned with the page, and the footer with the
    // page's number of the count.
    for (int i = 0; i < pages.size(); ++i) {
        const QString page = pdfPageText(file, i + 1).remove(QLatin1Char(' '));
        QVERIFY2(page.contains(QStringLiteral("SpielplanSeite%1HalleNord").arg(pages.at(i))), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("%1/4").arg(pages.at(i))), qPrintable(page));
        QVERIFY2(page.contains(QStringLiteral("KreisligaSüd")), qPrintable(page));
        const QRectF word = pdfWordBox(file, i + 1, QStringLiteral("Spielplan"));
        QVERIFY(!word.isEmpty());
        QCOMPARE(word.height() > word.width(), orientation == QPageLayout::Landscape);
    }
}

void TestQueuePrint::unavailableQueueIsReported_data()
{
    QTest::addColumn<bool>("removed"); // else stopped
    QTest::newRow("stopped") << false;
    QTest::newRow("missing") << true;
}

void TestQueuePrint::unavailableQueueIsReported()
{
    QFETCH(bool, removed);
    TestPrintQueue own;
    TUMO_REQUIRE_PRINT_QUEUE(own);

    PagesCreator creator(2);
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    prompter->answerDialog([&](QDialog *shown) {
        const int result = answerPrintDialog(shown, PrintChoice{own.name()});
        // The administrator takes the printer away while the user still looks at the dialog.
        if (removed)
            own.remove();
        else
            own.stop();
        return result;
    });
    creator.print();
    QCOMPARE(prompter->asked.size(), 2);
    QCOMPARE(prompter->last().text, QStringLiteral("Das Dokument konnte nicht gedruckt werden!"));
    QCOMPARE(prompter->last().icon, QMessageBox::Critical);
    if (!removed)
        QCOMPARE(own.pendingJobs(), 0);
    QVERIFY(own.outputFiles().isEmpty());
}

TUMO_TEST_MAIN(TestQueuePrint)
#include "tst_queueprint.moc"
