// The results service's pages: leagues, teams, clubs and match days as JSON, and the
// home page's links to the federation sites as HTML, read as the client reads them.

#include "cycleballpages.h"
#include "fuzzsupport.h"

#include <QGuiApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        ready = true;
        // The home page goes through a text document, which needs the GUI application.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        new QGuiApplication(argc, argv);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    }
    const QString page = fuzzText(data, size);
    QString error;
    QList<CycleballLeague> leagues;
    CycleballPages::parseLeagues(page, leagues, &error);
    QList<CycleballTeam> teams;
    CycleballPages::parseTeams(page, teams, &error);
    KesuDBList<Club> clubs;
    QList<CycleballGym> gyms;
    CycleballPages::parseClubs(page, QStringLiteral("GER"), clubs, gyms, &error);
    CycleballMatchday day;
    QStringList notices;
    CycleballPages::parseMatchday(page, day, teams, &notices, &error);
    if (size < 20000)
        CycleballPages::federationChoices(page, QStringLiteral("vandor.example.org"));
    return 0;
}
