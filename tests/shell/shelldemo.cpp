// Shows the program's main window with a chosen central window, to look at it as a user
// would (not a test, not installed): shelldemo [0|1|2].
#include "helpviewer.h"
#include "tumoapplication.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TuMoApplication window;
    if (!window.hasDatabase())
        return 1;
    window.setMainWindow(argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0);
    window.show();
    // A fresh database opens the help beside the window; here only the window counts.
    QTimer::singleShot(1500, [] { HelpViewer::instance()->hide(); });
    return app.exec();
}
