/*
 * Shows one tree row per venue, either of every club or of the one club set by setSingleClub, with
 * the club's name and federation looked up for each row. fillList clears the tree and reads all
 * venues again, and addItem builds a single row and applies the club filter. updateItem replaces
 * just the row of one venue whenever the database reports a change or a removal. New, copied and
 * opened venues go to the venue editor, and deletion goes to the database, whose error text is
 * shown when it refuses.
 */
#include "tumolocationlisting.h"

#include "club.h"
#include "kesuicon.h"
#include "kesulistingitem.h"
#include "prompter.h"
#include "texthelpers.h"
#include "tumodb.h"
#include "tumolocationedit.h"

#include <QTreeWidget>

TuMoLocationListing::TuMoLocationListing(QWidget *parent, TuMoDB *db)
    : KesuDBListing(parent, db), tumoDb(db), club(0)
{
    tree->setRootIsDecorated(false);
    // The columns first: columns added later would move the sort column along.
    setUpList(ColumnCount, ClubColumn, {ClubColumn, NameColumn});
    if (db) {
        connect(db, &TuMoDB::signalLocationChanged, this, &TuMoLocationListing::updateItem);
        connect(db, &TuMoDB::signalLocationRemoved, this, &TuMoLocationListing::updateItem);
    }
}

TuMoLocationListing::~TuMoLocationListing() = default;

QString TuMoLocationListing::title()
{
    return tr("Spielstätten");
}

QIcon TuMoLocationListing::icon()
{
    return kesuIcon(KesuIconHome);
}

void TuMoLocationListing::initList()
{
    tree->setHeaderLabels({tr("Verein"), tr("Verband"), tr("Ort"), tr("Hallenname")});
    fillList();
    KesuDBListing::initList();
}

void TuMoLocationListing::fillList()
{
    tree->clear();
    KesuDBList<TuMoLocationData> venues;
    // With no database, or when reading fails, the tree stays empty.
    if (!tumoDb || !tumoDb->getLocations(venues))
        return;
    // Sorting is off while rows are added, so the tree is sorted once at the end and not after
    // each insertion.
    tree->setSortingEnabled(false);
    for (const TuMoLocationData &venue : qAsConst(venues))
        addItem(venue);
    tree->setSortingEnabled(true);
}

QTreeWidgetItem *TuMoLocationListing::addItem(const TuMoLocationData &venue)
{
    // A club below 1 means no filter. A venue of another club gets no row, and nullptr goes back
    // to the caller.
    if (club >= 1 && venue.club() != club)
        return nullptr;
    Club owner;
    // An unreadable owning club still gives a row, with empty club and federation cells.
    if (!tumoDb->getVerein(owner, venue.club()))
        owner.clear();
    QTreeWidgetItem *row = new KesuListingItem({owner.name(), owner.federation(), venue.city(), venue.name()});
    row->setCheckState(ClubColumn, Qt::Unchecked);
    // The venue's ID is stored under Qt::UserRole in the club column, next to the row's check box.
    row->setData(ClubColumn, Qt::UserRole, venue.id());
    tree->addTopLevelItem(row);
    return row;
}

void TuMoLocationListing::updateItem(int ID)
{
    qDebug("TuMoLocationListing::updateItem %d", ID);
    QTreeWidgetItem *old = findItem(ID);
    TuMoLocationData venue;
    // A removed venue is not found, so replaceRow gets nullptr. A changed venue outside the club
    // filter also gets nullptr from addItem.
    const bool found = tumoDb && tumoDb->getLocation(venue, ID);
    replaceRow(old, found ? addItem(venue) : nullptr);
}

void TuMoLocationListing::setSingleClub(int ID)
{
    club = ID;
    fillList();
    itemClicked();
}

void TuMoLocationListing::neu()
{
    // ID 0 without copy opens the editor for a new venue.
    openEntry(0, false);
}

KesuDialog *TuMoLocationListing::openEntry(int id, bool copy)
{
    return TuMoLocationEdit::open(tumoDb, id, copy);
}

void TuMoLocationListing::deleteEntry(int id)
{
    // Success, or having no database, ends here silently. The warning's title falls back to the
    // top-level window's title when the listing has none.
    if (!tumoDb || tumoDb->removeLocation(id))
        return;
    const QString title = windowTitle().isEmpty() ? window()->windowTitle() : windowTitle();
    Prompter::instance()->message(this, QMessageBox::Warning, title,
                                  plainMessageText(tr("Löschen nicht möglich:\n") + tumoDb->lastErrorText()),
                                  QMessageBox::Ok, QMessageBox::Ok);
}
