#ifndef CRAFTEDIMAGE_H
#define CRAFTEDIMAGE_H

// Pictures for the tests of the capped image reader: small real ones in each format, and
// files of a few hundred bytes whose header claims a huge size, as a hostile file would.
// Decoding one of those would take gigabytes; reading its header takes nothing. Beside
// them pictures whose header tells less than they hold: an icon holding a larger picture,
// a JPEG of very many scans, a PNG of very many compressed texts, SVG documents. And a
// logo as PNG, whole and damaged in the ways files are.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QVector>

namespace crafted {

// Numbers into the bytes one by one, as the formats' headers hold them.
inline void putBigEndian(QByteArray &bytes, int at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * (size - 1 - i)));
}

inline void putLittleEndian(QByteArray &bytes, int at, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[at + i] = char(value >> (8 * i));
}

inline quint32 crc32(const QByteArray &bytes)
{
    static const QVector<quint32> table = [] {
        QVector<quint32> entries(256);
        for (quint32 n = 0; n < 256; ++n) {
            quint32 crc = n;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
            entries[int(n)] = crc;
        }
        return entries;
    }();
    quint32 crc = 0xffffffffu;
    for (const char c : bytes)
        crc = table[int((crc ^ quint8(c)) & 0xffu)] ^ (crc >> 8);
    return ~crc;
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    const QByteArray typed = QByteArray(type, 4) + data;
    QByteArray chunk(4, '\0');
    putBigEndian(chunk, 0, quint32(data.size()), 4);
    chunk += typed;
    QByteArray crc(4, '\0');
    putBigEndian(crc, 0, crc32(typed), 4);
    return chunk + crc;
}

// A grey PNG whose header claims width x height pixels; its image data hold a few rows
// of zeroes only.
inline QByteArray pngClaiming(int width, int height)
{
    QByteArray header(13, '\0');
    putBigEndian(header, 0, quint32(width), 4);
    putBigEndian(header, 4, quint32(height), 4);
    header[8] = 8; // bits per sample
    header[9] = 0; // grey
    const QByteArray rows(4 * (1 + qMin(width, 1000)), '\0');
    const QByteArray zlib = qCompress(rows).mid(4); // without Qt's length prefix
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", zlib)
           + pngChunk("IEND", QByteArray());
}

// The picture as Qt writes it in the format ("PNG", "JPEG", "BMP").
inline QByteArray encoded(const QImage &image, const char *format = "PNG")
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A real picture of that size, written by Qt in the format.
inline QByteArray picture(int width, int height, const char *format = "PNG")
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return encoded(image, format);
}

// The smallest GIF of one pixel, with a claimed size of its logical screen and of its
// one frame on it.
inline QByteArray gifClaiming(int width, int height, int frameWidth = -1, int frameHeight = -1)
{
    static const unsigned char pixel[] = {
        0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00, 0x00, 0xff, 0xff,
        0xff, 0x00, 0x00, 0x00, 0x21, 0xf9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00, 0x2c, 0x00, 0x00,
        0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    QByteArray bytes(reinterpret_cast<const char *>(pixel), int(sizeof pixel));
    putLittleEndian(bytes, 6, quint32(width), 2);
    putLittleEndian(bytes, 8, quint32(height), 2);
    putLittleEndian(bytes, 32, quint32(frameWidth < 0 ? width : frameWidth), 2);
    putLittleEndian(bytes, 34, quint32(frameHeight < 0 ? height : frameHeight), 2);
    return bytes;
}

// A real BMP of 2 x 2 pixels whose header claims another size.
inline QByteArray bmpClaiming(int width, int height)
{
    QByteArray bytes = picture(2, 2, "BMP");
    putLittleEndian(bytes, 18, quint32(width), 4);
    putLittleEndian(bytes, 22, quint32(height), 4);
    return bytes;
}

// A JPEG whose frame header (of that marker) claims another size.
inline QByteArray jpegFrameClaiming(QByteArray bytes, const char *frameMarker, int width, int height)
{
    const int frame = bytes.indexOf(QByteArray(frameMarker, 2));
    if (frame < 0)
        return QByteArray();
    putBigEndian(bytes, frame + 5, quint32(height), 2);
    putBigEndian(bytes, frame + 7, quint32(width), 2);
    return bytes;
}

// A real JPEG of 8 x 8 pixels whose frame header claims another size.
inline QByteArray jpegClaiming(int width, int height)
{
    return jpegFrameClaiming(picture(8, 8, "JPEG"), "\xff\xc0", width, height);
}

// An icon (type 1) or cursor (type 2) whose one entry, listed as 16 x 16 pixels, holds
// the given picture.
inline QByteArray icon(const QByteArray &entry, int type = 1)
{
    QByteArray bytes(6 + 16, '\0');
    putLittleEndian(bytes, 2, quint32(type), 2);
    putLittleEndian(bytes, 4, 1, 2);
    bytes[6] = 16;
    bytes[7] = 16;
    putLittleEndian(bytes, 10, 1, 2);
    putLittleEndian(bytes, 12, 32, 2);
    putLittleEndian(bytes, 14, quint32(entry.size()), 4);
    putLittleEndian(bytes, 18, quint32(bytes.size()), 4);
    return bytes + entry;
}

// A real progressive JPEG of that size, written by Qt (ten scans), whose last scan comes
// again until it has that many.
inline QByteArray progressiveJpeg(int width, int height, int scans = 10)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "JPEG");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    const int lastScan = bytes.lastIndexOf(QByteArray("\xff\xda", 2));
    const int end = bytes.lastIndexOf(QByteArray("\xff\xd9", 2));
    if (lastScan < 0 || end < lastScan || bytes.count(QByteArray("\xff\xda", 2)) != 10)
        return QByteArray();
    const QByteArray again = bytes.mid(lastScan, end - lastScan);
    for (int i = 10; i < scans; ++i)
        bytes.insert(end, again);
    return bytes;
}

