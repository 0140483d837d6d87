#include "svgpicture.h"

#include "picturedecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QXmlStreamReader>

namespace {

// Qt refuses a document whose elements nest deeper (it would free them recursively).
constexpr int deepestElement = 2048;

bool isVector(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer).startsWith("svg");
}

// A picture embedded again, as data Qt decodes quickly.
QString embeddedData(const QImage &image)
{
    const bool opaque = !image.hasAlphaChannel();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, opaque ? "JPEG" : "PNG");
    writer.setQuality(opaque ? 90 : -1);
    writer.write(image);
    return (opaque ? QLatin1String("data:image/jpeg;base64,") : QLatin1String("data:image/png;base64,"))
           + QLatin1String(bytes.toBase64());
}

qint64 pixels(const QSize &size)
{
    return qint64(size.width()) * size.height();
}

// Qt reads an image's xlink:href, a use's href when it has none; another Qt may read
// more. Every one is judged, whatever its prefix.
bool isReference(const QXmlStreamAttribute &attribute)
{
    return attribute.name().compare(QLatin1String("href"), Qt::CaseInsensitive) == 0;
}

// Text as the reader gives it back: a carriage return or a line end in an attribute,
// written as it is, would come back as a line feed or a space.
QLatin1String escaped(ushort c, bool attribute)
{
    switch (c) {
    case '&':
        return QLatin1String("&amp;");
    case '<':
        return QLatin1String("&lt;");
    case '>':
        return QLatin1String("&gt;");
    case '\r':
        return QLatin1String("&#13;");
    case '"':
        return attribute ? QLatin1String("&quot;") : QLatin1String();
    case '\n':
        return attribute ? QLatin1String("&#10;") : QLatin1String();
    case '\t':
        return attribute ? QLatin1String("&#9;") : QLatin1String();
    default:
        return QLatin1String();
    }
}

void appendEscaped(QString &out, const QStringRef &text, bool attribute)
{
    const ushort *run = reinterpret_cast<const ushort *>(text.unicode());
    const ushort *const end = run + text.size();
    // Path data and embedded pictures make up most of a document and need no escaping:
    // one pass the compiler can vectorise tells so.
    bool plain = true;
    for (const ushort *at = run; at != end; ++at)
        plain &= *at != '&' && *at != '<' && *at != '>' && *at != '"' && *at != '\r' && *at != '\n' && *at != '\t';
    if (!plain) {
        for (const ushort *at = run; at != end; ++at) {
            const QLatin1String replacement = escaped(*at, attribute);
            if (replacement.size() == 0)
                continue;
            out.append(reinterpret_cast<const QChar *>(run), int(at - run));
            out.append(replacement);
            run = at + 1;
        }
    }
    out.append(reinterpret_cast<const QChar *>(run), int(end - run));
}

void appendAttribute(QString &out, const QStringRef &name, const QStringRef &value)
{
    out.append(QLatin1Char(' '));
    out.append(name);
    out.append(QLatin1String("=\""));
    appendEscaped(out, value, true);
    out.append(QLatin1Char('"'));
}

} // namespace

void SvgPicture::install()
{
    PictureDecoder::setVectorReader(&SvgPicture::read);
}

std::unique_ptr<VectorPicture> SvgPicture::read(const QByteArray &svg)
{
    return std::unique_ptr<VectorPicture>(new SvgPicture(svg));
}

SvgPicture::SvgPicture(const QByteArray &svg)
{
    QByteArray document;
    m_status = rewrite(svg, &document);
    if (m_status != ImageReader::Ok)
        return;
    if (!m_renderer.load(document) || !m_renderer.isValid()) {
        m_status = ImageReader::NotAPicture;
        return;
    }
    m_size = m_renderer.defaultSize();
}

ImageReader::Status SvgPicture::embedded(const QStringRef &reference, QString *reduced)
{
    // As Qt reads it: the data after the last "base64,"; without one it decodes nothing.
    // Looked for comma by comma from the end (base64 holds none): a search for the word
    // would crawl through megabytes of data.
    int start = reference.size();
    do
        start = reference.lastIndexOf(QLatin1Char(','), start - 1);
    while (start >= 6 && reference.mid(start - 6, 6) != QLatin1String("base64"));
    if (start < 6)
        return ImageReader::Ok;
    start -= 6;
    const QByteArray data = QByteArray::fromBase64(reference.mid(start + 7).toLatin1());
    if (isVector(data))
        return ImageReader::NotAPicture;
    // As large as the cap allows, for a JPEG the reader decodes at a reduced scale.
    PictureDecoder picture(data, QSize(ImageReader::maxSide, ImageReader::maxSide));
    switch (picture.status()) {
    case ImageReader::Ok: {
        QSize decoded = picture.size();
        if (!ImageReader::withinCap(decoded)) {
            const QImage image = picture.read();
            if (image.isNull())
                return picture.status();
            decoded = image.size();
            *reduced = embeddedData(image);
        }
        m_embeddedPixels += pixels(decoded);
        return pixels(QSize(ImageReader::maxSide, ImageReader::maxSide)) < m_embeddedPixels ? ImageReader::TooComplex
                                                                                            : ImageReader::Ok;
    }
    case ImageReader::NoData:
        return ImageReader::Ok; // Qt draws nothing for it
    case ImageReader::TooLarge:
        m_size = picture.size();
        return ImageReader::TooLarge;
    default:
        return picture.status();
    }
}

