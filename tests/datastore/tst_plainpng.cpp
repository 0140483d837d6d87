/*
 * Checks PlainPng's direct PNG decode, and the PictureDecoder path that uses it, against Qt's own
 * PNG reader (QImage::fromData). Test PNGs are made by encoding pictures drawn here with a
 * gradient ellipse. Small helpers walk the chunk list and rewrite the image data, either to spoil
 * the zlib Adler-32 under a correct chunk CRC or to add bytes after the stream's end. The tests
 * compare pixels, format and resolution with Qt's reader and check decoding into memory the caller
 * owns. They also check which inputs PlainPng declines and are left to Qt's reader, and the status
 * PictureDecoder reports once image data are checked.
 */
#include "craftedimage.h"
#include "picturedecoder.h"
#include "plainpng.h"
#include "tumocoretest.h"

#include <QLinearGradient>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QImage drawn(const QSize &size, QImage::Format format, int dotsPerMeter)
{
    // The fill plus the gradient's end alpha of 40 give transparent, opaque and partly transparent
    // pixels, so alpha handling is exercised.
    QImage image(size, format);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(200, 30, 60, 255));
    gradient.setColorAt(1, QColor(20, 90, 220, 40));
    painter.setBrush(gradient);
    painter.drawEllipse(QRectF(QPointF(2, 2), size - QSizeF(4, 4)));
    painter.end();
    // The vertical resolution is set 7 dots per metre above the horizontal one, so a decode that
    // swaps the two axes reports a different resolution.
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter + 7);
    return image;
}

// The offset of the first chunk of `type`, -1 when there is none.
int chunkAt(const QByteArray &png, const char *type)
{
    // Starts past the 8-byte signature. Each chunk is a 4-byte big-endian length, a 4-byte type,
    // the data and a 4-byte CRC, so the next one starts at at + 12 + length; an IHDR of length 13
    // at 8 puts the next chunk at 33.
    for (int at = 8; at + 8 <= png.size();) {
        if (png.mid(at + 4, 4) == type)
            return at;
        at += 12 + int(qFromBigEndian<quint32>(png.constData() + at));
    }
    // Reached when fewer than 8 bytes remain for a length and type before the type is found.
    return -1;
}

// The image data's Adler-32 made wrong, with the chunk's CRC made right for it.
QByteArray withWrongAdler(QByteArray png)
{
    // Takes the first IDAT only; the last byte of its data is the last byte of the stream's
    // Adler-32 when that one chunk holds the whole zlib stream.
    const int at = chunkAt(png, "IDAT");
    const int length = int(qFromBigEndian<quint32>(png.constData() + at));
    // XOR with 0x55 always changes the byte, because it flips four of its bits.
    png[at + 8 + length - 1] = char(png.at(at + 8 + length - 1) ^ 0x55);
    // The CRC covers the type and data (length + 4 bytes from at + 4) and sits right after the
    // data. Rewriting it keeps the chunk frame valid, so only the zlib checksum is wrong.
    qToBigEndian<quint32>(crafted::crc32(png.mid(at + 4, length + 4)), png.data() + at + 8 + length);
    return png;
}

// Bytes after the end of the image data's stream, in the chunk that ends it.
QByteArray withBytesAfterTheData(const QByteArray &png)
{
    // The last IDAT is used because that is where the stream ends. The four zero bytes land inside
    // that chunk after the stream, the chunk is rebuilt around the longer data, and everything
    // after the old chunk follows unchanged.
    const int at = crafted::pngChunksAt(png, "IDAT").last();
    const int length = crafted::pngNumberAt(png, at);
    return png.left(at) + crafted::pngChunk("IDAT", png.mid(at + 8, length) + "\0\0\0\0") + png.mid(at + 12 + length);
}

bool samePictures(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        // Compares width * 4 bytes a row: the pixels of the 32-bit formats compared here, without
        // any row padding.
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

} // namespace

