/*
 * Implements the address database on top of KesuDB. Opening a file checks its magic, then either
 * sets a new file up or adds whatever tables and columns are missing. Reads and writes of clubs,
 * persons, competitions and name-and-icon entries go to the record classes' own methods, while the
 * free names are handled here with raw SQL. Writes pass through the header's addRecord,
 * announceUpdate or removeRecord, so a changed or removed signal is emitted only after the
 * record's statement succeeded, and a failure leaves its reason in lastError. Portable texts turn
 * person and club IDs into names and back, and a name must match exactly one row to be accepted.
 */
#include "addressdb.h"

#include "texthelpers.h"

#include <QDebug>

namespace {
// The free-names table, whose SQL is built in this file rather than in a record class.
const char *const namesTable = "namen";
}

// joined starts false, so wasJoined reports no join before the first joinSportler.
AddressDB::AddressDB()
    : joined(false)
{
    requiredMagic = addressMagic;
    // Registers NameIcon with Qt's meta-type system, which its signals need when they carry the
    // whole entry through queued connections.
    qRegisterMetaType<NameIcon>();
}

AddressDB::~AddressDB() = default;

bool AddressDB::checkType()
{
    // A file with magic -1 and no tables counts as new and is set up. Whether that worked is
    // judged by the magic test that follows.
    if (magic() == -1 && tables().isEmpty()) {
        qDebug("this is a new Database, setting up for usage ...");
        setUpAddressFile();
    }
    // New and older address files alike are brought up to date by this class's createTables; the
    // qualified call keeps a derived override from running here.
    if (magic() == addressMagic)
        return AddressDB::createTables();

    // Any other magic ends here: both password checks run with no password, then the wrong-type
    // error is recorded, logged, and false returned.
    checkReadPassword(nullptr);
    checkWritePassword(nullptr);
    setLastError(ErrorWrongType);
    qDebug().noquote() << lastErrorText();
    return false;
}

bool AddressDB::setUpAddressFile()
{
    // One transaction covers the whole set-up; when it cannot start, nothing is written.
    KesuTransaction transaction(this);
    if (!transaction.isActive())
        return false;
    bool ok = setMagic(addressMagic);
    // Both tables are tried, so that the log tells every reason.
    ok = Club::createTable(this) && ok;
    ok = Athlete::createTable(this) && ok;
    // The remaining tables are made only when everything so far succeeded, because && stops at the
    // first false.
    ok = ok && AddressDB::createTables();
    if (!ok) {
        // Leaves the file as empty as it came: no descriptor, no half of the tables.
        transaction.rollback();
        return false;
    }
    // Success also depends on the commit.
    return transaction.commit();
}

bool AddressDB::createTables()
{
    // A locked file is never changed.
    if (!isOpen() || isReadLocked() || isWriteLocked())
        return true;
    // The names table is created when it is missing, with an ID that SQLite numbers itself.
    if (!hasTable(QLatin1String(namesTable))) {
        qDebug("ADD TABLE namen");
        if (!exec(QStringLiteral("CREATE TABLE %1 ( ID INTEGER PRIMARY KEY,NAME VARCHAR );").arg(QLatin1String(namesTable))))
            return false;
    }
    // A missing competition table is created and then passed through alterTable; a failure of
    // either stops the upgrade.
    if (!hasTable(QLatin1String(Competition::tableName()))) {
        qDebug("ADD TABLE wettkampf");
        if (!Competition::createTable(this) || !Competition::alterTable(this))
            return false;
    }
    // The club and person tables are checked for missing columns on every call that gets this far,
    // so an existing file receives later columns too.
    if (!Club::alterTable(this))
        return false;
    return Athlete::alterTable(this);
}

bool AddressDB::removeById(int id, bool (*remove)(KesuDB *, int))
{
    // An ID below 1 names no row; the error is set and the record class is never called.
    if (id < 1) {
        setLastError(ErrorInvalidIndex);
        return false;
    }
    // remove is a record class's static removal, such as Athlete::remove or Competition::remove.
    return remove(this, id);
}

int AddressDB::keptOfJoin(int a, int b, int *removed)
{
    // Example: a=7, b=3 gives joined, removed=7 and keeps 3; a=5, b=0 gives no join and removed=0,
    // and keeps 5.
    joined = a != b && a != 0 && b != 0;
    *removed = joined ? qMax(a, b) : 0;
    if (joined)
        return qMin(a, b);
    // Without a join the non-zero ID stays, for example a=0, b=4 keeps 4. Equal IDs keep that ID,
    // and two zeros give 0.
    return a == b || b == 0 ? a : b;
}

