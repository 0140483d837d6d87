#ifndef TUMONEWMATCH_H
#define TUMONEWMATCH_H

#include "tumomatch.h"

#include <QDialog>

class KesuDBSelector;
class QButtonGroup;
class TuMoCompetitionEdit;

// The small dialog in which a match is added to a group by hand: a round match or a
// decider between two team slots of the competition. It stores nothing; the match table
// takes the new match from it once it was accepted.
class TuMoNewMatch : public QDialog
{
    Q_OBJECT

public:
    explicit TuMoNewMatch(QWidget *parent);
    ~TuMoNewMatch() override;

    // The match as chosen; meaningful after the dialog was accepted.
    TuMoMatch getMatch() const;

    QButtonGroup *kindGroup() const { return kind; }
    KesuDBSelector *team1Selector() const { return team1; }
    KesuDBSelector *team2Selector() const { return team2; }

public slots:
    void accept() override;

private:
    TuMoCompetitionEdit *editor;
    QButtonGroup *kind;
    KesuDBSelector *team1;
    KesuDBSelector *team2;
};

#endif // TUMONEWMATCH_H
