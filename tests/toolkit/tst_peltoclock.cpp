/*
 * Tests PeltoClock, a start/stop clock that counts up or down to a maximum, together with its
 * PeltoClockConfig dialog and the LabelButton display. Time comes from a FakeClock that the tests
 * advance by hand before each tick(), so every second boundary is reached exactly. Sounds go to a
 * RecordingSoundPlayer, whose played list names each tone or file. The minute-tone and sound-file
 * settings live in KesuProps, backed by the database opened in initTestCase, and a clock reads
 * them when it is built. The clock moves through start, stop, reset and resetClock, and its
 * start/stop and reset buttons follow that state.
 */
#include "kesudb.h"
#include "kesuprops.h"
#include "labelbutton.h"
#include "peltoclock.h"
#include "peltoclockconfig.h"
#include "recordingsoundplayer.h"
#include "tumotest.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

class TestPeltoClock : public QObject
{
    Q_OBJECT

private:
    // The database stays open for the whole run so KesuProps can store the clock settings.
    KesuDB db;

    // Runs the clock's 500 ms ticks until `ms` have passed since its start.
    static void runUntil(PeltoClock &clock, FakeClock &time, qint64 &elapsed, qint64 ms)
    {
        while (elapsed < ms) {
            time.advance(500);
            elapsed += 500;
            clock.tick();
        }
    }
    // Finds a push button by object name, or returns null if the clock has none by that name.
    static QPushButton *button(PeltoClock &clock, const char *name)
    {
        return clock.findChild<QPushButton *>(QLatin1String(name));
    }
    // Writes both settings as 1 or 0. Clocks constructed afterwards pick them up.
    void setTone(bool minuteTone, bool wav)
    {
        KesuProps::instance()->setInt("ClockSoundOn", minuteTone ? 1 : 0);
        KesuProps::instance()->setInt("ClockUseWav", wav ? 1 : 0);
    }

private slots:
    void initTestCase();
    void maximumBelowSixtyIsMinutes_data();
    void maximumBelowSixtyIsMinutes();
    void countDownShowsMinutesWarnsAndStops();
    void minuteFilesAndEndSoundAreFromTheWaveFolder();
    void countUpStopsOneSecondAfterTheMaximum();
    void withoutMinuteToneOnlyAFullMinuteEndSounds_data();
    void withoutMinuteToneOnlyAFullMinuteEndSounds();
    void unobservedSecondsGiveNoSignalsButTheStopStays();
    void timeOfDayJumpsDoNotDisturbTheClock();
    void buttonsFollowTheState();
    void resetWhileRunning();
    void negativeStartCountsFromZero();
    void directionToggleSwitchesAndReports();
    void displayOnlyClockWritesItsLabelAndStaysSilent();
    void settingsAreReadByNewClocks();
    void configPresetsSetAndStart();
    void configStoresToneSettings();
    void configWithoutSoundFilesHasNoToneGroup();
    void labelButtonIsBigAndOpensSettings();
};

// QtTest runs initTestCase once before all tests. Opening the database and handing it to KesuProps
// lets setTone and the config dialog store settings.
void TestPeltoClock::initTestCase()
{
    QVERIFY(db.open(QStringLiteral("clock.ldb")));
    KesuProps::instance()->setDB(&db);
}

// Values below 60 count as minutes and are multiplied by 60 (5 → 300, 59 → 3540). Values of 60 and
// above are seconds, and zero stays zero; the count-up row in
// withoutMinuteToneOnlyAFullMinuteEndSounds labels that case as no maximum.
void TestPeltoClock::maximumBelowSixtyIsMinutes_data()
{
    QTest::addColumn<uint>("given");
    QTest::addColumn<uint>("seconds");
    QTest::newRow("5 minutes") << 5u << 300u;
    QTest::newRow("59 minutes") << 59u << 3540u;
    QTest::newRow("60 seconds") << 60u << 60u;
    QTest::newRow("90 seconds") << 90u << 90u;
    QTest::newRow("zero") << 0u << 0u;
}

