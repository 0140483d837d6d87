#include "busycore.h"
#include "craftedimage.h"
#include "craftedpng.h"
#include "filehelpers.h"
#include "imagereader.h"
#include "picturebudget.h"
#include "picturehash.h"
#include "pictureworker.h"
#include "standinworker.h"
#include "tumocoretest.h"

#include <QBuffer>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

class TestImageReader : public QObject
{
    Q_OBJECT

private slots:
    void onlyPicturesWithinTheCapAreDecoded_data();
    void onlyPicturesWithinTheCapAreDecoded();
    void onlyRegularFilesAreRead_data();
    void onlyRegularFilesAreRead();
    void aRefusalIsLoggedWhereAPictureIsOnlyShown();
    void aPictureIsDecodedOnce();
    void aCameraPhotoIsDecodedAtAReducedScale_data();
    void aCameraPhotoIsDecodedAtAReducedScale();
    void aCostlyPictureIsEndedAtTheWorkersBound_data();
    void aCostlyPictureIsEndedAtTheWorkersBound();
    void aPictureBeyondTheWorkersMemoryIsEnded();
    void aPictureShownAgainIsNotDecodedAgain();
    void aBrokenWorkerIsNoPicture_data();
    void aBrokenWorkerIsNoPicture();
    void anIdleWorkerKilledFromOutsideCostsNoPicture_data();
    void anIdleWorkerKilledFromOutsideCostsNoPicture();
    void aWorkerKilledUnderAPictureCostsItASecondTry_data();
    void aWorkerKilledUnderAPictureCostsItASecondTry();
    void aBusyMachineTakesLongerButJudgesAlike();
    void aWorkerRunByAWrapperIsWaitedForWhileItsChildWorks();
    void theWorkerEndsWithTheProgram();
    void aPictureAtTheCapIsKept();
    void picturesAreKeptByTheirSha256();
    void aDeepPictureIsHandedOverAtEightBitsAChannel_data();
    void aDeepPictureIsHandedOverAtEightBitsAChannel();
    void theWorkerFitsAndEncodesAPicture_data();
    void theWorkerFitsAndEncodesAPicture();
    void aPngWhoseEndIsCutIsTakenInAsAWholePngOfItsPixels_data();
    void aPngWhoseEndIsCutIsTakenInAsAWholePngOfItsPixels();
    void everyKindOfPngIsTakenInAndShownAsItsPixels_data();
    void everyKindOfPngIsTakenInAndShownAsItsPixels();
    void aPictureReadAfterALargerOneHoldsNoneOfIt();
    void aPngWhoseImageDataDoNotCheckIsNoPicture_data();
    void aPngWhoseImageDataDoNotCheckIsNoPicture();
    void aBudgetEndsAPictureUnjudged();
    void theWorkerOutlivesTheThreadThatStartedIt();

private:
    // Runs a picture through another worker program, then the build's one again.
};

Q_DECLARE_METATYPE(ImageReader::Status)

namespace {

// A picture no test has shown before: the reader keeps what it decoded.
QByteArray freshPicture()
{
    static int height = 0;
    return crafted::picture(23, ++height);
}

} // namespace

