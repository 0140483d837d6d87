/*
 * Each variant funnels into pixmapHtml. It scales the picture when asked, encodes it as PNG in
 * memory and appends an img tag with a base64 data URI and the pixel size after scaling.
 */
#include "imagehtml.h"

#include <QBuffer>

void pixmapHtml(const QPixmap &pixmap, QString &html, QSize size)
{
    if (pixmap.isNull())
        return;
    QPixmap p = pixmap;
    // Scales only when both dimensions are non-negative; a 100×50 picture with edge 80 becomes
    // 80×40.
    if (size.width() >= 0 && size.height() >= 0)
        p = pixmap.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    p.save(&buffer, "PNG");
    // The width and height attributes are those of the scaled pixmap, so the tag matches the
    // embedded data.
    html += QStringLiteral("<img align=\"left\"  height=\"%1\" width=\"%2\"\n").arg(p.height()).arg(p.width());
    html += QStringLiteral("src=\"data:image/png;base64,%1\">").arg(QString::fromLatin1(png.toBase64()));
}

void imageHtml(const QImage &image, QString &html, QSize size)
{
    if (image.isNull())
        return;
    pixmapHtml(QPixmap::fromImage(image), html, size);
}

void imageHtmlSquare(const QImage &image, QString &html, int edge)
{
    imageHtml(image, html, QSize(edge, edge));
}

void pixmapHtmlSquare(const QPixmap &pixmap, QString &html, int edge)
{
    pixmapHtml(pixmap, html, QSize(edge, edge));
}
