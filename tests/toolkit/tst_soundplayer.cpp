#include "soundplayer.h"
#include "tumotest.h"

#include <QFile>

class TestSoundPlayer : public QObject
{
    Q_OBJECT

private:
    // Whether Qt Multimedia is mapped into this process.
    static bool multimediaLoaded()
    {
        QFile maps(QStringLiteral("/proc/self/maps"));
        return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt5Multimedia");
    }

private slots:
    void missingFileIsLeftOut();
    void qtMultimediaIsLoadedAtTheFirstSound();
};

// A sound file that is not there plays nothing and returns at once (Qt Multimedia could
// wait for it for ever); it does not even load the sound module.
void TestSoundPlayer::missingFileIsLeftOut()
{
    QTest::ignoreMessage(QtWarningMsg, "sound file missing: WAVE/fehlt.wav");
    SoundPlayer::instance()->play(QStringLiteral("WAVE/fehlt.wav"));
    QVERIFY(!multimediaLoaded());
}

// Qt Multimedia and the audio libraries under it are a good part of the program's start;
// they come with the first sound, and the real player finds its module in the build.
void TestSoundPlayer::qtMultimediaIsLoadedAtTheFirstSound()
{
    QVERIFY(!multimediaLoaded());
    QVERIFY(SoundPlayer::canPlayFiles());
    QVERIFY(multimediaLoaded());
}

TUMO_TEST_MAIN(TestSoundPlayer)
#include "tst_soundplayer.moc"
