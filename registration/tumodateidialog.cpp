/*
 * Closes the dialog at once for the online kind, which reads no file; every other kind goes
 * through the base dialog's own handling.
 */
#include "tumodateidialog.h"

TuMoDateiDialog::TuMoDateiDialog(QWidget *parent, bool import, const DateiDialog::FileType *kinds, int defaultKind,
                                 bool *interactive)
    : DateiDialog(parent, import, kinds, defaultKind, interactive)
{
}

void TuMoDateiDialog::done(int result)
{
    if (getType(false) == onlineKind) {
        QDialog::done(result);
        return;
    }
    DateiDialog::done(result);
}
