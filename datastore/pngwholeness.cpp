#include "pngwholeness.h"

#include <QtEndian>

#include <zlib.h>

#include <climits>
#include <cstring>
#include <limits>

namespace {

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);

quint32 bigEndianAt(const char *at)
{
    return qFromBigEndian<quint32>(at);
}

// More than the image data of any PNG inflate to (zlib makes at most 1032 bytes of one),
// and small enough that the seven passes of an interlaced picture add up within a qint64.
constexpr qint64 beyondAny = std::numeric_limits<qint64>::max() / 8;

// The bytes of `rows` rows of `width` pixels of `bits` each, each row with its filter byte.
qint64 filteredBytes(qint64 width, qint64 rows, int bits)
{
    if (width <= 0 || rows <= 0)
        return 0;
    const qint64 row = (width * bits + 7) / 8 + 1;
    return row > beyondAny / rows ? beyondAny : row * rows;
}

// The bytes the image data inflate to for the picture the header's 13 bytes describe; -1
// when they describe none.
qint64 inflatedBytesOf(const char *header)
{
    const qint64 width = bigEndianAt(header);
    const qint64 height = bigEndianAt(header + 4);
    const int depth = quint8(header[8]);
    const int colourType = quint8(header[9]);
    const int interlace = quint8(header[12]);
    if (width == 0 || height == 0 || width > INT_MAX || height > INT_MAX || header[10] != 0 || header[11] != 0
        || interlace > 1)
        return -1;
    int channels = 0;
    bool depthAllowed = depth == 8 || depth == 16;
    switch (colourType) {
    case 0: // grey
        channels = 1;
        depthAllowed = depthAllowed || depth == 1 || depth == 2 || depth == 4;
        break;
    case 2: // RGB
        channels = 3;
        break;
    case 3: // a palette's indices
        channels = 1;
        depthAllowed = depth == 1 || depth == 2 || depth == 4 || depth == 8;
        break;
    case 4: // grey and alpha
        channels = 2;
        break;
    case 6: // RGBA
        channels = 4;
        break;
    default:
        return -1;
    }
    if (!depthAllowed)
        return -1;
    const int bits = depth * channels;
    if (interlace == 0)
        return filteredBytes(width, height, bits);
    // Adam7's seven passes, by the column and row each starts at and the steps it takes; a
    // pass without pixels has no rows at all.
    static const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                     {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    qint64 total = 0;
    for (const auto &pass : passes) {
        const qint64 columns = width > pass[0] ? (width - pass[0] + pass[2] - 1) / pass[2] : 0;
        const qint64 rows = height > pass[1] ? (height - pass[1] + pass[3] - 1) / pass[3] : 0;
        total += filteredBytes(columns, rows, bits);
    }
    return total;
}

} // namespace

struct PngWholeness::ImageData::Stream {
    z_stream zlib{};
    bool initialised = false;
};

PngWholeness::ImageData::ImageData(const QByteArray &data, const Chunks &chunks)
    : m_stream(std::make_unique<Stream>()), m_data(data), m_chunks(chunks)
{
    m_stream->initialised = chunks.inflatedBytes >= 0 && inflateInit(&m_stream->zlib) == Z_OK;
    m_broken = !m_stream->initialised;
}

PngWholeness::ImageData::~ImageData()
{
    if (m_stream->initialised)
        inflateEnd(&m_stream->zlib);
}

bool PngWholeness::ImageData::feed()
{
    while (m_nextChunk < m_chunks.imageData.size()) {
        const QPair<qint64, qint64> chunk = m_chunks.imageData.at(m_nextChunk++);
        if (chunk.second > 0) {
            m_stream->zlib.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(m_data.constData() + chunk.first));
            m_stream->zlib.avail_in = uInt(chunk.second);
            return true;
        }
    }
    return false;
}

