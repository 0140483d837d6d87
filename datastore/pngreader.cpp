#include "pngreader.h"

#include "imagereader.h"
#include "pngwholeness.h"

#include <QtEndian>

#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace {

struct Source {
    const uchar *data;
    size_t size;
    size_t at;
};

void readSource(png_structp png, png_bytep out, size_t length)
{
    auto *source = static_cast<Source *>(png_get_io_ptr(png));
    if (source->size - source->at < length)
        png_error(png, "the data ends early");
    std::memcpy(out, source->data + source->at, length);
    source->at += length;
}

// The PNG as libpng is handed it when its image data are checked as they are read: the
// chunks before the image data as they are, then one image data chunk whose zlib stream
// holds the bytes the program's own check inflates from the real one, in blocks stored as
// they are (which zlib copies), then the end chunk. The real stream is inflated once,
// with its Adler-32, by the check; libpng only copies, and its check of the stored
// stream's checksum and of the chunk's CRC is switched off.
class CheckedSource
{
public:
    CheckedSource(const QByteArray &data, const PngWholeness::Chunks &chunks)
        : m_data(data), m_imageData(data, chunks), m_head(chunks.firstImageData),
          m_raw(chunks.inflatedBytes)
    {
        const qint64 blocks = (m_raw + storedBlock - 1) / storedBlock;
        m_streamBytes = 2 + blocks * 5 + m_raw + 4;
    }

    // Whether libpng can be handed the PNG this way: one chunk holds the whole stream.
    bool usable() const
    {
        return m_head > 0 && m_streamBytes <= qint64(PNG_UINT_31_MAX);
    }

    // Copies the next bytes; false when the real stream gave fewer than it must.
    bool read(uchar *out, qint64 length)
    {
        while (length > 0) {
            const qint64 taken = next(out, length);
            if (taken <= 0)
                return false;
            out += taken;
            length -= taken;
            m_at += taken;
        }
        return true;
    }

    // After the last row: what the check of the real stream finds.
    PngWholeness::Outcome finish() { return m_imageData.finish(); }

private:
    // Bytes of a stored block, as many as zlib's format allows.
    static constexpr qint64 storedBlock = 65535;

    // Copies bytes from where libpng reads on, up to the end of the part of the PNG they
    // lie in; how many, or -1.
    qint64 next(uchar *out, qint64 length)
    {
        if (m_at < m_head) {
            const qint64 count = qMin(length, m_head - m_at);
            std::memcpy(out, m_data.constData() + m_at, size_t(count));
            return count;
        }
        qint64 at = m_at - m_head;
        if (at < 8) {
            uchar header[8];
            qToBigEndian<quint32>(quint32(m_streamBytes), header);
            std::memcpy(header + 4, "IDAT", 4);
            return copied(out, length, header, 8, at);
        }
        at -= 8;
        if (at < m_streamBytes)
            return streamBytes(out, length, at);
        at -= m_streamBytes;
        // The chunk's CRC, which libpng does not check here, and the end chunk.
        static const uchar end[16] = {0, 0, 0, 0, 0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
        return at < 16 ? copied(out, length, end, 16, at) : -1;
    }

    qint64 streamBytes(uchar *out, qint64 length, qint64 at)
    {
        // A zlib header of a window of 32 KiB, no dictionary.
        static const uchar zlibHeader[2] = {0x78, 0x01};
        if (at < 2)
            return copied(out, length, zlibHeader, 2, at);
        at -= 2;
        if (at >= m_streamBytes - 6) {
            // The checksum of the stored stream, which libpng is told not to check.
            static const uchar checksum[4] = {0, 0, 0, 0};
            return copied(out, length, checksum, 4, at - (m_streamBytes - 6));
        }
        const qint64 block = at / (storedBlock + 5);
        const qint64 within = at % (storedBlock + 5);
        const qint64 first = block * storedBlock;
        const qint64 blockBytes = qMin(storedBlock, m_raw - first);
        if (within < 5) {
            const bool last = first + blockBytes == m_raw;
            const uchar header[5] = {uchar(last ? 1 : 0), uchar(blockBytes), uchar(blockBytes >> 8),
                                     uchar(~blockBytes), uchar(~blockBytes >> 8)};
            return copied(out, length, header, 5, within);
        }
        // The bytes are asked for in order: each is inflated from the real stream once.
        const qint64 count = qMin(length, blockBytes - (within - 5));
        return m_imageData.inflate(out, count) == count ? count : -1;
    }

    static qint64 copied(uchar *out, qint64 length, const uchar *part, qint64 partBytes, qint64 at)
    {
        const qint64 count = qMin(length, partBytes - at);
        std::memcpy(out, part + at, size_t(count));
        return count;
    }

    const QByteArray &m_data;
    PngWholeness::ImageData m_imageData;
    qint64 m_head;
    qint64 m_raw;
    qint64 m_streamBytes = 0;
    qint64 m_at = 0;
};

void readChecked(png_structp png, png_bytep out, size_t length)
{
    if (!static_cast<CheckedSource *>(png_get_io_ptr(png))->read(out, qint64(length)))
        png_error(png, "the image data end early or are damaged");
}

void failed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// What libpng warns of leaves the pixels as they are: an ancillary chunk it drops, data
// after the rows. Whether the image data are whole is checked apart.
void warned(png_structp, png_const_charp)
{
}

void freePixels(void *pixels)
{
    std::free(pixels);
}

// The rows of a picture of that width and format as a fresh QImage has them: a grey row
// is padded to four bytes.
qint64 rowBytesOf(int width, QImage::Format format)
{
    return format == QImage::Format_Grayscale8 ? (qint64(width) + 3) / 4 * 4 : qint64(width) * 4;
}

} // namespace

