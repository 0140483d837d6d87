// Shows the internet connection overview against a stand-in server on 127.0.0.1, so the
// window can be looked at without reaching outside: webdemo [unreachable]
#include "ifmanager.h"
#include "internetoverviewdialog.h"
#include "standinserver.h"
#include "webaddresses.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    StandInServer server;
    if (!server.listen())
        return 1;
    const bool unreachable = app.arguments().contains(QStringLiteral("unreachable"));
    WebAddresses::setOverride(WebAddresses::MakerWebHost, QStringLiteral("127.0.0.1:%1").arg(server.port()));
    WebAddresses::setOverride(WebAddresses::PublicDns,
                              unreachable ? QStringLiteral("127.0.0.1:9") : QStringLiteral("127.0.0.1:%1").arg(server.port()));
    InternetOverviewDialog dialog;
    dialog.runTests(2000);
    dialog.show();
    return app.exec();
}
