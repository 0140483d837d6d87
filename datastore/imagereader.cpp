/*
 * Reads a picture through the picture worker and remembers the worker's answer for the whole
 * process. Both constructors refuse empty or oversize input before decode(). decode() first asks
 * the shared DecodedPictures cache, keyed by the bytes' hash and the Form, and calls
 * PictureWorker::decode only on a miss. The results are copied into the reader, and read() hands
 * the image out once. readData and readFile wrap a reader and log why a picture was refused.
 */
#include "imagereader.h"

#include "filehelpers.h"
#include "picturehash.h"
#include "pictureprotocol.h"
#include "pictureworker.h"

#include <QCache>
#include <QDebug>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace {

// One answer as it is cached; status and size are kept for a refusal too, so a refused picture is
// not sent to the worker again.
struct Decoded {
    ImageReader::Status status;
    QSize size;
    QImage image;
    QByteArray png;
};

// What the worker gave, by the picture's bytes and the size it is shown at. A ranking
// shows the same logos after every result, a document on every page; a picture refused
// for its cost would cost its bound again at every view.
class DecodedPictures
{
public:
    // The logos of a large tournament several times over, or one picture at the cap with
    // its key; a refusal costs next to nothing.
    static constexpr int maxKiB = int(PictureProtocol::sharedBytes / 1024) + 64;

    // Each Form field takes part, so the same bytes asked for differently are separate entries: a
    // 200 x 100 form with fit and png, not taken in, ends in "200x100fp-".
    static QByteArray key(const QByteArray &data, const ImageReader::Form &form)
    {
        QByteArray key = PictureHash::sha256(data);
        key += QByteArray::number(form.shown.width()) + 'x' + QByteArray::number(form.shown.height());
        key += form.fit ? 'f' : '-';
        key += form.png ? 'p' : '-';
        // A view's reading of a PNG whose image data do not check is no answer to its
        // taking in.
        key += form.takenIn ? 't' : '-';
        return key;
    }

    bool find(const QByteArray &key, Decoded *out)
    {
        // Readers may run on several threads. The entry is copied out under the lock because a
        // later insert may make QCache delete it.
        QMutexLocker lock(&m_mutex);
        const Decoded *known = m_cache.object(key);
        if (!known)
            return false;
        *out = *known;
        return true;
    }

    void keep(const QByteArray &key, const Decoded &decoded)
    {
        QMutexLocker lock(&m_mutex);
        // The cost is in KiB, rounded up: 360000 image bytes plus 20000 PNG bytes plus a short key
        // come to 372. QCache deletes at once an entry costing more than maxKiB rather than
        // keeping it.
        m_cache.insert(key, new Decoded(decoded),
                       int((decoded.image.sizeInBytes() + decoded.png.size() + key.size() + 1023) / 1024));
    }

private:
    QMutex m_mutex;
    // QCache evicts the least recently used entries to keep the total cost within maxKiB.
    QCache<QByteArray, Decoded> m_cache{maxKiB};
};

DecodedPictures &decodedPictures()
{
    // A function-local static: built once, on first use, with thread-safe construction.
    static DecodedPictures pictures;
    return pictures;
}

} // namespace

ImageReader::ImageReader(const QByteArray &data, const Form &form, PictureBudget *budget)
{
    // Refused before hashing or asking the worker; these refusals are never cached.
    if (data.isEmpty()) {
        m_status = NoData;
        return;
    }
    if (data.size() > maxBytes) {
        m_status = TooManyBytes;
        return;
    }
    decode(data, form, budget);
}

ImageReader::ImageReader(const QString &fileName, const Form &form, PictureBudget *budget)
{
    QFile file(fileName);
    // openRegularFile refuses a pipe or device without blocking, which gives CannotOpen.
    if (!openRegularFile(file)) {
        m_status = CannotOpen;
        return;
    }
    if (file.size() == 0) {
        m_status = NoData;
        return;
    }
    // The size is checked before readAll(), so an oversize file is never read into memory.
    if (file.size() > maxBytes) {
        m_status = TooManyBytes;
        return;
    }
    decode(file.readAll(), form, budget);
}

// Lets a caller look up a cached reading without building a reader, and so without asking the
// worker on a miss.
QByteArray ImageReader::keyOf(const QByteArray &data, const Form &form)
{
    return DecodedPictures::key(data, form);
}

bool ImageReader::known(const QByteArray &key, QImage *image)
{
    Decoded decoded;
    if (!decodedPictures().find(key, &decoded))
        return false;
    *image = decoded.image;
    return true;
}

void ImageReader::decode(const QByteArray &data, const Form &form, PictureBudget *budget)
{
    const QByteArray key = DecodedPictures::key(data, form);
    Decoded decoded;
    if (!decodedPictures().find(key, &decoded)) {
        // On a miss the worker decodes; with a budget it may answer OverBudget or Cancelled.
        const PictureWorker::Result result = PictureWorker::decode(data, form, budget);
        decoded = {result.status, result.size, result.image, result.png};
        // What says nothing about the picture is asked again at the next view.
        if (isJudgement(decoded.status))
            decodedPictures().keep(key, decoded);
    }
    m_status = decoded.status;
    m_size = decoded.size;
    m_image = decoded.image;
    m_png = decoded.png;
}

QImage ImageReader::read()
{
    QImage image;
    // Swapped out, not copied: the reader lets go of the image, and a second call returns a null
    // one.
    std::swap(image, m_image);
    return image;
}

QImage ImageReader::logged(const char *what)
{
    const QImage image = read();
    // NoData is passed over silently. Any other refusal is logged with `what`, and with the
    // claimed size when the header gave one.
    if (m_status != Ok && m_status != NoData) {
        if (m_size.isValid())
            qDebug("%s not shown: %s (%d x %d pixels)", what, qPrintable(statusText(m_status)), m_size.width(),
                   m_size.height());
        else
            qDebug("%s not shown: %s", what, qPrintable(statusText(m_status)));
    }
    return image;
}

QImage ImageReader::readData(const QByteArray &data, const char *what, const Form &form, QByteArray *png,
                             PictureBudget *budget)
{
    ImageReader reader(data, form, budget);
    if (png)
        *png = reader.png();
    return reader.logged(what);
}

QImage ImageReader::readFile(const QString &fileName, const char *what, const Form &form, QByteArray *png)
{
    // No budget is passed here, so a file is read without a time limit.
    ImageReader reader(fileName, form);
    if (png)
        *png = reader.png();
    return reader.logged(what);
}

QString ImageReader::statusText(Status status)
{
    switch (status) {
    case Ok:
        return QStringLiteral("read");
    case NoData:
        return QStringLiteral("no data");
    case CannotOpen:
        return QStringLiteral("no regular file that can be read");
    case TooManyBytes:
        return QStringLiteral("more than %1 bytes").arg(maxBytes);
    case UnknownSize:
        return QStringLiteral("its header tells no size");
    case TooLarge:
        return QStringLiteral("larger than %1 x %1 pixels").arg(maxSide);
    case NotAPicture:
        return QStringLiteral("no readable picture");
    case TooComplex:
        return QStringLiteral("its decoding took more processor time or memory than a picture may");
    case Unchecked:
        return QStringLiteral("no picture worker runs to check it");
    case Unfinished:
        return QStringLiteral("its check did not finish");
    case OverBudget:
        return QStringLiteral("the time for its set of pictures ran out");
    case Cancelled:
        return QStringLiteral("cancelled");
    }
    // Reached only for a value outside the enum.
    return QString();
}
