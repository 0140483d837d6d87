/*
 * Drives every writer through one walk: write() stores the document and its formats, clears the
 * table mark, calls open(), walks the root frame and then calls close(). The walk hands frames,
 * tables, rows, cells, paragraphs and fragments to virtual hooks, and the defaults here do
 * nothing, so a subclass overrides only the hooks it needs. walkTable saves and restores
 * tableFormat so that insideTable() follows nested tables, and fragmentPosition holds a real
 * position only while image() or text() runs. Static helpers guess the unit and the standard paper
 * of a page size from its shorter side and convert it between units; pictureNamed finds an image
 * by embedded data, file or document resource.
 */
#include "kesudocwriter.h"

#include "imagereader.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QFileInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include <cmath>

const QChar KesuDocWriter::lineSeparator(0x2028);
const QChar KesuDocWriter::objectReplacement(0xfffc);
const QChar KesuDocWriter::noBreakSpace(0x00a0);

// fragmentPosition starts at -1, the value that means "no fragment being handed out".
KesuDocWriter::KesuDocWriter()
    : document(nullptr)
    , fragmentPosition(-1)
{
}

KesuDocWriter::~KesuDocWriter() = default;

bool KesuDocWriter::write(const QString &name, QTextDocument *doc)
{
    if (!doc)
        return false;
    qDebug() << "document size:" << doc->pageSize();
    // The document pointer is set only for the duration of the walk and is reset on every return
    // path below, so helpers such as resolvedFont and localHref see no document outside write().
    document = doc;
    formats = doc->allFormats();
    // Clearing the object type makes insideTable() false at the start, whatever an earlier walk
    // left behind.
    tableFormat.setObjectType(QTextFormat::NoObject);
    fileName = name;
    // When open() fails, neither the walk nor close() runs.
    if (open()) {
        walkFrame(doc->rootFrame());
        if (close()) {
            document = nullptr;
            return true;
        }
    }
    qWarning() << "creting the document failed";
    document = nullptr;
    return false;
}

bool KesuDocWriter::insideTable() const
{
    return tableFormat.isTableFormat();
}

QFont KesuDocWriter::resolvedFont(const QTextFormat &format) const
{
    const QFont font = format.toCharFormat().font();
    return document ? font.resolve(document->defaultFont()) : font;
}

bool KesuDocWriter::isBold(const QTextCharFormat &format)
{
    return format.hasProperty(QTextFormat::FontWeight) && format.fontWeight() >= QFont::DemiBold;
}

void KesuDocWriter::walkFrame(QTextFrame *frame)
{
    if (!frame)
        return;
    // A table frame goes to the table walk only; frame() is not called for it.
    if (QTextTable *table = qobject_cast<QTextTable *>(frame)) {
        walkTable(table);
        return;
    }
    // The hook runs before the frame's children, and also for the root frame.
    this->frame(frame);
    for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            walkFrame(child);
            continue;
        }
        const QTextBlock paragraph = it.currentBlock();
        if (!paragraph.isValid())
            continue;
        // Page-break policies are honoured only for paragraphs met directly in a frame; walkCell
        // hands cell paragraphs to block() without this check.
        const int policy = int(paragraph.blockFormat().pageBreakPolicy());
        if (policy == QTextFormat::PageBreak_AlwaysBefore)
            pageBreak();
        block(paragraph);
        if (policy == QTextFormat::PageBreak_AlwaysAfter)
            pageBreak();
    }
}

void KesuDocWriter::walkTable(QTextTable *table)
{
    // A table nested in a cell hands the mark back to the enclosing table when it ends,
    // so the rest of the enclosing cell and table is still written as table content.
    const QTextTableFormat enclosing = tableFormat;
    tableFormat = table->format();
    beginTable(table);
    for (int r = 0; r < table->rows(); ++r) {
        const bool header = r < tableFormat.headerRowCount();
        beginRow(table, r);
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            // A spanning cell is walked once, at its top-left position; every other position it
            // covers reports that origin and goes to coveredCell. Example: a cell spanning two
            // columns at (0,0) makes cellAt(0,1) return row 0, column 0, so (0,1) is covered.
            if (cell.row() == r && cell.column() == c)
                walkCell(cell, header);
            else
                coveredCell(cell, header);
        }
        endRow(table, r);
    }
    endTable();
    tableFormat = enclosing;
}

