#ifndef SERVICECLIENT_H
#define SERVICECLIENT_H

#include "webwait.h"

#include <QPointer>

#include <optional>

class QWidget;
class Vandor;

// A results-service client for one command of a window, held on the command's stack.
// The client waits for the service and asks the user; should the window go meanwhile, the
// client is released: its waits end as cancelled, it asks nothing more, and it is deleted
// once the command is done with it. The command looks at its window again only after
// checking that the window is still there.
class ServiceClient
{
public:
    // `window` parents the client's dialogs; it may be null.
    explicit ServiceClient(QWidget *window);
    ~ServiceClient();
    ServiceClient(const ServiceClient &) = delete;
    ServiceClient &operator=(const ServiceClient &) = delete;

    Vandor *operator->() const { return client; }

private:
    QPointer<Vandor> client;
    // Keeps the client from being deleted while the command uses it.
    std::optional<WebWait> hold;
};

#endif // SERVICECLIENT_H
