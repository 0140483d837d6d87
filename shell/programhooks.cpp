#include "programhooks.h"

#include "applicationwindow.h"
#include "httpcompetitionwidget.h"
#include "prompter.h"
#include "tumoapplication.h"
#include "tumoclubdataadmin.h"
#include "tumocompetition.h"
#include "tumocompetitionedit.h"
#include "tumoimportdialog.h"
#include "tumoimportengine.h"
#include "tumolocationedit.h"
#include "tumoteamedit.h"
#include "wettkampfedit.h"

#include <QMessageBox>
#include <QPointer>

namespace ProgramHooks {

void installAll()
{
    installImport();
    installRegistrationEditors();
    installCalendarLookup();
    installCentralCompetition();
}

void installImport()
{
    TuMoImportDialog::Hooks hooks;
    hooks.databasePath = [](const QString &fileName) {
        return ApplicationWindow::getFullDBName(fileName.toUtf8().constData());
    };
    hooks.protectedDatabases = [] {
        return QStringList{QStringLiteral("TuMo.ldb"), ApplicationWindow::alternativeDBPath()};
    };
    hooks.switchDatabase = [](TuMoDB *db, const QString &file) { return ApplicationWindow::switchDB(db, file, false); };
    hooks.openCompetition = openImportedCompetition;
    TuMoImportDialog::setHooks(hooks);
    TuMoApplication::setImporter([](TuMoDB *db, QString *message) {
        TuMoImportDialog dialog(false);
        const bool ok = dialog.import(db, false);
        *message = dialog.m_message;
        return ok;
    });
    TuMoClubDataAdmin::setImporter([](QWidget *parent, TuMoDB *db) {
        TuMoImportDialog dialog(false);
        if (!dialog.import(db, false) && !dialog.m_message.isEmpty())
            Prompter::instance()->message(parent, QMessageBox::Information, QStringLiteral("import"),
                                          dialog.m_message, QMessageBox::Ok, QMessageBox::NoButton);
    });
}

void installRegistrationEditors()
{
    // The editor may close itself (or be closed by a removal elsewhere) while it runs.
    TuMoImportEngine::setTeamEditor([](TuMoDB *db, TuMoTeamData &team) {
        QPointer<TuMoTeamEdit> editor = TuMoTeamEdit::openRecord(db, &team);
        Prompter::instance()->exec(editor);
        delete editor.data();
        return team.id;
    });
    TuMoImportEngine::setLocationEditor([](TuMoDB *db, TuMoLocationData &venue) {
        QPointer<TuMoLocationEdit> editor = TuMoLocationEdit::openRecord(db, &venue);
        Prompter::instance()->exec(editor);
        delete editor.data();
        return venue.id();
    });
}

void installCalendarLookup()
{
    WettkampfEdit::setLookupFactory([](QWidget *parent) -> QWidget * { return new HttpCompetitionWidget(parent); });
}

void installCentralCompetition()
{
    TuMoApplication::setCompetitionOpener([](TuMoDB *db, int id) { TuMoCompetitionEdit::openStored(db, id); });
    TuMoApplication::setCompetitionExporter(exportCentralCompetition);
}

bool exportCentralCompetition(TuMoDB *db, int competitionId)
{
    QPointer<TuMoCompetitionEdit> editor = TuMoCompetitionEdit::openStored(db, competitionId);
    if (!editor || !editor->createXML())
        return false;
    // The export waits for the user; an editor closed meanwhile is closed.
    return !editor || editor->close();
}

void openImportedCompetition(TuMoDB *db, const TuMoCompetition &imported)
{
    if (imported.ID != 0) {
        // A stored competition that cannot be read whole takes no merge; the user hears why
        // before the editor shows what the file holds in its place.
        TuMoCompetition stored(db);
        if (TuMoCompetitionEdit::loadStored(db, imported.ID, stored)) {
            if (TuMoCompetitionEdit *editor = TuMoCompetitionEdit::open(db, stored)) {
                // The merge reports itself; what it takes over waits for the user's save.
                editor->merge(imported);
                return;
            }
        }
    }
    TuMoCompetitionEdit::open(db, imported);
}

} // namespace ProgramHooks
