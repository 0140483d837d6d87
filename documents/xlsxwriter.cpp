/*
 * Collects sheets, cells, merges, column widths and page setup in a WorkbookData; each cell and
 * merge keeps the index that styles.indexOf gives for its Style. Every change clears savedClean.
 * save() has the XLSX module function write the whole book to a temporary file, reads that file
 * back and hands the bytes to saveWhole for the target. The destructor saves to the writer's own
 * name if anything changed since the last save there.
 */
#include "xlsxwriter.h"

#include "filehelpers.h"
#include "modulefunction.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace {

// The sheet size limits of the XLSX format; cells, merges and column widths outside them are
// refused.
const int maxRows = 1048576;
const int maxColumns = 16384;

} // namespace

QString XlsxWriter::Style::key() const
{
    // Every field goes into the key, so two Styles are equal exactly when all fields match; an
    // invalid background adds an empty text, so it never matches a coloured one.
    return styleKey({wrap, bold, fontSize, border, horizontal, vertical,
                     background.isValid() ? background.name() : QString(), numberFormat});
}

// firstSheet lets the first addSheet rename the initial sheet instead of appending a second one.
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
    // A failed save here is only logged by save(); nothing reports it to the caller.
    if (!savedClean)
        save(name);
}

int XlsxWriter::paperCode(int paper)
{
    static const int codes[] = {0, 1, 5, 8, 9, 11, 12, 13};
    // Any number outside 0..7 falls back to code 9; inside, the table maps it, e.g. paper 3 gives
    // 8.
    if (paper < 0 || paper > 7)
        return 9;
    return codes[paper];
}

XlsxWriter::Style XlsxWriter::styleOf(const Cell &cell)
{
    Style style;
    style.wrap = cell.wrap;
    style.bold = cell.bold;
    // A size of zero or less keeps the Style's default of 11.
    if (cell.pointSize > 0)
        style.fontSize = cell.pointSize;
    style.border = cell.border;
    // Any horizontal alignment other than centre or right, e.g. left, becomes 0 (general).
    style.horizontal = cell.horizontal == Qt::AlignHCenter ? 1 : cell.horizontal == Qt::AlignRight ? 2 : 0;
    // Other vertical alignments leave -1, so no vertical alignment is set in the file.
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
    // Only the current sheet gets the page setup; sheets added later keep none until setupPage is
    // called again.
    if (WorkbookData::Sheet *sheet = book.currentSheet()) {
        sheet->page.paperCode = paperCode(paper);
        // Orientation 1 is portrait; every other value gives landscape.
        sheet->page.portrait = orientation == 1;
        sheet->page.margins = margins;
        savedClean = false;
    }
}

bool XlsxWriter::addSheet(const QString &sheetName)
{
    // The first call renames the initial "Sheet1"; every later call appends a sheet and makes it
    // current.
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
    // insert replaces whatever an earlier write put at the same row and column.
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
    // A single cell is no merge. The range must end inside the sheet: row 1048575 with rows 2
    // reaches 1048577 and is refused.
    if (!sheet || row < 0 || column < 0 || rows < 1 || columns < 1 || (rows == 1 && columns == 1)
        || row + rows > maxRows || column + columns > maxColumns)
        return false;
    // Overlapping ranges make a file that spreadsheet programs refuse to open.
    for (const WorkbookData::Merge &m : qAsConst(sheet->merges)) {
        // Two ranges overlap when both their row spans and their column spans intersect: an
        // existing merge at row 0 with 2 rows and a new one at row 1 give 1 < 2 and 0 < 2.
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
    // The width is stored in the library's column width units, e.g. 2 inches gives 20.54.
    sheet->columnWidths.insert(column, inches * 10.27);
    savedClean = false;
    return true;
}

bool XlsxWriter::build(const QString &path)
{
    using WriteFunction = bool (*)(const QString &, const WorkbookData &, const StyleList<Style> &, QString *);
    static QString moduleError;
    // Both statics are set once per process: if loading fails, write stays null for every later
    // save and moduleError keeps the first reason.
    static const auto write = reinterpret_cast<WriteFunction>(moduleFunction(
        QStringLiteral(TUMO_XLSX_MODULE_NAME), QStringLiteral(TUMO_XLSX_MODULE_PATH), "tumoWriteXlsx", &moduleError));
    if (!write) {
        errorText = QStringLiteral("no XLSX module: %1").arg(moduleError);
        return false;
    }
    return write(path, book, styles, &errorText);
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
    // The file stays on disk until the QTemporaryFile is destroyed, so the library can write to it
    // by path.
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
    // Only a save under the writer's own name counts as clean; saving elsewhere leaves the
    // destructor to save again.
    if (target == name)
        savedClean = true;
    return true;
}