void TestPeltoClock::maximumBelowSixtyIsMinutes()
{
    QFETCH(uint, given);
    QFETCH(uint, seconds);
    PeltoClock clock(nullptr, true, 0);
    QSignalSpy maxTime(&clock, &PeltoClock::maxTime);
    clock.setMaxTime(given);
    QCOMPARE(clock.maximumSeconds(), seconds);
    QCOMPARE(maxTime.count(), 1);
    // The maxTime signal carries the maximum already converted to seconds.
    QCOMPARE(maxTime.first().first().toUInt(), seconds);
}

// With the default maximum of 300 s, a count-down starts at 5:00 and shows what remains: after
// 59.5 s it reads 4:01 (300 − 59 = 241 s). The minute signal carries the number of full minutes
// elapsed. Achtung fires at 285 s, 15 seconds before the end. The clock stops one second after
// reaching 0 00.
void TestPeltoClock::countDownShowsMinutesWarnsAndStops()
{
    setTone(true, false);
    FakeClock time;
    RecordingSoundPlayer player;
    PeltoClock clock(nullptr, true, 0);
    clock.setCountDown(true);
    QCOMPARE(clock.displayText(), QStringLiteral("5:00"));
    QSignalSpy minute(&clock, &PeltoClock::minute);
    QSignalSpy achtung(&clock, &PeltoClock::Achtung);
    QSignalSpy stopped(&clock, &PeltoClock::stopped);
    QSignalSpy started(&clock, &PeltoClock::started);

    qint64 elapsed = 0;
    // start takes the elapsed second to begin at and reports it in started; here the count begins
    // at 0.
    clock.start(0);
    QCOMPARE(started.count(), 1);
    runUntil(clock, time, elapsed, 59500);
    QCOMPARE(clock.displayText(), QStringLiteral("4:01"));
    QVERIFY(minute.isEmpty());
    runUntil(clock, time, elapsed, 60000);
    QCOMPARE(clock.displayText(), QStringLiteral("4 00")); // first tick of the second
    QCOMPARE(minute.count(), 1);
    QCOMPARE(minute.first().first().toInt(), 1);
    // Half a second after the full minute, the separator is a colon again.
    runUntil(clock, time, elapsed, 60500);
    QCOMPARE(clock.displayText(), QStringLiteral("4:00"));

    runUntil(clock, time, elapsed, 284500);
    QVERIFY(achtung.isEmpty());
    runUntil(clock, time, elapsed, 285000);
    QCOMPARE(achtung.count(), 1);

    runUntil(clock, time, elapsed, 300000);
    QCOMPARE(clock.displayText(), QStringLiteral("0 00"));
    QCOMPARE(minute.last().first().toInt(), 5);
    QCOMPARE(minute.count(), 5);
    QVERIFY(stopped.isEmpty());
    QVERIFY(clock.isRunning());

    runUntil(clock, time, elapsed, 301000);
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!clock.isRunning());
    QCOMPARE(clock.displayText(), QStringLiteral("0:00"));
    // There are five beeps, one with each minute signal at 60, 120, 180, 240 and 300 s. Stopping
    // at 301 s adds none.
    QCOMPARE(player.played, QStringList({"beep", "beep", "beep", "beep", "beep"}));
    // A clock that ran out hides its start button until it is reset.
    QVERIFY(button(clock, "startStopButton")->isHidden());
    QVERIFY(!button(clock, "resetButton")->isHidden());
    // Ticks after the stop emit no further stopped signal.
    runUntil(clock, time, elapsed, 305000);
    QCOMPARE(stopped.count(), 1);
}

