/*
 * Runs a match clock that counts seconds up or down towards a maximum and shows the time on a big
 * LabelButton or on a given label. The time comes from the monotonic Clock, measured from
 * startTime. A 500 ms timer only refreshes the text, so late ticks never make the clock drift.
 * showTime renders the text and, on each new second, plays tones, emits minute or Achtung, or
 * stops the clock at its end. timerId holds the state: -1 when stopped, the timer's id while
 * ticking, and stoppingTimer during the refreshes of a stop.
 */
#include "peltoclock.h"

#include "clock.h"
#include "kesuicon.h"
#include "kesuprops.h"
#include "labelbutton.h"
#include "peltoclockconfig.h"
#include "soundplayer.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimerEvent>
#include <QToolButton>
#include <QtDebug>

namespace {
// A value no timer id takes, marking the refreshes inside stopTicking.
const int stoppingTimer = -2;
}

PeltoClock::PeltoClock(QLabel *label)
    : QWidget(nullptr), label(label)
{
    // 5 means five minutes, so a label clock runs to 300 seconds.
    setMaxTime(5);
    reset();
}

PeltoClock::PeltoClock(QWidget *parent, bool withControls, int buttonMode)
    : QWidget(parent), withControls(withControls)
{
    useWav = KesuProps::instance()->getInt("ClockUseWav", 0) != 0;

    auto *grid = new QGridLayout(this);
    display = new LabelButton(this);
    display->setObjectName(QStringLiteral("display"));
    grid->addWidget(display, 0, 1, Qt::AlignHCenter);
    display->setFlat(!(withControls && buttonMode == 1));

    if (withControls && buttonMode == 1) {
        pressMode = true;
        // Here the time button itself starts and stops on press, and its context menu opens the
        // settings.
        connect(display, &QPushButton::pressed, this, &PeltoClock::startStop);
        connect(display, &LabelButton::doubleClicked, this, &PeltoClock::config);
    } else if (withControls) {
        grid->setContentsMargins(5, 5, 5, 5);
        const int w = fontMetrics().horizontalAdvance(QStringLiteral(" 0:00 "));

        auto *settingButton = new QPushButton(this);
        settingButton->setObjectName(QStringLiteral("settingButton"));
        settingButton->setIcon(kesuIcon(KesuIconAlarmClock));
        settingButton->setFocusPolicy(Qt::NoFocus);
        settingButton->setMaximumWidth(w);
        connect(settingButton, &QPushButton::clicked, this, &PeltoClock::config);
        grid->addWidget(settingButton, 0, 2);

        auto *row = new QHBoxLayout;
        startStopButton = new QPushButton(this);
        startStopButton->setObjectName(QStringLiteral("startStopButton"));
        startStopButton->setFocusPolicy(Qt::NoFocus);
        connect(startStopButton, &QPushButton::pressed, this, &PeltoClock::startStop);
        row->addWidget(startStopButton);
        row->addStretch(10);

        directionToggle = new QToolButton(this);
        directionToggle->setObjectName(QStringLiteral("directionToggle"));
        directionToggle->setFocusPolicy(Qt::NoFocus);
        directionToggle->setCheckable(true);
        const int h = startStopButton->sizeHint().height();
        QIcon direction;
        direction.addPixmap(kesuIcon(KesuIconUp).pixmap(h, h), QIcon::Normal, QIcon::On);
        direction.addPixmap(kesuIcon(KesuIconDown).pixmap(h, h), QIcon::Normal, QIcon::Off);
        directionToggle->setIcon(direction);
        directionToggle->setToolTip(tr("Umschalten Uhr hoch-/herunter zählen"));
        // setCountDown checks the toggle again, which emits nothing when its state is unchanged,
        // so the two never loop; the countDown signal passes the choice on.
        connect(directionToggle, &QToolButton::toggled, this, &PeltoClock::setCountDown);
        connect(directionToggle, &QToolButton::toggled, this, &PeltoClock::countDown);
        row->addWidget(directionToggle);
        grid->addLayout(row, 1, 1);

        resetButton = new QPushButton(QStringLiteral("0:00"), this);
        resetButton->setObjectName(QStringLiteral("resetButton"));
        resetButton->setFocusPolicy(Qt::NoFocus);
        resetButton->setMaximumWidth(w);
        connect(resetButton, &QPushButton::clicked, this, &PeltoClock::resetClock);
        grid->addWidget(resetButton, 1, 2);

        // Sound files are allowed only in this layout, and the minute tone follows the
        // ClockSoundOn property.
        wavAllowed = true;
        minuteTone = KesuProps::instance()->getInt("ClockSoundOn", 0) == 1;
        languageChanged();
    } else {
        grid->setContentsMargins(0, 0, 0, 0);
        minuteTone = false;
    }

    setMaxTime(5);
    reset();
}

