#ifndef ACTIONTEXTLIST_H
#define ACTIONTEXTLIST_H

#include <QAction>
#include <QStringList>

// The texts of a menu's entries as a user reads them, "--" for a separator.
inline QStringList actionTextList(const QList<QAction *> &actions)
{
    QStringList result;
    for (QAction *action : actions)
        result << (action->isSeparator() ? QStringLiteral("--") : action->text());
    return result;
}

#endif // ACTIONTEXTLIST_H