// With sound files on, each minute plays WAVE/<remaining minutes>.wav from the current directory:
// 4.wav after the first minute, down to 0.wav at the end.
void TestPeltoClock::minuteFilesAndEndSoundAreFromTheWaveFolder()
{
    setTone(true, true);
    FakeClock time;
    RecordingSoundPlayer player;
    PeltoClock clock(nullptr, true, 0);
    clock.setCountDown(true);
    qint64 elapsed = 0;
    clock.start(0);
    runUntil(clock, time, elapsed, 301000);
    const QString wave = QDir::currentPath() + QStringLiteral("/WAVE/");
    QCOMPARE(player.played, QStringList({wave + "4.wav", wave + "3.wav", wave + "2.wav",
                                         wave + "1.wav", wave + "0.wav"}));

    // A configured end sound replaces the last minute's file; a missing one is ignored.
    QFile ende(QStringLiteral("ENDE.wav"));
    QVERIFY(ende.open(QIODevice::WriteOnly));
    ende.close();
    clock.setEndSound(QStringLiteral("ENDE.wav"));
    clock.setEndSound(QStringLiteral("FEHLT.wav"));
    player.played.clear();
    // The previous run ended at zero, and such a clock needs resetClock before it can run again
    // from 5:00.
    clock.resetClock();
    elapsed = 0;
    clock.start(0);
    runUntil(clock, time, elapsed, 301000);
    QCOMPARE(player.played.size(), 5);
    QCOMPARE(player.played.last(), QStringLiteral("ENDE.wav"));
}

// Counting up to the default 300 s, the display reads 5 00 at the maximum and 5:01 at the stop one
// second later, when elapsedSeconds is 301.
void TestPeltoClock::countUpStopsOneSecondAfterTheMaximum()
{
    setTone(false, false);
    FakeClock time;
    RecordingSoundPlayer player;
    PeltoClock clock(nullptr, true, 0);
    QSignalSpy minute(&clock, &PeltoClock::minute);
    QSignalSpy stopped(&clock, &PeltoClock::stopped);
    qint64 elapsed = 0;
    clock.start(0);
    runUntil(clock, time, elapsed, 300000);
    QCOMPARE(clock.displayText(), QStringLiteral("5 00"));
    QCOMPARE(minute.count(), 5);
    QVERIFY(stopped.isEmpty());
    runUntil(clock, time, elapsed, 301000);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(clock.displayText(), QStringLiteral("5:01"));
    QCOMPARE(clock.elapsedSeconds(), 301);
    // Without the minute tone only the end sounds.
    QCOMPARE(player.played, QStringList({QStringLiteral("beep")}));
}

// Rows give the direction, the maximum (values below 60 are minutes) and the tones expected with
// the minute tone off. The 90 s count-down beeps once at its end, and the 90 s count-up stays
// silent. A count-up to 2 minutes (120 s) beeps once, and with no maximum nothing sounds.
void TestPeltoClock::withoutMinuteToneOnlyAFullMinuteEndSounds_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<uint>("maximum");
    QTest::addColumn<int>("tones");
    QTest::newRow("count-up, 90 s") << false << 90u << 0;
    QTest::newRow("count-down, 90 s") << true << 90u << 1;
    QTest::newRow("count-up, 2 minutes") << false << 2u << 1;
    QTest::newRow("count-up, no maximum") << false << 0u << 0;
}

void TestPeltoClock::withoutMinuteToneOnlyAFullMinuteEndSounds()
{
    QFETCH(bool, down);
    QFETCH(uint, maximum);
    QFETCH(int, tones);
    setTone(false, false);
    FakeClock time;
    RecordingSoundPlayer player;
    PeltoClock clock(nullptr, true, 0);
    clock.setMaxTime(maximum);
    clock.setCountDown(down);
    QSignalSpy stopped(&clock, &PeltoClock::stopped);
    qint64 elapsed = 0;
    clock.start(0);
    // Running to two seconds past the maximum passes the stop at maximum + 1. With no maximum that
    // is 2 s, and one stopped signal is still expected.
    runUntil(clock, time, elapsed, (qint64(clock.maximumSeconds()) + 2) * 1000);
    QCOMPARE(player.played.size(), tones);
    QCOMPARE(stopped.count(), 1);
}

