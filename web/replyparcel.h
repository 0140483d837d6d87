#ifndef REPLYPARCEL_H
#define REPLYPARCEL_H

#include <QMetaType>
#include <QSharedPointer>

class QNetworkReply;

// Carries a finished reply from the network thread to the window's thread through a
// queued signal. Copies share the reply: whoever takes it owns it, and a reply nobody
// took (its receiver was gone before the signal arrived) is deleted with the last copy,
// so that none is lost on the way.
class ReplyParcel
{
public:
    ReplyParcel() = default;
    // `reply` lives in the thread that will take it.
    explicit ReplyParcel(QNetworkReply *reply);

    // The reply, now the caller's; null when it has been taken before.
    QNetworkReply *take() const;

private:
    struct Holder;
    QSharedPointer<Holder> holder;
};

Q_DECLARE_METATYPE(ReplyParcel)

#endif // REPLYPARCEL_H
