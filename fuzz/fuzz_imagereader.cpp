// The capped image reader over any bytes: a stored logo, a registration's icon, a page
// header's picture, with the program's drawer of vector pictures. Only a picture whose
// header gives a size within the cap may be decoded, and what is decoded must lie within
// it. Slow or greedy inputs show as libFuzzer's timeouts and memory overruns.

#include "fuzzsupport.h"
#include "imagereader.h"
#include "svgpicture.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp(true);
    SvgPicture::install();
    const QSize shown(60, 40);
    ImageReader reader(fuzzBytes(data, size), shown);
    const ImageReader::Status before = reader.status();
    if (before == ImageReader::Ok && !ImageReader::withinCap(reader.size()))
        std::abort();
    const QImage image = reader.read();
    if (!image.isNull() && (before != ImageReader::Ok || !ImageReader::withinCap(image.size())))
        std::abort();
    return 0;
}
