#ifndef CRC32_H
#define CRC32_H

#include <QString>
#include <QtGlobal>

// The checksum that the update server publishes beside each installer: the reflected
// CRC with polynomial 0xEDB88320, but starting from 0 and without the final inversion,
// so it differs from the usual CRC-32 of archive formats ("abc" gives 0xCA6598D0).
// A file that cannot be opened gives 0.
quint32 crc32OfFile(const QString &path);
// The same over bytes in memory, continuing from `crc`.
quint32 crc32Update(quint32 crc, const char *data, qint64 size);

#endif // CRC32_H
