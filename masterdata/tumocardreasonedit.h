#ifndef TUMOCARDREASONEDIT_H
#define TUMOCARDREASONEDIT_H

#include "kesudialog.h"
#include "tumocardreason.h"

#include <QMessageBox>

class KesuDBSelector;
class QPlainTextEdit;
class TuMoDB;

// The editor of one card reason: its card type and its text. It stores a new reason or
// rewrites a stored one, and follows what other windows do to the same reason: a change
// replaces the edits after a notice, a removal asks whether to store the shown reason
// anew.
class TuMoCardReasonEdit : public KesuDialog
{
    Q_OBJECT

public:
    TuMoCardReasonEdit(TuMoDB *db, const TuMoCardReason &reason);
    ~TuMoCardReasonEdit() override;

    // The open editor of a stored reason is raised; new reasons and copies get a new one.
    static TuMoCardReasonEdit *open(TuMoDB *db, const TuMoCardReason &reason);

    int currentID() override;
    bool isModified() override;

    const TuMoCardReason &record() const { return reason; }
    const TuMoCardReason &savedRecord() const { return saved; }
    KesuDBSelector *typeSelector() const { return typeBox; }
    QPlainTextEdit *textField() const { return textEdit; }

public slots:
    void undoAll() override;
    bool save() override;
    void slotTypeChanged(int ID);
    void slotTextChanged();
    void slotReasonChanged(const TuMoCardReason &item);
    void slotReasonRemoved(int ID);

private:
    void showData();
    void message(QMessageBox::Icon icon, const QString &text);

    TuMoDB *tumoDb;
    TuMoCardReason reason;
    TuMoCardReason saved;
    KesuDBSelector *typeBox;
    QPlainTextEdit *textEdit;
};

#endif // TUMOCARDREASONEDIT_H
