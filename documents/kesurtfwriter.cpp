/*
 * Writes a rich-text document as an RTF file with a footer table of date, footer text and page of
 * pages, plus an optional header; write stores both before the walk because open writes them. open
 * also writes the file head, paper and margins, and close ends the outer group and commits the
 * file. In between, the block, text, image and table hooks write control words through put, which
 * escapes nothing. Tables keep a nesting level, a stack of column and row positions with one entry
 * per open table, and a row width in twips.
 */
#include "kesurtfwriter.h"

#include "filehelpers.h"

#include <QBuffer>
#include <QDebug>
#include <QImage>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace {

// RTF's own escapes for the three characters that carry its syntax.
QString escapeSyntax(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    t.replace(QLatin1Char('{'), QLatin1String("\\{"));
    t.replace(QLatin1Char('}'), QLatin1String("\\}"));
    return t;
}

// UTF-16 code units up to 127 as they are, every other one as a signed \u escape.
QByteArray unicodeEscaped(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() <= 127)
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(int(qint16(c.unicode()))) + '?';
    }
    return out;
}

// Spreadsheet-style letters: a … z, aa, ab, … for the item index counted from 0.
QString alphaMark(int index, char base)
{
    QString mark;
    // Bijective base 26 over n = index + 1: index 0 gives a and 25 gives z. Index 26 gives n = 27,
    // last letter a, then n = 1, so aa.
    for (int n = index + 1; n > 0; n = (n - 1) / 26)
        mark.prepend(QChar(base + (n - 1) % 26));
    return mark;
}

const char *alignmentWord(int alignment)
{
    if (alignment == 0)
        return "\\ql ";
    if (alignment & Qt::AlignRight)
        return "\\qr ";
    if (alignment & Qt::AlignLeft)
        return "\\ql ";
    return "\\qc ";
}

// Sum of the percentage columns (truncated after every addition) and the number of the
// other columns, counting columns without a constraint as variable ones.
void columnShares(const QTextTable *table, int *percentSum, int *otherCount)
{
    const QVector<QTextLength> widths = table->format().columnWidthConstraints();
    int sum = 0;
    int others = 0;
    // For example, 30 %, 25.5 % and a fixed width on four columns: the sum is 30, then int(55.5) =
    // 55, and the others are the fixed column and the fourth, 2.
    for (const QTextLength &width : widths) {
        if (width.type() == QTextLength::PercentageLength)
            sum = int(sum + width.rawValue());
        else
            ++others;
    }
    others += qMax(0, table->columns() - widths.size());
    *percentSum = sum;
    *otherCount = others;
}

} // namespace

KesuRtfWriter::KesuRtfWriter()
    : textWidth(-1)
    , cellStarted(false)
    , nestingLevel(0)
    , rowWidth(-1)
{
}

bool KesuRtfWriter::write(const QString &name, QTextDocument *body, QTextDocument *header, const QString &footer)
{
    if (header)
        headerDocument.setHtml(header->toHtml());
    else
        headerDocument.clear();
    footerHtml = QStringLiteral("<p align=\"center\">");
    if (footer.isEmpty())
        footerHtml += QStringLiteral("erstellt mit Pelto-Qt");
    else
        footerHtml += QString(footer).replace(QLatin1Char('\n'), QLatin1String("<br>"));
    return KesuDocWriter::write(name, body);
}

void KesuRtfWriter::put(const QByteArray &bytes)
{
    outputFile.write(bytes);
}

void KesuRtfWriter::put(const QString &text)
{
    outputFile.write(text.toUtf8());
}

void KesuRtfWriter::put(const char *text)
{
    outputFile.write(text);
}

int KesuRtfWriter::defaultFontSize() const
{
    // RTF sizes are half points: 11 pt gives 22 and 10.5 pt gives 21. A pixel-sized font has
    // pointSizeF -1 and gives -2, so open then writes no size.
    return qRound(document->defaultFont().pointSizeF() * 2);
}

