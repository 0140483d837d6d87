#ifndef CYCLEBALLLINK_H
#define CYCLEBALLLINK_H

class QObject;
class QWidget;
class TuMoMatchGroup;
class TuMoMatchGroupEdit;

// The match group editor's live link to the outside results service, kept in one place:
// making the link, wiring it to the editor and starting it for a group; the link itself
// is the results service's live client.
namespace cycleballlink {

// A new link without parent (the editor deletes it); `dialogParent` parents its dialogs.
QObject *create(QWidget *dialogParent);
// The link's downloaded results and both-lost marks to the editor, the editor's
// forwarded results to the link.
void connectTo(QObject *link, TuMoMatchGroupEdit *editor);
// Looks the group up in its competition and starts the exchange; false on failure or
// cancel, after the link's own messages. It waits for the service and asks the user
// meanwhile: the link may be released and the editor (with `group`) closed before it
// returns false.
bool start(QObject *link, TuMoMatchGroup *group);
// Removes a link: at once, or, while it waits, once its waits have ended (as cancelled).
void release(QObject *link);

} // namespace cycleballlink

#endif // CYCLEBALLLINK_H
