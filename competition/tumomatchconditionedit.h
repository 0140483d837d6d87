#ifndef TUMOMATCHCONDITIONEDIT_H
#define TUMOMATCHCONDITIONEDIT_H

#include "tumomatch.h"

#include <QList>
#include <QWidget>

class QToolButton;
class QVBoxLayout;
class TuMoCardInput;

// One team's condition and cards in a result dialog: two condition buttons of which at
// most one is checked, three buttons that add a yellow, yellow-red or red card, and one
// TuMoCardInput row per card. It shows a match and writes back into one (getConditions);
// it never changes the match it was given.
class TuMoMatchConditionEdit : public QWidget
{
    Q_OBJECT

public:
    TuMoMatchConditionEdit(QWidget *parent, const TuMoMatch &match, bool team1);

    void setMatch(const TuMoMatch &match);
    // The shown condition and cards into the team's condition and cards of `match`.
    void getConditions(TuMoMatch &match) const;

    QToolButton *conditionButton(int which) const { return which == 1 ? condition1 : condition2; }
    // The add-card button of a kind (3, 4, 5).
    QToolButton *cardButton(int kind) const;
    QList<TuMoCardInput *> cardRows() const;

signals:
    void changed();

public slots:
    TuMoCardInput *addCard();
    void removeCard();
    void toggled();

private:
    QToolButton *conditionToolButton(const QImage &picture);
    QStringList teamPersons() const;
    TuMoCardInput *appendCard(int kind);

    TuMoMatch match;
    bool firstTeam;
    QToolButton *condition1 = nullptr;
    QToolButton *condition2 = nullptr;
    QList<QToolButton *> cardButtons;
    QVBoxLayout *cardList = nullptr;
};

#endif // TUMOMATCHCONDITIONEDIT_H
