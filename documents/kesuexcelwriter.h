#ifndef KESUEXCELWRITER_H
#define KESUEXCELWRITER_H

#include "kesudocwriter.h"

#include <QStringList>

class ExcelWriter;

// Writes a rich-text document as a spreadsheet (XLSX or XLS, by the file suffix): every
// table row becomes a sheet row, every paragraph outside a table a one-cell row in the
// second column, and a page break starts a new sheet. Number-like cells become numbers
// only when the number shows the same as the text did.
class KesuExcelWriter : public KesuDocWriter
{
public:
    KesuExcelWriter();
    ~KesuExcelWriter() override;

    // Names for the sheets, in order; sheets beyond the list are called "sheet n".
    void setSheetNames(const QStringList &names) { sheetNames = names; }

    // Whether a cell text (white space simplified, decimal comma made a point) goes in as a
    // number, and the number: a double for a text with a point, else a whole number,
    // the latter only from the fourth column on. Texts that would not come back the same
    // (leading zeros, more than 15 digits, whole numbers beyond the integer range,
    // exponents) stay texts.
    static bool numberValue(const QString &numberText, int column, QVariant *value);

protected:
    bool open() override;
    bool close() override;
    void block(const QTextBlock &block) override;
    void beginTable(QTextTable *table) override;
    void endTable() override;
    void endRow(bool header) override;
    void beginCell(const QTextTableCell &cell, bool header) override;
    void pageBreak() override;

private:
    void startSheet();
    static QString cellText(const QString &text);

    ExcelWriter *writer;
    int sheetsBegun;
    int currentRow;
    bool newSheetPending;
    QStringList sheetNames;
};

#endif // KESUEXCELWRITER_H
