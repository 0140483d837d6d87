#ifndef IMAGEHTML_H
#define IMAGEHTML_H

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

// Append an <img> tag holding the picture as embedded PNG data, scaled into `size` with
// its aspect ratio kept (a negative size leaves it unscaled). A null picture appends nothing.
void pixmapHtml(const QPixmap &pixmap, QString &html, QSize size);
void imageHtml(const QImage &image, QString &html, QSize size);
void imageHtmlSquare(const QImage &image, QString &html, int edge);
void pixmapHtmlSquare(const QPixmap &pixmap, QString &html, int edge);

#endif // IMAGEHTML_H
