#ifndef PICTUREPROTOCOL_H
#define PICTUREPROTOCOL_H

#include "imagereader.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// What the program and its picture worker say to each other over a pair of pipes: the
// worker reads a request (the size the picture is shown at and the picture's bytes) from
// its standard input and writes the reply (the status, the size the picture declares and
// the decoded pixels) to its standard output, one request at a time. Once it has set its
// bounds and is ready, it writes the ready mark once. It writes the accepted mark as soon
// as it holds a request whole, before it decodes anything: a worker that ends before that
// mark ended without the picture having done anything to it.
//
// The pixels of a reply travel through a buffer both share (sharedBytes, the worker's
// file descriptor sharedFd) when they fit into it: a logo's pixels are copied twice
// through memory the two have used before, instead of through the socket. The colour
// table comes first there, then the rows.
//
// Pictures travel at 8 bits a channel at most: the worker converts deeper ones (a PNG of
// 16 bits a channel decodes to 8 bytes a pixel), so that a picture at the cap takes no
// more than the 64 MiB of the shared buffer.
//
// Both sides check what they read: a request beyond the byte cap or a reply whose picture
// is beyond the pixel cap, of an unknown format, deeper than 32 bits a pixel or of rows
// that do not fit it is broken, and the side that reads it ends the exchange.
namespace PictureProtocol {

constexpr quint32 readyMark = 0x54505752; // "TPWR"
constexpr quint32 requestMark = 0x54505251; // "TPRQ"
constexpr quint32 replyMark = 0x54505250; // "TPRP"
constexpr quint32 acceptedMark = 0x54505441; // "TPTA"

constexpr int requestHeaderBytes = 24;
constexpr int replyHeaderBytes = 56;

// The shared buffer: as large as a picture at the cap of four bytes a pixel, with its
// colour table.
constexpr int sharedFd = 3;
constexpr qint64 sharedBytes = qint64(ImageReader::maxSide) * ImageReader::maxSide * 4 + 256 * 4;

// A PNG the worker encoded: a picture at the cap, stored, with PNG's framing.
constexpr qint64 maxPngBytes = sharedBytes + sharedBytes / 64 + 65536;

// A worker that ran out of the memory it may use ends with this code.
constexpr int outOfMemoryExit = 86;

struct RequestHeader {
    ImageReader::Form form;
    qint64 dataBytes = 0;
};

QByteArray requestHeader(const ImageReader::Form &form, qint64 dataBytes);
// False for a header that is no request or announces more than the byte cap.
bool parseRequestHeader(const char *bytes, RequestHeader *header);

struct ReplyHeader {
    ImageReader::Status status = ImageReader::NotAPicture;
    QSize size;
    QSize imageSize; // empty: no pixels follow
    QImage::Format format = QImage::Format_Invalid;
    int bytesPerLine = 0;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
    int colorCount = 0; // of an indexed picture's colour table, which follows the header
    bool workerEnds = false; // the worker ends after this reply, and is started anew
    bool shared = false; // the colour table and pixels are in the shared buffer
    qint64 pngBytes = 0; // the picture's PNG, which follows the pixels on the socket
};

// The header of a reply carrying `image` (a null image: none), and the image as it is sent:
// at 8 bits a channel at most, its rows as wide as a picture of its size and format has
// them.
QByteArray replyHeader(ImageReader::Status status, const QSize &size, const QImage &image, bool shared,
                       bool workerEnds = false, qint64 pngBytes = 0);
QImage sentForm(const QImage &image);
// The picture at 8 bits a channel: a deeper one converted, keeping its alpha channel.
QImage eightBitsAChannel(const QImage &image);
// False for a header that is no reply or whose picture could not be one the worker sends.
bool parseReplyHeader(const char *bytes, ReplyHeader *header);

} // namespace PictureProtocol

#endif // PICTUREPROTOCOL_H
