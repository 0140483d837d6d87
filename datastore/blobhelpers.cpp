/*
 * Turns stored image data into text and back, with a size guard on the way back so that damaged
 * text cannot force a huge allocation.
 */
#include "blobhelpers.h"

#include <QtEndian>

namespace {
// A damaged stored logo must not make us allocate gigabytes.
const quint32 largestBlob = 64 * 1024 * 1024;
}

QString blobToText(const QByteArray &data)
{
    return QString::fromLatin1(qCompress(data).toBase64());
}

QByteArray textToBlob(const QString &text)
{
    const QByteArray compressed = QByteArray::fromBase64(text.toLatin1());
    if (compressed.size() < 4)
        return QByteArray();
    // qCompress puts the uncompressed size in front as four big-endian bytes; a size of 0 or over
    // 64 MiB gives empty data without calling qUncompress.
    const quint32 declared = qFromBigEndian<quint32>(compressed.constData());
    if (declared == 0 || declared > largestBlob)
        return QByteArray();
    return qUncompress(compressed);
}

QSize defaultLogoSize()
{
    return QSize(300, 300);
}
