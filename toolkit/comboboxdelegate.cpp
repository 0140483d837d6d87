/*
 * Edits the cells of ComboBoxDelegateTable through an editable combo box over the column's choice
 * list. The lists are read through the table's pointer each time an editor opens, so a list the
 * table has just replaced applies to the next edit. setEditorData preselects the cell's text, and
 * setModelData writes the chosen text back. It then emits the chosen position, which the table
 * turns into a row value.
 */
#include "comboboxdelegate.h"

#include "delegate.h"

#include <QCompleter>
#include <QLineEdit>

ComboBoxDelegate::ComboBoxDelegate(const QVector<QStringList> *choiceLists, QObject *parent)
    : QItemDelegate(parent), choiceLists(choiceLists)
{
}

QStringList ComboBoxDelegate::choices(int column) const
{
    // A null pointer or a column outside the lists gives an empty list.
    if (!choiceLists || column < 0 || column >= choiceLists->size())
        return QStringList();
    return choiceLists->at(column);
}

QWidget *ComboBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                        const QModelIndex &index) const
{
    const QStringList texts = choices(index.column());
    // No editor for a column without choices, so such cells stay uneditable.
    if (texts.isEmpty())
        return nullptr;
    Delegate *editor = new Delegate(parent);
    editor->setEditable(true);
    // Typed texts never become new entries; only the given list can be chosen.
    editor->setInsertPolicy(QComboBox::NoInsert);
    editor->setInputMethodHints(Qt::ImhNoPredictiveText);
    editor->addItems(texts);
    QCompleter *completer = new QCompleter(texts, editor);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    editor->setCompleter(completer);
    return editor;
}

void ComboBoxDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QComboBox *combo = qobject_cast<QComboBox *>(editor);
    if (!combo || combo->count() == 0)
        return;
    const QString text = index.data(Qt::EditRole).toString();
    const int position = choices(index.column()).indexOf(text);
    // A text not found in the list is still shown, as the editable text.
    if (position >= 0)
        combo->setCurrentIndex(position);
    else
        combo->setEditText(text);
    // The view hands the key that opened the editor on to the combo box, which would add
    // it behind the same character already written into the cell; selected, the text is
    // replaced by it instead.
    if (QLineEdit *line = combo->lineEdit())
        line->selectAll();
}

void ComboBoxDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    QComboBox *combo = qobject_cast<QComboBox *>(editor);
    if (!combo)
        return;
    // Starts from the combo box's current entry, which a typed text can override below.
    int position = combo->currentIndex();
    if (QLineEdit *line = combo->lineEdit()) {
        // A text typed but not confirmed in the list still picks its entry.
        if (line->text() != index.data(Qt::EditRole).toString()) {
            // The lookup is exact and case-sensitive; a typed text that matches no entry keeps the
            // current position.
            const int typed = choices(index.column()).indexOf(line->text());
            if (typed >= 0)
                position = typed;
        }
    }
    // The cell receives the visible text, whichever position was found.
    model->setData(index, combo->currentText(), Qt::EditRole);
    emit valueChanged(index.row(), index.column(), position);
}

void ComboBoxDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &) const
{
    // The editor exactly covers the cell.
    editor->setGeometry(option.rect);
}
