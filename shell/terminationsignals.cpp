#include "terminationsignals.h"

#include "prompter.h"

#include <QApplication>
#include <QDebug>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int signalPair[2] = {-1, -1};
volatile sig_atomic_t signalArrived = 0;
bool inStartup = false;

void onSignal(int)
{
    // Only async-signal-safe work here: remember, and wake the event loop.
    const int savedErrno = errno;
    signalArrived = 1;
    const char one = 1;
    ssize_t written = ::write(signalPair[0], &one, sizeof one);
    (void)written;
    errno = savedErrno;
}

} // namespace

void TerminationSignals::install()
{
    if (signalPair[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPair) != 0)
            qFatal("Couldn't create the signal socket pair");
        // A burst of signals must never block the handler on a full pipe.
        for (int fd : signalPair) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
            ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        }
    }
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : {SIGHUP, SIGQUIT, SIGTERM, SIGINT})
        sigaction(sig, &action, nullptr);
    signal(SIGPIPE, SIG_IGN);
}

void TerminationSignals::watch()
{
    // One notifier for the process, owned by the application object.
    static QPointer<QSocketNotifier> notifier;
    if (notifier || !QCoreApplication::instance())
        return;
    install();
    notifier = new QSocketNotifier(signalPair[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier.data(), &QSocketNotifier::activated, notifier.data(), [] {
        char bytes[16];
        while (::read(signalPair[1], bytes, sizeof bytes) > 0) {
        }
        if (inStartup) {
            qDebug("Unix signal: abandoning the start");
            abandonStartup();
        } else {
            qDebug("Unix signal: closing all windows");
            QApplication::closeAllWindows();
        }
    });
    // A signal that came before the notifier existed is already in the pipe.
}

bool TerminationSignals::received()
{
    return signalArrived != 0;
}

void TerminationSignals::setStartingUp(bool startingUp)
{
    inStartup = startingUp;
}

bool TerminationSignals::startingUp()
{
    return inStartup;
}

void TerminationSignals::abandonStartup()
{
    // Whatever start-up asks from now on is answered as cancelled, without a window.
    static CancellingPrompter cancelling;
    Prompter::install(&cancelling);
    // The dialogs open now are nested, each in its own event loop: rejecting all of them
    // ends every loop, the innermost first.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        auto *dialog = qobject_cast<QDialog *>(window);
        if (dialog && dialog->isVisible())
            dialog->reject();
    }
}