QSize PngReader::size(const QByteArray &data)
{
    if (PngWholeness::inflatedBytes(data) < 0)
        return QSize();
    // The header's sides are within what an int holds.
    const QSize size(int(qFromBigEndian<quint32>(data.constData() + 16)),
                     int(qFromBigEndian<quint32>(data.constData() + 20)));
    return ImageReader::withinCap(size) ? size : QSize();
}

namespace {

// Decodes the PNG libpng reads through `read` from `io`; with `checked`, libpng is handed
// the image data in the stored form of CheckedSource, whose checksums it does not check.
QImage decodeFrom(png_rw_ptr read, void *io, bool checked, uchar *into, qint64 intoBytes)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, warned);
    if (!png)
        return QImage();
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return QImage();
    }
    // Set after setjmp and read after a failure: kept in memory, not in a register.
    uchar *volatile owned = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(owned);
        return QImage();
    }
    png_set_read_fn(png, io, read);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    if (checked) {
        // The header's and palette's CRCs were checked before; libpng does not check the
        // CRC of the stored image data, and takes them in large pieces.
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_DEFAULT);
        png_set_compression_buffer_size(png, 1 << 20);
    }
    png_read_info(png, info);
    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    const int colourType = png_get_color_type(png, info);
    const bool transparentColour = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    const bool alpha = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || transparentColour;
    const bool colour = (colourType & PNG_COLOR_MASK_COLOR) != 0;
    const QImage::Format format =
        alpha ? QImage::Format_ARGB32 : (colour ? QImage::Format_RGB32 : QImage::Format_Grayscale8);

    // libpng applies these in its own order: the palette and a transparent colour are
    // expanded at the depth the file has, so that a 16-bit transparent colour matches
    // only its own pixels, before a channel of 16 bits is rounded to 8 as Qt rounds it.
    png_set_expand(png);
    png_set_scale_16(png);
    if (format != QImage::Format_Grayscale8) {
        if (!colour)
            png_set_gray_to_rgb(png);
        // Qt's ARGB32 and RGB32 hold a pixel as B, G, R, A (or 0xff) in memory on this
        // order.
        png_set_bgr(png);
        if (!alpha)
            png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    }
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const qint64 pixelBytes = format == QImage::Format_Grayscale8 ? 1 : 4;
    if (png_get_bit_depth(png, info) != 8 || qint64(png_get_rowbytes(png, info)) != pixelBytes * width) {
        png_destroy_read_struct(&png, &info, nullptr);
        return QImage();
    }
    const qint64 rowBytes = rowBytesOf(width, format);
    const qint64 bytes = rowBytes * height;
    uchar *pixels = into;
    if (!into || bytes > intoBytes) {
        owned = static_cast<uchar *>(std::malloc(size_t(bytes)));
        if (!owned) {
            png_destroy_read_struct(&png, &info, nullptr);
            return QImage();
        }
        pixels = owned;
    }
    const qint64 padding = rowBytes - pixelBytes * width;
    for (int pass = 0; pass < passes; ++pass) {
        // Each pass of an interlaced picture writes its own pixels of a row, and every
        // pixel is written by one of them.
        for (int y = 0; y < height; ++y)
            png_read_row(png, pixels + y * rowBytes, nullptr);
    }
    if (padding > 0) {
        for (int y = 0; y < height; ++y)
            std::memset(pixels + y * rowBytes + rowBytes - padding, 0, size_t(padding));
    }
    png_uint_32 dotsX = 0;
    png_uint_32 dotsY = 0;
    if (png_get_valid(png, info, PNG_INFO_pHYs)) {
        dotsX = png_get_x_pixels_per_meter(png, info);
        dotsY = png_get_y_pixels_per_meter(png, info);
    }
    // What follows the image data (text, the end chunk) changes nothing of the picture.
    png_destroy_read_struct(&png, &info, nullptr);
    QImage image = owned ? QImage(owned, width, height, int(rowBytes), format, freePixels, owned)
                         : QImage(pixels, width, height, int(rowBytes), format);
    image.setDotsPerMeterX(int(dotsX));
    image.setDotsPerMeterY(int(dotsY));
    return image;
}

} // namespace

QImage PngReader::decode(const QByteArray &data, uchar *into, qint64 intoBytes, PngWholeness::Outcome *checked)
{
    if (checked)
        *checked = PngWholeness::Damaged;
    if (!size(data).isValid())
        return QImage();
    if (!checked) {
        Source source{reinterpret_cast<const uchar *>(data.constData()), size_t(data.size()), 0};
        return decodeFrom(readSource, &source, false, into, intoBytes);
    }
    // libpng refuses a header, palette or image data chunk whose CRC is wrong.
    const PngWholeness::Chunks chunks = PngWholeness::chunks(data);
    if (chunks.inflatedBytes < 0 || chunks.criticalDamaged)
        return QImage();
    CheckedSource source(data, chunks);
    if (!source.usable())
        return QImage();
    QImage image = decodeFrom(readChecked, &source, true, into, intoBytes);
    if (image.isNull())
        return image;
    // The rows took every byte the picture has; what is left of the stream, its end and
    // its Adler-32, is inflated here.
    const PngWholeness::Outcome stream = source.finish();
    if (stream == PngWholeness::Damaged)
        return QImage();
    *checked = stream == PngWholeness::Whole && chunks.flawed ? PngWholeness::Flawed : stream;
    return image;
}