void AddressDB::setUpdateError(const char *operation, int recordError)
{
    // A record error code other than ErrorOk wins; ErrorOk means the failure came from the
    // database itself.
    const QString reason = recordError != ErrorOk ? errorText(recordError) : lastErrorText();
    setLastError(QLatin1String(operation) + QStringLiteral("(): ") + reason);
}

// Free names ---------------------------------------------------------------------------

int AddressDB::addName(NameEntry &entry)
{
    entry.setId(0);
    // ID NULL lets SQLite assign the next row ID. insert returns it, or -1 on failure, and that
    // value is stored in the entry as it is.
    const int id = insert(QStringLiteral("INSERT OR REPLACE INTO %1 ( ID, NAME ) VALUES ( NULL, ? );")
                              .arg(QLatin1String(namesTable)),
                          {entry.name()});
    entry.setId(id);
    if (id != -1)
        emit signalNameChanged(id);
    return id;
}

bool AddressDB::updateName(NameEntry &entry)
{
    // An ID below 1 names no stored row, so nothing is written.
    if (entry.id() < 1) {
        setUpdateError("updateName", ErrorInvalidIndex);
        return false;
    }
    // INSERT OR REPLACE with the given ID overwrites that row, or creates it when the ID is not
    // present.
    if (!exec(QStringLiteral("INSERT OR REPLACE INTO %1 ( ID, NAME ) VALUES ( ?, ? );").arg(QLatin1String(namesTable)),
              {entry.id(), entry.name()})) {
        // ErrorOk makes setUpdateError use the database's own error text.
        setUpdateError("updateName", ErrorOk);
        return false;
    }
    emit signalNameChanged(entry.id());
    return true;
}

bool AddressDB::removeName(int id)
{
    if (!exec(QStringLiteral("DELETE FROM %1 WHERE ID = ?;").arg(QLatin1String(namesTable)), {id}))
        return false;
    emit signalNameRemoved(id);
    return true;
}

bool AddressDB::getNamen(QList<NameEntry> &out)
{
    // out is cleared first and again on failure, so the caller never sees a partial list.
    out.clear();
    // Column 0 is the ID and column 1 the name; rows come sorted by name.
    if (!queryRows(QStringLiteral("SELECT ID, NAME FROM %1  ORDER BY NAME;").arg(QLatin1String(namesTable)), {},
                   [&out](const KesuRow &row) { out << NameEntry(row.text(1), row.toInt(0)); })) {
        qDebug().noquote() << "getNamen failed: " << lastErrorText();
        out.clear();
        return false;
    }
    return true;
}

// Clubs -----------------------------------------------------------------------------

int AddressDB::addVerein(Club &club)
{
    // The club inserts itself; the changed signal follows only when the returned ID is not -1.
    return addRecord(club, [this](int id) { emit signalVereinChanged(id); });
}

bool AddressDB::updateVerein(Club &club)
{
    // The club's own update runs first. Its error code is passed on only for an ID below 1;
    // otherwise the database's message explains the failure.
    const bool updated = club.update(this);
    return announceUpdate(updated, "updateVerein", club.id() < 1 ? club.lastError() : int(ErrorOk),
                          [this, &club] { emit signalVereinChanged(club.id()); });
}

bool AddressDB::getVereine(KesuDBList<Club> &out, const Club *filter, int order)
{
    return Club::select(this, out, filter, order);
}

bool AddressDB::getVerein(Club &out, int id)
{
    return Club::selectById(this, out, id);
}

bool AddressDB::removeVerein(int id)
{
    // IDs below 1 are refused before any transaction is opened.
    if (id < 1) {
        setLastError(ErrorInvalidIndex);
        return false;
    }
    // The check and the removal as one, so that no person can join the club in between.
    KesuTransaction transaction(this);
    if (!transaction.isActive())
        return false;
    // COUNT(*) yields one row with one value. QList::value returns a default for a missing row or
    // value, so an empty result is never indexed out of range.
    KesuDBResult members;
    if (!query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Verein = ?;").arg(QLatin1String(Athlete::tableName())),
               {id}, &members))
        return false;
    if (stringToInt(members.rows.value(0).value(0)) > 0) {
        // The German message says that persons are still assigned to the club.
        setLastError(tr("Dem Verein sind noch Sportler zugeordnet!"));
        return false;
    }
    // The signal waits for the commit, so listeners never hear of a removal that was not stored.
    if (!Club::remove(this, id) || !transaction.commit())
        return false;
    emit signalVereinRemoved(id);
    return true;
}

bool AddressDB::removeAllVereine()
{
    KesuDBResult persons;
    // Any stored person at all blocks the removal of every club, whatever club that person belongs
    // to.
    if (!query(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(QLatin1String(Athlete::tableName())), &persons))
        return false;
    if (stringToInt(persons.rows.value(0).value(0)) > 0) {
        setLastError(tr("Dem Verein sind noch Sportler zugeordnet!"));
        return false;
    }
    if (!Club::removeAll(this))
        return false;
    // 0 is sent as the ID, since no single club was removed.
    emit signalVereinRemoved(0);
    return true;
}

