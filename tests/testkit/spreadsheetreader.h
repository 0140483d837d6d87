/*
 * Lets tests read back a written spreadsheet through Python readers that are independent of the
 * program, then pick sheets and cells out of the result. readSpreadsheet() chooses one of two
 * embedded scripts by the file's suffix, runs it with the file path as its argument, and parses
 * the JSON it prints. sheetAt() and cellAt() index into that object and give empty objects for
 * anything missing.
 */
#ifndef SPREADSHEETREADER_H
#define SPREADSHEETREADER_H

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>

// Reads a spreadsheet back with an independent reader (openpyxl for XLSX, xlrd for XLS,
// both Debian packages) and returns what it saw as JSON:
// {"sheets": [{"name", "cells": {"A1": {"v", "t", "nf", "b", "size", "border", "h", "vert", "wrap", "fill"}},
//              "merged": ["A1:B2"], "widths": {"A": width}, "paper", "orientation", "margins": [l, t, r, b]}]}
// An empty object and the reader's complaint in *error when it could not read the file.
inline QJsonObject readSpreadsheet(const QString &fileName, QString *error)
{
    // Keeps a cell when it has a value or any style, so formatting on empty cells is reported.
    // fill is set only when the cell has a fill type, and default=str turns dates and other
    // non-JSON values into strings.
    static const char *xlsxScript = R"(
import sys, json, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
out = {"sheets": []}
for ws in wb.worksheets:
    cells = {}
    for row in ws.iter_rows():
        for c in row:
            if c.value is None and not c.has_style:
                continue
            cells[c.coordinate] = {"v": c.value, "t": c.data_type, "nf": c.number_format, "b": bool(c.font.b),
                                   "size": c.font.sz,
                                   "border": c.border.left.style, "h": c.alignment.horizontal,
                                   "vert": c.alignment.vertical, "wrap": bool(c.alignment.wrap_text),
                                   "fill": c.fill.fgColor.rgb if c.fill.fill_type else None}
    widths = {k: v.width for k, v in ws.column_dimensions.items() if v.width}
    out["sheets"].append({"name": ws.title, "cells": cells,
                          "merged": sorted(str(r) for r in ws.merged_cells.ranges), "widths": widths,
                          "paper": ws.page_setup.paperSize, "orientation": ws.page_setup.orientation,
                          "margins": [ws.page_margins.left, ws.page_margins.top, ws.page_margins.right,
                                      ws.page_margins.bottom]})
print(json.dumps(out, default=str))
)";
    // Skips empty cells even when they are styled. xlrd's merged ranges are end-exclusive, hence
    // r2 - 1 and c2 - 1, so (0, 2, 0, 2) becomes A1:B2. Font height is in twentieths of a point,
    // so 240 gives 12.0. No fill, paper, orientation or margins keys are written.
    static const char *xlsScript = R"(
import sys, json, xlrd
bk = xlrd.open_workbook(sys.argv[1], formatting_info=True)
out = {"sheets": []}
for sh in bk.sheets():
    cells = {}
    for r in range(sh.nrows):
        for c in range(sh.ncols):
            cell = sh.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            xf = bk.xf_list[cell.xf_index]
            font = bk.font_list[xf.font_index]
            cells[xlrd.cellname(r, c)] = {"v": cell.value, "t": cell.ctype,
                                          "nf": bk.format_map[xf.format_key].format_str, "b": bool(font.bold),
                                          "size": font.height / 20.0, "border": xf.border.left_line_style,
                                          "h": xf.alignment.hor_align, "vert": xf.alignment.vert_align,
                                          "wrap": bool(xf.alignment.text_wrapped)}
    merged = sorted("%s:%s" % (xlrd.cellname(r1, c1), xlrd.cellname(r2 - 1, c2 - 1))
                    for (r1, r2, c1, c2) in sh.merged_cells)
    widths = {xlrd.colname(c): ci.width for c, ci in sh.colinfo_map.items()}
    out["sheets"].append({"name": sh.name, "cells": cells, "merged": merged, "widths": widths})
print(json.dumps(out))
)";
    // Any suffix other than xls, compared without case, is read as XLSX, so a file ending in .XLS
    // goes to xlrd.
    const bool xls = QFileInfo(fileName).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0;
    // Debian's interpreter, where the readers are installed (another python3 may come first).
    const QString python = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                            : QStringLiteral("python3");
    QProcess process;
    // The script is passed with -c, and the file name becomes sys.argv[1].
    process.start(python, {QStringLiteral("-c"), QString::fromLatin1(xls ? xlsScript : xlsxScript), fileName});
    // A timeout after 60 s, a crash and a non-zero exit all count as failure.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(process.readAllStandardError()) + process.errorString();
        return QJsonObject();
    }
    // Output that is not a JSON object gives an empty object, with no error text set.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

inline QJsonObject sheetAt(const QJsonObject &book, int index)
{
    // An index out of range gives an empty object.
    return book.value(QStringLiteral("sheets")).toArray().at(index).toObject();
}

inline QJsonObject cellAt(const QJsonObject &sheet, const QString &name)
{
    // name is a cell coordinate such as A1; a cell the reader skipped gives an empty object.
    return sheet.value(QStringLiteral("cells")).toObject().value(name).toObject();
}

#endif // SPREADSHEETREADER_H