// A real PNG of 4 x 4 pixels with that many compressed texts, each inflating to
// `textBytes` (libpng inflates up to 8 MB of each).
inline QByteArray pngWithTexts(int count, int textBytes = 4)
{
    const QByteArray png = picture(4, 4);
    const int afterHeader = 8 + 25;
    const QByteArray text = pngChunk("zTXt", "Comment" + QByteArray(2, '\0')
                                                 + qCompress(QByteArray(textBytes, 'T'), 9).mid(4));
    QByteArray texts;
    for (int i = 0; i < count; ++i)
        texts += text;
    return png.left(afterHeader) + texts + png.mid(afterHeader);
}

// A real progressive JPEG of 8 x 8 pixels whose frame header claims another size: libjpeg
// holds the coefficients of the whole picture while it decodes a progressive one.
inline QByteArray progressiveJpegClaiming(int width, int height)
{
    return jpegFrameClaiming(progressiveJpeg(8, 8), "\xff\xc2", width, height);
}

// A camera's photo as far as a decoder can tell: a real JPEG of that size.
inline QByteArray photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

// A real PNG of 4 x 4 pixels with a text after its image data (or before them) that
// claims `length` bytes and holds a few.
inline QByteArray pngWithTextClaiming(quint32 length, bool beforeImageData = false)
{
    const QByteArray png = picture(4, 4);
    const int end = beforeImageData ? 8 + 25 : png.size() - 12;
    QByteArray text = pngChunk("tEXt", "Comment" + QByteArray(1, '\0') + "RV Nord");
    putBigEndian(text, 0, length, 4);
    return png.left(end) + text + png.mid(end);
}

// A logo as a drawing program saves one: `side` x `side` pixels of RGBA, hardly two alike,
// which Qt writes in several image data chunks.
inline QImage logoPicture(int side = 256)
{
    QImage image(side, side, QImage::Format_ARGB32);
    quint32 state = 2718;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1103515245u + 12345u;
            const int noise = int(state >> 27);
            image.setPixel(x, y, qRgba((x + noise) & 0xff, (y * 3 + noise) & 0xff, (x ^ y) & 0xff,
                                       128 + ((x * y + noise) & 127)));
        }
    }
    return image;
}

inline QByteArray logo(int side = 256)
{
    return encoded(logoPicture(side));
}

// A number of four bytes as the PNG holds it at that offset.
inline int pngNumberAt(const QByteArray &png, int at)
{
    return int(quint32(quint8(png.at(at))) << 24 | quint32(quint8(png.at(at + 1))) << 16
               | quint32(quint8(png.at(at + 2))) << 8 | quint32(quint8(png.at(at + 3))));
}

// The offset of each chunk of the PNG of that type, in their order.
inline QVector<int> pngChunksAt(const QByteArray &png, const char *type)
{
    QVector<int> found;
    for (int at = 8; at + 8 <= png.size(); at += 12 + pngNumberAt(png, at)) {
        if (png.mid(at + 4, 4) == type)
            found << at;
    }
    return found;
}

