/*
 * Links one match group of the local competition to a matchday of the Vandor results service.
 * start finds the group's matchday number, reads that day, pairs local matches with the service's
 * games and lets the user choose upload or download. Upload sends every result at once under a PIN
 * and then takes later results through sendResult; download applies the day's results by signals
 * and may poll on a timer. Each wait runs under a WebWait and is followed by a cancellation check,
 * as the link or the editor may go meanwhile.
 */
#include "cycleballlive.h"

#include "httpengine.h"
#include "ifmanager.h"
#include "invalidreply.h"
#include "kesubasetext.h"
#include "prompter.h"
#include "tumocompetition.h"
#include "vandor.h"
#include "webwait.h"

#include <QMessageBox>
#include <QNetworkReply>
#include <QTimer>

bool CycleballLive::isRefusedPin(int errorCode)
{
    // HTTP 401, 403 and 405: the service's ways of saying no to this PIN.
    return errorCode == QNetworkReply::AuthenticationRequiredError || errorCode == QNetworkReply::ContentAccessDenied
           || errorCode == QNetworkReply::ContentOperationNotPermittedError;
}

CycleballLive::CycleballLive(QWidget *parent) : QObject(nullptr), m_parent(parent)
{
}

CycleballLive::~CycleballLive()
{
    // The PIN's characters are overwritten before the string is released; the client, though also
    // a child, is deleted here, and QObject takes a deleted child off its parent's list itself.
    m_pin.fill(QLatin1Char(' '));
    delete m_client;
}

QString CycleballLive::serviceTeamName(const QString &localName)
{
    // Cuts the name at its last opening bracket, unless the name starts with it, and collapses the
    // blanks: "Team A  (2)" becomes "Team A", while "(2)" stays whole.
    QString name = localName;
    const int bracket = name.lastIndexOf(QLatin1Char('('));
    if (bracket > 0)
        name.truncate(bracket);
    return name.simplified();
}

