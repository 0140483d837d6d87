#ifndef PICTUREDECODER_H
#define PICTUREDECODER_H

#include "imagereader.h"
#include "pngwholeness.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

#include <memory>
#include <optional>

class QBuffer;
class QImageReader;
class VectorPicture;

// Decodes a picture in this process, with the caps of ImageReader: what the picture
// worker runs for each picture it is asked for (the program itself asks ImageReader,
// which hands the picture to the worker). The size is asked of the picture's header
// before anything is decoded; a picture wider or higher than the cap, one whose header
// tells no size, and data beyond the byte cap are refused undecoded.
//
// Where a format's header tells less than gets decoded, the part that is decoded is
// asked too: an icon's or cursor's entries by the pictures they hold, a GIF by the
// screen it paints its frames on, a PNG by the lengths its chunks claim. A JPEG beyond the
// cap, as cameras take them, is decoded at the format's own reduced scale (1/2, 1/4 or
// 1/8), the smallest of them that is still as large as the picture is shown. A
// compressed SVG is inflated only up to the byte cap. A vector picture is drawn to fit
// into the size its caller shows or stores it at, never larger than it declares, and only
// by the drawer the program installs (setVectorReader); without one it is no picture.
//
// A PNG, and the PNG an icon's first entry holds (the one Qt's icon reader reads), is
// decoded by libpng (PngReader), never by Qt's reader, which reads some PNGs wrong.
//
// What decoding costs beyond that (time, memory) is bounded by the worker's process,
// not here.
class PictureDecoder
{
public:
    // `shown` is the size the caller shows or stores the picture at: a vector picture is
    // drawn to fit into it, a large JPEG decoded no smaller than it. With `fit`, a JPEG
    // larger than `shown` is decoded straight to the size that fits into it: libjpeg
    // decodes it at the smallest of its scales (n/8) still as large, which Qt scales
    // smoothly to the fit; a fraction of the work and memory of decoding it whole.
    explicit PictureDecoder(const QByteArray &data, const QSize &shown = defaultLogoSize(), bool fit = false);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder &) = delete;
    PictureDecoder &operator=(const PictureDecoder &) = delete;

    // Before read(), whether the picture will be decoded (Ok) or why not; after it,
    // whether it was.
    ImageReader::Status status() const { return m_status; }
    // The size the header claims (for an icon, the largest its entries claim, for a
    // vector picture the size it declares); invalid when it tells none or there is no
    // picture.
    QSize size() const { return m_size; }
    // The picture when it is within the cap; a null image otherwise. Decodes once: a
    // second call gives a null image. A PNG is decoded into `into` (`intoBytes` long) when
    // its pixels fit there: the picture then lies in that memory.
    QImage read(uchar *into = nullptr, qint64 intoBytes = 0);

    // Before read(): a PNG's image data are checked to their end (PngWholeness) as it is
    // decoded, so that one whose pixels are not the sender's is NotAPicture, as for a
    // picture taken in.
    void checkImageData() { m_checkImageData = true; }
    // After read(), what the check found of a PNG; none when it was not checked.
    std::optional<PngWholeness::Outcome> wholeness() const { return m_wholeness; }

    // Whether the data begin as a PNG does.
    static bool isPng(const QByteArray &data);
    // Whether a picture read from the data, of the size it declares, handed over at
    // `handedOver`, is stored as it came as the register keeps logos: a whole PNG
    // (PngWholeness) at its own size, unless it holds far more than its pixels (texts and
    // other chunks a logo has no use for). Any other is stored as the PNG of what was
    // handed over. The data's wholeness is checked here unless the caller knows it.
    static bool keptAsItCame(const QByteArray &data, const QSize &declared, const QSize &handedOver,
                             std::optional<PngWholeness::Outcome> wholeness = std::nullopt);

    // The drawer of vector pictures (SVG, as plain XML) that the picture worker installs
    // at start; it gives the picture with its status, or null for data it cannot read.
    using VectorReader = std::unique_ptr<VectorPicture> (*)(const QByteArray &svg);
    static void setVectorReader(const VectorReader &reader);

private:
    void inspect(const QByteArray &data, const QSize &shown, bool fit);
    void inspectVector(const QByteArray &data, const QSize &shown);

    std::unique_ptr<QBuffer> m_device;
    std::unique_ptr<QImageReader> m_reader;
    std::unique_ptr<VectorPicture> m_vector;
    QSize m_size;
    QSize m_drawn; // a vector picture's size as it is drawn
    ImageReader::Status m_status = ImageReader::Ok;
    // A PNG, until read() decodes it with libpng.
    QByteArray m_png;
    bool m_checkImageData = false;
    std::optional<PngWholeness::Outcome> m_wholeness;
};

#endif // PICTUREDECODER_H
