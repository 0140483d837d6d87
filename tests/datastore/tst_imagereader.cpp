#include "craftedimage.h"
#include "filehelpers.h"
#include "imagereader.h"
#include "tumocoretest.h"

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
};

Q_DECLARE_METATYPE(ImageReader::Status)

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
    QTest::newRow("jpeg of 20000 x 20000") << crafted::jpegClaiming(20000, 20000) << ImageReader::TooLarge
                                           << QSize(20000, 20000);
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
    // Each scan of a progressive JPEG is one more pass over the whole picture.
    const int scans = ImageReader::maxScans;
    QTest::newRow("jpeg of ten scans") << crafted::progressiveJpeg(16, 8) << ImageReader::Ok << QSize(16, 8);
    QTest::newRow("jpeg of as many scans as taken") << crafted::progressiveJpeg(16, 8, scans) << ImageReader::Ok
                                                    << QSize(16, 8);
    QTest::newRow("jpeg of a scan more") << crafted::progressiveJpeg(16, 8, scans + 1) << ImageReader::TooComplex
                                         << QSize(16, 8);
    QTest::newRow("jpeg of 2000 scans") << crafted::progressiveJpeg(16, 8, 2000) << ImageReader::TooComplex
                                        << QSize(16, 8);
    // libpng inflates each compressed text while it reads the header.
    const int texts = ImageReader::maxCompressedChunks;
    QTest::newRow("png of as many compressed texts as taken") << crafted::pngWithTexts(texts) << ImageReader::Ok
                                                              << QSize(4, 4);
    QTest::newRow("png of a compressed text more") << crafted::pngWithTexts(texts + 1) << ImageReader::TooComplex
                                                   << QSize();
    // A vector picture is drawn only by the drawer the program installs; the core has none.
    // libpng clears a buffer of the length a chunk claims before it reads the chunk: a
    // text after the image data claiming 1.8 GB costs that much when the picture is read.
    QTest::newRow("png whose text claims more than the file holds")
        << crafted::pngWithTextClaiming(0x6f000015) << ImageReader::NotAPicture << QSize();
    QTest::newRow("svg") << crafted::svgLogo(40, 30) << ImageReader::NotAPicture << QSize();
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

TUMO_CORE_TEST_MAIN(TestImageReader)
#include "tst_imagereader.moc"
