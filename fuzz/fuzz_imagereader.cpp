// The capped image reader over any bytes: a stored logo, a registration's icon, a page
// header's picture. Only a picture whose header gives a size within the cap may be
// decoded, and what is decoded must lie within it.

#include "fuzzsupport.h"
#include "imagereader.h"

#include <QBuffer>
#include <QImageReader>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    const QByteArray bytes = fuzzBytes(data, size);
    // A vector picture draws its texts with the fonts of a GUI application, which the
    // program always has and this target does not.
    QBuffer probe;
    probe.setData(bytes);
    probe.open(QIODevice::ReadOnly);
    if (QImageReader::imageFormat(&probe).startsWith("svg"))
        return 0;
    ImageReader reader(bytes);
    const ImageReader::Status before = reader.status();
    if (before == ImageReader::Ok && !ImageReader::withinCap(reader.size()))
        std::abort();
    const QImage image = reader.read();
    if (!image.isNull() && (before != ImageReader::Ok || !ImageReader::withinCap(image.size())))
        std::abort();
    return 0;
}
