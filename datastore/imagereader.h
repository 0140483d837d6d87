#ifndef IMAGEREADER_H
#define IMAGEREADER_H

#include "blobhelpers.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QBuffer;
class QImageReader;
class VectorPicture;

// Decodes the pictures that come from outside (a file, dropped or pasted bytes, a
// registration) or from a stored row (a club's logo, a nation's or federation's icon, a
// page header's logo), with a cap on their size. The size is asked of the picture's
// header before anything is decoded; a picture wider or higher than maxSide pixels, one
// whose header tells no size, and data of more than maxBytes are refused undecoded. A
// decoded picture takes four bytes a pixel: a PNG of 1.5 MB whose header claims 20000 x
// 20000 pixels would take 1.6 GB and most of a minute, at every place that shows it.
//
// Where a format's header tells less than gets decoded, the part that is decoded is
// asked too: an icon's or cursor's entries by the pictures they hold, a progressive JPEG
// by its number of scans, a PNG by its number of compressed texts and the lengths its
// chunks claim. A compressed SVG is inflated only up to maxBytes. A vector picture is
// drawn to fit into the size its caller shows or stores it at, never larger than it
// declares, and only by the drawer the program installs (setVectorReader), which refuses
// one whose parsing or drawing would cost too much; without a drawer it is no picture.
//
// Before read(), status() tells whether the picture will be decoded (Ok) or why not;
// after it, whether it was.
class ImageReader
{
public:
    enum Status {
        Ok,
        NoData,       // empty data, or an empty file
        CannotOpen,   // no regular file that can be read
        TooManyBytes, // more than maxBytes, or a compressed SVG inflating to more
        UnknownSize,  // a picture whose header tells no size
        TooLarge,     // wider or higher than maxSide, or an entry of an icon that is
        NotAPicture,  // no picture of a format Qt reads, or a broken one
        TooComplex,   // within the caps, but its decoding would cost far more than its
                      // pixels: too many scans, compressed texts, or shapes to draw
    };

    // The club editor's cap for every picture: a logo shown at 300 x 300 pixels, a page
    // header's banner at 730 pixels wide, a photo of a camera of 12 megapixels all fit.
    // The largest picture within it takes 64 MiB while it is decoded.
    static constexpr int maxSide = 4096;
    // A camera's photo of 12 megapixels takes 3 to 8 MiB as JPEG, a logo far less.
    static constexpr qint64 maxBytes = 16 * 1024 * 1024;
    // A progressive JPEG is decoded once more for each scan: a camera writes one scan, a
    // progressive encoder about ten. A hundred scans of 4096 x 4096 pixels take about a
    // second; a file of 15 MB may hold a quarter of a million.
    static constexpr int maxScans = 100;
    // libpng inflates each compressed text and colour profile of a PNG up to 8 MB
    // (10 ms); 16 MiB of such chunks would inflate for 20 seconds. A picture written by
    // a program holds a profile and a few texts.
    static constexpr int maxCompressedChunks = 32;

    // `shown` is the size the caller shows or stores the picture at: a vector picture is
    // drawn to fit into it. A club's logo is kept at 300 x 300 pixels.
    explicit ImageReader(const QByteArray &data, const QSize &shown = defaultLogoSize());
    // A named pipe or device is refused without waiting for it.
    explicit ImageReader(const QString &fileName, const QSize &shown = defaultLogoSize());
    ~ImageReader();
    ImageReader(const ImageReader &) = delete;
    ImageReader &operator=(const ImageReader &) = delete;

    Status status() const { return m_status; }
    // The size the header claims (for an icon, the largest its entries claim, for a
    // vector picture the size it declares); invalid when it tells none or there is no
    // picture.
    QSize size() const { return m_size; }
    // The picture when it is within the cap; a null image otherwise. Decodes once: a second
    // call gives a null image.
    QImage read();

    // For callers that only show a picture: the picture, or a null one and a line in the
    // debug log that names `what` and the reason.
    static QImage readData(const QByteArray &data, const char *what, const QSize &shown = defaultLogoSize());
    static QImage readFile(const QString &fileName, const char *what, const QSize &shown = defaultLogoSize());

    static bool withinCap(const QSize &size) { return size.width() <= maxSide && size.height() <= maxSide; }
    // The reason of a refusal in a few English words, for the debug log.
    static QString statusText(Status status);

    // The drawer of vector pictures (SVG, as plain XML) that the program installs at
    // start; it gives the picture with its status, or null for data it cannot read.
    using VectorReader = std::unique_ptr<VectorPicture> (*)(const QByteArray &svg);
    static void setVectorReader(const VectorReader &reader);

private:
    void inspect(const QByteArray &data, const QSize &shown);
    void inspectVector(const QByteArray &data, const QSize &shown);
    static QImage logged(ImageReader &reader, const char *what);

    std::unique_ptr<QBuffer> m_device;
    std::unique_ptr<QImageReader> m_reader;
    std::unique_ptr<VectorPicture> m_vector;
    QSize m_size;
    QSize m_drawn; // a vector picture's size as it is drawn
    Status m_status = Ok;
};

#endif // IMAGEREADER_H
