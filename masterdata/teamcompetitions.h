#ifndef TEAMCOMPETITIONS_H
#define TEAMCOMPETITIONS_H

#include <QString>

class QWidget;
class TuMoDB;

// Asks before a change or removal of a team reaches the competitions whose team slots
// name it. The question (critical icon, Yes and No, No the default) is filled with the
// number of slots that hold the team (%1) and gets as detailed text the competitions
// being carried out under "activ:" and the others under "andere:". True when no
// competition names the team or the user answers Yes.
bool askAboutTeamCompetitions(QWidget *parent, const QString &title, TuMoDB *db, int teamId,
                              const QString &question);

#endif // TEAMCOMPETITIONS_H
