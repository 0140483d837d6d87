#ifndef TUMOIMPORTDIALOG_H
#define TUMOIMPORTDIALOG_H

#include "club.h"
#include "dateidialog.h"
#include "tumoimportengine.h"

#include <functional>

class Competition;
class QProgressDialog;
class TuMoCompetition;
class TuMoDateiDialog;
class TuMoImport;
class TuMoXmlImport;

// The registration import as the user meets it (not a window itself): the file and its
// kind, the reader of that kind, what the file holds and whether to go on, for a whole
// competition a database of its own, the merge with its progress and report, and at the
// end the competition editor on an imported competition.
//
// The merge runs in one transaction with the database's signals held back: a failure or
// a cancel leaves the database as it was, and the windows hear of the new records only
// once they are committed.
class TuMoImportDialog : public TuMoImportEngine
{
    Q_OBJECT

public:
    // What the import needs of the program around it.
    struct Hooks
    {
        // The database file a competition of that (cleaned) file name goes into.
        std::function<QString(const QString &fileName)> databasePath;
        // Files a competition database must never be: the standard and the alternative one.
        std::function<QStringList()> protectedDatabases;
        // Makes the file the database in use; false when refused or failed (already told).
        std::function<bool(TuMoDB *db, const QString &file)> switchDatabase;
        // Opens the imported competition in its editor.
        std::function<void(TuMoDB *db, const TuMoCompetition &competition)> openCompetition;
        // The reader of the online league import; none: that kind is not offered.
        std::function<TuMoImport *()> onlineReader;
        QString onlineName;
    };
    static void setHooks(const Hooks &hooks);
    // The online reader on its own, for the layer that has it; the hooks' reader, when
    // given, comes first. An empty function takes the kind off the dialog again.
    static void setOnlineReader(const std::function<TuMoImport *()> &reader);

    explicit TuMoImportDialog(bool interactive);
    ~TuMoImportDialog() override;

    bool import(TuMoDB *db, bool quiet);
    void setImportFile(const QString &file) { m_importFile = file; }

    static QString importPath();
    static void setImportPath(const QString &folder);

    // The kinds the file dialog offers, ended by {null, 0}.
    static const DateiDialog::FileType *importKinds();

    TuMoDateiDialog *fileDialog() const { return m_fileDialog; }

protected:
    void editVerein(AddressDB *db, Club &club) override;
    void incompleteSportler(AddressDB *db, Athlete &athlete) override;
    void editSportler(AddressDB *db, Athlete &athlete) override;
    int editTeam(TuMoDB *db, TuMoTeamData &team) override;
    int editLocation(TuMoDB *db, TuMoLocationData &venue) override;
    bool progress(int done, int total) override;

private:
    // Opens the editor over the record and runs it, the progress window out of its way; the
    // editor leaves the database ID of a saved record in it.
    template <class Editor, class Database, class Record>
    int runEditor(Database *db, Record &record);
    TuMoImport *createReader(int kind, const QString &fileName);
    // The picture worker checks the file's logos on a thread while the window shows their
    // progress, before anything of the file is shown or stored.
    void checkLogos(TuMoXmlImport *reader);
    QString summary(const Competition &competition, const Club &club) const;
    bool openCompetitionDatabase(TuMoDB *db, const Competition &competition);
    // The merge and the master data in one transaction; true when committed.
    bool merge(TuMoImport *reader, TuMoDB *db, bool quiet);
    bool openImportedCompetition(TuMoImport *reader, TuMoDB *db);

    TuMoDateiDialog *m_fileDialog = nullptr;
    QString m_importFile;
    QProgressDialog *m_progress = nullptr;
};

#endif // TUMOIMPORTDIALOG_H
