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

namespace {

const int clubIdRole = Qt::UserRole + 1;

QString roleMark(bool on)
{
    return on ? QStringLiteral(" *") : QString();
}

} // namespace

SportlerListing::SportlerListing(QWidget *parent, AddressDB *db)
    : KesuDBListing(parent, db), singleVerein(0), clubNamesRead(false)
{
    // The columns first: columns added later would move the sort column along.
    tree->setColumnCount(ColumnCount);
    tree->sortByColumn(NameColumn, Qt::AscendingOrder);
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
    header->setText(UciColumn, Wertungsbogen::text(4));
    header->setText(NameColumn, AddressDB::labelText(16));
    header->setText(BirthdayColumn, AddressDB::labelText(15));
    header->setText(ClubColumn, Wertungsbogen::text(11));
    header->setText(NationColumn, AddressDB::labelText(17));
    // The role columns show their icon alone.
    header->setText(AthleteColumn, QString());
    header->setIcon(AthleteColumn, kesuIcon(78));
    header->setText(CommissaireColumn, QString());
    header->setIcon(CommissaireColumn, kesuIcon(79));
    header->setText(ResponsibleColumn, QString());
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
    // The club names are read once, not once per person.
    if (!clubNamesRead) {
        KesuDBList<Club> clubs;
        clubNamesRead = db->getVereine(clubs);
        for (const Club &club : qAsConst(clubs))
            clubNames.insert(club.id(), club.name());
    }
    QList<QTreeWidgetItem *> rows;
    rows.reserve(persons.size());
    for (const Athlete &person : qAsConst(persons)) {
        if (singleVerein == 0 || singleVerein == person.clubId())
            rows.append(createItem(person, rowTexts(person)));
    }
    // Sorted once, after all rows are in.
    tree->setSortingEnabled(false);
    tree->addTopLevelItems(rows);
    tree->setSortingEnabled(true);
}

QString SportlerListing::clubName(int id)
{
    if (clubNamesRead)
        return clubNames.value(id);
    Club club;
    return db && db->getVerein(club, id) ? club.name() : QString();
}

QStringList SportlerListing::rowTexts(const Athlete &person)
{
    return {person.uciId(),
            person.name(),
            person.birthdayText(true),
            clubName(person.clubId()),
            person.nation(),
            roleMark(person.isAthlete()),
            roleMark(person.isCommissaire()),
            roleMark(person.isResponsible())};
}

QTreeWidgetItem *SportlerListing::createItem(const Athlete &person)
{
    if (singleVerein != 0 && singleVerein != person.clubId())
        return nullptr;
    return createItem(person, rowTexts(person));
}

QTreeWidgetItem *SportlerListing::createItem(const Athlete &person, const QStringList &texts)
{
    QTreeWidgetItem *row = new KesuListingItem(texts, ItemType);
    row->setCheckState(UciColumn, Qt::Unchecked);
    row->setData(UciColumn, Qt::UserRole, person.id());
    row->setTextAlignment(BirthdayColumn, Qt::AlignCenter);
    row->setData(ClubColumn, clubIdRole, person.clubId());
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
    if (ID == 0) {
        // Every club was removed at once.
        clubNames.clear();
    } else if (name.isEmpty()) {
        clubNames.remove(ID);
    } else {
        clubNames.insert(ID, name);
    }
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *row = tree->topLevelItem(i);
        if (row->data(ClubColumn, clubIdRole).toInt() == ID && row->text(ClubColumn) != name)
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
