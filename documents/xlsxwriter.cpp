#include "xlsxwriter.h"

#include "filehelpers.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

// The library's umbrella header has the same name as this file; its parts do not.
#include <xlsxwriter/format.h>
#include <xlsxwriter/utility.h>
#include <xlsxwriter/workbook.h>
#include <xlsxwriter/worksheet.h>


namespace {

const int maxRows = 1048576;
const int maxColumns = 16384;

// XML cannot hold the non-characters U+FFFE and U+FFFF nor unpaired surrogates; the
// library writes what it is given, so they are dropped here. (Control characters it
// escapes itself.)
QByteArray xmlText(const QString &text)
{
    QString clean;
    clean.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            clean += c;
            clean += text.at(++i);
        } else if (!c.isSurrogate() && c.unicode() != 0xfffe && c.unicode() != 0xffff) {
            clean += c;
        }
    }
    return clean.left(ExcelWriter::maxTextLength).toUtf8();
}

} // namespace

QString XlsxWriter::Style::key() const
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(wrap)
        .arg(bold)
        .arg(fontSize)
        .arg(border)
        .arg(horizontal)
        .arg(vertical)
        .arg(background.isValid() ? background.name() : QString())
        .arg(numberFormat);
}

XlsxWriter::XlsxWriter(const QString &fileName)
    : ExcelWriter(fileName)
    , firstSheet(true)
    , savedClean(false)
{
    // A new workbook has its initial sheet, as the spreadsheet programs make one.
    WorkbookData::Sheet initial;
    initial.name = QStringLiteral("Sheet1");
    book.sheets.append(initial);
    book.current = 0;
}

XlsxWriter::~XlsxWriter()
{
    if (!savedClean)
        save(name);
}

int XlsxWriter::paperCode(int paper)
{
    static const int codes[] = {0, 1, 5, 8, 9, 11, 12, 13};
    if (paper < 0 || paper > 7)
        return 9;
    return codes[paper];
}

XlsxWriter::Style XlsxWriter::styleOf(const Cell &cell)
{
    Style style;
    style.wrap = cell.wrap;
    style.bold = cell.bold;
    if (cell.pointSize > 0)
        style.fontSize = cell.pointSize;
    style.border = cell.border;
    style.horizontal = cell.horizontal == Qt::AlignHCenter ? 1 : cell.horizontal == Qt::AlignRight ? 2 : 0;
    if (cell.vertical == Qt::AlignVCenter)
        style.vertical = 0;
    else if (cell.vertical == Qt::AlignTop)
        style.vertical = 1;
    else if (cell.vertical == Qt::AlignBottom)
        style.vertical = 2;
    style.background = cell.background;
    if (cell.kind == Cell::Integer)
        style.numberFormat = QStringLiteral("0 ");
    else if (cell.kind == Cell::Decimal)
        style.numberFormat = QStringLiteral("0.00 ");
    return style;
}

void XlsxWriter::setupPage(int paper, int orientation, const QMarginsF &margins)
{
    ExcelWriter::setupPage(paper, orientation, margins);
    qDebug() << "XlsxWriter::setupPage  setting up page";
    if (WorkbookData::Sheet *sheet = book.currentSheet()) {
        sheet->page.paperCode = paperCode(paper);
        sheet->page.portrait = orientation == 1;
        sheet->page.margins = margins;
        savedClean = false;
    }
}

bool XlsxWriter::addSheet(const QString &sheetName)
{
    if (firstSheet && book.currentSheet()) {
        book.currentSheet()->name = book.acceptableSheetName(sheetName, book.current);
    } else {
        WorkbookData::Sheet sheet;
        sheet.name = book.acceptableSheetName(sheetName);
        book.sheets.append(sheet);
        book.current = book.sheets.size() - 1;
    }
    firstSheet = false;
    savedClean = false;
    return true;
}

bool XlsxWriter::write(int row, int column, const QVariant &value, const ExcelFormat &format)
{
    return writeCell(row, column, cellOf(value, format));
}

bool XlsxWriter::write(int row, int column, const QVariant &value)
{
    return writeCell(row, column, cellOf(value, defaultCellFormat));
}

bool XlsxWriter::writeCell(int row, int column, const Cell &decided)
{
    WorkbookData::Sheet *sheet = book.currentSheet();
    if (!sheet || row < 0 || row >= maxRows || column < 0 || column >= maxColumns)
        return false;
    WorkbookData::Cell cell;
    cell.value = decided.value;
    cell.style = styles.indexOf(styleOf(decided));
    sheet->cells.insert(qMakePair(row, column), cell);
    savedClean = false;
    return true;
}

bool XlsxWriter::merge(int row, int column, int rows, int columns)
{
    return mergeCells(row, column, rows, columns, styleOf(cellOf(QVariant(), defaultCellFormat)));
}

bool XlsxWriter::merge(int row, int column, int rows, int columns, const ExcelFormat &format)
{
    return mergeCells(row, column, rows, columns, styleOf(cellOf(QVariant(), format)));
}

bool XlsxWriter::mergeCells(int row, int column, int rows, int columns, const Style &style)
{
    WorkbookData::Sheet *sheet = book.currentSheet();
    if (!sheet || row < 0 || column < 0 || rows < 1 || columns < 1 || (rows == 1 && columns == 1)
        || row + rows > maxRows || column + columns > maxColumns)
        return false;
    // Overlapping ranges make a file that spreadsheet programs refuse to open.
    for (const WorkbookData::Merge &m : qAsConst(sheet->merges)) {
        if (row < m.row + m.rows && m.row < row + rows && column < m.column + m.columns
            && m.column < column + columns)
            return false;
    }
    WorkbookData::Merge range;
    range.row = row;
    range.column = column;
    range.rows = rows;
    range.columns = columns;
    range.style = styles.indexOf(style);
    sheet->merges.append(range);
    savedClean = false;
    return true;
}

