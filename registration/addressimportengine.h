#ifndef ADDRESSIMPORTENGINE_H
#define ADDRESSIMPORTENGINE_H

#include "athlete.h"
#include "club.h"
#include "kesudblist.h"
#include "nameicon.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class AddressDB;
class AddressImport;

// Takes the clubs and persons an address reader has read into the address database:
// each record is found as identical (the same name, the same person, or a very similar
// one the user confirms), or stored as new, or handed to an editor hook; every import ID
// is replaced by the database ID, so that the persons end up pointing at their clubs'
// rows. Stored persons are completed with an imported UCI-ID and nation. The HTML report
// counts new, identical and not stored records; texts from the file in it are escaped.
//
// The engine writes record by record; the caller runs it inside one transaction with the
// database's signals held back, and announces what changed once the import committed
// (announceChanges()).
//
// A record that cannot be stored as it came goes to its hook, which opens an editor, where
// the import goes on after it. Of each kind (persons that are skipped when faulty, teams,
// venues) at most maxIncompleteEditors are opened in one import; the others are not stored
// and the report names their lines. So it is with the warnings about persons without a
// UCI-ID: past the first maxIncompleteEditors, the report names them.
class AddressImportEngine : public QObject
{
    Q_OBJECT

public:
    // Master data that run() adds.
    enum Flags { MergeNations = 1, MergeFederations = 2, MergeLeagues = 4 };

    // A club's registration holds a handful of teams, a season's list a few dozen, of which
    // some may lack a player or an age class: twenty editors one after the other are what a
    // user still works through. A file with more faulty records than that is better mended
    // where it was written (a wrong column, birthdays missing), and each editor reads the
    // whole register, so that thousands of them would keep the import busy for hours.
    static constexpr int maxIncompleteEditors = 20;

    AddressImportEngine();
    ~AddressImportEngine() override;

    // Reads the file through the reader and takes its clubs and persons in; false with
    // the reason in m_message (empty when the caller should word it).
    bool importAddresses(AddressImport *reader, AddressDB *db, bool quiet);
    // Adds the new nations and federations the import named; false (with m_message) at
    // the first the file refused.
    virtual bool run(AddressDB *db, unsigned flags);

    // Emits, for every record the import wrote, the database's changed signal.
    virtual void announceChanges(AddressDB *db);

    QString m_message;
    QString m_report;
    bool m_quiet = false;
    // Every new club and person goes to its editor hook instead of being stored directly.
    bool m_interactive = false;
    // A stored club that differs from the imported one asks the user what to take.
    bool m_askClubChanges = false;
    bool m_onlyClubsWithAthletes = true;
    // A person that could not be stored is counted and skipped instead of ending the import.
    bool m_skipFaultyAthletes = false;
    KesuDBList<Club> m_clubs;
    KesuDBList<Athlete> m_athletes;

protected:
    // Hooks; one that stores the record leaves its database ID in it.
    virtual void editVerein(AddressDB *db, Club &club);
    virtual void incompleteSportler(AddressDB *db, Athlete &athlete);
    virtual void editSportler(AddressDB *db, Athlete &athlete);
    // Called after each record with the records handled and the total; false cancels.
    virtual bool progress(int done, int total);

    // Whether the import was cancelled through progress().
    bool isCancelled() const { return m_cancelled; }
    // File lines for the report: in order, a run of three or more as a range, the first
    // twenty of them and "…" for the rest.
    static QString lineList(QList<int> lines);

    // The editors one merge opens for records of a kind that cannot be stored as they came:
    // the first maxIncompleteEditors; of the others it keeps the file lines for the report.
    class EditorBudget
    {
    public:
        // Whether the record goes to its editor; when not, its lines are kept.
        bool open(const QList<int> &lines = QList<int>());
        // The report's line of the records not opened, with their lines when known; empty
        // when every one was opened.
        QString reportLine(const QString &kind) const;

    private:
        int m_opened = 0;
        int m_notOpened = 0;
        QList<int> m_lines;
    };
    bool step();
    // Reads the stored records a merge compares with through `read`, every one of them or
    // none (KesuDB::readWhole): a merge against a list that lacks a damaged row would store
    // its record again. False with m_message set when they cannot all be read.
    bool readStored(AddressDB *db, const std::function<bool()> &read);
    // A record the file did not take (an ID it cannot give, a write it refused) stops the
    // import with the file's own reason in m_message; the caller's transaction takes back
    // what was stored before. Always false.
    bool stopAtRefusedWrite(AddressDB *db);
    int m_progressTotal = 0;
    int m_progressDone = 0;

    // The birthdays of the persons the import matched or stored, by database ID.
    QHash<int, QDate> m_birthdays;

    QList<int> m_changedClubs;
    QList<int> m_changedAthletes;
    QList<NameIcon> m_addedNameIcons;

private:
    void fillClubNations();
    void prepareClubs();
    bool mergeClubs(AddressDB *db);
    bool mergeAthletes(AddressDB *db, const AddressImport *reader);
    // The report's line of the file lines that were not taken in: those without a person
    // and those of the faulty persons (by import ID); empty when there are none.
    QString droppedLinesLine(const AddressImport *reader, const QList<int> &faulty) const;
    void completeSportler(Athlete &stored, const Athlete &imported, AddressDB *db);
    void askClubChanges(int id, const Club &imported, AddressDB *db);
    bool mergeNations(AddressDB *db);
    bool mergeFederations(AddressDB *db);

    bool m_cancelled = false;
};

#endif // ADDRESSIMPORTENGINE_H
