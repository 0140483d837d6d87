/*
 * Returns the installed source when one is set, otherwise a function-local platform source whose
 * types() lists the type of each touch device Qt reports.
 */
#include "touchdevices.h"

namespace {
TouchDevices *installedDevices = nullptr;
}

TouchDevices::~TouchDevices() = default;

TouchDevices *TouchDevices::instance()
{
    static TouchDevices platformDevices;
    return installedDevices ? installedDevices : &platformDevices;
}

void TouchDevices::install(TouchDevices *devices)
{
    installedDevices = devices;
}

QList<QTouchDevice::DeviceType> TouchDevices::types() const
{
    QList<QTouchDevice::DeviceType> result;
    const QList<const QTouchDevice *> devices = QTouchDevice::devices();
    for (const QTouchDevice *device : devices)
        result << device->type();
    return result;
}
