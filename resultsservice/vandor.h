#ifndef VANDOR_H
#define VANDOR_H

#include "club.h"
#include "cycleballparameters.h"
#include "cycleballrecords.h"
#include "kesudblist.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

class CycleballDialog;
class HttpEngine;
class QNetworkReply;
class QNetworkRequest;
class QWidget;
class WebWait;
class TuMoCompetition;
class TuMoDB;
class TuMoLocationData;

// The client of the outside cycle-ball results service: one federation's site (a
// subdomain of the service) and one league on it. It reads leagues, teams, clubs with
// their gyms and match days as JSON, uploads results with the PIN the user typed, builds
// the service's exchange files and exports competitions into them.
//
// One request at a time: each read queues a GET in the HTTP engine and waits for its
// reply (WebWait), in a selection dialog while the user chooses a federation or league,
// or in a short wait otherwise. Every request carries a mark of the client's, given
// before it is queued: an answer that comes at once is taken, and a reply that comes
// after its wait gave up is never taken for the answer to a later request. Whoever owns
// a client that may wait removes it with WebWait::release(); its waits then end, with
// "manuell abgebrochen" in m_error. A wait that gives up gives its request up in the
// HTTP engine too, so that the next request of the program does not queue behind it.
//
// A read answered with success whose body is not what the read expects (no JSON, another
// shape, nothing) has failed: m_error says so and m_errorCode is
// QNetworkReply::UnknownContentError.
//
// The PIN goes only into its request header. The client remembers, in memory only, the
// PINs it has sent, and masks them in whatever the service says before it is kept in
// m_error, logged or signalled: what the client's users show or log of it holds no PIN.
class Vandor : public QObject
{
    Q_OBJECT

public:
    explicit Vandor(QWidget *parent = nullptr);
    ~Vandor() override;

    // The service's host[:port] and the suffix of an out-of-competition team's name.
    static QString serviceDomain();
    static const QString outOfCompetitionSuffix;
    // The base address of a federation's site ("https://bay.<domain>/"); empty when the
    // subdomain is not a plain identifier.
    static QString federationAddress(const QString &subdomain);

    void setUrl(const QString &url);
    // The base address; asks the user for the federation first when there is none.
    const QUrl &selectFederation();
    // Lets the user choose a league of the federation; its identifier goes to m_leagueOid.
    bool selectLeague();
    // Waits for the reply of the current request; false when it gave up waiting or was
    // cancelled.
    bool waitForData(bool silent);

    // Reads (each empties its list first). Failures are in m_error and m_errorCode.
    QList<CycleballLeague> *getLeagues();
    QList<CycleballTeam> getTeams();
    KesuDBList<Club> *getClubs(QList<CycleballGym> *gyms);
    CycleballMatchday *getMatchday(int number, bool silent);
    // Match days from 1 on, until the first failed or empty one, at most maxMatchdays.
    QList<CycleballMatchday> &getMatchdays(bool silent);
    static constexpr int maxMatchdays = 200;
    // Adds the competitions' clubs and gyms to the service's lists, read anew; true when
    // some are new. A failed read is told to the user and leaves its text in m_error.
    bool mergeClubsAndGyms(TuMoDB *db, const QList<int> &clubIds, const KesuDBList<TuMoLocationData> &venues,
                           int existing, int added);

    // The league's schedule as rows "day, position in the day, match, team A, team B".
    // Games the service gives no number are left out, and the user is told which.
    bool getMatchPlan(QList<QStringList> &rows);
    // Tells the user what the last reads left out (m_notices), if anything.
    void tellNotices();

    // Sends one game's result. Waiting (async false): true when the service took it; a
    // time-out is a failure.
    bool sendMatchResult(const CycleballGame &game, int matchday, const QString &pin, bool async);

    // Exchange files.
    QString generateRBO_Club() const;
    QString generateRBO_Location() const;
    QString generateEdb(TuMoCompetition &competition) const;
    QString generateRbt(TuMoCompetition &competition, int n) const;
    static QString fixedWidth(const QString &value, int width);
    static QString orStar(const QString &value);

    // Checks and export.
    static bool checkParameters(const CycleballParameters &p, QWidget *parent, bool silent);
    static QString leagueUrl(const CycleballParameters &p);
    static bool checkTeamNames(const TuMoCompetition &competition, QString &message, QString &details);
    bool checkExport(TuMoDB *db, const QList<int> &ids);
    static void collectClubIds(const TuMoCompetition &competition, QList<int> &ids);
    static void collectVenues(const TuMoCompetition &competition, KesuDBList<TuMoLocationData> &venues);
    bool exportCompetitions(TuMoDB *db, const QList<int> &ids);
    bool exportCompetition(const TuMoCompetition &competition);

    // The longest a wait lasts: long enough for every retry of the request queue. Tests
    // may set it (0 puts back the computed one).
    static int waitLimitMs();
    static void setWaitLimitMs(int ms);

    // The client's state, read and set by its users.
    std::unique_ptr<QWidget> m_waitWindow;
    bool m_done = false;
    QString m_error;
    int m_errorCode = 0;
    QUrl m_url;
    QString m_leagueOid;
    QPointer<CycleballDialog> m_dialog;
    // The window of the client's dialogs; it may close while the client waits.
    QPointer<QWidget> m_parent;
    QString m_data;
    QList<CycleballTeam> m_teams;
    QList<CycleballLeague> m_leagues;
    KesuDBList<Club> m_clubs;
    QList<CycleballGym> m_gyms;
    QString m_nation = QStringLiteral("GER");
    CycleballMatchday m_matchday;
    QList<CycleballMatchday> m_matchdays;
    // Lines for the user about what a read left out (games without a number).
    QStringList m_notices;

signals:
    void error(QString text);

public slots:
    void dataFromHttp(QNetworkReply *reply = nullptr);
    void processSendMatchResponse(QNetworkReply *reply);

public:
    void processFederationPage();
    void processCompetitionPage();
    void processTeamsPage();
    void processMatchdayPage();
    void processClubPage();

private:
    using Processor = void (Vandor::*)();
    // Queues a GET of `address`, or with `putBody` a PUT of `request`, whose reply goes to
    // dataFromHttp(); a request that cannot be queued is answered at once with an error.
    void sendRequest(const QNetworkRequest &request, const QByteArray *putBody);
    void read(const QString &path, Processor processor, bool silent);
    // A federation or league choice: the request whose reply fills the selection dialog,
    // the modal dialog and the clean-up. The value chosen; empty, with "manuell
    // abgebrochen" in m_error, when none was.
    QString choose(const QString &waitingText, const QUrl &address, Processor processor);
    bool writeFile(const QString &path, const QString &text, QStringList &failures);
    // Gives the request whose answer is awaited up in the engine (its answer would be
    // dropped as late anyway).
    void giveUpRequest();
    // A reply taken as a success whose body the read cannot use: the read has failed with
    // `failure`. A failed request keeps its own text.
    void refuseBody(const QString &failure);
    // The text with every PIN this client has sent masked.
    QString masked(const QString &text) const;

    Processor m_processor = nullptr;
    // The mark of the request whose reply is awaited; 0 when none.
    quint64 m_ticket = 0;
    // Its ID in the engine that queued it, to give it up there.
    quint64 m_requestId = 0;
    QPointer<HttpEngine> m_requestEngine;
    // The PINs sent by this client, in memory only.
    QStringList m_pins;
    // The wait under way, which the reply ends.
    WebWait *m_wait = nullptr;
};

#endif // VANDOR_H