class TestPlainPng : public QObject
{
    Q_OBJECT

private slots:
    void aLogoIsDecodedAsQtsReaderDecodesIt_data();
    void aLogoIsDecodedAsQtsReaderDecodesIt();
    void aDeepLogoIsReadAtEightBitsAChannel_data();
    void aDeepLogoIsReadAtEightBitsAChannel();
    void aLogoIsDecodedWhereTheCallerHasRoom();
    void otherPicturesAreLeftToQtsReader_data();
    void otherPicturesAreLeftToQtsReader();
    void imageDataAreCheckedAsTheyAreDecoded_data();
    void imageDataAreCheckedAsTheyAreDecoded();
};

void TestPlainPng::aLogoIsDecodedAsQtsReaderDecodesIt_data()
{
    QTest::addColumn<QImage>("picture");
    // 300 x 300 with alpha, a 301-pixel-wide opaque picture and a single pixel cover the usual
    // size, an odd row width and the smallest picture.
    QTest::newRow("with alpha") << drawn(QSize(300, 300), QImage::Format_ARGB32, 3780);
    QTest::newRow("opaque, odd width") << drawn(QSize(301, 7), QImage::Format_RGB32, 11811);
    QTest::newRow("one pixel") << drawn(QSize(1, 1), QImage::Format_ARGB32, 5000);
}

// The pixels, the format and the resolution Qt's own reader gives, which everything after
// the decode was made for.
void TestPlainPng::aLogoIsDecodedAsQtsReaderDecodesIt()
{
    QFETCH(QImage, picture);
    const QByteArray png = crafted::encoded(picture);
    const QImage byQt = QImage::fromData(png, "PNG");
    const QImage plain = PlainPng::decode(png);
    QVERIFY(!plain.isNull());
    QVERIFY(samePictures(plain, byQt));
    QCOMPARE(plain.dotsPerMeterX(), byQt.dotsPerMeterX());
    QCOMPARE(plain.dotsPerMeterY(), byQt.dotsPerMeterY());
    // The decoder's general path must give the same picture as PlainPng alone and report Ok.
    PictureDecoder decoder(png);
    QVERIFY(samePictures(decoder.read(), byQt));
    QCOMPARE(decoder.status(), ImageReader::Ok);
}

void TestPlainPng::aDeepLogoIsReadAtEightBitsAChannel_data()
{
    QTest::addColumn<int>("deep");
    QTest::addColumn<int>("handedOver");
    QTest::newRow("with alpha") << int(QImage::Format_RGBA64) << int(QImage::Format_ARGB32);
    QTest::newRow("opaque") << int(QImage::Format_RGBX64) << int(QImage::Format_RGB32);
}

// Read straight into 8 bits a channel, with the pixels Qt's reader gives converted to
// them, but for a rounding tie one step apart.
void TestPlainPng::aDeepLogoIsReadAtEightBitsAChannel()
{
    QFETCH(int, deep);
    QFETCH(int, handedOver);
    const QByteArray png = crafted::encoded(drawn(QSize(90, 70), QImage::Format(deep), 3780));
    const QImage byQt = QImage::fromData(png, "PNG");
    QCOMPARE(byQt.format(), QImage::Format(deep));
    const QImage plain = PlainPng::decode(png);
    QCOMPARE(plain.format(), QImage::Format(handedOver));
    const QImage converted = byQt.convertToFormat(QImage::Format(handedOver));
    QCOMPARE(plain.size(), converted.size());
    int apart = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb a = plain.pixel(x, y);
            const QRgb b = converted.pixel(x, y);
            // Keeps the largest difference in any channel over all pixels, so one bad pixel fails
            // the test.
            apart = std::max({apart, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                              qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))});
        }
    }
    QVERIFY2(apart <= 1, qPrintable(QString::number(apart)));
}

void TestPlainPng::aLogoIsDecodedWhereTheCallerHasRoom()
{
    const QByteArray png = crafted::encoded(drawn(QSize(40, 30), QImage::Format_ARGB32, 3780));
    // 40 x 30 ARGB32 pixels need exactly 4800 bytes, with 160-byte rows and no padding, so the
    // picture fits the room exactly.
    std::vector<uchar> room(40 * 30 * 4);
    const QImage inRoom = PictureDecoder(png).read(room.data(), qint64(room.size()));
    QCOMPARE(inRoom.constBits(), room.data());
    // Too little room: the picture takes memory of its own, and outlives the room.
    QImage own = PictureDecoder(png).read(room.data(), qint64(room.size()) - 1);
    QVERIFY(own.constBits() != room.data());
    room.assign(room.size(), 0);
    QVERIFY(samePictures(own, QImage::fromData(png, "PNG")));
    QVERIFY(!samePictures(inRoom, own));
}

