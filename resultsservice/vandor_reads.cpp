// The reads of the results service, the match plan built from them, and result upload.

#include "vandor.h"

#include "cycleballdialog.h"
#include "cycleballpages.h"
#include "httpengine.h"
#include "invalidreply.h"
#include "prompter.h"
#include "tumodb.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// Reads leagues, teams, clubs and match days from the service's API paths, and uploads game
// results to it. Each read passes read() a page processor, which parses the body in m_data through
// CycleballPages into members. On a failure the processor records the reason in m_error and
// m_errorCode through refuseBody, unless the request had already failed. Path parts such as the
// league OID are percent-encoded. getMatchdays fetches day after day until a day is empty or
// fails, and getMatchPlan turns those days into rows of day, position, match and team numbers.
// sendMatchResult sends one game's goals as JSON with a PIN header, either waiting for the answer
// or leaving it to a slot.
QString pathPart(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

void Vandor::processCompetitionPage()
{
    qDebug("Vandor::processCompetitionPage()");
    QString failure;
    QList<CycleballLeague> leagues;
    // A parse failure both records the error and shows it in the dialog, when there is one.
    if (!CycleballPages::parseLeagues(m_data, leagues, &failure)) {
        refuseBody(failure);
        if (m_dialog)
            m_dialog->setText(tr("Es konnten keine Ligen/Turniere ermittelt werden!") + QStringLiteral("<p>")
                              + InvalidReply::errorHtml(m_error));
        return;
    }
    QStringList choices;
    for (const CycleballLeague &league : leagues) {
        // A choice reads "long|short". Any '|' is removed from the long name so that the first '|'
        // always separates the two names.
        choices << QString(league.longName).remove(QLatin1Char('|')) + QLatin1Char('|') + league.shortName;
        m_leagues << league;
    }
    // Without a dialog the leagues are only collected in m_leagues.
    if (!m_dialog)
        return;
    // A page that parses but holds no leagues gets the same message as a failed parse.
    if (choices.isEmpty())
        m_dialog->setText(tr("Es konnten keine Ligen/Turniere ermittelt werden!") + QStringLiteral("<p>")
                          + InvalidReply::errorHtml(m_error));
    else
        m_dialog->setChoices(choices);
}

void Vandor::processTeamsPage()
{
    qDebug("Vandor::processTeamsPage()");
    QString failure;
    // parseTeams appends to m_teams, so before marks where this page's teams start. Only those
    // teams are logged.
    const int before = m_teams.size();
    if (!CycleballPages::parseTeams(m_data, m_teams, &failure)) {
        refuseBody(failure);
        return;
    }
    for (int i = before; i < m_teams.size(); ++i)
        qDebug().noquote() << "  team" << m_teams.at(i).name << "club" << m_teams.at(i).clubName;
}

void Vandor::processClubPage()
{
    qDebug("Vandor::processClubPage()");
    QString failure;
    if (!CycleballPages::parseClubs(m_data, m_nation, m_clubs, m_gyms, &failure))
        refuseBody(failure);
}

void Vandor::processMatchdayPage()
{
    qDebug("Vandor::processMatchdayPage()");
    // A failed request keeps the network's own error text for the user.
    if (m_errorCode != 0 || !m_error.isEmpty())
        return;
    QString failure;
    if (!CycleballPages::parseMatchday(m_data, m_matchday, m_teams, &m_notices, &failure)) {
        refuseBody(failure);
        return;
    }
    for (const CycleballGame &game : m_matchday.games) {
        qDebug("  %d %s - %s goals: %d:%d %d:%d", game.number, qPrintable(game.teamA), qPrintable(game.teamB),
               game.goalsAHalf, game.goalsBHalf, game.goalsA, game.goalsB);
    }
}

void Vandor::refuseBody(const QString &failure)
{
    // The logged body is masked and cut to 2000 characters.
    qDebug().noquote() << failure << "\n" << masked(m_data).left(2000);
    // The page processors run after a failed request too, on an empty body.
    if (m_errorCode != 0 || !m_error.isEmpty())
        return;
    // A parse failure is marked as UnknownContentError. getMatchPlan uses that code to tell an
    // unreadable day from the end of the league.
    m_error = failure;
    m_errorCode = int(QNetworkReply::UnknownContentError);
}

QList<CycleballLeague> *Vandor::getLeagues()
{
    // The list is cleared first, so an empty federation URL returns an empty list. The pointer
    // refers to the member and stays valid while this object lives.
    m_leagues.clear();
    if (selectFederation().isEmpty())
        return &m_leagues;
    read(QStringLiteral("api/leagues"), &Vandor::processCompetitionPage, false);
    qDebug("Competitions (%d):", int(m_leagues.size()));
    for (int i = 0; i < m_leagues.size(); ++i) {
        const CycleballLeague &l = m_leagues.at(i);
        qDebug().noquote() << i << l.shortName << l.longName << l.season << l.lastImport.toString(Qt::ISODate)
                           << l.manager.name() << l.rules.join(QStringLiteral("; "));
    }
    return &m_leagues;
}

QList<CycleballTeam> Vandor::getTeams()
{
    m_teams.clear();
    if (selectFederation().isEmpty())
        return m_teams;
    // With a league OID set, only that league's teams are read; otherwise all teams are read.
    const QString path = m_leagueOid.isEmpty() ? QStringLiteral("api/teams")
                                               : QStringLiteral("api/leagues/") + pathPart(m_leagueOid) + QStringLiteral("/teams");
    qDebug().noquote() << "get teams from:" << m_url.toString() + path;
    read(path, &Vandor::processTeamsPage, false);
    return m_teams;
}

KesuDBList<Club> *Vandor::getClubs(QList<CycleballGym> *gyms)
{
    m_clubs.clear();
    m_gyms.clear();
    if (selectFederation().isEmpty())
        return &m_clubs;
    read(QStringLiteral("api/clubs"), &Vandor::processClubPage, false);
    // Gyms are copied out only when the caller asks for them. They also stay in m_gyms for
    // generateRBO_Location.
    if (gyms)
        *gyms = m_gyms;
    qDebug("Clubs (%d):", int(m_clubs.size()));
    qDebug("Gyms (%d):", int(m_gyms.size()));
    for (const CycleballGym &gym : qAsConst(m_gyms)) {
        qDebug().noquote() << gym.clubName << gym.venue.name() << gym.venue.street() << gym.venue.code()
                           << gym.venue.city() << gym.venue.phone();
    }
    return &m_clubs;
}

CycleballMatchday *Vandor::getMatchday(int number, bool silent)
{
    // Each day starts from a clean error state, so getMatchdays can tell which day failed.
    m_error.clear();
    m_errorCode = 0;
    if (selectFederation().isEmpty()) {
        m_error = QStringLiteral("no URL set");
        return &m_matchday;
    }
    // selectLeague is tried only when no OID is set yet. Even on failure the caller gets the
    // member day, with m_error set.
    if (m_leagueOid.isEmpty() && !selectLeague()) {
        m_error = QStringLiteral("no OID set");
        return &m_matchday;
    }
    // An OID "ab c" and day 3 give "api/leagues/ab%20c/matchdays/3".
    const QString path = QStringLiteral("api/leagues/") + pathPart(m_leagueOid) + QStringLiteral("/matchdays/")
                         + QString::number(number);
    qDebug().noquote() << "get matches from:" << m_url.toString() + path;
    read(path, &Vandor::processMatchdayPage, silent);
    return &m_matchday;
}

QList<CycleballMatchday> &Vandor::getMatchdays(bool silent)
{
    // Teams, days and notices are emptied so each run collects only its own data.
    m_teams.clear();
    m_matchdays.clear();
    m_notices.clear();
    // The service answers any number; an empty day is the end of the league, and the cap
    // ends a service that never sends one.
    for (int n = 1; n <= maxMatchdays; ++n) {
        // The day is reset before each read. A failed or empty read then leaves no games of the
        // previous day in m_matchday.
        m_matchday = CycleballMatchday();
        getMatchday(n, silent);
        // The days kept are always 1 to k without gaps. The first error or empty day ends the
        // loop.
        if (!m_error.isEmpty() || m_matchday.games.isEmpty())
            break;
        m_matchdays << m_matchday;
    }
    return m_matchdays;
}

bool Vandor::getMatchPlan(QList<QStringList> &rows)
{
    rows.clear();
    // m_done and m_error are reset before the fetch. m_errorCode is reset by each getMatchday.
    m_done = false;
    m_error.clear();
    getMatchdays(false);
    // A day the service answered with something unreadable is not the end of the league:
    // a plan without it and the days after it would be taken for the whole.
    if (m_errorCode == int(QNetworkReply::UnknownContentError))
        return false;
    // No days and no error means the service had no match day. In that case a message is supplied.
    if (m_matchdays.isEmpty()) {
        if (m_error.isEmpty())
            m_error = tr("Auf Vandor wurde kein Spieltag gefunden.");
        return false;
    }
    // Returns the team's 1-based position in m_teams, matched by team name or club name, or 0 when
    // no team matches.
    auto teamPosition = [this](const QString &name) {
        for (int i = 0; i < m_teams.size(); ++i) {
            if (m_teams.at(i).name == name || m_teams.at(i).clubName == name)
                return i + 1;
        }
        return 0;
    };
    int day = 1;
    int position = 1;
    int match = 1;
    for (int d = 0; d < m_matchdays.size(); ++d) {
        // Days sharing a start date share a day number and count up in position. Starts D, D and E
        // give (1,1), (1,2) and (2,1).
        if (d > 0) {
            if (m_matchdays.at(d).start.date() != m_matchdays.at(d - 1).start.date()) {
                ++day;
                position = 1;
            } else {
                ++position;
            }
        }
        for (const CycleballGame &game : m_matchdays.at(d).games) {
            const int a = teamPosition(game.teamA);
            const int b = teamPosition(game.teamB);
            // One unresolved name fails the whole plan and leaves no rows.
            if (a == 0 || b == 0) {
                m_error = QStringLiteral("unable to resolve team");
                rows.clear();
                return false;
            }
            // A row holds day, position, a match number running across all days, and the two team
            // positions.
            rows << QStringList{QString::number(day), QString::number(position), QString::number(match),
                                QString::number(a), QString::number(b)};
            ++match;
        }
    }
    for (const QStringList &row : qAsConst(rows))
        qDebug().noquote() << "match plan:" << row.join(QLatin1Char(' '));
    // Notices are shown only when the plan was built. Their list came from the match-day parsing.
    tellNotices();
    return !rows.isEmpty();
}

void Vandor::tellNotices()
{
    if (m_notices.isEmpty())
        return;
    QStringList lines;
    // Each notice is escaped so that it shows as plain text in the HTML message.
    for (const QString &notice : qAsConst(m_notices))
        lines << notice.toHtmlEscaped();
    Prompter::instance()->message(m_parent, QMessageBox::Warning, QString(), lines.join(QStringLiteral("<br>")));
}

bool Vandor::sendMatchResult(const CycleballGame &game, int matchday, const QString &pin, bool async)
{
    const QUrl address(m_url.toString() + QStringLiteral("api/leagues/") + pathPart(m_leagueOid)
                       + QStringLiteral("/matchdays/") + QString::number(matchday) + QStringLiteral("/games/")
                       + QString::number(game.number));
    QJsonObject body;
    // A negative value on either side leaves the pair out of the body. The same rule applies to
    // the final goals below.
    if (game.goalsAHalf >= 0 && game.goalsBHalf >= 0) {
        body.insert(QStringLiteral("goalsAHalf"), game.goalsAHalf);
        body.insert(QStringLiteral("goalsBHalf"), game.goalsBHalf);
    }
    if (game.goalsA >= 0 && game.goalsB >= 0) {
        body.insert(QStringLiteral("goalsA"), game.goalsA);
        body.insert(QStringLiteral("goalsB"), game.goalsB);
    }
    body.insert(QStringLiteral("bothLost"), game.bothLost);
    const QByteArray data = QJsonDocument(body).toJson(QJsonDocument::Compact);
    QNetworkRequest request(address);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setRawHeader("x-pin", pin.toUtf8());
    // Non-empty PINs are remembered once each, even before the request is answered.
    if (!pin.isEmpty() && !m_pins.contains(pin))
        m_pins << pin;
    m_processor = nullptr;
    // Async mode returns true as soon as the request is handed over. The answer is handled in
    // processSendMatchResponse.
    if (async) {
        HttpEngine::instance()->put(request, data, this, SLOT(processSendMatchResponse(QNetworkReply *)));
        return true;
    }
    m_error.clear();
    m_data.clear();
    sendRequest(request, &data);
    // An unanswered request counts as a timeout unless it was cancelled, which keeps its cancel
    // code.
    const bool answered = waitForData(false) && m_done;
    if (!answered && m_errorCode != int(QNetworkReply::OperationCanceledError))
        m_errorCode = int(QNetworkReply::TimeoutError);
    qDebug().noquote() << "PUT response:" << m_errorCode << m_error << masked(m_data).left(500);
    // Success needs both an answer and an error code of 0.
    return answered && m_errorCode == 0;
}
