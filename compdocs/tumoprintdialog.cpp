/*
 * Makes the print dialog of one competition by handing four document creators to the base dialog,
 * each given either the competition itself or only its ID, and runs it modally through the
 * prompter.
 */
#include "tumoprintdialog.h"

#include "prompter.h"
#include "tumocompetition.h"
#include "tumocompetitioncreator.h"
#include "tumoentryfeecreator.h"
#include "tumolicencecreator.h"
#include "tumooverviewcreator.h"

TuMoPrintDialog::TuMoPrintDialog(QWidget *parent, TuMoDB *db, const TuMoCompetition &competition)
    : PrintDialog(parent, competition.ID), db(db)
{
    // Made without a parent: the base dialog takes them over and deletes them with itself.
    addCreator(new TuMoOverviewCreator(db, competition));
    addCreator(new TuMoLicenceCreator(db, competition));
    addCreator(new TuMoCompetitionCreator(db, competition));
    addCreator(new TuMoEntryFeeCreator(db, competition));
}

TuMoPrintDialog::TuMoPrintDialog(QWidget *parent, TuMoDB *db, int competitionId)
    : PrintDialog(parent, competitionId), db(db)
{
    addCreator(new TuMoOverviewCreator(db, competitionId));
    addCreator(new TuMoLicenceCreator(db, competitionId));
    addCreator(new TuMoCompetitionCreator(db, competitionId));
    addCreator(new TuMoEntryFeeCreator(db, competitionId));
}

TuMoPrintDialog::~TuMoPrintDialog() = default;

void TuMoPrintDialog::run(QWidget *parent, TuMoDB *db, const TuMoCompetition &competition)
{
    // The dialog lives on the stack only for the modal run, so it and its creators are gone when
    // run returns.
    TuMoPrintDialog dialog(parent, db, competition);
    Prompter::instance()->exec(&dialog);
}
