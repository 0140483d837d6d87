/*
 * Passes pixmaps on to imageHtml() as images; a null pixmap leaves html untouched.
 */
#include "pixmaphtml.h"

#include "imagehtml.h"

void pixmapHtml(const QPixmap &pixmap, QString &html, QSize size)
{
    if (!pixmap.isNull())
        imageHtml(pixmap.toImage(), html, size);
}

void pixmapHtmlSquare(const QPixmap &pixmap, QString &html, int edge)
{
    pixmapHtml(pixmap, html, QSize(edge, edge));
}
