#ifndef CYCLEBALLLIVE_H
#define CYCLEBALLLIVE_H

#include "cycleballrecords.h"
#include "tumomatch.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class TuMoMatchGroup;
class Vandor;

// The live link of one match group to its match day on the results service. Upload mode
// sends every result of the group once and then each result typed in, with the PIN the
// user typed; download mode takes the service's results at once and then every minute.
// The group's n-th group counted over all days belongs to the service's match day n, and
// matches and games are paired by their team names.
//
// The link waits for the service and asks the user while its group editor stays open;
// the editor removes it with WebWait::release(), which ends those waits (the client is
// the link's child) and deletes the link once they have returned. After every wait the
// link looks whether it was released and, if so, returns at once: its group may be gone.
class CycleballLive : public QObject
{
    Q_OBJECT

public:
    explicit CycleballLive(QWidget *parent);
    ~CycleballLive() override;

    bool start(TuMoMatchGroup *group);
    bool sendResult(const TuMoMatch &data, bool silent);
    void dataFromCycleball(const CycleballMatchday &day);
    QHash<int, int> mapMatches(const CycleballMatchday &day, const TuMoMatchGroup *group, bool upload);
    void setupUpload(const CycleballMatchday &day, const TuMoMatchGroup *group);
    void setupDownload(const CycleballMatchday &day, const TuMoMatchGroup *group);

    // A local team name as the service writes it: without a bracketed addition.
    static QString serviceTeamName(const QString &localName);
    // Whether a failed upload's network error means that the service refused the PIN.
    static bool isRefusedPin(int errorCode);

    bool isStarted() const { return m_started; }
    bool isDownloadMode() const { return m_mode == Download; }
    int matchdayNumber() const { return m_matchday; }
    Vandor *client() const { return m_client; }
    static constexpr int pollIntervalMs = 60000;

signals:
    void resultReceived(int row, const QString &text, TuMoMatch::resultType type);
    void bothLost(int row);
    void sendFailed(const QString &error);

public slots:
    bool sendResult(const TuMoMatch &data);
    void pollCycleball();

private:
    enum Mode { NoMode, Upload, Download };

    QPointer<QWidget> m_parent;
    Vandor *m_client = nullptr;
    Mode m_mode = NoMode;
    bool m_started = false;
    int m_matchday = -1;
    QString m_pin; // in memory only, for this link's life
    QHash<int, int> m_map;
};

#endif // CYCLEBALLLIVE_H
