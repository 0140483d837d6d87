// The update server's answers: the version announcement and the check-sum file of an
// installer (name, size, CRC-32 in hex, one per line), read as the update check reads them;
// and what any server says with an answer that is no success, as the message quotes it.

#include "fuzzsupport.h"
#include "httpstatus.h"
#include "versionnumber.h"

#include <QBuffer>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzSetUp();
    QByteArray bytes = fuzzBytes(data, size);
    QBuffer announcement(&bytes);
    announcement.open(QIODevice::ReadOnly);
    const QString version = versionFromReply(&announcement);
    if (isPlainVersion(version))
        compareVersions(QStringLiteral("1.2.5"), version);

    QBuffer checkSums(&bytes);
    checkSums.open(QIODevice::ReadOnly);
    readReplyLine(&checkSums);
    bool ok = false;
    readReplyLine(&checkSums).trimmed().toInt(&ok);
    readReplyLine(&checkSums).trimmed().toUInt(&ok, 16);

    serverWords(bytes, "text/html; charset=utf-8", 300);
    serverWords(bytes, QByteArray(), 300);
    return 0;
}
