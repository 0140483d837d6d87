#ifndef PNGWHOLENESS_H
#define PNGWHOLENESS_H

#include <QByteArray>
#include <QPair>
#include <QVector>

#include <memory>

// Whether a PNG is whole, as a reader that checks every byte of it takes it: its image
// data inflated to their end by zlib, over all their chunks, and their Adler-32 compared.
// The program's own decoder neither checks the Adler-32 nor reads the data to their end
// (libpng stops at the last row and tells a failure after it only now and then), so that a
// stored PNG damaged there, or cut after its image data, still shows. Every PNG that comes
// in is checked so once, as it is decoded (PngReader), so that none whose pixels are not
// the sender's is taken, and none is handed on in a registration that another reader
// refuses.
namespace PngWholeness {

enum Outcome {
    // Every chunk lies within the data with its CRC right, the image data inflate to
    // their end, to just the bytes the header's picture has, with their Adler-32 right,
    // and the end chunk comes last.
    Whole,
    // The pixels are right, the file around them is not: its end chunk missing or cut, a
    // chunk's CRC wrong, more after the end chunk or after the image data's end.
    Flawed,
    // The image data do not inflate to their end, to other than the header's picture, or
    // their Adler-32 is wrong: the pixels cannot be trusted. Data that are no PNG (no
    // signature, no header of a picture first) count as damaged too.
    Damaged,
};

// Inflates the image data through a small buffer, never to more than the header's picture
// holds: the check costs no more than inflating the picture's rows, whatever the data
// claim.
Outcome check(const QByteArray &data);

// The bytes the image data inflate to for the picture the data's header describes: a
// valid PNG header first, of any colour type, bit depth and interlace; -1 for any other
// data.
qint64 inflatedBytes(const QByteArray &data);

// The chunks of a PNG as the check walks them.
struct Chunks {
    // The bytes the image data inflate to for the header's picture; -1 when the data begin
    // with no header of a picture.
    qint64 inflatedBytes = -1;
    // Where the first image data chunk begins, and the offset and length of what each
    // chunk of that first run holds (of a cut one, what is there).
    qint64 firstImageData = -1;
    QVector<QPair<qint64, qint64>> imageData;
    // A chunk a decoder cannot do without (the header, the palette, a chunk of the image
    // data) has a wrong CRC or is cut: libpng refuses such a PNG.
    bool criticalDamaged = false;
    // What Flawed tells, but for what the image data's stream tells.
    bool flawed = false;
};
Chunks chunks(const QByteArray &data);

// The image data's zlib stream over the chunks that hold it, inflated in order as a reader
// asks for it: each byte is inflated once, by zlib with its check of the Adler-32.
class ImageData
{
public:
    ImageData(const QByteArray &data, const Chunks &chunks);
    ~ImageData();
    ImageData(const ImageData &) = delete;
    ImageData &operator=(const ImageData &) = delete;

    // Inflates the next bytes into `out`: fewer than `length` only where the stream ends or
    // breaks.
    qint64 inflate(uchar *out, qint64 length);
    // Inflates what is left (thrown away), never beyond the picture's bytes, and tells
    // what the stream is: Whole when it ended, with its Adler-32 right, at just the
    // picture's bytes; Flawed when data follow its end; Damaged otherwise.
    Outcome finish();

private:
    bool feed();

    struct Stream;
    std::unique_ptr<Stream> m_stream;
    const QByteArray &m_data;
    const Chunks &m_chunks;
    int m_nextChunk = 0;
    qint64 m_inflated = 0;
    bool m_broken = false;
    bool m_ended = false;
    bool m_trailing = false;
};

} // namespace PngWholeness

#endif // PNGWHOLENESS_H
