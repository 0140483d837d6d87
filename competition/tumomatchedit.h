#ifndef TUMOMATCHEDIT_H
#define TUMOMATCHEDIT_H

#include "tumomatcheditbase.h"

class QLabel;
class QLineEdit;
class TuMoMatchConditionEdit;

// The result dialog of one played match: the score at half time, at the end of regular
// time, after overtime and after the penalty shoot-out, and each team's condition and
// cards. Every keystroke in a score field changes the working copy; conditions and cards
// are read from their widgets when the dialog saves or leaves the match.
class TuMoMatchEdit : public TuMoMatchEditBase
{
    Q_OBJECT

public:
    TuMoMatchEdit(QWidget *parent, const TuMoMatch &match);

    void setMatch(const TuMoMatch &match) override;
    bool askUnsaved() override;

    QLineEdit *resultField(int stage) const { return fields[stage]; }
    TuMoMatchConditionEdit *conditionEdit(bool team1) const { return team1 ? conditions1 : conditions2; }
    QLabel *teamLabel(bool team1) const { return team1 ? team1Label : team2Label; }

public slots:
    bool save() override;
    void halfTimeEntered(QString text);
    void endRegularEntered(QString text);
    void overTimeEntered(QString text);
    void penaltyEntered(QString text);

private:
    void pullConditions();

    QLabel *team1Label = nullptr;
    QLabel *team2Label = nullptr;
    QLineEdit *fields[TuMoMatch::StageCount] = {};
    TuMoMatchConditionEdit *conditions1 = nullptr;
    TuMoMatchConditionEdit *conditions2 = nullptr;
};

#endif // TUMOMATCHEDIT_H