// The jump from 59 s to 62 s in one tick passes 60 s without a tick on it, so neither the minute
// signal nor a tone fires for that minute. The later 400 s jump still passes the 301 s stop, and
// the clock stops.
void TestPeltoClock::unobservedSecondsGiveNoSignalsButTheStopStays()
{
    setTone(true, false);
    FakeClock time;
    RecordingSoundPlayer player;
    PeltoClock clock(nullptr, true, 0);
    QSignalSpy minute(&clock, &PeltoClock::minute);
    QSignalSpy stopped(&clock, &PeltoClock::stopped);
    qint64 elapsed = 0;
    clock.start(0);
    runUntil(clock, time, elapsed, 59000);
    time.advance(3000); // the GUI was blocked over the full minute
    clock.tick();
    QCOMPARE(clock.elapsedSeconds(), 62);
    QVERIFY(minute.isEmpty());
    QVERIFY(player.played.isEmpty());
    time.advance(400000);
    clock.tick();
    QCOMPARE(stopped.count(), 1);
    QVERIFY(!clock.isRunning());
}

// Elapsed time follows advance(), not the wall time. Running across midnight and then setting the
// wall time back with setNow still leaves 46.5 s of ticks showing 46 seconds.
void TestPeltoClock::timeOfDayJumpsDoNotDisturbTheClock()
{
    FakeClock time(QDateTime(QDate(2026, 5, 1), QTime(23, 59, 30)));
    PeltoClock clock(nullptr, true, 0);
    qint64 elapsed = 0;
    clock.start(0);
    runUntil(clock, time, elapsed, 45000); // across midnight
    time.setNow(QDateTime(QDate(2026, 5, 1), QTime(8, 0))); // and the system time set back
    runUntil(clock, time, elapsed, 46500);
    QCOMPARE(clock.elapsedSeconds(), 46);
    QCOMPARE(clock.displayText(), QStringLiteral("0:46"));
}

// The start/stop button reads Start at first, Stop while running and Weiter after a stop. The
// reset button shows only after a stop and hides again after a reset.
void TestPeltoClock::buttonsFollowTheState()
{
    FakeClock time;
    PeltoClock clock(nullptr, true, 0);
    QPushButton *startStop = button(clock, "startStopButton");
    QPushButton *reset = button(clock, "resetButton");
    QCOMPARE(startStop->text(), QStringLiteral("Start"));
    QVERIFY(reset->isHidden());

    QSignalSpy started(&clock, &PeltoClock::started);
    QSignalSpy stopped(&clock, &PeltoClock::stopped);
    QSignalSpy reseted(&clock, &PeltoClock::reseted);
    QTest::mousePress(startStop, Qt::LeftButton);
    QTest::mouseRelease(startStop, Qt::LeftButton);
    QVERIFY(clock.isRunning());
    QCOMPARE(startStop->text(), QStringLiteral("Stop"));
    QVERIFY(reset->isHidden());

    time.advance(12000);
    clock.tick();
    QTest::mousePress(startStop, Qt::LeftButton);
    QTest::mouseRelease(startStop, Qt::LeftButton);
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(startStop->text(), QStringLiteral("Weiter"));
    QVERIFY(!reset->isHidden());
    QCOMPARE(clock.displayText(), QStringLiteral("0:12"));

    // Continue where it stood.
    time.advance(60000);
    QTest::mousePress(startStop, Qt::LeftButton);
    QTest::mouseRelease(startStop, Qt::LeftButton);
    // The 60 s that passed while the clock was stopped are not counted: started reports 12, and
    // three more seconds give 15.
    QCOMPARE(started.last().first().toInt(), 12);
    time.advance(3000);
    clock.tick();
    QCOMPARE(clock.elapsedSeconds(), 15);

    // The clock is stopped first because the reset button is shown only on a stopped clock. The
    // reset emits reseted once and returns text and buttons to their first state.
    clock.stop();
    QTest::mouseClick(reset, Qt::LeftButton);
    QCOMPARE(reseted.count(), 1);
    QCOMPARE(clock.displayText(), QStringLiteral("0:00"));
    QCOMPARE(startStop->text(), QStringLiteral("Start"));
    QVERIFY(reset->isHidden());
}

