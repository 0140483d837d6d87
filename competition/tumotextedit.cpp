/*
 * Lets QTextEdit handle the double-click first, then emits doubleClicked with itself.
 */
#include "tumotextedit.h"

TuMoTextEdit::TuMoTextEdit(QWidget *parent)
    : QTextEdit(parent)
{
}

void TuMoTextEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTextEdit::mouseDoubleClickEvent(event);
    emit doubleClicked(this);
}
