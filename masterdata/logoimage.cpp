/*
 * Reads logo pictures from bytes or from files through the capped ImageReader into a LogoReading,
 * then turns that reading into either a taken image or a translated German reason. readLogo and
 * readLogoAt only collect the status, size, image and PNG and build no text, so they can run away
 * from the window. logoTaken is where the reasons are made. readLogoData and readLogoFile chain
 * the two with the default form and no budget. checkLogoSize applies the same size cap to a
 * picture that arrived already decoded.
 */
#include "logoimage.h"

#include "pictureworker.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Reason shared by NoData and NotAPicture here, and used by LogoInput for an image it cannot use.
QString notAPicture()
{
    return QCoreApplication::translate("LogoInput", "Die Daten sind kein lesbares Bild.");
}

namespace {

QString tooLargeText(const QSize &size)
{
    // Both %3 markers take the single maxLogoSide argument, so the limit reads as a square.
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
    // Native separators show the path as the platform writes it, with backslashes on Windows.
    return QCoreApplication::translate("LogoInput", "Die Datei '%1' kann nicht gelesen werden.")
        .arg(QDir::toNativeSeparators(path));
}

} // namespace

LogoReading readLogo(const QByteArray &data, const ImageReader::Form &form, PictureBudget *budget)
{
    ImageReader reader(data, form, budget);
    LogoReading reading;
    reading.status = reader.status();
    reading.size = reader.size();
    reading.image = reader.read();
    reading.png = reader.png();
    return reading;
}

LogoReading readLogoAt(const QString &path, const ImageReader::Form &form, PictureBudget *budget)
{
    LogoReading reading;
    reading.path = path;
    // A folder or a file without read permission is named as such, before the reader
    // would call it no picture.
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable()) {
        // The size, image and PNG stay empty, and the path is kept for the reason text.
        reading.status = ImageReader::CannotOpen;
        return reading;
    }
    ImageReader reader(path, form, budget);
    reading.status = reader.status();
    reading.size = reader.size();
    reading.image = reader.read();
    reading.png = reader.png();
    return reading;
}

// Writes `out` only for Ok. Every other status returns false.
bool logoTaken(const LogoReading &reading, QImage *out, QString *why)
{
    QString reason;
    switch (reading.status) {
    case ImageReader::Ok:
        *out = reading.image;
        return true;
    case ImageReader::TooManyBytes:
        reason = tooManyBytesText();
        break;
    case ImageReader::TooLarge:
        reason = tooLargeText(reading.size);
        break;
    case ImageReader::UnknownSize:
        reason = QCoreApplication::translate("LogoInput", "Die Größe des Bildes lässt sich nicht bestimmen.");
        break;
    case ImageReader::TooComplex:
        reason = QCoreApplication::translate("LogoInput", "Das Bild ist zu aufwendig aufgebaut.");
        break;
    case ImageReader::CannotOpen:
        reason = unreadableFileText(reading.path);
        break;
    case ImageReader::NoData:
    case ImageReader::NotAPicture:
        reason = notAPicture();
        break;
    // The picture may be fine: what failed is the checker.
    case ImageReader::Unchecked:
        reason = PictureWorker::unavailableText();
        break;
    case ImageReader::Unfinished:
        reason = PictureWorker::unfinishedText();
        break;
    // A given-up reading leaves the reason empty, so the caller's `why` is cleared and there is
    // nothing to show.
    case ImageReader::OverBudget:
    case ImageReader::Cancelled:
        break;
    }
    // `why` may be null; `out` is not checked, so it must be valid whenever the status can be Ok.
    if (why)
        *why = reason;
    return false;
}

bool readLogoData(const QByteArray &data, QImage *out, QString *why)
{
    // Default form and no budget: the whole read runs on the caller's thread and cannot be given
    // up.
    return logoTaken(readLogo(data), out, why);
}

bool readLogoFile(const QString &path, QImage *out, QString *why)
{
    return logoTaken(readLogoAt(path), out, why);
}

bool checkLogoSize(const QImage &image, QString *why)
{
    // The same cap ImageReader applies before decoding, here checked on a picture that is already
    // in memory.
    if (ImageReader::withinCap(image.size()))
        return true;
    if (why)
        *why = tooLargeText(image.size());
    return false;
}
