#include "sportlerlisting.h"

#include "addressdb.h"
#include "athlete.h"
#include "kesuicon.h"
#include "kesulistingitem.h"
#include "prompter.h"
#include "wertungsbogen.h"
#include "sportleredit.h"
#include "texthelpers.h"
#include "touchinput.h"

#include <QTreeWidget>

#include <algorithm>

namespace {

QString roleMark(bool on)
{
    static const QString mark = QStringLiteral(" *");
    return on ? mark : QString();
}

} // namespace

SportlerListing::SportlerListing(QWidget *parent, AddressDB *db)
    : KesuDBListing(parent, db), singleVerein(0), clubNamesRead(false)
{
    // The columns first: columns added later would move the sort column along.
    tree->setColumnCount(ColumnCount);
    tree->sortByColumn(NameColumn, Qt::AscendingOrder);
    // Every row is one line of text: the tree need not ask each of many thousand rows for
    // its height to place the current one.
    tree->setUniformRowHeights(true);
    setNameColumns({NameColumn, ClubColumn});
    initList();
    if (db) {
        connect(db, &AddressDB::signalSportlerChanged, this, &SportlerListing::updateItem);
        connect(db, &AddressDB::signalSportlerRemoved, this, &SportlerListing::updateItem);
        connect(db, &AddressDB::signalSportlerRemoved, this, &KesuDBListing::itemClicked);
        connect(db, &AddressDB::signalVereinChanged, this, &SportlerListing::vereinChanged);
        connect(db, &AddressDB::signalVereinRemoved, this, &SportlerListing::vereinChanged);
    }
}

SportlerListing::~SportlerListing()
{
    forgetRows();
}

QString SportlerListing::title()
{
    return tr("Personen");
}

QIcon SportlerListing::icon()
{
    return kesuIcon(KesuIconHead);
}

void SportlerListing::initList()
{
    QTreeWidgetItem *header = tree->headerItem();
    header->setText(UciColumn, Wertungsbogen::text(Wertungsbogen::SheetUciId));
    header->setText(NameColumn, AddressDB::labelText(AddressDB::LabelName));
    header->setText(BirthdayColumn, AddressDB::labelText(AddressDB::LabelBirthYear));
    header->setText(ClubColumn, Wertungsbogen::text(Wertungsbogen::SheetClub));
    header->setText(NationColumn, AddressDB::labelText(AddressDB::LabelNation));
    // The role columns show their icon alone.
    header->setText(AthleteColumn, QString());
    header->setIcon(AthleteColumn, kesuIcon(KesuIconCyclist));
    header->setText(CommissaireColumn, QString());
    header->setIcon(CommissaireColumn, kesuIcon(KesuIconWhistle));
    header->setText(ResponsibleColumn, QString());
    header->setIcon(ResponsibleColumn, kesuIcon(KesuIconManSuit));
    header->setSizeHint(ResponsibleColumn, TouchInput::globalStrut());
    fillList();
    KesuDBListing::initList();
}

void SportlerListing::keepRow(int id, QTreeWidgetItem *item, int club)
{
    rows.insert(id, {item, club});
    personsOfClub.insert(club, id);
}

QTreeWidgetItem *SportlerListing::takeRow(int id)
{
    if (!rows.contains(id))
        return nullptr;
    const Row row = rows.take(id);
    personsOfClub.remove(row.club, id);
    return row.item;
}

void SportlerListing::forgetRows()
{
    // The tree deletes the rows it shows; the others are the listing's.
    for (const Row &row : qAsConst(rows)) {
        if (!row.item->treeWidget())
            delete row.item;
    }
    rows.clear();
    personsOfClub.clear();
}

void SportlerListing::fillList()
{
    forgetRows();
    tree->clear();
    if (!db)
        return;
    // Every person, also while the list is narrowed to a club: the filter then only
    // chooses among the rows.
    KesuDBList<Athlete> persons;
    db->getPersons(persons);
    // The club names are read once, not once per person.
    if (!clubNamesRead) {
        KesuDBList<Club> clubs;
        clubNamesRead = db->getVereine(clubs);
        for (const Club &club : qAsConst(clubs))
            clubNames.insert(club.id(), club.name());
    }
    for (const Athlete &person : qAsConst(persons))
        keepRow(person.id(), makeRow(person), person.clubId());
    showRows();
}

