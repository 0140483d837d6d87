// The part of the sound player that needs Qt Multimedia, built as a module of its own and
// loaded at the first sound: linked into the program, Qt Multimedia and the audio
// libraries under it (PulseAudio, the codecs) would be loaded and bound at every start,
// a good part of the time the program takes to show its window.
#include <QSound>
#include <QString>
#include <QtGlobal>

extern "C" Q_DECL_EXPORT void tumoPlaySound(const QString &fileName)
{
    QSound::play(fileName);
}
