#ifndef TOUCHDEVICES_H
#define TOUCHDEVICES_H

#include "installable.h"

#include <QList>
#include <QTouchDevice>

// The platform's touch devices, replaceable so that tests can pretend a touch screen.
class TouchDevices : public Installable<TouchDevices>
{
public:
    virtual ~TouchDevices();

    // The installed source; the platform's until another is installed.
    static TouchDevices *instance();

    // The type of every touch device, in the platform's order.
    virtual QList<QTouchDevice::DeviceType> types() const;
};

#endif // TOUCHDEVICES_H
