#include "soundplayer.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace {

using PlayFunction = void (*)(const QString &);

// The sound module's play function, looked up once: beside the program, else where the
// build put it. Without it the program runs silently and says why in the debug log.
PlayFunction playFunction()
{
    static const PlayFunction function = [] {
        const QStringList candidates = {
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(TUMO_SOUND_MODULE_NAME)),
            QStringLiteral(TUMO_SOUND_MODULE_PATH),
        };
        QStringList errors;
        for (const QString &candidate : candidates) {
            QLibrary module(candidate);
            module.setLoadHints(QLibrary::PreventUnloadHint);
            if (auto play = reinterpret_cast<PlayFunction>(module.resolve("tumoPlaySound")))
                return play;
            errors << module.errorString();
        }
        qWarning().noquote() << "no sound module, sounds stay silent:" << errors.join(QStringLiteral("; "));
        return PlayFunction(nullptr);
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
