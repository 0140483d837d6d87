#include "imagereader.h"

#include "filehelpers.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QImageReader>

namespace {

// Qt's GIF reader tells the size of the first frame, but paints that frame onto an image
// as large as the logical screen the header names in its bytes 6 to 9: a screen of
// 10000 x 20000 pixels around a frame of one pixel costs 800 MB. The screen counts too.
QSize gifScreen(QIODevice *device)
{
    const QByteArray head = device->peek(10);
    if (head.size() < 10 || !head.startsWith("GIF8"))
        return QSize();
    const auto word = [&head](int at) { return int(quint8(head.at(at))) | int(quint8(head.at(at + 1))) << 8; };
    return QSize(word(6), word(8));
}

} // namespace

ImageReader::ImageReader(const QByteArray &data)
{
    if (data.isEmpty()) {
        m_status = NoData;
        return;
    }
    if (data.size() > maxBytes) {
        m_status = TooManyBytes;
        return;
    }
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    inspect(buffer.get());
    m_device = std::move(buffer);
}

ImageReader::ImageReader(const QString &fileName)
{
    auto file = std::make_unique<QFile>(fileName);
    if (!openRegularFile(*file)) {
        m_status = CannotOpen;
        return;
    }
    if (file->size() == 0) {
        m_status = NoData;
        return;
    }
    if (file->size() > maxBytes) {
        m_status = TooManyBytes;
        return;
    }
    inspect(file.get());
    m_device = std::move(file);
}

ImageReader::~ImageReader() = default;

void ImageReader::inspect(QIODevice *device)
{
    const QSize screen = gifScreen(device);
    m_reader = std::make_unique<QImageReader>(device);
    // Stored bytes and files of outside origin carry no trustworthy name.
    m_reader->setDecideFormatFromContent(true);
    QSize claimed = m_reader->size();
    if (!claimed.isValid() || claimed.isEmpty()) {
        // Without a size from the header the cost of decoding is unknown until it is paid.
        m_status = m_reader->canRead() ? UnknownSize : NotAPicture;
        return;
    }
    if (screen.isValid())
        claimed = claimed.expandedTo(screen);
    m_size = claimed;
    if (!withinCap(claimed))
        m_status = TooLarge;
}

QImage ImageReader::read()
{
    if (m_status != Ok || !m_reader)
        return QImage();
    QImage image;
    const bool decoded = m_reader->read(&image);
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

QImage ImageReader::readData(const QByteArray &data, const char *what)
{
    ImageReader reader(data);
    return logged(reader, what);
}

QImage ImageReader::readFile(const QString &fileName, const char *what)
{
    ImageReader reader(fileName);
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
    }
    return QString();
}
