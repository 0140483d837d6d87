/*
 * Checks PngWholeness::check, which sorts a byte array into Whole, Flawed or Damaged. The rows
 * start from a logo whose image data span several chunks. Some cut, extend or alter its frame,
 * image data or checksums. Others cover every PNG colour kind and interlacing, headers claiming a
 * size the data do not fill, chunks inserted before or between the image data, crafted damaged
 * sets, and inputs that are no PNG. The single test function compares each outcome as an int.
 */
#include "craftedimage.h"
#include "craftedpng.h"
#include "pngwholeness.h"
#include "tumocoretest.h"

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
    // Rows that split or cut the image data between chunks need the logo to have more than one
    // IDAT.
    QVERIFY(crafted::pngChunksAt(logo, "IDAT").size() > 1);
    QTest::newRow("whole logo") << logo << int(PngWholeness::Whole);
    // The end chunk is 12 bytes (length, type, CRC): cutting 8 leaves only its length and cutting
    // 12 removes it, but every pixel byte is still there, so both are flawed.
    QTest::newRow("last 8 bytes cut") << logo.chopped(8) << int(PngWholeness::Flawed);
    QTest::newRow("last 12 bytes cut") << logo.chopped(12) << int(PngWholeness::Flawed);
    QTest::newRow("image data changed under a rewritten CRC") << crafted::pngWithImageDataChanged(logo)
                                                              << int(PngWholeness::Damaged);
    QTest::newRow("Adler-32 wrong under a rewritten CRC") << crafted::pngWithAdlerWrong(logo)
                                                          << int(PngWholeness::Damaged);
    QTest::newRow("Adler-32 in a chunk of its own") << crafted::pngWithAdlerApart(logo) << int(PngWholeness::Whole);
    QTest::newRow("image data changed, the Adler-32 in a chunk of its own")
        << crafted::pngWithAdlerApart(crafted::pngWithImageDataChanged(logo)) << int(PngWholeness::Damaged);
    QTest::newRow("CRC of the last image data wrong") << crafted::pngWithLastImageCrcWrong(logo)
                                                      << int(PngWholeness::Flawed);
    QTest::newRow("bytes after the end") << logo + QByteArray("\0\0\0\0IEND", 8) << int(PngWholeness::Flawed);
    // Cutting 3000 bytes into the first IDAT's data leaves the stream short, so the pixels
    // themselves are missing.
    QTest::newRow("cut inside the image data") << logo.left(firstImageData + 8 + 3000) << int(PngWholeness::Damaged);
    // 14 bytes is the whole end chunk plus 2 bytes of the last IDAT's CRC: only the frame is
    // broken.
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
    // Confirms that Qt can read the crafted interlaced PNG, so the two rows test a valid file.
    QVERIFY(!QImage::fromData(crafted::interlacedGrey(13, 11), "PNG").isNull());
    QTest::newRow("interlaced, 13 x 11") << crafted::interlacedGrey(13, 11) << int(PngWholeness::Whole);
    // A 1 x 1 interlaced picture leaves most interlace passes empty, which must still count as
    // whole.
    QTest::newRow("interlaced, 1 x 1") << crafted::interlacedGrey(1, 1) << int(PngWholeness::Whole);
    QTest::newRow("image data of 4 x 4 under a header of 4 x 4") << crafted::pngClaiming(4, 4)
                                                                 << int(PngWholeness::Whole);
    // A header one row short or one row long gives a stream that does not inflate to just the
    // picture's bytes, so both are damaged.
    QTest::newRow("image data of 4 x 4 under a header of 4 x 3") << crafted::pngClaiming(4, 3)
                                                                 << int(PngWholeness::Damaged);
    QTest::newRow("image data of 4 x 4 under a header of 4 x 5") << crafted::pngClaiming(4, 5)
                                                                 << int(PngWholeness::Damaged);
    // A claimed 100000 x 100000 picture is far more than the small stream holds.
    QTest::newRow("header claiming 100000 x 100000") << crafted::pngClaiming(100000, 100000)
                                                     << int(PngWholeness::Damaged);
    const QByteArray small = crafted::pngClaiming(4, 4);
    // The end chunk is the last 12 bytes, so the extra IDAT goes in just before it.
    const int end = small.size() - 12;
    // An IDAT after the stream has ended leaves the pixels intact, so the file is flawed.
    QTest::newRow("image data after their end") << small.left(end) + crafted::pngChunk("IDAT", "more") + small.mid(end)
                                                << int(PngWholeness::Flawed);
    const QByteArray text = crafted::pngChunk("tEXt", QByteArray("Title\0RV", 8));
    QTest::newRow("a text before the image data")
        << logo.left(firstImageData) + text + logo.mid(firstImageData) << int(PngWholeness::Whole);
    const int secondImageData = crafted::pngChunksAt(logo, "IDAT").at(1);
    // PNG requires IDAT chunks to follow one another; a chunk between them breaks the image data,
    // so this row is damaged while a text chunk before them is whole.
    QTest::newRow("a text splitting the image data")
        << logo.left(secondImageData) + text + logo.mid(secondImageData) << int(PngWholeness::Damaged);

    // The stream over all its chunks, however they split it, the checksum too.
    for (const crafted::DamagedPng &png : crafted::damagedPngs())
        QTest::newRow(png.name.constData()) << png.png << int(png.damaged ? PngWholeness::Damaged : PngWholeness::Whole);

    // No PNG at all.
    QTest::newRow("empty") << QByteArray() << int(PngWholeness::Damaged);
    // The signature alone, or before JPEG bytes, is no PNG and counts as damaged, as empty input
    // does.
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
    // Both sides are compared as ints, so the enum from check() matches the int column.
    QCOMPARE(int(PngWholeness::check(data)), outcome);
}

TUMO_CORE_TEST_MAIN(TestPngWholeness)
#include "tst_pngwholeness.moc"
