#include "sportlerlisting.h"

#include "addressdb.h"
#include "athlete.h"
#include "kesuicon.h"
#include "prompter.h"
#include "sheetlabels.h"
#include "sportleredit.h"
#include "texthelpers.h"
#include "touchinput.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {

const int clubIdRole = Qt::UserRole + 1;

QString roleMark(bool on)
{
    return on ? QStringLiteral(" *") : QString();
}

} // namespace

SportlerListing::SportlerListing(QWidget *parent, AddressDB *db)
    : KesuDBListing(parent, db), singleVerein(0)
{
    initList();
    // Once the columns exist: adding columns would move the sort column along.
    tree->sortByColumn(NameColumn, Qt::AscendingOrder);
    if (db) {
        connect(db, &AddressDB::signalSportlerChanged, this, &SportlerListing::updateItem);
        connect(db, &AddressDB::signalSportlerRemoved, this, &SportlerListing::updateItem);
        connect(db, &AddressDB::signalSportlerRemoved, this, &KesuDBListing::itemClicked);
        connect(db, &AddressDB::signalVereinChanged, this, &SportlerListing::vereinChanged);
        connect(db, &AddressDB::signalVereinRemoved, this, &SportlerListing::vereinChanged);
    }
    for (int column = 0; column < ColumnCount; ++column)
        tree->resizeColumnToContents(column);
}

SportlerListing::~SportlerListing() = default;

QString SportlerListing::title()
{
    return tr("Personen");
}

QIcon SportlerListing::icon()
{
    return kesuIcon(77);
}

void SportlerListing::initList()
{
    QTreeWidgetItem *header = tree->headerItem();
    header->setText(UciColumn, sheetLabel(4));
    header->setText(NameColumn, AddressDB::labelText(16));
    header->setText(BirthdayColumn, AddressDB::labelText(15));
    header->setText(ClubColumn, sheetLabel(11));
    header->setText(NationColumn, AddressDB::labelText(17));
    header->setIcon(AthleteColumn, kesuIcon(78));
    header->setIcon(CommissaireColumn, kesuIcon(79));
    header->setIcon(ResponsibleColumn, kesuIcon(80));
    header->setSizeHint(ResponsibleColumn, TouchInput::globalStrut());
    fillList();
    KesuDBListing::initList();
}

void SportlerListing::fillList()
{
    tree->clear();
    if (!db)
        return;
    KesuDBList<Athlete> persons;
    if (singleVerein != 0) {
        Athlete filter;
        filter.setClubId(singleVerein);
        db->getPersons(persons, &filter);
    } else {
        db->getPersons(persons);
    }
    // The club names are read once for the whole tree, not once per person.
    KesuDBList<Club> clubs;
    if (db->getVereine(clubs)) {
        for (const Club &club : qAsConst(clubs))
            clubNames.insert(club.id(), club.name());
    }
    QList<QTreeWidgetItem *> rows;
    rows.reserve(persons.size());
    for (const Athlete &person : qAsConst(persons)) {
        if (QTreeWidgetItem *row = createItem(person))
            rows.append(row);
    }
    clubNames.clear();
    // Sorted once, after all rows are in.
    tree->setSortingEnabled(false);
    tree->addTopLevelItems(rows);
    tree->setSortingEnabled(true);
}

QString SportlerListing::clubName(int id)
{
    if (!clubNames.isEmpty())
        return clubNames.value(id);
    Club club;
    return db && db->getVerein(club, id) ? club.name() : QString();
}

QTreeWidgetItem *SportlerListing::createItem(const Athlete &person)
{
    if (singleVerein != 0 && singleVerein != person.clubId())
        return nullptr;
    QTreeWidgetItem *row = new QTreeWidgetItem(ItemType);
    row->setText(UciColumn, person.uciId());
    row->setCheckState(UciColumn, Qt::Unchecked);
    row->setData(UciColumn, Qt::UserRole, person.id());
    row->setText(NameColumn, person.name());
    row->setText(BirthdayColumn, person.birthdayText(true));
    row->setTextAlignment(BirthdayColumn, Qt::AlignCenter);
    row->setText(ClubColumn, clubName(person.clubId()));
    row->setData(ClubColumn, clubIdRole, person.clubId());
    row->setText(NationColumn, person.nation());
    row->setText(AthleteColumn, roleMark(person.isAthlete()));
    row->setText(CommissaireColumn, roleMark(person.isCommissaire()));
    row->setText(ResponsibleColumn, roleMark(person.isResponsible()));
    return row;
}

void SportlerListing::updateItem(int ID)
{
    Athlete person;
    const bool found = db && db->getAthlete(person, ID);
    QTreeWidgetItem *old = findItem(ID);
    QTreeWidgetItem *row = found ? createItem(person) : nullptr;
    if (row) {
        if (old)
            row->setCheckState(UciColumn, old->checkState(UciColumn));
        tree->addTopLevelItem(row);
    }
    delete old;
}

void SportlerListing::vereinChanged(int ID)
{
    // Only the club column of that club's persons changes; their rows are rewritten in
    // place.
    Club club;
    const QString name = db && db->getVerein(club, ID) ? club.name() : QString();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = tree->topLevelItem(i);
        if (row->data(ClubColumn, clubIdRole).toInt() == ID && row->text(ClubColumn) != name)
            row->setText(ClubColumn, name);
    }
}

void SportlerListing::setSingleVerein(int ID)
{
    singleVerein = ID;
    fillList();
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
