/*
 * Builds the on-screen keyboard's event with a caller-chosen type and text.
 */
#include "vkimevent.h"

VkImEvent::VkImEvent(int type, const QString &text)
    : QEvent(QEvent::User), text(text)
{
    t = static_cast<QEvent::Type>(type);
}

VkImEvent::~VkImEvent() = default;
