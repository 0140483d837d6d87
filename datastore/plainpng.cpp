#include "plainpng.h"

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

// What libpng told while the rows were read.
struct Reading {
    bool rows = false;
    bool imageDataFailed = false;
};

void failed(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Once the last row is read, libpng reads what is left of the image data, and tells a
// failure there only as a warning: an Adler-32 that does not match in a chunk of its own
// after the rows' data, data that inflate beyond the picture or not to their end. Bytes
// after the data's end leave the pixels as they are.
void warned(png_structp png, png_const_charp message)
{
    auto *reading = static_cast<Reading *>(png_get_error_ptr(png));
    if (reading->rows && !std::strstr(message, "Extra compressed data"))
        reading->imageDataFailed = true;
}

void freePixels(void *pixels)
{
    std::free(pixels);
}

} // namespace

QSize PlainPng::size(const QByteArray &data)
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
    const int interlace = quint8(data.at(28));
    if (size.isEmpty() || !ImageReader::withinCap(size) || (depth != 8 && depth != 16)
        || (colourType != PNG_COLOR_TYPE_RGB && colourType != PNG_COLOR_TYPE_RGB_ALPHA)
        || interlace != PNG_INTERLACE_NONE)
        return QSize();
    return size;
}

QImage PlainPng::decode(const QByteArray &data, uchar *into, qint64 intoBytes, bool checkImageData,
                        bool *imageDataFailed)
{
    if (imageDataFailed)
        *imageDataFailed = false;
    if (!size(data).isValid())
        return QImage();
    Reading reading;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, failed, warned);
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
    if (!checkImageData)
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    png_read_info(png, info);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return QImage();
    }
    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    const bool alpha = png_get_color_type(png, info) == PNG_COLOR_TYPE_RGB_ALPHA;
    // Qt's ARGB32 and RGB32 hold a pixel as B, G, R, A (or 0xff) in memory on this order.
    // A channel of 16 bits is rounded to 8 as Qt rounds it, while the rows are read.
    if (png_get_bit_depth(png, info) == 16)
        png_set_scale_16(png);
    png_set_bgr(png);
    if (!alpha)
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_read_update_info(png, info);
    const qint64 rowBytes = qint64(width) * 4;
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
    reading.rows = true;
    for (int y = 0; y < height; ++y)
        png_read_row(png, pixels + y * rowBytes, nullptr);
    if (checkImageData && reading.imageDataFailed) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(owned);
        if (imageDataFailed)
            *imageDataFailed = true;
        return QImage();
    }
    png_uint_32 dotsX = 0;
    png_uint_32 dotsY = 0;
    if (png_get_valid(png, info, PNG_INFO_pHYs)) {
        dotsX = png_get_x_pixels_per_meter(png, info);
        dotsY = png_get_y_pixels_per_meter(png, info);
    }
    // What follows the image data (text, the end chunk) changes nothing of the picture.
    png_destroy_read_struct(&png, &info, nullptr);
    const QImage::Format format = alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32;
    QImage image = owned ? QImage(owned, width, height, int(rowBytes), format, freePixels, owned)
                         : QImage(pixels, width, height, int(rowBytes), format);
    image.setDotsPerMeterX(int(dotsX));
    image.setDotsPerMeterY(int(dotsY));
    return image;
}
