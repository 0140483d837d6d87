#ifndef SERVICEFIXTURE_H
#define SERVICEFIXTURE_H

// A stand-in of the cycle-ball results service on 127.0.0.1 over HTTPS with the test
// authority: the federation "bay" is served below "/bay/", and its pages are written from
// the service's JSON formats.

#include "debuglog.h"
#include "httpengine.h"
#include "scriptedprompter.h"
#include "standinserver.h"
#include "vandor.h"
#include "webaddresses.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTest>

namespace servicefixture {

// Points the service's addresses at the server and lets the engine trust it.
inline void useServer(const StandInServer &server)
{
    WebAddresses::setOverride(WebAddresses::ResultsService, QStringLiteral("127.0.0.1:%1").arg(server.port()));
    WebAddresses::setOverride(WebAddresses::ResultsServiceSite, QStringLiteral("https://%2/%1/"));
    QSettings().setValue(QStringLiteral("HTTP_enabled"), true);
}

// A fresh engine with the test authority trusted and the given time-out.
inline void resetEngine(int timeoutMs = 10000, int tries = 3)
{
    delete HttpEngine::instance();
    HttpEngine::setTimeout(timeoutMs);
    HttpEngine::setTries(tries);
    HttpEngine::setTrustedCertificates(StandInServer::authorityCertificates());
    Vandor::setWaitLimitMs(0);
}

// Answers the next selection dialog by clicking the button with that label, once the
// reply has put it there; `seen` receives every choice shown as "label|value".
inline void chooseInDialog(const QString &label, QStringList *seen = nullptr, QString *text = nullptr)
{
    ScriptedPrompter::current()->answerDialog([label, seen, text](QDialog *dialog) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000) {
            const QList<QPushButton *> buttons = dialog->findChildren<QPushButton *>();
            QPushButton *wanted = nullptr;
            bool filled = false;
            for (QPushButton *button : buttons) {
                if (!button->property("url").isValid())
                    continue;
                filled = true;
                if (seen)
                    *seen << button->text() + QLatin1Char('|') + button->property("url").toString();
                if (button->text() == label)
                    wanted = button;
            }
            if (filled || (text && dialog->findChild<QLabel *>()->text().contains(QLatin1String("konnten")))) {
                if (text)
                    *text = dialog->findChild<QLabel *>()->text();
                if (!wanted)
                    return int(QDialog::Rejected);
                wanted->click();
                return dialog->result();
            }
            QTest::qWait(20);
        }
        return int(QDialog::Rejected);
    });
}

const QByteArray leaguesJson = R"([
 {"longName":"Bayernliga Elite","shortName":"BL-E","season":"2024","lastImport":"2024-09-01T10:00:00",
  "rules":["2 x 7 Minuten","*"],
  "manager":{"name":"Hans Huber","email":"hans@liga.example","street":"*","zip":"80331","city":"München","phone":"089 1234","fax":"*"}},
 5,
 {"longName":"Bezirkspokal","shortName":"POK","season":"2024"}
])";

const QByteArray teamsJson = R"([
 {"name":"RV Waldkirch 2 a.K.","nonCompetitive":true,"players":[{"name":"Max Muster"},{"name":"*"},7]},
 {"name":"RV Waldkirch 2 a.K.","nonCompetitive":false},
 {"name":"RC Kemnat II"},
 {"name":"*unbekannt"},
 "kein Team"
])";

const QByteArray clubsJson = R"([
 {"name":"RV Nord","contact":{"name":"Erika Nord","email":"erika@nord.example","street":"Hafenweg 2","zip":"22111","city":"Hamburg","phone":"040 12","fax":"*"},
  "gyms":[{"name":"Sporthalle Nord","street":"Hallenweg 3","zip":"22111","city":"Hamburg","phone":"*"},
          {"name":"Turnhalle Ost","street":"Ostweg 1","zip":"22113","city":"Hamburg"}]},
 {"name":"RC Süd","contact":{"name":"*"}}
])";

// Match day 1 of the league "BL-E": the teams of the compdocs league's first group.
inline QByteArray matchdayJson(const QList<QStringList> &games, const QString &start = QStringLiteral("2024-10-12T14:00:00"))
{
    QByteArray json = "{\"start\":\"" + start.toUtf8() + "\",\"games\":[";
    for (int i = 0; i < games.size(); ++i) {
        const QStringList &g = games.at(i);
        if (i > 0)
            json += ',';
        json += "{\"number\":" + g.value(0).toUtf8() + ",\"teamA\":\"" + g.value(1).toUtf8() + "\",\"teamB\":\""
                + g.value(2).toUtf8() + "\"" + g.value(3).toUtf8() + "}";
    }
    json += "],\"teams\":[";
    QStringList names;
    for (const QStringList &g : games) {
        for (const QString &n : {g.value(1), g.value(2)}) {
            if (!names.contains(n))
                names << n;
        }
    }
    for (int i = 0; i < names.size(); ++i)
        json += QByteArray(i ? "," : "") + "{\"name\":\"" + names.at(i).toUtf8() + "\"}";
    return json + "]}";
}

// Bodies of a success that no read can use, by name: for a read of a list, or with `day`
// for the read of a match day, which expects an object.
inline QList<QPair<const char *, QByteArray>> unreadableBodies(bool day)
{
    return {{"not JSON", "Hallo Welt"},
            {"HTML error page", "<!DOCTYPE html><html><head><title>Wartung</title></head>"
                                "<body><h1>Wartungsarbeiten</h1><p>Bitte später wieder.</p></body></html>"},
            {"truncated JSON", day ? R"({"start":"2024-10-12T14:00:00","games":[{"number":1,"teamA":"A)"
                                   : R"([{"name":"RV Nord","gyms":[{"name":"Halle)"},
            {"wrong top-level type", day ? R"([{"number":1,"teamA":"A 1","teamB":"B 1"}])" : R"({"fehler":"keine Daten"})"},
            {"empty body", ""}};
}

// Runs `what` with the program's debug log, and gives back what it wrote there.
template<typename Function>
QString debugLogOf(Function what)
{
    const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    installDebugLog();
    what();
    // A warning writes out what the log holds back.
    qWarning("end of the logged part");
    qInstallMessageHandler(previous);
    QFile file(debugLogPath());
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

} // namespace servicefixture

#endif // SERVICEFIXTURE_H