bool CycleballLive::start(TuMoMatchGroup *group)
{
    // The group belongs to the editor, which may close while this waits or asks.
    WebWait hold(this);
    m_started = false;
    TuMoCompetition *competition = group ? group->competition() : nullptr;
    if (!competition)
        return false;
    // A copy, since the group and its competition may go during the waits that follow.
    const CycleballParameters parameters = competition->cycleball;
    // Incomplete parameters still let the group search below run, so a group that cannot be found
    // is reported first.
    const bool complete = Vandor::checkParameters(parameters, m_parent, false);
    if (hold.isCancelled())
        return false;
    m_started = complete;

    m_matchday = -1;
    // The matchday number is the group's 1-based position among the groups of all match days in
    // order: with days of two and three groups, the second group of the second day is 4.
    int count = 0;
    for (const TuMoMatchDay &day : qAsConst(competition->m_matchDays)) {
        for (const TuMoMatchGroup &g : day.m_groups) {
            ++count;
            if (g == *group)
                m_matchday = count;
        }
        if (m_matchday != -1)
            break;
    }
    qDebug("m_index=%d", m_matchday);
    Prompter *prompter = Prompter::instance();
    if (m_matchday == -1) {
        prompter->message(m_parent, QMessageBox::Information, QString(),
                          tr("Die Spielgruppe konnte nicht gefunden werden.<p>Evtl. haben sie bereits Änderungen vorgenommen, aber nocht nicht gespeichert."));
        return false;
    }
    if (!m_started)
        return false;

    if (!m_client) {
        m_client = new Vandor(m_parent);
        // A child, so that releasing the link ends the client's waits too.
        m_client->setParent(this);
        // A result sent in the background fails after its send has returned.
        connect(m_client, &Vandor::error, this, &CycleballLive::sendFailed);
    }
    // Set again on every start, as the parameters may have changed since the client was made.
    m_client->setUrl(Vandor::federationAddress(parameters.subdomain));
    m_client->m_leagueOid = parameters.leagueOid;
    // The client returns the day it holds; it is copied only after the cancellation check, since
    // the client may be gone once the link is released.
    const CycleballMatchday *read = m_client->getMatchday(m_matchday, false);
    if (hold.isCancelled())
        return m_started = false;
    const CycleballMatchday day = *read;

    QString errorText;
    // A failed read leaves the day of an earlier start in the client: that is no answer.
    if (day.games.isEmpty() || !m_client->m_error.isEmpty()) {
        m_started = false;
        errorText = QStringLiteral("<b>") + tr("Die Verbindung zum Server ist fehlgeschlagen.") + QStringLiteral("</b><p>");
        if (!m_client->m_error.isEmpty())
            errorText += InvalidReply::errorHtml(m_client->m_error) + QStringLiteral("<p>");
        // With web access switched off the connection is not tested: the text says why. A
        // service that answered with something unreadable has been reached.
        if (!HttpEngine::webAccessOff() && m_client->m_errorCode != int(QNetworkReply::UnknownContentError)) {
            // The network check decides the text: a missing connection adds its overview, while a
            // working one points at the competition's options.
            QPointer<IfManager> manager = new IfManager;
            manager->setParent(this);
            QString overview;
            const bool reached = manager->internetOverview(overview, 5000);
            delete manager.data();
            if (hold.isCancelled())
                return false;
            if (!reached)
                errorText += overview;
            else
                errorText += tr("Unter den angegebenen Parametern existiert kein Wettbewerb auf Vandor.<br>Bitte <b>überprüfen Sie die Optionen</b> ihres Wettbewerbs!");
        }
    } else if (mapMatches(day, group, true).isEmpty()) {
        m_started = false;
        errorText = tr("Der aktuelle Wettbewerb passt nicht zu den Daten auf 'Vandor'!");
    }
    if (!m_started) {
        prompter->message(m_parent, QMessageBox::Critical, QString(), errorText);
        return false;
    }
    m_client->tellNotices();
    if (hold.isCancelled())
        return m_started = false;

    // Upload, download or Abort; the answer's index picks the setup, and Abort or any other answer
    // ends the start.
    const int choice = prompter->choice(
        m_parent, QMessageBox::Question, QString(),
        tr("Wollen Sie ihre Ergebnisse auf Vandor <b>bereitstellen</b> (upload) oder die Ergebnisse <b>übernehmen</b> (download) ?"),
        QStringList{QStringLiteral("upload"), QStringLiteral("download"), kesuBaseText(KesuTextAbort)}, 2, 2);
    if (hold.isCancelled())
        return m_started = false;
    if (choice == 0)
        setupUpload(day, group);
    else if (choice == 1)
        setupDownload(day, group);
    else
        m_started = false;
    return m_started;
}

QHash<int, int> CycleballLive::mapMatches(const CycleballMatchday &day, const TuMoMatchGroup *group, bool upload)
{
    // A copy, so that a paired game can be removed and is never paired twice.
    QList<CycleballGame> games = day.games;
    QHash<int, int> map;
    bool unmatched = false;
    for (int row = 0; row < group->m_matchList.size(); ++row) {
        const TuMoMatch &match = group->m_matchList.at(row);
        const QString team1 = serviceTeamName(match.team1Name());
        const QString team2 = serviceTeamName(match.team2Name());
        qDebug().noquote() << "mapMatches:" << team1 << team2;
        bool found = false;
        for (int g = 0; g < games.size(); ++g) {
            // Service names lose the out-of-competition suffix; names are compared without case
            // and in order, so team1 must be team A and team2 must be team B.
            const QString a = QString(games.at(g).teamA).remove(Vandor::outOfCompetitionSuffix).simplified();
            const QString b = QString(games.at(g).teamB).remove(Vandor::outOfCompetitionSuffix).simplified();
            qDebug().noquote() << "\t\t" << a << b;
            if (team1.compare(a, Qt::CaseInsensitive) != 0 || team2.compare(b, Qt::CaseInsensitive) != 0)
                continue;
            // Upload maps the local match number to the service's game number; download maps the
            // game number to the match's row in the group.
            if (upload) {
                map.insert(match.number(), games.at(g).number);
                qDebug("found mapping: %d --> %d", match.number(), games.at(g).number);
            } else {
                map.insert(games.at(g).number, row);
                qDebug("found mapping: %d --> %d", games.at(g).number, row);
            }
            games.removeAt(g);
            found = true;
            break;
        }
        if (!found)
            unmatched = true;
    }
    // Only a full pairing counts: a local match without a game, or a game left over, such as three
    // matches against four games, gives an empty map.
    if (unmatched || !games.isEmpty())
        return QHash<int, int>();
    return map;
}

