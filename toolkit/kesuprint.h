#ifndef KESUPRINT_H
#define KESUPRINT_H

#include <QObject>
#include <QRect>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

// A base for things that paint their pages themselves instead of going through a
// rich-text document (receipts, score sheets): it starts pages on the painter's printer,
// or on a printer it sets up through the print dialog when the painter has no device
// yet, works out the part of a page inside safe margins and has drawPage() paint it.
class KesuPrint : public QObject
{
    Q_OBJECT

public:
    KesuPrint();
    ~KesuPrint() override;

    // Paints one page through the painter: starts it and calls drawPage().
    virtual void paint(QPainter *painter, int *page);
    // Paints one page directly on a paged device with a painter of its own.
    virtual void print(QPagedPaintDevice *device, int *page);
    // Draws one page into rect (device pixels); the base draws the outline of rect.
    virtual void drawPage(QRect rect);

    // For callers that draw themselves: adopts the painter when none is set yet, then
    // starts a page as newPage() does.
    bool beginPage(QPainter *painter, int *page, QRect *rect);
    // Starts a page and stores its content rectangle in rect; page is the caller's page
    // counter (0 before the first page), advanced on every call. False when no page could
    // be started (the print dialog was cancelled, or the printer would not start).
    bool newPage(int *page, QRect *rect);
    // The content rectangle of a paged device: its paintable area with margins of at
    // least 5 mm, in device pixels from the paintable area's top left corner.
    static QRect contentRect(QPagedPaintDevice *device);
    // When the printer is our own: ends the painter and deletes the printer, which
    // completes the printout or PDF file.
    void finish();

protected:
    QPainter *painter;
    bool ownsPrinter;
    QPainter *targetPainter;
    QPrinter *printer;

private:
    Q_DISABLE_COPY(KesuPrint)
};

#endif // KESUPRINT_H
