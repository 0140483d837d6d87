/*
 * Collects a workbook in memory and writes it as one record stream in a compound file. write(),
 * merge() and setColumnWidth() act on the sheet that addSheet() made current, and fail before any
 * sheet exists; each cell's look becomes a Style, kept once in styles. save() calls
 * workbookStream(), which writes the global part (fonts, cell format records, one entry per sheet,
 * the shared string table) and then each sheet's part. Each sheet entry holds the stream offset of
 * its sheet's part, which is patched in once that part starts. The destructor saves to the
 * writer's own file name unless the last save there came after the last change.
 */
#include "xlswriter.h"

#include "compoundfile.h"
#include "filehelpers.h"

#include <QDebug>
#include <QRegularExpression>
#include <QtEndian>

#include <cstring>

namespace {

// These limits bound every row and column that write(), merge() and setColumnWidth() accept.
const int maxRows = 65536;
const int maxColumns = 256;
// The most data bytes one record gets; the string table splits its data here, and the merge
// records stay below it.
const int maxRecordData = 8224;
const int firstCellXf = 16; // after the 15 style records and the default cell record
// In twentieths of a point, as fontHeight = pointSize × 20 shows; 200 is 10 points.
const quint16 defaultFontHeight = 200;

void add8(QByteArray &out, quint8 value)
{
    out += char(value);
}

// Every multi-byte value goes out little-endian; callers cast to the width the field has.
void add16(QByteArray &out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void add32(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Copies the double's bit pattern byte for byte, so no numeric conversion touches it.
void addDouble(QByteArray &out, double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    out.append(bytes, 8);
}

// Each QChar becomes one 16-bit unit, so characters outside the BMP go out as their surrogate
// pairs, and the byte count is twice the QString size.
QByteArray utf16(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() * 2);
    for (const QChar c : text)
        add16(out, c.unicode());
    return out;
}

// The header is the id and the body length, cast to 16 bits, so callers must keep bodies short.
void addRecord(QByteArray &stream, quint16 id, const QByteArray &body)
{
    add16(stream, id);
    add16(stream, quint16(body.size()));
    stream += body;
}

// Opens each substream: once for the global part and once at the start of every sheet's part.
QByteArray bof(quint16 type)
{
    QByteArray body;
    add16(body, 0x0600); // BIFF8
    add16(body, type);   // 0x0005 workbook globals, 0x0010 worksheet
    add16(body, 0x0dbb); // build
    add16(body, 0x07cc); // year
    add32(body, 0);      // file history
    add32(body, 0x0006); // lowest version that can read it
    return body;
}

// Every font is Arial; only the height and the bold flag differ, and bold also sets the weight to
// 700 instead of 400.
QByteArray fontRecord(quint16 height, bool bold)
{
    QByteArray body;
    add16(body, height);
    add16(body, bold ? 0x0001 : 0); // bold flag as older readers expect it beside the weight
    add16(body, 0x7fff); // automatic colour
    add16(body, bold ? 700 : 400);
    add16(body, 0);      // no escapement
    add8(body, 0);       // no underline
    add8(body, 0);       // family
    add8(body, 0);       // character set
    add8(body, 0);
    const QByteArray name("Arial");
    add8(body, quint8(name.size()));
    add8(body, 0); // 8-bit characters
    body += name;
    return body;
}

// border is one line style used on all four sides; zero means no lines and no line colours.
QByteArray xfRecord(quint16 font, quint16 format, quint16 typeProtection, quint8 alignment, quint8 used,
                    int border)
{
    QByteArray body;
    add16(body, font);
    add16(body, format);
    add16(body, typeProtection);
    add8(body, alignment);
    add8(body, 0); // rotation
    add8(body, 0); // indent
    add8(body, used);
    const quint32 line = quint32(border);
    const quint32 black = 8;
    // Each side gets a 4-bit slot, so border 1 gives 0x1111.
    quint32 lines = line | line << 4 | line << 8 | line << 12;
    // The value 8 named black goes into colour slots at bits 16 and 23 here, and at bits 0 and 7
    // in the next word.
    if (border)
        lines |= black << 16 | black << 23;
    add32(body, lines);
    add32(body, border ? (black | black << 7) : 0);
    add16(body, 0x20c0); // no fill; automatic pattern colours
    return body;
}

// What SUM over the range gives now: the numbers in it; texts and flags count nothing.
double sumOf(const WorkbookData::Sheet &sheet, const QRect &range)
{
    double total = 0;
    // The search starts at column 0 of the range's first row; the map's row order lets the scan
    // stop after the range's last row, and columns outside the range are skipped.
    auto it = sheet.cells.lowerBound(qMakePair(range.top(), 0));
    for (; it != sheet.cells.constEnd() && it.key().first <= range.bottom(); ++it) {
        // Only values stored as double count, and a SUM cell inside the range adds nothing.
        if (it.key().second >= range.left() && it.key().second <= range.right() && !it.value().sum.isValid()
            && it.value().value.userType() == QMetaType::Double)
            total += it.value().value.toDouble();
    }
    return total;
}

} // namespace

QString XlsWriter::Style::key() const
{
    // Every field that reaches a format record or picks its font is in the key, so two styles
    // share an index only when they would write the same record.
    return styleKey({horizontal, vertical, wrap, border, fontHeight, bold, numberFormat});
}

XlsWriter::XlsWriter(const QString &fileName)
    : ExcelWriter(fileName)
    , savedClean(false)
{
}

XlsWriter::~XlsWriter()
{
    // Any failure is only logged by save().
    if (!savedClean)
        save(name);
}

void XlsWriter::setupPage(int, int orientation, const QMarginsF &)
{
    qDebug() << "XlsWriter::setupPage  setting up page";
    // The paper code and the margins passed in are ignored: code 4 with 0.75-inch margins is
    // always used, and only the orientation passes through.
    ExcelWriter::setupPage(4, orientation, QMarginsF(0.75, 0.75, 0.75, 0.75));
}

bool XlsWriter::addSheet(const QString &sheetName)
{
    WorkbookData::Sheet sheet;
    // The name is checked against every sheet already in the book.
    sheet.name = book.acceptableSheetName(sheetName);
    book.sheets.append(sheet);
    // The new sheet becomes current; all later writes go to it.
    book.current = book.sheets.size() - 1;
    savedClean = false;
    return true;
}

bool XlsWriter::write(int row, int column, const QVariant &value)
{
    // defaultCellFormat's point size also decides which sizes count as the default font below.
    return write(row, column, value, defaultCellFormat);
}

// Parses only one-letter columns A to Z, rows 1 to 65536, in any letter case. "=sum(C4:A2)" gives
// first (2, 3), second (0, 1) and a range over columns 0 to 2 and rows 1 to 3. range must not be
// null; first and second may be.
bool XlsWriter::sumFormula(const QString &text, QRect *range, QPoint *first, QPoint *second)
{
    static const QRegularExpression pattern(QStringLiteral("^=SUM\\(([A-Z])(\\d{1,5}):([A-Z])(\\d{1,5})\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const auto cellAt = [&match](int group) {
        // 'C' − 'A' gives column 2; the row in the text is one-based, so it is lowered by one.
        const int column = match.captured(group).toUpper().at(0).unicode() - 'A';
        return QPoint(column, match.captured(group + 1).toInt() - 1);
    };
    const QPoint from = cellAt(1), to = cellAt(3);
    // The pattern admits up to 99999 and row 0, so rows outside the sheet are rejected here.
    if (from.y() < 0 || from.y() >= maxRows || to.y() < 0 || to.y() >= maxRows)
        return false;
    *range = QRect(QPoint(qMin(from.x(), to.x()), qMin(from.y(), to.y())),
                   QPoint(qMax(from.x(), to.x()), qMax(from.y(), to.y())));
    if (first)
        *first = from;
    if (second)
        *second = to;
    return true;
}

// cellOf() decides the kind, alignment, wrap, border and font of the value; these become a Style,
// and the cell is stored under (row, column).
bool XlsWriter::write(int row, int column, const QVariant &value, const ExcelFormat &format)
{
    WorkbookData::Sheet *sheet = book.currentSheet();
    if (!sheet || row < 0 || row >= maxRows || column < 0 || column >= maxColumns)
        return false;
    const Cell decided = cellOf(value, format);
    Style style;
    WorkbookData::Cell cell;
    QPoint first, second;
    // "=SUM(B2:B4)" is the one formula; a formula that would count its own cell is none.
    if (decided.kind == Cell::Text && sumFormula(decided.value.toString(), &cell.sum, &first, &second)
        && cell.sum.contains(column, row)) {
        // "=SUM(B2:B4)" written into B3 (row 2, column 1) is stored as its plain text, because an
        // invalid sum marks a plain cell.
        cell.sum = QRect();
    }
    // Only the two named corners are filled, not the cells between them; a corner that already
    // holds a value keeps it.
    if (cell.sum.isValid()) {
        // Corners that are still empty get a zero, as the spreadsheet would show them.
        Style zero;
        // Number format 2, as decimals get below, so the inserted zero looks like a written
        // decimal.
        zero.numberFormat = 2;
        for (const QPoint &corner : {first, second}) {
            const QPair<int, int> at(corner.y(), corner.x());
            if (!sheet->cells.contains(at)) {
                WorkbookData::Cell cornerCell;
                cornerCell.value = 0.0;
                cornerCell.style = styles.indexOf(zero);
                sheet->cells.insert(at, cornerCell);
            }
        }
    }
    switch (decided.kind) {
    case Cell::Integer:
        // Integers and decimals differ only in their number format; both keep decided.value
        // unchanged.
        style.numberFormat = 1;
        cell.value = decided.value;
        break;
    case Cell::Decimal:
        style.numberFormat = 2;
        cell.value = decided.value;
        break;
    case Cell::Boolean:
        cell.value = decided.value;
        break;
    case Cell::Blank:
        // An empty text becomes a blank cell that keeps its format.
        cell.value = QString();
        break;
    case Cell::Text:
        cell.value = decided.value;
        break;
    }
    style.wrap = decided.wrap;
    // The format has no vertical centring of wrapped text; justified keeps it readable.
    style.vertical = decided.wrap ? 3 : 0;
    // Any other alignment leaves horizontal at the Style's own default.
    if (decided.horizontal == Qt::AlignHCenter)
        style.horizontal = 2;
    else if (decided.horizontal == Qt::AlignRight)
        style.horizontal = 3;
    style.border = decided.border;
    // A size equal to the default format's leaves fontHeight at 0, so the cell uses font 0; 12
    // points gives a height of 240.
    if (decided.pointSize > 0 && decided.pointSize != defaultCellFormat.font.pointSizeF())
        style.fontHeight = int(decided.pointSize * 20);
    style.bold = decided.bold;
    // Equal styles get the same index, so workbookStream() writes one format record per distinct
    // style.
    cell.style = styles.indexOf(style);
    // insert replaces any cell already at this place.
    sheet->cells.insert(qMakePair(row, column), cell);
    savedClean = false;
    return true;
}

bool XlsWriter::merge(int row, int column, int rows, int columns)
{
    WorkbookData::Sheet *sheet = book.currentSheet();
    // Only the bounds are checked: overlapping or repeated ranges are stored as given, and the
    // cells under a merge keep their values.
    if (!sheet || row < 0 || column < 0 || rows < 1 || columns < 1 || row + rows > maxRows
        || column + columns > maxColumns)
        return false;
    WorkbookData::Merge range;
    range.row = row;
    range.column = column;
    range.rows = rows;
    range.columns = columns;
    sheet->merges.append(range);
    savedClean = false;
    return true;
}

bool XlsWriter::merge(int row, int column, int rows, int columns, const ExcelFormat &)
{
    // The format is ignored; merged cells show whatever write() gave them.
    return merge(row, column, rows, columns);
}

bool XlsWriter::setColumnWidth(int column, double inches)
{
    WorkbookData::Sheet *sheet = book.currentSheet();
    if (!sheet || column < 0 || column >= maxColumns)
        return false;
    // Width in units of inches × 2877, clamped to 0..65535: 1.5 inches gives 4315.
    sheet->columnWidths.insert(column, double(qBound(0, int(inches * 2877), 0xffff)));
    savedClean = false;
    return true;
}

QByteArray XlsWriter::workbookStream() const
{
    // Fonts: four copies of the default font (index 4 is never used by the format), then
    // one per other height and weight.
    QVector<QPair<int, bool>> fonts;
    // styleFont maps each style index to the font index its format record names.
    QVector<int> styleFont(styles.size());
    for (int i = 0; i < styles.size(); ++i) {
        // A style with no height of its own uses the default. The default height without bold maps
        // to font 0; any other pair maps to its place in fonts plus 5, past the four default
        // copies and the unused index 4. The first bold 10-point style is appended and gets font
        // 5.
        const QPair<int, bool> font(styles.at(i).fontHeight ? styles.at(i).fontHeight : defaultFontHeight,
                                    styles.at(i).bold);
        if (font == qMakePair(int(defaultFontHeight), false)) {
            styleFont[i] = 0;
            continue;
        }
        int index = fonts.indexOf(font);
        if (index < 0) {
            fonts.append(font);
            index = fonts.size() - 1;
        }
        styleFont[i] = index + 5;
    }

    // The shared strings, in order of first use.
    QStringList strings;
    QHash<QString, int> stringIndex;
    int stringUses = 0;
    for (const WorkbookData::Sheet &sheet : book.sheets) {
        for (const WorkbookData::Cell &cell : sheet.cells) {
            // Only non-empty texts that are not SUM cells enter the table. stringUses counts each
            // such cell and strings holds each distinct text once: two cells holding "A" give 2
            // uses and 1 string.
            if (cell.sum.isValid() || cell.value.userType() != QMetaType::QString || cell.value.toString().isEmpty())
                continue;
            ++stringUses;
            if (!stringIndex.contains(cell.value.toString())) {
                stringIndex.insert(cell.value.toString(), strings.size());
                strings.append(cell.value.toString());
            }
        }
    }

    QByteArray stream;
    addRecord(stream, 0x0809, bof(0x0005));
    QByteArray body;
    add16(body, 1200); // texts are UTF-16
    addRecord(stream, 0x0042, body);
    body.clear();
    add16(body, 0);
    add16(body, 0);
    add16(body, 0x4000);
    add16(body, 0x2000);
    add16(body, 0x0038);
    add16(body, 0); // active sheet
    add16(body, 0); // first visible tab
    add16(body, 1); // selected tabs
    add16(body, 0x0258);
    addRecord(stream, 0x003d, body);

    for (int i = 0; i < 4; ++i)
        addRecord(stream, 0x0031, fontRecord(defaultFontHeight, false));
    for (const QPair<int, bool> &font : qAsConst(fonts))
        addRecord(stream, 0x0031, fontRecord(quint16(font.first), font.second));

    // Style i ends up in format record firstCellXf + i: sixteen fixed records come first, so style
    // 0 is record 16.
    addRecord(stream, 0x00e0, xfRecord(0, 0, 0xfff5, 0x20, 0x00, 0));
    for (int i = 1; i < 15; ++i)
        addRecord(stream, 0x00e0, xfRecord(0, 0, 0xfff5, 0x20, 0xf4, 0));
    addRecord(stream, 0x00e0, xfRecord(0, 0, 0x0001, 0x20, 0x00, 0));
    for (int i = 0; i < styles.size(); ++i) {
        const Style &s = styles.at(i);
        // Horizontal alignment takes the low bits, 0x08 marks wrap and vertical starts at bit 4;
        // centred wrapped text gives 2 | 0x08 | 3 << 4 = 0x3a.
        const quint8 alignment = quint8(s.horizontal | (s.wrap ? 0x08 : 0) | s.vertical << 4);
        addRecord(stream, 0x00e0,
                  xfRecord(quint16(styleFont.at(i)), quint16(s.numberFormat), 0x0001, alignment, 0xfc, s.border));
    }
    body.clear();
    add16(body, 0x8000); // built-in style "Normal" on style record 0
    add8(body, 0);
    add8(body, 0xff);
    addRecord(stream, 0x0293, body);

    // Each sheet entry starts with an offset that is not known yet; sheetOffsetAt keeps where that
    // field lands, past the 4-byte record header, so the sheet loop can patch it.
    QVector<int> sheetOffsetAt;
    for (const WorkbookData::Sheet &sheet : book.sheets) {
        body.clear();
        add32(body, 0); // filled in below
        add8(body, 0);  // visible
        add8(body, 0);  // worksheet
        // The length fits one byte because addSheet() caps names at 31 characters.
        add8(body, quint8(sheet.name.size()));
        add8(body, 1);  // UTF-16
        body += utf16(sheet.name);
        sheetOffsetAt.append(stream.size() + 4);
        addRecord(stream, 0x0085, body);
    }

    // The string table, continued in further records past the size limit of one; a text
    // split between two records starts its continuation with its character-size flag.
    const int bucketSize = qMax(8, strings.size() / 128 + 1);
    QByteArray extsst;
    add16(extsst, quint16(bucketSize));
    QVector<QByteArray> parts;
    QByteArray part;
    add32(part, quint32(stringUses));
    add32(part, quint32(strings.size()));
    int partStart = stream.size(); // stream offset of the current record's header
    // Closes the current record's data and moves partStart past its header and data, where the
    // next record's header will begin.
    auto flush = [&]() {
        parts.append(part);
        partStart += 4 + part.size();
        part.clear();
    };
    for (int i = 0; i < strings.size(); ++i) {
        const QByteArray chars = utf16(strings.at(i));
        // A string whose length, flag and first character would not fit starts a new record, so
        // its head is never separated from its first character; an empty string needs only 3
        // bytes.
        if (part.size() + 3 + qMin(2, chars.size()) > maxRecordData)
            flush();
        // Every bucketSize-th string gets an index entry: its absolute stream offset, then the
        // same position counted from the start of its record's header.
        if (i % bucketSize == 0) {
            add32(extsst, quint32(partStart + 4 + part.size()));
            add16(extsst, quint16(4 + part.size()));
            add16(extsst, 0);
        }
        // The length is in characters, not bytes; flag 1 marks 16-bit characters.
        add16(part, quint16(strings.at(i).size()));
        add8(part, 1);
        int done = 0;
        while (done < chars.size()) {
            int room = maxRecordData - part.size();
            // Room is rounded down to an even count, so the two bytes of one character never fall
            // into different records.
            room -= room % 2;
            if (room <= 0) {
                flush();
                add8(part, 1);
                continue;
            }
            const int take = qMin(room, chars.size() - done);
            part += chars.mid(done, take);
            done += take;
        }
    }
    // The last record is written even when there are no strings; it then holds just the two
    // counts.
    parts.append(part);
    for (int i = 0; i < parts.size(); ++i)
        addRecord(stream, i == 0 ? 0x00fc : 0x003c, parts.at(i));
    addRecord(stream, 0x00ff, extsst);
    // Ends the global part; the sheet parts follow directly after it.
    addRecord(stream, 0x000a, QByteArray());

    for (int s = 0; s < book.sheets.size(); ++s) {
        const WorkbookData::Sheet &sheet = book.sheets.at(s);
        // Writes the start of this sheet's part, its opening record, into the offset field of its
        // sheet entry.
        qToLittleEndian(quint32(stream.size()), stream.data() + sheetOffsetAt.at(s));
        addRecord(stream, 0x0809, bof(0x0010));
        // One record per column that has a width, with the column as both the first and the last
        // of its span.
        for (auto it = sheet.columnWidths.constBegin(); it != sheet.columnWidths.constEnd(); ++it) {
            body.clear();
            add16(body, quint16(it.key()));
            add16(body, quint16(it.key()));
            add16(body, quint16(it.value()));
            add16(body, 15);
            add16(body, 0);
            add16(body, 0);
            addRecord(stream, 0x007d, body);
        }
        // The used range takes its rows from the map's first and last keys and its columns from a
        // scan over all cells; the stored ends are one past the last. An empty sheet writes 0, 0,
        // 0, 0.
        int firstRow = 0, lastRow = -1, firstColumn = 0, lastColumn = -1;
        if (!sheet.cells.isEmpty()) {
            firstRow = sheet.cells.firstKey().first;
            lastRow = sheet.cells.lastKey().first;
            firstColumn = maxColumns;
            for (auto it = sheet.cells.constBegin(); it != sheet.cells.constEnd(); ++it) {
                firstColumn = qMin(firstColumn, it.key().second);
                lastColumn = qMax(lastColumn, it.key().second);
            }
        }
        body.clear();
        add32(body, quint32(firstRow));
        add32(body, quint32(lastRow + 1));
        add16(body, quint16(firstColumn));
        add16(body, quint16(lastColumn + 1));
        add16(body, 0);
        addRecord(stream, 0x0200, body);

        // Rows in blocks of 32: the row records, then the cells of those rows.
        auto cell = sheet.cells.constBegin();
        while (cell != sheet.cells.constEnd()) {
            // blockEnd is the first row of the next block: a cell in row 70 gives (70 / 32 + 1) ×
            // 32 = 96, so the block holds rows 64 to 95.
            const int blockEnd = (cell.key().first / 32 + 1) * 32;
            auto rowScan = cell;
            // One row record per row that has cells, spanning its first to last column with the
            // end one past. rowScan stops at the first cell past the block, so the cell loop below
            // writes exactly this block's cells.
            while (rowScan != sheet.cells.constEnd() && rowScan.key().first < blockEnd) {
                const int row = rowScan.key().first;
                int first = rowScan.key().second, last = first;
                for (; rowScan != sheet.cells.constEnd() && rowScan.key().first == row; ++rowScan)
                    last = rowScan.key().second;
                body.clear();
                add16(body, quint16(row));
                add16(body, quint16(first));
                add16(body, quint16(last + 1));
                add16(body, 0x00ff);
                add16(body, 0);
                add16(body, 0);
                add32(body, 0x000f0100);
                addRecord(stream, 0x0208, body);
            }
            for (; cell != rowScan; ++cell) {
                body.clear();
                add16(body, quint16(cell.key().first));
                add16(body, quint16(cell.key().second));
                // Each cell names its format record as its style index plus firstCellXf.
                add16(body, quint16(firstCellXf + cell.value().style));
                const QVariant &value = cell.value().value;
                const QRect sum = cell.value().sum;
                if (sum.isValid()) {
                    addDouble(body, sumOf(sheet, sum)); // the last result, shown until recalculated
                    add16(body, 0x0003);                // calculated always and on load
                    add32(body, 0);
                    QByteArray tokens;
                    add8(tokens, 0x25); // tAreaR: the range, as a reference
                    add16(tokens, quint16(sum.top()));
                    add16(tokens, quint16(sum.bottom()));
                    add16(tokens, quint16(sum.left() | 0xc000)); // row and column relative (A1)
                    add16(tokens, quint16(sum.right() | 0xc000));
                    add8(tokens, 0x42); // tFuncVarV: a function with its number of arguments
                    add8(tokens, 1);
                    add16(tokens, 4);   // SUM
                    add16(body, quint16(tokens.size()));
                    body += tokens;
                    addRecord(stream, 0x0006, body);
                } else if (value.userType() == QMetaType::Double) {
                    addDouble(body, value.toDouble());
                    addRecord(stream, 0x0203, body);
                } else if (value.userType() == QMetaType::Bool) {
                    add8(body, value.toBool() ? 1 : 0);
                    add8(body, 0); // a boolean, not an error code
                    addRecord(stream, 0x0205, body);
                } else if (value.toString().isEmpty()) {
                    addRecord(stream, 0x0201, body);
                } else {
                    // The text's place in the shared string table built above.
                    add32(body, quint32(stringIndex.value(value.toString())));
                    addRecord(stream, 0x00fd, body);
                }
            }
        }

        body.clear();
        add16(body, s == 0 ? 0x06b6 : 0x00b6); // the first sheet is the selected one
        add16(body, 0);
        add16(body, 0);
        add16(body, 0x40);
        add16(body, 0);
        add16(body, 0);
        add16(body, 0);
        add32(body, 0);
        addRecord(stream, 0x023e, body);

        // Merged ranges go out at most 1027 per record, since 2 + 1027 × 8 = 8218 bytes stays
        // under maxRecordData; 2100 merges give records of 1027, 1027 and 46.
        for (int m = 0; m < sheet.merges.size(); m += 1027) {
            const int count = qMin(1027, sheet.merges.size() - m);
            body.clear();
            add16(body, quint16(count));
            for (int k = m; k < m + count; ++k) {
                const WorkbookData::Merge &range = sheet.merges.at(k);
                add16(body, quint16(range.row));
                // Each range is stored as its first and last row and column, both inclusive.
                add16(body, quint16(range.row + range.rows - 1));
                add16(body, quint16(range.column));
                add16(body, quint16(range.column + range.columns - 1));
            }
            addRecord(stream, 0x00e5, body);
        }
        // Closes this sheet's part.
        addRecord(stream, 0x000a, QByteArray());
    }
    return stream;
}

// Fails on a book with no sheet; otherwise writes the stream as the single "Workbook" stream of a
// compound file, leaving any reason in errorText. A save under another name leaves savedClean as
// it was, so the destructor still writes to name.
bool XlsWriter::save(const QString &target)
{
    if (book.sheets.isEmpty()) {
        errorText = QStringLiteral("the workbook has no sheet");
        qWarning() << "XlsWriter: writing" << target << "failed:" << errorText;
        return false;
    }
    if (!saveWhole(target, compoundFile(QStringLiteral("Workbook"), workbookStream()), &errorText)) {
        qWarning() << "XlsWriter: writing" << target << "failed:" << errorText;
        return false;
    }
    if (target == name)
        savedClean = true;
    return true;
}