void CycleballLive::setupUpload(const CycleballMatchday &day, const TuMoMatchGroup *group)
{
    WebWait hold(this);
    m_map = mapMatches(day, group, true);
    m_mode = Upload;
    // A new upload asks for the PIN again.
    m_pin.clear();
    // A copy: the group may go while an upload waits.
    const QList<TuMoMatch> matches = group->m_matchList;
    Prompter *prompter = Prompter::instance();
    for (const TuMoMatch &match : matches) {
        for (;;) {
            if (m_pin.isEmpty()) {
                QString typed;
                const bool given = prompter->getText(m_parent, QString(), tr("Bitte geben Sie die PIN ein:"), &typed,
                                                     QLineEdit::Password);
                if (hold.isCancelled() || !given || typed.isEmpty()) {
                    m_started = false;
                    return;
                }
                m_pin = typed;
            }
            // Each result is sent now, in the group's order; the loop for one match repeats only
            // after a refused PIN.
            const bool sent = sendResult(match, false);
            if (hold.isCancelled() || !m_client) {
                m_started = false;
                return;
            }
            if (sent)
                break;
            prompter->message(m_parent, QMessageBox::Critical, QString(), InvalidReply::errorHtml(m_client->m_error));
            if (hold.isCancelled()) {
                m_started = false;
                return;
            }
            // A refused PIN is not sent again; the user types another.
            if (isRefusedPin(m_client->m_errorCode)) {
                m_pin.clear();
                continue;
            }
            m_started = false;
            return;
        }
    }
    const QMessageBox::StandardButton answer =
        prompter->message(m_parent, QMessageBox::Question, QString(),
                          tr("Wollen Sie Ihre Ergebnisse online auf Vandor aktualisieren?"),
                          QMessageBox::No | QMessageBox::Yes, QMessageBox::No);
    // Declining ends the start, with the results already sent.
    if (hold.isCancelled() || answer != QMessageBox::Yes)
        m_started = false;
}

void CycleballLive::setupDownload(const CycleballMatchday &day, const TuMoMatchGroup *group)
{
    WebWait hold(this);
    m_map = mapMatches(day, group, false);
    m_mode = Download;
    // The day read in start is applied once, before the user decides on polling.
    dataFromCycleball(day);
    if (hold.isCancelled()) {
        m_started = false;
        return;
    }
    const QMessageBox::StandardButton answer =
        Prompter::instance()->message(m_parent, QMessageBox::Question, QString(),
                                      tr("Wollen Sie die Ergebnisse auf Vandor monitoren und periodisch übernehmen?"),
                                      QMessageBox::No | QMessageBox::Yes, QMessageBox::No);
    // The timer is bound to this object, so polling stops when the link is deleted.
    if (!hold.isCancelled() && answer == QMessageBox::Yes)
        QTimer::singleShot(pollIntervalMs, this, &CycleballLive::pollCycleball);
    else
        m_started = false;
}

bool CycleballLive::sendResult(const TuMoMatch &data)
{
    // The editor's entry point: it sends silently, unlike the sends of setupUpload.
    return sendResult(data, true);
}

