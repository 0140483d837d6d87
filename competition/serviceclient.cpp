#include "serviceclient.h"

#include "vandor.h"

#include <QWidget>

ServiceClient::ServiceClient(QWidget *window) : client(new Vandor(window))
{
    hold.emplace(client);
    // No child of the window, which would delete it under its own waits: the window's end
    // releases it instead.
    if (window) {
        Vandor *released = client;
        QObject::connect(window, &QObject::destroyed, client, [released] { WebWait::release(released); });
    }
}

ServiceClient::~ServiceClient()
{
    // Without the guard a client that was not released is deleted at once; a released one
    // is deleted from the event loop.
    hold.reset();
    WebWait::release(client);
}
