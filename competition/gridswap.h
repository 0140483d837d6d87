#ifndef GRIDSWAP_H
#define GRIDSWAP_H

class QGridLayout;

// Exchanges the widgets of two cells of one grid row, spans included; each widget takes
// the alignment of the place it moves into, so that names and numbers keep leaning
// towards the middle when the two sides of a display change places. Empty cells are
// left alone.
void exchangeGridCells(QGridLayout *grid, int row, int columnA, int columnB);

#endif // GRIDSWAP_H