void TestImageReader::onlyPicturesWithinTheCapAreDecoded_data()
{
    const int cap = ImageReader::maxSide;
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<ImageReader::Status>("status");
    QTest::addColumn<QSize>("size"); // as the header claims it

    QTest::newRow("png") << crafted::picture(40, 30) << ImageReader::Ok << QSize(40, 30);
    QTest::newRow("jpeg") << crafted::picture(16, 8, "JPEG") << ImageReader::Ok << QSize(16, 8);
    QTest::newRow("bmp") << crafted::picture(3, 5, "BMP") << ImageReader::Ok << QSize(3, 5);
    QTest::newRow("gif") << crafted::gifClaiming(1, 1) << ImageReader::Ok << QSize(1, 1);
    QTest::newRow("as wide as the cap") << crafted::picture(cap, 1) << ImageReader::Ok << QSize(cap, 1);
    QTest::newRow("as high as the cap") << crafted::picture(1, cap) << ImageReader::Ok << QSize(1, cap);
    QTest::newRow("a pixel wider") << crafted::pngClaiming(cap + 1, 1) << ImageReader::TooLarge << QSize(cap + 1, 1);
    QTest::newRow("a pixel higher") << crafted::pngClaiming(1, cap + 1) << ImageReader::TooLarge << QSize(1, cap + 1);
    QTest::newRow("png of 20000 x 20000") << crafted::pngClaiming(20000, 20000) << ImageReader::TooLarge
                                          << QSize(20000, 20000);
    QTest::newRow("png of 100000 x 100000") << crafted::pngClaiming(100000, 100000) << ImageReader::TooLarge
                                            << QSize(100000, 100000);
    // A JPEG is decoded at an eighth of its size at the least.
    QTest::newRow("jpeg of 40000 x 40000") << crafted::jpegClaiming(40000, 40000) << ImageReader::TooLarge
                                           << QSize(40000, 40000);
    QTest::newRow("gif of 20000 x 20000") << crafted::gifClaiming(20000, 20000) << ImageReader::TooLarge
                                          << QSize(20000, 20000);
    // Qt's reader tells the size of the first frame, but paints it onto the whole screen.
    QTest::newRow("gif frame of 1 x 1 on a screen of 10000 x 20000")
        << crafted::gifClaiming(10000, 20000, 1, 1) << ImageReader::TooLarge << QSize(10000, 20000);
    QTest::newRow("gif frame of 1 x 1 on a screen of 4096 x 4096")
        << crafted::gifClaiming(4096, 4096, 1, 1) << ImageReader::Ok << QSize(4096, 4096);
    QTest::newRow("bmp of 16000 x 16000") << crafted::bmpClaiming(16000, 16000) << ImageReader::TooLarge
                                          << QSize(16000, 16000);
    // Qt's reader of BMP takes no picture beyond 16384 pixels a side.
    QTest::newRow("bmp of 20000 x 20000") << crafted::bmpClaiming(20000, 20000) << ImageReader::NotAPicture << QSize();
    // An icon's directory lists an entry of at most 256 x 256 pixels, but Qt decodes an
    // entry holding a PNG as large as that PNG's own header says.
    QTest::newRow("icon holding a png of 40 x 30") << crafted::icon(crafted::picture(40, 30)) << ImageReader::Ok
                                                   << QSize(40, 30);
    QTest::newRow("icon holding a png of 20000 x 20000")
        << crafted::icon(crafted::pngClaiming(20000, 20000)) << ImageReader::TooLarge << QSize(20000, 20000);
    QTest::newRow("cursor holding a png of 20000 x 20000")
        << crafted::icon(crafted::pngClaiming(20000, 20000), 2) << ImageReader::TooLarge << QSize(20000, 20000);
    // Qt takes an entry into memory at the length the directory lists before it reads it.
    QByteArray beyondTheEnd = crafted::icon(crafted::pngClaiming(20000, 20000));
    crafted::putLittleEndian(beyondTheEnd, 14, 0xffffff00, 4);
    QTest::newRow("icon whose entry claims more than the data hold") << beyondTheEnd << ImageReader::NotAPicture
                                                                     << QSize();
    QByteArray afterTheEnd = crafted::icon(crafted::picture(40, 30));
    crafted::putLittleEndian(afterTheEnd, 18, 0xbbbb, 4);
    QTest::newRow("icon whose entry lies after the end of the data") << afterTheEnd << ImageReader::NotAPicture
                                                                     << QSize();
    QTest::newRow("icon of a bitmap") << crafted::picture(16, 16, "ICO") << ImageReader::Ok << QSize(16, 16);
    // Scans and compressed texts cost what they cost; a small picture of many is no harm.
    QTest::newRow("jpeg of ten scans") << crafted::progressiveJpeg(16, 8) << ImageReader::Ok << QSize(16, 8);
    QTest::newRow("jpeg of 2000 scans") << crafted::progressiveJpeg(16, 8, 2000) << ImageReader::Ok << QSize(16, 8);
    QTest::newRow("png of 40 compressed texts") << crafted::pngWithTexts(40) << ImageReader::Ok << QSize(4, 4);
    // libpng clears a buffer of the length a chunk claims before it reads the chunk: a
    // text after the image data claiming 1.8 GB costs that much when the picture is read.
    QTest::newRow("png whose text claims more than the file holds")
        << crafted::pngWithTextClaiming(0x6f000015) << ImageReader::NotAPicture << QSize();
    QTest::newRow("png whose text before the image data claims more than the file holds")
        << crafted::pngWithTextClaiming(0x6f000015, true) << ImageReader::NotAPicture << QSize();
    QTest::newRow("svg") << crafted::svgLogo(40, 30) << ImageReader::Ok << QSize(40, 30);
    // Compressed SVG is inflated no further than the cap on bytes.
    QTest::newRow("svgz inflating beyond the cap")
        << crafted::gzip(crafted::svg(30, 30, "<!--" + QByteArray(int(ImageReader::maxBytes), ' ') + "-->"))
        << ImageReader::TooManyBytes << QSize();
    // The signature names a PNG, but the header with its size is missing.
    QTest::newRow("png without header") << QByteArray("\x89PNG\r\n\x1a\n", 8) << ImageReader::NotAPicture << QSize();
    QTest::newRow("no picture") << QByteArray("PNG") << ImageReader::NotAPicture << QSize();
    QTest::newRow("empty") << QByteArray() << ImageReader::NoData << QSize();
    QTest::newRow("more bytes than any logo") << QByteArray(int(ImageReader::maxBytes) + 1, 'x')
                                              << ImageReader::TooManyBytes << QSize();
}

void TestImageReader::onlyPicturesWithinTheCapAreDecoded()
{
    QFETCH(QByteArray, data);
    QFETCH(ImageReader::Status, status);
    QFETCH(QSize, size);
    QVERIFY(!data.isNull() || status == ImageReader::NoData);
    ImageReader reader(data);
    QCOMPARE(reader.status(), status);
    QCOMPARE(reader.size(), size);
    const QImage image = reader.read();
    QCOMPARE(reader.status(), status);
    QCOMPARE(image.isNull(), status != ImageReader::Ok);
    if (status == ImageReader::Ok)
        QCOMPARE(image.size(), size);
}

void TestImageReader::onlyRegularFilesAreRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ImageReader::Status>("status");

    QVERIFY(saveWhole(QStringLiteral("logo.png"), crafted::picture(20, 10)));
    QVERIFY(saveWhole(QStringLiteral("riesig.png"), crafted::pngClaiming(20000, 20000)));
    QVERIFY(saveWhole(QStringLiteral("leer.png"), QByteArray()));
    QVERIFY(QDir().mkpath(QStringLiteral("ordner.png")));
    QCOMPARE(::mkfifo("pipe.png", 0600), 0);

    QTest::newRow("picture") << "logo.png" << ImageReader::Ok;
    QTest::newRow("huge picture") << "riesig.png" << ImageReader::TooLarge;
    QTest::newRow("empty file") << "leer.png" << ImageReader::NoData;
    QTest::newRow("missing") << "fehlt.png" << ImageReader::CannotOpen;
    QTest::newRow("folder") << "ordner.png" << ImageReader::CannotOpen;
    // Opened for reading, a pipe without writer would keep the program waiting.
    QTest::newRow("named pipe") << "pipe.png" << ImageReader::CannotOpen;
}

