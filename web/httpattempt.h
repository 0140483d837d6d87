#ifndef HTTPATTEMPT_H
#define HTTPATTEMPT_H

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QString>

// One attempt of a request, as the HTTP engine hands it to its network thread: the
// request as it goes out (headers and TLS settings in place) and the bounds the answer is
// held to while it arrives.
struct HttpAttempt
{
    quint64 id = 0; // the engine's serial number of the attempt
    quint64 requestId = 0;
    QNetworkAccessManager::Operation operation = QNetworkAccessManager::GetOperation;
    QNetworkRequest request;
    QByteArray data;       // body of a POST or PUT
    QString saveAs;        // the download's target: the body goes into "<saveAs>.part"
    qint64 maxBytes = 0;   // the body's bound
    qint64 readBuffer = 0; // what of the body Qt may hold before it is taken out
};

#endif // HTTPATTEMPT_H
