/*
 * Renders a rich-text document as HTML into a save file named by the writer, or into a device
 * given to writeTo. open writes the page head and close writes the end and commits the file. In
 * between, the block, table, row and cell hooks emit markup through put. The current list and the
 * last written character format persist between calls, so each block or fragment emits only the
 * tags that change. closeParagraph ends both, and it runs before each table, at each cell end and
 * at close.
 */
#include "kesuhtmlwriter.h"

#include "filehelpers.h"

#include <QDebug>
#include <QIODevice>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace {

// Text and attribute values alike: the ampersand first, so nothing is escaped twice.
QString escaped(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('&'), QLatin1String("&amp;"));
    t.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    t.replace(QLatin1Char('\''), QLatin1String("&#039;"));
    t.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    t.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return t;
}

bool isNumbered(const QTextList *list)
{
    // Qt gives bullet styles the values -1 to -3 and numbered styles lower ones, so any style
    // below the square bullet counts as numbered; a null list never does.
    return list && int(list->format().style()) < int(QTextListFormat::ListSquare);
}

bool isOpaqueBlack(const QColor &color)
{
    // Opaque black counts as the plain color: it opens no font tag, and leaving it closes none.
    return color.isValid() && color.rgba() == qRgba(0, 0, 0, 255);
}

} // namespace

KesuHtmlWriter::KesuHtmlWriter()
    : currentList(nullptr)
    , suppressParagraph(false)
    , device(nullptr)
    , useCallerDevice(false)
    , baseFontSize(-1)
    , sizeLevel(0)
{
}

bool KesuHtmlWriter::writeTo(QIODevice *target, QTextDocument *doc)
{
    if (!target)
        return false;
    // The flag keeps open from replacing the device with the file. Flag and device are reset on
    // every way out, so a later write goes to a file again.
    useCallerDevice = true;
    device = target;
    if (!target->isOpen())
        target->open(QIODevice::WriteOnly);
    if (!target->isWritable()) {
        useCallerDevice = false;
        device = nullptr;
        return false;
    }
    const bool result = write(QString(), doc);
    useCallerDevice = false;
    device = nullptr;
    return result;
}

void KesuHtmlWriter::put(const QString &text)
{
    // Without a device, as after a failed open, output is dropped. Strings go out as UTF-8, the
    // charset the page head declares.
    if (device)
        device->write(text.toUtf8());
}

void KesuHtmlWriter::put(const char *text)
{
    if (device)
        device->write(text);
}

int KesuHtmlWriter::pointSize(const QTextCharFormat &format) const
{
    return resolvedFont(format).pointSize();
}

bool KesuHtmlWriter::open()
{
    currentList = nullptr;
    // The very first paragraph is written without an opening p tag; openParagraph clears the flag.
    suppressParagraph = true;
    bool opened = true;
    if (!(useCallerDevice && device)) {
        file.setFileName(fileName);
        opened = file.open(QIODevice::WriteOnly);
        device = opened ? &file : nullptr;
    }
    sizeLevel = 0;
    baseFontSize = document->defaultFont().pointSize();
    // A default size of 5 points or less, or a size in pixels (pointSize -1), turns off both the
    // size tags and the body font size.
    if (baseFontSize <= 5)
        baseFontSize = -1;
    if (!opened)
        return false;
    put(pageStart(baseFontSize));
    return true;
}

QString KesuHtmlWriter::pageStart(int pointSize)
{
    QString start = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<title></title>\n"
                                   "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n");
    if (pointSize > 5)
        start += QStringLiteral("<style>\nbody { \n font-size: %1pt;\n font-family: Arial, sans-serif;\n}\n </style>\n")
                     .arg(pointSize);
    return start + QStringLiteral("</head>\n<body>\n");
}

bool KesuHtmlWriter::close()
{
    closeParagraph();
    put("\n</body></html>");
    bool ok = true;
    if (device == &file) {
        QString error;
        ok = commitWhole(file, &error);
        if (!ok)
            qWarning() << "KesuHtmlWriter: writing" << fileName << "failed:" << error;
    } else if (device) {
        device->close();
    }
    device = nullptr;
    return ok;
}

