#ifndef SHEETLABELS_H
#define SHEETLABELS_H

#include <QString>

// The labels that the master-data windows share with the score sheet, in the score
// sheet's translation context: 4 "UCI-ID", 10 "Verband:", 11 "Verein:".
QString sheetLabel(int number);

#endif // SHEETLABELS_H
