/*
 * Writes a document into a spreadsheet through ExcelWriter: open() creates the writer for the file
 * name and close() saves it and deletes it. Top-level non-empty paragraphs become one cell each at
 * column 1, and table cells land in the current row at their own column; endRow and endTable
 * advance currentRow, so each table is followed by a blank row. A page break only marks that a new
 * sheet is due; startSheet creates it when the next paragraph or table arrives, restarting at row
 * 0 and fitting the sheet to the document's page size. Cell text that reads as a plain number is
 * written as a number, other text keeps its alignment and boldness, and backgrounds carry over for
 * both.
 */
#include "kesuexcelwriter.h"

#include "excelwriter.h"

#include <QDebug>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>
#include <limits>

KesuExcelWriter::KesuExcelWriter()
    : writer(nullptr)
    , sheetsBegun(0)
    , currentRow(0)
    , newSheetPending(true)
{
}

KesuExcelWriter::~KesuExcelWriter()
{
    // The ExcelWriter is owned here; close() normally deletes it and clears the pointer first.
    delete writer;
}

QString KesuExcelWriter::cellText(const QString &text)
{
    QString t = text;
    // Images leave nothing in a cell, as their replacement characters are removed.
    t.replace(lineSeparator, QLatin1Char('\n'));
    t.replace(noBreakSpace, QLatin1Char(' '));
    t.remove(objectReplacement);
    return t;
}

