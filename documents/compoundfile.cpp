/*
 * Builds a minimal compound document that holds a single stream. After the 512-byte header come
 * the padded stream sectors from sector 0, one directory sector, the FAT sectors and then any
 * DIFAT sectors; sector numbers count from the sector after the header. The FAT chains the stream
 * sectors in order, ends the directory's chain and marks FAT and DIFAT sectors with their special
 * values. The header lists up to 109 FAT sectors, and DIFAT sectors list the rest, chained to each
 * other.
 */
#include "compoundfile.h"


namespace {

// The special values a FAT entry or a sibling link can hold instead of a sector number.
const quint32 freeSector = 0xffffffff;
const quint32 endOfChain = 0xfffffffe;
const quint32 fatSector = 0xfffffffd;
const quint32 difatSector = 0xfffffffc;
const quint32 noStream = 0xffffffff;
const int sectorSize = 512;
// 128 four-byte entries per sector.
const int entriesPerSector = sectorSize / 4;
// The number of FAT sector numbers the header itself holds.
const int headerFatEntries = 109;

void putLittleEndian(QByteArray &out, int offset, quint32 value, int bytes)
{
    // Writes that would reach outside the buffer are dropped.
    if (offset < 0 || offset + bytes > out.size())
        return;
    for (int i = 0; i < bytes; ++i)
        out[offset + i] = char((value >> (8 * i)) & 0xff);
}

void put16(QByteArray &out, int offset, quint16 value)
{
    putLittleEndian(out, offset, value, 2);
}

void put32(QByteArray &out, int offset, quint32 value)
{
    putLittleEndian(out, offset, value, 4);
}

// Builds one 128-byte directory entry. It holds the name as UTF-16 (at most 31 characters), the
// name's byte length with the terminator, the type, the colour, both siblings set to none, the
// child, the start sector and the size. Type 0 is an unused entry and keeps an empty name.
QByteArray directoryEntry(const QString &name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray entry(128, '\0');
    if (type != 0) {
        const QString limited = name.left(31);
        for (int i = 0; i < limited.size(); ++i)
            put16(entry, i * 2, limited.at(i).unicode());
        // "Root Entry" has 10 characters, which gives (10 + 1) * 2 = 22 bytes.
        put16(entry, 64, quint16((limited.size() + 1) * 2));
        entry[66] = char(type);
        entry[67] = 1; // black
    }
    put32(entry, 68, noStream);
    put32(entry, 72, noStream);
    put32(entry, 76, child);
    put32(entry, 116, start);
    put32(entry, 120, size);
    return entry;
}

} // namespace