void KesuDocWriter::walkCell(const QTextTableCell &cell, bool header)
{
    // An invalid cell gets neither beginCell nor endCell.
    if (!cell.isValid())
        return;
    beginCell(cell, header);
    for (QTextFrame::iterator it = cell.begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame())
            walkFrame(child);
        else if (it.currentBlock().isValid())
            block(it.currentBlock());
    }
    endCell(header);
}

void KesuDocWriter::block(const QTextBlock &paragraph)
{
    // A paragraph without fragments gets no hooks at all.
    if (paragraph.begin().atEnd())
        return;
    beginBlock(paragraph);
    for (QTextBlock::iterator it = paragraph.begin(); !it.atEnd();) {
        const QTextFragment fragment = it.fragment();
        // The iterator moves on before the hook, so it.atEnd() tells text() whether this fragment
        // is the paragraph's last.
        ++it;
        if (!fragment.isValid())
            continue;
        fragmentPosition = fragment.position();
        const QTextCharFormat format = fragment.charFormat();
        if (format.isImageFormat()) {
            // The image hook receives a modifiable copy of the format; changing it does not touch
            // the document.
            QTextImageFormat imageFormat = format.toImageFormat();
            image(imageFormat);
        } else {
            text(fragment, it.atEnd());
        }
        fragmentPosition = -1;
    }
    endBlock(paragraph);
}

bool KesuDocWriter::open()
{
    return true;
}

bool KesuDocWriter::close()
{
    return true;
}

void KesuDocWriter::beginTable(QTextTable *)
{
}

void KesuDocWriter::endTable()
{
}

void KesuDocWriter::beginRow(QTextTable *table, int row)
{
    // A row counts as a header row when its index is below the table's header row count; a null
    // table gives a body row.
    beginRow(table != nullptr && row < table->format().headerRowCount());
}

void KesuDocWriter::beginRow(bool)
{
}

void KesuDocWriter::endRow(QTextTable *table, int row)
{
    endRow(table != nullptr && row < table->format().headerRowCount());
}

void KesuDocWriter::endRow(bool)
{
}

void KesuDocWriter::beginCell(const QTextTableCell &, bool)
{
}

void KesuDocWriter::endCell(bool)
{
}

void KesuDocWriter::coveredCell(const QTextTableCell &, bool)
{
}

void KesuDocWriter::frame(QTextFrame *)
{
}

void KesuDocWriter::beginBlock(const QTextBlock &)
{
}

void KesuDocWriter::endBlock(const QTextBlock &)
{
}

void KesuDocWriter::pageBreak()
{
}

void KesuDocWriter::image(QTextImageFormat &)
{
}

void KesuDocWriter::text(const QTextFragment &, bool)
{
}

QString KesuDocWriter::localHref(const QTextFormat &format) const
{
    QString href = format.toCharFormat().anchorHref();
    if (href.isEmpty() || !document)
        return href;
    const QUrl base = document->baseUrl();
    if (!base.isLocalFile())
        return href;
    const QString path = base.toLocalFile();
    // Only a link into the document's own local file is shortened. Example: base file /doc/a.html
    // and href "/doc/a.html#sec" give "#sec"; a link to another file or a non-local base is
    // returned unchanged.
    if (!path.isEmpty() && href.startsWith(path + QLatin1Char('#')))
        href.remove(path);
    return href;
}

namespace {

QSizeF usableSize(const QSizeF &size)
{
    // Written as a negated test so that a NaN side, like a negative one, also gives the fallback
    // size.
    if (!(size.width() >= 0) || !(size.height() >= 0))
        return KesuDocWriter::fallbackPageSize();
    return size;
}

bool between(qreal value, qreal low, qreal high)
{
    return value >= low && value <= high;
}

} // namespace

QSizeF KesuDocWriter::fallbackPageSize()
{
    const QSizeF a4 = QPageSize::size(QPageSize::A4, QPageSize::Point);
    // A4 is 595 by 842 points, so the fallback is 535 by 782.
    return QSizeF(a4.width() - 60, a4.height() - 60);
}

int KesuDocWriter::guessUnit(const QSizeF &given)
{
    const QSizeF size = usableSize(given);
    // The shorter side is tested against the widths of A5 and B3 in points, then millimetres, then
    // inches; the first range that holds it wins. Example: 535 lies within 420 to 1001 points,
    // giving Point; 210 is below 420 points but within 148 to 353 millimetres, giving Millimeter.
    const qreal shorter = qMin(size.width(), size.height());
    // Anything from A5 up to B3, in one of the three units.
    const QPageSize::Unit units[] = {QPageSize::Point, QPageSize::Millimeter, QPageSize::Inch};
    for (QPageSize::Unit unit : units) {
        const qreal low = QPageSize::size(QPageSize::A5, unit).width();
        const qreal high = QPageSize::size(QPageSize::B3, unit).width();
        if (between(shorter, low, high))
            return unit;
    }
    return UnknownUnit;
}

