// Shows the registration form of a sample club in the print preview, "season" (default)
// or "tournament", so that it can be looked at. The register lives in a temporary folder.

#include "competition.h"
#include "registrationfixtures.h"
#include "tumomeldung.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    regfix::Register reg;
    if (!reg.create(QStringLiteral("demo.ldb")))
        return 1;
    TuMoMeldung form(reg.db);
    if (app.arguments().value(1) == QLatin1String("tournament")) {
        Competition tournament;
        tournament.name = QStringLiteral("Stadtpokal");
        tournament.place = QStringLiteral("Köln");
        tournament.date = QDate(2024, 11, 30);
        form.previewTournament(reg.teams(), reg.nord, tournament);
    } else {
        form.previewLeagueSeason(reg.teams(), reg.nord, 2024, reg.hall.id());
    }
    reg.destroy();
    return 0;
}
