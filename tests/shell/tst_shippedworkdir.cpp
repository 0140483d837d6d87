// The working directory as the start command prepares it from the build's shipped files:
// a fresh one holds the languages, the clock's sounds and the game systems; one the user
// already has keeps the user's files; and the end signal plays the shipped horn.
#include "kesuprops.h"
#include "peltoclock.h"
#include "recordingsoundplayer.h"
#include "tumoapplication.h"
#include "tumoproperties.h"
#include "tumotest.h"

#include <QAction>
#include <QDataStream>
#include <QDir>
#include <QMenu>
#include <QProcess>
#include <QSettings>

namespace {

// Prepares `folder` exactly as run.sh does.
bool prepare(const QString &folder)
{
    // Runs the preparing script with the built folder and the target folder, and passes its output
    // through to the test log. Success means it finished within sixty seconds, exited normally and
    // returned code zero.
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral(TUMO_PREPARE_WORKDIR), {QStringLiteral(TUMO_BUILT_WORKDIR), folder});
    return script.waitForFinished(60000) && script.exitStatus() == QProcess::NormalExit
           && script.exitCode() == 0;
}

// Whether the file is a RIFF wave that Qt's sound effects play: uncompressed PCM, 16 bit,
// mono or stereo, 22.05 or 44.1 kHz, with sizes that agree with the file. The reason
// otherwise.
QString waveProblem(const QString &path)
{
    // Returns an empty string for a playable file, or else a short reason. The loop stops at the
    // first data chunk.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read");
    const QByteArray data = file.readAll();
    QDataStream in(data);
    in.setByteOrder(QDataStream::LittleEndian);
    char tag[4];
    quint32 riffSize = 0;
    if (in.readRawData(tag, 4) != 4 || QByteArray(tag, 4) != "RIFF")
        return QStringLiteral("no RIFF");
    in >> riffSize;
    // The RIFF size counts every byte after the tag and this field, so a 1044-byte file must state
    // 1036.
    if (riffSize != quint32(data.size() - 8))
        return QStringLiteral("RIFF size %1 for %2 bytes").arg(riffSize).arg(data.size());
    if (in.readRawData(tag, 4) != 4 || QByteArray(tag, 4) != "WAVE")
        return QStringLiteral("no WAVE");
    bool haveFormat = false;
    // Chunks follow one after another, each as a four-byte id, a 32-bit little-endian size and
    // then the body.
    while (!in.atEnd()) {
        quint32 size = 0;
        if (in.readRawData(tag, 4) != 4)
            return QStringLiteral("cut chunk");
        in >> size;
        const QByteArray id(tag, 4);
        if (id == "fmt ") {
            quint16 format = 0, channels = 0, blockAlign = 0, bits = 0;
            quint32 rate = 0, byteRate = 0;
            in >> format >> channels >> rate >> byteRate >> blockAlign >> bits;
            // Block align and byte rate must follow from the channel count and the rate. For
            // stereo at 44100 Hz this means a block align of 4 and a byte rate of 176400.
            if (format != 1 || bits != 16 || (channels != 1 && channels != 2)
                || (rate != 22050 && rate != 44100) || blockAlign != channels * 2
                || byteRate != rate * blockAlign)
                return QStringLiteral("format %1, %2 channels, %3 Hz, %4 bit")
                    .arg(format).arg(channels).arg(rate).arg(bits);
            // Only sixteen bytes of fmt are read, so any extension is skipped. A size of 18 skips
            // two bytes.
            in.skipRawData(int(size) - 16);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return QStringLiteral("data before format");
            // The data must fit in the bytes after its header, and an empty data chunk is refused.
            if (size == 0 || qint64(size) > data.size() - in.device()->pos())
                return QStringLiteral("data size %1").arg(size);
            return QString();
        } else {
            // Other chunks are skipped along with their padding byte when the size is odd: a size
            // of 5 skips 6.
            in.skipRawData(int(size + (size & 1)));
        }
    }
    // Reached when the file ends without a data chunk.
    return QStringLiteral("no data");
}

QStringList minuteFiles()
{
    QStringList files;
    // Sixteen names, from 0.wav to 15.wav.
    for (int minute = 0; minute <= 15; ++minute)
        files << QStringLiteral("%1.wav").arg(minute);
    return files;
}

} // namespace

class TestShippedWorkDir : public QObject
{
    Q_OBJECT

private slots:
    void freshDirectoryHoldsLanguagesSoundsAndGameSystems();
    void usersOwnFilesAreKept();
    void endSignalPlaysTheShippedHorn();
};