void TestPeltoClock::resetWhileRunning()
{
    FakeClock time;
    PeltoClock clock(nullptr, true, 0);
    QSignalSpy stopped(&clock, &PeltoClock::stopped);
    QSignalSpy reseted(&clock, &PeltoClock::reseted);
    clock.start(0);
    time.advance(5000);
    clock.tick();
    clock.resetClock(); // left alone while running
    QVERIFY(clock.isRunning());
    QCOMPARE(reseted.count(), 0);
    // reset, unlike resetClock, also stops a running clock. It sets elapsed back to 0 and emits
    // reseted without a stopped signal.
    clock.reset();
    QVERIFY(!clock.isRunning());
    QCOMPARE(clock.elapsedSeconds(), 0);
    QCOMPARE(stopped.count(), 0);
    QCOMPARE(reseted.count(), 1);
}

// A negative start value is passed on in the started signal unchanged, but counting begins at 0,
// so two seconds later elapsed is 2.
void TestPeltoClock::negativeStartCountsFromZero()
{
    FakeClock time;
    PeltoClock clock(nullptr, true, 0);
    QSignalSpy started(&clock, &PeltoClock::started);
    clock.start(-5);
    QCOMPARE(started.first().first().toInt(), -5);
    time.advance(2000);
    clock.tick();
    QCOMPARE(clock.elapsedSeconds(), 2);
}

// Clicking the toggle switches to counting down and reports it with countDown(true). The reset
// button's text shows the time a reset returns to: 5:00 from the default maximum, 4:00 after
// setMaxTime(4), which is read as minutes, and 0:00 when counting up again.
void TestPeltoClock::directionToggleSwitchesAndReports()
{
    PeltoClock clock(nullptr, true, 0);
    auto *toggle = clock.findChild<QToolButton *>(QStringLiteral("directionToggle"));
    QVERIFY(toggle);
    QCOMPARE(toggle->toolTip(), QStringLiteral("Umschalten Uhr hoch-/herunter zählen"));
    QSignalSpy countDown(&clock, &PeltoClock::countDown);
    QTest::mouseClick(toggle, Qt::LeftButton);
    QVERIFY(clock.countsDown());
    QCOMPARE(countDown.count(), 1);
    QCOMPARE(countDown.first().first().toBool(), true);
    QCOMPARE(clock.displayText(), QStringLiteral("5:00"));
    QCOMPARE(button(clock, "resetButton")->text(), QStringLiteral("5:00"));
    clock.setMaxTime(4);
    QCOMPARE(button(clock, "resetButton")->text(), QStringLiteral("4:00"));

    clock.setCountDown(false);
    QVERIFY(!toggle->isChecked());
    QCOMPARE(countDown.last().first().toBool(), false);
    QCOMPARE(clock.displayText(), QStringLiteral("0:00"));
    QCOMPARE(button(clock, "resetButton")->text(), QStringLiteral("0:00"));

    // hideToggle hides the toggle by default and shows it again when passed false.
    clock.hideToggle();
    QVERIFY(toggle->isHidden());
    clock.hideToggle(false);
    QVERIFY(!toggle->isHidden());
}

