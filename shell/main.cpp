#include "administrations.h"
#include "debuglog.h"
#include "masterdataadmins.h"
#include "showmessage.h"
#include "pictureworker.h"
#include "prompter.h"
#include "singleinstance.h"
#include "terminationsignals.h"
#include "tumoapplication.h"
#include "webaccess.h"
#include "programhooks.h"
#include "tumoclubdataadmin.h"
#include "tumomainwindow.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <atomic>
#include <cstdio>

namespace {

// With TUMO_STARTUP_PROBE set, the program says on standard output when a dialog opens
// ("TUMO_STARTUP_PROBE dialog <title>") and when its main window is painted
// ("TUMO_STARTUP_PROBE shown WxH"), so that the start-up benchmark and the tests of the
// whole program know where it stands. With the value "1" it ends after the first paint.
class StartupProbe : public QObject
{
    Q_OBJECT

public:
    static bool wanted() { return qEnvironmentVariableIsSet("TUMO_STARTUP_PROBE"); }
    static bool endsAfterPaint() { return qgetenv("TUMO_STARTUP_PROBE") == "1"; }

    static void report(const QByteArray &line)
    {
        std::printf("TUMO_STARTUP_PROBE %s\n", line.constData());
        std::fflush(stdout);
    }

    // The window whose first paint is reported.
    void watchPaint(QWidget *window) { mainWindow = window; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *dialog = qobject_cast<QDialog *>(watched);
            if (dialog && dialog->isWindow())
                report("dialog " + dialog->windowTitle().toUtf8());
        } else if (event->type() == QEvent::Paint && mainWindow && !painted) {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget && widget->window() == mainWindow) {
                painted = true;
                // Once this paint is done, also when a dialog that a timer opens first
                // runs its own event loop by then.
                QPointer<QWidget> window = mainWindow;
                QTimer::singleShot(0, this, [window] {
                    if (!window)
                        return;
                    report(QStringLiteral("shown %1x%2").arg(window->width()).arg(window->height()).toLatin1());
                    if (endsAfterPaint())
                        QCoreApplication::quit();
                });
            }
        }
        return false;
    }

private:
    QWidget *mainWindow = nullptr;
    bool painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    // Before anything exists that a signal would leave behind.
    TerminationSignals::install();
    TerminationSignals::setStartingUp(true);
    if (StartupProbe::wanted())
        StartupProbe::report("signals");

    QApplication app(argc, argv);
    TerminationSignals::watch();
    StartupProbe probe;
    if (StartupProbe::wanted())
        app.installEventFilter(&probe);

    SingleInstance guard(QStringLiteral("TuMo"));
    if (TerminationSignals::received())
        return 0;
    if (!guard.allowStart())
        return TerminationSignals::received() ? 0 : 1;

    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    installDebugLog();
    installCoreQuestions();

    TuMoMainWindow::registerDialog(QStringLiteral("TuMoClubDataAdmin"), [](QWidget *parent, TuMoDB *db) {
        return new TuMoClubDataAdmin(parent, db);
    });
    registerCompetitionAdministrations();

    registerMasterDataAdministrations();
    ProgramHooks::installAll();

    auto *window = new TuMoApplication;
    // A signal during the start ends it here, without showing the window.
    if (TerminationSignals::received()) {
        qDebug("start abandoned on a signal");
        delete window;
        return 0;
    }
    // Without a database the program would run on nothing; the user has been told why.
    if (!window->hasDatabase()) {
        delete window;
        return 1;
    }
    TerminationSignals::setStartingUp(false);
    probe.watchPaint(window);
    window->show();
    // The picture worker gets ready while the user looks at the window, not while a
    // ranking with logos waits for it.
    QTimer::singleShot(1000, [] { PictureWorker::prepare(); });
    // A worker that does not run leaves every picture unchecked: the user hears it once a
    // run, in the window's thread, whichever thread asked for the picture.
    PictureWorker::setUnavailableNotice([] {
        static std::atomic<bool> told{false};
        if (told.exchange(true))
            return;
        QMetaObject::invokeMethod(
            qApp,
            [] {
                Prompter::instance()->message(nullptr, QMessageBox::Warning, QCoreApplication::applicationName(),
                                              PictureWorker::unavailableText(), QMessageBox::Ok, QMessageBox::NoButton);
            },
            Qt::QueuedConnection);
    });
    if (app.exec() != 0)
        qDebug("terminated by a signal\n");
    delete window;
    PictureWorker::setUnavailableNotice(PictureWorker::Notice());
    // The database has been closed by now; a downloaded, verified update goes to the updater.
    WebAccess::installUpdateAtExit();
    return 0;
}

#include "main.moc"