PeltoClock::~PeltoClock() = default;

void PeltoClock::setEndSound(const QString &file)
{
    if (QFileInfo::exists(file))
        endSound = file;
}

QString PeltoClock::displayText() const
{
    if (label)
        return label->text();
    return display ? display->text() : QString();
}

void PeltoClock::tick()
{
    showTime();
}

void PeltoClock::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == timerId)
        tick();
    else
        QWidget::timerEvent(event);
}

void PeltoClock::languageChanged()
{
    if (!startStopButton)
        return;
    // Once the maximum has been reached the start/stop button is hidden, so the clock cannot go on
    // past its end.
    startStopButton->setVisible(lastSecs < int(maxSeconds));
    if (isRunning()) {
        resetButton->hide();
        startStopButton->setText(tr("Stop"));
    } else if (lastSecs != 0) {
        resetButton->show();
        startStopButton->setText(tr("Weiter"));
    } else {
        startStopButton->setText(tr("Start"));
        resetButton->hide();
    }
}

void PeltoClock::start(int sec)
{
    stopTicking();
    startTime = Clock::instance()->monotonicMs();
    // Moving startTime back makes the elapsed time include the given seconds: start(90) shows 90
    // seconds at once and 91 a second later.
    if (sec > 0)
        startTime -= qint64(sec) * 1000;
    timerId = startTimer(500, Qt::CoarseTimer);
    showTime();
    emit started(sec);
    languageChanged();
}

void PeltoClock::goOn()
{
    start(lastSecs);
}

void PeltoClock::stop()
{
    stopTicking();
    emit stopped();
}

void PeltoClock::startStop()
{
    if (isRunning())
        stop();
    else if (lastSecs != 0)
        goOn();
    else
        start(0);
    languageChanged();
}

void PeltoClock::reset()
{
    // startTime and lastSecs are both reset before showTime, so whether or not the timer still
    // runs, the display shows zero seconds: 0:00, or the maximum when counting down.
    startTime = Clock::instance()->monotonicMs();
    lastSecs = 0;
    showTime();
    stopTicking();
    if (withControls)
        emit reseted();
}

void PeltoClock::resetClock()
{
    if (!isRunning())
        reset();
}

void PeltoClock::hideToggle(bool hide)
{
    if (directionToggle)
        directionToggle->setHidden(hide);
}

void PeltoClock::config()
{
    // The settings window is made once, as a child of the clock, and shown again on later calls.
    if (!configWindow)
        configWindow = new PeltoClockConfig(this);
    configWindow->show();
}

void PeltoClock::setCountDown(bool down)
{
    countingDown = down;
    qDebug("PeltoClock::setCountDown %p", static_cast<void *>(this));
    if (directionToggle)
        directionToggle->setChecked(down);
    showTime();
    if (resetButton) {
        // The reset button shows what a reset would display: the maximum in whole minutes when
        // counting down.
        resetButton->setText(down ? QStringLiteral("%1:00").arg(maxSeconds / 60)
                                  : QStringLiteral("0:00"));
    }
}

