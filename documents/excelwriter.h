#ifndef EXCELWRITER_H
#define EXCELWRITER_H

#include "excelformat.h"

#include <QColor>
#include <QMarginsF>
#include <QSizeF>
#include <QString>
#include <QVariant>

// A spreadsheet workbook being written: named sheets, cells holding values with a cell
// format, merged ranges, column widths and a page setup. create() picks the back end by
// the file suffix (XLSX or XLS). Rows and columns count from 0. Texts are written as
// texts, never as formulas, with one exception in XLS files: "=SUM(B2:B4)" (see
// XlsWriter). A file is replaced only once the new one is complete.
class ExcelWriter
{
public:
    explicit ExcelWriter(const QString &fileName);
    virtual ~ExcelWriter();

    // A writer for the suffix "xlsx" or "xls" (any case), or none; the caller owns it.
    static ExcelWriter *create(const QString &fileName);

    virtual bool save(const QString &fileName) = 0;
    // Saves under the file name the writer was made for.
    bool save() { return save(name); }

    // Paper numbers: 0 none, 1 Letter, 2 Legal, 3 A3, 4 A4, 5 A5, 6 B4, 7 B5.
    // Orientation: 1 portrait, 2 landscape. Margins in inches.
    virtual void setupPage(int paper, int orientation, const QMarginsF &margins);
    virtual bool addSheet(const QString &name) = 0;
    virtual void setDefaultFormat(const ExcelFormat &format);
    virtual bool write(int row, int column, const QVariant &value, const ExcelFormat &format) = 0;
    virtual bool write(int row, int column, const QVariant &value) = 0;
    virtual bool merge(int row, int column, int rows, int columns) = 0;
    virtual bool merge(int row, int column, int rows, int columns, const ExcelFormat &format) = 0;
    virtual bool setColumnWidth(int column, double inches) = 0;

    // A share of the printable width; false while no page is set up.
    bool setRelativeColumnWidth(int column, double fraction);
    // Chooses the paper that fits a page size (inches) and its orientation, then sets up
    // the page; all-zero margins become 0.5 inches.
    void fitPage(const QSizeF &pageSize, const QMarginsF &margins);

    QString fileName() const { return name; }
    ExcelFormat defaultFormat() const { return defaultCellFormat; }
    QMarginsF margins() const { return pageMargins; }
    double printableWidth() const { return printWidth; }
    double printableHeight() const { return printHeight; }
    // Why the last save failed.
    QString lastError() const { return errorText; }

    // The paper table: size in inches (portrait), or an invalid size for an unknown number.
    static QSizeF paperInches(int paper);

    // What a written cell becomes, decided here once for every back end: its kind, its
    // value, and the look all spreadsheet formats share. Each back end only encodes it.
    struct Cell
    {
        enum Kind { Blank, Text, Integer, Decimal, Boolean };
        Kind kind = Blank;
        // Text: the text, cut to the longest a cell holds; Integer and Decimal: a double;
        // Boolean: a bool.
        QVariant value;
        bool bold = false;
        double pointSize = 0;                     // 0: the format names none
        int border = 0;                           // 0 none, 1 thin, 2 medium
        bool wrap = false;
        Qt::Alignment horizontal = Qt::AlignLeft; // AlignLeft (general), AlignHCenter, AlignRight
        Qt::Alignment vertical;                   // AlignVCenter, AlignTop, AlignBottom or none
        QColor background;                        // invalid: no fill
    };
    static Cell cellOf(const QVariant &value, const ExcelFormat &format);
    // The one rule for a bold cell font: demi-bold or heavier.
    static bool isBold(const QFont &font);
    // The most characters a cell holds.
    static const int maxTextLength = 32767;

protected:
    ExcelFormat defaultCellFormat;
    QString name;
    QMarginsF pageMargins;
    double printWidth;
    double printHeight;
    QString errorText;

private:
    Q_DISABLE_COPY(ExcelWriter)
};

#endif // EXCELWRITER_H
