#ifndef COMPOUNDFILE_H
#define COMPOUNDFILE_H

#include <QByteArray>
#include <QString>

// Packs one stream into a compound document (the container of the old Office formats,
// version 3 with 512-byte sectors). The stream is padded with zeros to whole 4096-byte
// blocks, so that it never needs the container's small-stream storage.
QByteArray compoundFile(const QString &streamName, const QByteArray &stream);

#endif // COMPOUNDFILE_H
