#ifndef KESUHTMLWRITER_H
#define KESUHTMLWRITER_H

#include "kesudocwriter.h"

#include <QSaveFile>
#include <QTextCharFormat>

class QIODevice;
class QTextList;

// Writes a rich-text document as one UTF-8 HTML page: paragraphs as p elements, lists as
// ul/ol, tables with thead rows and th/td cells, character formats as b, i, u, s, font,
// big and small tags; links, anchors and images inline. Texts and attribute values from
// the document are escaped for HTML.
class KesuHtmlWriter : public KesuDocWriter
{
public:
    KesuHtmlWriter();

    // Writes the page into a device of the caller instead of a file; a device that is not
    // open is opened write-only. The close hook closes it.
    bool writeTo(QIODevice *device, QTextDocument *document);

    // The start of a page up to the opened body; a font size above 5 points becomes the
    // body's size.
    static QString pageStart(int pointSize);

protected:
    void block(const QTextBlock &block) override;
    bool open() override;
    bool close() override;
    void beginTable(QTextTable *table) override;
    void endTable() override;
    void beginRow(bool header) override;
    void endRow(bool header) override;
    void beginCell(const QTextTableCell &cell, bool header) override;
    void endCell(bool header) override;
    void text(const QTextFragment &fragment, bool last) override;

    void openParagraph(const QTextBlock &block);
    void closeParagraph();
    void switchCharFormat(const QTextCharFormat &format);

private:
    void put(const QString &text);
    void put(const char *text);
    int pointSize(const QTextCharFormat &format) const;

    QTextList *currentList;
    QTextCharFormat charFormat;
    bool suppressParagraph;
    QSaveFile file;
    QIODevice *device;
    bool useCallerDevice;
    int baseFontSize;
    int sizeLevel;
};

#endif // KESUHTMLWRITER_H