void TestImageReader::onlyRegularFilesAreRead()
{
    QFETCH(QString, name);
    QFETCH(ImageReader::Status, status);
    ImageReader reader(name);
    QCOMPARE(reader.status(), status);
    const QImage image = reader.read();
    QCOMPARE(image.isNull(), status != ImageReader::Ok);
    if (status == ImageReader::Ok)
        QCOMPARE(image.size(), QSize(20, 10));
}

void TestImageReader::aRefusalIsLoggedWhereAPictureIsOnlyShown()
{
    QTest::ignoreMessage(QtDebugMsg, "club logo not shown: larger than 4096 x 4096 pixels (20000 x 20000 pixels)");
    QVERIFY(ImageReader::readData(crafted::pngClaiming(20000, 20000), "club logo").isNull());
    QTest::ignoreMessage(QtDebugMsg, "nation icon not shown: no readable picture");
    QVERIFY(ImageReader::readData("GIF", "nation icon").isNull());
    // No logo at all is nothing to tell.
    QVERIFY(ImageReader::readData(QByteArray(), "club logo").isNull());
    QCOMPARE(ImageReader::readData(crafted::picture(7, 9), "club logo").size(), QSize(7, 9));
    QVERIFY(saveWhole(QStringLiteral("kopf.png"), crafted::picture(5, 6)));
    QCOMPARE(ImageReader::readFile(QStringLiteral("kopf.png"), "header logo").size(), QSize(5, 6));
}

void TestImageReader::aPictureIsDecodedOnce()
{
    ImageReader reader(crafted::picture(4, 4));
    QCOMPARE(reader.read().size(), QSize(4, 4));
    QVERIFY(reader.read().isNull());
}

void TestImageReader::aCameraPhotoIsDecodedAtAReducedScale_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("decoded");

    const QByteArray camera = crafted::photo(6000, 4000);
    // The smallest of a half, a quarter and an eighth that is still as large as shown.
    QTest::newRow("6000 x 4000 as a logo") << camera << QSize(300, 300) << QSize(750, 500);
    QTest::newRow("6000 x 4000 for no size") << camera << QSize() << QSize(3000, 2000);
    QTest::newRow("6000 x 4000 as a picture of 2000 x 2000") << camera << QSize(2000, 2000) << QSize(3000, 2000);
    QTest::newRow("6001 x 4001 for no size") << crafted::photo(6001, 4001) << QSize() << QSize(3000, 2000);
    QTest::newRow("16000 x 1000 as a page header") << crafted::photo(16000, 1000) << QSize(730, 730)
                                                   << QSize(2000, 125);
    // An eighth of what the header claims: what the data lack is grey.
    QTest::newRow("header claiming 20000 x 15000") << crafted::jpegClaiming(20000, 15000) << QSize(300, 300)
                                                   << QSize(2500, 1875);
}

// A photo as cameras and phones take it, chosen as a logo, is shown and stored scaled
// like any larger logo: libjpeg decodes it at a fraction of its size, within the cap.
void TestImageReader::aCameraPhotoIsDecodedAtAReducedScale()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, shown);
    QFETCH(QSize, decoded);
    QVERIFY(data.size() < ImageReader::maxBytes);
    ImageReader reader(data, shown);
    QCOMPARE(reader.status(), ImageReader::Ok);
    QVERIFY(!ImageReader::withinCap(reader.size()));
    QCOMPARE(reader.read().size(), decoded);
}

void TestImageReader::aCostlyPictureIsEndedAtTheWorkersBound_data()
{
    QTest::addColumn<QByteArray>("data");

    // Each took from 4 to 137 seconds of this machine while the program waited, and was
    // then shown; each within every cap on bytes and pixels.
    QTest::newRow("style rules over deep nesting") << crafted::svgNestedUnderRules(1500, 1000);
    QTest::newRow("thousands of font families") << crafted::svgOfFontFamilies(20000);
    QTest::newRow("jpeg of 3000 scans") << crafted::progressiveJpeg(2048, 2048, 3000);
    QTest::newRow("png of 400 texts of 8 MB") << crafted::pngWithTexts(400, 8000000);
}

// Whatever a picture costs, the worker's processor time ends it; the next picture is
// decoded by a worker started anew.
void TestImageReader::aCostlyPictureIsEndedAtTheWorkersBound()
{
    QFETCH(QByteArray, data);
    QVERIFY(data.size() < ImageReader::maxBytes);
    QVERIFY(ImageReader(freshPicture()).status() == ImageReader::Ok);
    const qint64 worker = PictureWorker::processId();
    QVERIFY(worker > 0);
    QElapsedTimer timer;
    timer.start();
    const ImageReader reader(data);
    qInfo("refused after %lld ms", timer.elapsed());
    QCOMPARE(reader.status(), ImageReader::TooComplex);
    // Far beyond the bound only on a machine many times overloaded.
    QVERIFY(timer.elapsed() < 60000);
    QCOMPARE(ImageReader(freshPicture()).status(), ImageReader::Ok);
    QVERIFY(PictureWorker::processId() != worker);
}

// A progressive JPEG claiming 30000 x 30000 pixels is decoded at an eighth, within the
// cap, but libjpeg holds the coefficients of the whole: 2.7 GB.
void TestImageReader::aPictureBeyondTheWorkersMemoryIsEnded()
{
    if (!PictureWorker::memoryBounded)
        QSKIP("The address sanitizer keeps its own allocator: the worker's memory is not bounded under it");
    ImageReader reader(crafted::progressiveJpegClaiming(30000, 30000));
    QCOMPARE(reader.status(), ImageReader::TooComplex);
    QCOMPARE(ImageReader(freshPicture()).status(), ImageReader::Ok);
}

