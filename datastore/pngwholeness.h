#ifndef PNGWHOLENESS_H
#define PNGWHOLENESS_H

#include <QByteArray>

// Whether a PNG is whole, as a reader that checks every byte of it takes it: its image
// data inflated to their end by zlib, over all their chunks, and their Adler-32 compared.
// The program's own decoder neither checks the Adler-32 nor reads the data to their end
// (libpng stops at the last row and tells a failure after it only now and then), so that a
// stored PNG damaged there, or cut after its image data, still shows. Every PNG that comes
// in is asked this once before it is decoded, so that none whose pixels are not the
// sender's is taken, and none is handed on in a registration that another reader refuses.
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

} // namespace PngWholeness

#endif // PNGWHOLENESS_H
