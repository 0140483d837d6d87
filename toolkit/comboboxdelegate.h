#ifndef COMBOBOXDELEGATE_H
#define COMBOBOXDELEGATE_H

#include <QItemDelegate>
#include <QStringList>
#include <QVector>

// The item delegate of ComboBoxDelegateTable: cells of a column with a choice list are
// edited with an editable combo box over that list, with case-insensitive completion.
// It writes the chosen text into the cell and reports the chosen position, so that the
// table can turn it into a record ID.
class ComboBoxDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    // `choiceLists` belongs to the table and must outlive the delegate.
    ComboBoxDelegate(const QVector<QStringList> *choiceLists, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

signals:
    // The user chose position `index` of the column's list (-1: no entry).
    void valueChanged(int row, int col, int index) const;

private:
    QStringList choices(int column) const;

    const QVector<QStringList> *choiceLists;
};

#endif // COMBOBOXDELEGATE_H
