#include "imagehtml.h"

#include <QBuffer>

namespace {

bool hasTransparentPixels(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) != 255)
                return true;
        }
    }
    return false;
}

} // namespace

void imageHtml(const QImage &image, QString &html, QSize size)
{
    if (image.isNull())
        return;
    // The pixel format a screen pixmap of the picture would have: the tags stay as they
    // were when pictures went through a pixmap, and an opaque picture stays a PNG
    // without alpha channel.
    QImage picture = image.convertToFormat(hasTransparentPixels(image) ? QImage::Format_ARGB32_Premultiplied
                                                                       : QImage::Format_RGB32);
    if (size.width() >= 0 && size.height() >= 0)
        picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    html += QStringLiteral("<img align=\"left\"  height=\"%1\" width=\"%2\"\n").arg(picture.height()).arg(picture.width());
    html += QStringLiteral("src=\"data:image/png;base64,%1\">").arg(QString::fromLatin1(png.toBase64()));
}

void imageHtmlSquare(const QImage &image, QString &html, int edge)
{
    imageHtml(image, html, QSize(edge, edge));
}
