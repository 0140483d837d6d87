/*
 * Item delegate for a result cell: it edits in a QLineEdit filled from the cell's edit role and,
 * on commit, emits resultInput with the row and the typed text instead of writing to the model.
 */
#include "resultinput.h"

#include <QLineEdit>

ResultInput::ResultInput(QObject *parent)
    : QItemDelegate(parent)
{
}

QWidget *ResultInput::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return new QLineEdit(parent);
}

void ResultInput::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (QLineEdit *line = qobject_cast<QLineEdit *>(editor))
        line->setText(index.data(Qt::EditRole).toString());
}

void ResultInput::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    if (QLineEdit *line = qobject_cast<QLineEdit *>(editor))
        emit resultInput(index.row(), line->text());
}
