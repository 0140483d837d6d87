#ifndef TUMOTEXTEDIT_H
#define TUMOTEXTEDIT_H

#include <QTextEdit>

// A text edit that says when it was double-clicked, so that its owner can offer a list
// of ready-made texts (the card reasons of a card row).
class TuMoTextEdit : public QTextEdit
{
    Q_OBJECT

public:
    explicit TuMoTextEdit(QWidget *parent);

signals:
    void doubleClicked(QTextEdit *editor);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

#endif // TUMOTEXTEDIT_H
