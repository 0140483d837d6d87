/*
 * A tool button that stores a copy of the competition it offers.
 */
#include "competitionbutton.h"

CompetitionButton::CompetitionButton(const HttpCompetition &competition, QWidget *parent)
    : QToolButton(parent), competition(competition)
{
}
