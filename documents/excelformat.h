#ifndef EXCELFORMAT_H
#define EXCELFORMAT_H

#include <QBrush>
#include <QFont>

// The look of a spreadsheet cell as the spreadsheet writers understand it.
class ExcelFormat
{
public:
    ExcelFormat();

    // Qt alignment bits; only AlignRight, AlignHCenter, AlignTop, AlignBottom and
    // AlignVCenter are read.
    int alignment;
    // Point size and weight are read.
    QFont font;
    // 0 none, 1 thin, 2 medium; anything else none.
    int border;
    bool wrap;
    // Used only when it has a brush style.
    QBrush background;
};

#endif // EXCELFORMAT_H