// A clock built on a QLabel writes its time into that label. After 90.5 s of counting down, the
// label reads 3:30 (300 − 90 = 210 s). With the minute tone on it still plays nothing, and its
// reset emits no reseted.
void TestPeltoClock::displayOnlyClockWritesItsLabelAndStaysSilent()
{
    setTone(true, false);
    FakeClock time;
    RecordingSoundPlayer player;
    QLabel label;
    PeltoClock clock(&label);
    QCOMPARE(clock.maximumSeconds(), 300u);
    QCOMPARE(label.text(), QStringLiteral("0:00"));
    QSignalSpy reseted(&clock, &PeltoClock::reseted);
    QSignalSpy minute(&clock, &PeltoClock::minute);
    clock.setCountDown(true);
    QCOMPARE(label.text(), QStringLiteral("5:00"));
    qint64 elapsed = 0;
    clock.start(0);
    runUntil(clock, time, elapsed, 90500);
    QCOMPARE(label.text(), QStringLiteral("3:30"));
    QCOMPARE(minute.count(), 1);
    clock.reset();
    QVERIFY(player.played.isEmpty());
    QCOMPARE(reseted.count(), 0);
    QVERIFY(!clock.isVisible());
}

// Settings are read when a clock is built, so after setTone(false, false) a new clock reports both
// settings off. A clock given false as its second constructor argument reports the minute tone off
// even with the setting at 1.
void TestPeltoClock::settingsAreReadByNewClocks()
{
    setTone(true, true);
    PeltoClock controlled(nullptr, true, 0);
    QVERIFY(controlled.minuteToneOn());
    QVERIFY(controlled.soundFilesUsed());
    PeltoClock plain(nullptr, false, 0);
    QVERIFY(!plain.minuteToneOn());
    setTone(false, false);
    PeltoClock again(nullptr, true, 0);
    QVERIFY(!again.minuteToneOn());
    QVERIFY(!again.soundFilesUsed());
}

// config opens a non-modal settings dialog with twelve presets. On a count-down clock they run
// from 5:00 down to 0:30 remaining; on a count-up clock they run from 0:00 to 4:30 elapsed.
void TestPeltoClock::configPresetsSetAndStart()
{
    FakeClock time;
    PeltoClock clock(nullptr, true, 0);
    clock.setCountDown(true);
    clock.config();
    PeltoClockConfig *config = clock.configDialog();
    QVERIFY(config);
    QCOMPARE(config->windowTitle(), QStringLiteral("Pelto Qt - ClockSetup"));
    QVERIFY(config->isVisible());
    QVERIFY(!config->isModal());
    QCOMPARE(config->presetBox()->count(), 12);
    QCOMPARE(config->presetBox()->itemText(0), QStringLiteral("5:00"));
    QCOMPARE(config->presetBox()->itemText(11), QStringLiteral("0:30"));

    // "Set + Start" with a remaining time of 4:00 starts at elapsed 60.
    QSignalSpy started(&clock, &PeltoClock::started);
    config->presetBox()->setCurrentText(QStringLiteral("4:00"));
    QTest::mouseClick(config->findChild<QPushButton *>(QStringLiteral("startButton")), Qt::LeftButton);
    QCOMPARE(started.last().first().toInt(), 60);
    QVERIFY(clock.isRunning());
    QVERIFY(!config->isVisible());

    // "Set" with a typed time leaves the clock standing there; start/stop continues.
    clock.config();
    // A second config call reuses the same dialog.
    QCOMPARE(clock.configDialog(), config);
    // The typed 2:3x ends up as 2:00 remaining, which on the 300 s clock is 180 s elapsed.
    // startStop then resumes from 180.
    config->presetBox()->setCurrentText(QStringLiteral("2:3x"));
    QTest::mouseClick(config->findChild<QPushButton *>(QStringLiteral("setButton")), Qt::LeftButton);
    QVERIFY(!clock.isRunning());
    QCOMPARE(clock.elapsedSeconds(), 180);
    QCOMPARE(clock.displayText(), QStringLiteral("2:00"));
    clock.startStop();
    QCOMPARE(started.last().first().toInt(), 180);

    // A count-up clock offers elapsed times.
    PeltoClock up(nullptr, true, 0);
    up.config();
    QCOMPARE(up.configDialog()->presetBox()->itemText(0), QStringLiteral("0:00"));
    QCOMPARE(up.configDialog()->presetBox()->itemText(11), QStringLiteral("4:30"));
}