// The PNG with the CRC of its last image data chunk wrong, all else as it was.
inline QByteArray pngWithLastImageCrcWrong(QByteArray png)
{
    const int at = pngChunksAt(png, "IDAT").last();
    const int crc = at + 8 + pngNumberAt(png, at);
    png[crc] = char(png.at(crc) ^ 0x5a);
    return png;
}

// The PNG with the Adler-32 of its image data wrong, and the CRC of the chunk holding it
// made right for it.
inline QByteArray pngWithAdlerWrong(QByteArray png)
{
    const int at = pngChunksAt(png, "IDAT").last();
    const int length = pngNumberAt(png, at);
    png[at + 8 + length - 1] = char(png.at(at + 8 + length - 1) ^ 0x55);
    putBigEndian(png, at + 8 + length, crc32(png.mid(at + 4, 4 + length)), 4);
    return png;
}

// The PNG (of 8-bit RGBA, not interlaced) whose image data were changed in a row across
// its middle, as a damage that zlib still inflates would change them, under a CRC made
// right: what they inflate to is no longer what their Adler-32 (the picture's as it was)
// sums.
inline QByteArray pngWithImageDataChanged(const QByteArray &png)
{
    const int width = pngNumberAt(png, 16);
    const int height = pngNumberAt(png, 20);
    const QVector<int> chunks = pngChunksAt(png, "IDAT");
    QByteArray zlib;
    for (const int at : chunks)
        zlib += png.mid(at + 8, pngNumberAt(png, at));
    const int rowBytes = 1 + width * 4;
    QByteArray expected(4, '\0');
    putBigEndian(expected, 0, quint32(rowBytes * height), 4);
    QByteArray rows = qUncompress(expected + zlib);
    if (rows.size() != rowBytes * height)
        return QByteArray();
    const int middle = rowBytes * (height / 2);
    for (int i = 1; i < 65; ++i)
        rows[middle + i] = char(rows.at(middle + i) ^ 0x3c);
    QByteArray changed = qCompress(rows, 9).mid(4);
    changed.replace(changed.size() - 4, 4, zlib.right(4));
    const int end = chunks.last() + 12 + pngNumberAt(png, chunks.last());
    return png.left(chunks.first()) + pngChunk("IDAT", changed) + png.mid(end);
}

// A grey PNG of that size, interlaced (Adam7), which Qt writes none of: each of the seven
// passes holds its own rows, and a pass without pixels none.
inline QByteArray interlacedGrey(int width, int height)
{
    QByteArray header(13, '\0');
    putBigEndian(header, 0, quint32(width), 4);
    putBigEndian(header, 4, quint32(height), 4);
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
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header)
           + pngChunk("IDAT", qCompress(rows).mid(4)) + pngChunk("IEND", QByteArray());
}


// The PNG with the Adler-32 of its image data in a chunk of its own after the rest of
// them, as an encoder that writes its chunks as the data come may leave it: a decoder
// has every row before it meets the checksum.
inline QByteArray pngWithAdlerApart(const QByteArray &png)
{
    const QVector<int> chunks = pngChunksAt(png, "IDAT");
    QByteArray zlib;
    for (const int at : chunks)
        zlib += png.mid(at + 8, pngNumberAt(png, at));
    const int end = chunks.last() + 12 + pngNumberAt(png, chunks.last());
    return png.left(chunks.first()) + pngChunk("IDAT", zlib.chopped(4)) + pngChunk("IDAT", zlib.right(4))
           + png.mid(end);
}

// The logo whole, cut at its end and with its image data changed: how each is taken into
// the register (at all, and as it came).
struct TakenIn {
    const char *name;
    QByteArray png;
    bool taken;
    bool asItCame;
    QSize size; // of what is taken
    QImage pixels; // what is taken as Qt reads it; null: not compared
};

inline QVector<TakenIn> takenInCases()
{
    const QByteArray whole = logo();
    const QImage pixels = logoPicture();
    const QByteArray larger = logo(600);
    return {{"whole png", whole, true, true, pixels.size(), pixels},
            {"png whose end is cut", whole.chopped(12), true, false, pixels.size(), pixels},
            {"png whose image data were changed", pngWithImageDataChanged(whole), false, false, QSize(), QImage()},
            {"larger png whose image data were changed, its Adler-32 apart",
             pngWithAdlerApart(pngWithImageDataChanged(larger)), false, false, QSize(), QImage()},
            {"larger whole png, its Adler-32 apart", pngWithAdlerApart(larger), true, false, QSize(300, 300),
             QImage()}};
}

