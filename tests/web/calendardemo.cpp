// Shows the competition lookup with answers of every calendar, served from our own fixture
// pages by stand-in servers on 127.0.0.1: calendardemo [start|results] [tab].
#include "calendarfixtures.h"
#include "httpcompetitionwidget.h"
#include "testenvironment.h"
#include "webdialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTimer>

int main(int argc, char *argv[])
{
    // Settings and files go into a folder of their own; the window goes to the real screen.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    TestEnvironment environment;
    if (platform.isEmpty())
        qunsetenv("QT_QPA_PLATFORM");
    else
        qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
    QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
    WebDialogs dialogs;
    WebPrompts::install(&dialogs);
    QDir().mkpath(QStringLiteral("DE"));
    QFile::copy(QStringLiteral(TUMO_WORKDIR "/DE/flag.png"), QStringLiteral("DE/flag.png"));

    CalendarSites sites;
    if (!sites.listen())
        return 1;
    sites.serveAll();

    int kind = 0;
    if (app.arguments().contains(QStringLiteral("start")))
        kind = 1;
    if (app.arguments().contains(QStringLiteral("results")))
        kind = 2;
    HttpCompetitionWidget dialog;
    dialog.resize(760, 420);
    dialog.search(QDate(2016, 3, 10), QDate(2016, 3, 14), kind);
    const QString tab = app.arguments().size() > 1 ? app.arguments().last() : QString();
    // Once every calendar has answered, the tab named on the command line comes to the front.
    QTimer::singleShot(3000, &dialog, [&dialog, tab] {
        for (int i = 0; i < dialog.tabs->count(); ++i) {
            if (dialog.tabs->tabText(i) == tab)
                dialog.tabs->setCurrentIndex(i);
        }
    });
    QObject::connect(&dialog, &QDialog::finished, &app, &QApplication::quit);
    return app.exec();
}
