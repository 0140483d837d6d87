#ifndef PNGREADER_H
#define PNGREADER_H

#include "pngwholeness.h"

#include <QByteArray>
#include <QImage>

// Decodes every PNG the worker meets, of every colour type, bit depth, transparent colour
// and interlace, with libpng's own transforms, into the rows of the picture the worker
// hands over, and into memory the caller has ready when it fits there. Qt's own reader
// is not asked: Qt 5.15 reads a 16-bit RGB PNG with a transparent colour into slots of 8
// bytes from pixels of 6, and leaves a quarter of each row as the memory held before.
//
// A picture with an alpha channel or a transparent colour is ARGB32 (not premultiplied),
// a grey one without them Grayscale8, any other RGB32: the pixels and resolution Qt's
// reader gives, at 8 bits a channel, as the worker hands pictures over. A channel of 16
// bits is rounded to 8 as the rows are read: at the cap, 64 MiB rather than 128 MiB and
// a conversion. Every byte of the picture's rows, the padding of a grey row among them,
// is written here.
//
// A PNG taken in has its image data checked to their end as it is decoded: the stream over
// all its image data chunks is inflated once, by the program's own check (PngWholeness)
// with its Adler-32, and libpng is handed what that inflated, in zlib's stored form, which
// it only copies. libpng itself neither checks the Adler-32 nor reads the stream to its
// end: it stops at the last row and tells a failure after it only now and then. A PNG
// only shown (a stored one was checked when it was taken in) is inflated by libpng
// straight, without the Adler-32, which took a fifth of a decode.
namespace PngReader {

// The picture's size when the data begin with the header of a PNG (any valid kind)
// within the cap; invalid for any other data.
QSize size(const QByteArray &data);

// A null picture for data libpng fails on. With `checked`, the image data are checked
// as they are decoded and *checked tells what the check found; a PNG whose image data are
// damaged, or whose header, palette or image data chunks have a wrong CRC, gives a null
// picture.
QImage decode(const QByteArray &data, uchar *into = nullptr, qint64 intoBytes = 0,
              PngWholeness::Outcome *checked = nullptr);

} // namespace PngReader

#endif // PNGREADER_H
