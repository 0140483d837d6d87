#ifndef PRINTERDIALOG_H
#define PRINTERDIALOG_H

#include <QObject>

class QPrintDialog;
class QPrinter;
class QWidget;

// Runs the platform's print dialog for a printer with the program's standard settings
// (A4, one copy, all pages) and explains a print dialog that cannot open because the
// computer has no (standard) printer.
class PrinterDialog : public QObject
{
    Q_OBJECT

public:
    PrinterDialog(QPrinter *printer, QWidget *parent);
    ~PrinterDialog() override;

    // The dialog's result (QDialog::Accepted = 1).
    int exec();
    QPrintDialog *printDialog() const { return dialog; }

private:
    QPrinter *printer;
    QWidget *parentWidget;
    QPrintDialog *dialog = nullptr;
};

#endif // PRINTERDIALOG_H
