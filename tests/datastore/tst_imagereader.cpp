#include "craftedimage.h"
#include "filehelpers.h"
#include "imagereader.h"
#include "picturebudget.h"
#include "pictureworker.h"
#include "tumocoretest.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <thread>

#include <sys/stat.h>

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
    void theWorkerFitsAndEncodesAPicture_data();
    void theWorkerFitsAndEncodesAPicture();
    void aBudgetEndsAPictureUnjudged();

private:
    // Runs a picture through another worker program, then the build's one again.
    void useWorker(const QString &program);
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

void TestImageReader::useWorker(const QString &program)
{
    PictureWorker::stop();
    if (program.isEmpty())
        qputenv("TUMO_PICTURE_WORKER", TUMO_PICTURE_WORKER_BUILT);
    else
        qputenv("TUMO_PICTURE_WORKER", program.toLocal8Bit());
}

// A ranking asks for the same logos after every result: the worker decodes each once.
void TestImageReader::aPictureShownAgainIsNotDecodedAgain()
{
    const QByteArray logo = freshPicture();
    const QByteArray another = freshPicture();
    QCOMPARE(ImageReader(logo).status(), ImageReader::Ok);
    useWorker(QStringLiteral("/nonexistent/tumopictures"));
    QCOMPARE(ImageReader(logo).status(), ImageReader::Ok);
    QCOMPARE(ImageReader(another).status(), ImageReader::Unchecked);
    // Shown at another size, a vector picture is drawn anew.
    QCOMPARE(ImageReader(crafted::svgLogo(40, 20), QSize(20, 10)).status(), ImageReader::Unchecked);
    useWorker(QString());
    // Nothing was decided while no worker could be asked.
    QCOMPARE(ImageReader(another).status(), ImageReader::Ok);
}

namespace {

// A reply as a worker sends it: Ok, the declared size, and pixels of that size.
QByteArray replyHeader(int width, int height)
{
    QByteArray header(56, '\0');
    crafted::putLittleEndian(header, 0, 0x54505250, 4);
    crafted::putLittleEndian(header, 8, quint32(width), 4);
    crafted::putLittleEndian(header, 12, quint32(height), 4);
    crafted::putLittleEndian(header, 16, quint32(width), 4);
    crafted::putLittleEndian(header, 20, quint32(height), 4);
    crafted::putLittleEndian(header, 24, QImage::Format_ARGB32, 4);
    crafted::putLittleEndian(header, 28, quint32(width * 4), 4);
    return header;
}

// A shell script that writes these bytes to its standard output, then does `then`.
QString fakeWorker(const QString &name, const QByteArray &bytes, const QByteArray &then)
{
    QByteArray escaped;
    for (const char c : bytes)
        escaped += '\\' + QByteArray::number(quint8(c), 8).rightJustified(3, '0');
    QFile script(name);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    script.write("#!/bin/sh\nprintf '" + escaped + "'\n" + then + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return QFileInfo(script).absoluteFilePath();
}

} // namespace

void TestImageReader::aBrokenWorkerIsNoPicture_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<ImageReader::Status>("status");

    const QByteArray ready("RWPT");
    QTest::newRow("missing") << "/nonexistent/tumopictures" << ImageReader::Unchecked;
    QTest::newRow("never ready") << fakeWorker("never-ready", QByteArray(), "exit 0") << ImageReader::Unchecked;
    QTest::newRow("ends when asked") << fakeWorker("ends", ready, "exit 0") << ImageReader::NotAPicture;
    QTest::newRow("crashes when asked") << fakeWorker("crashes", ready, "kill -SEGV $$") << ImageReader::NotAPicture;
    QTest::newRow("a picture beyond the cap") << fakeWorker("beyond", ready + replyHeader(5000, 5000), "sleep 30")
                                              << ImageReader::NotAPicture;
    QTest::newRow("rows of another width")
        << fakeWorker("rows", ready + replyHeader(10, 10).replace(28, 4, QByteArray("\x2a\0\0\0", 4)), "sleep 30")
        << ImageReader::NotAPicture;
    QTest::newRow("a picture broken off") << fakeWorker("broken-off", ready + replyHeader(100, 100) + "pixels", "exit 0")
                                          << ImageReader::NotAPicture;
    // Nothing a worker does waits for seconds: one that stands still is ended.
    QTest::newRow("stands still") << fakeWorker("still", ready, "exec sleep 60") << ImageReader::TooComplex;
}

// Whatever the worker does, the program goes on, and a worker of its own decodes the
// next picture.
void TestImageReader::aBrokenWorkerIsNoPicture()
{
    QFETCH(QString, program);
    QFETCH(ImageReader::Status, status);
    QVERIFY(!program.isEmpty());
    const QByteArray picture = freshPicture();
    useWorker(program);
    QElapsedTimer timer;
    timer.start();
    ImageReader reader(picture);
    const QImage image = reader.read();
    useWorker(QString());
    QCOMPARE(reader.status(), status);
    QVERIFY(image.isNull());
    QVERIFY(timer.elapsed() < 60000);
    QCOMPARE(ImageReader(freshPicture()).status(), ImageReader::Ok);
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

TUMO_CORE_TEST_MAIN(TestImageReader)
#include "tst_imagereader.moc"
