#include "svgpicture.h"

#include "picturedecoder.h"

#include <QBuffer>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QVector>
#include <QXmlStreamReader>

#include <limits>

namespace {

// Measured on this machine with Qt 5.15: parsing an element, each level it nests below
// the top (styles are looked up through the parents), matching a style rule against an
// element, reading a number of path data; for the trial drawing, turning a letter into
// its outline and visiting an element drawn again through a use (ten times over: a long
// trial is not begun); decoding a pixel of an embedded picture.
constexpr double elementMicroseconds = 6;
constexpr double levelMicroseconds = 0.055;
constexpr double ruleMicroseconds = 0.12;
constexpr double numberMicroseconds = 0.1;
constexpr double letterMicroseconds = 10;
constexpr double useMicroseconds = 5;
constexpr double pixelMicroseconds = 0.05;

// Uses within uses deeper than this are refused rather than followed.
constexpr int deepestUse = 64;

bool isVector(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return QImageReader::imageFormat(&buffer).startsWith("svg");
}

// The numbers of path data or a point list, each counted where it starts.
qint64 numbers(const QStringRef &text)
{
    qint64 count = 0;
    bool inNumber = false;
    for (const QChar c : text) {
        const bool part = c.isDigit() || c == QLatin1Char('.');
        if (part && !inNumber)
            ++count;
        inNumber = part || ((c == QLatin1Char('e') || c == QLatin1Char('E')) && inNumber);
    }
    return count;
}

qint64 letters(const QStringRef &text)
{
    qint64 count = 0;
    for (const QChar c : text)
        count += !c.isSpace();
    return count;
}

// Where a use refers to; Qt reads it from the attribute named so.
QStringRef reference(const QXmlStreamAttributes &attributes)
{
    for (const QXmlStreamAttribute &attribute : attributes) {
        if (attribute.qualifiedName() == QLatin1String("xlink:href") || attribute.name() == QLatin1String("href"))
            return attribute.value();
    }
    return QStringRef();
}

// The elements a use draws again: those of the element it names, and of the uses within.
class Uses
{
public:
    struct Subtree {
        qint64 elements = 0;
        int firstUse = 0;
        int endUse = 0;
    };

    QHash<QString, Subtree> subtrees;
    QVector<QString> targets; // of each use, in document order

    double drawn() const
    {
        double total = 0;
        for (const QString &target : targets)
            total += expanded(target, 0);
        return total;
    }

private:
    double expanded(const QString &id, int depth) const
    {
        const auto subtree = subtrees.constFind(id);
        if (subtree == subtrees.constEnd())
            return 0;
        if (depth > deepestUse || m_visiting.contains(id))
            return std::numeric_limits<double>::infinity();
        const auto known = m_known.constFind(id);
        if (known != m_known.constEnd())
            return *known;
        m_visiting.insert(id);
        double total = double(subtree->elements);
        for (int use = subtree->firstUse; use < subtree->endUse; ++use)
            total += expanded(targets.at(use), depth + 1);
        m_visiting.remove(id);
        m_known.insert(id, total);
        return total;
    }

    mutable QHash<QString, double> m_known;
    mutable QSet<QString> m_visiting;
};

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
    m_status = scan(svg);
    if (m_status != ImageReader::Ok)
        return;
    if (!m_renderer.load(svg) || !m_renderer.isValid()) {
        m_status = ImageReader::NotAPicture;
        return;
    }
    m_size = m_renderer.defaultSize();
}

ImageReader::Status SvgPicture::embedded(const QStringRef &reference)
{
    // As Qt reads it: data after the last "base64,", anything else a file name.
    if (!reference.startsWith(QLatin1String("data")))
        return reference.isEmpty() ? ImageReader::Ok : ImageReader::NotAPicture;
    const int start = reference.lastIndexOf(QLatin1String("base64,"));
    if (start < 0)
        return ImageReader::Ok;
    const QByteArray data = QByteArray::fromBase64(reference.mid(start + 7).toLatin1());
    if (isVector(data))
        return ImageReader::NotAPicture;
    const PictureDecoder picture(data);
    switch (picture.status()) {
    case ImageReader::Ok:
        m_embeddedPixels += qint64(picture.size().width()) * picture.size().height();
        return qint64(ImageReader::maxSide) * ImageReader::maxSide < m_embeddedPixels ? ImageReader::TooComplex
                                                                                     : ImageReader::Ok;
    case ImageReader::NoData:
        return ImageReader::Ok; // Qt draws nothing for it
    case ImageReader::TooLarge:
        m_size = picture.size();
        return ImageReader::TooLarge;
    default:
        return picture.status();
    }
}

ImageReader::Status SvgPicture::scan(const QByteArray &svg)
{
    QXmlStreamReader xml(svg);
    // As Qt's reader takes the names: as they are written.
    xml.setNamespaceProcessing(false);
    qint64 elements = 0;
    qint64 levels = 0;
    qint64 rules = 0;
    qint64 pathNumbers = 0;
    qint64 textLetters = 0;
    int depth = 0;
    int inText = 0;
    bool inStyle = false;
    Uses uses;
    struct Open {
        QString id;
        qint64 elements;
        int uses;
    };
    QVector<Open> open;
    const auto parse = [&] {
        return elements * elementMicroseconds + levels * levelMicroseconds
               + double(rules) * elements * ruleMicroseconds + pathNumbers * numberMicroseconds
               + textLetters * letterMicroseconds + m_embeddedPixels * pixelMicroseconds;
    };
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::ProcessingInstruction:
            if (xml.processingInstructionTarget() == QLatin1String("xml-stylesheet"))
                return ImageReader::NotAPicture;
            break;
        case QXmlStreamReader::StartElement: {
            // A document far beyond the bound is not read to its end.
            if (parse() > maxMicroseconds)
                return ImageReader::TooComplex;
            ++elements;
            levels += ++depth;
            const QStringRef name = xml.name();
            const QXmlStreamAttributes attributes = xml.attributes();
            for (const QXmlStreamAttribute &attribute : attributes) {
                if (attribute.name() == QLatin1String("d") || attribute.name() == QLatin1String("points"))
                    pathNumbers += numbers(attribute.value());
            }
            if (name == QLatin1String("use")) {
                uses.targets.append(reference(attributes).toString().mid(1));
            } else if (name == QLatin1String("image")) {
                const ImageReader::Status status = embedded(reference(attributes));
                if (status != ImageReader::Ok)
                    return status;
            }
            inText += name == QLatin1String("text") || name == QLatin1String("textArea");
            inStyle = name == QLatin1String("style");
            open.append({attributes.value(QLatin1String("id")).toString(), elements, uses.targets.size()});
            break;
        }
        case QXmlStreamReader::EndElement: {
            const QStringRef name = xml.name();
            inText -= inText > 0 && (name == QLatin1String("text") || name == QLatin1String("textArea"));
            inStyle = false;
            --depth;
            const Open element = open.takeLast();
            if (!element.id.isEmpty())
                uses.subtrees.insert(element.id, {elements - element.elements + 1, element.uses, uses.targets.size()});
            break;
        }
        case QXmlStreamReader::Characters:
            if (inText > 0)
                textLetters += letters(xml.text());
            if (inStyle)
                rules += xml.text().count(QLatin1Char('{'));
            break;
        default:
            break;
        }
    }
    m_parseMicroseconds = parse() + uses.drawn() * useMicroseconds;
    return m_parseMicroseconds > maxMicroseconds ? ImageReader::TooComplex : ImageReader::Ok;
}

QImage SvgPicture::draw(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    m_renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
    return image;
}
