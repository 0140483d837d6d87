/*
 * Gives the score-sheet label for numbers 4, 10 and 11, translated in that context; any other
 * number gives a null string.
 */
#include "sheetlabels.h"

#include <QCoreApplication>

QString sheetLabel(int number)
{
    switch (number) {
    case 4: return QCoreApplication::translate("Wertungsbogen", "UCI-ID");
    case 10: return QCoreApplication::translate("Wertungsbogen", "Verband:");
    case 11: return QCoreApplication::translate("Wertungsbogen", "Verein:");
    default: return QString();
    }
}
