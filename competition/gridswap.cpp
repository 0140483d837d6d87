/*
 * Swaps two widgets in one grid row: reads each item's start column and column span, removes both
 * widgets, then adds each one back at the other's start with the other's span and alignment.
 */
#include "gridswap.h"

#include <QGridLayout>
#include <QWidget>

void exchangeGridCells(QGridLayout *grid, int row, int columnA, int columnB)
{
    QLayoutItem *a = grid->itemAtPosition(row, columnA);
    QLayoutItem *b = grid->itemAtPosition(row, columnB);
    if (!a || !b || a == b || !a->widget() || !b->widget())
        return;
    int r = 0, rowSpan = 0, startA = 0, spanA = 0, startB = 0, spanB = 0;
    grid->getItemPosition(grid->indexOf(a), &r, &startA, &rowSpan, &spanA);
    grid->getItemPosition(grid->indexOf(b), &r, &startB, &rowSpan, &spanB);
    const Qt::Alignment alignA = a->alignment();
    const Qt::Alignment alignB = b->alignment();
    QWidget *widgetA = a->widget();
    QWidget *widgetB = b->widget();
    grid->removeWidget(widgetA);
    grid->removeWidget(widgetB);
    // Both widgets are added back with a row span of 1, whatever row span they had before.
    grid->addWidget(widgetA, row, startB, 1, spanB, alignB);
    grid->addWidget(widgetB, row, startA, 1, spanA, alignA);
}
