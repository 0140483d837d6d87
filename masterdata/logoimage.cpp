#include "logoimage.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

QString notAPicture()
{
    return QCoreApplication::translate("LogoInput", "Die Daten sind kein lesbares Bild.");
}

namespace {

bool tooLarge(const QSize &size, QString *why)
{
    if (size.width() <= maxLogoSide && size.height() <= maxLogoSide)
        return false;
    if (why)
        *why = QCoreApplication::translate("LogoInput",
                                           "Das Bild ist zu groß (%1 × %2 Pixel, höchstens %3 × %3).")
                   .arg(size.width())
                   .arg(size.height())
                   .arg(maxLogoSide);
    return true;
}

bool tooManyBytes(qint64 bytes, QString *why)
{
    if (bytes <= maxLogoBytes)
        return false;
    if (why)
        *why = QCoreApplication::translate("LogoInput", "Die Datei ist zu groß (mehr als %1 MiB).")
                   .arg(maxLogoBytes / (1024 * 1024));
    return true;
}

// The reader's header tells the size; only a picture of a known, acceptable size is
// decoded.
bool readCapped(QImageReader &reader, QImage *out, QString *why)
{
    const QSize size = reader.size();
    if (!size.isValid()) {
        if (why)
            *why = reader.canRead()
                       ? QCoreApplication::translate("LogoInput", "Die Größe des Bildes lässt sich nicht bestimmen.")
                       : notAPicture();
        return false;
    }
    if (tooLarge(size, why))
        return false;
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        if (why)
            *why = notAPicture();
        return false;
    }
    *out = image;
    return true;
}

} // namespace

bool readLogoData(const QByteArray &data, QImage *out, QString *why)
{
    if (data.isEmpty()) {
        if (why)
            *why = notAPicture();
        return false;
    }
    if (tooManyBytes(data.size(), why))
        return false;
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    return readCapped(reader, out, why);
}

bool readLogoFile(const QString &path, QImage *out, QString *why)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        if (why)
            *why = QCoreApplication::translate("LogoInput", "Die Datei '%1' kann nicht gelesen werden.")
                       .arg(QDir::toNativeSeparators(path));
        return false;
    }
    if (tooManyBytes(info.size(), why))
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return readCapped(reader, out, why);
}

bool checkLogoSize(const QImage &image, QString *why)
{
    return !tooLarge(image.size(), why);
}