void SportlerListing::showRows()
{
    tree->invisibleRootItem()->takeChildren();
    QList<QTreeWidgetItem *> shown;
    if (singleVerein == 0) {
        for (const Row &row : qAsConst(rows))
            shown.append(row.item);
    } else {
        // In the order of the IDs, as all rows are, so that equal names keep one order.
        QList<int> ids = personsOfClub.values(singleVerein);
        std::sort(ids.begin(), ids.end());
        for (int id : qAsConst(ids))
            shown.append(rows.value(id).item);
    }
    // Shown anew, a row is unticked, as a freshly made one.
    for (QTreeWidgetItem *row : qAsConst(shown)) {
        if (row->checkState(UciColumn) != Qt::Unchecked)
            row->setCheckState(UciColumn, Qt::Unchecked);
    }
    addRows(shown);
}

QString SportlerListing::clubName(int id)
{
    if (clubNamesRead)
        return clubNames.value(id);
    Club club;
    return db && db->getVerein(club, id) ? club.name() : QString();
}

QTreeWidgetItem *SportlerListing::makeRow(const Athlete &person)
{
    QTreeWidgetItem *row = new KesuListingItem({person.uciId(), person.name(), person.birthdayText(true),
                                                clubName(person.clubId()), person.nation(),
                                                roleMark(person.isAthlete()), roleMark(person.isCommissaire()),
                                                roleMark(person.isResponsible())},
                                               ItemType);
    row->setCheckState(UciColumn, Qt::Unchecked);
    row->setData(UciColumn, Qt::UserRole, person.id());
    row->setTextAlignment(BirthdayColumn, Qt::AlignCenter);
    return row;
}

QTreeWidgetItem *SportlerListing::createItem(const Athlete &person)
{
    return passesFilter(person.clubId()) ? makeRow(person) : nullptr;
}

void SportlerListing::updateItem(int ID)
{
    Athlete person;
    const bool found = db && db->getAthlete(person, ID);
    QTreeWidgetItem *old = takeRow(ID);
    QTreeWidgetItem *shown = nullptr;
    if (found) {
        // Also a person the filter leaves out gets a fresh row, ready for another filter.
        QTreeWidgetItem *row = makeRow(person);
        keepRow(ID, row, person.clubId());
        if (passesFilter(person.clubId()))
            shown = row;
    }
    replaceRow(old, shown);
}

void SportlerListing::vereinChanged(int ID)
{
    // Only the club column of that club's persons changes; their rows are rewritten in
    // place.
    Club club;
    const QString name = db && db->getVerein(club, ID) ? club.name() : QString();
    if (ID == 0) {
        // Every club was removed at once.
        clubNames.clear();
    } else if (name.isEmpty()) {
        clubNames.remove(ID);
    } else {
        clubNames.insert(ID, name);
    }
    const QList<int> members = personsOfClub.values(ID);
    for (int id : members) {
        QTreeWidgetItem *row = rows.value(id).item;
        if (row->text(ClubColumn) != name)
            row->setText(ClubColumn, name);
    }
}

void SportlerListing::setSingleVerein(int ID)
{
    // A club selector reports its club again after every change of any club; the list
    // stays as it is then.
    if (ID == singleVerein)
        return;
    singleVerein = ID;
    showRows();
    itemClicked();
}

void SportlerListing::neu()
{
    openEntry(0, false);
}

KesuDialog *SportlerListing::openEntry(int id, bool copy)
{
    return SportlerEdit::open(db, 0, id, copy, singleVerein);
}

void SportlerListing::deleteEntry(int id)
{
    if (db->removeSportler(id))
        return;
    const QString title = windowTitle().isEmpty() ? window()->windowTitle() : windowTitle();
    Prompter::instance()->message(this, QMessageBox::Warning, title,
                                  plainMessageText(tr("Löschen nicht möglich:\n") + db->lastErrorText()),
                                  QMessageBox::Ok, QMessageBox::Ok);
}
