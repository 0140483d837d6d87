// The part of the XLSX writer that needs libxlsxwriter (and, under it, minizip and
// libcrypto), built as a module of its own and loaded when the first XLSX file is written:
// linked into the program, those libraries were loaded and set up at every start.
#include "xlsxwriter.h"

#include <QFile>

// The library's umbrella header has the same name as our writer's; its parts do not.
#include <xlsxwriter/format.h>
#include <xlsxwriter/utility.h>
#include <xlsxwriter/workbook.h>
#include <xlsxwriter/worksheet.h>

namespace {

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

// Writes the workbook to `path`; false with the reason in `errorText` when that fails.
extern "C" Q_DECL_EXPORT bool tumoWriteXlsx(const QString &path, const WorkbookData &book,
                                            const StyleList<XlsxWriter::Style> &styles, QString *errorText)
{
    lxw_workbook *workbook = workbook_new(QFile::encodeName(path).constData());
    if (!workbook) {
        *errorText = QStringLiteral("cannot create the workbook");
        return false;
    }
    QVector<lxw_format *> formats(styles.size(), nullptr);
    auto formatOf = [&](int index) -> lxw_format * {
        if (index < 0 || index >= styles.size())
            return nullptr;
        if (formats.at(index))
            return formats.at(index);
        const XlsxWriter::Style &s = styles.at(index);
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
            *errorText = QStringLiteral("cannot add the sheet %1").arg(sheet.name);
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
        *errorText = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    return true;
}