QByteArray compoundFile(const QString &streamName, const QByteArray &stream)
{
    QByteArray padded = stream;
    const int block = 4096;
    // There is always at least one block: an empty stream gives 4096 bytes and 5000 bytes give
    // 8192.
    const int paddedSize = qMax(block, (stream.size() + block - 1) / block * block);
    padded.append(QByteArray(paddedSize - stream.size(), '\0'));

    const int streamSectors = paddedSize / sectorSize;
    const int directorySectors = 1;
    int fatSectors = 1;
    int difatSectors = 0;
    // Grows the FAT until it has an entry for every sector, counting its own sectors and the DIFAT
    // sectors that they need. Each DIFAT sector holds 127 FAT numbers plus a link to the next one.
    // For a 4096-byte stream there are 8 stream sectors, 1 directory sector and 1 FAT sector, 10
    // in all; one FAT sector holds 128 entries, so the loop stops at once with no DIFAT.
    for (;;) {
        difatSectors = fatSectors > headerFatEntries
                           ? (fatSectors - headerFatEntries + entriesPerSector - 2) / (entriesPerSector - 1)
                           : 0;
        const int total = streamSectors + directorySectors + fatSectors + difatSectors;
        if (fatSectors * entriesPerSector >= total)
            break;
        ++fatSectors;
    }
    const quint32 directoryStart = quint32(streamSectors);
    const quint32 fatStart = directoryStart + directorySectors;
    const quint32 difatStart = fatStart + quint32(fatSectors);

    // Every entry starts as 0xffffffff, the free value, so the slack past the last used sector
    // stays free.
    QByteArray fat(fatSectors * sectorSize, char(0xff));
    // Sector i points to i + 1, and the last stream sector ends the chain.
    for (int i = 0; i < streamSectors; ++i)
        put32(fat, i * 4, i + 1 < streamSectors ? quint32(i + 1) : endOfChain);
    put32(fat, int(directoryStart) * 4, endOfChain);
    for (int i = 0; i < fatSectors; ++i)
        put32(fat, int(fatStart + i) * 4, fatSector);
    for (int i = 0; i < difatSectors; ++i)
        put32(fat, int(difatStart + i) * 4, difatSector);

    QByteArray header(sectorSize, '\0');
    static const uchar signature[] = {0xd0, 0xcf, 0x11, 0xe0, 0xa1, 0xb1, 0x1a, 0xe1};
    for (int i = 0; i < 8; ++i)
        header[i] = char(signature[i]);
    put16(header, 24, 0x003e); // minor version
    put16(header, 26, 0x0003); // major version 3: 512-byte sectors
    put16(header, 28, 0xfffe); // little-endian
    put16(header, 30, 9);      // sector size 2^9
    put16(header, 32, 6);      // mini sector size 2^6
    put32(header, 44, quint32(fatSectors));
    put32(header, 48, directoryStart);
    // Every stream is padded to at least this cutoff, so no stream is ever below it.
    put32(header, 56, 4096);   // streams below this size would live in the mini stream
    // No mini FAT: its start is none and its count is 0.
    put32(header, 60, endOfChain);
    put32(header, 64, 0);
    put32(header, 68, difatSectors > 0 ? difatStart : endOfChain);
    put32(header, 72, quint32(difatSectors));
    // The first 109 FAT sectors are listed here; unused slots are free.
    for (int i = 0; i < headerFatEntries; ++i)
        put32(header, 76 + i * 4, i < fatSectors ? fatStart + quint32(i) : freeSector);

    QByteArray difat(difatSectors * sectorSize, char(0xff));
    // FAT sectors past the header's 109 go into DIFAT sectors, 127 per sector: i = 109 lands in
    // sector 0 slot 0, and i = 236 (n = 127) lands in sector 1 slot 0.
    for (int i = headerFatEntries; i < fatSectors; ++i) {
        const int n = i - headerFatEntries;
        const int sector = n / (entriesPerSector - 1);
        put32(difat, sector * sectorSize + (n % (entriesPerSector - 1)) * 4, fatStart + quint32(i));
    }
    // The last slot of each DIFAT sector links to the next one, and the last sector ends the
    // chain.
    for (int s = 0; s < difatSectors; ++s)
        put32(difat, s * sectorSize + (entriesPerSector - 1) * 4,
              s + 1 < difatSectors ? difatStart + quint32(s + 1) : endOfChain);

    QByteArray directory;
    // The root has type 5, and its child is entry 1 (the stream). It has no mini stream, hence the
    // end-of-chain start and size 0.
    directory += directoryEntry(QStringLiteral("Root Entry"), 5, 1, endOfChain, 0);
    // The stream has type 2, starts at sector 0 and has the padded size.
    directory += directoryEntry(streamName, 2, noStream, 0, quint32(paddedSize));
    // Two unused entries fill the directory sector: 4 × 128 = 512 bytes.
    directory += directoryEntry(QString(), 0, noStream, 0, 0);
    directory += directoryEntry(QString(), 0, noStream, 0, 0);

    QByteArray out;
    out.reserve(header.size() + padded.size() + directory.size() + fat.size() + difat.size());
    // The order matches the sector numbering: the header is not counted, so sector 0 (the stream)
    // starts at file offset 512.
    out += header;
    out += padded;
    out += directory;
    out += fat;
    out += difat;
    return out;
}
