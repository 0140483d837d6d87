#include "picturedecoder.h"

#include "installable.h"
#include "pngreader.h"
#include "vectorpicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <zlib.h>

#include <climits>
#include <cstring>
#include <utility>

namespace {

constexpr auto vectorReader = hookSlot<&PictureDecoder::setVectorReader>;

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

// libpng takes every chunk of a PNG lying from `from` to `end` but the image data whole
// into a buffer of the length the chunk claims, cleared before it is read, while it reads
// the header: a chunk claiming 1.8 GB in a file of 74 bytes costs 1.8 GB and six seconds.
// A chunk reaching past the end is broken.
bool pngOverruns(const QByteArray &data, qint64 from, qint64 end)
{
    for (qint64 at = from + pngSignature.size(); at + 8 <= end;) {
        const qint64 length = bigEndianAt(data, at);
        const char *type = data.constData() + at + 4;
        if (std::memcmp(type, "IEND", 4) == 0)
            return false;
        if (at + 12 + length > end && std::memcmp(type, "IDAT", 4) != 0)
            return true;
        at += 12 + length;
    }
    return false;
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
    bool broken = false;
    // The PNG of the first entry, the one Qt's reader reads; null when it holds none.
    QByteArray firstPng;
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
            return {QSize(), true, QByteArray()};
        if (length < 24
            || std::memcmp(data.constData() + offset, pngSignature.constData(), size_t(pngSignature.size())) != 0)
            continue;
        if (pngOverruns(data, offset, offset + length))
            return {QSize(), true, QByteArray()};
        entries.largest = entries.largest.expandedTo(
            QSize(side(bigEndianAt(data, offset + 16)), side(bigEndianAt(data, offset + 20))));
        if (i == 0)
            entries.firstPng = data.mid(int(offset), int(length));
    }
    return entries;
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

// A JPEG beyond the cap is decoded at the smallest of the format's own reduced scales
// that is still as large as the picture is shown, but at least at the one that brings it
// within the cap; libjpeg then takes memory for the reduced picture only. An invalid
// size when even an eighth is beyond the cap.
QSize reducedJpeg(const QSize &declared, const QSize &shown)
{
    const auto scaled = [&](int denominator) {
        return QSize(qMax(1, declared.width() / denominator), qMax(1, declared.height() / denominator));
    };
    int denominator = 2;
    while (denominator <= 8 && !ImageReader::withinCap(scaled(denominator)))
        denominator *= 2;
    if (denominator > 8)
        return QSize();
    const QSize target = fitted(declared, shown);
    while (denominator < 8 && shown.isValid()) {
        const QSize smaller = scaled(denominator * 2);
        if (smaller.width() < target.width() || smaller.height() < target.height())
            break;
        denominator *= 2;
    }
    return scaled(denominator);
}

} // namespace

PictureDecoder::PictureDecoder(const QByteArray &data, const QSize &shown, bool fit)
{
    if (data.isEmpty()) {
        m_status = ImageReader::NoData;
        return;
    }
    if (data.size() > ImageReader::maxBytes) {
        m_status = ImageReader::TooManyBytes;
        return;
    }
    // A PNG is taken by its header alone and decoded by libpng: Qt's reader, which
    // probes every format it knows, is not made for it.
    const QSize png = PngReader::size(data);
    if (png.isValid() && !pngOverruns(data, 0, data.size())) {
        m_png = data;
        m_size = png;
        return;
    }
    inspect(data, shown, fit);
}

PictureDecoder::~PictureDecoder() = default;

bool PictureDecoder::isPng(const QByteArray &data)
{
    return data.startsWith(pngSignature);
}

bool PictureDecoder::keptAsItCame(const QByteArray &data, const QSize &declared, const QSize &handedOver,
                                  std::optional<PngWholeness::Outcome> wholeness)
{
    if (!isPng(data) || !declared.isValid() || handedOver != declared
        || data.size() > qint64(declared.width()) * declared.height() * 4 + 65536)
        return false;
    // Our own decoder reads past a wrong Adler-32 and a missing end; the readers of a
    // registration it is handed on in do not.
    return (wholeness ? *wholeness : PngWholeness::check(data)) == PngWholeness::Whole;
}

void PictureDecoder::setVectorReader(const VectorReader &reader)
{
    vectorReader() = reader;
}

