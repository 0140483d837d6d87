// The results service's pages: leagues, teams, clubs and match days as JSON, and the
// home page's links to the federation sites as HTML, read as the client reads them; and
// the masking of the PIN in whatever the service says.

#include "cycleballpages.h"
#include "fuzzsupport.h"
#include "httpstatus.h"

#include <QGuiApplication>

// The font configuration library keeps its caches until the process ends, and Qt's JSON
// parser loses the first value of a key that an object names twice; neither is a leak
// of ours.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libfontconfig\nleak:libfreetype\nleak:QJsonDocument::fromJson\n";
}

// Qt is built without frame pointers: only the slow unwinder sees the parser's frame that
// the suppression above names.
extern "C" const char *__asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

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
    const QString masked = maskSecrets(page, {QStringLiteral("12ä\"4")});
    if (masked.contains(QStringLiteral("12ä\"4")))
        __builtin_trap();
    return 0;
}
