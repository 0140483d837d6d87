#ifndef COMBOBOXDELEGATETABLE_H
#define COMBOBOXDELEGATETABLE_H

#include "basetable.h"

#include <QList>
#include <QStringList>
#include <QVector>

class ComboBoxDelegate;

// A table in which each row holds one chosen value (a record ID, -1 for none), picked in
// the columns that have a choice list with an editable combo box. Rows below the regular
// ones are extra rows: shown in grey and red, never editable. Delete and Insert move the
// values up or down by one row; the number of rows stays. A subclass turns a row's value
// into cell texts (updateRow) and a chosen list position into a value (selected).
class ComboBoxDelegateTable : public BaseTable
{
    Q_OBJECT

public:
    ComboBoxDelegateTable(int rows, int columns, bool fixedRowHeight, QWidget *parent);
    ~ComboBoxDelegateTable() override;

    // The value of the row; -1 for a row beyond those given at construction.
    int value(int row) const;
    // Stores the value of one of the rows given at construction; no refresh, no signal.
    void setValue(int row, int value);
    void getValues(QList<int> &out) const;
    // Row i takes list[i], -1 past the list's end; then every row is refreshed.
    void setValues(const QList<int> &list);
    void setRegularRows(int n);
    int regularRowCount() const { return regularRows; }

    // The texts offered in a column; an empty list makes the column display-only.
    void setChoiceList(int column, const QStringList &texts);
    QStringList choiceList(int column) const;

    void setText(int row, int column, const QString &text, int alignment) override;

signals:
    void valuesChanged();

public slots:
    // The user chose position `index` of the column's list in that row.
    virtual void selected(int row, int column, int index);
    void updateAll();
    void delRow();
    void insertRow();

protected:
    // Fills the cells of one row from its value.
    virtual void updateRow(int row) = 0;

    void keyPressEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

    QVector<QStringList> choiceLists;
    ComboBoxDelegate *delegate;
    int regularRows;
    QVector<int> values;
};

#endif // COMBOBOXDELEGATETABLE_H