// With both settings off, the tone group is disabled and the beep option is checked. Each click on
// the sound button toggles the minute tone and writes ClockSoundOn at once. The radio buttons
// switch ClockUseWav between 1 and 0, and the clock follows them straight away.
void TestPeltoClock::configStoresToneSettings()
{
    setTone(false, false);
    PeltoClock clock(nullptr, true, 0);
    clock.config();
    PeltoClockConfig *config = clock.configDialog();
    QVERIFY(config->toneBox());
    QCOMPARE(config->toneBox()->title(), QStringLiteral("Minutenton"));
    QVERIFY(!config->toneBox()->isEnabled());
    QVERIFY(config->findChild<QRadioButton *>(QStringLiteral("beepButton"))->isChecked());

    QTest::mouseClick(config->soundButton(), Qt::LeftButton);
    QVERIFY(clock.minuteToneOn());
    QCOMPARE(KesuProps::instance()->getInt("ClockSoundOn"), 1);
    QVERIFY(config->toneBox()->isEnabled());

    auto *wav = config->findChild<QRadioButton *>(QStringLiteral("wavButton"));
    // Radio buttons take clicks on their circle and text only.
    QTest::mouseClick(wav, Qt::LeftButton, {}, QPoint(5, wav->height() / 2));
    QVERIFY(wav->isChecked());
    QVERIFY(clock.soundFilesUsed());
    QCOMPARE(KesuProps::instance()->getInt("ClockUseWav"), 1);
    auto *beep = config->findChild<QRadioButton *>(QStringLiteral("beepButton"));
    QTest::mouseClick(beep, Qt::LeftButton, {}, QPoint(5, beep->height() / 2));
    QVERIFY(!clock.soundFilesUsed());
    QCOMPARE(KesuProps::instance()->getInt("ClockUseWav"), 0);

    QTest::mouseClick(config->soundButton(), Qt::LeftButton);
    QVERIFY(!clock.minuteToneOn());
    QCOMPARE(KesuProps::instance()->getInt("ClockSoundOn"), 0);
}

// A label-based clock's dialog has no tone group and no group box at all. Its sound button still
// turns the minute tone on and stores it.
void TestPeltoClock::configWithoutSoundFilesHasNoToneGroup()
{
    setTone(false, false);
    QLabel label;
    PeltoClock clock(&label);
    clock.config();
    PeltoClockConfig *config = clock.configDialog();
    QVERIFY(!config->toneBox());
    QVERIFY(!config->findChild<QGroupBox *>());
    QTest::mouseClick(config->soundButton(), Qt::LeftButton);
    QVERIFY(clock.minuteToneOn());
    QCOMPARE(KesuProps::instance()->getInt("ClockSoundOn"), 1);
}

// LabelButton uses a 22 point bold font (weight 75 is Qt 5's Bold) over a 10 point parent, and
// takes no focus. A keyboard context-menu request is accepted and emitted as doubleClicked, so the
// menu key works like a double click.
void TestPeltoClock::labelButtonIsBigAndOpensSettings()
{
    QWidget parent;
    QFont font = parent.font();
    font.setPointSize(10);
    parent.setFont(font);
    LabelButton display(&parent);
    QCOMPARE(display.font().pointSize(), 22);
    QCOMPARE(display.font().weight(), 75);
    QCOMPARE(display.focusPolicy(), Qt::NoFocus);

    QSignalSpy doubleClicked(&display, &LabelButton::doubleClicked);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1));
    QApplication::sendEvent(&display, &menuKey);
    QCOMPARE(doubleClicked.count(), 1);
    QVERIFY(menuKey.isAccepted());

    // On the clock, the setting button opens the dialog.
    PeltoClock clock(nullptr, true, 0);
    QTest::mouseClick(button(clock, "settingButton"), Qt::LeftButton);
    QVERIFY(clock.configDialog());
}

TUMO_TEST_MAIN(TestPeltoClock)
#include "tst_peltoclock.moc"
