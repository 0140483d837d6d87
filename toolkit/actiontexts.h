#ifndef ACTIONTEXTS_H
#define ACTIONTEXTS_H

#include <QList>
#include <QString>

class QAction;

// The action-text table: every menu entry and many buttons carry a number (the action
// ID, kept in QAction::data()), and this table turns the number into its German text,
// translated at the moment of the call. The main-window frame's actionText() reads it;
// the re-labelling after a language change walks the entries and asks it again.
using KesuActionId = int;

class ActionTexts
{
public:
    // The text of the ID, translated now; "unknown id" for a number outside the table.
    static QString text(int id);
    // Every ID of the table, ascending.
    static QList<int> ids();
    // Gives every action that carries a valid ID and is not a separator the table's text
    // for it; actions without an ID keep their text.
    static void relabel(const QList<QAction *> &actions);
};

#endif // ACTIONTEXTS_H
