#ifndef DELEGATE_H
#define DELEGATE_H

#include <QComboBox>

class QContextMenuEvent;

// The combo box that ComboBoxDelegate opens in a table cell. It shows no context menu:
// a right click in a cell being edited must not offer the line edit's menu.
class Delegate : public QComboBox
{
    Q_OBJECT

public:
    explicit Delegate(QWidget *parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
};

#endif // DELEGATE_H
