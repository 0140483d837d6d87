#include "vandor.h"

#include "prompter.h"

#include <QMessageBox>

bool Vandor::checkParameters(const CycleballParameters &p, QWidget *parent, bool silent)
{
    if (p.isComplete())
        return true;
    if (!silent)
        Prompter::instance()->message(parent, QMessageBox::Warning, tr("Cycleball export"),
                                      tr("Die Cycleball <b>Parameter</b> sind <b>nicht vollständig</b>!<p>Bitte geben Sie alle Parameter an."));
    return false;
}
