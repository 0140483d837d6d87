/*
 * Computes the update server's checksum bit by bit, over bytes in memory or a whole file.
 */
#include "crc32.h"

#include <QFile>

quint32 crc32Update(quint32 crc, const char *data, qint64 size)
{
    for (qint64 i = 0; i < size; ++i) {
        quint32 b = quint8(data[i]);
        for (int bit = 0; bit < 8; ++bit) {
            // The low bit of data XOR checksum decides whether the polynomial is folded in.
            if ((b ^ crc) & 1u)
                crc = (crc >> 1) ^ 0xEDB88320u;
            else
                crc >>= 1;
            b >>= 1;
        }
    }
    return crc;
}

quint32 crc32OfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    quint32 crc = 0;
    const qint64 size = file.size();
    qint64 done = 0;
    char block[1024];
    // Reading stops at the size seen on opening or at a failed read, returning the checksum so
    // far.
    while (done < size) {
        const qint64 got = file.read(block, sizeof block);
        if (got <= 0)
            break;
        crc = crc32Update(crc, block, got);
        done += got;
    }
    return crc;
}
