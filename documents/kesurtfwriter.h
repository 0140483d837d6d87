#ifndef KESURTFWRITER_H
#define KESURTFWRITER_H

#include "kesudocwriter.h"

#include <QPoint>
#include <QSaveFile>
#include <QTextDocument>
#include <QVector>

// Writes a rich-text document as an RTF file: one font (Arial), a page set up from the
// document's page size, a footer row with date, footer text and page count, an optional
// page header, and the body with alignment, lists, character formats, bookmarks, links,
// pictures, page breaks and (nested) tables. Lengths are twips, font sizes half points;
// characters above 127 go out as \u escapes.
class KesuRtfWriter : public KesuDocWriter
{
public:
    KesuRtfWriter();

    // The entry point: body, optional page header and footer text (HTML; line feeds
    // become line breaks, an empty text a default credit line).
    bool write(const QString &fileName, QTextDocument *body, QTextDocument *header, const QString &footer);

    QString rowDefinition(QTextTable *table, int row);
    int frameWidth(QTextFrame *frame);

protected:
    bool open() override;
    bool close() override;
    void beginTable(QTextTable *table) override;
    void endTable() override;
    void beginRow(QTextTable *table, int row) override;
    void endRow(QTextTable *table, int row) override;
    void beginCell(const QTextTableCell &cell, bool header) override;
    void endCell(bool header) override;
    void coveredCell(const QTextTableCell &cell, bool header) override;
    void beginBlock(const QTextBlock &block) override;
    void endBlock(const QTextBlock &block) override;
    void pageBreak() override;
    void image(QTextImageFormat &format) override;
    void text(const QTextFragment &fragment, bool last) override;

private:
    void put(const QByteArray &bytes);
    void put(const QString &text);
    void put(const char *text);
    int defaultFontSize() const;

    QSaveFile outputFile;
    int textWidth;
    bool cellStarted;
    QTextDocument headerDocument;
    QString footerHtml;
    int nestingLevel;
    int rowWidth;
    // Row and column the walk stands at, one entry per open table (innermost last), to
    // place the cell marks of row spans.
    QVector<QPoint> positions;
};

#endif // KESURTFWRITER_H
