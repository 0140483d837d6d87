#include "soundplayer.h"

#include <QApplication>
#include <QSound>

namespace {
SoundPlayer *installedPlayer = nullptr;
}

SoundPlayer::~SoundPlayer() = default;

SoundPlayer *SoundPlayer::instance()
{
    static SoundPlayer realPlayer;
    return installedPlayer ? installedPlayer : &realPlayer;
}

void SoundPlayer::install(SoundPlayer *player)
{
    installedPlayer = player;
}

void SoundPlayer::play(const QString &fileName)
{
    QSound::play(fileName);
}

void SoundPlayer::beep()
{
    QApplication::beep();
}
