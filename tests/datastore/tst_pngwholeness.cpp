#include "craftedimage.h"
#include "pngwholeness.h"
#include "tumocoretest.h"


namespace {

// A grey PNG of that size, interlaced (Adam7), which Qt writes none of: each of the seven
// passes holds its own rows, and a pass without pixels none.
QByteArray interlacedGrey(int width, int height)
{
    QByteArray header(13, '\0');
    crafted::putBigEndian(header, 0, quint32(width), 4);
    crafted::putBigEndian(header, 4, quint32(height), 4);
    header[8] = 8;
    header[12] = 1;
    static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray rows;
    for (const auto &pass : passes) {
        const int columns = width > pass[0] ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const int lines = height > pass[1] ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
        for (int y = 0; columns > 0 && y < lines; ++y) {
            rows += '\0';
            for (int x = 0; x < columns; ++x)
                rows += char(x * 7 + y * 3);
        }
    }
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + crafted::pngChunk("IHDR", header)
           + crafted::pngChunk("IDAT", qCompress(rows).mid(4)) + crafted::pngChunk("IEND", QByteArray());
}

} // namespace

class TestPngWholeness : public QObject
{
    Q_OBJECT

private slots:
    void aPngIsWholeOnlyWhenEveryByteChecks_data();
    void aPngIsWholeOnlyWhenEveryByteChecks();
};

void TestPngWholeness::aPngIsWholeOnlyWhenEveryByteChecks_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("outcome");
    const QByteArray logo = crafted::logo();
    const int firstImageData = crafted::pngChunksAt(logo, "IDAT").first();
    QVERIFY(crafted::pngChunksAt(logo, "IDAT").size() > 1);
    QTest::newRow("whole logo") << logo << int(PngWholeness::Whole);
    QTest::newRow("last 8 bytes cut") << logo.chopped(8) << int(PngWholeness::Flawed);
    QTest::newRow("last 12 bytes cut") << logo.chopped(12) << int(PngWholeness::Flawed);
    QTest::newRow("image data changed under a rewritten CRC") << crafted::pngWithImageDataChanged(logo)
                                                              << int(PngWholeness::Damaged);
    QTest::newRow("Adler-32 wrong under a rewritten CRC") << crafted::pngWithAdlerWrong(logo)
                                                          << int(PngWholeness::Damaged);
    QTest::newRow("CRC of the last image data wrong") << crafted::pngWithLastImageCrcWrong(logo)
                                                      << int(PngWholeness::Flawed);
    QTest::newRow("bytes after the end") << logo + QByteArray("\0\0\0\0IEND", 8) << int(PngWholeness::Flawed);
    QTest::newRow("cut inside the image data") << logo.left(firstImageData + 8 + 3000) << int(PngWholeness::Damaged);
    QTest::newRow("cut inside the last image data chunk's CRC") << logo.chopped(14) << int(PngWholeness::Flawed);

    // Every kind of PNG, by the bytes its header's picture has.
    QTest::newRow("grey") << crafted::encoded(crafted::logoPicture().convertToFormat(QImage::Format_Grayscale8))
                          << int(PngWholeness::Whole);
    QTest::newRow("palette") << crafted::encoded(crafted::logoPicture().convertToFormat(QImage::Format_Indexed8))
                             << int(PngWholeness::Whole);
    QTest::newRow("one bit") << crafted::encoded(crafted::logoPicture().convertToFormat(QImage::Format_Mono))
                             << int(PngWholeness::Whole);
    QTest::newRow("16 bits a channel") << crafted::encoded(crafted::logoPicture().convertToFormat(QImage::Format_RGBA64))
                                       << int(PngWholeness::Whole);
    QVERIFY(!QImage::fromData(interlacedGrey(13, 11), "PNG").isNull());
    QTest::newRow("interlaced, 13 x 11") << interlacedGrey(13, 11) << int(PngWholeness::Whole);
    QTest::newRow("interlaced, 1 x 1") << interlacedGrey(1, 1) << int(PngWholeness::Whole);
    QTest::newRow("image data of 4 x 4 under a header of 4 x 4") << crafted::pngClaiming(4, 4)
                                                                 << int(PngWholeness::Whole);
    QTest::newRow("image data of 4 x 4 under a header of 4 x 3") << crafted::pngClaiming(4, 3)
                                                                 << int(PngWholeness::Damaged);
    QTest::newRow("image data of 4 x 4 under a header of 4 x 5") << crafted::pngClaiming(4, 5)
                                                                 << int(PngWholeness::Damaged);
    QTest::newRow("header claiming 100000 x 100000") << crafted::pngClaiming(100000, 100000)
                                                     << int(PngWholeness::Damaged);
    const QByteArray small = crafted::pngClaiming(4, 4);
    const int end = small.size() - 12;
    QTest::newRow("image data after their end") << small.left(end) + crafted::pngChunk("IDAT", "more") + small.mid(end)
                                                << int(PngWholeness::Flawed);
    const QByteArray text = crafted::pngChunk("tEXt", QByteArray("Title\0RV", 8));
    QTest::newRow("a text before the image data")
        << logo.left(firstImageData) + text + logo.mid(firstImageData) << int(PngWholeness::Whole);
    const int secondImageData = crafted::pngChunksAt(logo, "IDAT").at(1);
    QTest::newRow("a text splitting the image data")
        << logo.left(secondImageData) + text + logo.mid(secondImageData) << int(PngWholeness::Damaged);

    // No PNG at all.
    QTest::newRow("empty") << QByteArray() << int(PngWholeness::Damaged);
    QTest::newRow("signature only") << QByteArray("\x89PNG\r\n\x1a\n", 8) << int(PngWholeness::Damaged);
    QTest::newRow("jpeg") << crafted::picture(20, 20, "JPEG") << int(PngWholeness::Damaged);
    QTest::newRow("signature before a jpeg") << QByteArray("\x89PNG\r\n\x1a\n", 8) + crafted::picture(20, 20, "JPEG")
                                             << int(PngWholeness::Damaged);
}

// Whole is what every reader takes: each chunk with its CRC, the image data inflating to
// just the picture's bytes with their Adler-32, the end chunk last. Where only the frame
// around the pixels is wrong, the pixels are still right (flawed); where the image data do
// not check, they are not to be trusted (damaged).
void TestPngWholeness::aPngIsWholeOnlyWhenEveryByteChecks()
{
    QFETCH(QByteArray, data);
    QFETCH(int, outcome);
    QCOMPARE(int(PngWholeness::check(data)), outcome);
}

TUMO_CORE_TEST_MAIN(TestPngWholeness)
#include "tst_pngwholeness.moc"
