#ifndef PIXMAPHTML_H
#define PIXMAPHTML_H

#include <QPixmap>
#include <QSize>
#include <QString>

// imageHtml() for a pixmap: an <img> tag with the picture as embedded PNG data, scaled
// into `size` with its aspect ratio kept (a negative size leaves it unscaled).
void pixmapHtml(const QPixmap &pixmap, QString &html, QSize size);
void pixmapHtmlSquare(const QPixmap &pixmap, QString &html, int edge);

#endif // PIXMAPHTML_H
