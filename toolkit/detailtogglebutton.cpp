/*
 * Keeps the arrow in step with the checked state. The constructor sets it itself because
 * setChecked runs before the connection exists.
 */
#include "detailtogglebutton.h"

DetailToggleButton::DetailToggleButton(QWidget *parent, bool checked)
    : QToolButton(parent)
{
    setCheckable(true);
    setChecked(checked);
    toggle(checked);
    connect(this, &QToolButton::toggled, this, qOverload<bool>(&DetailToggleButton::toggle));
}

void DetailToggleButton::toggle(bool on)
{
    setArrowType(on ? Qt::DownArrow : Qt::RightArrow);
}
