#ifndef PLAINPNG_H
#define PLAINPNG_H

#include <QByteArray>
#include <QImage>

// The PNG most logos are saved as (8 bits a channel, RGB or RGBA, not interlaced, no
// transparent colour), decoded by libpng straight into the rows of the picture Qt's own
// reader would give for it (RGB32 or ARGB32, with the same pixels and resolution), and
// into memory the caller has ready when it fits there. One of 16 bits a channel is read
// straight into 8 bits a channel, as the worker hands pictures over: at the cap, 64 MiB
// rather than Qt's 128 MiB and a conversion (its pixels as Qt converts them, but for a
// rounding tie one step in 255 apart in 128 of the 65,536 values). The Adler-32 of the
// compressed image data is checked only when the caller asks (a PNG taken in): zlib spent
// a fifth of such a decode on it, and a stored logo was checked when it was taken in. A
// picture of any other kind, or one libpng fails on, gives a null picture, and the caller
// reads it the general way; one whose image data failed their check after the last row
// (a checksum in a chunk of its own, which libpng only warns of) gives a null picture and
// `imageDataFailed`, for no reader to take.
namespace PlainPng {

// The picture's size when its header is of such a PNG (a transparent colour aside, which
// only decode() finds), within the cap; invalid for any other data.
QSize size(const QByteArray &data);

QImage decode(const QByteArray &data, uchar *into = nullptr, qint64 intoBytes = 0, bool checkImageData = false,
             bool *imageDataFailed = nullptr);

} // namespace PlainPng

#endif // PLAINPNG_H
