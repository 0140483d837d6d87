#include "webaccess.h"

#include "httpengine.h"
#include "httpupdatechecker.h"
#include "webdialogs.h"

#include <QAction>
#include <QTimer>

HttpUpdateChecker *WebAccess::start(QObject *owner, QAction *updateSettings, QAction *checkNow,
                                    QAction *internetAccess)
{
    // Both live as long as the process: the checker's replies and the progress window
    // may still be under way while windows close.
    static WebDialogs *dialogs = new WebDialogs;
    WebPrompts::install(dialogs);

    HttpEngine *engine = HttpEngine::instance();
    auto *checker = new HttpUpdateChecker;
    checker->setParent(owner);
    checker->offerDownload = true;
    if (updateSettings)
        QObject::connect(updateSettings, &QAction::triggered, checker, &HttpUpdateChecker::dialog);
    if (checkNow)
        QObject::connect(checkNow, &QAction::triggered, checker, &HttpUpdateChecker::checkVerbose);
    if (internetAccess)
        QObject::connect(internetAccess, &QAction::triggered, engine, &HttpEngine::enableHttp);
    QTimer::singleShot(1000, checker, &HttpUpdateChecker::check);
    return checker;
}

void WebAccess::installUpdateAtExit()
{
    HttpUpdateChecker::checkInstallUpdate();
}
