#ifndef REPLYRECORDER_H
#define REPLYRECORDER_H

#include "httpengine.h"

#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QVariant>

// What a requester of the web tests saw of each reply it was handed.
struct SeenReply
{
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QString errorText;
    QByteArray body;
    QUrl url;
    QVariant tag;
    quint64 id = 0;
    bool timedOut = false;
    int status = 0;
};

// A receiver for the engine: its slot reads each reply while it is handed over.
class ReplyRecorder : public QObject
{
    Q_OBJECT

public:
    QList<SeenReply> seen;

public slots:
    void take(QNetworkReply *reply)
    {
        SeenReply r;
        r.error = reply->error();
        r.errorText = reply->errorString();
        r.body = reply->isReadable() ? reply->readAll() : QByteArray();
        r.url = reply->url();
        r.tag = reply->property(HttpEngine::tagProperty);
        r.id = reply->property(HttpEngine::requestIdProperty).toULongLong();
        r.timedOut = reply->property(HttpEngine::timedOutProperty).toBool();
        r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        seen.append(r);
    }
};

#endif // REPLYRECORDER_H
