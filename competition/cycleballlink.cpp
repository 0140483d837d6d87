#include "cycleballlink.h"

#include "tumomatchgroupedit.h"

namespace cycleballlink {

QObject *create(QWidget *dialogParent)
{
    Q_UNUSED(dialogParent)
    return nullptr;
}

void connectTo(QObject *link, TuMoMatchGroupEdit *editor)
{
    if (!link || !editor)
        return;
    QObject::connect(link, SIGNAL(resultReceived(int, QString, TuMoMatch::resultType)), editor,
                     SLOT(resultInput(int, QString, TuMoMatch::resultType)));
    QObject::connect(link, SIGNAL(bothLost(int)), editor, SLOT(bothLost(int)));
    QObject::connect(editor, SIGNAL(forwardResult(TuMoMatch)), link, SLOT(sendResult(TuMoMatch)));
}

bool start(QObject *link, TuMoMatchGroup *group)
{
    Q_UNUSED(link)
    Q_UNUSED(group)
    return false;
}

} // namespace cycleballlink
