#include "replyparcel.h"

#include <QAtomicPointer>
#include <QNetworkReply>
#include <QThread>

struct ReplyParcel::Holder
{
    QAtomicPointer<QNetworkReply> reply;

    ~Holder()
    {
        QNetworkReply *left = reply.fetchAndStoreOrdered(nullptr);
        if (!left)
            return;
        // The last copy may go in the sending thread, a moment after the receiver's: an
        // object is deleted directly only in its own thread.
        if (left->thread() == QThread::currentThread())
            delete left;
        else
            left->deleteLater();
    }
};

ReplyParcel::ReplyParcel(QNetworkReply *reply) : holder(QSharedPointer<Holder>::create())
{
    holder->reply.storeRelease(reply);
}

QNetworkReply *ReplyParcel::take() const
{
    return holder ? holder->reply.fetchAndStoreOrdered(nullptr) : nullptr;
}
