/*
 * Tests PrinterDialog, which wraps a QPrintDialog for a given QPrinter, creating it on first exec
 * and keeping it afterwards. Whether the print dialog was accepted, cancelled or could not open,
 * the printer comes back with the standard settings checked by checkStandardSettings. A FakeClock
 * controls the time the code measures, which decides whether an instant rejection is explained to
 * the user with a warning. The last test checks who owns the print dialog with and without a
 * parent window.
 */
#include "printerdialog.h"
#include "tumotest.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

class TestPrinterDialog : public QObject
{
    Q_OBJECT

private:
    // The settings the printer must have after every exec, whatever the user chose in the print
    // dialog.
    static void checkStandardSettings(QPrinter &printer)
    {
        QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
        QVERIFY(!printer.fullPage());
        QCOMPARE(printer.creator(), QStringLiteral("DaGi"));
    }

private slots:
    void init();
    void dialogThatCannotOpenIsExplained();
    void cancelledAfterAWhileSaysNothing();
    void acceptedStillPrintsOnA4();
    void dialogIsMadeOnce();
    void parentWidgetOwnsBoth();
};

void TestPrinterDialog::init()
{
    ScriptedPrompter::current()->reset();
}

void TestPrinterDialog::dialogThatCannotOpenIsExplained()
{
    FakeClock time;
    QPrinter printer;
    PrinterDialog dialog(&printer, nullptr);
    // No scripted answer is given, so the print dialog returns at once and, with no time passing
    // on the clock, counts as one that could not open.
    QCOMPARE(dialog.exec(), int(QDialog::Rejected)); // returns at once, as without printers
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    // Two records: the print dialog itself, then the warning about it.
    QCOMPARE(prompter->asked.size(), 2);
    QCOMPARE(prompter->asked.first().kind, QStringLiteral("dialog"));
    const PromptRecord warning = prompter->last();
    QCOMPARE(warning.icon, QMessageBox::Warning);
    QCOMPARE(warning.title, dialog.printDialog()->windowTitle());
    QCOMPARE(warning.text, QStringLiteral("Der Druckerdialog konnte nicht geöffnet werden.<br><br>Wahrscheinlich ist "
                                          "auf dem Computer <b>kein oder kein Standarddrucker</b> eingerichtet."));
    checkStandardSettings(printer);
}

void TestPrinterDialog::cancelledAfterAWhileSaysNothing()
{
    FakeClock time;
    QPrinter printer;
    PrinterDialog dialog(&printer, nullptr);
    ScriptedPrompter::current()->answerDialog([&time](QDialog *) {
        // Because time has passed before the rejection, the rejection counts as the user's choice
        // and no warning follows.
        time.advance(2000); // the user looked, then cancelled
        return int(QDialog::Rejected);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    checkStandardSettings(printer);
}

void TestPrinterDialog::acceptedStillPrintsOnA4()
{
    FakeClock time;
    QPrinter printer;
    printer.setCopyCount(3);
    PrinterDialog dialog(&printer, nullptr);
    int copies = 0;
    ScriptedPrompter::current()->answerDialog([&](QDialog *shown) {
        auto *print = qobject_cast<QPrintDialog *>(shown);
        copies = print->printer()->copyCount();
        // The user switches to Letter and full page; checkStandardSettings below shows both are
        // undone after exec.
        print->printer()->setPageSize(QPageSize(QPageSize::Letter));
        print->printer()->setFullPage(true);
        time.advance(5000);
        return int(QDialog::Accepted);
    });
    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    // The printer was set to 3 copies, yet the print dialog sees 1.
    QCOMPARE(copies, 1);
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    checkStandardSettings(printer);
}

void TestPrinterDialog::dialogIsMadeOnce()
{
    QPrinter printer;
    PrinterDialog dialog(&printer, nullptr);
    // The print dialog does not exist until the first exec.
    QVERIFY(!dialog.printDialog());
    dialog.exec();
    QPrintDialog *first = dialog.printDialog();
    dialog.exec();
    QCOMPARE(dialog.printDialog(), first);
}

void TestPrinterDialog::parentWidgetOwnsBoth()
{
    QPrinter printer;
    auto *window = new QWidget;
    QPointer<PrinterDialog> dialog = new PrinterDialog(&printer, window);
    QCOMPARE(dialog->parent(), window);
    dialog->exec();
    QPointer<QPrintDialog> print = dialog->printDialog();
    // With a parent window, the print dialog is parented to the window, not to the printer dialog.
    QCOMPARE(print->parent(), window);
    // The window goes first: nothing is deleted twice.
    delete window;
    QVERIFY(!dialog);
    QVERIFY(!print);

    // Without a parent the print dialog is the printer dialog's own.
    auto *alone = new PrinterDialog(&printer, nullptr);
    // The print dialog is made here, on first exec, and owned by alone.
    alone->exec();
    print = alone->printDialog();
    QVERIFY(print);
    delete alone;
    QVERIFY(!print);
}

TUMO_TEST_MAIN(TestPrinterDialog)
#include "tst_printerdialog.moc"
