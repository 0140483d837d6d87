#ifndef WEBWAIT_H
#define WEBWAIT_H

#include <QMetaObject>
#include <QPointer>

class QDialog;
class QEventLoop;
class QObject;

// The one way the program waits for an answer from outside (a web reply, a connection,
// a name look-up, the user's choice in a dialog) in a nested event loop.
//
// While such a loop runs, anything else may happen, the removal of the object that waits
// included. A WebWait belongs to that object, its owner, and keeps it safe:
// - Whoever removes an object that may wait calls WebWait::release(). Nothing of it
//   waiting, it is deleted at once; otherwise its waits, and those of its QObject
//   children, end as Cancelled, and it is deleted from the event loop once the last of
//   them has returned.
// - An owner destroyed all the same (a widget with its window) ends its waits as
//   Cancelled too.
// After Cancelled, the code that waited returns at once and asks, sends or shows nothing
// more; a wait that begins for a released owner is cancelled from the start.
//
// A WebWait that never runs a loop is a guard: held around calls that may wait further
// down (prompts, the reads of a client the owner holds), it keeps the owner from being
// deleted meanwhile, and isCancelled() tells whether it should have been.
class WebWait
{
public:
    enum Outcome { Answered, TimedOut, Cancelled };

    explicit WebWait(QObject *owner);
    ~WebWait();
    WebWait(const WebWait &) = delete;
    WebWait &operator=(const WebWait &) = delete;

    // The awaited answer has come: a wait under way ends, one that begins later returns
    // at once.
    void answer();
    bool isAnswered() const { return answered; }
    // Runs the event loop until answer(), until `limitMs` have passed, or until the owner
    // is released or destroyed.
    Outcome wait(int limitMs);
    // Runs a modal dialog through the prompter; a release of the owner rejects it.
    // `result` receives what the dialog returned (Rejected when cancelled).
    Outcome exec(QDialog *dialog, int *result = nullptr);
    // The owner has been released or destroyed.
    bool isCancelled() const;

    // Deletes `object` (made with new) now, or, while it or one of its QObject children
    // waits, from the event loop once the last of those waits has returned; those waits
    // end as Cancelled.
    static void release(QObject *object);
    // Whether `object` or one of its QObject children waits (or holds a guard) now.
    static bool isBusy(const QObject *object);

private:
    void cancel();

    QPointer<QObject> owner;
    bool hadOwner = false;
    QMetaObject::Connection ownerGone;
    QEventLoop *loop = nullptr;
    QPointer<QDialog> dialog;
    bool answered = false;
    bool cancelled = false;
};

#endif // WEBWAIT_H
