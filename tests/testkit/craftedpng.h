#ifndef CRAFTEDPNG_H
#define CRAFTEDPNG_H

// PNGs of every kind written here byte by byte, from samples the test knows, with the
// picture each holds worked out from those samples alone: no decoder is the reference of
// another. Every colour type and bit depth, with and without a transparent colour,
// interlaced or not; their image data whole or damaged in the ways a reader must notice
// (changed under the old checksum, the checksum wrong, cut inside it, a stream that ends
// before the last row or never ends), in chunks laid out as encoders lay them out (the
// whole stream in one, the checksum alone in the last, spread over several, one byte a
// chunk).

#include "craftedimage.h"

#include <QImage>
#include <QVector>

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace crafted {

struct PngKind {
    int colourType; // 0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA
    int depth;
    bool transparentColour;
    bool interlaced;
};

// What the image data hold, as the stream says.
enum class ImageStream {
    Whole,
    Changed, // rows changed, under the Adler-32 of the rows as they were
    ChecksumWrong,
    CutInsideChecksum, // the last two bytes of the Adler-32 missing
    EndsEarly, // a whole stream of half the rows
    NeverEnds, // every row, but no last block and no Adler-32
};

// How the image data chunks lay out the stream.
enum class ChunkLayout {
    OneChunk,
    ChecksumAlone, // the Adler-32 in a chunk of its own after the rest
    ChecksumSpread, // the Adler-32 in three chunks of 2, 1 and 1 bytes
    ChecksumByteByByte, // the Adler-32 in four chunks of one byte
    ByteByByte, // every byte of the stream a chunk of its own
};

struct KindOfPng {
    QByteArray png;
    // What the PNG holds, as the program hands pictures over: ARGB32 with an alpha
    // channel or a transparent colour, Grayscale8 for grey without, RGB32 for any other.
    QImage pixels;
};

namespace pngdetail {

inline int channelsOf(int colourType)
{
    switch (colourType) {
    case 2: return 3;
    case 4: return 2;
    case 6: return 4;
    default: return 1;
    }
}

// The sample of 8 bits a sample of the file's depth gives: a 16-bit one rounded, a
// smaller one scaled to the full range.
inline int eightBits(int sample, int depth)
{
    if (depth == 16)
        return int(std::floor(sample / 257.0 + 0.5));
    return sample * 255 / ((1 << depth) - 1);
}

inline QByteArray zlibStream(const QByteArray &raw, bool finished)
{
    z_stream stream{};
    // The samples are noise: compressing them harder makes them no smaller.
    deflateInit(&stream, Z_BEST_SPEED);
    QByteArray out(int(deflateBound(&stream, uLong(raw.size()))) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
    stream.avail_in = uInt(raw.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, finished ? Z_FINISH : Z_SYNC_FLUSH);
    out.truncate(int(stream.total_out));
    deflateEnd(&stream);
    return out;
}

inline QVector<QByteArray> laidOut(const QByteArray &stream, ChunkLayout layout)
{
    const int n = stream.size();
    switch (layout) {
    case ChunkLayout::OneChunk:
        return {stream};
    case ChunkLayout::ChecksumAlone:
        return {stream.left(n - 4), stream.mid(n - 4)};
    case ChunkLayout::ChecksumSpread:
        return {stream.left(n - 4), stream.mid(n - 4, 2), stream.mid(n - 2, 1), stream.mid(n - 1)};
    case ChunkLayout::ChecksumByteByByte:
        return {stream.left(n - 4), stream.mid(n - 4, 1), stream.mid(n - 3, 1), stream.mid(n - 2, 1),
                stream.mid(n - 1)};
    case ChunkLayout::ByteByByte: {
        QVector<QByteArray> bytes;
        for (int i = 0; i < n; ++i)
            bytes << stream.mid(i, 1);
        return bytes;
    }
    }
    return {stream};
}

} // namespace pngdetail

// What a PNG is made of: the chunks before its image data, the rows its image data hold
// (a few bytes of the longest of them are what a damage changes) and its picture.
struct PngParts {
    QByteArray head;
    QByteArray raw;
    QByteArray stream; // the raw rows' whole zlib stream
    int changedRow;
    int changedBytes;
    QImage pixels;
};

// The parts of a PNG of that kind and size with samples of its own (from `seed`).
inline PngParts pngParts(const PngKind &kind, int width, int height, quint32 seed = 1)
{
    using namespace pngdetail;
    const int channels = channelsOf(kind.colourType);
    const int depth = kind.depth;
    const int top = (1 << depth) - 1;
    quint32 state = seed * 2654435761u + 12345u;
    const auto next = [&state](int below) {
        state = state * 1103515245u + 12345u;
        return int((state >> 8) % quint32(below));
    };
    const auto sample = [&] {
        // A 16-bit sample is near a multiple of 257, so that it rounds to one 8-bit value
        // whatever a reader's rule for ties, yet its low byte tells whether it was read.
        if (depth == 16)
            return qBound(0, next(256) * 257 + next(201) - 100, 65535);
        return next(top + 1);
    };

    const bool palette = kind.colourType == 3;
    const int paletteSize = palette ? qMin(top + 1, 180) : 0;
    QVector<QRgb> paletteColours;
    QVector<int> paletteAlpha;
    for (int i = 0; i < paletteSize; ++i) {
        paletteColours << qRgb(next(256), next(256), next(256));
        if (kind.transparentColour && i < paletteSize / 2 + 1)
            paletteAlpha << (i == 0 ? 0 : next(256));
    }
    // The transparent colour, at the file's depth.
    QVector<int> key;
    if (kind.transparentColour && !palette) {
        for (int c = 0; c < channels; ++c)
            key << sample();
    }

    // Samples of each pixel, row by row, `channels` a pixel.
    std::vector<int> samples(size_t(width) * size_t(height) * size_t(channels));
    const auto pixelAt = [&](int x, int y) { return samples.data() + (size_t(y) * size_t(width) + size_t(x)) * size_t(channels); };
    const auto isKey = [&](const int *s) { return !key.isEmpty() && std::equal(key.begin(), key.end(), s); };
    for (int i = 0; i < width * height; ++i) {
        int *s = samples.data() + size_t(i) * size_t(channels);
        const int roll = next(8);
        if (!key.isEmpty() && roll < 2) {
            std::copy(key.begin(), key.end(), s);
            // Near the transparent colour, at 16 bits in the low byte alone: opaque.
            if (roll == 1)
                s[0] = s[0] == 0 ? 1 : s[0] - 1;
        } else {
            for (int c = 0; c < channels; ++c)
                s[c] = palette ? next(paletteSize) : sample();
        }
    }

    const bool alpha = kind.colourType == 4 || kind.colourType == 6 || kind.transparentColour;
    const bool grey = kind.colourType == 0 || kind.colourType == 4;
    const QImage::Format format =
        alpha ? QImage::Format_ARGB32 : (grey ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    QImage pixels(width, height, format);
    pixels.fill(0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int *s = pixelAt(x, y);
            QRgb rgb = 0;
            int a = 255;
            if (palette) {
                rgb = paletteColours[s[0]];
                a = s[0] < paletteAlpha.size() ? paletteAlpha[s[0]] : 255;
            } else if (grey) {
                const int g = eightBits(s[0], depth);
                rgb = qRgb(g, g, g);
                if (kind.colourType == 4)
                    a = eightBits(s[1], depth);
            } else {
                rgb = qRgb(eightBits(s[0], depth), eightBits(s[1], depth), eightBits(s[2], depth));
                if (kind.colourType == 6)
                    a = eightBits(s[3], depth);
            }
            if (isKey(s))
                a = 0;
            if (format == QImage::Format_Grayscale8)
                pixels.scanLine(y)[x] = uchar(qRed(rgb));
            else
                pixels.setPixel(x, y, format == QImage::Format_ARGB32 ? qRgba(qRed(rgb), qGreen(rgb), qBlue(rgb), a)
                                                                      : rgb);
        }
    }

    // The rows as the image data hold them: each with its filter byte (none), the
    // samples packed at the file's depth, of each of Adam7's seven passes when
    // interlaced.
    static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    static const int whole[1][4] = {{0, 0, 1, 1}};
    QByteArray raw;
    int longestRow = -1;
    int longestLength = 0;
    for (int p = 0; p < (kind.interlaced ? 7 : 1); ++p) {
        const int *pass = kind.interlaced ? passes[p] : whole[0];
        for (int y = pass[1]; y < height; y += pass[3]) {
            if (pass[0] >= width)
                break;
            const int start = raw.size();
            raw += '\0';
            int bits = 0;
            int filled = 0;
            for (int x = pass[0]; x < width; x += pass[2]) {
                const int *pixel = pixelAt(x, y);
                for (int c = 0; c < channels; ++c) {
                    const int s = pixel[c];
                    if (depth == 16) {
                        raw += char(s >> 8);
                        raw += char(s);
                    } else if (depth == 8) {
                        raw += char(s);
                    } else {
                        bits = bits << depth | s;
                        filled += depth;
                        if (filled == 8) {
                            raw += char(bits);
                            bits = 0;
                            filled = 0;
                        }
                    }
                }
            }
            if (filled > 0)
                raw += char(bits << (8 - filled));
            if (raw.size() - start > longestLength) {
                longestLength = raw.size() - start;
                longestRow = start;
            }
        }
    }

    QByteArray header(13, '\0');
    putBigEndian(header, 0, quint32(width), 4);
    putBigEndian(header, 4, quint32(height), 4);
    header[8] = char(depth);
    header[9] = char(kind.colourType);
    header[12] = char(kind.interlaced ? 1 : 0);
    QByteArray head = QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header);
    if (palette) {
        QByteArray entries;
        for (const QRgb colour : paletteColours)
            entries.append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
        head += pngChunk("PLTE", entries);
    }
    if (kind.transparentColour) {
        QByteArray trns;
        if (palette) {
            for (const int a : paletteAlpha)
                trns += char(a);
        } else {
            for (const int value : key)
                trns.append(char(value >> 8)).append(char(value));
        }
        head += pngChunk("tRNS", trns);
    }
    return {head, raw, zlibStream(raw, true), longestRow, qMin(longestLength, 65), pixels};
}

// The PNG of those parts, its image data as `stream` says, in chunks as `layout` lays
// them out.
inline QByteArray assembled(const PngParts &parts, ImageStream stream = ImageStream::Whole,
                            ChunkLayout layout = ChunkLayout::OneChunk)
{
    using namespace pngdetail;
    QByteArray data;
    switch (stream) {
    case ImageStream::Whole:
        data = parts.stream;
        break;
    case ImageStream::Changed: {
        QByteArray changed = parts.raw;
        for (int i = 1; i < parts.changedBytes; ++i)
            changed[parts.changedRow + i] = char(changed.at(parts.changedRow + i) ^ 0x3c);
        data = zlibStream(changed, true);
        data.replace(data.size() - 4, 4, parts.stream.right(4));
        break;
    }
    case ImageStream::ChecksumWrong:
        data = parts.stream;
        data[data.size() - 1] = char(data.at(data.size() - 1) ^ 0x55);
        break;
    case ImageStream::CutInsideChecksum:
        data = parts.stream.chopped(2);
        break;
    case ImageStream::EndsEarly:
        data = zlibStream(parts.raw.left(parts.raw.size() / 2), true);
        break;
    case ImageStream::NeverEnds:
        data = zlibStream(parts.raw, false);
        break;
    }
    QByteArray png = parts.head;
    for (const QByteArray &part : laidOut(data, layout))
        png += pngChunk("IDAT", part);
    return png + pngChunk("IEND", QByteArray());
}

// A PNG of that kind and size with samples of its own (from `seed`), its image data as
// `stream` says, in chunks as `layout` lays them out.
inline KindOfPng pngOfKind(const PngKind &kind, int width, int height, quint32 seed = 1,
                           ImageStream stream = ImageStream::Whole, ChunkLayout layout = ChunkLayout::OneChunk)
{
    const PngParts parts = pngParts(kind, width, height, seed);
    return {assembled(parts, stream, layout), parts.pixels};
}

// The picture as the worker hands it over fitted into `shown`: scaled smoothly, keeping
// its proportions, when it is larger.
inline QImage fittedAsTheWorkerFitsIt(const QImage &pixels, const QSize &shown = QSize(300, 300))
{
    if (pixels.width() <= shown.width() && pixels.height() <= shown.height())
        return pixels;
    return pixels.scaled(pixels.size().scaled(shown, Qt::KeepAspectRatio), Qt::IgnoreAspectRatio,
                         Qt::SmoothTransformation);
}

// Every kind of PNG there is: each colour type at each depth it allows, with a
// transparent colour where it may have one, interlaced or not.
inline QVector<QPair<QByteArray, PngKind>> everyPngKind()
{
    QVector<QPair<QByteArray, PngKind>> kinds;
    const struct {
        const char *name;
        int colourType;
        QVector<int> depths;
        bool transparentColour;
    } types[] = {
        {"grey", 0, {1, 2, 4, 8, 16}, true},
        {"rgb", 2, {8, 16}, true},
        {"palette", 3, {1, 2, 4, 8}, true},
        {"grey and alpha", 4, {8, 16}, false},
        {"rgba", 6, {8, 16}, false},
    };
    for (const auto &type : types) {
        for (const int depth : type.depths) {
            for (const bool transparent : {false, true}) {
                if (transparent && !type.transparentColour)
                    continue;
                for (const bool interlaced : {false, true}) {
                    const QByteArray name = QByteArray(type.name) + ", " + QByteArray::number(depth) + " bits"
                                            + (transparent ? ", transparent colour" : "")
                                            + (interlaced ? ", interlaced" : "");
                    kinds.append({name, PngKind{type.colourType, depth, transparent, interlaced}});
                }
            }
        }
    }
    return kinds;
}

// A PNG whose image data are damaged, and its whole twin: of RGBA and of RGB with a
// transparent colour, within and above the 300 x 300 the club view keeps, each damage in
// the layouts that matter for it.
struct DamagedPng {
    QByteArray name;
    QByteArray png;
    bool damaged;
    KindOfPng whole; // of the same kind and size, whole
};

inline QVector<DamagedPng> damagedPngs()
{
    QVector<DamagedPng> cases;
    const struct {
        const char *name;
        PngKind kind;
    } kinds[] = {{"rgba", {6, 8, false, false}}, {"rgb with a transparent colour", {2, 8, true, false}}};
    const struct {
        const char *name;
        ChunkLayout layout;
    } layouts[] = {{"in one chunk", ChunkLayout::OneChunk},
                   {"the checksum alone", ChunkLayout::ChecksumAlone},
                   {"the checksum spread 2 + 1 + 1", ChunkLayout::ChecksumSpread},
                   {"the checksum in one-byte chunks", ChunkLayout::ChecksumByteByByte}};
    const struct {
        const char *name;
        ImageStream stream;
        bool everyLayout;
    } streams[] = {{"changed", ImageStream::Changed, true},
                   {"checksum wrong", ImageStream::ChecksumWrong, true},
                   {"cut inside the checksum", ImageStream::CutInsideChecksum, false},
                   {"ending early", ImageStream::EndsEarly, false},
                   {"never ending", ImageStream::NeverEnds, false}};
    for (const auto &kind : kinds) {
        for (const QSize &size : {QSize(64, 48), QSize(640, 480)}) {
            const QByteArray of = QByteArray(kind.name) + " of " + QByteArray::number(size.width()) + " x "
                                  + QByteArray::number(size.height());
            const PngParts parts = pngParts(kind.kind, size.width(), size.height(), 7);
            const KindOfPng whole{assembled(parts), parts.pixels};
            for (const auto &layout : layouts) {
                cases.append({of + ", whole, " + layout.name, assembled(parts, ImageStream::Whole, layout.layout),
                              false, whole});
                for (const auto &stream : streams) {
                    if (!stream.everyLayout && layout.layout != ChunkLayout::OneChunk)
                        continue;
                    cases.append({of + ", image data " + stream.name + ", " + layout.name,
                                  assembled(parts, stream.stream, layout.layout), true, whole});
                }
            }
        }
    }
    return cases;
}

// Of those, the ones above 300 x 300 whose damage libpng tells of only now and then: the
// checksum spread over chunks, cut inside, a stream that never ends; and their whole
// twins. For the tests of each way a picture comes in.
inline QVector<DamagedPng> damagedPngsLibpngMisses()
{
    QVector<DamagedPng> cases;
    for (const DamagedPng &png : damagedPngs()) {
        if (png.name.contains("640 x 480")
            && (png.name.contains("spread") || png.name.contains("one-byte") || png.name.contains("never ending")
                || png.name.contains("cut inside")))
            cases.append(png);
    }
    return cases;
}

} // namespace crafted

#endif // CRAFTEDPNG_H
