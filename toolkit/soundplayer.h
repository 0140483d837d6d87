#ifndef SOUNDPLAYER_H
#define SOUNDPLAYER_H

#include "installable.h"

#include <QString>

// Plays the program's tones: a sound file, asynchronously, or the system beep. The real
// player plays files through Qt Multimedia in a module loaded at the first sound; tests
// install one that records what would have sounded.
class SoundPlayer : public Installable<SoundPlayer>
{
public:
    virtual ~SoundPlayer();

    // The installed player; the real one until another is installed.
    static SoundPlayer *instance();

    // Whether the real player found its sound module (loading it when not yet done).
    static bool canPlayFiles();

    virtual void play(const QString &fileName);
    virtual void beep();
};

#endif // SOUNDPLAYER_H