ImageReader::Status SvgPicture::rewrite(const QByteArray &svg, QByteArray *document)
{
    QXmlStreamReader xml(svg);
    // As Qt's reader takes the names: as they are written.
    xml.setNamespaceProcessing(false);
    QString out;
    out.reserve(svg.size());
    int depth = 0;
    // Qt takes each run of text the reader hands it on its own (a style element's runs
    // as style sheets of their own): runs the reader told apart are kept apart.
    bool afterText = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        switch (token) {
        case QXmlStreamReader::StartElement: {
            if (++depth > deepestElement)
                return ImageReader::NotAPicture;
            out.append(QLatin1Char('<'));
            out.append(xml.qualifiedName());
            // Qt takes an element by its name without prefix.
            const bool image = xml.name() == QLatin1String("image");
            const QXmlStreamAttributes attributes = xml.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (!isReference(attribute)) {
                    appendAttribute(out, attribute.qualifiedName(), attribute.value());
                    continue;
                }
                // An image opens anything but data as a file (a fragment too, and a name
                // behind spaces); any other element looks a fragment up in the document.
                const QStringRef trimmed = attribute.value().trimmed();
                if (image && trimmed.startsWith(QLatin1String("data"))) {
                    QString reduced;
                    const ImageReader::Status status = embedded(trimmed, &reduced);
                    if (status != ImageReader::Ok)
                        return status;
                    appendAttribute(out, attribute.qualifiedName(), reduced.isNull() ? trimmed : QStringRef(&reduced));
                } else if (image ? trimmed.isEmpty() : attribute.value().startsWith(QLatin1Char('#'))) {
                    appendAttribute(out, attribute.qualifiedName(), attribute.value());
                }
            }
            out.append(QLatin1Char('>'));
            break;
        }
        case QXmlStreamReader::EndElement:
            --depth;
            out.append(QLatin1String("</"));
            out.append(xml.qualifiedName());
            out.append(QLatin1Char('>'));
            break;
        case QXmlStreamReader::Characters:
            if (xml.isCDATA()) {
                out.append(QLatin1String("<![CDATA["));
                out.append(xml.text());
                out.append(QLatin1String("]]>"));
            } else {
                if (afterText)
                    out.append(QLatin1String("<!---->"));
                appendEscaped(out, xml.text(), false);
            }
            break;
        case QXmlStreamReader::Comment:
            out.append(QLatin1String("<!--"));
            out.append(xml.text());
            out.append(QLatin1String("-->"));
            break;
        case QXmlStreamReader::ProcessingInstruction:
            // Qt reads the style sheet it names from a file.
            if (xml.processingInstructionTarget().compare(QLatin1String("xml-stylesheet"), Qt::CaseInsensitive) == 0)
                continue;
            out.append(QLatin1String("<?"));
            out.append(xml.processingInstructionTarget());
            out.append(QLatin1Char(' '));
            out.append(xml.processingInstructionData());
            out.append(QLatin1String("?>"));
            break;
        default:
            // The declaration, the DTD (the reader expanded its entities where they
            // are used) and a reference to an entity the reader does not know, which
            // Qt skips too.
            continue;
        }
        afterText = token == QXmlStreamReader::Characters && !xml.isCDATA();
        // As a compressed SVG is inflated: no further than the cap on bytes (a letter
        // takes at least one).
        if (out.size() > ImageReader::maxBytes)
            return ImageReader::TooManyBytes;
    }
    // Qt draws nothing of a document with an error, wherever it stands.
    if (xml.hasError())
        return ImageReader::NotAPicture;
    *document = out.toUtf8();
    return document->size() > ImageReader::maxBytes ? ImageReader::TooManyBytes : ImageReader::Ok;
}

QImage SvgPicture::draw(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    m_renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
    return image;
}
