#ifndef TUMOMATCHEDITBASE_H
#define TUMOMATCHEDITBASE_H

#include "tumomatch.h"

#include <QDialog>

class QToolButton;

// The base of the result dialog and of live result entry: it keeps the match being
// edited twice, a working copy that the controls change and the copy as last loaded or
// handed out, asks before unsaved changes are dropped, ignores Escape, and hands every
// result to its opener with resultInput(). The opener stores it; when that fails it
// calls refuseResult() from within its slot, and the dialog keeps what was entered.
class TuMoMatchEditBase : public QDialog
{
    Q_OBJECT

public:
    TuMoMatchEditBase(QWidget *parent, const TuMoMatch &match);
    ~TuMoMatchEditBase() override;

    virtual void setMatch(const TuMoMatch &match);
    // True when the dialog must stay on its match: the user kept unsaved changes, or
    // saving them failed.
    virtual bool askUnsaved();

    int matchNumber() const { return working.number(); }
    const TuMoMatch &workingCopy() const { return working; }
    const TuMoMatch &savedCopy() const { return saved; }
    bool isUnsaved() const { return working != saved; }
    // Called by the receiver of resultInput() while it handles the signal: the match
    // could not be stored.
    void refuseResult() { refused = true; }

    QToolButton *previousButton() const { return previous; }
    QToolButton *nextButton() const { return next; }

signals:
    void resultInput(TuMoMatch data);
    void stepMatch(bool next);
    void aboutToClose();

public slots:
    void prevMatch();
    void nextMatch();
    void help();
    // Hands the working copy out; false when the receiver could not store it.
    virtual bool save();
    QWidget *buttonRow();

protected:
    // Emits resultInput() with the working copy; false when the receiver refused it.
    bool handOut();
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    TuMoMatch working;
    TuMoMatch saved;

private:
    QToolButton *previous = nullptr;
    QToolButton *next = nullptr;
    bool refused = false;
};

#endif // TUMOMATCHEDITBASE_H