// A ranking asks for the same logos after every result: the worker decodes each once.
void TestImageReader::aPictureShownAgainIsNotDecodedAgain()
{
    const QByteArray logo = freshPicture();
    const QByteArray another = freshPicture();
    QCOMPARE(ImageReader(logo).status(), ImageReader::Ok);
    standin::useWorker(QStringLiteral("/nonexistent/tumopictures"));
    QCOMPARE(ImageReader(logo).status(), ImageReader::Ok);
    QCOMPARE(ImageReader(another).status(), ImageReader::Unchecked);
    // Shown at another size, a vector picture is drawn anew.
    QCOMPARE(ImageReader(crafted::svgLogo(40, 20), QSize(20, 10)).status(), ImageReader::Unchecked);
    standin::useWorker(QString());
    // Nothing was decided while no worker could be asked.
    QCOMPARE(ImageReader(another).status(), ImageReader::Ok);
}

namespace {

const QByteArray readyMark("RWPT");
const QByteArray acceptedMark("ATPT");

// A reply as a worker sends it: Ok, the declared size, and pixels of that size.
QByteArray replyHeader(int width, int height, QImage::Format format = QImage::Format_ARGB32, int bytesPerPixel = 4)
{
    QByteArray header(56, '\0');
    crafted::putLittleEndian(header, 0, 0x54505250, 4);
    crafted::putLittleEndian(header, 8, quint32(width), 4);
    crafted::putLittleEndian(header, 12, quint32(height), 4);
    crafted::putLittleEndian(header, 16, quint32(width), 4);
    crafted::putLittleEndian(header, 20, quint32(height), 4);
    crafted::putLittleEndian(header, 24, format, 4);
    crafted::putLittleEndian(header, 28, quint32(width * bytesPerPixel), 4);
    return header;
}

// A shell script that notes its process ID in `name`.pid, writes these bytes to its
// standard output, then does `then`.
QString fakeWorker(const QString &name, const QByteArray &bytes, const QByteArray &then)
{
    QByteArray escaped;
    for (const char c : bytes)
        escaped += '\\' + QByteArray::number(quint8(c), 8).rightJustified(3, '0');
    return standin::workerScript(name, "echo $$ > " + name.toLocal8Bit() + ".pid\nprintf '" + escaped + "'\n" + then);
}

// The process ID a fake worker noted, 0 when it noted none (it was not started).
qint64 notedProcess(const QString &program)
{
    QFile file(program + QStringLiteral(".pid"));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLongLong();
}

// Whether a process of the group still runs (one that has ended but is not yet reaped by
// whoever took it over does not).
bool groupRuns(qint64 group)
{
    QDirIterator processes(QStringLiteral("/proc"), QDir::Dirs | QDir::NoDotAndDotDot);
    while (processes.hasNext()) {
        QFile stat(processes.next() + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields.at(2).toLongLong() == group && fields.at(0) != "Z" && fields.at(0) != "X")
            return true;
    }
    return false;
}

// Whether the group is gone within a few seconds: a killed process takes a moment to end.
bool groupEnds(qint64 group)
{
    QElapsedTimer timer;
    timer.start();
    while (groupRuns(group)) {
        if (timer.elapsed() > 10000)
            return false;
        QThread::msleep(20);
    }
    return true;
}

const char *const spin = "while :; do :; done";

} // namespace

void TestImageReader::aBrokenWorkerIsNoPicture_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<ImageReader::Status>("status");
    // Whether the worker is taken for one that cannot run: the next picture is Unchecked
    // at once, and the user is told once.
    QTest::addColumn<bool>("failing");

    const QByteArray ready = readyMark;
    const QByteArray taken = readyMark + acceptedMark;
    QTest::newRow("missing") << "/nonexistent/tumopictures-missing" << ImageReader::Unchecked << true;
    const QString plain = fakeWorker("plain", ready, "sleep 30");
    QFile(plain).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QTest::newRow("not executable") << plain << ImageReader::Unchecked << true;
    QTest::newRow("never ready") << fakeWorker("never-ready", QByteArray(), "exit 0") << ImageReader::Unchecked
                                 << true;
    QTest::newRow("stands still before it is ready")
        << fakeWorker("still-unready", QByteArray(), "exec sleep 60") << ImageReader::Unchecked << true;
    // With a spinning process of its own group beside it.
    QTest::newRow("spins before it is ready")
        << fakeWorker("spins-unready", QByteArray(), QByteArray("(") + spin + ") & " + spin) << ImageReader::Unchecked
        << true;
    QTest::newRow("spins once it is ready") << fakeWorker("spins-ready", ready, spin) << ImageReader::Unchecked << true;
    QTest::newRow("spins under a picture") << fakeWorker("spins-taken", taken, spin) << ImageReader::Unchecked << true;
    // Ended before it took the picture, or making no progress: neither the picture's doing
    // nor a start that failed. A worker stopped (by a debugger, job control, a frozen
    // group) or given no processor time is ended, and the picture tried by a fresh one.
    QTest::newRow("stands still before it takes a picture")
        << fakeWorker("still-ready", ready, "exec sleep 60") << ImageReader::Unfinished << false;
    QTest::newRow("stopped before it takes a picture")
        << fakeWorker("stopped-ready", ready, "kill -STOP $$") << ImageReader::Unfinished << false;
    QTest::newRow("stands still") << fakeWorker("still", taken, "exec sleep 60") << ImageReader::Unfinished << false;
    QTest::newRow("stopped under a picture") << fakeWorker("stopped", taken, "kill -STOP $$")
                                             << ImageReader::Unfinished << false;
    // Its end is not waited for beyond a moment, and then tells nothing of the picture.
    QTest::newRow("closes its socket and goes on")
        << fakeWorker("closes", taken, "exec 0<&- 1>&-; exec sleep 60") << ImageReader::Unfinished << false;
    QTest::newRow("ends when asked") << fakeWorker("ends", ready, "exit 0") << ImageReader::Unfinished << false;
    QTest::newRow("crashes before it takes a picture")
        << fakeWorker("crashes-ready", ready, "kill -SEGV $$") << ImageReader::Unfinished << false;
    QTest::newRow("killed from outside under every picture")
        << fakeWorker("killed", taken, "kill -KILL $$") << ImageReader::Unfinished << false;
    QTest::newRow("terminated from outside under every picture")
        << fakeWorker("terminated", taken, "kill -TERM $$") << ImageReader::Unfinished << false;
    // What the worker does with a picture it took is the picture's.
    QTest::newRow("crashes under a picture") << fakeWorker("crashes", taken, "kill -SEGV $$")
                                             << ImageReader::NotAPicture << false;
    QTest::newRow("aborts under a picture") << fakeWorker("aborts", taken, "kill -ABRT $$") << ImageReader::NotAPicture
                                            << false;
    QTest::newRow("runs out of memory under a picture")
        << fakeWorker("memory", taken, "exit 86") << ImageReader::TooComplex << false;
    QTest::newRow("its processor time runs out under a picture")
        << fakeWorker("processor", taken, "kill -PROF $$") << ImageReader::TooComplex << false;
    QTest::newRow("a picture beyond the cap") << fakeWorker("beyond", taken + replyHeader(5000, 5000), "sleep 30")
                                              << ImageReader::NotAPicture << false;
    QTest::newRow("rows of another width")
        << fakeWorker("rows", taken + replyHeader(10, 10).replace(28, 4, QByteArray("\x2a\0\0\0", 4)), "sleep 30")
        << ImageReader::NotAPicture << false;
    QTest::newRow("a picture of 16 bits a channel")
        << fakeWorker("deep", taken + replyHeader(10, 10, QImage::Format_RGBA64, 8), "sleep 30")
        << ImageReader::NotAPicture << false;
    QTest::newRow("a picture broken off")
        << fakeWorker("broken-off", taken + replyHeader(100, 100) + "pixels", "exit 0") << ImageReader::NotAPicture
        << false;
}