void KesuHtmlWriter::block(const QTextBlock &paragraph)
{
    // A horizontal rule precedes the paragraph; a block holding only the rule writes nothing else.
    if (paragraph.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
        put("<hr>\n");
        if (paragraph.begin().atEnd())
            return;
    }
    openParagraph(paragraph);
    if (currentList)
        put("<li>");
    // Advancing first lets atEnd tell text whether this fragment is the block's last.
    for (QTextBlock::iterator it = paragraph.begin(); !it.atEnd();) {
        const QTextFragment fragment = it.fragment();
        ++it;
        if (fragment.isValid())
            text(fragment, it.atEnd());
    }
    // Outside lists and tables the format is reset before the closing p, so no character tag stays
    // open across it; in a table, endCell does this.
    if (currentList) {
        put("</li>\n");
    } else if (!insideTable()) {
        switchCharFormat(QTextCharFormat());
        put("</p>\n");
    }
}

void KesuHtmlWriter::openParagraph(const QTextBlock &paragraph)
{
    const QTextBlockFormat format = paragraph.blockFormat();
    const int policy = int(format.pageBreakPolicy());
    if (!suppressParagraph && !insideTable() && !currentList) {
        put("<p");
        const int alignment = format.intProperty(QTextFormat::BlockAlignment);
        // The low four bits hold the horizontal alignment: right with vertical centre (0x82) gives
        // right, while centre and justify both give center.
        if (alignment != 0 && (alignment & 0xf) != Qt::AlignLeft)
            put((alignment & Qt::AlignRight) ? " align=\"right\"" : " align=\"center\"");
        if (policy == QTextFormat::PageBreak_AlwaysBefore)
            put(" style='page-break-before:always'");
        else if (policy == QTextFormat::PageBreak_AlwaysAfter)
            put(" style='page-break-after:always'");
        put(">");
    }
    // Consecutive items of one list share one ol or ul. A block of another list, or of none,
    // closes it and reopens a paragraph, and closeParagraph's invalid block always ends it.
    QTextList *list = paragraph.textList();
    if (list != currentList) {
        if (currentList)
            put(isNumbered(currentList) ? "</ol><p>" : "</ul><p>");
        currentList = list;
        if (currentList)
            put(isNumbered(currentList) ? "<ol>" : "<ul>");
    }
    suppressParagraph = false;
}

void KesuHtmlWriter::closeParagraph()
{
    openParagraph(QTextBlock());
    if (!insideTable())
        put("</p>\n");
    switchCharFormat(QTextCharFormat());
}

void KesuHtmlWriter::switchCharFormat(const QTextCharFormat &format)
{
    if (format.fontUnderline() != charFormat.fontUnderline())
        put(format.fontUnderline() ? "<u>" : "</u>");
    if (format.fontStrikeOut() != charFormat.fontStrikeOut())
        put(format.fontStrikeOut() ? "<s>" : "</s>");
    if (format.fontItalic() != charFormat.fontItalic())
        put(format.fontItalic() ? "<i>" : "</i>");
    const bool bold = isBold(format);
    const bool wasBold = isBold(charFormat);
    if (bold && !wasBold)
        put("<b>");
    else if (wasBold && !bold)
        put("</b>");
    const QColor oldColor = charFormat.foreground().color();
    const QColor newColor = format.foreground().color();
    if (oldColor != newColor) {
        if (oldColor.isValid() && !isOpaqueBlack(oldColor))
            put("</font>");
        if (!isOpaqueBlack(newColor))
            put(QStringLiteral("<font color=\"%1\" >").arg(newColor.name()));
    }
    // There is one big or small level per two points away from the base size, truncated towards
    // zero. With base 10, a 15-point fragment first unwinds the old level and then writes two big
    // tags; a 7-point one writes a single small tag.
    if (baseFontSize != -1) {
        const int newSize = pointSize(format);
        if (newSize != pointSize(charFormat)) {
            for (; sizeLevel < 0; ++sizeLevel)
                put("</small>");
            for (; sizeLevel > 0; --sizeLevel)
                put("</big>");
            sizeLevel = (newSize - baseFontSize) / 2;
            for (int i = 0; i < sizeLevel; ++i)
                put("<big>");
            for (int i = 0; i > sizeLevel; --i)
                put("<small>");
        }
    }
    charFormat = format;
}

