#include "printerdialog.h"

#include "clock.h"
#include "prompter.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

PrinterDialog::PrinterDialog(QPrinter *printer, QWidget *parent)
    : QObject(parent), printer(printer), parentWidget(parent)
{
}

PrinterDialog::~PrinterDialog()
{
    // A dialog with a parent widget belongs to that widget.
    if (dialog && !dialog->parent())
        delete dialog;
}

QPrintDialog *PrinterDialog::printDialog() const
{
    return dialog.data();
}

int PrinterDialog::exec()
{
    if (printer) {
        printer->setOutputFormat(QPrinter::NativeFormat);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setCopyCount(1);
        printer->setFromTo(0, 0);
    }
    if (!dialog)
        dialog = new QPrintDialog(printer, parentWidget);

    const qint64 opened = Clock::instance()->monotonicMs();
    const int result = Prompter::instance()->exec(dialog.data());
    if (dialog->printer())
        printer = dialog->printer();

    // A dialog that returns at once could not open: most likely there is no printer.
    if (result != QDialog::Accepted && Clock::instance()->monotonicMs() - opened <= 199) {
        Prompter::instance()->message(
            nullptr, QMessageBox::Warning, dialog->windowTitle(),
            tr("Der Druckerdialog konnte nicht geöffnet werden.<br><br>Wahrscheinlich ist auf dem Computer "
               "<b>kein oder kein Standarddrucker</b> eingerichtet."),
            QMessageBox::Ok, QMessageBox::Ok);
    }
    if (printer) {
        // The program's documents are laid out for A4, whatever the dialog offered.
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setFullPage(false);
        printer->setCreator(QStringLiteral("DaGi"));
    }
    return result;
}