bool KesuRtfWriter::open()
{
    outputFile.setFileName(fileName);
    nestingLevel = 0;
    rowWidth = -1;
    positions.clear();
    if (!outputFile.open(QIODevice::WriteOnly))
        return false;
    put("{\\rtf1\\ansi\\deff0 {\\fonttbl {\\f0 Arial;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\n"
        "{\\info{\\author Pelto-Qt}}\n");

    // Points × 20 give twips. The text area is centred sideways; the top margin is the smaller gap
    // and the bottom takes the rest. Paper 595 × 842 with area 515 × 742 gives h 40 and v 50, so
    // left, right and top are 800 and bottom is (2·50 − 40)·20 = 1200 twips; top and bottom still
    // sum to twice v.
    const QSizeF area = scaledPage(document->pageSize(), QPageSize::Point);
    QSizeF paper = paperSize(document->pageSize(), QPageSize::Point);
    if (!paper.isValid() || paper.isEmpty())
        paper = area; // no standard paper: the page is its own paper, without margins
    textWidth = int(area.width() * 20);
    const qreal h = (paper.width() - area.width()) / 2;
    const qreal v = (paper.height() - area.height()) / 2;
    put(QStringLiteral("\\paperw%1\\paperh%2\\margl%3\\margr%3\\margt%4\\margb%5\\pgnstarts1\\pgndec\n")
            .arg(int(paper.width() * 20))
            .arg(int(paper.height() * 20))
            .arg(int(h * 20))
            .arg(int(qMin(v, h) * 20))
            .arg(int((v > h ? 2 * v - h : v) * 20)));

    const int w = textWidth;
    // A three-cell row across the text width: the date runs to a tenth, the footer text to nine
    // tenths, and the page numbers to the end. clwWidth counts fiftieths of a percent, 500 being
    // 10 %.
    put(QStringLiteral("{\\footer\n{\n\\trowd\\trkeep\\trgaph50\\trautofit1\n"
                       "\\clftsWidth2\\clwWidth500\\cellx%1\n"
                       "\\clvertalc\\clftsWidth2\\clwWidth4000\\cellx%2\n"
                       "\\clftsWidth0\\cellx%3\n"
                       "{\n\\intbl\\ql\\fs16\\chdate\\cell\n\\intbl")
            .arg(w / 10)
            .arg(w * 9 / 10)
            .arg(w));
    QTextDocument footerDocument;
    footerDocument.setHtml(footerHtml);
    walkFrame(footerDocument.rootFrame());
    put("\\cell\n\\intbl\\qr\\fs16 \\chpgn  / {\\field {\\*\\fldinst NUMPAGES \\\\*MERGEFORMAT}}\\cell\n}\n"
        "\\row }\n\\pard\\par}\n");

    if (!headerDocument.isEmpty()) {
        put("{\\header ");
        walkFrame(headerDocument.rootFrame());
        put("\\pard\\par}\n");
    }
    if (defaultFontSize() > 0)
        put(QStringLiteral("\\fs%1 \n").arg(defaultFontSize()));
    return true;
}

bool KesuRtfWriter::close()
{
    put("}");
    QString error;
    if (commitWhole(outputFile, &error))
        return true;
    qWarning() << "KesuRtfWriter: writing" << fileName << "failed:" << error;
    return false;
}

void KesuRtfWriter::beginBlock(const QTextBlock &paragraph)
{
    // A list item gets a 300-twip hanging first line and a left indent of 400 per level plus 250
    // (650 at level 1), then prefix, mark, suffix and a tab. Roman styles are numbered with
    // digits. Decimal and roman default to a '.' suffix, lower alpha to ')', upper alpha to none,
    // and unknown styles get no mark.
    if (QTextList *list = paragraph.textList()) {
        const QTextListFormat format = list->format();
        QString suffix = format.numberSuffix();
        QString mark;
        const int index = list->itemNumber(paragraph);
        switch (format.style()) {
        case QTextListFormat::ListDisc:
        case QTextListFormat::ListCircle:
        case QTextListFormat::ListSquare:
            mark = QStringLiteral("\\bullet");
            break;
        case QTextListFormat::ListDecimal:
        case QTextListFormat::ListLowerRoman:
        case QTextListFormat::ListUpperRoman:
            mark = QLatin1Char(' ') + QString::number(index + 1);
            if (suffix.isEmpty())
                suffix = QStringLiteral(".");
            break;
        case QTextListFormat::ListLowerAlpha:
            mark = QLatin1Char(' ') + alphaMark(index, 'a');
            if (suffix.isEmpty())
                suffix = QStringLiteral(")");
            break;
        case QTextListFormat::ListUpperAlpha:
            mark = QLatin1Char(' ') + alphaMark(index, 'A');
            break;
        default:
            break;
        }
        put(QStringLiteral("\\pard\\fi-300\\li%1").arg(format.indent() * 400 + 250));
        put(unicodeEscaped(escapeSyntax(format.numberPrefix())));
        put(mark);
        put(unicodeEscaped(escapeSyntax(suffix)));
        put("\\tab ");
        return;
    }
    // The first paragraph of a cell keeps the settings beginCell wrote; later ones in that cell
    // start on a new line with their own alignment.
    if (insideTable() && cellStarted)
        return;
    put(insideTable() ? "\n\\line\\pard " : "\n\\pard ");
    put(alignmentWord(paragraph.blockFormat().intProperty(QTextFormat::BlockAlignment)));
}

