/*
 * Makes a push button with a bold font that is larger by 12 points, or half again as large for
 * pixel-sized fonts, and keeps it out of keyboard focus; a context-menu request emits
 * doubleClicked.
 */
#include "labelbutton.h"

#include <QContextMenuEvent>
#include <QFont>

LabelButton::LabelButton(QWidget *parent)
    : QPushButton(parent)
{
    QFont big = font();
    if (big.pointSize() > 0)
        big.setPointSize(big.pointSize() + 12);
    else
        big.setPixelSize(big.pixelSize() * 3 / 2);
    big.setWeight(75);
    setFont(big);
    setFocusPolicy(Qt::NoFocus);
}

void LabelButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    QWidget::mouseDoubleClickEvent(event);
}

void LabelButton::contextMenuEvent(QContextMenuEvent *event)
{
    emit doubleClicked();
    event->accept();
}