// Whatever the worker does, the program goes on within the worker's bounds, nothing of
// the worker is left running, and a worker of its own decodes the next picture; only what
// a worker did with a picture it took is kept as its verdict.
void TestImageReader::aBrokenWorkerIsNoPicture()
{
    QFETCH(QString, program);
    QFETCH(ImageReader::Status, status);
    QFETCH(bool, failing);
    QVERIFY(!program.isEmpty());
    const QByteArray picture = freshPicture();
    std::atomic<int> notices{0};
    PictureWorker::setUnavailableNotice([&notices] { ++notices; });
    standin::useWorker(program);
    QElapsedTimer timer;
    timer.start();
    ImageReader reader(picture);
    const QImage image = reader.read();
    qInfo("answered after %lld ms", timer.elapsed());
    QCOMPARE(reader.status(), status);
    QVERIFY(image.isNull());
    // Far beyond the bounds only on a machine many times overloaded.
    QVERIFY(timer.elapsed() < 60000);
    const qint64 fake = notedProcess(program);
    if (fake > 0)
        QVERIFY(groupEnds(fake));

    QFile::remove(program + QStringLiteral(".pid"));
    timer.restart();
    const ImageReader next(freshPicture());
    if (failing) {
        QCOMPARE(next.status(), ImageReader::Unchecked);
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(notedProcess(program), 0);
    }
    PictureWorker::setUnavailableNotice(PictureWorker::Notice());
    QCOMPARE(notices.load(), failing ? 1 : 0);
    const qint64 again = notedProcess(program);
    if (again > 0)
        QVERIFY(groupEnds(again));

    standin::useWorker(QString());
    // What says nothing about the picture is not kept: the next worker judges it.
    QCOMPARE(ImageReader(picture).status(), ImageReader::isJudgement(status) ? status : ImageReader::Ok);
    QCOMPARE(ImageReader(freshPicture()).status(), ImageReader::Ok);
}

void TestImageReader::anIdleWorkerKilledFromOutsideCostsNoPicture_data()
{
    QTest::addColumn<int>("signal");
    // Pictures in turn: a kill may meet the request or come before it.
    QTest::addColumn<int>("pictures");
    QTest::newRow("SIGKILL") << int(SIGKILL) << 24;
    QTest::newRow("SIGTERM") << int(SIGTERM) << 24;
    // A debugger, job control or a frozen group: the worker stays, but makes no progress.
    QTest::newRow("SIGSTOP") << int(SIGSTOP) << 6;
}

// The system's out-of-memory killer or a user may end or stop the idle worker at any
// moment: the next picture is decoded by a fresh one, whether its request found the worker
// already gone, on its way out or stopped.
void TestImageReader::anIdleWorkerKilledFromOutsideCostsNoPicture()
{
    QFETCH(int, signal);
    QFETCH(int, pictures);
    for (int n = 0; n < pictures; ++n) {
        QCOMPARE(ImageReader(freshPicture()).status(), ImageReader::Ok);
        const qint64 worker = PictureWorker::processId();
        QVERIFY(worker > 0);
        const QByteArray picture = freshPicture();
        QCOMPARE(::kill(pid_t(worker), signal), 0);
        if (n % 2)
            QThread::usleep(2000);
        ImageReader reader(picture);
        QVERIFY2(reader.status() == ImageReader::Ok, qPrintable(QStringLiteral("picture %1: %2").arg(n).arg(
                                                         ImageReader::statusText(reader.status()))));
        QVERIFY(!reader.read().isNull());
        QVERIFY(PictureWorker::processId() != worker);
        QVERIFY(groupEnds(worker));
    }
}

void TestImageReader::aWorkerKilledUnderAPictureCostsItASecondTry_data()
{
    anIdleWorkerKilledFromOutsideCostsNoPicture_data();
}

