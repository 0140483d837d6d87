#ifndef PELTOCLOCK_H
#define PELTOCLOCK_H

#include <QString>
#include <QWidget>

class LabelButton;
class PeltoClockConfig;
class QLabel;
class QPushButton;
class QTimerEvent;
class QToolButton;

// The match clock of live result entry and of the audience scoreboard. It counts whole
// seconds up from 0 or shows the time left down from a maximum, blinks its colon while it
// runs, stops by itself one second after the maximum and tells its owner when it starts,
// stops, is reset, passes a full minute or is 15 seconds from the end. A clock with
// controls also sounds at full minutes and at the end.
//
// Elapsed time comes from the steady clock (Clock::monotonicMs()), so a match that runs
// across midnight or through a change of the system time keeps its time.
class PeltoClock : public QWidget
{
    Q_OBJECT
    friend class PeltoClockConfig;

public:
    // A display-only clock: no window of its own, writes its time into `label`.
    explicit PeltoClock(QLabel *label);
    // A clock widget; with controls and buttonMode 1 the time display is the start/stop
    // button, with controls and any other mode it has separate buttons.
    PeltoClock(QWidget *parent, bool withControls, int buttonMode);
    ~PeltoClock() override;

    // A file played at the end instead of the minute file; kept only when it exists.
    void setEndSound(const QString &file);

    bool isRunning() const { return timerId >= 0; }
    bool countsDown() const { return countingDown; }
    unsigned int maximumSeconds() const { return maxSeconds; }
    int elapsedSeconds() const { return lastSecs; }
    bool minuteToneOn() const { return minuteTone; }
    bool soundFilesUsed() const { return useWav; }
    // The time as shown, e.g. "4:00" or "4 00" on the first tick of a second.
    QString displayText() const;
    // One tick of the clock, as its 500 ms timer runs it.
    void tick();
    // The setting dialog, once config() has created it.
    PeltoClockConfig *configDialog() const { return configWindow; }

signals:
    void started(int sec);
    void stopped();
    void reseted();
    void minute(int minute);
    void countDown(bool down);
    void maxTime(uint time);
    void Achtung();

public slots:
    void languageChanged();
    void start(int sec = 0);
    void stop();
    void startStop();
    void resetClock();
    void config();
    void setCountDown(bool down);
    void hideToggle(bool hide = true);
    void setMaxTime(uint time);
    void goOn();
    void reset();

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void showTime();
    void stopTicking();
    int currentSeconds() const;
    void sound(int secs, int shown);

    bool minuteTone = false;
    bool useWav = false;
    bool withControls = false;
    bool pressMode = false;
    bool wavAllowed = false;
    qint64 startTime = 0;       // steady-clock milliseconds of elapsed second 0
    QLabel *label = nullptr;    // not owned
    LabelButton *display = nullptr;
    // -1 while the clock stands; -2 while it is being stopped (the time still counts).
    int timerId = -1;
    int lastSecs = 0;
    bool countingDown = false;
    QPushButton *startStopButton = nullptr;
    QPushButton *resetButton = nullptr;
    QToolButton *directionToggle = nullptr;
    PeltoClockConfig *configWindow = nullptr;
    unsigned int maxSeconds = 300;
    QString endSound;
};

#endif // PELTOCLOCK_H