// Examples: "3.50" gives a double in any column; "42" gives an int only from column 3 on; "007",
// "." and a sixteen-digit number stay text; "-.5" gives -0.5.
bool KesuExcelWriter::numberValue(const QString &numberText, int column, QVariant *value)
{
    // Plain decimal notation only, with at most 15 significant digits (what a
    // spreadsheet keeps of a number) and no leading zero in front of further digits.
    static const QRegularExpression plain(QStringLiteral("^[+-]?(\\d*)(\\.(\\d*))?$"));
    const QRegularExpressionMatch match = plain.match(numberText);
    if (!match.hasMatch())
        return false;
    const QString whole = match.captured(1);
    const QString fraction = match.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    if (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        return false;
    QString digits = whole + fraction;
    // Leading zeros are dropped before the digit count, so "0.000123" counts three digits.
    while (digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > 15)
        return false;
    bool ok = false;
    const double number = numberText.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return false;
    const bool hasPoint = numberText.contains(QLatin1Char('.'));
    if (hasPoint) {
        *value = number;
        return true;
    }
    // Without a decimal point, text in columns 0 to 2 stays text, and a whole number outside the
    // int range is refused.
    if (column < 3)
        return false;
    if (number < double(std::numeric_limits<int>::min()) || number > double(std::numeric_limits<int>::max()))
        return false;
    *value = int(number);
    return true;
}

bool KesuExcelWriter::open()
{
    delete writer;
    writer = ExcelWriter::create(fileName);
    sheetsBegun = 0;
    currentRow = 0;
    newSheetPending = true;
    // A null writer makes write() fail before the walk.
    return writer != nullptr;
}

bool KesuExcelWriter::close()
{
    if (!writer)
        return false;
    qDebug() << "writing EXCEL...";
    const bool saved = writer->save(writer->fileName());
    delete writer;
    writer = nullptr;
    return saved;
}

void KesuExcelWriter::startSheet()
{
    // newSheetPending starts true, so the first paragraph or table creates the first sheet; a
    // document without either gets no sheet.
    if (!newSheetPending)
        return;
    // Names come from sheetNames in order; past its end they are "sheet 2", "sheet 3" and so on,
    // numbered from one.
    const QString name = sheetsBegun < sheetNames.size() ? sheetNames.at(sheetsBegun)
                                                        : QStringLiteral("sheet %1").arg(sheetsBegun + 1);
    ++sheetsBegun;
    writer->addSheet(name);
    currentRow = 0;
    writer->fitPage(document->pageSize(), QMarginsF(0, 0, 0, 0));
    newSheetPending = false;
}

void KesuExcelWriter::block(const QTextBlock &paragraph)
{
    // Paragraphs inside tables are written by beginCell instead; empty paragraphs neither start a
    // sheet nor use a row.
    if (insideTable())
        return;
    if (paragraph.text().isEmpty())
        return;
    startSheet();
    ExcelFormat format = writer->defaultFormat();
    format.border = 0;
    format.wrap = false;
    if (!paragraph.begin().atEnd()) {
        const QTextCharFormat charFormat = paragraph.begin().fragment().charFormat();
        const bool bold = isBold(charFormat);
        QFont font = resolvedFont(charFormat);
        // The whole paragraph takes the first fragment's font, with the Qt 5 weights 75 (bold) or
        // 50 (normal); it is attached only when bold or when its size differs from the document
        // default.
        font.setWeight(bold ? 75 : 50);
        if (bold || font.pointSizeF() != document->defaultFont().pointSizeF())
            format.font = font;
    }
    writer->write(currentRow, 1, cellText(paragraph.text()), format);
    ++currentRow;
}

void KesuExcelWriter::beginTable(QTextTable *table)
{
    // Example: widths 30%, 20% and two others give each other column (100 - 50) / 2 / 100 = 0.25;
    // when every column is a percentage, remaining is unused.
    startSheet();
    const QVector<QTextLength> widths = table->format().columnWidthConstraints();
    int percentSum = 0;
    int others = 0;
    for (const QTextLength &width : widths) {
        if (width.type() == QTextLength::PercentageLength)
            percentSum = int(percentSum + width.rawValue());
        else
            ++others;
    }
    const double remaining = others != 0 ? double(100 - percentSum) / others / 100 : 0.0;
    for (int column = 0; column < widths.size(); ++column) {
        const QTextLength &width = widths.at(column);
        if (width.type() == QTextLength::PercentageLength)
            writer->setRelativeColumnWidth(column, width.rawValue() / 100);
        else if (width.type() == QTextLength::FixedLength)
            writer->setColumnWidth(column, width.rawValue() / 96);
        else
            writer->setRelativeColumnWidth(column, remaining);
    }
}

void KesuExcelWriter::endTable()
{
    ++currentRow;
}

void KesuExcelWriter::endRow(bool)
{
    ++currentRow;
}

void KesuExcelWriter::beginCell(const QTextTableCell &cell, bool header)
{
    // Only the cell's first paragraph is written.
    const QTextBlock first = cell.firstCursorPosition().block();
    const QString text = cellText(first.text());
    const QString numberText = text.simplified().replace(QLatin1Char(','), QLatin1Char('.'));
    ExcelFormat format = writer->defaultFormat();
    bool changed = false;

    // The first fragment's format wins; an empty first paragraph falls back to the cell's own
    // format.
    QTextCharFormat charFormat = cell.format();
    if (!first.begin().atEnd())
        charFormat = first.begin().fragment().charFormat();
    const QFont font = resolvedFont(charFormat);

    QVariant value;
    // Header cells are never numbers.
    const bool isNumber = !header && numberValue(numberText, cell.column(), &value);
    if (font.pointSizeF() != document->defaultFont().pointSizeF()) {
        format.font = font;
        changed = true;
    }
    if (header) {
        format.font.setWeight(75);
        format.border = 2;
        changed = true;
    }
    // Alignment and bold are taken over only for text; numbers keep the default format's
    // alignment.
    if (!isNumber) {
        value = text;
        const int alignment = first.blockFormat().intProperty(QTextFormat::BlockAlignment);
        if (alignment & Qt::AlignHCenter) {
            format.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
            changed = true;
        } else if (alignment & Qt::AlignRight) {
            format.alignment = Qt::AlignRight | Qt::AlignVCenter;
            changed = true;
        }
        const QTextCharFormat cellFormat = cell.format();
        // The weight comes from the fragment, else the cell, else normal 50; anything above 62, so
        // DemiBold and heavier, becomes bold with a border.
        const int weight = charFormat.hasProperty(QTextFormat::FontWeight) ? charFormat.fontWeight()
                           : cellFormat.hasProperty(QTextFormat::FontWeight) ? cellFormat.fontWeight()
                                                                              : 50;
        if (weight > 62) {
            format.font.setWeight(75);
            format.border = 2;
            changed = true;
        }
    }
    const QBrush background = cell.format().background();
    if (background.style() != Qt::NoBrush) {
        format.background = background;
        changed = true;
    }
    // Spanning cells are merged from the current row before their value is written; covered
    // positions get nothing, as coveredCell is not overridden.
    if (cell.columnSpan() > 1 || cell.rowSpan() > 1)
        writer->merge(currentRow, cell.column(), cell.rowSpan(), cell.columnSpan(), format);
    if (changed)
        writer->write(currentRow, cell.column(), value, format);
    else
        writer->write(currentRow, cell.column(), value);
}

void KesuExcelWriter::pageBreak()
{
    // The next non-empty top-level paragraph or the next table starts the new sheet.
    newSheetPending = true;
}
