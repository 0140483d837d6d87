// Shows the web windows without reaching outside: the internet connection overview
// against a stand-in server on 127.0.0.1 (webdemo [unreachable]), the offer of a new
// version (webdemo offer) and the download's progress window (webdemo progress).
#include "httpupdatechecker.h"
#include "ifmanager.h"
#include "internetoverviewdialog.h"
#include "standinserver.h"
#include "webaddresses.h"
#include "webdialogs.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
    WebDialogs dialogs;
    WebPrompts::install(&dialogs);
    if (app.arguments().contains(QStringLiteral("offer"))) {
        HttpUpdateChecker checker;
        checker.offerDownload = true;
        checker.offerUpdate(QStringLiteral("1.2.5.0"));
        return 0;
    }
    if (app.arguments().contains(QStringLiteral("progress"))) {
        dialogs.setProgressMaximum(100);
        dialogs.setProgressValue(40);
        dialogs.showProgress();
        return app.exec();
    }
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