void TestImageReader::aWorkerKilledUnderAPictureCostsItASecondTry()
{
    QFETCH(int, signal);
    QCOMPARE(ImageReader(freshPicture()).status(), ImageReader::Ok);
    const qint64 worker = PictureWorker::processId();
    QVERIFY(worker > 0);
    // A picture the worker takes a while over: the coat of arms of a large club.
    const QByteArray arms = crafted::svgCoatOfArms(3000 + signal);
    std::thread killer([worker, signal] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ::kill(pid_t(worker), signal);
    });
    const ImageReader reader(arms);
    killer.join();
    QCOMPARE(reader.status(), ImageReader::Ok);
    QVERIFY(PictureWorker::processId() != worker);
    QVERIFY(groupEnds(worker));
    // Shown again, it is read.
    QCOMPARE(ImageReader(arms).status(), ImageReader::Ok);
}

// A machine that gives the worker a seventh of a processor (a laptop compiling or
// scanning for viruses) makes a picture take seven times as long, and changes nothing
// else: a costly picture is refused for the processor time it took, the small ones after
// it are read, one within its bound is read however long that takes, and the worker is
// never taken for one that does not run.
void TestImageReader::aBusyMachineTakesLongerButJudgesAlike()
{
    const QByteArray spending = standin::spendingWorker(1.8);
    if (spending.isEmpty())
        QSKIP("python3 is needed for a worker of known cost");
    std::atomic<int> notices{0};
    PictureWorker::setUnavailableNotice([&notices] { ++notices; });
    BusyCore busy(6);
    standin::useWorker(standin::workerScript(QStringLiteral("pinned"), busy.pinned(standin::builtWorker())));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(ImageReader(crafted::svgOfFontFamilies(20002)).status(), ImageReader::TooComplex);
    qInfo("a costly picture refused after %lld ms", timer.elapsed());
    for (int n = 0; n < 4; ++n)
        QCOMPARE(ImageReader(freshPicture()).status(), ImageReader::Ok);

    // 1.8 s of the worker's processor time: 12.6 s here.
    standin::useWorker(standin::workerScript(QStringLiteral("pinned-spending"), busy.pinned(spending)));
    timer.restart();
    const ImageReader within(freshPicture());
    qInfo("a picture within its bound read after %lld ms", timer.elapsed());
    QCOMPARE(within.status(), ImageReader::Ok);
    QCOMPARE(within.size(), QSize(100, 100));
    PictureWorker::setUnavailableNotice(PictureWorker::Notice());
    QCOMPARE(notices.load(), 0);
    standin::useWorker(QString());
}

// A worker run by a wrapper that does not hand its process over (a sandbox, a script)
// sleeps while the process it started works: it makes progress all the same. Here the
// wrapper's child spends four seconds before the worker itself is started.
void TestImageReader::aWorkerRunByAWrapperIsWaitedForWhileItsChildWorks()
{
    standin::useWorker(standin::workerScript(QStringLiteral("wrapper"), QByteArray("timeout 4 sh -c '") + spin + "'\n"
                                                                   + standin::builtWorker()));
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(ImageReader(freshPicture()).status(), ImageReader::Ok);
    qInfo("read after %lld ms", timer.elapsed());
    QCOMPARE(ImageReader(freshPicture()).status(), ImageReader::Ok);
    standin::useWorker(QString());
}

// A program that starts a worker (a fake one that spins, with a spinning process beside
// it, and heeds no end of its parent) and then ends normally leaves nothing of it running.
void TestImageReader::theWorkerEndsWithTheProgram()
{
    const QString program = fakeWorker("outlives", QByteArray(), QByteArray("(") + spin + ") & " + spin);
    QProcess user;
    user.start(QStringLiteral(TUMO_PICTURE_USER), {program});
    QVERIFY(user.waitForFinished(60000));
    QCOMPARE(user.exitCode(), 0);
    const qint64 worker = user.readAllStandardOutput().trimmed().toLongLong();
    QVERIFY(worker > 0);
    QCOMPARE(notedProcess(program), worker);
    QVERIFY(groupEnds(worker));
}

// The largest picture within the cap is kept like a logo: shown again, it needs no worker.
void TestImageReader::aPictureAtTheCapIsKept()
{
    const QByteArray largest = crafted::picture(ImageReader::maxSide, ImageReader::maxSide);
    QCOMPARE(ImageReader(largest, QSize()).status(), ImageReader::Ok);
    standin::useWorker(QStringLiteral("/nonexistent/tumopictures"));
    ImageReader again(largest, QSize());
    standin::useWorker(QString());
    QCOMPARE(again.status(), ImageReader::Ok);
    QCOMPARE(again.read().size(), QSize(ImageReader::maxSide, ImageReader::maxSide));
}

// The processor's SHA instructions give Qt's SHA-256 for every length of the last
// blocks, and for a photo's megabytes.
void TestImageReader::picturesAreKeptByTheirSha256()
{
    QByteArray data;
    for (int length = 0; length <= 300; ++length) {
        QCOMPARE(PictureHash::sha256(data).toHex(), PictureHash::portableSha256(data).toHex());
        data += char(length * 37 + 11);
    }
    QCOMPARE(PictureHash::sha256("abc").toHex(),
             QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    const QByteArray photo = crafted::photo(1200, 900);
    QCOMPARE(PictureHash::sha256(photo).toHex(), PictureHash::portableSha256(photo).toHex());
    QCOMPARE(PictureHash::sha256(photo.left(photo.size() - 3)).toHex(),
             PictureHash::portableSha256(photo.left(photo.size() - 3)).toHex());
}

void TestImageReader::aDeepPictureIsHandedOverAtEightBitsAChannel_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("handedOver");
    QTest::newRow("colour of 16 bits a channel") << int(QImage::Format_RGBA64) << int(QImage::Format_ARGB32);
    QTest::newRow("grey of 16 bits") << int(QImage::Format_Grayscale16) << int(QImage::Format_Grayscale8);
}

