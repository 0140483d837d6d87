#ifndef TUMOPRINTDIALOG_H
#define TUMOPRINTDIALOG_H

#include "printdialog.h"

class TuMoCompetition;
class TuMoDB;
class QWidget;

// The print dialog of one competition: the overview, the licence-control sheet, the
// match plan and the entry fee, in that order, each with its options beside it and the
// outputs it supports below. Each document holds its own copy of the competition taken
// when the dialog was made, and is deleted with the dialog.
//
// The competition editor opens it with run() for a competition that is stored and has no
// unsaved changes.
class TuMoPrintDialog : public PrintDialog
{
    Q_OBJECT

public:
    TuMoPrintDialog(QWidget *parent, TuMoDB *db, const TuMoCompetition &competition);
    // The documents load the stored competition themselves.
    TuMoPrintDialog(QWidget *parent, TuMoDB *db, int competitionId);
    ~TuMoPrintDialog() override;

    // Makes the dialog for the competition and runs it modally (through the prompter).
    static void run(QWidget *parent, TuMoDB *db, const TuMoCompetition &competition);

private:
    TuMoDB *db;
};

#endif // TUMOPRINTDIALOG_H