void PictureDecoder::inspect(const QByteArray &data, const QSize &shown, bool fit)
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
    // A PNG within the cap that libpng does not take by its header, or one whose chunks
    // overrun the data (libpng takes in every chunk before the image data while it reads
    // the header), is no picture; Qt's reader is asked only for the size of one beyond.
    IconEntries entries;
    if (format == "png") {
        if (pngOverruns(data, 0, data.size())) {
            m_status = ImageReader::NotAPicture;
            return;
        }
        const QSize declared = m_reader->size();
        if (declared.isValid() && ImageReader::withinCap(declared)) {
            m_status = ImageReader::NotAPicture;
            return;
        }
    } else if (format == "ico" || format == "cur") {
        entries = iconEntries(data);
        if (entries.broken) {
            m_status = ImageReader::NotAPicture;
            return;
        }
    }
    QSize claimed = m_reader->size();
    if (!claimed.isValid() || claimed.isEmpty()) {
        // Without a size from the header the cost of decoding is unknown until it is paid.
        m_status = m_reader->canRead() ? ImageReader::UnknownSize : ImageReader::NotAPicture;
        return;
    }
    claimed = claimed.expandedTo(entries.largest);
    if (format == "gif") {
        const QSize screen = gifScreen(data);
        if (screen.isValid())
            claimed = claimed.expandedTo(screen);
    }
    m_size = claimed;
    if (ImageReader::withinCap(claimed)) {
        if (fit && format == "jpeg" && fitted(claimed, shown) != claimed)
            m_reader->setScaledSize(fitted(claimed, shown));
        // Qt's icon reader reads a PNG entry with Qt's PNG reader, and what that reads
        // wrong it reads wrong there too: the entry is decoded as any PNG is.
        if (!entries.firstPng.isNull()) {
            m_reader.reset();
            m_device.reset();
            m_png = entries.firstPng;
            if (!PngReader::size(m_png).isValid())
                m_status = ImageReader::NotAPicture;
        }
        return;
    }
    const QSize reduced = format == "jpeg" ? reducedJpeg(claimed, shown) : QSize();
    if (reduced.isValid())
        m_reader->setScaledSize(reduced);
    else
        m_status = ImageReader::TooLarge;
}

void PictureDecoder::inspectVector(const QByteArray &data, const QSize &shown)
{
    QByteArray svg = data;
    if (data.startsWith(gzipSignature)) {
        const Inflated inflated = gunzip(data, ImageReader::maxBytes, &svg);
        if (inflated == Inflated::TooLarge) {
            m_status = ImageReader::TooManyBytes;
            return;
        }
        if (inflated == Inflated::Broken) {
            m_status = ImageReader::NotAPicture;
            return;
        }
    }
    const VectorReader reader = vectorReader();
    m_vector = reader ? reader(svg) : nullptr;
    if (!m_vector) {
        m_status = ImageReader::NotAPicture;
        return;
    }
    m_status = m_vector->status();
    m_size = m_vector->size();
    if (m_status != ImageReader::Ok)
        return;
    if (!m_size.isValid() || m_size.isEmpty()) {
        m_size = QSize();
        m_status = ImageReader::UnknownSize;
        return;
    }
    if (!ImageReader::withinCap(m_size)) {
        m_status = ImageReader::TooLarge;
        return;
    }
    m_drawn = fitted(m_size, shown);
}

QImage PictureDecoder::read(uchar *into, qint64 intoBytes)
{
    if (m_status == ImageReader::Ok && !m_png.isNull()) {
        const QByteArray png = std::exchange(m_png, QByteArray());
        PngWholeness::Outcome checked = PngWholeness::Damaged;
        const QImage image = PngReader::decode(png, into, intoBytes, m_checkImageData ? &checked : nullptr);
        if (m_checkImageData)
            m_wholeness = checked;
        if (image.isNull())
            m_status = ImageReader::NotAPicture;
        return image;
    }
    if (m_status != ImageReader::Ok || (!m_reader && !m_vector))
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
        m_status = ImageReader::NotAPicture;
        return QImage();
    }
    // A format whose picture grows beyond what its header said is not believed either.
    if (!ImageReader::withinCap(image.size())) {
        m_status = ImageReader::TooLarge;
        m_size = image.size();
        return QImage();
    }
    return image;
}