bool XlsxWriter::setColumnWidth(int column, double inches)
{
    WorkbookData::Sheet *sheet = book.currentSheet();
    if (!sheet || column < 0 || column >= maxColumns)
        return false;
    sheet->columnWidths.insert(column, inches * 10.27);
    savedClean = false;
    return true;
}

bool XlsxWriter::build(const QString &path)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook) {
        errorText = QStringLiteral("cannot create the workbook");
        return false;
    }
    QVector<lxw_format *> formats(styles.size(), nullptr);
    auto formatOf = [&](int index) -> lxw_format * {
        if (index < 0 || index >= styles.size())
            return nullptr;
        if (formats.at(index))
            return formats.at(index);
        const Style &s = styles.at(index);
        lxw_format *f = workbook_add_format(workbook);
        if (s.wrap)
            format_set_text_wrap(f);
        if (s.bold)
            format_set_bold(f);
        format_set_font_size(f, s.fontSize);
        if (s.border == 1)
            format_set_border(f, LXW_BORDER_THIN);
        else if (s.border == 2)
            format_set_border(f, LXW_BORDER_MEDIUM);
        if (s.horizontal == 1)
            format_set_align(f, LXW_ALIGN_CENTER);
        else if (s.horizontal == 2)
            format_set_align(f, LXW_ALIGN_RIGHT);
        if (s.vertical == 0)
            format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        else if (s.vertical == 1)
            format_set_align(f, LXW_ALIGN_VERTICAL_TOP);
        else if (s.vertical == 2)
            format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM);
        if (s.background.isValid())
            format_set_bg_color(f, lxw_color_t(s.background.rgb() & 0xffffff));
        if (!s.numberFormat.isEmpty())
            format_set_num_format(f, s.numberFormat.toUtf8().constData());
        formats[index] = f;
        return f;
    };

    for (const WorkbookData::Sheet &sheet : qAsConst(book.sheets)) {
        lxw_worksheet *ws = workbook_add_worksheet(workbook, xmlText(sheet.name).constData());
        if (!ws) {
            workbook_close(workbook);
            errorText = QStringLiteral("cannot add the sheet %1").arg(sheet.name);
            return false;
        }
        const QMarginsF &m = sheet.page.margins;
        if (!m.isNull())
            worksheet_set_margins(ws, m.left(), m.right(), m.top(), m.bottom());
        if (sheet.page.paperCode != 0) {
            worksheet_set_paper(ws, uint8_t(sheet.page.paperCode));
            if (sheet.page.portrait)
                worksheet_set_portrait(ws);
            else
                worksheet_set_landscape(ws);
        }
        for (auto it = sheet.columnWidths.constBegin(); it != sheet.columnWidths.constEnd(); ++it)
            worksheet_set_column(ws, lxw_col_t(it.key()), lxw_col_t(it.key()), it.value(), nullptr);
        for (const WorkbookData::Merge &range : sheet.merges)
            worksheet_merge_range(ws, lxw_row_t(range.row), lxw_col_t(range.column),
                                  lxw_row_t(range.row + range.rows - 1), lxw_col_t(range.column + range.columns - 1),
                                  "", formatOf(range.style));
        for (auto it = sheet.cells.constBegin(); it != sheet.cells.constEnd(); ++it) {
            const lxw_row_t r = lxw_row_t(it.key().first);
            const lxw_col_t c = lxw_col_t(it.key().second);
            const QVariant &value = it.value().value;
            lxw_format *f = formatOf(it.value().style);
            const int type = value.userType();
            if (!value.isValid() || value.isNull()) {
                worksheet_write_blank(ws, r, c, f);
            } else if (type == QMetaType::Bool) {
                worksheet_write_boolean(ws, r, c, value.toBool() ? 1 : 0, f);
            } else if (type == QMetaType::Double) {
                worksheet_write_number(ws, r, c, value.toDouble(), f);
            } else {
                // Always a text: a leading "=" never turns into a formula.
                worksheet_write_string(ws, r, c, xmlText(value.toString()).constData(), f);
            }
        }
    }
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR) {
        errorText = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}

bool XlsxWriter::save(const QString &target)
{
    QTemporaryFile temporary(QDir::temp().filePath(QStringLiteral("workbook-XXXXXX.xlsx")));
    if (!temporary.open()) {
        errorText = temporary.errorString();
        qWarning() << "XlsxWriter: no temporary file:" << errorText;
        return false;
    }
    const QString path = temporary.fileName();
    temporary.close();
    if (!build(path)) {
        qWarning() << "XlsxWriter: writing" << target << "failed:" << errorText;
        return false;
    }
    QFile built(path);
    if (!built.open(QIODevice::ReadOnly)) {
        errorText = built.errorString();
        qWarning() << "XlsxWriter: writing" << target << "failed:" << errorText;
        return false;
    }
    if (!saveWhole(target, built.readAll(), &errorText)) {
        qWarning() << "XlsxWriter: writing" << target << "failed:" << errorText;
        return false;
    }
    if (target == name)
        savedClean = true;
    return true;
}
