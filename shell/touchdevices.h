#ifndef TOUCHDEVICES_H
#define TOUCHDEVICES_H

#include <QList>
#include <QTouchDevice>

// The platform's touch devices, replaceable so that tests can pretend a touch screen.
class TouchDevices
{
public:
    virtual ~TouchDevices();

    static TouchDevices *instance();
    // Installs a source (not owned); nullptr restores the platform's.
    static void install(TouchDevices *devices);

    // The type of every touch device, in the platform's order.
    virtual QList<QTouchDevice::DeviceType> types() const;
};

#endif // TOUCHDEVICES_H