// Persons ---------------------------------------------------------------------------

int AddressDB::addAthlete(Athlete &person)
{
    // Same pattern as addVerein, with the person's changed signal.
    return addRecord(person, [this](int id) { emit signalSportlerChanged(id); });
}

bool AddressDB::updateAthlete(Athlete &person)
{
    const bool updated = person.update(this);
    return announceUpdate(updated, "updateAthlete", person.id() < 1 ? person.lastError() : int(ErrorOk),
                          [this, &person] { emit signalSportlerChanged(person.id()); });
}

bool AddressDB::getAthletes(KesuDBList<Athlete> &out, const Athlete *filter, int order)
{
    // The role bit becomes a LIKE condition on the stored role letters inside Athlete::select.
    return Athlete::select(this, out, filter, Athlete::RoleAthlete, order);
}

bool AddressDB::getCommissaires(KesuDBList<Athlete> &out, const Athlete *filter, int order)
{
    return Athlete::select(this, out, filter, Athlete::RoleCommissaire, order);
}

bool AddressDB::getResponsibles(KesuDBList<Athlete> &out, const Athlete *filter, int order)
{
    return Athlete::select(this, out, filter, Athlete::RoleResponsible, order);
}

bool AddressDB::getPersons(KesuDBList<Athlete> &out, const Athlete *filter, int order)
{
    // Role 0 adds no role condition, so persons of every role match.
    return Athlete::select(this, out, filter, 0, order);
}

bool AddressDB::getAthlete(Athlete &out, int id)
{
    return Athlete::selectById(this, out, id);
}

bool AddressDB::getExpandedAthlete(ExpandedAthlete &out, int id)
{
    if (!getAthlete(out, id))
        return false;
    // The club is looked up by the person's club ID. When it is missing, the club fields are
    // cleared and false is returned, although out already holds the person.
    Club club;
    const bool found = getVerein(club, out.clubId());
    out.setClubName(found ? club.name() : QString());
    out.setClubFederation(found ? club.federation() : QString());
    return found;
}

bool AddressDB::getPerson(Athlete &out, int id)
{
    // Positive IDs are persons. 0 names nothing, and out stays untouched.
    if (id > 0)
        return getAthlete(out, id);
    if (id == 0)
        return false;
    // A negative ID names a club's contact person: -12 reads club 12, copies its contact, adds
    // RoleContact and sets the club's ID and nation.
    Club club;
    const bool found = getVerein(club, clubOfReference(id));
    // out is overwritten even when the club is not found; it then takes the contact of an empty
    // Club, and false is returned.
    out = club.contact();
    out.setAttributeBits(out.attributes() | Athlete::RoleContact);
    out.setClubId(club.id());
    out.setNation(club.nation());
    return found;
}

bool AddressDB::removeSportler(int id)
{
    // removeById refuses IDs below 1; the removed signal follows only when Athlete::remove
    // succeeds.
    return removeRecord(id, Athlete::remove, [this](int removed) { emit signalSportlerRemoved(removed); });
}

int AddressDB::joinSportler(int a, int b)
{
    int removed;
    // keptOfJoin also sets the member joined, which is tested next.
    const int kept = keptOfJoin(a, b, &removed);
    if (joined) {
        qDebug("doing joinSportler removing ID=%d", removed);
        removeSportler(removed);
    }
    qDebug("Sportler %d + %d joined to ID=%d", a, b, kept);
    return kept;
}

// Competitions register ---------------------------------------------------------------

int AddressDB::addCompetition(Competition &competition)
{
    return addRecord(competition, [this](int id) { emit signalWettkampfChanged(id); });
}

bool AddressDB::updateCompetition(Competition &competition)
{
    const bool updated = competition.update(this);
    // Same pattern as updateVerein; Competition's id and lastError are read as fields, not through
    // accessors.
    return announceUpdate(updated, "updateCompetition", competition.id < 1 ? competition.lastError : int(ErrorOk),
                          [this, &competition] { emit signalWettkampfChanged(competition.id); });
}

bool AddressDB::getCompetitions(QList<Competition> &out, const Competition *filter)
{
    return Competition::select(this, out, filter);
}

bool AddressDB::getCompetition(Competition &out, int id)
{
    return Competition::selectById(this, out, id);
}

bool AddressDB::removeWettkampf(int id)
{
    return removeRecord(id, Competition::remove, [this](int removed) { emit signalWettkampfRemoved(removed); });
}

// Name-and-icon entries ----------------------------------------------------------------

int AddressDB::addNameIcon(NameIcon &item)
{
    // The ID handed to the callback is unused, because the signal carries the whole entry.
    return addRecord(item, [this, &item](int) { emit signalNameIconChanged(item); });
}

