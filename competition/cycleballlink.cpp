/*
 * Thin wrappers around a CycleballLive object that is passed around as a plain QObject. Each
 * wrapper casts it back first and does nothing, or returns false, when the cast fails or the
 * editor is null.
 */
#include "cycleballlink.h"

#include "cycleballlive.h"
#include "tumomatchgroupedit.h"
#include "webwait.h"

namespace cycleballlink {

QObject *create(QWidget *dialogParent)
{
    return new CycleballLive(dialogParent);
}

void connectTo(QObject *link, TuMoMatchGroupEdit *editor)
{
    auto *live = qobject_cast<CycleballLive *>(link);
    if (!live || !editor)
        return;
    // qOverload picks the (int, QString, resultType) overload of the editor's overloaded
    // resultInput slot.
    QObject::connect(live, &CycleballLive::resultReceived, editor,
                     qOverload<int, QString, TuMoMatch::resultType>(&TuMoMatchGroupEdit::resultInput));
    QObject::connect(live, &CycleballLive::bothLost, editor, &TuMoMatchGroupEdit::bothLost);
    QObject::connect(editor, &TuMoMatchGroupEdit::forwardResult, live,
                     qOverload<const TuMoMatch &>(&CycleballLive::sendResult));
}

bool start(QObject *link, TuMoMatchGroup *group)
{
    auto *live = qobject_cast<CycleballLive *>(link);
    return live && live->start(group);
}

void release(QObject *link)
{
    WebWait::release(link);
}

} // namespace cycleballlink
