#include "logoimage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString notAPicture()
{
    return QCoreApplication::translate("LogoInput", "Die Daten sind kein lesbares Bild.");
}

namespace {

QString tooLargeText(const QSize &size)
{
    return QCoreApplication::translate("LogoInput", "Das Bild ist zu groß (%1 × %2 Pixel, höchstens %3 × %3).")
        .arg(size.width())
        .arg(size.height())
        .arg(maxLogoSide);
}

QString tooManyBytesText()
{
    return QCoreApplication::translate("LogoInput", "Die Datei ist zu groß (mehr als %1 MiB).")
        .arg(maxLogoBytes / (1024 * 1024));
}

QString unreadableFileText(const QString &path)
{
    return QCoreApplication::translate("LogoInput", "Die Datei '%1' kann nicht gelesen werden.")
        .arg(QDir::toNativeSeparators(path));
}

// The reader decodes only a picture of a known, acceptable size.
bool take(ImageReader &reader, const QString &path, QImage *out, QString *why)
{
    const QImage image = reader.read();
    QString reason;
    switch (reader.status()) {
    case ImageReader::Ok:
        *out = image;
        return true;
    case ImageReader::TooManyBytes:
        reason = tooManyBytesText();
        break;
    case ImageReader::TooLarge:
        reason = tooLargeText(reader.size());
        break;
    case ImageReader::UnknownSize:
        reason = QCoreApplication::translate("LogoInput", "Die Größe des Bildes lässt sich nicht bestimmen.");
        break;
    case ImageReader::TooComplex:
        reason = QCoreApplication::translate("LogoInput", "Das Bild ist zu aufwendig aufgebaut.");
        break;
    case ImageReader::CannotOpen:
        reason = unreadableFileText(path);
        break;
    case ImageReader::NoData:
    case ImageReader::NotAPicture:
        reason = notAPicture();
        break;
    }
    if (why)
        *why = reason;
    return false;
}

} // namespace

bool readLogoData(const QByteArray &data, QImage *out, QString *why)
{
    ImageReader reader(data);
    return take(reader, QString(), out, why);
}

bool readLogoFile(const QString &path, QImage *out, QString *why)
{
    // A folder or a file without read permission is named as such, before the reader
    // would call it no picture.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        if (why)
            *why = unreadableFileText(path);
        return false;
    }
    ImageReader reader(path);
    return take(reader, path, out, why);
}

bool checkLogoSize(const QImage &image, QString *why)
{
    if (ImageReader::withinCap(image.size()))
        return true;
    if (why)
        *why = tooLargeText(image.size());
    return false;
}
