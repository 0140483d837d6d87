#include "soundplayer.h"

#include <QApplication>
#include <QSound>

SoundPlayer::~SoundPlayer() = default;

SoundPlayer *SoundPlayer::instance()
{
    static SoundPlayer realPlayer;
    return installedOr(&realPlayer);
}

void SoundPlayer::play(const QString &fileName)
{
    QSound::play(fileName);
}

void SoundPlayer::beep()
{
    QApplication::beep();
}
