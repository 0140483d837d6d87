#ifndef VERSIONNUMBER_H
#define VERSIONNUMBER_H

#include <QString>

class QIODevice;

// Version texts of the update server and of downloaded installers. A plain version is
// digits and dots only ("1.2.5"): anything else is refused, since a version also becomes
// part of a file name.
bool isPlainVersion(const QString &text);
// Compares two plain versions numerically, part by part, a missing part counting as 0:
// "1.10" is newer than "1.9", "1.2.5" equals "1.2.5.0". Negative, 0 or positive.
int compareVersions(const QString &a, const QString &b);

// One line of a server's answer, at most 4096 bytes and cut at a NUL: the answers are
// plain text, and nothing a server sends may grow a line without bound.
QString readReplyLine(QIODevice *reply);
// The version the update server announces: the first line that begins with
// "<digits>.<digits>" (one leading character allowed), simplified; empty when the answer
// ends without one. The caller still checks it with isPlainVersion().
QString versionFromReply(QIODevice *reply);

#endif // VERSIONNUMBER_H
