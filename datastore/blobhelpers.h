#ifndef BLOBHELPERS_H
#define BLOBHELPERS_H

#include <QByteArray>
#include <QSize>
#include <QString>

// Images (club logos, icons) are stored as Base64 text of qCompress'ed PNG data.
QString blobToText(const QByteArray &data);
// The inverse; text that does not decode gives empty data.
QByteArray textToBlob(const QString &text);

// The largest logo the editors accept.
QSize defaultLogoSize();

#endif // BLOBHELPERS_H