bool CycleballLive::sendResult(const TuMoMatch &data, bool silent)
{
    if (m_mode != Upload || !m_client) {
        qDebug("CycleballLive::sendResult  --- not in upload mode!!, ignored");
        return false;
    }
    CycleballGame game;
    // A match missing from the map is sent with number -1.
    game.number = m_map.value(data.number(), -1);
    game.goalsAHalf = data.goals1(TuMoMatch::FirstHalf, false);
    game.goalsBHalf = data.goals2(TuMoMatch::FirstHalf, false);
    game.goalsA = data.goals1(TuMoMatch::SecondHalf, false);
    game.goalsB = data.goals2(TuMoMatch::SecondHalf, false);
    // A condition level other than 0 or 3 marks a team; either mark, or second-half goals known
    // for both teams, makes the sent goals the final totals, with a missing total sent as 0.
    auto marked = [](int level) { return level != 0 && level != 3; };
    const bool marked1 = marked(data.condition1());
    const bool marked2 = marked(data.condition2());
    if (marked1 || marked2 || (game.goalsA >= 0 && game.goalsB >= 0)) {
        game.goalsA = qMax(0, data.goals1(TuMoMatch::Final, true));
        game.goalsB = qMax(0, data.goals2(TuMoMatch::Final, true));
    }
    // Both teams marked is sent as a match that both teams lost.
    game.bothLost = marked1 && marked2;
    WebWait hold(this);
    const bool sent = m_client->sendMatchResult(game, m_matchday, m_pin, silent);
    if (hold.isCancelled())
        return false;
    if (sent)
        return true;
    // A failure is reported through sendFailed with the client's error text; a cancelled wait
    // reports nothing.
    const QString text = m_client->m_error;
    qDebug().noquote() << "CycleballLive::sendResult failed:" << text;
    emit sendFailed(text);
    return false;
}

void CycleballLive::dataFromCycleball(const CycleballMatchday &day)
{
    if (m_mode != Download) {
        qDebug("CycleballLive::dataFromCycleball  --- not in download mode!!, ignored");
        return;
    }
    // The editor takes each result as typed, which may open its result dialog.
    WebWait hold(this);
    for (const CycleballGame &game : day.games) {
        // Row -1 for a game that the map lacks.
        const int row = m_map.value(game.number, -1);
        if (game.goalsAHalf >= 0 && game.goalsBHalf >= 0)
            emit resultReceived(row, QString::asprintf("%d : %d", game.goalsAHalf, game.goalsBHalf), TuMoMatch::FirstHalf);
        // Each signal may open the editor's dialog, so the link is checked after every one.
        if (hold.isCancelled())
            return;
        if (game.goalsA >= 0 && game.goalsB >= 0)
            emit resultReceived(row, QString::asprintf("%d : %d", game.goalsA, game.goalsB), TuMoMatch::SecondHalf);
        if (hold.isCancelled())
            return;
        if (game.bothLost)
            emit bothLost(row);
        if (hold.isCancelled())
            return;
    }
}

void CycleballLive::pollCycleball()
{
    qDebug("CycleballLive::pollCycleball()");
    WebWait hold(this);
    // A link switched off polls no more.
    if (hold.isCancelled())
        return;
    // Without a client nothing is read, but the next poll is still scheduled.
    if (m_client) {
        const CycleballMatchday *read = m_client->getMatchday(m_matchday, false);
        if (hold.isCancelled())
            return;
        // The client keeps the last day it read, which is applied again.
        if (!m_client->m_error.isEmpty())
            qDebug().noquote() << "CycleballLive::pollCycleball failed:" << m_client->m_error;
        const CycleballMatchday day = *read;
        dataFromCycleball(day);
        if (hold.isCancelled())
            return;
    }
    // Each poll schedules the next, so polling goes on until the link is cancelled.
    QTimer::singleShot(pollIntervalMs, this, &CycleballLive::pollCycleball);
}
