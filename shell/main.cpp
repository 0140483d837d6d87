#include "debuglog.h"
#include "showmessage.h"
#include "singleinstance.h"
#include "tumoapplication.h"
#include "webaccess.h"
#include "tumocompetitionedit.h"
#include "tumoclubdataadmin.h"
#include "tumoimportdialog.h"
#include "applicationwindow.h"
#include "prompter.h"
#include "tumocompetition.h"
#include "tumomainwindow.h"

#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

// The registration import reaches the database switch and the competition editor of the
// program through these hooks; the menu entry and the club-data dialog run it.
void installImport()
{
    TuMoImportDialog::Hooks hooks;
    hooks.databasePath = [](const QString &fileName) {
        return ApplicationWindow::getFullDBName(fileName.toUtf8().constData());
    };
    hooks.protectedDatabases = [] {
        return QStringList{QStringLiteral("TuMo.ldb"), ApplicationWindow::alternativeDBPath()};
    };
    hooks.switchDatabase = [](TuMoDB *db, const QString &file) { return ApplicationWindow::switchDB(db, file, false); };
    hooks.openCompetition = [](TuMoDB *db, const TuMoCompetition &competition) {
        TuMoCompetitionEdit::open(db, competition);
    };
    TuMoImportDialog::setHooks(hooks);
    TuMoApplication::setImporter([](TuMoDB *db, QString *message) {
        TuMoImportDialog dialog(false);
        const bool ok = dialog.import(db, false);
        *message = dialog.m_message;
        return ok;
    });
    TuMoClubDataAdmin::setImporter([](QWidget *parent, TuMoDB *db) {
        TuMoImportDialog dialog(false);
        if (!dialog.import(db, false) && !dialog.m_message.isEmpty())
            Prompter::instance()->message(parent, QMessageBox::Information, QStringLiteral("import"),
                                          dialog.m_message, QMessageBox::Ok, QMessageBox::NoButton);
    });
}

} // namespace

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

    installImport();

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
