#ifndef PICTUREHASH_H
#define PICTUREHASH_H

#include <QByteArray>

// The SHA-256 of a picture's bytes, by which the picture reader keeps what the worker
// made of it. It is taken of every picture shown, a logo's few KiB and a camera photo's
// megabytes alike: with the processor's SHA instructions where it has them (1-2 GB/s),
// which Qt's own hash (under 100 MB/s here) does not use, else with Qt's.
namespace PictureHash {

QByteArray sha256(const QByteArray &data);
// How many bytes sha256() has taken in this run, from every thread: what keeping
// pictures by their bytes costs, which a view should pay once a picture.
quint64 bytesHashed();
// The same by Qt's hash alone, which the processor's instructions must match.
QByteArray portableSha256(const QByteArray &data);

} // namespace PictureHash

#endif // PICTUREHASH_H
