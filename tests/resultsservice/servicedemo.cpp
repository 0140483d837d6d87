// Shows the results service's windows against a stand-in service on 127.0.0.1:
//   servicedemo federation   the choice of a federation from the home page
//   servicedemo league       the choice of a league of the federation "bay"
//   servicedemo badleague    the same, when the service answers with no list of leagues
//   servicedemo live         the live link of a group: upload or download
//   servicedemo pin          the upload's PIN question
// Run it with HOME and XDG_CONFIG_HOME pointing at a scratch folder.
#include "compdocsfixture.h"
#include "cycleballlive.h"
#include "servicefixture.h"

#include <QApplication>
#include <QTemporaryDir>

using namespace servicefixture;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // useServer writes HTTP_enabled through a default QSettings, which files the value under these
    // two names, so they must be set first; with HOME and XDG_CONFIG_HOME in a scratch folder, the
    // demo leaves the user's own settings alone.
    QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
    QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
    // Any argument other than federation, league, badleague or pin ends in the live branch at the
    // end, just as "live" does.
    const QString mode = app.arguments().value(1, QStringLiteral("federation"));
    StandInServer server(StandInServer::Https);
    // Without a listening port there is nothing to point the service addresses at, so the demo
    // ends with status 1.
    if (!server.listen())
        return 1;
    useServer(server);
    // Rebuilds the HTTP engine so it trusts the server's test authority, and sets Vandor's wait
    // limit to 0.
    resetEngine();
    QString home = QStringLiteral("<html><body>");
    for (const char *name : {"Bayerischer Radsportverband", "Bund Deutscher Radfahrer", "Hessischer Radfahrer-Verband",
                             "Landesradsportverband Baden-Württemberg", "Radsportverband Nordrhein-Westfalen",
                             "Radsportverband Sachsen", "Württembergischer Radsportverband"}) {
        // Each link's path is the first three letters of the name's last word, lowercased:
        // "Radsportverband Sachsen" links to /sac, and every name ending in "Radsportverband"
        // links to /rad.
        home += QStringLiteral("<p>%1</p><p><a href=\"https://127.0.0.1:%2/%3\">zur Seite</a></p>")
                    .arg(QString::fromUtf8(name))
                    .arg(server.port())
                    .arg(QString::fromUtf8(name).section(QLatin1Char(' '), -1).left(3).toLower());
    }
    server.on(QStringLiteral("/"), StandInAnswer::ok(home.toUtf8(), "text/html"));
    server.on(QStringLiteral("/bay/api/leagues"),
              StandInAnswer::ok(R"([{"longName":"Bayernliga Elite","shortName":"BL-E"},{"longName":"Landesliga Nord","shortName":"LL-N"},
                  {"longName":"Landesliga Süd","shortName":"LL-S"},{"longName":"Bezirksliga Oberbayern","shortName":"BZ-OB"},
                  {"longName":"Bezirksliga Schwaben","shortName":"BZ-SW"},{"longName":"Schüler U15","shortName":"U15"},
                  {"longName":"Schüler U13","shortName":"U13"},{"longName":"Junioren U19","shortName":"U19"},
                  {"longName":"Frauen","shortName":"FR"},{"longName":"Bayerischer Pokal","shortName":"POK"},
                  {"longName":"Hallenmasters","shortName":"HM"},{"longName":"Sichtungsturnier","shortName":"ST"}])"));
    // matchdayJson collects the teams in first-seen order, so this day lists Blau-Weiß 1,
    // Blau-Weiß 2, Nord 1 and Nord/Süd; the pin mode reads this day.
    server.on(QStringLiteral("/bay/api/leagues/KL-24/matchdays/1"),
              StandInAnswer::ok(matchdayJson({{"101", "Blau-Weiß 1", "Blau-Weiß 2"}, {"102", "Nord 1", "Nord/Süd"},
                                              {"103", "Blau-Weiß 1", "Nord 1"}, {"104", "Blau-Weiß 2", "Nord/Süd"},
                                              {"105", "Nord/Süd", "Blau-Weiß 1"}, {"106", "Blau-Weiß 2", "Nord 1"}})));

    if (mode == QLatin1String("federation")) {
        Vandor client;
        client.selectFederation();
        return 0;
    }
    // Registers the leagues path again, this time with an HTML page, so the league choice receives
    // a body that is no JSON list.
    if (mode == QLatin1String("badleague"))
        server.on(QStringLiteral("/bay/api/leagues"),
                  StandInAnswer::ok("<html><body><h1>Wartungsarbeiten</h1></body></html>", "text/html"));
    if (mode == QLatin1String("league") || mode == QLatin1String("badleague")) {
        Vandor client;
        client.setUrl(Vandor::federationAddress(QStringLiteral("bay")));
        client.selectLeague();
        return 0;
    }
    QTemporaryDir folder;
    // openDatabase creates demo.ldb in the current directory, which is now the temporary folder;
    // QTemporaryDir removes that folder when main returns.
    QDir::setCurrent(folder.path());
    TuMoDB *db = compdocsfixture::openDatabase(QStringLiteral("demo.ldb"));
    if (!db)
        return 1;
    compdocsfixture::League league = compdocsfixture::league(db);
    league.competition.cycleball = {QStringLiteral("bay"), QStringLiteral("KL-24"), QStringLiteral("2024")};
    TuMoMatchGroup *group = &league.competition.m_matchDays[0].m_groups[0];
    CycleballLive live(nullptr);
    if (mode == QLatin1String("pin")) {
        Vandor client;
        client.setUrl(Vandor::federationAddress(QStringLiteral("bay")));
        client.m_leagueOid = QStringLiteral("KL-24");
        // m_leagueOid is set directly rather than through selectLeague, so the match-day read uses
        // KL-24, whose match day 1 is registered above, and no league dialog opens.
        live.setupUpload(*client.getMatchday(1, true), group);
    } else {
        // Runs for "live" and for every unrecognised mode.
        live.start(group);
    }
    return 0;
}