bool AddressDB::updateNameIcon(NameIcon &item)
{
    // Unlike the other updates, the ID is checked before update() runs, and the message carries no
    // error code.
    if (item.id() < 1) {
        setLastError(QStringLiteral("updateNameIcon(): failed"));
        return false;
    }
    const bool updated = item.update(this);
    // ErrorOk means the reason for a failed update comes from the database.
    return announceUpdate(updated, "updateNameIcon", ErrorOk, [this, &item] { emit signalNameIconChanged(item); });
}

bool AddressDB::removeNameIcon(NameIcon &item)
{
    // The copy is taken before remove(), which clears the caller's entry, so the signal still
    // carries the removed entry's data.
    const NameIcon removed = item;
    if (item.id() < 1) {
        setLastError(ErrorInvalidIndex);
        return false;
    }
    if (!item.remove(this))
        return false;
    emit signalNameIconRemoved(removed);
    return true;
}

bool AddressDB::removeNameIcon(const NameIcon &item)
{
    // The copy lets the const overload reuse the overload that clears its argument.
    NameIcon copy = item;
    return removeNameIcon(copy);
}

// Texts -------------------------------------------------------------------------------

QString AddressDB::labelText(int number)
{
    // The cases follow the Label enum in the header; each text goes through tr for translation.
    switch (number) {
    case 0: return tr("Anprechpartner:");
    case 1: return tr("Fachwart:");
    case 2: return tr("Str.:");
    case 3: return tr("PLZ:");
    case 4: return tr("Ort:");
    case 5: return tr("Tel.:");
    case 6: return tr("Fax.:");
    case 7: return tr("Email:");
    case 8: return tr("Starter");
    case 9: return tr("Nachname:");
    case 10: return tr("Vorname:");
    case 11: return tr("geboren:");
    case 12: return tr("m");
    case 13: return tr("w");
    case 14: return tr("Sportler");
    case 15: return tr("Jahrgang");
    case 16: return tr("Name");
    case 17: return tr("Nation");
    default: return QStringLiteral("???");
    }
}

QString AddressDB::portablePerson(int id)
{
    Athlete person;
    // For an ID below 1 no person is read; portableText then ignores the empty name and finds the
    // club from the ID.
    if (id >= 1)
        getAthlete(person, id);
    return portableText(id, person.formattedName(1), person.clubId());
}

int AddressDB::personFromPortable(const QString &text)
{
    // KeepEmptyParts turns "|Club" into two parts, so an empty name is refused below instead of
    // being read as a bare club.
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts);
    int clubId;
    if (!clubFromPortable(parts, &clubId))
        return 0;
    // One part names a club only: "Club" found with ID 12 gives -12.
    if (parts.size() == 1)
        return -clubId;

    // The name part fills the filter's first and family names. At least one must be non-empty, or
    // any person of the club would match.
    Athlete personFilter;
    personFilter.setFullName(parts.first());
    if (personFilter.firstName().isEmpty() && personFilter.familyName().isEmpty())
        return 0;
    // The club ID limits the search to persons of that club.
    personFilter.setClubId(clubId);
    KesuDBList<Athlete> persons;
    // A damaged row may be the one named, or make the name one of two.
    if (!readWhole([&] { return getPersons(persons, &personFilter); }) || persons.size() != 1)
        return 0;
    return persons.first().id();
}

QString AddressDB::portableText(int id, const QString &name, int clubId)
{
    QString text;
    // Example: a person found with the name "Name" in a club named "Club" gives "Name|Club"; id -3
    // gives the name of club 3 alone.
    if (id >= 1)
        text = name + QLatin1Char('|');
    else
        clubId = clubOfReference(id);
    Club club;
    // A club that is not found leaves its part empty, for example "Name|" for a person.
    if (getVerein(club, clubId))
        text += club.name();
    return text;
}

bool AddressDB::clubFromPortable(const QStringList &parts, int *clubId)
{
    // One part is a club, and two are a person and a club. Any other count, such as a text with
    // two bars, is refused.
    if (parts.size() != 1 && parts.size() != 2)
        return false;
    // An empty name would be no condition at all and find whatever club happens to be
    // alone.
    Club clubFilter;
    clubFilter.setName(parts.last());
    if (clubFilter.name().isEmpty())
        return false;
    KesuDBList<Club> clubs;
    // A club row under an ID below 1 is damaged: minus its ID would name no club. So is a
    // row that cannot be read, which may be the one named or make the name one of two.
    if (!readWhole([&] { return getVereine(clubs, &clubFilter); }) || clubs.size() != 1 || clubs.first().id() < 1)
        return false;
    *clubId = clubs.first().id();
    return true;
}
