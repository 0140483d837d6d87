/*
 * Shared part of the spreadsheet writers. It picks the back end by suffix, turns a value and a
 * format into the Cell that each back end encodes, and keeps the page setup. setupPage stores the
 * margins and derives the printable width and height in inches from the paper table.
 * setRelativeColumnWidth depends on those values and fails until a known paper is set, directly or
 * through fitPage, which chooses the paper for a page size.
 */
#include "excelwriter.h"

#include "xlswriter.h"
#include "xlsxwriter.h"

#include <QDebug>
#include <QFileInfo>

#include <cmath>

namespace {

struct Paper
{
    double width;
    double height;
};

// Portrait sizes in inches; the index is the paper number, so entry 0 stands for no paper.
const Paper papers[] = {
    {0, 0},         // none
    {8.5, 11},      // Letter
    {8.5, 14},      // Legal
    {11.71, 16.54}, // A3
    {8.25, 11.71},  // A4
    {5.83, 8.25},   // A5
    {9.83, 13.92},  // B4
    {6.92, 9.83},   // B5
};
const int paperCount = int(sizeof(papers) / sizeof(papers[0]));

} // namespace

ExcelWriter::ExcelWriter(const QString &fileName)
    : name(fileName)
    , printWidth(-1.0)
    , printHeight(-1.0)
{
    defaultCellFormat.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    defaultCellFormat.font.setPointSize(10);
    defaultCellFormat.border = 1;
    defaultCellFormat.wrap = true;
}

ExcelWriter::~ExcelWriter() = default;

