#include "debuglog.h"
#include "masterdataadmins.h"
#include "showmessage.h"
#include "singleinstance.h"
#include "tumoapplication.h"
#include "webaccess.h"
#include "tumocompetitionedit.h"
#include "tumoclubdataadmin.h"
#include "tumomainwindow.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SingleInstance guard(QStringLiteral("TuMo"));
    if (!guard.allowStart())
        return 1;

    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    installDebugLog();
    installCoreQuestions();

    TuMoApplication::setCompetitionOpener([](TuMoDB *db, int id) { TuMoCompetitionEdit::openStored(db, id); });
    TuMoMainWindow::registerDialog(QStringLiteral("TuMoClubDataAdmin"), [](QWidget *parent, TuMoDB *db) {
        return new TuMoClubDataAdmin(parent, db);
    });
    registerMasterDataAdministrations();

    auto *window = new TuMoApplication;
    // Without a database the program would run on nothing; the user has been told why.
    if (!window->hasDatabase()) {
        delete window;
        return 1;
    }
    window->show();
    // The start-up benchmark times a start to the first painted window and then ends it.
    if (qEnvironmentVariableIsSet("TUMO_STARTUP_PROBE")) {
        QTimer::singleShot(0, &app, [window] {
            QCoreApplication::processEvents(); // the first paint
            std::printf("TUMO_STARTUP_PROBE shown %dx%d\n", window->width(), window->height());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }
    if (app.exec() != 0)
        qDebug("terminated by a signal\n");
    delete window;
    // The database has been closed by now; a downloaded, verified update goes to the updater.
    WebAccess::installUpdateAtExit();
    return 0;
}
