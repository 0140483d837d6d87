/*
 * Lets code block on a nested event loop or a modal dialog while the object it works for may be
 * released meanwhile. Each WebWait stays in a shared list while it lives, and it counts as
 * cancelled once its owner is destroyed or lies within a released object. answer() and cancel()
 * quit the running loop or reject the dialog. release() deletes an object at once when no wait's
 * owner lies within it; otherwise it lists the object and cancels those waits, and a later wait's
 * destructor schedules the deletion.
 */
#include "webwait.h"

#include "prompter.h"

#include <QDialog>
#include <QEventLoop>
#include <QList>
#include <QTimer>

namespace {

// The waits and guards under way, in the order they began.
QList<WebWait *> &activeWaits()
{
    static QList<WebWait *> waits;
    return waits;
}

// Objects released while something of them waited. One stays listed until it is gone,
// so that a wait that begins for it meanwhile is cancelled from the start.
struct Released
{
    QPointer<QObject> object;
    bool scheduled = false;
};

QList<Released> &releasedObjects()
{
    static QList<Released> objects;
    return objects;
}

// True when ancestor is the object itself or any parent up its chain.
bool isWithin(const QObject *object, const QObject *ancestor)
{
    for (const QObject *o = object; o; o = o->parent()) {
        if (o == ancestor)
            return true;
    }
    return false;
}

bool isReleased(const QObject *object)
{
    // An entry whose object is already destroyed reads null and matches nothing.
    for (const Released &released : qAsConst(releasedObjects())) {
        if (released.object && isWithin(object, released.object))
            return true;
    }
    return false;
}

} // namespace

// hadOwner records that an owner was given, so its deletion, which leaves owner null, still counts
// as cancelled.
WebWait::WebWait(QObject *object) : owner(object), hadOwner(object != nullptr)
{
    if (object)
        ownerGone = QObject::connect(object, &QObject::destroyed, [this] { cancel(); });
    activeWaits().append(this);
}

WebWait::~WebWait()
{
    QObject::disconnect(ownerGone);
    activeWaits().removeOne(this);
    QList<Released> &released = releasedObjects();
    for (int i = 0; i < released.size();) {
        Released &entry = released[i];
        // Entries already destroyed are dropped, and the index advances only when nothing was
        // removed.
        if (!entry.object) {
            released.removeAt(i);
            continue;
        }
        // Its frames return to the event loop before the deletion comes from there.
        if (!entry.scheduled && !isBusy(entry.object)) {
            entry.scheduled = true;
            entry.object->deleteLater();
        }
        ++i;
    }
}

void WebWait::answer()
{
    answered = true;
    if (loop)
        loop->quit();
}

bool WebWait::isCancelled() const
{
    return cancelled || (hadOwner && (!owner || isReleased(owner)));
}

void WebWait::cancel()
{
    cancelled = true;
    if (loop)
        loop->quit();
    if (dialog)
        dialog->reject();
}

WebWait::Outcome WebWait::wait(int limitMs)
{
    if (isCancelled())
        return Cancelled;
    if (answered)
        return Answered;
    QEventLoop eventLoop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &eventLoop, &QEventLoop::quit);
    loop = &eventLoop;
    // A negative limit is clamped to 0, so the timer fires on the loop's first pass.
    limit.start(qMax(0, limitMs));
    eventLoop.exec();
    loop = nullptr;
    // A cancellation outranks an answer that came during the same run.
    if (isCancelled())
        return Cancelled;
    return answered ? Answered : TimedOut;
}

WebWait::Outcome WebWait::exec(QDialog *modal, int *result)
{
    int returned = QDialog::Rejected;
    if (!isCancelled()) {
        dialog = modal;
        returned = Prompter::instance()->exec(modal);
        dialog = nullptr;
    }
    const bool gone = isCancelled();
    // A dialog ended by cancellation reports Rejected, whatever it returned.
    if (result)
        *result = gone ? int(QDialog::Rejected) : returned;
    return gone ? Cancelled : Answered;
}

void WebWait::release(QObject *object)
{
    if (!object)
        return;
    // An object already listed is neither deleted nor listed twice.
    for (const Released &released : qAsConst(releasedObjects())) {
        if (released.object == object)
            return;
    }
    if (!isBusy(object)) {
        delete object;
        return;
    }
    releasedObjects().append({object, false});
    // Iterates over a copy, so the list may change while waits are cancelled.
    const QList<WebWait *> waits = activeWaits();
    for (WebWait *wait : waits) {
        if (wait->owner && isWithin(wait->owner, object))
            wait->cancel();
    }
}

bool WebWait::isBusy(const QObject *object)
{
    if (!object)
        return false;
    for (const WebWait *wait : qAsConst(activeWaits())) {
        if (wait->owner && isWithin(wait->owner, object))
            return true;
    }
    return false;
}
