#ifndef RESULTINPUT_H
#define RESULTINPUT_H

#include <QItemDelegate>
#include <QString>

// The inline editor of a match table's result cell: a plain line edit that starts with
// the result shown and hands the typed text on unchanged. The table decides what to do
// with it; the cell itself is never written here.
class ResultInput : public QItemDelegate
{
    Q_OBJECT

public:
    explicit ResultInput(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

signals:
    void resultInput(int row, QString text) const;
};

#endif // RESULTINPUT_H