void KesuHtmlWriter::text(const QTextFragment &fragment, bool last)
{
    // Escaping first keeps the br and nbsp markup added next unescaped. A line separator ending a
    // block's last fragment is dropped instead of becoming a trailing break.
    QString t = escaped(fragment.text());
    if (last && t.endsWith(lineSeparator))
        t.chop(1);
    t.replace(lineSeparator, QLatin1String("<br>\n"));
    t.replace(noBreakSpace, QLatin1String("&nbsp;"));
    const QTextCharFormat format = fragment.charFormat();
    // Each object character becomes an img tag for an image, with border and float taken from the
    // frame the document keeps for that format if any; for any other object it is removed.
    if (t.contains(objectReplacement)) {
        QString tag;
        if (format.isImageFormat()) {
            const QTextImageFormat imageFormat = format.toImageFormat();
            tag = QStringLiteral("<img src=\"%1\" ").arg(escaped(imageFormat.name()));
            if (QTextFrame *floated = qobject_cast<QTextFrame *>(document->objectForFormat(imageFormat))) {
                const QTextFrameFormat frameFormat = floated->frameFormat();
                tag += QStringLiteral("border=\"%1\" ").arg(QString::number(frameFormat.border(), 'g', 6));
                if (frameFormat.position() == QTextFrameFormat::FloatLeft)
                    tag += QLatin1String("align=\"left\" hspace=\"10\" vspace=\"10\" ");
                else if (frameFormat.position() == QTextFrameFormat::FloatRight)
                    tag += QLatin1String("align=\"right\" hspace=\"10\" vspace=\"10\" ");
            }
            tag += QLatin1Char('>');
        }
        t.replace(objectReplacement, tag);
    }
    // A link fragment keeps the character tags already open and is wrapped whole in an a element.
    if (format.anchorHref().isEmpty())
        switchCharFormat(format);
    else
        t = QStringLiteral("<a href=\"%1\">").arg(escaped(localHref(format))) + t + QLatin1String("</a>");
    QString anchors;
    const QStringList names = format.anchorNames();
    for (const QString &name : names)
        anchors += QStringLiteral("<a name=\"%1\"></a>").arg(escaped(name));
    put(anchors + t);
}

void KesuHtmlWriter::beginTable(QTextTable *table)
{
    closeParagraph();
    const QTextLength width = table->format().width();
    if (width.type() == QTextLength::FixedLength)
        put(QStringLiteral("<table width=\"%1\">\n").arg(QString::number(width.rawValue(), 'g', 6)));
    else if (width.type() == QTextLength::PercentageLength)
        put(QStringLiteral("<table width=\"%1%\">\n").arg(QString::number(width.rawValue(), 'g', 6)));
    else
        put("<table>\n");
}

void KesuHtmlWriter::endTable()
{
    put("</table>\n");
}

void KesuHtmlWriter::beginRow(bool header)
{
    put(header ? "\t<thead><tr>\n" : "\t<tr>\n");
}

void KesuHtmlWriter::endRow(bool header)
{
    put(header ? "\t</tr></thead>\n" : "\t</tr>\n");
}

void KesuHtmlWriter::beginCell(const QTextTableCell &cell, bool header)
{
    put(header ? "\t\t<th" : "\t\t<td");
    if (header) {
        // Only header cells carry widths, and only from percentage constraints, truncated to whole
        // percent.
        const QVector<QTextLength> widths = tableFormat.columnWidthConstraints();
        if (cell.column() < widths.size() && widths.at(cell.column()).type() == QTextLength::PercentageLength)
            put(QStringLiteral(" width=\"%1%\" ").arg(int(widths.at(cell.column()).rawValue())));
    }
    int alignment = 0;
    // The cell takes the alignment of its first paragraph, or none when it starts with a frame
    // such as a nested table. Left or none is spelled out only for header cells, and a left bit
    // mixed with others still gives left.
    const QTextFrame::iterator first = cell.begin();
    if (!first.atEnd() && !first.currentFrame())
        alignment = first.currentBlock().blockFormat().intProperty(QTextFormat::BlockAlignment);
    if (alignment == 0 || (alignment & 0xf) == Qt::AlignLeft) {
        if (header)
            put(" align=\"left\"");
    } else {
        put((alignment & Qt::AlignRight) ? " align=\"right\""
            : (alignment & Qt::AlignLeft) ? " align=\"left\""
                                          : " align=\"center\"");
    }
    if (cell.columnSpan() > 1)
        put(QStringLiteral(" colspan=\"%1\"").arg(cell.columnSpan()));
    if (cell.rowSpan() > 1)
        put(QStringLiteral(" rowspan=\"%1\"").arg(cell.rowSpan()));
    put(">\n");
}

void KesuHtmlWriter::endCell(bool header)
{
    closeParagraph();
    put(header ? "\t\t</th>\n" : "\t\t</td>\n");
}
