// The update server's answers: the version announcement and the check-sum file of an
// installer (name, size, CRC-32 in hex, one per line), read as the update check reads them;
// and what any server says with an answer that is no success, as the message quotes it,
// with the request's PIN (here the input's first line) masked wherever the server repeats it.

#include "fuzzsupport.h"
#include "httpstatus.h"
#include "versionnumber.h"

#include <QBuffer>

#include <cstdlib>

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

    // A PIN of letters and digits never survives in what is shown of the server's words.
    const int lineEnd = bytes.indexOf('\n');
    const QString pin = QString::fromUtf8(bytes.left(qBound(0, lineEnd, 16)));
    bool plain = !pin.isEmpty();
    for (const QChar c : pin)
        plain = plain && c.isLetterOrNumber();
    if (plain) {
        const QByteArray words = bytes.mid(lineEnd + 1);
        if (serverWords(words, "text/html; charset=utf-8", 300, {pin}).contains(pin)
            || serverWords(words, QByteArray(), 300, {pin}).contains(pin))
            std::abort();
    }
    return 0;
}
