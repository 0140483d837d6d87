#ifndef SHEETPAINTING_H
#define SHEETPAINTING_H

#include <QPen>
#include <QRect>
#include <QString>

class QPainter;

// Drawing helpers of the score sheet. Lengths are whole device pixels of the painter's
// device (millimetres converted and truncated); rectangles are given by both corners,
// which belong to them.
namespace SheetPainting {

int mmX(const QPainter *painter, double mm);
int mmY(const QPainter *painter, double mm);

// Whether the painter records into a picture, whose pens keep their widths.
bool recordsPicture(QPainter *painter);
// The painter's pen at 0.2 mm width (at least one pixel).
QPen thinPen(QPainter *painter);
// A solid copy of the pen at twice its width.
QPen thickPen(QPainter *painter, const QPen &pen);

// The painter's font at another point size, weight and underline; the family stays.
void setFont(QPainter *painter, int pointSize, bool bold = false, bool underline = false);

QRect corners(int left, int top, int right, int bottom);
// Draws text into the rectangle with the alignment flags only: no word wrap, a line
// break starts a second line. A text too large for the rectangle is drawn up to three
// points smaller (the first size that fits), and cut off at its edges beyond that.
void drawText(QPainter *painter, const QRect &rect, int flags, const QString &text);
void drawText(QPainter *painter, int left, int top, int right, int bottom, int flags, const QString &text);
// The width the text takes in the painter's current font on its device.
int textWidth(QPainter *painter, const QString &text);

// The text with the decimal separator of the properties in place of every point.
QString withDecimalSeparator(QString text);
// A number with that many decimals and the decimal separator of the properties.
QString decimalText(double value, int decimals);

} // namespace SheetPainting

#endif // SHEETPAINTING_H
