#ifndef COMPETITIONBUTTON_H
#define COMPETITIONBUTTON_H

#include "httpcompetition.h"

#include <QToolButton>

// The "OK" button beside a looked-up competition: it carries the competition it takes over.
class CompetitionButton : public QToolButton
{
    Q_OBJECT

public:
    CompetitionButton(const HttpCompetition &competition, QWidget *parent);

    HttpCompetition competition;
};

#endif // COMPETITIONBUTTON_H
