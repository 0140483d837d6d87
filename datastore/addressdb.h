#ifndef ADDRESSDB_H
#define ADDRESSDB_H

#include "athlete.h"
#include "club.h"
#include "competition.h"
#include "expandedathlete.h"
#include "kesudb.h"
#include "kesudblist.h"
#include "nameentry.h"
#include "nameicon.h"

#include <QList>
#include <QString>

#include <climits>

// The address database: a KesuDB that knows the register's tables and is the one door
// through which the program reads and writes clubs, persons, the competitions register,
// the name-and-icon entries and the free list of names. It recognises its files by the
// schema magic 940829, sets a new file up and upgrades an older one when it is opened,
// refuses removals that would leave persons without their club, and announces every
// successful write with one changed or removed signal. The application's database
// derives from it and sets its own tables up after the address tables.
class AddressDB : public KesuDB
{
    Q_OBJECT

public:
    static const int addressMagic = 940829;

    AddressDB();
    ~AddressDB() override;

    // Sets a new, empty file up as an address database and upgrades an address
    // database; locks and refuses any other file. A derived database calls it first
    // (qualified) to have the address tables in place.
    bool checkType() override;

    virtual bool removeVerein(int id);
    virtual bool removeSportler(int id);
    // Two records of one person become one: the smaller ID stays, the larger is removed
    // through removeSportler (whose refusal is not looked at). Returns the ID that stays.
    virtual int joinSportler(int a, int b);
    virtual bool removeWettkampf(int id);
    // Adds to an address database what older versions lack; changes nothing when the
    // file is complete or locked.
    virtual bool createTables();

    // Whether the last joinSportler was given two different IDs and tried a removal.
    bool wasJoined() const { return joined; }

    // Free names.
    int addName(NameEntry &entry);
    bool updateName(NameEntry &entry);
    bool removeName(int id);
    bool getNamen(QList<NameEntry> &out);

    // Clubs.
    int addVerein(Club &club);
    bool updateVerein(Club &club);
    bool getVereine(KesuDBList<Club> &out, const Club *filter = nullptr, int order = 0);
    bool getVerein(Club &out, int id);
    bool removeAllVereine();

    // Persons of one role: athletes (1), commissaires (2), responsible persons (4), all.
    int addAthlete(Athlete &person);
    bool updateAthlete(Athlete &person);
    bool getAthletes(KesuDBList<Athlete> &out, const Athlete *filter = nullptr, int order = 0);
    bool getCommissaires(KesuDBList<Athlete> &out, const Athlete *filter = nullptr, int order = 0);
    bool getResponsibles(KesuDBList<Athlete> &out, const Athlete *filter = nullptr, int order = 0);
    bool getPersons(KesuDBList<Athlete> &out, const Athlete *filter = nullptr, int order = 0);
    bool getAthlete(Athlete &out, int id);
    // The person with the name and federation of its club; false without the club.
    bool getExpandedAthlete(ExpandedAthlete &out, int id);
    // A person (id > 0) or the contact person of club -id (id < 0).
    bool getPerson(Athlete &out, int id);

    // A stored reference whose sign tells what it names (a person or venue above zero,
    // minus a club below; an age class taken strictly or loosely). The lowest int has no
    // opposite, which no ID can be, so as such a reference it names nothing: 0.
    static int signedReference(int stored) { return stored == INT_MIN ? 0 : stored; }
    // The club that a reference below zero names; 0 for any other.
    static int clubOfReference(int reference) { return reference < 0 ? -signedReference(reference) : 0; }

    // The competitions register.
    int addCompetition(Competition &competition);
    bool updateCompetition(Competition &competition);
    bool getCompetitions(QList<Competition> &out, const Competition *filter = nullptr);
    bool getCompetition(Competition &out, int id);

    // Entries of the name-and-icon tables; the signals carry the whole entry.
    int addNameIcon(NameIcon &item);
    bool updateNameIcon(NameIcon &item);
    // Clears the caller's entry when the row is deleted.
    bool removeNameIcon(NameIcon &item);
    bool removeNameIcon(const NameIcon &item);

    // The labels by name.
    enum Label {
        LabelContact = 0,
        LabelSportsWarden = 1,
        LabelStreet = 2,
        LabelPostCode = 3,
        LabelCity = 4,
        LabelPhone = 5,
        LabelFax = 6,
        LabelEmail = 7,
        LabelStarter = 8,
        LabelFamilyName = 9,
        LabelFirstName = 10,
        LabelBorn = 11,
        LabelMale = 12,
        LabelFemale = 13,
        LabelAthlete = 14,
        LabelBirthYear = 15,
        LabelName = 16,
        LabelNation = 17,
    };

    // Numbered labels of address fields (0 to 17), "???" for any other number.
    static QString labelText(int number);

    // A person ("Family, First|Club") or a club ("Club", for -clubId) by names instead of
    // IDs, so that it survives a trip through a file into another database.
    QString portablePerson(int id);
    // The inverse: the person's ID, minus the club's ID, or 0 when not found or not unique.
    int personFromPortable(const QString &text);

signals:
    void signalNameChanged(int ID);
    void signalVereinChanged(int ID);
    void signalSportlerChanged(int ID);
    void signalNameRemoved(int ID);
    void signalVereinRemoved(int ID);
    void signalSportlerRemoved(int ID);
    void signalWettkampfChanged(int ID);
    void signalWettkampfRemoved(int ID);
    void signalNameIconChanged(const NameIcon &item);
    void signalNameIconRemoved(const NameIcon &item);

protected:
    // The new-file set-up: magic, then the club and person tables and the rest of the
    // address tables, all or nothing.
    bool setUpAddressFile();
    // "operation(): " and the reason of a failed update: the record's error code when it
    // has one, else SQLite's own message.
    void setUpdateError(const char *operation, int recordError);
    // A record's removal through its class; refused for an ID below 1. The caller
    // announces it.
    bool removeById(int id, bool (*remove)(KesuDB *, int));

    // Every write of a record ends alike: the record's own statement runs, and only when
    // the file took it are open windows told, through `announce` (which emits the
    // record's changed or removed signal).
    template <class Record, class Announce>
    int addRecord(Record &record, Announce announce)
    {
        const int id = record.insert(this);
        if (id != -1)
            announce(id);
        return id;
    }
    // `updated` is the record's update(), already run; recordError its error code.
    template <class Announce>
    bool announceUpdate(bool updated, const char *operation, int recordError, Announce announce)
    {
        if (!updated) {
            setUpdateError(operation, recordError);
            return false;
        }
        announce();
        return true;
    }
    template <class Announce>
    bool removeRecord(int id, bool (*remove)(KesuDB *, int), Announce announce)
    {
        if (!removeById(id, remove))
            return false;
        announce(id);
        return true;
    }
    // The ID that stays when two records become one: the smaller of two different IDs,
    // else the one given. Sets joined, and removed to the other ID (0 when none goes).
    int keptOfJoin(int a, int b, int *removed);
    // "name|club" of a record (id >= 1) that belongs to club clubId, or "club" of club
    // -id; the club part stays empty when the club is not found.
    QString portableText(int id, const QString &name, int clubId);
    // The club named by the last of one or two parts of a portable text; false when
    // there are more parts, or the name is empty, unknown or not unique.
    bool clubFromPortable(const QStringList &parts, int *clubId);

    bool joined;
};

#endif // ADDRESSDB_H
