/*
 * Builds the setting dialog of a PeltoClock and, through friendship, writes its choices straight
 * into the clock's private fields, saving the tone settings with KesuProps. The constructor reads
 * the clock's minute tone, count direction and sound-file permission once, so the dialog shows the
 * state at creation. Set and Set + Start both turn the preset text into elapsed seconds and start
 * the clock from there; Set then stops it again, so the time stands at the chosen value.
 */
#include "peltoclockconfig.h"

#include "kesuicon.h"
#include "kesuprops.h"
#include "peltoclock.h"
#include "touchinput.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtDebug>

PeltoClockConfig::PeltoClockConfig(PeltoClock *clock)
    : QDialog(clock), clock(clock)
{
    setWindowTitle(QStringLiteral("Pelto Qt - ClockSetup"));
    auto *layout = new QVBoxLayout(this);

    auto *row = new QHBoxLayout;
    soundToggle = new QToolButton(this);
    soundToggle->setObjectName(QStringLiteral("soundToggle"));
    soundToggle->setCheckable(true);
    soundToggle->setIcon(kesuIcon(KesuIconSpeaker));
    // Twice the touch size; without touch input an icon that fills the 48 pixel button.
    soundToggle->setIconSize((TouchInput::globalStrut() * 2).expandedTo(QSize(40, 40)));
    soundToggle->setMinimumSize(48, 48);
    soundToggle->setChecked(clock->minuteTone);
    connect(soundToggle, &QToolButton::toggled, this, &PeltoClockConfig::soundToggled);
    row->addWidget(soundToggle);
    row->addSpacing(30);
    row->addStretch();

    presets = new QComboBox(this);
    presets->setObjectName(QStringLiteral("presets"));
    presets->setEditable(true);
    presets->setMinimumContentsLength(5);
    // A count-down is set by the time left, a count-up by the time gone.
    const QString times = clock->countsDown()
        ? QStringLiteral("5:00,4:45,4:30,4:15,4:00,3:30,3:00,2:30,2:00,1:30,1:00,0:30")
        : QStringLiteral("0:00,0:15,0:30,0:45,1:00,1:30,2:00,2:30,3:00,3:30,4:00,4:30");
    presets->addItems(times.split(QLatin1Char(',')));
    row->addWidget(presets);

    auto *buttons = new QVBoxLayout;
    auto *setButton = new QPushButton(tr("Set"), this);
    setButton->setObjectName(QStringLiteral("setButton"));
    auto *startButton = new QPushButton(tr("Set + Start"), this);
    startButton->setObjectName(QStringLiteral("startButton"));
    connect(setButton, &QPushButton::clicked, this, &PeltoClockConfig::setClock);
    connect(startButton, &QPushButton::clicked, this, &PeltoClockConfig::startClock);
    buttons->addWidget(setButton);
    buttons->addWidget(startButton);
    row->addLayout(buttons);
    layout->addLayout(row);

    // The tone group exists only when the clock allows sound files; otherwise toneGroup stays
    // null, which soundToggled() checks.
    if (clock->wavAllowed) {
        toneGroup = new QGroupBox(tr("Minutenton"), this);
        auto *toneLayout = new QHBoxLayout(toneGroup);
        auto *group = new QButtonGroup(toneGroup);
        group->setExclusive(true);
        auto *beep = new QRadioButton(tr("Beep"), toneGroup);
        beep->setObjectName(QStringLiteral("beepButton"));
        auto *wav = new QRadioButton(tr(".wav"), toneGroup);
        wav->setObjectName(QStringLiteral("wavButton"));
        // The ids 0 and 1 are what setMode() receives and stores as ClockUseWav.
        group->addButton(beep, 0);
        group->addButton(wav, 1);
        toneLayout->addWidget(beep);
        toneLayout->addWidget(wav);
        (clock->useWav ? wav : beep)->setChecked(true);
        connect(group, &QButtonGroup::idClicked, this, &PeltoClockConfig::setMode);
        layout->addWidget(toneGroup);
    }

    // Greys out the tone choice when the minute tone is off, and writes the current setting to the
    // store once.
    soundToggled(clock->minuteTone);
}

void PeltoClockConfig::soundToggled(bool on)
{
    clock->minuteTone = on;
    KesuProps::instance()->setInt("ClockSoundOn", on ? 1 : 0);
    if (toneGroup)
        toneGroup->setEnabled(on);
}

void PeltoClockConfig::setMode(int id)
{
    clock->useWav = id != 0;
    KesuProps::instance()->setInt("ClockUseWav", id);
}

void PeltoClockConfig::startClock()
{
    // Text such as "4:30" splits into minutes and seconds: 4 * 60 + 30 gives 270.
    const QStringList parts = presets->currentText().split(QLatin1Char(':'));
    // Parts that are no numbers count 0.
    int t = parts.value(0).trimmed().toInt() * 60;
    if (parts.size() > 1)
        t += parts.at(1).trimmed().toInt();
    qDebug("time= %d", t);
    // Turns time left into elapsed time: with a maximum of 300, "4:30" starts the clock at 30
    // seconds.
    if (clock->countsDown())
        t = int(clock->maximumSeconds()) - t;
    qDebug("time= %d", t);
    clock->start(t);
    close();
}

void PeltoClockConfig::setClock()
{
    // Starting first sets the time and the start signal; the stop right after leaves the clock
    // standing there.
    startClock();
    clock->stop();
}
