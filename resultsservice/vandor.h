#ifndef VANDOR_H
#define VANDOR_H

#include "cycleballparameters.h"

#include <QCoreApplication>
#include <QString>

class QWidget;

// The client of the outside cycle-ball results service. Here only the check that its
// settings are complete, with the message the user sees when not; the team-name rule
// is CycleballParameters'.
class Vandor
{
    Q_DECLARE_TR_FUNCTIONS(Vandor)

public:
    // True when subdomain, league and season are given; otherwise, unless silent, says so.
    static bool checkParameters(const CycleballParameters &p, QWidget *parent, bool silent);
};

#endif // VANDOR_H