void KesuRtfWriter::endBlock(const QTextBlock &)
{
    // Only a cell's first paragraph ends without \par, since the cell mark ends it. Clearing the
    // flag sends later paragraphs down the \line path.
    if (insideTable() && cellStarted) {
        cellStarted = false;
        return;
    }
    put("\\par\n");
    cellStarted = false;
}

void KesuRtfWriter::text(const QTextFragment &fragment, bool last)
{
    const QTextCharFormat format = fragment.charFormat();
    const bool bold = isBold(format);
    const qreal size = resolvedFont(format).pointSizeF();
    const bool sized = size > 0 && size != document->defaultFont().pointSizeF();
    // Each fragment switches its formats on before its text and off after it, in reverse order, so
    // no state carries over to the next fragment. A size differing from the default is written in
    // half points and reset afterwards.
    if (format.fontUnderline())
        put("\\ul ");
    if (format.fontStrikeOut())
        put("\\strike ");
    if (format.fontItalic())
        put("\\i ");
    if (bold)
        put("\\b ");
    if (sized)
        put(QStringLiteral("\\fs%1 ").arg(qRound(size * 2)));

    QString t = fragment.text();
    if (last && t.endsWith(lineSeparator)) {
        t.chop(1);
        qDebug() << "NL at end removed" << t;
    }
    // Escaping precedes the replacements so the \line and hex escapes they insert keep their
    // backslashes; a no-break space becomes a plain space.
    t = escapeSyntax(t);
    t.replace(lineSeparator, QLatin1String("\\line "));
    t.replace(QLatin1Char('~'), QLatin1String("\\'98"));
    t.replace(noBreakSpace, QLatin1Char(' '));
    const QStringList anchors = format.anchorNames();
    for (const QString &name : anchors)
        t += QStringLiteral("{\\*\\bkmkstart %1}{\\*\\bkmkend %1}").arg(escapeSyntax(name));

    const QString target = localHref(format);
    if (!target.isEmpty()) {
        put("\n{\\field{\\*\\fldinst HYPERLINK ");
        // Inside a field instruction a backslash is doubled once more, and a quotation
        // mark would end the target early.
        QString safe = target;
        safe.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
        // A target starting with # points inside the document: every # and quotation mark is
        // dropped, and the \l switch names the bookmark. Other targets get their quotation marks
        // percent-encoded.
        if (safe.startsWith(QLatin1Char('#'))) {
            safe.remove(QLatin1Char('#'));
            safe.remove(QLatin1Char('"'));
            put("\\\\l \"");
        } else {
            safe.replace(QLatin1Char('"'), QLatin1String("%22"));
            put("\"");
        }
        put(unicodeEscaped(escapeSyntax(safe)));
        put("\"}{\\fldrslt ");
    }
    put(unicodeEscaped(t));
    if (!target.isEmpty())
        put("}} ");

    if (sized)
        put(QStringLiteral("\\fs%1 ").arg(defaultFontSize()));
    if (bold)
        put("\\b0 ");
    if (format.fontItalic())
        put("\\i0 ");
    if (format.fontStrikeOut())
        put("\\strike0 ");
    if (format.fontUnderline())
        put("\\ul0 ");
}

void KesuRtfWriter::image(QTextImageFormat &format)
{
    const QImage picture = pictureNamed(format.name());
    if (picture.isNull())
        return;
    // A picture without a size of its own in the document is shown at its pixel size.
    const qreal width = format.width() > 0 ? format.width() : picture.width();
    const qreal height = format.height() > 0 ? format.height() : picture.height();
    // Sizes are taken as 100 per inch: × 72/100 gives points and × 20 gives twips, so 500 becomes
    // 7200 twips, five inches.
    put(QStringLiteral("{\\*\\shppict{\\pict\\picwgoal%1\\pichgoal%2\\pngblip ")
            .arg(int(width * 20 * 72 / 100))
            .arg(int(height * 20 * 72 / 100)));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The PNG goes out as lowercase hex with a line break before every 64 bytes; the reserve
    // covers two digits per byte plus those breaks.
    QByteArray hex;
    hex.reserve(png.size() * 2 + png.size() / 64 + 2);
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < png.size(); ++i) {
        if (i % 64 == 0)
            hex += '\n';
        const uchar byte = uchar(png.at(i));
        hex += digits[byte >> 4];
        hex += digits[byte & 0xf];
    }
    put(hex);
    put("}}\n");
}

