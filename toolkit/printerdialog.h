#ifndef PRINTERDIALOG_H
#define PRINTERDIALOG_H

#include <QObject>
#include <QPointer>

class QPrintDialog;
class QPrinter;
class QWidget;

// Runs the platform's print dialog for a printer with the program's standard settings
// (A4, one copy, all pages) and explains a print dialog that cannot open because the
// computer has no (standard) printer. It is a child of its parent widget, and so is the
// print dialog it creates; without a parent it owns that dialog itself.
class PrinterDialog : public QObject
{
    Q_OBJECT

public:
    PrinterDialog(QPrinter *printer, QWidget *parent);
    ~PrinterDialog() override;

    // The dialog's result (QDialog::Accepted = 1).
    int exec();
    QPrintDialog *printDialog() const;

private:
    QPrinter *printer;
    QWidget *parentWidget;
    QPointer<QPrintDialog> dialog;
};

#endif // PRINTERDIALOG_H
