/*
 * Pages are started on the painter's printer, on a high-resolution printer set up through the
 * print dialog when the painter has no device yet, or on any other surface with fixed millimetre
 * margins. newPage() picks the case from the painter's device, advances the caller's page counter
 * and returns the rectangle to draw in; paint() and print() wrap it around the virtual drawPage().
 * painter is what drawPage() draws with, targetPainter the painter pages start on, and ownsPrinter
 * marks a printer that finish() must end and delete.
 */
#include "kesuprint.h"

#include "printqueue.h"
#include "prompter.h"

#include <QDebug>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

const qreal minimumMargin = 14.173228346456693; // 5 mm in points

} // namespace

KesuPrint::KesuPrint()
    : painter(nullptr)
    , ownsPrinter(false)
    , targetPainter(nullptr)
    , printer(nullptr)
{
}

KesuPrint::~KesuPrint()
{
    finish();
}

void KesuPrint::finish()
{
    if (!ownsPrinter)
        return;
    // Only a painter still active on our printer is ended, before that printer is deleted.
    if (targetPainter && targetPainter->isActive() && targetPainter->device() == printer)
        targetPainter->end();
    delete printer;
    printer = nullptr;
    ownsPrinter = false;
}

bool KesuPrint::beginPage(QPainter *target, int *page, QRect *rect)
{
    // The first painter stays; a later call with another one still starts pages on the first.
    if (!targetPainter)
        targetPainter = target;
    return newPage(page, rect);
}

bool KesuPrint::newPage(int *page, QRect *rect)
{
    QPaintDevice *device = targetPainter ? targetPainter->device() : nullptr;
    QPaintEngine *engine = targetPainter ? targetPainter->paintEngine() : nullptr;
    qDebug().noquote() << QString::asprintf("KesuPrint::newPage( page=%d device=%p PaintEngine=%p type=%d)",
                                            page ? *page : -1, static_cast<void *>(device),
                                            static_cast<void *>(engine), engine ? int(engine->type()) : -1);
    painter = targetPainter;
    if (!targetPainter || !page || !rect)
        return false;

    if (!device) {
        printer = nullptr;
        ownsPrinter = true;
        qDebug() << "creating PDF- device";
        printer = new QPrinter(QPrinter::HighResolution);
        QPrintDialog dialog(printer);
        bool started = false;
        if (Prompter::instance()->exec(&dialog) == QDialog::Accepted) {
            // The caller's rect sets the orientation: 200 by 300 gives portrait.
            const bool narrow = rect->width() < rect->height();
            printer->setPageOrientation(narrow ? QPageLayout::Portrait : QPageLayout::Landscape);
            started = printerTakesJobs(printer) && targetPainter->begin(printer);
        }
        // A cancelled dialog or a printer that will not start still advances the counter.
        if (!started) {
            qDebug() << "unable to setup the printer";
            delete printer;
            printer = nullptr;
            ownsPrinter = false;
            ++*page;
            return false;
        }
        *page = 0;
    } else if (QPrinter *devicePrinter = dynamic_cast<QPrinter *>(device)) {
        printer = devicePrinter;
        ownsPrinter = false;
    } else {
        // A preview surface, picture or image: margins of 9 mm, 14 mm on the binding side.
        printer = nullptr;
        ownsPrinter = false;
        // At 96 dpi 9 mm is 34 pixels and 14 mm is 52, so a portrait 800 by 1100 surface gets the
        // rect 52, 34, 714 by 1014.
        const double perMmX = device->logicalDpiX() / 25.4;
        const double perMmY = device->logicalDpiY() / 25.4;
        auto mmX = [perMmX](double mm) { return int(mm * perMmX); };
        auto mmY = [perMmY](double mm) { return int(mm * perMmY); };
        const int w = device->width();
        const int h = device->height();
        const bool portrait = h > w;
        const int left = mmX(portrait ? 9 : 14);
        const int right = mmX(9);
        const int top = mmY(9);
        const int bottom = mmY(portrait ? 14 : 9);
        *rect = QRect(left, top, w - left - right, h - top - bottom);

        QPen pen = targetPainter->pen();
        pen.setWidth(qMax(3, pen.width() * 3));
        pen.setStyle(Qt::DashDotLine);
        targetPainter->setPen(pen);
        targetPainter->drawLine(0, rect->top() - mmY(9), 1, rect->top() - mmY(9));
        targetPainter->drawLine(0, rect->bottom() + mmY(14), rect->right() + mmX(9), rect->bottom() + mmY(14));
        pen.setWidth(pen.width() / 3);
        pen.setStyle(Qt::SolidLine);
        targetPainter->setPen(pen);
        qDebug().noquote() << QString::asprintf("VIEWPORT: margin= %d / %d   size=%d / %d dpmi: %f / %f", rect->left(),
                                                rect->top(), rect->width(), rect->height(), perMmX, perMmY);
        ++*page;
        return true;
    }

    // After a dialog-started job the counter is 0 here, so its first page starts no new sheet;
    // with no range set (from page 0) every later call does.
    if (*page > 0 && *page >= printer->fromPage())
        printer->newPage();
    *rect = contentRect(printer);
    ++*page;
    return true;
}

// Margins are measured in points between the full page and its paintable area and raised to at
// least 5 mm; only the raise is offset from the paintable corner, where the painter's origin lies.
// A 3 mm margin at 1200 dpi gives (14.17 - 8.50) / 72 * 1200, about 94 pixels. The horizontal
// resolution scales both axes.
QRect KesuPrint::contentRect(QPagedPaintDevice *device)
{
    if (!device)
        return QRect();
    const double r = device->logicalDpiX();
    const QPageLayout layout = device->pageLayout();
    const QRectF full = layout.fullRect(QPageLayout::Point);
    const QRectF paintable = layout.paintRect(QPageLayout::Point);
    const qreal left = paintable.left() - full.left();
    const qreal top = paintable.top() - full.top();
    const qreal right = full.right() - paintable.right();
    const qreal bottom = full.bottom() - paintable.bottom();
    const qreal raisedLeft = qMax(left, minimumMargin);
    const qreal raisedTop = qMax(top, minimumMargin);
    const qreal raisedRight = qMax(right, minimumMargin);
    const qreal raisedBottom = qMax(bottom, minimumMargin);
    return QRect(int((raisedLeft - left) / 72 * r), int((raisedTop - top) / 72 * r),
                 int((full.width() - raisedLeft - raisedRight) / 72 * r),
                 int((full.height() - raisedTop - raisedBottom) / 72 * r));
}

void KesuPrint::paint(QPainter *target, int *page)
{
    targetPainter = target;
    if (target)
        target->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    QRect rect;
    if (newPage(page, &rect))
        drawPage(rect);
    // With a printer of our own, the job ends after this one page.
    finish();
}

void KesuPrint::print(QPagedPaintDevice *device, int *page)
{
    if (!device || !page)
        return;
    QPainter own;
    // A device that takes no painter leaves the counter unchanged.
    if (!own.begin(device))
        return;
    // painter points at the local painter only while it is active and is cleared before it goes
    // out of scope.
    painter = &own;
    // Without a printer of our own, the device's own range (if it is a printer) counts.
    const QPrinter *rangePrinter = printer ? printer : dynamic_cast<QPrinter *>(device);
    const int fromPage = rangePrinter ? rangePrinter->fromPage() : 0;
    if (*page > 0 && *page >= fromPage)
        device->newPage();
    drawPage(contentRect(device));
    ++*page;
    own.end();
    painter = nullptr;
}

void KesuPrint::drawPage(QRect rect)
{
    if (painter)
        painter->drawRect(rect);
}