void KesuRtfWriter::beginTable(QTextTable *table)
{
    put("\n{");
    ++nestingLevel;
    // A nested table's width is its frame width divided by its depth; each table pushes its own
    // position entry.
    rowWidth = frameWidth(table) / nestingLevel;
    positions.append(QPoint(0, 0));
}

void KesuRtfWriter::beginRow(QTextTable *table, int row)
{
    // The column count restarts with each row. Only top-level rows are defined before their cells
    // and wrapped in a group; nested rows are defined after their cells, in endRow.
    if (!positions.isEmpty())
        positions.last() = QPoint(0, row);
    if (nestingLevel == 1) {
        put(rowDefinition(table, row));
        put("{\n");
    }
}

void KesuRtfWriter::beginCell(const QTextTableCell &cell, bool)
{
    // Every cell, covered or not, moves the innermost column count on by one. \itap gives the
    // depth, and cellStarted lets the cell's first paragraph skip its own \pard.
    if (!positions.isEmpty())
        positions.last().rx() += 1;
    put(QStringLiteral("\\intbl\\itap%1").arg(nestingLevel));
    int alignment = 0;
    const QTextFrame::iterator first = cell.begin();
    if (!first.atEnd() && !first.currentFrame())
        alignment = first.currentBlock().blockFormat().intProperty(QTextFormat::BlockAlignment);
    if (alignment == 0)
        alignment = Qt::AlignLeft;
    put(alignmentWord(alignment));
    cellStarted = true;
}

void KesuRtfWriter::endCell(bool)
{
    if (nestingLevel <= 1)
        put("\\cell\n");
    else
        put("{\\nestcell{\\nonesttables\\par}\\pard} \n");
}

void KesuRtfWriter::coveredCell(const QTextTableCell &cell, bool)
{
    if (positions.isEmpty())
        return;
    // here.x counts the cells already passed in this row, so it is the covered cell's column. Take
    // a cell at row 0, column 1 spanning two rows and two columns: in row 1, column 1 gives here
    // (1, 1), another row and the same column, so one cell mark; column 2 gives none.
    const QPoint here = positions.last();
    positions.last().rx() += 1;
    // A cell reaching down from an earlier row needs one cell mark per further row, at
    // its first column; the columns it covers sideways are part of its width.
    if (cell.rowSpan() <= 1 || cell.row() == here.y() || cell.column() != here.x())
        return;
    put(nestingLevel <= 1 ? "\\cell" : "\\nestcell");
}

void KesuRtfWriter::endRow(QTextTable *table, int row)
{
    if (nestingLevel <= 1) {
        // A top-level row closes the group beginRow opened; a nested row gives its definition
        // after its cells, inside nesttableprops.
        put("}\\row ");
    } else {
        put(" {\\*\\nesttableprops ");
        put(rowDefinition(table, row));
        put("\\nestrow}");
    }
}

void KesuRtfWriter::endTable()
{
    // With the width at -1, the next rowDefinition measures its table anew. After the outermost
    // table, \pard\itap0 leaves table mode; after an inner one, writing returns to the outer cell
    // at the outer depth.
    rowWidth = -1;
    --nestingLevel;
    if (!positions.isEmpty())
        positions.removeLast();
    put("}\n");
    put(nestingLevel == 0 ? "\\pard" : "\\intbl");
    put(QStringLiteral("\\itap%1").arg(nestingLevel));
}

