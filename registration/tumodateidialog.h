#ifndef TUMODATEIDIALOG_H
#define TUMODATEIDIALOG_H

#include "dateidialog.h"

// The file dialog of the registration import. The online league import (kind 16) reads no
// file, so that kind closes the dialog whatever the name field holds.
class TuMoDateiDialog : public DateiDialog
{
public:
    static constexpr int onlineKind = 16;

    TuMoDateiDialog(QWidget *parent, bool import, const DateiDialog::FileType *kinds, int defaultKind,
                    bool *interactive);

    void done(int result) override;
};

#endif // TUMODATEIDIALOG_H