void TestShippedWorkDir::freshDirectoryHoldsLanguagesSoundsAndGameSystems()
{
    // The nested folder does not exist beforehand, so the script has to create it.
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("frisch/TuMo"));
    QVERIFY(prepare(folder));
    const QDir dir(folder);
    for (const QString &language : {QStringLiteral("DE"), QStringLiteral("GB")}) {
        QVERIFY2(dir.exists(language + QStringLiteral("/lang.txt")), qPrintable(language));
        QVERIFY2(dir.exists(language + QStringLiteral("/TuMoHelp.html")), qPrintable(language));
    }

    const QDir wave(dir.filePath(QStringLiteral("WAVE")));
    QStringList sounds = minuteFiles() << QStringLiteral("ENDE.wav");
    QStringList present = wave.entryList(QDir::Files);
    sounds.sort();
    present.sort();
    // The WAVE folder must hold exactly the sixteen minute files and ENDE.wav, nothing more and
    // nothing less.
    QCOMPARE(present, sounds);
    for (const QString &sound : qAsConst(sounds))
        QVERIFY2(waveProblem(wave.filePath(sound)).isEmpty(),
                 qPrintable(sound + QStringLiteral(": ") + waveProblem(wave.filePath(sound))));

    const QDir templates(dir.filePath(QStringLiteral("TUMO_Templates")));
    QCOMPARE(templates.entryList({QStringLiteral("*.csv")}, QDir::Files).size(), 4);
    QCOMPARE(templates.entryList({QStringLiteral("*.lig")}, QDir::Files).size(), 3);
    QCOMPARE(templates.entryList({QStringLiteral("*.tumo")}, QDir::Files).size(), 1);
}

void TestShippedWorkDir::usersOwnFilesAreKept()
{
    // An existing folder that already holds the user's own horn and a template with a shipped
    // file's name, before the script runs.
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("bestehend"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/WAVE")));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/TUMO_Templates")));
    const auto writeFile = [](const QString &path, const QByteArray &content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    };
    const QString ownHorn = folder + QStringLiteral("/WAVE/ENDE.wav");
    const QString ownSystem = folder + QStringLiteral("/TUMO_Templates/Turnier 4 Mannschaften jeder gegen jeden.csv");
    QVERIFY(writeFile(ownHorn, "eigene Hupe"));
    QVERIFY(writeFile(ownSystem, "1;1;2\n"));

    QVERIFY(prepare(folder));
    QFile horn(ownHorn);
    QVERIFY(horn.open(QIODevice::ReadOnly));
    QCOMPARE(horn.readAll(), QByteArray("eigene Hupe"));
    QFile system(ownSystem);
    QVERIFY(system.open(QIODevice::ReadOnly));
    QCOMPARE(system.readAll(), QByteArray("1;1;2\n"));
    // What the user did not have is added.
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/WAVE/4.wav")));
    // Eight is the shipped total of four, three and one templates. The user's file therefore takes
    // the place of the shipped file with that name instead of adding a ninth.
    QCOMPARE(QDir(folder + QStringLiteral("/TUMO_Templates")).entryList(QDir::Files).size(), 8);
}

void TestShippedWorkDir::endSignalPlaysTheShippedHorn()
{
    // The program starts in its working directory; the default end signal is taken from it.
    const QString folder = QDir::current().absoluteFilePath(QStringLiteral("spiel"));
    QVERIFY(prepare(folder));
    // This changes the working directory for the rest of the run. This slot is the last one
    // declared.
    QVERIFY(QDir::setCurrent(folder));
    QCoreApplication::setOrganizationName(QStringLiteral("ZaDe_Revud"));
    QCoreApplication::setApplicationName(QStringLiteral("TuMo"));
    QSettings().setValue(QStringLiteral("LANGUAGE"), QStringLiteral("DE"));
    TuMoApplication app;
    QVERIFY(app.hasDatabase());
    const QString horn = folder + QStringLiteral("/WAVE/ENDE.wav");
    // All three end signals resolve to the shipped horn inside the new working directory.
    QCOMPARE(getEndSignalFile(), horn);
    QCOMPARE(getPauseEndSignalFile(), horn);
    QCOMPARE(getInjuryEndSignalFile(), horn);

    // Each end-signal entry of the settings menu plays its signal before it asks for another.
    RecordingSoundPlayer player;
    for (QAction *entry : app.endSignals()->actions()) {
        // A cancel is queued before each entry, so the file question that follows playback keeps
        // the shipped horn.
        ScriptedPrompter::current()->answerCancel();
        entry->trigger();
    }
    // One play per end-signal entry: the menu holds three.
    QCOMPARE(player.played, (QStringList{horn, horn, horn}));
    QVERIFY2(waveProblem(horn).isEmpty(), qPrintable(waveProblem(horn)));

    // A clock counting two minutes down with spoken minutes: the minute left, then the horn.
    KesuProps::instance()->setInt("ClockSoundOn", 1);
    KesuProps::instance()->setInt("ClockUseWav", 1);
    player.played.clear();
    FakeClock time;
    PeltoClock clock(nullptr, true, 0);
    // A two-minute countdown.
    clock.setMaxTime(2);
    clock.setCountDown(true);
    clock.setEndSound(getEndSignalFile());
    clock.start(0);
    // 242 ticks of 500 ms add up to 121 seconds, one second past the end, so the horn is sure to
    // have sounded.
    for (qint64 elapsed = 0; elapsed < 121000; elapsed += 500) {
        time.advance(500);
        clock.tick();
    }
    // Only 1.wav sounds during the countdown, at one minute left, and then the horn at zero.
    QCOMPARE(player.played, (QStringList{folder + QStringLiteral("/WAVE/1.wav"), horn}));
    QVERIFY2(waveProblem(player.played.first()).isEmpty(), qPrintable(waveProblem(player.played.first())));
}

TUMO_TEST_MAIN(TestShippedWorkDir)
#include "tst_shippedworkdir.moc"