// For example, 5 gives 300 seconds, while 90 and 60 are taken as seconds.
void PeltoClock::setMaxTime(uint time)
{
    // Small numbers are minutes, the rest seconds.
    maxSeconds = time < 60 ? time * 60 : time;
    qDebug("maxTime=%d", int(maxSeconds));
    emit maxTime(maxSeconds);
    if (countingDown && resetButton)
        resetButton->setText(QStringLiteral("%1:00").arg(maxSeconds / 60));
}

int PeltoClock::currentSeconds() const
{
    if (timerId == -1)
        return lastSecs;
    const qint64 elapsed = Clock::instance()->monotonicMs() - startTime;
    // Adding 100 ms rounds up the last tenth of a second: 1899 ms elapsed gives 1, and 1900 ms
    // gives 2.
    return int((elapsed + 100) / 1000);
}

void PeltoClock::showTime()
{
    const int secs = currentSeconds();
    // Counting down from 300, at 75 seconds the clock shows 225, that is 3:45.
    const int shown = countingDown ? int(maxSeconds) - secs : secs;
    // The colon blinks: it is missing on the first tick of every new second.
    const char separator = (secs == 0 || secs == lastSecs) ? ':' : ' ';
    const int seconds = shown % 60;
    // Minutes wrap at 60, and negative seconds show as 0, so a countdown past its end shows 0:00:
    // a shown value of -1 gives minute 0 and second 0.
    const QString text = QString::asprintf("%d%c%02d", (shown / 60) % 60, separator,
                                           seconds < 0 ? 0 : seconds);
    if (label)
        label->setText(text);
    else if (display)
        display->setText(text);

    if (secs != lastSecs) {
        if (withControls)
            sound(secs, shown);
        // The clock stops one second after the maximum, at 301 for a maximum of 300.
        if (secs > int(maxSeconds)) {
            lastSecs = secs;
            // While a stop is already under way the caller finishes it (and reports it once).
            if (timerId != stoppingTimer)
                stop();
        } else if (shown % 60 == 0 && (secs / 60) % 60 != 0) {
            // A whole minute of the shown time emits the elapsed minute, except when that minute
            // wraps to 0.
            emit minute((secs / 60) % 60);
        } else if (secs == int(maxSeconds) - 15) {
            // Achtung comes 15 seconds before the maximum, at 285 of 300.
            emit Achtung();
        }
    }
    lastSecs = secs;
}

void PeltoClock::sound(int secs, int shown)
{
    const bool atEnd = secs == int(maxSeconds);
    // Tones sound only on whole minutes of the shown time, and only with the minute tone on or at
    // the maximum itself; counting up to 300, the end tone comes at 300 seconds.
    if (!((minuteTone || atEnd) && shown % 60 == 0 && (secs / 60) % 60 != 0))
        return;
    if (wavAllowed && useWav) {
        // The file is WAVE/<minute>.wav under the current directory, named after the minute of the
        // shown time: counting down, at 240 seconds shown that is WAVE/4.wav; an end sound, if
        // set, replaces it at the end.
        QString file = QDir::currentPath()
                       + QString::asprintf("/%s/%d.wav", "WAVE", (shown / 60) % 60);
        if (atEnd && !endSound.isEmpty())
            file = endSound;
        qDebug() << "Soundfile=" << file;
        SoundPlayer::instance()->play(file);
    } else {
        qDebug("QApplication::beep()");
        SoundPlayer::instance()->beep();
    }
}

void PeltoClock::stopTicking()
{
    if (timerId >= 0) {
        killTimer(timerId);
        // Two refreshes: the first at the time of stopping, the second with a steady colon.
        timerId = stoppingTimer;
        // stoppingTimer keeps currentSeconds reading the clock, while telling showTime not to call
        // stop again, which would run this function once more.
        showTime();
        // With -1, currentSeconds returns lastSecs, which is now the second just shown, so the
        // colon stays steady.
        timerId = -1;
        showTime();
    }
    timerId = -1;
    languageChanged();
}
