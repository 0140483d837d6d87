/*
 * Lists every club of the register in a sortable tree, one row per club with name, nation,
 * federation and a logo picture. Each row keeps its club's ID in the name cell. fillList builds
 * the whole list from one read of the register. updateItem reacts to a single club's change by
 * reading that club again and putting a fresh row in place of the old one, or dropping the row
 * when the club can no longer be read. Opening, copying and creating clubs go to the club editor,
 * and a failed delete is shown with the register's error text.
 */
#include "vereinlisting.h"

#include "addressdb.h"
#include "club.h"
#include "kesuicon.h"
#include "kesulistingitem.h"
#include "listingpictures.h"
#include "prompter.h"
#include "wertungsbogen.h"
#include "texthelpers.h"
#include "touchinput.h"
#include "vereinedit.h"

#include <QIcon>
#include <QTreeWidget>

VereinListing::VereinListing(QWidget *parent, AddressDB *db)
    : KesuDBListing(parent, db), logos(new ListingPictures(this, LogoColumn, "club logo"))
{
    // The columns first: columns added later would move the sort column along.
    tree->setColumnCount(ColumnCount);
    tree->sortByColumn(NameColumn, Qt::AscendingOrder);
    setNameColumns({NameColumn});
    initList();
    if (db) {
        connect(db, &AddressDB::signalVereinChanged, this, &VereinListing::updateItem);
        connect(db, &AddressDB::signalVereinRemoved, this, &VereinListing::updateItem);
        connect(db, &AddressDB::signalVereinRemoved, this, &KesuDBListing::itemClicked);
    }
}

VereinListing::~VereinListing() = default;

QString VereinListing::title()
{
    return tr("Vereine");
}

QIcon VereinListing::icon()
{
    return kesuIcon(KesuIconClub);
}

void VereinListing::initList()
{
    tree->setHeaderLabels({tr("Vereinsname"), AddressDB::labelText(AddressDB::LabelNation), Wertungsbogen::text(Wertungsbogen::SheetFederation), tr("Logo")});
    fillList();
    KesuDBListing::initList();
}

void VereinListing::fillList()
{
    tree->clear();
    // logos->begin() runs before any row is built, because each createItem hands its club's logo
    // to logos->show.
    logos->begin();
    KesuDBList<Club> clubs;
    // When there is no register or the read fails, the tree stays empty after the clear above.
    if (!db || !db->getVereine(clubs))
        return;
    QList<QTreeWidgetItem *> rows;
    for (const Club &club : qAsConst(clubs))
        rows.append(createItem(club));
    // Sorting is off while the rows go in, so they are not re-sorted one insert at a time;
    // switching it on again sorts once by the current sort column.
    tree->setSortingEnabled(false);
    tree->addTopLevelItems(rows);
    tree->setSortingEnabled(true);
}

QTreeWidgetItem *VereinListing::createItem(const Club &club)
{
    QTreeWidgetItem *row = new KesuListingItem({club.name(), club.nation(), club.federation(), QString()}, ItemType);
    row->setCheckState(NameColumn, Qt::Unchecked);
    // The club ID in the name cell's UserRole data is what links a row back to its club.
    row->setData(NameColumn, Qt::UserRole, club.id());
    logos->show(row, club.id(), club.logo());
    // A global strut taller than 10 pixels, as with touch input, makes the federation cell ask for
    // the strut's size, for example 48 pixels high, so rows are easier to hit; at 10 or less the
    // default row height stays.
    const QSize strut = TouchInput::globalStrut();
    if (strut.height() > 10)
        row->setSizeHint(FederationColumn, strut);
    return row;
}

QTreeWidgetItem *VereinListing::addItem(const Club &club)
{
    QTreeWidgetItem *row = createItem(club);
    tree->addTopLevelItem(row);
    return row;
}

void VereinListing::updateItem(int ID)
{
    // The removal of every club at once is announced with ID 0.
    if (ID == 0) {
        fillList();
        return;
    }
    Club club;
    // found is false both without a register and when the club is gone, for example after its
    // removal.
    const bool found = db && db->getVerein(club, ID);
    QTreeWidgetItem *old = findItem(ID);
    // The new row is added first and then takes the old row's place; with no new row the old one
    // just goes, and with no old row a newly stored club simply appears.
    replaceRow(old, found ? addItem(club) : nullptr);
}

void VereinListing::neu()
{
    openEntry(0, false);
}

KesuDialog *VereinListing::openEntry(int id, bool copy)
{
    return VereinEdit::open(db, 0, id, copy);
}

void VereinListing::deleteEntry(int id)
{
    // Nothing more is needed on success, since the removal signal connected in the constructor
    // updates the list.
    if (db->removeVerein(id))
        return;
    // The dialog title falls back to the enclosing window's title when the listing itself has
    // none.
    const QString title = windowTitle().isEmpty() ? window()->windowTitle() : windowTitle();
    Prompter::instance()->message(this, QMessageBox::Warning, title,
                                  plainMessageText(tr("Löschen nicht möglich:\n") + db->lastErrorText()),
                                  QMessageBox::Ok, QMessageBox::Ok);
}
