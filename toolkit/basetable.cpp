/*
 * Creates cells lazily through getItem, which also grows the table downward and gives new rows the
 * fixed height when there is one. setText and setIcon go through getItem, so writing below the
 * last row adds rows. editableColumns decides the flags of each newly created cell, and
 * setEditable changes the flags of existing ones. sizeHint adds up headers, rows, columns and
 * visible scroll bars, and caps the result at 640 x 480.
 */
#include "basetable.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QIcon>
#include <QScrollBar>

BaseTable::BaseTable(int rows, int columns, bool fixedRowHeight, QWidget *parent)
    : QTableWidget(rows, columns, parent), uniformRowHeight(-1)
{
    if (fixedRowHeight) {
        // Four pixels above the font height: a 16-pixel font gives 20-pixel rows.
        uniformRowHeight = QFontMetrics(font()).height() + 4;
        for (int row = 0; row < rows; ++row)
            setRowHeight(row, uniformRowHeight);
    }
}

BaseTable::~BaseTable() = default;

QTableWidgetItem *BaseTable::getItem(int row, int column)
{
    // Only rows grow on demand; a column past the end gives null instead.
    if (row < 0 || column < 0 || column >= columnCount())
        return nullptr;
    if (row >= rowCount()) {
        const int first = rowCount();
        // For example, with 5 rows and row 7 asked for, rows 5, 6 and 7 are added, and each of
        // them gets the uniform height below.
        setRowCount(row + 1);
        if (uniformRowHeight > 0) {
            for (int r = first; r <= row; ++r)
                setRowHeight(r, uniformRowHeight);
        }
    }
    if (QTableWidgetItem *existing = item(row, column))
        return existing;
    QTableWidgetItem *created = new QTableWidgetItem;
    // The flags are fixed at creation from editableColumns, so a cell created after setEditable
    // already has the right flag.
    created->setFlags(editableColumns.contains(column) ? editableFlags : plainFlags);
    setItem(row, column, created);
    return created;
}

void BaseTable::setText(int row, int column, const QString &text, int alignment)
{
    QTableWidgetItem *cell = getItem(row, column);
    // Null only for a negative row or an invalid column; the call then does nothing.
    if (!cell)
        return;
    cell->setText(text);
    cell->setData(Qt::TextAlignmentRole, alignment);
}

void BaseTable::setIcon(int row, int column, const QIcon &icon)
{
    if (QTableWidgetItem *cell = getItem(row, column))
        cell->setIcon(icon);
}

void BaseTable::setEditable(int column, bool editable)
{
    if (column < 0 || column >= columnCount())
        return;
    if (editable) {
        if (!editableColumns.contains(column))
            editableColumns.append(column);
    } else {
        editableColumns.removeAll(column);
    }
    // getItem creates any missing cells, so every row of the column ends up with the new flag and
    // `cell` is never null here.
    for (int row = 0; row < rowCount(); ++row) {
        QTableWidgetItem *cell = getItem(row, column);
        if (editable)
            cell->setFlags(cell->flags() | Qt::ItemIsEditable);
        else
            cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
    }
}

QSize BaseTable::sizeHint() const
{
    // Headers count while they are visible, and before the table is first shown (when
    // nothing is visible yet); an unshown header has no real height yet, so its own hint
    // stands in.
    const auto headerExtent = [this](const QHeaderView *header, bool height) {
        if (header->isVisible())
            return height ? header->height() : header->width();
        if (!isVisible() && !header->isHidden())
            return height ? header->sizeHint().height() : header->sizeHint().width();
        return 0;
    };

    // Two pixels more than the header and the rows, and likewise for the width below.
    int height = headerExtent(horizontalHeader(), true) + 2;
    for (int row = 0; row < rowCount(); ++row)
        height += rowHeight(row);
    if (horizontalScrollBar()->isVisible())
        height += horizontalScrollBar()->height();

    int width = headerExtent(verticalHeader(), false) + 2;
    for (int column = 0; column < columnCount(); ++column)
        width += columnWidth(column);
    if (verticalScrollBar()->isVisible())
        width += verticalScrollBar()->width();

    // A table with many rows or columns asks for at most 640 x 480 and scrolls beyond that.
    return QSize(qMin(width, 640), qMin(height, 480));
}
