/*
 * Writes and checks the fixed-size little-endian headers exchanged with the picture worker, and
 * brings pictures into the form they are sent in. requestHeader() and parseRequestHeader() mirror
 * each other over the request's sizes, flag bits and data length. replyHeader() and
 * parseReplyHeader() do the same over the reply's status, sizes, image layout, flags and PNG
 * length. The parsers return false instead of accepting a value outside the ranges they check, and
 * sentForm() uses the same eightBitFormat() and rowBytes() as the reply check.
 */
#include "pictureprotocol.h"

#include <QtEndian>

namespace PictureProtocol {

namespace {

void put(QByteArray &bytes, int at, quint32 value)
{
    qToLittleEndian<quint32>(value, bytes.data() + at);
}

// Neither checks bounds: the buffer must hold a whole header covering the offsets used.
quint32 take(const char *bytes, int at)
{
    return qFromLittleEndian<quint32>(bytes + at);
}

qint32 takeSigned(const char *bytes, int at)
{
    // A -1 written unsigned as 0xFFFFFFFF reads back as -1.
    return qint32(take(bytes, at));
}

bool isStatus(qint32 value)
{
    return value >= ImageReader::Ok && value <= ImageReader::TooComplex;
}

// Qt aligns a picture's rows to 32 bits.
qint64 rowBytes(qint64 depth, qint64 width)
{
    // Depth 24, width 3: 72 bits round up to 96, which is 12 bytes; depth 1, width 10: 4 bytes.
    return (depth * width + 31) / 32 * 4;
}

// A side of a picture as the worker may declare it: -1 for none, else at most what an
// int holds.
bool isSide(qint32 value)
{
    // replyHeader() writes -1 for an invalid QSize; anything below -1 is refused.
    return value >= -1;
}

// The format a picture of this one travels in: 8 bits a channel at most, its alpha kept.
QImage::Format eightBitFormat(QImage::Format format)
{
    // Formats of more than 8 bits a channel map to a 32-bit format of the same alpha kind; every
    // other one comes back unchanged, and callers compare against that to spot a deep format.
    switch (format) {
    case QImage::Format_Grayscale16:
        return QImage::Format_Grayscale8;
    case QImage::Format_RGBX64:
    case QImage::Format_BGR30:
    case QImage::Format_RGB30:
        return QImage::Format_RGB32;
    case QImage::Format_RGBA64:
        return QImage::Format_ARGB32;
    case QImage::Format_RGBA64_Premultiplied:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_A2RGB30_Premultiplied:
        return QImage::Format_ARGB32_Premultiplied;
    default:
        return format;
    }
}

} // namespace

QByteArray requestHeader(const ImageReader::Form &form, qint64 dataBytes)
{
    QByteArray bytes(requestHeaderBytes, '\0');
    put(bytes, 0, requestMark);
    put(bytes, 4, quint32(form.shown.width()));
    put(bytes, 8, quint32(form.shown.height()));
    // Bits 1, 2 and 4, read back with the same masks in parseRequestHeader().
    put(bytes, 12, (form.fit ? 1 : 0) | (form.png ? 2 : 0) | (form.takenIn ? 4 : 0));
    qToLittleEndian<quint64>(quint64(dataBytes), bytes.data() + 16);
    return bytes;
}

bool parseRequestHeader(const char *bytes, RequestHeader *header)
{
    if (take(bytes, 0) != requestMark)
        return false;
    const qint32 width = takeSigned(bytes, 4);
    const qint32 height = takeSigned(bytes, 8);
    const quint64 dataBytes = qFromLittleEndian<quint64>(bytes + 16);
    // The unsigned comparison also refuses a length that would be negative as a qint64.
    if (!isSide(width) || !isSide(height) || dataBytes > quint64(ImageReader::maxBytes))
        return false;
    const quint32 flags = take(bytes, 12);
    header->form = ImageReader::Form(QSize(width, height));
    header->form.fit = flags & 1;
    header->form.png = flags & 2;
    header->form.takenIn = flags & 4;
    header->dataBytes = qint64(dataBytes);
    return true;
}

QImage eightBitsAChannel(const QImage &image)
{
    const QImage::Format format = eightBitFormat(image.format());
    return format == image.format() ? image : image.convertToFormat(format);
}

QImage sentForm(const QImage &image)
{
    if (image.isNull())
        return image;
    if (eightBitFormat(image.format()) != image.format())
        return eightBitsAChannel(image);
    // A decoder may hand over a picture whose rows are padded, or that shares another's
    // memory; the reply carries rows as a fresh picture of its size has them.
    if (image.bytesPerLine() == rowBytes(image.depth(), image.width()))
        return image;
    // A 3-pixel-wide RGB32 picture needs 12 bytes a row; one with any other stride is copied into
    // a fresh image of that width.
    return image.copy();
}

QByteArray replyHeader(ImageReader::Status status, const QSize &size, const QImage &image, bool shared,
                       bool workerEnds, qint64 pngBytes)
{
    // Layout: the mark at 0, status at 4, declared size at 8 and 12, image fields from 16 to 40,
    // flags at 44, PNG length at 48; bytes 52 to 55 stay zero.
    QByteArray bytes(replyHeaderBytes, '\0');
    put(bytes, 0, replyMark);
    put(bytes, 44, (workerEnds ? 1 : 0) | (shared ? 2 : 0));
    put(bytes, 4, quint32(status));
    put(bytes, 8, quint32(size.isValid() ? size.width() : -1));
    put(bytes, 12, quint32(size.isValid() ? size.height() : -1));
    // A null image leaves bytes 16 to 51 zero, the PNG length included, which the parser requires
    // when both image sides are zero.
    if (!image.isNull()) {
        put(bytes, 16, quint32(image.width()));
        put(bytes, 20, quint32(image.height()));
        put(bytes, 24, quint32(image.format()));
        put(bytes, 28, quint32(image.bytesPerLine()));
        put(bytes, 32, quint32(image.dotsPerMeterX()));
        put(bytes, 36, quint32(image.dotsPerMeterY()));
        put(bytes, 40, quint32(image.colorCount()));
        put(bytes, 48, quint32(pngBytes));
    }
    return bytes;
}

bool parseReplyHeader(const char *bytes, ReplyHeader *header)
{
    if (take(bytes, 0) != replyMark)
        return false;
    const qint32 status = takeSigned(bytes, 4);
    const qint32 width = takeSigned(bytes, 8);
    const qint32 height = takeSigned(bytes, 12);
    const qint32 imageWidth = takeSigned(bytes, 16);
    const qint32 imageHeight = takeSigned(bytes, 20);
    const qint32 format = takeSigned(bytes, 24);
    const qint32 bytesPerLine = takeSigned(bytes, 28);
    const qint32 colorCount = takeSigned(bytes, 40);
    if (!isStatus(status) || !isSide(width) || !isSide(height))
        return false;
    header->status = ImageReader::Status(status);
    // A -1 on either side gives QSize().
    header->size = width >= 0 && height >= 0 ? QSize(width, height) : QSize();
    header->dotsPerMeterX = takeSigned(bytes, 32);
    header->dotsPerMeterY = takeSigned(bytes, 36);
    const quint32 flags = take(bytes, 44);
    header->workerEnds = flags & 1;
    header->shared = flags & 2;
    // No pixels: the header is accepted only if no PNG follows either, with imageSize and format
    // keeping their defaults.
    if (imageWidth == 0 && imageHeight == 0)
        return take(bytes, 48) == 0;
    // Pixels come only with a picture that was decoded, within the cap, in a format Qt
    // knows of 8 bits a channel at most, with rows as wide as Qt makes them.
    if (status != ImageReader::Ok || imageWidth <= 0 || imageHeight <= 0
        || !ImageReader::withinCap(QSize(imageWidth, imageHeight)) || format <= QImage::Format_Invalid
        || format >= QImage::NImageFormats || colorCount < 0 || colorCount > 256)
        return false;
    header->imageSize = QSize(imageWidth, imageHeight);
    header->format = QImage::Format(format);
    const int depth = int(QImage::toPixelFormat(header->format).bitsPerPixel());
    // Format_RGB32 at width 100 needs a bytesPerLine of 400; a deeper format fails on its depth or
    // on eightBitFormat().
    if (depth > 32 || eightBitFormat(header->format) != header->format || bytesPerLine != rowBytes(depth, imageWidth))
        return false;
    header->bytesPerLine = bytesPerLine;
    header->colorCount = colorCount;
    header->pngBytes = take(bytes, 48);
    if (header->pngBytes > maxPngBytes)
        return false;
    // A shared reply's colour table, at 4 bytes an entry, and its rows must fit the buffer: 256
    // colours and 1000 rows of 400 bytes need 1024 + 400000 bytes.
    return !header->shared || qint64(colorCount) * 4 + qint64(bytesPerLine) * imageHeight <= sharedBytes;
}

} // namespace PictureProtocol
