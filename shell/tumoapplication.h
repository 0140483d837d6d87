#ifndef TUMOAPPLICATION_H
#define TUMOAPPLICATION_H

#include "applicationwindow.h"
#include "tumodb.h"

#include <functional>

class QMenu;

// The program's main window and the owner of the application database: the frame with
// the application's own menu entries (database copy and choice, import, document layout,
// end signals, updates, internet access), the start-up sequence, the central windows it
// switches between (0 start, 1 club data, 2 master data) and the close road that first
// offers to leave an alternative database.
class TuMoApplication : public ApplicationWindow
{
    Q_OBJECT

public:
    // Opens a competition of the database in its editor.
    using CompetitionOpener = std::function<void(TuMoDB *db, int competitionId)>;
    // Exports the competition for the person responsible and closes its editor; true when
    // both worked.
    using CompetitionExporter = std::function<bool(TuMoDB *db, int competitionId)>;
    // Runs the registration import into the database; false with a message on failure.
    using Importer = std::function<bool(TuMoDB *db, QString *message)>;

    TuMoApplication();
    ~TuMoApplication() override;

    // False when no database file could be opened at start: the program must not run.
    bool hasDatabase() const { return databaseOpen; }
    TuMoDB *database() { return &db; }
    QMenu *endSignals() const { return endSignalMenu; }

    // The hooks through which the competition editor and the import reach this window.
    static void setCompetitionOpener(const CompetitionOpener &opener);
    static void setCompetitionExporter(const CompetitionExporter &exporter);
    static void setImporter(const Importer &importer);

    // The document layouts offered in the Settings menu: {ID, name}.
    static QList<QPair<int, QString>> documentLayouts();

public slots:
    void about() override;
    void languageChanged() override;
    void setMainWindow(int which);
    void openStartWindow();
    void open();
    void import();
    void layoutSelected(QAction *action);
    void setEndSignal();
    void showAlternativeDB();
    void initAlternativeExecution();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool openAtStart();
    bool singleCompetition(TuMoCompetitionHeader *header);

    TuMoDB db;
    QMenu *endSignalMenu;
    bool databaseOpen;
};

#endif // TUMOAPPLICATION_H
