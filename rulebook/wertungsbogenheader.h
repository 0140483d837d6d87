#ifndef WERTUNGSBOGENHEADER_H
#define WERTUNGSBOGENHEADER_H

#include "competition.h"

#include <QString>

// The texts of one printed score sheet that every region of the page takes its words
// from: club, federation, personal best, discipline, points, name, check sum, start
// number and the competition the printed judge record belongs to.
struct WertungsbogenHeader
{
    QString clubText;        // the club, or the clubs of all athletes joined by " / "
    QString federationText;
    QString bestPointsText;
    QString bestPlaceText;
    QString bestDateText;    // "dd.MM.yyyy"
    QString disciplineText;  // discipline and age class
    QString pointsText;
    QString nameText;
    QString checkSumText;    // eight upper-case hexadecimal digits
    QString spareText;       // kept for the printing program; nothing fills it here
    QString startNumberText;
    Competition event;
};

#endif // WERTUNGSBOGENHEADER_H
