#ifndef KESUDOCWRITER_H
#define KESUDOCWRITER_H

#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QSizeF>
#include <QString>
#include <QTextFormat>
#include <QVector>

class QTextBlock;
class QTextDocument;
class QTextFragment;
class QTextFrame;
class QTextTable;
class QTextTableCell;

// The base of everything that turns a rich-text document into something else (printed
// pages, HTML, CSV, RTF, spreadsheets). It walks the document's frames, tables, rows,
// cells, paragraphs and fragments in document order and calls one hook for each; a
// concrete writer overrides the hooks it needs. It also holds the page-size guessing
// shared by the printer and the RTF writer.
//
// A writer is a local object of its concrete type, used for one write() and destroyed.
class KesuDocWriter
{
public:
    KesuDocWriter();
    virtual ~KesuDocWriter();

    // Writes the whole document: open, the walk of the root frame, close. False for a
    // null document, or when open or close fail.
    bool write(const QString &fileName, QTextDocument *document);

    // The format's link target; a link to an anchor in the document's own local file
    // keeps only "#" and the anchor name.
    QString localHref(const QTextFormat &format) const;

    // No unit recognised: the value of a custom paper identifier.
    static constexpr int UnknownUnit = 30;

    // The unit (a QPageSize::Unit) in which a page size seems to be given, judged by its
    // shorter side, or UnknownUnit.
    static int guessUnit(const QSizeF &size);
    // A4 in points less 60 points each way: the page size used when none is known.
    static QSizeF fallbackPageSize();
    // The exact standard paper of a page size, else the smallest one that holds it.
    static QPageSize::PageSizeId paperSizeId(const QSizeF &size);
    // That paper's size in the unit, turned to landscape when the page is wider than high.
    static QSizeF paperSize(const QSizeF &size, QPageSize::Unit unit);
    // The page size converted from its guessed unit into the given one.
    static QSizeF scaledPage(const QSizeF &size, QPageSize::Unit unit);

    // Characters that Qt puts into a paragraph's text.
    static const QChar lineSeparator;      // U+2028, a line break inside a paragraph
    static const QChar objectReplacement;  // U+FFFC, the place of an image or other object
    static const QChar noBreakSpace;       // U+00A0

protected:
    // The hooks, in walk order. Every one has a default; most do nothing.
    virtual void block(const QTextBlock &block);
    virtual bool open();
    virtual bool close();
    virtual void beginTable(QTextTable *table);
    virtual void endTable();
    virtual void beginRow(QTextTable *table, int row);
    virtual void beginRow(bool header);
    virtual void endRow(QTextTable *table, int row);
    virtual void endRow(bool header);
    virtual void beginCell(const QTextTableCell &cell, bool header);
    virtual void endCell(bool header);
    virtual void coveredCell(const QTextTableCell &cell, bool header);
    virtual void frame(QTextFrame *frame);
    virtual void beginBlock(const QTextBlock &block);
    virtual void endBlock(const QTextBlock &block);
    virtual void pageBreak();
    virtual void image(QTextImageFormat &format);
    virtual void text(const QTextFragment &fragment, bool last);

    // The picture an image of the document names. Embedded (base64) data and anything on
    // the disk by that name go through the capped ImageReader and give a null image when
    // it refuses them; only other names are asked of the document, whose own resource
    // loading decodes without a cap.
    QImage pictureNamed(const QString &name) const;

    // Whether the walk is inside a table: tableFormat is a table format. When a table
    // nested in a cell ends, the mark goes back to the enclosing table.
    bool insideTable() const;

    // The font a character format shows with in the current document: what the format
    // leaves unset comes from the document's default font, as in the layout.
    QFont resolvedFont(const QTextFormat &format) const;
    // Whether a character format sets a weight of DemiBold or heavier.
    static bool isBold(const QTextCharFormat &format);

    QString fileName;
    QVector<QTextFormat> formats;
    QTextTableFormat tableFormat;
    QTextDocument *document;
    // Document position of the fragment handed to image() or text() by the default
    // paragraph walk; -1 outside it.
    int fragmentPosition;

    // The walk of one frame (a table goes to the table walk); writers that put a second
    // document into their output (the RTF footer and header) walk its root frame with it.
    void walkFrame(QTextFrame *frame);

private:
    void walkTable(QTextTable *table);
    void walkCell(const QTextTableCell &cell, bool header);

    Q_DISABLE_COPY(KesuDocWriter)
};

#endif // KESUDOCWRITER_H
