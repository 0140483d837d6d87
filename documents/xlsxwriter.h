#ifndef XLSXWRITER_H
#define XLSXWRITER_H

#include "excelwriter.h"
#include "workbookdata.h"

#include <QColor>

// The XLSX back end of ExcelWriter. It collects the workbook and writes it with
// libxlsxwriter (in a module loaded at the first save) on every save, into a temporary
// file that then replaces the target.
class XlsxWriter : public ExcelWriter
{
public:
    explicit XlsxWriter(const QString &fileName);
    ~XlsxWriter() override;

    using ExcelWriter::save;
    bool save(const QString &fileName) override;
    void setupPage(int paper, int orientation, const QMarginsF &margins) override;
    bool addSheet(const QString &name) override;
    bool write(int row, int column, const QVariant &value, const ExcelFormat &format) override;
    bool write(int row, int column, const QVariant &value) override;
    bool merge(int row, int column, int rows, int columns) override;
    bool merge(int row, int column, int rows, int columns, const ExcelFormat &format) override;
    bool setColumnWidth(int column, double inches) override;

    // A cell format as the XLSX file holds it; -1 means "not set".
    struct Style
    {
        bool wrap = false;
        bool bold = false;
        double fontSize = 11;
        int border = 0;          // 0 none, 1 thin, 2 medium
        int horizontal = -1;     // 0 general, 1 centre, 2 right
        int vertical = -1;       // 0 centre, 1 top, 2 bottom
        QColor background;       // invalid: no fill
        QString numberFormat;    // empty: general
        QString key() const;
    };

    // The XLSX paper code for a paper number of the paper table.
    static int paperCode(int paper);

private:
    // The style of a decided cell.
    static Style styleOf(const Cell &cell);
    bool writeCell(int row, int column, const Cell &cell);
    bool mergeCells(int row, int column, int rows, int columns, const Style &style);
    bool build(const QString &path);

    WorkbookData book;
    bool firstSheet;
    StyleList<Style> styles;
    bool savedClean;
};

#endif // XLSXWRITER_H
