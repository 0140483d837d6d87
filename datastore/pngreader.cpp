#include "pngreader.h"

#include "imagereader.h"

#include <QtEndian>

#include <png.h>

#include <climits>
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

// Whether PNG allows that bit depth for that colour type.
bool allowedDepth(int colourType, int depth)
{
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case PNG_COLOR_TYPE_PALETTE:
        return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
        return depth == 8 || depth == 16;
    default:
        return false;
    }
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
    // libpng takes the header from just these bytes: a first chunk of another kind or
    // length is an error to it.
    if (data.size() < 33 || png_sig_cmp(reinterpret_cast<png_const_bytep>(data.constData()), 0, 8) != 0
        || qFromBigEndian<quint32>(data.constData() + 8) != 13 || std::memcmp(data.constData() + 12, "IHDR", 4) != 0)
        return QSize();
    // A side beyond what an int holds is beyond the cap.
    const QSize size(int(qMin<quint32>(qFromBigEndian<quint32>(data.constData() + 16), INT_MAX)),
                     int(qMin<quint32>(qFromBigEndian<quint32>(data.constData() + 20), INT_MAX)));
    const int depth = quint8(data.at(24));
    const int colourType = quint8(data.at(25));
    const int compression = quint8(data.at(26));
    const int filter = quint8(data.at(27));
    const int interlace = quint8(data.at(28));
    if (size.isEmpty() || !ImageReader::withinCap(size) || !allowedDepth(colourType, depth) || compression != 0
        || filter != 0 || (interlace != PNG_INTERLACE_NONE && interlace != PNG_INTERLACE_ADAM7))
        return QSize();
    return size;
}

QImage PngReader::decode(const QByteArray &data, uchar *into, qint64 intoBytes)
{
    if (!size(data).isValid())
        return QImage();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, failed, warned);
    if (!png)
        return QImage();
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return QImage();
    }
    Source source{reinterpret_cast<const uchar *>(data.constData()), size_t(data.size()), 0};
    // Set after setjmp and read after a failure: kept in memory, not in a register.
    uchar *volatile owned = nullptr;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(owned);
        return QImage();
    }
    png_set_read_fn(png, &source, readSource);
    png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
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
