/*
 * Keeps its own sorted copy of the register's clubs and rebuilds the combo entries from that copy.
 * The chosen club is tracked by ID, not by name. initSelection reads every club, while the
 * register's change and removal signals patch the copy one club at a time. Each path records the
 * shown ID before refill, so the same club stays chosen across renames and re-sorting.
 */
#include "vereinselector.h"

#include "addressdb.h"
#include "kesucombobox.h"
#include "nameorder.h"

#include <QSignalBlocker>

#include <algorithm>

VereinSelector::VereinSelector(QWidget *parent, AddressDB *db, bool withEmpty)
    : KesuDBSelector(parent, 0, -1), db(db), withEmpty(withEmpty)
{
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(this, &KesuDBSelector::entrySelected, this, &VereinSelector::selectionChanged);
    if (db) {
        connect(db, &AddressDB::signalVereinChanged, this, &VereinSelector::clubChanged);
        connect(db, &AddressDB::signalVereinRemoved, this, &VereinSelector::clubRemoved);
    }
    initSelection();
}

VereinSelector::~VereinSelector() = default;

void VereinSelector::initSelection()
{
    const int shown = currentID();
    loaded.clear();
    // A failed read leaves no clubs at all rather than a partial list.
    if (db && !db->getVereine(loaded, nullptr, Club::ByName))
        loaded.clear();
    sortLoaded();
    refill(shown);
}

void VereinSelector::clubChanged(int id)
{
    Club club;
    // A club that cannot be read any more is handled exactly like a removed one.
    if (!db || !db->getVerein(club, id)) {
        clubRemoved(id);
        return;
    }
    const int shown = currentID();
    // A known club is replaced in place and an unknown ID is appended as a new club; sortLoaded
    // then restores the name order either way.
    auto found = std::find_if(loaded.begin(), loaded.end(), [id](const Club &c) { return c.id() == id; });
    if (found != loaded.end())
        *found = club;
    else
        loaded.append(club);
    sortLoaded();
    refill(shown);
}

void VereinSelector::clubRemoved(int id)
{
    // The removal of every club at once is announced with ID 0.
    if (id == 0) {
        // ID 0 means every club went, so everything is read again instead of erasing club by club.
        initSelection();
        return;
    }
    const int shown = currentID();
    auto gone = std::remove_if(loaded.begin(), loaded.end(), [id](const Club &c) { return c.id() == id; });
    loaded.erase(gone, loaded.end());
    refill(shown);
}

void VereinSelector::sortLoaded()
{
    // Names as a reader orders them; equal names by ID.
    std::sort(loaded.begin(), loaded.end(), [](const Club &a, const Club &b) { return a.id() < b.id(); });
    sortByNames(loaded, [](const Club &club) { return QStringList{club.name()}; });
}

void VereinSelector::refill(int id)
{
    QList<KesuDBString> list;
    if (withEmpty)
        list.append(KesuDBString(QString(), 0));
    for (const Club &club : qAsConst(loaded))
        list.append(KesuDBString(club.name(), club.id()));
    {
        // The base would select by the name shown before; the club is chosen by ID below.
        const QSignalBlocker quiet(this);
        setList(list);
    }
    // Club names are long; none is cut off, however narrow the window.
    combo->setMinimumWidth(qMax(200, combo->sizeHint().width()));
    int index = -1;
    for (int i = 0; i < entries.size() && index < 0; ++i) {
        if (entries.at(i).id == id)
            index = i;
    }
    // When the remembered club is gone, the first entry takes over; with withEmpty that is the
    // empty entry, which stands for no club.
    if (index < 0 && !entries.isEmpty())
        index = 0;
    if (index >= 0)
        selectEntry(index);
    else
        selected(-1);
}

void VereinSelector::selectionChanged(const KesuDBString *entry)
{
    // A null entry is reported as club 0, the same ID as the empty entry.
    emit vereinSelected(entry ? entry->id : 0);
}

void VereinSelector::setCurrentVerein(int id)
{
    setCurrentID(id);
    emit vereinSelected(currentID());
}

const Club &VereinSelector::currentVerein()
{
    // The reference points into loaded, or at one static empty club that every selector shares for
    // the no-choice case.
    static const Club none;
    const int id = currentID();
    if (id != 0) {
        for (const Club &club : qAsConst(loaded)) {
            if (club.id() == id)
                return club;
        }
    }
    return none;
}
