/*
 * Holds one integer value per row given at construction, with -1 for none, alongside a choice list
 * per column. The ComboBoxDelegate edits the cells and reports a chosen position to selected,
 * which subclasses override to turn that position into a value. updateAll repaints every row
 * through updateRow and then emits valuesChanged; setValues, setRegularRows, and deleting or
 * inserting rows all end there. setText colours and flags each cell by whether its row is regular
 * and whether its column has choices.
 */
#include "comboboxdelegatetable.h"

#include "comboboxdelegate.h"

#include <QBrush>
#include <QColor>
#include <QKeyEvent>

// qMax guards against negative counts; values starts with -1 in every row.
ComboBoxDelegateTable::ComboBoxDelegateTable(int rows, int columns, bool fixedRowHeight, QWidget *parent)
    : BaseTable(rows, columns, fixedRowHeight, parent), choiceLists(qMax(0, columns)), delegate(nullptr),
      regularRows(rows), values(qMax(0, rows), -1)
{
    // A double click or any key opens the editor; edit below seeds the cell with the typed key.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    delegate = new ComboBoxDelegate(&choiceLists, this);
    setItemDelegate(delegate);
    connect(delegate, &ComboBoxDelegate::valueChanged, this, &ComboBoxDelegateTable::selected);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

// The delegate holds a pointer to choiceLists, a member that is destroyed after this body runs, so
// the delegate is removed and deleted first.
ComboBoxDelegateTable::~ComboBoxDelegateTable()
{
    // The delegate refers to the choice lists: it goes first.
    setItemDelegate(nullptr);
    delete delegate;
}

int ComboBoxDelegateTable::value(int row) const
{
    // Rows beyond those given at construction, which getItem may add, always read as -1.
    if (row < 0 || row >= values.size())
        return -1;
    return values.at(row);
}

void ComboBoxDelegateTable::setValue(int row, int value)
{
    if (row >= 0 && row < values.size())
        values[row] = value;
}

void ComboBoxDelegateTable::getValues(QList<int> &out) const
{
    out.clear();
    for (int row = 0; row < rowCount(); ++row)
        out.append(value(row));
}

void ComboBoxDelegateTable::setValues(const QList<int> &list)
{
    // Missing list entries clear their rows to -1; entries beyond the row count are ignored.
    for (int row = 0; row < rowCount(); ++row)
        setValue(row, row < list.size() ? list.at(row) : -1);
    updateAll();
}

void ComboBoxDelegateTable::setRegularRows(int n)
{
    regularRows = n;
    updateAll();
}

void ComboBoxDelegateTable::setChoiceList(int column, const QStringList &texts)
{
    if (column >= 0 && column < choiceLists.size())
        choiceLists[column] = texts;
}

QStringList ComboBoxDelegateTable::choiceList(int column) const
{
    return choiceLists.value(column);
}

// Empty here; subclasses map the position to a value.
void ComboBoxDelegateTable::selected(int, int, int)
{
}

void ComboBoxDelegateTable::updateAll()
{
    for (int row = 0; row < rowCount(); ++row)
        updateRow(row);
    emit valuesChanged();
}

void ComboBoxDelegateTable::delRow()
{
    const int r = currentRow();
    // Only the rows given at construction hold values.
    if (r < 0 || r >= values.size())
        return;
    // Shifts the later values up: with [4, 7, 9] and r = 0, the values become [7, 9, -1].
    for (int i = r; i < values.size() - 1; ++i)
        values[i] = values[i + 1];
    values.last() = -1;
    updateAll();
}

void ComboBoxDelegateTable::insertRow()
{
    const int r = currentRow();
    if (r < 0 || r >= values.size())
        return;
    // The value of the last row drops out.
    for (int i = values.size() - 2; i >= r; --i)
        values[i + 1] = values[i];
    values[r] = -1;
    updateAll();
}

void ComboBoxDelegateTable::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Delete:
        delRow();
        break;
    case Qt::Key_Insert:
        insertRow();
        break;
    default:
        // Every other key goes to the base class, so a key can still open the editor.
        BaseTable::keyPressEvent(event);
        break;
    }
}

bool ComboBoxDelegateTable::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The typed character goes into the cell first, so that the combo box opens with it
    // as its text. Keys without a printable text (F2) leave the cell as it is.
    if (event && event->type() == QEvent::KeyPress && index.isValid()) {
        const QString typed = static_cast<QKeyEvent *>(event)->text();
        if (!typed.isEmpty() && typed.at(0).isPrint()) {
            // Uses item, not getItem, so a new cell here gets the default item flags until setText
            // sets them.
            if (QTableWidgetItem *cell = item(index.row(), index.column()))
                cell->setData(Qt::DisplayRole, typed);
            else
                setItem(index.row(), index.column(), new QTableWidgetItem(typed));
        }
    }
    return BaseTable::edit(index, trigger, event);
}

void ComboBoxDelegateTable::setText(int row, int column, const QString &text, int alignment)
{
    BaseTable::setText(row, column, text, alignment);
    // Read again after the base call, which returns without a cell for an invalid column.
    QTableWidgetItem *cell = item(row, column);
    if (!cell)
        return;

    // value gives an empty list for a column outside choiceLists.
    const bool hasChoices = !choiceLists.value(column).isEmpty();
    if (row >= regularRows) {
        // Extra rows stand out and are never edited.
        cell->setBackground(QBrush(QColor(QStringLiteral("lightgray"))));
        cell->setForeground(QBrush(QColor(QStringLiteral("red"))));
        // Rows at or past regularRows can be selected and dragged in a column with choices, but
        // never edited.
        cell->setFlags(hasChoices ? choosableFlags : displayFlags);
    } else if (!hasChoices) {
        // A column without choices keeps a grey background and shows its text only.
        cell->setBackground(QBrush(QColor(QStringLiteral("#f0f0f0"))));
        cell->setData(Qt::ForegroundRole, QVariant());
        cell->setFlags(displayFlags);
    } else {
        cell->setData(Qt::BackgroundRole, QVariant());
        cell->setData(Qt::ForegroundRole, QVariant());
        cell->setFlags(editableFlags);
    }
}
