#ifndef SOUNDPLAYER_H
#define SOUNDPLAYER_H

#include "installable.h"

#include <QString>

// Plays the program's tones: a sound file, asynchronously, or the system beep. The real
// player uses Qt Multimedia; tests install one that records what would have sounded.
class SoundPlayer : public Installable<SoundPlayer>
{
public:
    virtual ~SoundPlayer();

    // The installed player; the real one until another is installed.
    static SoundPlayer *instance();

    virtual void play(const QString &fileName);
    virtual void beep();
};

#endif // SOUNDPLAYER_H
