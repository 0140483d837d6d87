#include "imagereader.h"

#include "filehelpers.h"
#include "installable.h"
#include "vectorpicture.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <zlib.h>

#include <climits>
#include <cstring>

namespace {

constexpr auto vectorReader = hookSlot<&ImageReader::setVectorReader>;

const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
const QByteArray gzipSignature("\x1f\x8b", 2);

quint32 bigEndianAt(const QByteArray &bytes, qint64 at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint32 littleEndianAt(const QByteArray &bytes, qint64 at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | quint8(bytes.at(int(at + i)));
    return value;
}

// A header's number as a side: beyond what an int holds is beyond every cap.
int side(quint32 value)
{
    return int(qMin<quint32>(value, INT_MAX));
}

// Qt's GIF reader tells the size of the first frame, but paints that frame onto an image
// as large as the logical screen the header names in its bytes 6 to 9: a screen of
// 10000 x 20000 pixels around a frame of one pixel costs 800 MB. The screen counts too.
QSize gifScreen(const QByteArray &data)
{
    if (data.size() < 10 || !data.startsWith("GIF8"))
        return QSize();
    return QSize(side(littleEndianAt(data, 6, 2)), side(littleEndianAt(data, 8, 2)));
}

// What libpng makes of the chunks of a PNG lying from `from` to `end` before it decodes
// a pixel. It inflates compressed texts (zTXt, iTXt with its compression flag set) and
// colour profiles, and takes every chunk but the image data whole into a buffer of the
// length the chunk claims, cleared before it is read: a chunk claiming 1.8 GB in a file
// of 74 bytes costs 1.8 GB and six seconds. A chunk reaching past the end is broken.
struct PngChunks {
    int compressed = 0;
    bool overrun = false;
};

PngChunks pngChunks(const QByteArray &data, qint64 from, qint64 end)
{
    PngChunks chunks;
    for (qint64 at = from + pngSignature.size();
         at + 8 <= end && chunks.compressed <= ImageReader::maxCompressedChunks;) {
        const qint64 length = bigEndianAt(data, at);
        const char *type = data.constData() + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        if (at + 12 + length > end && std::memcmp(type, "IDAT", 4) != 0) {
            chunks.overrun = true;
            break;
        }
        if (std::memcmp(type, "zTXt", 4) == 0 || std::memcmp(type, "iCCP", 4) == 0) {
            ++chunks.compressed;
        } else if (std::memcmp(type, "iTXt", 4) == 0) {
            // The keyword ends with a NUL; the compression flag follows.
            const char *keyword = data.constData() + at + 8;
            const auto *nul = length > 1 ? static_cast<const char *>(std::memchr(keyword, 0, size_t(length - 1))) : nullptr;
            if (nul && nul[1] != 0)
                ++chunks.compressed;
        }
        at += 12 + length;
    }
    return chunks;
}

// A PNG with a chunk reaching past its end is broken, one with more compressed chunks
// than maxCompressedChunks too complex.
ImageReader::Status pngStatus(const QByteArray &data, qint64 from, qint64 end)
{
    const PngChunks chunks = pngChunks(data, from, end);
    if (chunks.overrun)
        return ImageReader::NotAPicture;
    return chunks.compressed > ImageReader::maxCompressedChunks ? ImageReader::TooComplex : ImageReader::Ok;
}

// Qt's icon reader decodes an entry holding a PNG by that PNG's own header, whatever
// size the icon's directory lists for it; an entry holding a bitmap it reads only up to
// 256 x 256 pixels. Every entry the reader could reach counts. It takes a PNG entry into
// memory at the length the directory lists before it reads it, from where it stands when
// the entry's offset lies beyond the data: an entry listed at 4 GiB in a file of 300
// bytes asks for 2 GiB. An icon writer lists each entry where it is; one listed beyond
// the data is broken.
struct IconEntries {
    QSize largest;
    ImageReader::Status status = ImageReader::Ok;
};

IconEntries iconEntries(const QByteArray &data)
{
    IconEntries entries;
    if (data.size() < 6)
        return entries;
    const int count = int(littleEndianAt(data, 4, 2));
    for (int i = 0; i < count; ++i) {
        const qint64 entry = 6 + 16 * qint64(i);
        if (entry + 16 > data.size())
            break;
        const qint64 length = littleEndianAt(data, entry + 8, 4);
        const qint64 offset = littleEndianAt(data, entry + 12, 4);
        if (offset + length > data.size())
            return {QSize(), ImageReader::NotAPicture};
        if (length < 24
            || std::memcmp(data.constData() + offset, pngSignature.constData(), size_t(pngSignature.size())) != 0)
            continue;
        const ImageReader::Status status = pngStatus(data, offset, offset + length);
        if (status == ImageReader::NotAPicture)
            return {QSize(), status};
        entries.largest = entries.largest.expandedTo(
            QSize(side(bigEndianAt(data, offset + 16)), side(bigEndianAt(data, offset + 20))));
        if (status != ImageReader::Ok)
            entries.status = status;
    }
    return entries;
}

// The scans of a JPEG as libjpeg meets them on its way from marker to marker: a
// segment is skipped by its length, a scan's coded data up to the next marker (a 0xff
// there is followed by a stuffed zero or a restart marker). Counting stops past
// maxScans.
int jpegScans(const QByteArray &data)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qint64 size = data.size();
    int scans = 0;
    qint64 at = 2;
    while (at + 1 < size && scans <= ImageReader::maxScans) {
        if (bytes[at] != 0xff) {
            const void *next = std::memchr(bytes + at, 0xff, size_t(size - at));
            if (!next)
                break;
            at = static_cast<const uchar *>(next) - bytes;
            continue;
        }
        const uchar marker = bytes[at + 1];
        if (marker == 0xff) {
            ++at;
            continue;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {
            at += 2;
            continue;
        }
        if (marker == 0xd9)
            break;
        if (marker == 0xda)
            ++scans;
        if (at + 3 >= size)
            break;
        at += 2 + (bytes[at + 2] << 8 | bytes[at + 3]);
    }
    return scans;
}

enum class Inflated { Whole, TooLarge, Broken };

// Inflates gzip data up to `limit` bytes. Like Qt's reader of compressed SVG, data that
// end early give what they held so far.
Inflated gunzip(const QByteArray &data, qint64 limit, QByteArray *out)
{
    z_stream stream{};
    if (inflateInit2(&stream, MAX_WBITS + 16) != Z_OK)
        return Inflated::Broken;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    out->clear();
    int result = Z_OK;
    while (result == Z_OK) {
        const int before = out->size();
        const int room = int(qMin<qint64>(64 * 1024, limit + 1 - before));
        out->resize(before + room);
        stream.next_out = reinterpret_cast<Bytef *>(out->data() + before);
        stream.avail_out = uInt(room);
        result = inflate(&stream, Z_NO_FLUSH);
        out->resize(out->size() - int(stream.avail_out));
        if (out->size() > limit) {
            inflateEnd(&stream);
            return Inflated::TooLarge;
        }
    }
    inflateEnd(&stream);
    const bool endedEarly = result == Z_BUF_ERROR && stream.avail_in == 0;
    return result == Z_STREAM_END || endedEarly ? Inflated::Whole : Inflated::Broken;
}

// Never larger than the picture declares.
QSize fitted(const QSize &size, const QSize &shown)
{
    if (!shown.isValid() || (size.width() <= shown.width() && size.height() <= shown.height()))
        return size;
    return size.scaled(shown, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

} // namespace

ImageReader::ImageReader(const QByteArray &data, const QSize &shown)
{
    if (data.isEmpty()) {
        m_status = NoData;
        return;
    }
    if (data.size() > maxBytes) {
        m_status = TooManyBytes;
        return;
    }
    inspect(data, shown);
}

ImageReader::ImageReader(const QString &fileName, const QSize &shown)
{
    QFile file(fileName);
    if (!openRegularFile(file)) {
        m_status = CannotOpen;
        return;
    }
    if (file.size() == 0) {
        m_status = NoData;
        return;
    }
    if (file.size() > maxBytes) {
        m_status = TooManyBytes;
        return;
    }
    inspect(file.readAll(), shown);
}

ImageReader::~ImageReader() = default;

void ImageReader::setVectorReader(const VectorReader &reader)
{
    vectorReader() = reader;
}

void ImageReader::inspect(const QByteArray &data, const QSize &shown)
{
    m_device = std::make_unique<QBuffer>();
    m_device->setData(data);
    m_device->open(QIODevice::ReadOnly);
    m_reader = std::make_unique<QImageReader>(m_device.get());
    // Stored bytes and files of outside origin carry no trustworthy name.
    m_reader->setDecideFormatFromContent(true);
    const QByteArray format = m_reader->format();
    if (format == "svg" || format == "svgz") {
        m_reader.reset();
        m_device.reset();
        inspectVector(data, shown);
        return;
    }
    // libpng takes in every chunk before the image data while it reads the header.
    Status cost = Ok;
    IconEntries entries;
    if (format == "png") {
        cost = pngStatus(data, 0, data.size());
    } else if (format == "ico" || format == "cur") {
        entries = iconEntries(data);
        cost = entries.status;
    } else if (format == "jpeg") {
        cost = jpegScans(data) > maxScans ? TooComplex : Ok;
    }
    if (cost == NotAPicture || (cost == TooComplex && format == "png")) {
        m_status = cost;
        return;
    }
    QSize claimed = m_reader->size();
    if (!claimed.isValid() || claimed.isEmpty()) {
        // Without a size from the header the cost of decoding is unknown until it is paid.
        m_status = m_reader->canRead() ? UnknownSize : NotAPicture;
        return;
    }
    claimed = claimed.expandedTo(entries.largest);
    if (format == "gif") {
        const QSize screen = gifScreen(data);
        if (screen.isValid())
            claimed = claimed.expandedTo(screen);
    }
    m_size = claimed;
    if (!withinCap(claimed))
        m_status = TooLarge;
    else
        m_status = cost;
}

void ImageReader::inspectVector(const QByteArray &data, const QSize &shown)
{
    QByteArray svg = data;
    if (data.startsWith(gzipSignature)) {
        const Inflated inflated = gunzip(data, maxBytes, &svg);
        if (inflated == Inflated::TooLarge) {
            m_status = TooManyBytes;
            return;
        }
        if (inflated == Inflated::Broken) {
            m_status = NotAPicture;
            return;
        }
    }
    const VectorReader reader = vectorReader();
    m_vector = reader ? reader(svg) : nullptr;
    if (!m_vector) {
        m_status = NotAPicture;
        return;
    }
    m_status = m_vector->status();
    m_size = m_vector->size();
    if (m_status != Ok)
        return;
    if (!m_size.isValid() || m_size.isEmpty()) {
        m_size = QSize();
        m_status = UnknownSize;
        return;
    }
    if (!withinCap(m_size)) {
        m_status = TooLarge;
        return;
    }
    m_drawn = fitted(m_size, shown);
    if (!m_vector->affordable(m_drawn))
        m_status = TooComplex;
}

QImage ImageReader::read()
{
    if (m_status != Ok || (!m_reader && !m_vector))
        return QImage();
    QImage image;
    bool decoded = false;
    if (m_vector) {
        image = m_vector->draw(m_drawn);
        decoded = !image.isNull();
    } else {
        decoded = m_reader->read(&image);
    }
    m_vector.reset();
    m_reader.reset();
    m_device.reset();
    if (!decoded || image.isNull()) {
        m_status = NotAPicture;
        return QImage();
    }
    // A format whose picture grows beyond what its header said is not believed either.
    if (!withinCap(image.size())) {
        m_status = TooLarge;
        m_size = image.size();
        return QImage();
    }
    return image;
}

QImage ImageReader::logged(ImageReader &reader, const char *what)
{
    const QImage image = reader.read();
    const Status status = reader.status();
    if (status != Ok && status != NoData) {
        const QSize size = reader.size();
        if (size.isValid())
            qDebug("%s not shown: %s (%d x %d pixels)", what, qPrintable(statusText(status)), size.width(),
                   size.height());
        else
            qDebug("%s not shown: %s", what, qPrintable(statusText(status)));
    }
    return image;
}

QImage ImageReader::readData(const QByteArray &data, const char *what, const QSize &shown)
{
    ImageReader reader(data, shown);
    return logged(reader, what);
}

QImage ImageReader::readFile(const QString &fileName, const char *what, const QSize &shown)
{
    ImageReader reader(fileName, shown);
    return logged(reader, what);
}

QString ImageReader::statusText(Status status)
{
    switch (status) {
    case Ok:
        return QStringLiteral("read");
    case NoData:
        return QStringLiteral("no data");
    case CannotOpen:
        return QStringLiteral("no regular file that can be read");
    case TooManyBytes:
        return QStringLiteral("more than %1 bytes").arg(maxBytes);
    case UnknownSize:
        return QStringLiteral("its header tells no size");
    case TooLarge:
        return QStringLiteral("larger than %1 x %1 pixels").arg(maxSide);
    case NotAPicture:
        return QStringLiteral("no readable picture");
    case TooComplex:
        return QStringLiteral("would cost far more to decode than its pixels");
    }
    return QString();
}
