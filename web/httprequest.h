#ifndef HTTPREQUEST_H
#define HTTPREQUEST_H

#include <QByteArray>
#include <QNetworkRequest>
#include <QString>
#include <QVariant>

class QObject;

// How much one request may take of the machine: the most bytes its answer's body may
// have, and the longest time from its first send to its end, retries and the pauses
// between them included. 0 takes the engine's default (HttpEngine::setMaxBytes,
// HttpEngine::setTotalTimeout).
struct HttpLimits
{
    qint64 maxBytes = 0;
    int totalMs = 0;
};

// One request waiting in the HTTP engine's queue. The queue holds copies.
struct HttpRequest
{
    QByteArray data;          // body of a POST or PUT
    QNetworkRequest request;  // URL and headers
    int operation = 1;        // 1 GET, 2 POST, 3 PUT
    QObject *receiver = nullptr; // whose slot gets the reply; null: the signal finished()
    const char *slot = nullptr;  // slot text in SLOT() form, "(QNetworkReply *)"; lives as long as the process
    QString saveAs;           // file that receives the body; empty: the body stays in the reply
    QVariant tag;             // the requester's own mark, handed back on the reply
    quint64 id = 0;           // the engine's serial number of the request
    HttpLimits limits;        // bounds of its answer
};

#endif // HTTPREQUEST_H
