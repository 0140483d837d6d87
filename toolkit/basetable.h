#ifndef BASETABLE_H
#define BASETABLE_H

#include <QList>
#include <QTableWidget>

class QIcon;

// The table under the match, ranking and substitute tables: an optional fixed row
// height, cells created on first access (a row below the last one grows the table),
// a list of editable columns, and a size hint that fits the contents up to 640 x 480.
class BaseTable : public QTableWidget
{
    Q_OBJECT

public:
    // Flags of the cells.
    static constexpr Qt::ItemFlags displayFlags = Qt::ItemIsEnabled;
    static constexpr Qt::ItemFlags choosableFlags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
    static constexpr Qt::ItemFlags plainFlags = choosableFlags | Qt::ItemIsDropEnabled;
    static constexpr Qt::ItemFlags editableFlags = plainFlags | Qt::ItemIsEditable;

    BaseTable(int rows, int columns, bool fixedRowHeight, QWidget *parent);
    ~BaseTable() override;

    // The cell's item, created when missing; null for a negative row or a column
    // outside the table.
    QTableWidgetItem *getItem(int row, int column);
    virtual void setText(int row, int column, const QString &text, int alignment);
    virtual void setIcon(int row, int column, const QIcon &icon);
    void setEditable(int column, bool editable);

    int fixedRowHeight() const { return uniformRowHeight; }
    QList<int> editableColumnList() const { return editableColumns; }

    QSize sizeHint() const override;

protected:
    // Height of every row, or -1 when the rows keep the view's default height. Not named
    // rowHeight, which would hide QTableView::rowHeight(int) from every caller.
    int uniformRowHeight;
    QList<int> editableColumns;
};

#endif // BASETABLE_H
