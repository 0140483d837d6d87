#include "craftedimage.h"
#include "craftedpng.h"
#include "picturedecoder.h"
#include "pngreader.h"
#include "tumocoretest.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

QImage drawn(const QSize &size, QImage::Format format, int dotsPerMeter)
{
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
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter + 7);
    return image;
}

// Bytes after the end of the image data's stream, in the chunk that ends it.
QByteArray withBytesAfterTheData(const QByteArray &png)
{
    const int at = crafted::pngChunksAt(png, "IDAT").last();
    const int length = crafted::pngNumberAt(png, at);
    return png.left(at) + crafted::pngChunk("IDAT", png.mid(at + 8, length) + "\0\0\0\0") + png.mid(at + 12 + length);
}

bool samePictures(const QImage &a, const QImage &b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        if (std::memcmp(a.constScanLine(y), b.constScanLine(y), size_t(a.width()) * 4) != 0)
            return false;
    }
    return true;
}

} // namespace

class TestPngReader : public QObject
{
    Q_OBJECT

private slots:
    void everyKindIsDecodedToItsOwnPixels_data();
    void everyKindIsDecodedToItsOwnPixels();
    void anIconsPngIsDecodedAsAnyPng_data();
    void anIconsPngIsDecodedAsAnyPng();
    void aLogoIsDecodedAsQtsReaderDecodesIt_data();
    void aLogoIsDecodedAsQtsReaderDecodesIt();
    void aDeepLogoIsReadAtEightBitsAChannel_data();
    void aDeepLogoIsReadAtEightBitsAChannel();
    void aLogoIsDecodedWhereTheCallerHasRoom();
    void whatLibpngFailsOnIsNoPicture_data();
    void whatLibpngFailsOnIsNoPicture();
    void imageDataAreCheckedToTheirEndWhenAsked_data();
    void imageDataAreCheckedToTheirEndWhenAsked();
};

void TestPngReader::everyKindIsDecodedToItsOwnPixels_data()
{
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<QImage>("pixels");
    int seed = 0;
    for (const auto &kind : crafted::everyPngKind()) {
        for (const QSize &size : {QSize(1, 1), QSize(5, 3), QSize(37, 23)}) {
            const crafted::KindOfPng png = crafted::pngOfKind(kind.second, size.width(), size.height(), ++seed);
            QTest::addRow("%s, %d x %d", kind.first.constData(), size.width(), size.height()) << png.png << png.pixels;
        }
    }
    const crafted::KindOfPng chunked = crafted::pngOfKind({2, 16, true, true}, 37, 23, 99, crafted::ImageStream::Whole,
                                                          crafted::ChunkLayout::ByteByByte);
    QTest::newRow("rgb, 16 bits, transparent colour, interlaced, a chunk a byte") << chunked.png << chunked.pixels;
}

// Whatever its kind, a PNG gives the pixels its samples hold, worked out apart from any
// decoder, in the format the worker hands them over in. Every byte of its rows is
// written: decoded into memory filled one way and then another, it lies there alike.
void TestPngReader::everyKindIsDecodedToItsOwnPixels()
{
    QFETCH(QByteArray, png);
    QFETCH(QImage, pixels);
    const QImage decoded = PngReader::decode(png);
    QCOMPARE(decoded.format(), pixels.format());
    QCOMPARE(decoded, pixels);
    QCOMPARE(decoded.bytesPerLine(), pixels.bytesPerLine());
    PictureDecoder checked(png);
    checked.checkImageData();
    QCOMPARE(checked.read(), pixels);
    QCOMPARE(checked.wholeness(), std::optional<PngWholeness::Outcome>(PngWholeness::Whole));

    const qint64 bytes = pixels.sizeInBytes();
    std::vector<uchar> room(size_t(bytes), 0x00);
    std::vector<uchar> other(size_t(bytes), 0xa5);
    QCOMPARE(PngReader::decode(png, room.data(), bytes).constBits(), room.data());
    QCOMPARE(PngReader::decode(png, other.data(), bytes).constBits(), other.data());
    QVERIFY(room == other);
}

void TestPngReader::anIconsPngIsDecodedAsAnyPng_data()
{
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<QImage>("pixels"); // null: no picture
    const crafted::KindOfPng deep = crafted::pngOfKind({2, 16, true, false}, 48, 40, 5);
    const crafted::KindOfPng palette = crafted::pngOfKind({3, 4, true, true}, 16, 16, 6);
    QTest::newRow("rgb, 16 bits, transparent colour") << crafted::icon(deep.png) << deep.pixels;
    QTest::newRow("palette, 4 bits, transparent colour, interlaced") << crafted::icon(palette.png, 2)
                                                                     << palette.pixels;
    QByteArray badHeader = deep.png;
    badHeader[8 + 8 + 8] = 3; // a depth no PNG has
    QTest::newRow("a PNG of no kind") << crafted::icon(badHeader) << QImage();
}

// Qt's icon reader reads a PNG entry with Qt's PNG reader: the entry it reads is decoded
// as any PNG is.
void TestPngReader::anIconsPngIsDecodedAsAnyPng()
{
    QFETCH(QByteArray, icon);
    QFETCH(QImage, pixels);
    PictureDecoder decoder(icon);
    QCOMPARE(decoder.read(), pixels);
    QCOMPARE(decoder.status(), pixels.isNull() ? ImageReader::NotAPicture : ImageReader::Ok);
}

