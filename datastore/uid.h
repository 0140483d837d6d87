#ifndef UID_H
#define UID_H

#include <QString>

// The text identity a competition carries across databases: host name, "." and the
// UTC time in milliseconds as upper-case hexadecimal ("kasse.1519ABC2400").

QString createUid();
// The text itself when it is acceptable (see isAcceptableUid), else a new uid: a uuid
// that is too short, too long or holds other characters is replaced, never dropped.
QString ensureUid(const QString &uid);
const QString &uidText(const QString &uid);
// The part before the first ".".
QString uidHost(const QString &uid);
// Whether a uid read from a file, a peer or the database may be used at all:
// 10 to 128 letters, digits, ".", "_" and "-".
bool isAcceptableUid(const QString &uid);

#endif // UID_H
