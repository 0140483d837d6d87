// The picture decoder over any bytes, as the picture worker runs it for a stored logo, a
// registration's icon or a page header's picture, with the program's drawer of vector
// pictures. Only a picture whose header gives a size within the cap may be decoded, and
// what is decoded must lie within it. What a decode costs is the worker's bound, not the
// decoder's: run.sh fuzzes this target in libFuzzer's fork mode, which passes over
// inputs beyond its time and memory as the worker's bounds end them, and reports crashes.
// The check of a PNG taken in runs over the same bytes: it finds nothing whole that does
// not begin as a PNG. A PNG decoded with its image data checked as they are decoded gives
// what the check alone finds (never a damaged one) and the pixels of the plain decode. A
// PNG decoded into memory of the caller's writes every byte of its rows: decoded into
// memory filled with one pattern and then another, it gives the same picture.

#include "fuzzsupport.h"
#include "picturedecoder.h"
#include "pngwholeness.h"
#include "svgpicture.h"

#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp(true);
    SvgPicture::install();
    const QByteArray bytes = fuzzBytes(data, size);
    if (PngWholeness::check(bytes) == PngWholeness::Whole && !PictureDecoder::isPng(bytes))
        std::abort();
    const QSize shown(60, 40);
    // Half the inputs as a view asks for them fitted: a JPEG is then decoded at a reduced
    // scale.
    PictureDecoder decoder(bytes, shown, size % 2 == 1);
    // Some as a picture taken in is read, its image data checked before they are decoded.
    const bool checked = size % 5 == 0;
    if (checked)
        decoder.checkImageData();
    const ImageReader::Status before = decoder.status();
    // A third of them into memory of the caller's, as the worker reads into the buffer it
    // shares with the program: a picture too large for it takes memory of its own.
    static uchar room[64 * 64 * 4];
    const bool intoRoom = size % 3 == 0;
    if (intoRoom)
        std::memset(room, 0x00, sizeof room);
    const QImage image = intoRoom ? decoder.read(room, qint64(sizeof room)) : decoder.read();
    if (!image.isNull() && (before != ImageReader::Ok || !ImageReader::withinCap(image.size())))
        std::abort();
    if (image.isNull())
        return 0;
    const QImage first = image.copy();
    if (checked && decoder.wholeness()) {
        if (decoder.wholeness() == PngWholeness::Damaged
            || (PictureDecoder::isPng(bytes) && decoder.wholeness() != PngWholeness::check(bytes)))
            std::abort();
        if (PictureDecoder(bytes, shown, size % 2 == 1).read() != first)
            std::abort();
    }
    if (intoRoom && image.constBits() == room) {
        std::memset(room, 0xa5, sizeof room);
        PictureDecoder again(bytes, shown, size % 2 == 1);
        if (again.read(room, qint64(sizeof room)) != first)
            std::abort();
    }
    return 0;
}