// A PNG of 16 bits a channel at the cap decodes to 128 MiB; it is handed over, and kept,
// at 8 bits a channel, within the 64 MiB a picture at the cap takes.
void TestImageReader::aDeepPictureIsHandedOverAtEightBitsAChannel()
{
    QFETCH(int, format);
    QFETCH(int, handedOver);
    // Under the address sanitizer the worker decodes many times slower than its bound of
    // processor time was made for: there a picture of a quarter of the pixels.
    const int side = PictureWorker::memoryBounded ? ImageReader::maxSide : ImageReader::maxSide / 2;
    QImage deep(side, side, QImage::Format(format));
    deep.fill(QColor(200, 100, 50, 128));
    const QImage sample = deep.copy(7, 9, 1, 1).convertToFormat(QImage::Format(handedOver));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(deep.save(&buffer, "PNG"));
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    QCOMPARE(QImageReader(&buffer).imageFormat(), QImage::Format(format));
    deep = QImage();
    ImageReader reader(png, QSize());
    QCOMPARE(reader.status(), ImageReader::Ok);
    const QImage image = reader.read();
    QCOMPARE(image.format(), QImage::Format(handedOver));
    QCOMPARE(image.size(), QSize(side, side));
    QVERIFY(image.sizeInBytes() <= 64 * 1024 * 1024);
    QCOMPARE(image.pixel(7, 9), sample.pixel(0, 0));
}

void TestImageReader::theWorkerFitsAndEncodesAPicture_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QSize>("fitted");

    QTest::newRow("wide picture as a logo") << crafted::picture(1000, 500) << QSize(300, 300) << QSize(300, 150);
    QTest::newRow("sliver") << crafted::picture(3000, 2) << QSize(300, 300) << QSize(300, 1);
    QTest::newRow("smaller than shown, kept") << crafted::picture(120, 80) << QSize(300, 300) << QSize(120, 80);
    QTest::newRow("camera photo as a page header") << crafted::photo(6000, 4000) << QSize(730, 730)
                                                   << QSize(730, 486);
    QTest::newRow("vector logo") << crafted::svgLogo(400, 200) << QSize(300, 300) << QSize(300, 150);
}

// A logo shown or stored at 300 x 300 comes back at that size, and as PNG when asked:
// the program scales and encodes nothing itself.
void TestImageReader::theWorkerFitsAndEncodesAPicture()
{
    QFETCH(QByteArray, data);
    QFETCH(QSize, shown);
    QFETCH(QSize, fitted);
    ImageReader::Form form(shown);
    form.fit = true;
    form.png = true;
    ImageReader reader(data, form);
    QCOMPARE(reader.status(), ImageReader::Ok);
    const QByteArray png = reader.png();
    QCOMPARE(reader.read().size(), fitted);
    QVERIFY(png.startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(png, "PNG").size(), fitted);
    QVERIFY(ImageReader(data, shown).png().isEmpty());
}

void TestImageReader::aPngWhoseEndIsCutIsTakenInAsAWholePngOfItsPixels_data()
{
    QTest::addColumn<QByteArray>("png");
    const QImage logo = crafted::logoPicture(64);
    const QByteArray rgb = crafted::encoded(logo.convertToFormat(QImage::Format_RGB32));
    const int imageData = crafted::pngChunksAt(rgb, "IDAT").first();
    const QByteArray transparentColour = rgb.left(imageData)
                                         + crafted::pngChunk("tRNS", QByteArray("\0\x10\0\x20\0\x30", 6))
                                         + rgb.mid(imageData);
    const struct {
        const char *name;
        QByteArray png;
    } kinds[] = {
        {"RGBA", crafted::encoded(logo)},
        {"RGB", rgb},
        {"RGBA of 16 bits a channel", crafted::encoded(logo.convertToFormat(QImage::Format_RGBA64))},
        {"grey", crafted::encoded(logo.convertToFormat(QImage::Format_Grayscale8))},
        {"palette", crafted::encoded(logo.convertToFormat(QImage::Format_Indexed8))},
        {"one bit", crafted::encoded(logo.convertToFormat(QImage::Format_Mono))},
        {"RGB with a transparent colour", transparentColour},
        {"interlaced grey", crafted::interlacedGrey(64, 64)},
    };
    for (const auto &kind : kinds) {
        QVERIFY(!QImage::fromData(kind.png, "PNG").isNull());
        for (const int cut : {8, 12})
            QTest::addRow("%s, last %d bytes cut", kind.name, cut) << kind.png.chopped(cut);
    }
}

// A PNG whose end chunk is cut (or missing), its image data whole, is taken in as a whole
// PNG of its pixels, whatever its kind.
void TestImageReader::aPngWhoseEndIsCutIsTakenInAsAWholePngOfItsPixels()
{
    QFETCH(QByteArray, png);
    ImageReader reader(png, ImageReader::Form::stored());
    QCOMPARE(reader.status(), ImageReader::Ok);
    QCOMPARE(QImage::fromData(reader.png(), "PNG").size(), QSize(64, 64));
}

void TestImageReader::everyKindOfPngIsTakenInAndShownAsItsPixels_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QImage>("pixels"); // as taken in, fitted into 300 x 300
    QTest::addColumn<bool>("asItCame");
    static quint32 seed = 1000;
    for (const auto &kind : crafted::everyPngKind()) {
        const crafted::KindOfPng small = crafted::pngOfKind(kind.second, 37, 23, ++seed);
        QTest::addRow("%s, 37 x 23", kind.first.constData()) << small.png << small.pixels << true;
        // Its end cut, it is written anew from its pixels.
        const crafted::KindOfPng cut = crafted::pngOfKind(kind.second, 37, 23, ++seed);
        QTest::addRow("%s, 37 x 23, its end cut", kind.first.constData()) << cut.png.chopped(12) << cut.pixels << false;
        if (kind.second.interlaced)
            continue;
        // Larger than the club view keeps, it is stored fitted.
        const crafted::KindOfPng large = crafted::pngOfKind(kind.second, 400, 300, ++seed);
        QTest::addRow("%s, 400 x 300", kind.first.constData())
            << large.png << crafted::fittedAsTheWorkerFitsIt(large.pixels, QSize(300, 300)) << false;
    }
}

