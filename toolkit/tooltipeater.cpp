/*
 * An event filter that swallows ToolTip events while disabled; setTooltip() also stores the choice
 * as TOOLTIP, 1 or 0.
 */
#include "tooltipeater.h"

#include "kesuprops.h"

#include <QEvent>

void TooltipEater::setTooltip(bool enable)
{
    enabled = enable;
    KesuProps::instance()->setInt("TOOLTIP", enable ? 1 : 0);
}

bool TooltipEater::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && !enabled) {
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
