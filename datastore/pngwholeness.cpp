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
qint64 inflatedBytes(const char *header)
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

// The image data's zlib stream, inflated through a small buffer and thrown away: only
// how much it makes, and whether zlib finds it whole (its own check of the Adler-32), are
// kept. It is not inflated beyond the bytes the picture has.
class ImageData
{
public:
    explicit ImageData(qint64 expected)
        : m_expected(expected)
    {
        m_broken = inflateInit(&m_stream) != Z_OK;
        m_initialised = !m_broken;
    }
    ~ImageData()
    {
        if (m_initialised)
            inflateEnd(&m_stream);
    }
    ImageData(const ImageData &) = delete;
    ImageData &operator=(const ImageData &) = delete;

    void take(const char *bytes, qint64 length)
    {
        if (length == 0 || m_broken)
            return;
        if (m_ended) {
            m_trailing = true;
            return;
        }
        m_stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes));
        m_stream.avail_in = uInt(length);
        while (m_stream.avail_in > 0) {
            const qint64 room = qMin<qint64>(sizeof m_scratch, m_expected + 1 - m_inflated);
            m_stream.next_out = m_scratch;
            m_stream.avail_out = uInt(room);
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            m_inflated += room - m_stream.avail_out;
            if (m_inflated > m_expected || (result != Z_OK && result != Z_STREAM_END)) {
                m_broken = true;
                return;
            }
            if (result == Z_STREAM_END) {
                m_ended = true;
                m_trailing = m_stream.avail_in > 0;
                return;
            }
        }
    }

    bool whole() const { return m_ended && !m_broken && m_inflated == m_expected; }
    // Whether data followed the end of the stream.
    bool trailing() const { return m_trailing; }

private:
    z_stream m_stream{};
    Bytef m_scratch[32 * 1024];
    qint64 m_expected;
    qint64 m_inflated = 0;
    bool m_initialised = false;
    bool m_broken = false;
    bool m_ended = false;
    bool m_trailing = false;
};

} // namespace

PngWholeness::Outcome PngWholeness::check(const QByteArray &data)
{
    const char *bytes = data.constData();
    const qint64 size = data.size();
    // Without its header first there is no picture to check the image data against.
    if (size < 8 + 25 || !data.startsWith(pngSignature) || bigEndianAt(bytes + 8) != 13
        || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return Damaged;
    const qint64 expected = inflatedBytes(bytes + 16);
    if (expected < 0)
        return Damaged;
    ImageData image(expected);
    enum { Before, Within, After } imageData = Before;
    bool flawed = false;
    qint64 at = pngSignature.size();
    for (;;) {
        if (size - at < 8) {
            flawed = true; // the end chunk missing or cut
            break;
        }
        const qint64 length = bigEndianAt(bytes + at);
        const char *type = bytes + at + 4;
        const bool within = at + 12 + length <= size;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            // libpng decodes the first run of image data chunks; one after another chunk
            // is not part of the picture. What a cut chunk holds still is.
            if (imageData == After) {
                flawed = true;
            } else {
                imageData = Within;
                image.take(type + 4, qMin(length, size - at - 8));
            }
        } else if (imageData == Within) {
            imageData = After;
        }
        if (!within) {
            flawed = true;
            break;
        }
        const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(type), uInt(length + 4));
        if (crc != bigEndianAt(type + 4 + length))
            flawed = true;
        at += 12 + length;
        if (std::memcmp(type, "IEND", 4) == 0) {
            flawed = flawed || length != 0 || at != size;
            break;
        }
    }
    if (!image.whole())
        return Damaged;
    return flawed || image.trailing() ? Flawed : Whole;
}
