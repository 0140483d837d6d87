#ifndef IMAGEHTML_H
#define IMAGEHTML_H

#include <QImage>
#include <QSize>
#include <QString>

// Append an <img> tag holding the picture as embedded PNG data, scaled into `size` with
// its aspect ratio kept (a negative size leaves it unscaled). A null picture appends nothing.
// (The same for a QPixmap: pixmaphtml.h.)
void imageHtml(const QImage &image, QString &html, QSize size);
void imageHtmlSquare(const QImage &image, QString &html, int edge);

#endif // IMAGEHTML_H