qint64 PngWholeness::ImageData::inflate(uchar *out, qint64 length)
{
    z_stream &zlib = m_stream->zlib;
    qint64 made = 0;
    while (made < length && !m_broken && !m_ended) {
        if (zlib.avail_in == 0 && !feed())
            break; // the stream is cut
        const qint64 room = qMin<qint64>(length - made, 1 << 30);
        zlib.next_out = out + made;
        zlib.avail_out = uInt(room);
        const int result = ::inflate(&zlib, Z_NO_FLUSH);
        made += room - zlib.avail_out;
        if (result == Z_STREAM_END) {
            m_ended = true;
            m_trailing = zlib.avail_in > 0;
            while (!m_trailing && feed())
                m_trailing = true;
        } else if (result != Z_OK && !(result == Z_BUF_ERROR && zlib.avail_in == 0)) {
            m_broken = true;
        }
    }
    m_inflated += made;
    return made;
}

PngWholeness::Outcome PngWholeness::ImageData::finish()
{
    // One byte beyond the picture's is enough to tell a stream that makes too many.
    Bytef scratch[32 * 1024];
    while (!m_broken && !m_ended && m_inflated <= m_chunks.inflatedBytes) {
        const qint64 room = qMin<qint64>(sizeof scratch, m_chunks.inflatedBytes + 1 - m_inflated);
        if (inflate(scratch, room) < room && !m_ended)
            break;
    }
    if (m_broken || !m_ended || m_inflated != m_chunks.inflatedBytes)
        return Damaged;
    return m_trailing ? Flawed : Whole;
}

qint64 PngWholeness::inflatedBytes(const QByteArray &data)
{
    // libpng takes the header from just these bytes: a first chunk of another kind or
    // length is an error to it.
    if (data.size() < 8 + 25 || !data.startsWith(pngSignature) || bigEndianAt(data.constData() + 8) != 13
        || std::memcmp(data.constData() + 12, "IHDR", 4) != 0)
        return -1;
    return inflatedBytesOf(data.constData() + 16);
}

PngWholeness::Chunks PngWholeness::chunks(const QByteArray &data)
{
    Chunks found;
    const char *bytes = data.constData();
    const qint64 size = data.size();
    // Without its header first there is no picture to check the image data against.
    found.inflatedBytes = inflatedBytes(data);
    if (found.inflatedBytes < 0)
        return found;
    enum { Before, Within, After } imageData = Before;
    qint64 at = pngSignature.size();
    for (;;) {
        if (size - at < 8) {
            found.flawed = true; // the end chunk missing or cut
            break;
        }
        const qint64 length = bigEndianAt(bytes + at);
        const char *type = bytes + at + 4;
        const bool within = at + 12 + length <= size;
        const bool isImageData = std::memcmp(type, "IDAT", 4) == 0;
        const bool critical = std::memcmp(type, "IHDR", 4) == 0 || std::memcmp(type, "PLTE", 4) == 0;
        if (isImageData) {
            // libpng decodes the first run of image data chunks; one after another chunk
            // is not part of the picture. What a cut chunk holds still is.
            if (imageData == After) {
                found.flawed = true;
            } else {
                if (imageData == Before)
                    found.firstImageData = at;
                imageData = Within;
                found.imageData.append({at + 8, qMin(length, size - at - 8)});
            }
        } else if (imageData == Within) {
            imageData = After;
        }
        const bool needed = critical || (isImageData && imageData == Within);
        if (!within) {
            found.flawed = true;
            found.criticalDamaged = found.criticalDamaged || needed;
            break;
        }
        const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(type), uInt(length + 4));
        if (crc != bigEndianAt(type + 4 + length)) {
            found.flawed = true;
            found.criticalDamaged = found.criticalDamaged || needed;
        }
        at += 12 + length;
        if (std::memcmp(type, "IEND", 4) == 0) {
            found.flawed = found.flawed || length != 0 || at != size;
            break;
        }
    }
    return found;
}

PngWholeness::Outcome PngWholeness::check(const QByteArray &data)
{
    const Chunks found = chunks(data);
    if (found.inflatedBytes < 0)
        return Damaged;
    ImageData image(data, found);
    const Outcome stream = image.finish();
    return stream == Whole && found.flawed ? Flawed : stream;
}
