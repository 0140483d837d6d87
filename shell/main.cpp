#include "debuglog.h"
#include "kesudb.h"
#include "kesuprops.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QObject::connect(&app, &QApplication::lastWindowClosed, &app, &QApplication::quit);
    installDebugLog();

    KesuDB db;
    if (!db.open(QStringLiteral("TuMo.ldb")))
        return 1;
    KesuProps::instance()->setDB(&db);

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TuMo - Qt"));
    window.resize(1100, 800);
    window.show();
    return app.exec();
}
