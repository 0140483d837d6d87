#ifndef RECORDINGSOUNDPLAYER_H
#define RECORDINGSOUNDPLAYER_H

#include "soundplayer.h"

#include <QStringList>

// A player that only notes what would have sounded: a file path, or "beep".
class RecordingSoundPlayer : public SoundPlayer
{
public:
    RecordingSoundPlayer() { SoundPlayer::install(this); }
    ~RecordingSoundPlayer() override { SoundPlayer::install(nullptr); }

    void play(const QString &fileName) override { played << fileName; }
    void beep() override { played << QStringLiteral("beep"); }

    QStringList played;
};

#endif // RECORDINGSOUNDPLAYER_H
