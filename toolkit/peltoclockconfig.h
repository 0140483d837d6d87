#ifndef PELTOCLOCKCONFIG_H
#define PELTOCLOCKCONFIG_H

#include <QDialog>

class PeltoClock;
class QComboBox;
class QGroupBox;
class QToolButton;

// The small setting dialog of a match clock: preset times to set (and start) the clock
// at, the minute tone on or off, and the tone as beep or sound file. The tone settings
// are kept in the property store of the open database.
class PeltoClockConfig : public QDialog
{
    Q_OBJECT

public:
    explicit PeltoClockConfig(PeltoClock *clock);

    QComboBox *presetBox() const { return presets; }
    QGroupBox *toneBox() const { return toneGroup; }
    QToolButton *soundButton() const { return soundToggle; }

public slots:
    void soundToggled(bool on);
    void setClock();
    void startClock();
    void setMode(int id);

private:
    PeltoClock *clock;
    QComboBox *presets;
    QGroupBox *toneGroup = nullptr;
    QToolButton *soundToggle;
};

#endif // PELTOCLOCKCONFIG_H
