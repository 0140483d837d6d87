#ifndef TUMOCARDREASONEDIT_H
#define TUMOCARDREASONEDIT_H

#include "recordeditor.h"
#include "tumocardreason.h"

class KesuDBSelector;
class QPlainTextEdit;
class TuMoDB;

// The editor of one card reason: its card type and its text. It stores a new reason or
// rewrites a stored one, and follows what other windows do to the same reason: a change
// replaces the edits after a notice, a removal asks whether to store the shown reason
// anew.
class TuMoCardReasonEdit : public RecordEditor<TuMoCardReason>
{
    Q_OBJECT

public:
    TuMoCardReasonEdit(TuMoDB *db, const TuMoCardReason &reason);
    ~TuMoCardReasonEdit() override;

    // The open editor of a stored reason is raised; new reasons and copies get a new one.
    static TuMoCardReasonEdit *open(TuMoDB *db, const TuMoCardReason &reason);

    KesuDBSelector *typeSelector() const { return typeBox; }
    QPlainTextEdit *textField() const { return textEdit; }

public slots:
    bool save() override;
    void slotTypeChanged(int ID);
    void slotTextChanged();
    void slotReasonChanged(const TuMoCardReason &item);
    void slotReasonRemoved(int ID);

private:
    void showData() override;

    TuMoDB *tumoDb;
    KesuDBSelector *typeBox;
    QPlainTextEdit *textEdit;
};

#endif // TUMOCARDREASONEDIT_H
