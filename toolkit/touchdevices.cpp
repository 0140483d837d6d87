/*
 * Lists the type of each QTouchDevice the platform reports; instance() gives an installed
 * replacement when a test sets one, otherwise the static platform object.
 */
#include "touchdevices.h"

TouchDevices::~TouchDevices() = default;

TouchDevices *TouchDevices::instance()
{
    static TouchDevices platformDevices;
    return installedOr(&platformDevices);
}

QList<QTouchDevice::DeviceType> TouchDevices::types() const
{
    QList<QTouchDevice::DeviceType> result;
    const QList<const QTouchDevice *> devices = QTouchDevice::devices();
    for (const QTouchDevice *device : devices)
        result << device->type();
    return result;
}