void TestPngReader::aLogoIsDecodedAsQtsReaderDecodesIt_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::newRow("with alpha") << drawn(QSize(300, 300), QImage::Format_ARGB32, 3780);
    QTest::newRow("opaque, odd width") << drawn(QSize(301, 7), QImage::Format_RGB32, 11811);
    QTest::newRow("one pixel") << drawn(QSize(1, 1), QImage::Format_ARGB32, 5000);
}

// The pixels, the format and the resolution Qt's own reader gives, which everything after
// the decode was made for.
void TestPngReader::aLogoIsDecodedAsQtsReaderDecodesIt()
{
    QFETCH(QImage, picture);
    const QByteArray png = crafted::encoded(picture);
    const QImage byQt = QImage::fromData(png, "PNG");
    const QImage plain = PngReader::decode(png);
    QVERIFY(!plain.isNull());
    QVERIFY(samePictures(plain, byQt));
    QCOMPARE(plain.dotsPerMeterX(), byQt.dotsPerMeterX());
    QCOMPARE(plain.dotsPerMeterY(), byQt.dotsPerMeterY());
    PictureDecoder decoder(png);
    QVERIFY(samePictures(decoder.read(), byQt));
    QCOMPARE(decoder.status(), ImageReader::Ok);
}

void TestPngReader::aDeepLogoIsReadAtEightBitsAChannel_data()
{
    QTest::addColumn<int>("deep");
    QTest::addColumn<int>("handedOver");
    QTest::newRow("with alpha") << int(QImage::Format_RGBA64) << int(QImage::Format_ARGB32);
    QTest::newRow("opaque") << int(QImage::Format_RGBX64) << int(QImage::Format_RGB32);
}

// Read straight into 8 bits a channel, with the pixels Qt's reader gives converted to
// them, but for a rounding tie one step apart.
void TestPngReader::aDeepLogoIsReadAtEightBitsAChannel()
{
    QFETCH(int, deep);
    QFETCH(int, handedOver);
    const QByteArray png = crafted::encoded(drawn(QSize(90, 70), QImage::Format(deep), 3780));
    const QImage byQt = QImage::fromData(png, "PNG");
    QCOMPARE(byQt.format(), QImage::Format(deep));
    const QImage plain = PngReader::decode(png);
    QCOMPARE(plain.format(), QImage::Format(handedOver));
    const QImage converted = byQt.convertToFormat(QImage::Format(handedOver));
    QCOMPARE(plain.size(), converted.size());
    int apart = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QRgb a = plain.pixel(x, y);
            const QRgb b = converted.pixel(x, y);
            apart = std::max({apart, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                              qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))});
        }
    }
    QVERIFY2(apart <= 1, qPrintable(QString::number(apart)));
}

void TestPngReader::aLogoIsDecodedWhereTheCallerHasRoom()
{
    const QByteArray png = crafted::encoded(drawn(QSize(40, 30), QImage::Format_ARGB32, 3780));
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

void TestPngReader::whatLibpngFailsOnIsNoPicture_data()
{
    const QByteArray logo = crafted::encoded(drawn(QSize(64, 48), QImage::Format_ARGB32, 3780));
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<bool>("decoded");
    QTest::newRow("image data cut short") << logo.left(crafted::pngChunksAt(logo, "IDAT").first() + 40) << false;
    QTest::newRow("wrong Adler-32, read all the same") << crafted::pngWithAdlerWrong(logo) << true;
    QTest::newRow("no picture") << QByteArray("no picture at all") << false;
}

// A PNG libpng fails on is no picture: Qt's reader, which would read a 16-bit PNG with a
// transparent colour wrong, is never asked. A view, which does not check the image data,
// still shows what libpng reads past.
void TestPngReader::whatLibpngFailsOnIsNoPicture()
{
    QFETCH(QByteArray, png);
    QFETCH(bool, decoded);
    QCOMPARE(!PngReader::decode(png).isNull(), decoded);
    PictureDecoder decoder(png);
    QCOMPARE(!decoder.read().isNull(), decoded);
    QCOMPARE(int(decoder.status()), int(decoded ? ImageReader::Ok : ImageReader::NotAPicture));
}

void TestPngReader::imageDataAreCheckedToTheirEndWhenAsked_data()
{
    const QByteArray logo = crafted::logo(64);
    QTest::addColumn<QByteArray>("png");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<QImage>("pixels"); // of the whole twin
    QTest::newRow("whole") << logo << false << crafted::logoPicture(64);
    QTest::newRow("bytes after the data's end") << withBytesAfterTheData(logo) << false << crafted::logoPicture(64);
    for (const crafted::DamagedPng &png : crafted::damagedPngs())
        QTest::newRow(png.name.constData()) << png.png << png.damaged << png.whole.pixels;
}

// Image data that do not inflate to their end, with their Adler-32 right, are no picture
// when they are checked, whatever the chunks they lie in; their whole twins give their
// pixels.
void TestPngReader::imageDataAreCheckedToTheirEndWhenAsked()
{
    QFETCH(QByteArray, png);
    QFETCH(bool, damaged);
    QFETCH(QImage, pixels);
    QVERIFY(PngReader::size(png).isValid());
    PictureDecoder checked(png);
    checked.checkImageData();
    const QImage image = checked.read();
    QCOMPARE(image.isNull(), damaged);
    QCOMPARE(int(checked.status()), int(damaged ? ImageReader::NotAPicture : ImageReader::Ok));
    QCOMPARE(checked.wholeness() == PngWholeness::Damaged, damaged);
    if (!damaged)
        QCOMPARE(image.convertToFormat(pixels.format()), pixels);
}

TUMO_CORE_TEST_MAIN(TestPngReader)
#include "tst_pngreader.moc"