// The data as a gzip file (as a compressed SVG is stored).
inline QByteArray gzip(const QByteArray &data)
{
    const QByteArray zlib = qCompress(data, 9).mid(4); // without Qt's length prefix
    QByteArray trailer(8, '\0');
    putLittleEndian(trailer, 0, crc32(data), 4);
    putLittleEndian(trailer, 4, quint32(data.size()), 4);
    return QByteArray("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10) + zlib.mid(2, zlib.size() - 6) + trailer;
}

// An SVG document of that declared size around the given elements.
inline QByteArray svg(int width, int height, const QByteArray &body)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
           + QByteArray::number(width) + "\" height=\"" + QByteArray::number(height) + "\">" + body + "</svg>";
}

// A logo of a circle (its centre a quarter across, half down), a triangle and a name.
inline QByteArray svgLogo(int width, int height)
{
    const auto number = [](double value) { return QByteArray::number(value); };
    return svg(width, height,
               "<circle cx=\"" + number(width / 4.0) + "\" cy=\"" + number(height / 2.0) + "\" r=\""
                   + number(qMin(width, height) / 5.0) + "\" fill=\"green\" stroke=\"black\" stroke-width=\""
                   + number(qMin(width, height) / 50.0) + "\"/><path d=\"M60 10 L95 10 L77 40 Z\" fill=\"red\" "
                   "transform=\"scale(" + number(width / 100.0) + " " + number(height / 100.0)
                   + ")\"/><text x=\"" + number(width / 20.0) + "\" y=\"" + number(height * 0.9)
                   + "\" font-size=\"" + number(height / 10.0) + "\">RV Nord</text>");
}

// Groups nested `depth` deep under `rules` descendant style rules that each group is
// matched against: Qt looks through every ancestor of a group for each rule's ancestor
// part, which none of them matches.
inline QByteArray svgNestedUnderRules(int depth, int rules)
{
    QByteArray css;
    for (int i = 0; i < rules; ++i)
        css += ".r" + QByteArray::number(i) + " g{fill:red}";
    return svg(300, 300, "<style>" + css + "</style>" + QByteArray("<g>").repeated(depth)
                             + "<rect width=\"300\" height=\"300\"/>" + QByteArray("</g>").repeated(depth));
}

// That many texts, each in a font family of its own: Qt asks the font configuration for
// every family it meets.
inline QByteArray svgOfFontFamilies(int count)
{
    QByteArray texts;
    for (int i = 0; i < count; ++i)
        texts += "<text x=\"2\" y=\"20\" font-family=\"Familie " + QByteArray::number(i) + "\">A</text>";
    return svg(300, 300, texts);
}

// An SVG of that many shapes of its full declared size.
inline QByteArray svgOfShapes(int count, int side = 4096)
{
    const QByteArray shape = "<rect width=\"" + QByteArray::number(side) + "\" height=\"" + QByteArray::number(side)
                             + "\" fill=\"red\" fill-opacity=\"0.5\"/>";
    QByteArray shapes;
    shapes.reserve(shape.size() * count);
    for (int i = 0; i < count; ++i)
        shapes += shape;
    return svg(side, side, shapes);
}

// A coat of arms as flags and card decks draw one, of 640 x 480: a shield, and strewn on
// it that many small outlined shapes of a few curves each, the same every time.
inline QByteArray svgCoatOfArms(int shapes)
{
    quint32 state = 12345;
    const auto random = [&state](double from, double to) {
        state = (state * 1103515245u + 12345u) & 0x7fffffffu;
        return QByteArray::number(from + (to - from) * state / 2147483648.0, 'f', 1);
    };
    QByteArray body = "<path d=\"M20 20 H620 V300 Q620 460 320 470 Q20 460 20 300 Z\" fill=\"#b00\"/>";
    body.reserve(shapes * 250);
    for (int i = 0; i < shapes; ++i) {
        QByteArray path = "M" + random(30, 610);
        path += ' ' + random(30, 450);
        for (int number = 0; number < 36; ++number)
            path += (number % 6 ? " " : " c") + random(-4, 4);
        body += "<path d=\"" + path + "z\" fill=\"#" + QByteArray::number(0x100000 + i * 7919 % 0xefffff, 16)
                + "\" stroke=\"#000\" stroke-width=\"0.2\"/>";
    }
    return svg(640, 480, body);
}

} // namespace crafted

#endif // CRAFTEDIMAGE_H