QPageSize::PageSizeId KesuDocWriter::paperSizeId(const QSizeF &given)
{
    const QSizeF size = usableSize(given);
    const int guessed = guessUnit(size);
    if (guessed == UnknownUnit)
        return QPageSize::Custom;
    const QPageSize::Unit unit = QPageSize::Unit(guessed);
    const qreal shorter = qMin(size.width(), size.height());
    const qreal longer = qMax(size.width(), size.height());
    // Each tolerance is about 10 mm in its unit (29 points, 0.39 inch).
    const qreal tolerance = unit == QPageSize::Millimeter ? 10 : unit == QPageSize::Point ? 29 : 0.39;
    // Starting at B3's height, any listed paper that holds the page beats the start value.
    qreal best = QPageSize::size(QPageSize::B3, unit).height();
    QPageSize::PageSizeId result = QPageSize::Custom;
    const QPageSize::PageSizeId candidates[] = {QPageSize::A5, QPageSize::B5, QPageSize::A4, QPageSize::Letter,
                                                QPageSize::Legal, QPageSize::B4, QPageSize::A3, QPageSize::B3};
    for (QPageSize::PageSizeId id : candidates) {
        const QSizeF paper = QPageSize::size(id, unit);
        const qreal dw = paper.width() - shorter;
        const qreal dh = paper.height() - longer;
        // A paper within tolerance on both sides is returned at once, in list order.
        if (std::fabs(dw) < tolerance && std::fabs(dh) < tolerance)
            return id;
        // Otherwise the paper that holds the page with the smallest larger overhang is kept.
        // Example: 535 by 782 points matches nothing exactly; A5 and B5 are too narrow, A4
        // overhangs by 60 on both sides, Letter by 77 in width, so A4 is chosen.
        if (dw >= 0 && dh >= 0 && qMax(dw, dh) < best) {
            best = qMax(dw, dh);
            result = id;
        }
    }
    return result;
}

QSizeF KesuDocWriter::paperSize(const QSizeF &given, QPageSize::Unit unit)
{
    qDebug() << "KesuDocWriter::paperSize" << given;
    const QSizeF size = usableSize(given);
    QSizeF paper = QPageSize::size(paperSizeId(size), unit);
    // Landscape pages get the paper's sides swapped.
    if (size.width() > size.height())
        paper.transpose();
    return paper;
}

QSizeF KesuDocWriter::scaledPage(const QSizeF &given, QPageSize::Unit unit)
{
    const QSizeF size = usableSize(given);
    qDebug() << "KesuDocWriter::scaledPage" << given << size;
    const int from = guessUnit(size);
    // A size in an unknown unit, or already in the target unit, comes back unchanged.
    if (from == UnknownUnit || from == unit)
        return size;
    // Conversion goes through inches. Example: 210 by 297 mm to points is 210 / 25.4 * 72, about
    // 595 by 842.
    const qreal toInch = from == QPageSize::Millimeter ? 1 / 25.4 : from == QPageSize::Point ? 1 / 72.0 : 1.0;
    const qreal fromInch = unit == QPageSize::Millimeter ? 25.4 : unit == QPageSize::Point ? 72.0 : 1.0;
    return QSizeF(size.width() * toInch * fromInch, size.height() * toInch * fromInch);
}

QImage KesuDocWriter::pictureNamed(const QString &name) const
{
    if (name.isEmpty())
        return QImage();
    // The search starts at index 1, so a name that begins with the marker is not taken as data;
    // the data is whatever follows the seven-character "base64," marker.
    const int data = name.indexOf(QLatin1String("base64,"), 1);
    if (data > 0)
        return ImageReader::readData(QByteArray::fromBase64(name.mid(data + 7).toLatin1()), "picture");
    if (QFileInfo::exists(name))
        return ImageReader::readFile(name, "picture");
    if (!document)
        return QImage();
    // Anything that is neither data nor an existing file is asked of the document's resources; a
    // result that is not an image gives a null image.
    const QVariant resource = document->resource(QTextDocument::ImageResource, QUrl(name));
    return resource.canConvert<QImage>() ? resource.value<QImage>() : QImage();
}
