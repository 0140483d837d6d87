#include "soundplayer.h"

#include "modulefunction.h"

#include <QApplication>
#include <QDebug>
#include <QFileInfo>

namespace {

using PlayFunction = void (*)(const QString &);

// The sound module's play function, looked up once. Without the module the program runs
// silently and says why in the debug log.
PlayFunction playFunction()
{
    static const PlayFunction function = [] {
        QString error;
        const auto play = reinterpret_cast<PlayFunction>(
            moduleFunction(QStringLiteral(TUMO_SOUND_MODULE_NAME), QStringLiteral(TUMO_SOUND_MODULE_PATH),
                           "tumoPlaySound", &error));
        if (!play)
            qWarning().noquote() << "no sound module, sounds stay silent:" << error;
        return play;
    }();
    return function;
}

} // namespace

SoundPlayer::~SoundPlayer() = default;

SoundPlayer *SoundPlayer::instance()
{
    static SoundPlayer realPlayer;
    return installedOr(&realPlayer);
}

bool SoundPlayer::canPlayFiles()
{
    return playFunction() != nullptr;
}

void SoundPlayer::play(const QString &fileName)
{
    // Qt Multimedia's sample cache can wait for ever on a file that is not there (a
    // chosen end signal deleted since): such a sound is left out and logged.
    if (!QFileInfo(fileName).isFile()) {
        qWarning().noquote() << "sound file missing:" << fileName;
        return;
    }
    if (PlayFunction play = playFunction())
        play(fileName);
}

void SoundPlayer::beep()
{
    QApplication::beep();
}
