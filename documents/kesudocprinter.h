#ifndef KESUDOCPRINTER_H
#define KESUDOCPRINTER_H

#include "kesudocwriter.h"

#include <QPair>
#include <QRect>
#include <QTextFormat>
#include <QVector>

#include <memory>

class QPrinter;

// Prints a rich-text body, with an optional page header and a footer (date, text, page
// number of page count), page by page onto a printer, a preview or a PDF file. It works
// on private copies: a first walk scales them from screen to printer resolution, a
// second one moves tables that would break badly onto the next page. The caller's
// documents are never changed.
class KesuDocPrinter : public KesuDocWriter
{
public:
    KesuDocPrinter();
    ~KesuDocPrinter() override;

    // Prints; body and printer must be given, the header may be null or empty. The footer
    // text is HTML (line feeds become line breaks); empty, the body's title is shown.
    // False when nothing could be printed (no body or printer, or the printer refused to
    // start, for example an output file that cannot be written).
    bool print(QPrinter *printer, QTextDocument *body, QTextDocument *header, const QString &footerText);
    // Space below every paragraph: 0 none, 1 half a line, 2 a full line.
    void setParagraphSpacing(int mode) { paragraphSpacing = mode; }

    bool printPages(QPrinter *printer);
    void deleteCopies();

    // The body area of a page in printer pixels, relative to the printable area, and the
    // scale from screen to printer, as the last print worked them out.
    QRect bodyRectangle() const { return bodyRect; }
    double scaleFactor() const { return scale; }

protected:
    bool open() override;
    void beginTable(QTextTable *table) override;
    void frame(QTextFrame *frame) override;
    void image(QTextImageFormat &format) override;

private:
    void scaleCopy(QTextDocument *copy);
    void scaleFragmentFonts();

    double scale;
    QRect bodyRect;
    std::unique_ptr<QTextDocument> bodyCopy;
    std::unique_ptr<QTextDocument> headerCopy;
    std::unique_ptr<QTextDocument> footerDocument;
    bool scalingPass;
    int paragraphSpacing;
    // New image formats found by the scaling pass, put into the copy once it is done.
    QVector<QPair<int, QTextImageFormat>> imageEdits;
};

#endif // KESUDOCPRINTER_H
