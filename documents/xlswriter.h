#ifndef XLSWRITER_H
#define XLSWRITER_H

#include "excelwriter.h"
#include "workbookdata.h"

// The XLS back end of ExcelWriter: collects the workbook and writes it on every save as
// a BIFF8 workbook stream inside a compound document, through a temporary file that
// replaces the target when complete. The page setup does not reach the file; it only
// sets the printable size (A4 with 0.75-inch margins) that relative widths are measured by.
// A text "=SUM(B2:B4)" becomes a SUM formula over that range, with a zero in each of its
// two corner cells that is still empty; every other text starting with "=" stays a text.
class XlsWriter : public ExcelWriter
{
public:
    explicit XlsWriter(const QString &fileName);
    ~XlsWriter() override;

    using ExcelWriter::save;
    bool save(const QString &fileName) override;
    void setupPage(int paper, int orientation, const QMarginsF &margins) override;
    bool addSheet(const QString &name) override;
    bool write(int row, int column, const QVariant &value, const ExcelFormat &format) override;
    bool write(int row, int column, const QVariant &value) override;
    bool merge(int row, int column, int rows, int columns) override;
    bool merge(int row, int column, int rows, int columns, const ExcelFormat &format) override;
    bool setColumnWidth(int column, double inches) override;

    // A cell format as a BIFF8 XF record holds it.
    struct Style
    {
        int horizontal = 0;   // 0 general, 2 centred, 3 right
        int vertical = 2;     // 0 top, 2 bottom, 3 justified
        bool wrap = false;
        int border = 0;       // 0 none, 1 thin, 2 medium
        int fontHeight = 0;   // twentieths of a point; 0 the default font's
        bool bold = false;
        int numberFormat = 0; // built-in: 0 general, 1 "0", 2 "0.00"
        QString key() const;
    };

    // The one formula a text may stand for: "=SUM(<cell>:<cell>)" (SUM in any case, a cell
    // as one column letter and a row number, like B2). The range from the first cell to
    // the second (columns x, rows y, from 0) and the two cells as written; false for any
    // other text.
    static bool sumFormula(const QString &text, QRect *range, QPoint *first = nullptr, QPoint *second = nullptr);

    // The workbook stream without its container: what save() packs and writes.
    QByteArray workbookStream() const;

private:
    WorkbookData book;
    StyleList<Style> styles;
    bool savedClean;
};

#endif // XLSWRITER_H