// Whatever its kind, a PNG taken in gives the pixels its samples hold, and so does the PNG
// stored of it when a view shows it: a whole one within 300 x 300 is stored as it came,
// any other as the PNG of what the worker read, fitted into 300 x 300.
void TestImageReader::everyKindOfPngIsTakenInAndShownAsItsPixels()
{
    QFETCH(QByteArray, png);
    QFETCH(QImage, pixels);
    QFETCH(bool, asItCame);
    ImageReader takenIn(png, ImageReader::Form::stored());
    QCOMPARE(takenIn.status(), ImageReader::Ok);
    const QByteArray stored = takenIn.png();
    QCOMPARE(takenIn.read(), pixels);
    QCOMPARE(stored == png, asItCame);
    ImageReader shown(stored, ImageReader::Form::fittedInto());
    QCOMPARE(shown.read().convertToFormat(pixels.format()), pixels);
}

// The worker hands over no byte of a picture it read before: a 16-bit PNG with a
// transparent colour, which Qt's reader reads into rows a quarter of which it leaves as
// they were, read right after a larger picture of other pixels.
void TestImageReader::aPictureReadAfterALargerOneHoldsNoneOfIt()
{
    for (int round = 0; round < 3; ++round) {
        QImage larger(800, 600, QImage::Format_RGB32);
        larger.fill(QColor(250, 10, 200 + round));
        QVERIFY(ImageReader(crafted::encoded(larger, "JPEG"), QSize()).read().size() == larger.size());
        QVERIFY(ImageReader(crafted::encoded(larger.convertToFormat(QImage::Format_RGBA64)), QSize()).read().size()
                == larger.size());
        const crafted::KindOfPng png = crafted::pngOfKind({2, 16, true, false}, 400, 300, 77 + quint32(round));
        QCOMPARE(ImageReader(png.png, QSize()).read(), png.pixels);
    }
}

void TestImageReader::aPngWhoseImageDataDoNotCheckIsNoPicture_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QImage>("pixels"); // as taken in; null: no picture
    for (const crafted::DamagedPng &png : crafted::damagedPngs())
        QTest::newRow(png.name.constData())
            << png.png << (png.damaged ? QImage() : crafted::fittedAsTheWorkerFitsIt(png.whole.pixels, QSize(300, 300)));
}

// A PNG taken in, from its bytes or from a file, has its image data inflated to their
// end and their Adler-32 compared, whatever its kind, size and the chunks they lie in: a
// stream changed, cut inside its checksum, ending early or never ending is no picture,
// its whole twin in the same chunks is taken. A view does not check what was taken in.
void TestImageReader::aPngWhoseImageDataDoNotCheckIsNoPicture()
{
    QFETCH(QByteArray, png);
    QFETCH(QImage, pixels);
    const ImageReader::Status status = pixels.isNull() ? ImageReader::NotAPicture : ImageReader::Ok;
    ImageReader bytes(png, ImageReader::Form::stored());
    QCOMPARE(bytes.read(), pixels);
    QCOMPARE(bytes.status(), status);
    QVERIFY(saveWhole(QStringLiteral("taken.png"), png));
    ImageReader file(QStringLiteral("taken.png"), ImageReader::Form::stored());
    QCOMPARE(file.status(), status);
    QCOMPARE(file.png().isEmpty(), pixels.isNull());
}

// A picture whose budget runs out or is cancelled while the worker has it is ended with
// the worker, at once, and nothing is kept of it: the next read judges it afresh.
void TestImageReader::aBudgetEndsAPictureUnjudged()
{
    // Not the costly picture of another test, whose verdict is kept.
    const QByteArray costly = crafted::svgOfFontFamilies(20001);
    {
        PictureBudget spent(0);
        QCOMPARE(ImageReader(freshPicture(), ImageReader::Form(), &spent).status(), ImageReader::OverBudget);
    }
    {
        PictureBudget short_(300);
        QElapsedTimer timer;
        timer.start();
        const ImageReader::Status status = ImageReader(costly, ImageReader::Form(), &short_).status();
        qInfo("elapsed %lld status %d", timer.elapsed(), int(status));
        QCOMPARE(status, ImageReader::OverBudget);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }
    {
        PictureBudget budget;
        std::thread canceller([&budget] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            budget.cancel();
        });
        QElapsedTimer timer;
        timer.start();
        const ImageReader reader(costly, ImageReader::Form(), &budget);
        canceller.join();
        QCOMPARE(reader.status(), ImageReader::Cancelled);
        QVERIFY2(timer.elapsed() < 10000, qPrintable(QString::number(timer.elapsed())));
    }
    QCOMPARE(ImageReader(costly).status(), ImageReader::TooComplex);
    QCOMPARE(ImageReader(freshPicture()).status(), ImageReader::Ok);
}

// A reading thread that starts the worker and ends leaves it running for the next picture:
// the kernel ends a worker with the thread it takes for its parent.
void TestImageReader::theWorkerOutlivesTheThreadThatStartedIt()
{
    PictureWorker::stop();
    ImageReader::Status status = ImageReader::Unchecked;
    const QByteArray first = freshPicture();
    std::thread([&] { status = ImageReader(first).status(); }).join();
    QCOMPARE(status, ImageReader::Ok);
    const qint64 worker = PictureWorker::processId();
    QVERIFY(worker > 0);
    QTest::qWait(200);
    QCOMPARE(ImageReader(freshPicture()).status(), ImageReader::Ok);
    QCOMPARE(PictureWorker::processId(), worker);
}

TUMO_CORE_TEST_MAIN(TestImageReader)
#include "tst_imagereader.moc"
