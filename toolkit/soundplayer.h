#ifndef SOUNDPLAYER_H
#define SOUNDPLAYER_H

#include <QString>

// Plays the program's tones: a sound file, asynchronously, or the system beep. The real
// player uses Qt Multimedia; tests install one that records what would have sounded.
class SoundPlayer
{
public:
    virtual ~SoundPlayer();

    static SoundPlayer *instance();
    // Installs a player (not owned); nullptr restores the real one.
    static void install(SoundPlayer *player);

    virtual void play(const QString &fileName);
    virtual void beep();
};

#endif // SOUNDPLAYER_H
