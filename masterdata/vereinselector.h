#ifndef VEREINSELECTOR_H
#define VEREINSELECTOR_H

#include "club.h"
#include "kesudblist.h"
#include "kesudbselector.h"

class AddressDB;

// The drop-down through which a window chooses one club of the register: every club by
// name, optionally behind an empty entry that stands for no club. It reports every
// selection as a club ID and hands out the chosen club's whole record. It follows the
// register's club signals one club at a time, and keeps the chosen club chosen when that
// club is renamed elsewhere; only a removed club's place goes to the first entry.
class VereinSelector : public KesuDBSelector
{
    Q_OBJECT

public:
    // `db` is not owned and must outlive the selector.
    VereinSelector(QWidget *parent, AddressDB *db, bool withEmpty);
    ~VereinSelector() override;

    // Selects the club of that ID (an unknown ID keeps the selection) and reports the
    // club then chosen, so that a listener always hears the current club at least once.
    void setCurrentVerein(int id);
    // The chosen club; an empty club with ID 0 for the empty entry or no choice. Valid
    // until the next change of the register's clubs.
    const Club &currentVerein();
    // The clubs offered, by name.
    const KesuDBList<Club> &clubs() const { return loaded; }

signals:
    void vereinSelected(int ID);

public slots:
    void selectionChanged(const KesuDBString *entry);
    // Reads every club again.
    void initSelection();

private slots:
    void clubChanged(int id);
    void clubRemoved(int id);

private:
    // Refills the entries from the loaded clubs and selects the club of `id`, or the
    // first entry when it is gone; reports the selection once.
    void refill(int id);
    void sortLoaded();

    AddressDB *db;
    KesuDBList<Club> loaded;
    bool withEmpty;
};

#endif // VEREINSELECTOR_H