void TestPlainPng::otherPicturesAreLeftToQtsReader_data()
{
    const QByteArray logo = crafted::encoded(drawn(QSize(64, 48), QImage::Format_ARGB32, 3780));
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<int>("status");
    QTest::newRow("grey") << crafted::encoded(drawn(QSize(20, 20), QImage::Format_Grayscale8, 3780)) << false
                          << int(ImageReader::Ok);
    QTest::newRow("palette") << crafted::encoded(drawn(QSize(20, 20), QImage::Format_ARGB32, 3780)
                                          .convertToFormat(QImage::Format_Indexed8))
                             << false << int(ImageReader::Ok);
    QTest::newRow("image data cut short") << logo.left(chunkAt(logo, "IDAT") + 40) << false << -1;
    // PlainPng still decodes a stream whose only fault is its Adler-32.
    QTest::newRow("wrong Adler-32, read all the same") << withWrongAdler(logo) << true << int(ImageReader::Ok);
    QTest::newRow("no picture") << QByteArray("no picture at all") << false << int(ImageReader::NotAPicture);
}

// What the plain path does not take, and what it gives up on, Qt's reader decodes as
// before.
void TestPlainPng::otherPicturesAreLeftToQtsReader()
{
    QFETCH(QByteArray, png);
    QFETCH(bool, plain);
    QFETCH(int, status);
    QCOMPARE(!PlainPng::decode(png).isNull(), plain);
    PictureDecoder decoder(png);
    const QImage image = decoder.read();
    const QImage byQt = QImage::fromData(png, "PNG");
    if (status < 0)
        status = byQt.isNull() ? int(ImageReader::NotAPicture) : int(ImageReader::Ok);
    QCOMPARE(int(decoder.status()), status);
    // Only where PlainPng declined and Qt can read the input must the decoder's picture equal
    // Qt's.
    if (!plain && !byQt.isNull())
        QCOMPARE(image, byQt);
}

void TestPlainPng::imageDataAreCheckedAsTheyAreDecoded_data()
{
    const QByteArray logo = crafted::logo(64);
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<bool>("failed");
    // Unchanged data pass the check even with the Adler-32 in a chunk of its own or with bytes
    // after the stream; the changed variants fail in each layout.
    QTest::newRow("whole") << logo << false;
    QTest::newRow("whole, the Adler-32 apart") << crafted::pngWithAdlerApart(logo) << false;
    QTest::newRow("bytes after the data's end") << withBytesAfterTheData(logo) << false;
    QTest::newRow("changed") << crafted::pngWithImageDataChanged(logo) << true;
    QTest::newRow("changed, the Adler-32 apart")
        << crafted::pngWithAdlerApart(crafted::pngWithImageDataChanged(logo)) << true;
    QTest::newRow("changed, the Adler-32 apart, bytes after the data's end")
        << withBytesAfterTheData(crafted::pngWithAdlerApart(crafted::pngWithImageDataChanged(logo))) << true;
}

// Image data that fail their check are no picture when they are checked, also where
// libpng meets the failure only after the last row; a view, which does not check them,
// still shows the picture.
void TestPlainPng::imageDataAreCheckedAsTheyAreDecoded()
{
    QFETCH(QByteArray, png);
    QFETCH(bool, failed);
    // The header's size is read even where the image data are bad.
    QVERIFY(PlainPng::size(png).isValid());
    PictureDecoder checked(png);
    // The check has to be asked for before read(); without it, as with shown below, changed data
    // still give a picture.
    checked.checkImageData();
    QCOMPARE(checked.read().isNull(), failed);
    QCOMPARE(int(checked.status()), int(failed ? ImageReader::NotAPicture : ImageReader::Ok));
    PictureDecoder shown(png);
    QVERIFY(!shown.read().isNull());
}

TUMO_CORE_TEST_MAIN(TestPlainPng)
#include "tst_plainpng.moc"
