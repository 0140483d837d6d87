/*
 * Gives the cell's combo box an empty context-menu handler, so a right click opens no menu.
 */
#include "delegate.h"

#include <QContextMenuEvent>

Delegate::Delegate(QWidget *parent)
    : QComboBox(parent)
{
}

void Delegate::contextMenuEvent(QContextMenuEvent *)
{
}