ExcelWriter *ExcelWriter::create(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix();
    // The suffix is compared without regard to case, so "Report.XLSX" gets the XLSX writer.
    if (suffix.compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0)
        return new XlsxWriter(fileName);
    if (suffix.compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return new XlsWriter(fileName);
    return nullptr;
}

bool ExcelWriter::isBold(const QFont &font)
{
    return font.weight() >= QFont::DemiBold;
}

ExcelWriter::Cell ExcelWriter::cellOf(const QVariant &value, const ExcelFormat &format)
{
    Cell cell;
    // Every integer type is stored as a double, Integer marks it for the back end, and any type
    // not listed falls to the text branch.
    switch (value.userType()) {
    case QMetaType::Bool:
        cell.kind = Cell::Boolean;
        cell.value = value.toBool();
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        cell.kind = Cell::Integer;
        cell.value = value.toDouble();
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        // Infinity and NaN have no spreadsheet number; they stay readable as text.
        cell.kind = std::isfinite(value.toDouble()) ? Cell::Decimal : Cell::Text;
        cell.value = cell.kind == Cell::Decimal ? QVariant(value.toDouble()) : QVariant(value.toString());
        break;
    default:
        // Texts stay texts here: a leading "=" makes no formula (the XLS back end knows one).
        if (value.isNull()) {
            cell.kind = Cell::Blank;
        } else {
            cell.kind = Cell::Text;
            cell.value = value.toString().left(maxTextLength);
        }
        break;
    }
    cell.bold = isBold(format.font);
    // A font sized in pixels has no point size and leaves pointSize at 0.
    if (format.font.pointSizeF() > 0)
        cell.pointSize = format.font.pointSizeF();
    // Border values other than 1 and 2 keep 0, that is, none.
    if (format.border == 1 || format.border == 2)
        cell.border = format.border;
    cell.wrap = format.wrap;
    // HCenter wins over Right when both bits are set; with neither set, the cell keeps AlignLeft.
    if (format.alignment & Qt::AlignHCenter)
        cell.horizontal = Qt::AlignHCenter;
    else if (format.alignment & Qt::AlignRight)
        cell.horizontal = Qt::AlignRight;
    // VCenter wins over Top, and Top over Bottom; with none of them set, vertical stays empty.
    if (format.alignment & Qt::AlignVCenter)
        cell.vertical = Qt::AlignVCenter;
    else if (format.alignment & Qt::AlignTop)
        cell.vertical = Qt::AlignTop;
    else if (format.alignment & Qt::AlignBottom)
        cell.vertical = Qt::AlignBottom;
    if (format.background.style() != Qt::NoBrush)
        cell.background = format.background.color();
    return cell;
}

QSizeF ExcelWriter::paperInches(int paper)
{
    if (paper < 0 || paper >= paperCount)
        return QSizeF();
    return QSizeF(papers[paper].width, papers[paper].height);
}

void ExcelWriter::setupPage(int paper, int orientation, const QMarginsF &margins)
{
    qDebug().noquote() << QString::asprintf("ExcelWriter::setupPage size=%d ori=%d margins: %3.2f/%3.2f/%3.2f/%3.2f",
                                            paper, orientation, margins.left(), margins.top(),
                                            margins.right(), margins.bottom());
    pageMargins = margins;
    // Paper 0 gives an empty but valid size, so it goes on and produces negative printable sizes
    // when the margins are positive.
    QSizeF size = paperInches(paper);
    if (!size.isValid()) {
        // An unknown paper leaves no printable size to measure columns by.
        printWidth = -1.0;
        printHeight = -1.0;
        return;
    }
    // Landscape swaps the portrait width and height.
    if (orientation == 2)
        size.transpose();
    // A4 portrait with 0.5-inch margins gives 8.25 - 1 = 7.25 by 11.71 - 1 = 10.71 inches.
    printWidth = size.width() - margins.left() - margins.right();
    printHeight = size.height() - margins.top() - margins.bottom();
}

void ExcelWriter::setDefaultFormat(const ExcelFormat &format)
{
    defaultCellFormat = format;
}

bool ExcelWriter::setRelativeColumnWidth(int column, double fraction)
{
    // Both sizes must be non-negative, so no paper, an unknown paper or margins wider than the
    // paper all give false.
    if (printWidth >= 0 && printHeight >= 0)
        return setColumnWidth(column, fraction * printWidth);
    return false;
}

void ExcelWriter::fitPage(const QSizeF &pageSize, const QMarginsF &margins)
{
    if (pageSize.width() < 0 || pageSize.height() < 0)
        return;
    // A page wider than it is tall is printed landscape; the table is then compared short side to
    // width and long side to height.
    const int orientation = pageSize.width() > pageSize.height() ? 2 : 1;
    const double longer = qMax(pageSize.width(), pageSize.height());
    const double shorter = qMin(pageSize.width(), pageSize.height());
    // A4 is kept when no paper fits.
    int paper = 4;
    double best = 1000.0;
    // A paper within 0.2 inch on both sides wins at once. Otherwise the paper that holds the page
    // with the smallest excess on its tighter side is chosen. For 8.27 × 11.69: Letter is too
    // short, Legal fits (excess 0.23), A3 fits less closely (3.44), and A4 differs by 0.02 on both
    // sides and wins.
    for (int i = 0; i < paperCount; ++i) {
        const double dw = papers[i].width - shorter;
        const double dh = papers[i].height - longer;
        if (std::fabs(dw) < 0.2 && std::fabs(dh) < 0.2) {
            paper = i;
            qDebug().noquote() << QString::asprintf("size is: %d", paper);
            break;
        }
        if (dw >= 0 && dh >= 0) {
            qDebug().noquote() << QString::asprintf("%3.2f / %3.2f  fits in %3.2f / %3.2f", shorter, longer,
                                                    papers[i].width, papers[i].height);
            if (best > qMin(dw, dh)) {
                paper = i;
                best = qMin(dw, dh);
                qDebug().noquote() << QString::asprintf("size could be: %d", paper);
            }
        }
    }
    // isNull is true only for all-zero margins.
    setupPage(paper, orientation, margins.isNull() ? QMarginsF(0.5, 0.5, 0.5, 0.5) : margins);
}
