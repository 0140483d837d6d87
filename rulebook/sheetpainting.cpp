/*
 * Helpers that turn millimetres into device pixels, pick pens and fonts, and draw text for the
 * score sheet on any paint device. Pixel values come from the device's logical DPI and are
 * truncated, so a length can come out 0 on a coarse device. Pens meant for a picture recording
 * keep their width untouched, because the picture is replayed later on another device. The text
 * drawing measures with the painter's own device, shrinks the font a little when needed, and clips
 * to the box, leaving the painter's font and clip as they were. Decimal numbers are formatted with
 * a point and then given the separator from the properties.
 */
#include "sheetpainting.h"

#include "kesuprops.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace SheetPainting {

namespace {
// Measures with the font on the painter's device, so the answer holds for printer resolution as
// well as screen; both the width and the height must fit.
bool fits(QPainter *painter, const QRect &rect, int flags, const QString &text)
{
    const QRect needed = QFontMetrics(painter->font(), painter->device()).boundingRect(rect, flags, text);
    return needed.width() <= rect.width() && needed.height() <= rect.height();
}
}

int mmX(const QPainter *painter, double mm)
{
    // Example: 0.2 mm at 300 dpi is 0.2 * 300 / 25.4 = 2.36, truncated to 2 pixels.
    return int(mm * painter->device()->logicalDpiX() / 25.4);
}

int mmY(const QPainter *painter, double mm)
{
    return int(mm * painter->device()->logicalDpiY() / 25.4);
}

bool recordsPicture(QPainter *painter)
{
    // A painter without an engine does not count as recording.
    return painter->paintEngine() && painter->paintEngine()->type() == QPaintEngine::Picture;
}

QPen thinPen(QPainter *painter)
{
    QPen pen = painter->pen();
    // At 96 dpi 0.2 mm gives 0.75, truncated to 0, so the width is raised to 1 pixel.
    if (!recordsPicture(painter))
        pen.setWidth(qMax(1, mmX(painter, 0.2)));
    return pen;
}

QPen thickPen(QPainter *painter, const QPen &pen)
{
    QPen thick = pen;
    // A picture's pen is returned as given, dashes included.
    if (!recordsPicture(painter)) {
        thick.setWidth(pen.width() * 2);
        thick.setStyle(Qt::SolidLine);
    }
    return thick;
}

void setFont(QPainter *painter, int pointSize, bool bold, bool underline)
{
    QFont font = painter->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    font.setUnderline(underline);
    painter->setFont(font);
}

QRect corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void drawText(QPainter *painter, const QRect &rect, int flags, const QString &text)
{
    // Empty text or an empty box draws nothing and leaves the painter untouched.
    if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    // The save and restore undo both the reduced font and the clip, so callers keep their own
    // font.
    painter->save();
    // A text too large for its box is set up to three points smaller before it is cut
    // off at the box's edges, so that labels stay readable in any font family.
    const QFont font = painter->font();
    // Each pass starts again from the original size: 10 pt tries 9, 8, then 7, and stays at the
    // last tried size even when that one does not fit either.
    for (int smaller = 1; smaller <= 3 && !fits(painter, rect, flags, text); ++smaller) {
        QFont reduced = font;
        // The size never drops below 1 point.
        reduced.setPointSize(qMax(1, font.pointSize() - smaller));
        painter->setFont(reduced);
    }
    // IntersectClip narrows any clip the caller already set instead of replacing it.
    painter->setClipRect(rect, Qt::IntersectClip);
    painter->drawText(rect, flags, text);
    painter->restore();
}

void drawText(QPainter *painter, int left, int top, int right, int bottom, int flags, const QString &text)
{
    drawText(painter, corners(left, top, right, bottom), flags, text);
}

int textWidth(QPainter *painter, const QString &text)
{
    return QFontMetrics(painter->font(), painter->device()).horizontalAdvance(text);
}

QString withDecimalSeparator(QString text)
{
    const char separator = KesuProps::decimalSeparator();
    // A zero separator removes the point altogether.
    return text.replace(QLatin1Char('.'), separator ? QString(QLatin1Char(separator)) : QString());
}

QString decimalText(double value, int decimals)
{
    // Example: 7.5 with 2 decimals gives "7.50", which becomes "7,50" when the separator is a
    // comma.
    return withDecimalSeparator(QString::asprintf("%.*f", decimals, value));
}

} // namespace SheetPainting
