#include "debuglog.h"
#include "singleinstance.h"
#include "tumoapplication.h"
#include "tumoclubdataadmin.h"
#include "tumomainwindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SingleInstance guard(QStringLiteral("TuMo"));
    if (!guard.allowStart())
        return 1;

    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    installDebugLog();

    TuMoMainWindow::registerDialog(QStringLiteral("TuMoClubDataAdmin"), [](QWidget *parent, TuMoDB *db) {
        return new TuMoClubDataAdmin(parent, db);
    });

    auto *window = new TuMoApplication;
    // Without a database the program would run on nothing; the user has been told why.
    if (!window->hasDatabase()) {
        delete window;
        return 1;
    }
    window->show();
    if (app.exec() != 0)
        qDebug("terminated by a signal\n");
    delete window;
    // A downloaded update is installed here once the web access exists; the database has
    // been closed by now.
    return 0;
}
