/*
 * Keeps one signal blocker per widget, unblocking them all when destroyed.
 */
#include "editorhelpers.h"

QuietFilling::QuietFilling(std::initializer_list<QObject *> widgets)
{
    blockers.reserve(widgets.size());
    for (QObject *widget : widgets)
        blockers.emplace_back(widget);
}