QString KesuRtfWriter::rowDefinition(QTextTable *table, int row)
{
    if (rowWidth == -1)
        rowWidth = frameWidth(table);
    const QTextTableFormat format = table->format();
    QString s = QStringLiteral("\n\\trowd\\trkeep\\trgaph50\\trautofit1\n");
    s += QStringLiteral("\\trpaddfb3\\trpaddb%1 \\trpaddft3\\trpaddt%1 \\trpaddfl3\\trpaddl%1 \\trpaddfr3\\trpaddr%1\n")
             .arg(int(format.cellPadding() * 20));
    QString border;
    if (format.border() > 0)
        border = QStringLiteral("\\clbrdrt\\brdrs\\brdrw%1\\brdrcf1 \\clbrdrl\\brdrs\\brdrw%1\\brdrcf1 "
                                "\\clbrdrb\\brdrs\\brdrw%1\\brdrcf1 \\clbrdrr\\brdrs\\brdrw%1\\brdrcf1\n")
                     .arg(int(format.border() * 20));
    // The table width goes on the first row only: fixed widths in twips, percentages in fiftieths,
    // 50 % giving 2500.
    if (row == 0) {
        const QTextLength width = format.width();
        if (width.type() == QTextLength::FixedLength)
            s += QStringLiteral("\\trftsWidth3\\trwWidth%1\n").arg(int(width.rawValue() * 20));
        else if (width.type() == QTextLength::PercentageLength)
            s += QStringLiteral("\\trftsWidth2\\trwWidth%1\n").arg(int(width.rawValue() * 50));
    }
    if (row < format.headerRowCount())
        s += QStringLiteral("\\trhdr\\trkeepfollow");

    const QVector<QTextLength> widths = format.columnWidthConstraints();
    int percentSum = 0;
    int others = 0;
    columnShares(table, &percentSum, &others);
    // Columns without a percentage share equally what the percentages leave, and cellx takes the
    // running right edge. Row width 9000 with one 20 % column and two others gives a share of
    // 80·9000/100/2 = 3600 and edges 1800, 5400 and 9000.
    const int share = others > 0 ? (100 - percentSum) * rowWidth / 100 / others : 0;
    int x = 0;
    const int columns = table->columns();
    for (int i = 0; i < columns; ++i) {
        const QTextLength constraint = i < widths.size() ? widths.at(i) : QTextLength();
        double width = share;
        int fiftieths = -1;
        if (constraint.type() == QTextLength::PercentageLength) {
            width = constraint.rawValue() * rowWidth / 100;
            fiftieths = int(constraint.rawValue() * 50);
        }
        x = int(x + width);
        const QTextTableCell cell = table->cellAt(row, i);
        // A cell is defined only at the last column it spans, so spanned columns widen it. A cell
        // starting in this row and spanning rows opens a vertical merge; one from an earlier row
        // continues it.
        if (cell.column() + cell.columnSpan() != i + 1)
            continue;
        if (cell.row() == row && cell.rowSpan() >= 2)
            s += QStringLiteral("\\clvmgf");
        else if (cell.row() < row)
            s += QStringLiteral("\\clvmrg");
        switch (cell.format().verticalAlignment()) {
        case QTextCharFormat::AlignTop:
            s += QStringLiteral("\\clvertalt");
            break;
        case QTextCharFormat::AlignBottom:
            s += QStringLiteral("\\clvertalb");
            break;
        case QTextCharFormat::AlignMiddle:
            s += QStringLiteral("\\clvertalc");
            break;
        default:
            break;
        }
        s += border;
        if (i == columns - 1)
            s += QStringLiteral("\\clftsWidth0\\cellx%1\n").arg(x);
        else if (fiftieths >= 0)
            s += QStringLiteral("\\clftsWidth2\\clwWidth%1\\cellx%2\n").arg(fiftieths).arg(x);
        else
            s += QStringLiteral("\\clftsWidth1\\cellx%1\n").arg(x);
    }
    return s;
}

int KesuRtfWriter::frameWidth(QTextFrame *frame)
{
    // Without a frame, the width is the text width in twips, which ends the recursion past the
    // root frame.
    if (!frame)
        return textWidth;
    const QTextLength width = frame->frameFormat().width();
    // Lengths of the document are points (its page size is given in points): × 20 twips.
    if (width.type() == QTextLength::FixedLength)
        return int(width.rawValue() * 20);
    double factor = width.type() == QTextLength::PercentageLength ? width.rawValue() / 100 : 1.0;
    QTextFrame *parent = frame->parentFrame();
    // A frame inside a table cell takes that cell's column instead: a fixed column gives its twips
    // at once, and a percentage column gives its share. Any other column gets the equal share
    // columnShares leaves, 0.4 each for two columns beside one of 20 %. Cells are checked at their
    // top-left only, among their direct content.
    if (QTextTable *table = qobject_cast<QTextTable *>(parent)) {
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c)
                    continue;
                bool holds = false;
                for (QTextFrame::iterator it = cell.begin(); !it.atEnd() && !holds; ++it)
                    holds = it.currentFrame() == frame;
                if (!holds)
                    continue;
                const QVector<QTextLength> widths = table->format().columnWidthConstraints();
                const QTextLength constraint = c < widths.size() ? widths.at(c) : QTextLength();
                if (constraint.type() == QTextLength::FixedLength)
                    return int(constraint.rawValue() * 20);
                if (constraint.type() == QTextLength::PercentageLength) {
                    factor = constraint.rawValue() / 100;
                } else {
                    int percentSum = 0;
                    int others = 0;
                    columnShares(table, &percentSum, &others);
                    factor = others > 0 ? double(100 - percentSum) / others / 100 : 1.0;
                }
                r = table->rows();
                break;
            }
        }
    }
    return int(frameWidth(parent) * factor);
}

void KesuRtfWriter::pageBreak()
{
    put("\n\\pard\\page\\par\n");
}
