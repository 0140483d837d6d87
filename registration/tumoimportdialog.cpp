/*
 * Runs the registration import for the user. The file dialog yields a file and its kind, and
 * createReader builds the matching reader: the CSV reader with its column mapping, the XML reader
 * after its logos are checked, or the online reader from a hook. import shows the competition
 * header the file gives and asks whether to go on, switching to a competition database of its own
 * when a whole competition is to be run. merge then runs the engine's ImportMeldung and
 * master-data pass in one transaction, feeding a modal progress window that hides itself while a
 * record editor is open. After a committed merge of a whole competition, the competition editor is
 * opened through the hooks.
 */
#include "tumoimportdialog.h"

#include "csvcolumndialog.h"
#include "kesubasetext.h"
#include "kesuprops.h"
#include "languageselector.h"
#include "picturebudget.h"
#include "picturewait.h"
#include "prompter.h"
#include "showmessage.h"
#include "sportleredit.h"
#include "tumocompetition.h"
#include "tumocsvimport.h"
#include "tumodateidialog.h"
#include "tumodb.h"
#include "tumolocationedit.h"
#include "tumoteamedit.h"
#include "tumoxmlimport.h"
#include "vereinedit.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QProgressDialog>
#include <QSignalBlocker>

namespace {

// The settings key under which the folder of the last imported file is kept between imports.
const char importPathKey[] = "MELDE_IMPORT_PATH";

// A function-local static, so the hooks exist before any call. setHooks replaces them as a whole,
// and a member left unset stays an empty function.
TuMoImportDialog::Hooks &hooks()
{
    static TuMoImportDialog::Hooks installed;
    return installed;
}

// Set by setOnlineReader and kept apart from the hooks, so installing the hooks does not clear it.
std::function<TuMoImport *()> &separateOnlineReader()
{
    static std::function<TuMoImport *()> reader;
    return reader;
}

// The hooks' reader comes first. When both functions are empty, the online kind is neither offered
// nor able to create a reader.
std::function<TuMoImport *()> onlineReader()
{
    return hooks().onlineReader ? hooks().onlineReader : separateOnlineReader();
}

// These tables are ended by a null entry for DateiDialog. Their numbers are the kinds createReader
// switches on, and 16 is TuMoDateiDialog::onlineKind.
const DateiDialog::FileType kindsWithOnline[] = {
    {"Adressdatei (CSV)", 14}, {"TuMo Meldung (XML)", 15}, {"Radball-Ergebnisdienst", 16}, {nullptr, 0}};
const DateiDialog::FileType kindsOfFiles[] = {{"Adressdatei (CSV)", 14}, {"TuMo Meldung (XML)", 15}, {nullptr, 0}};

// A Yes/No question with Yes as the default. Callers read it differently: most go on unless the
// answer is No, while the question about running the competition acts only on Yes.
QMessageBox::StandardButton ask(const QString &text)
{
    return Prompter::instance()->message(nullptr, QMessageBox::Question, QStringLiteral("Import"), text,
                                         QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
}

// The import's progress window is application-modal and already shown when an editor of
// the import opens; the editor, shown before it is run, would stay behind it, blocked.
// The progress window therefore gives way while an editor is open.
class ProgressGivesWay
{
public:
    // Remembers whether the window was visible, so that the destructor shows again only a window
    // this guard hid.
    explicit ProgressGivesWay(QProgressDialog *progress)
        : m_progress(progress), m_wasShown(progress && progress->isVisible())
    {
        if (m_wasShown)
            m_progress->hide();
    }
    ~ProgressGivesWay()
    {
        // The QPointer is null if the progress window was destroyed while the editor ran, and
        // showing it is then skipped.
        if (m_wasShown && m_progress)
            m_progress->show();
    }

private:
    QPointer<QProgressDialog> m_progress;
    bool m_wasShown;
};

// Empty paths never match. When both files exist, their canonical paths are compared, with
// symbolic links resolved. Otherwise, for example for a database not yet created, the cleaned
// absolute paths are compared, so "x/../Cup.ldb" and "Cup.ldb" in the same folder count as one.
bool samePath(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo x(a);
    const QFileInfo y(b);
    const QString canonicalA = x.canonicalFilePath();
    const QString canonicalB = y.canonicalFilePath();
    if (!canonicalA.isEmpty() && !canonicalB.isEmpty())
        return canonicalA == canonicalB;
    return QDir::cleanPath(x.absoluteFilePath()) == QDir::cleanPath(y.absoluteFilePath());
}

} // namespace

void TuMoImportDialog::setHooks(const Hooks &installed)
{
    hooks() = installed;
}

void TuMoImportDialog::setOnlineReader(const std::function<TuMoImport *()> &reader)
{
    separateOnlineReader() = reader;
}

const DateiDialog::FileType *TuMoImportDialog::importKinds()
{
    // Read when the file dialog is first created. The dialog kept in m_fileDialog keeps the kinds
    // it got then.
    return onlineReader() ? kindsWithOnline : kindsOfFiles;
}

TuMoImportDialog::TuMoImportDialog(bool interactive)
{
    m_interactive = interactive;
}

TuMoImportDialog::~TuMoImportDialog()
{
    // The file dialog is created on the first import, reused by later calls and owned here.
    delete m_fileDialog;
}

QString TuMoImportDialog::importPath()
{
    return KesuProps::instance()->get(importPathKey);
}

void TuMoImportDialog::setImportPath(const QString &folder)
{
    qDebug() << "TuMoImportDialog::setImportPath" << folder;
    KesuProps::instance()->setString(importPathKey, folder);
}

template <class Editor, class Database, class Record>
int TuMoImportDialog::runEditor(Database *db, Record &record)
{
    const ProgressGivesWay pause(m_progress);
    // The editor may close itself (or be closed by a removal elsewhere) while it runs.
    QPointer<Editor> editor = Editor::openRecord(db, &record);
    const int result = Prompter::instance()->exec(editor);
    // Deleting through a null QPointer does nothing, so an editor that already closed itself is
    // not deleted twice.
    delete editor.data();
    return result;
}

void TuMoImportDialog::editVerein(AddressDB *db, Club &club)
{
    runEditor<VereinEdit>(db, club);
}

void TuMoImportDialog::incompleteSportler(AddressDB *db, Athlete &athlete)
{
    editSportler(db, athlete);
}

void TuMoImportDialog::editSportler(AddressDB *db, Athlete &athlete)
{
    runEditor<SportlerEdit>(db, athlete);
}

int TuMoImportDialog::editTeam(TuMoDB *db, TuMoTeamData &team)
{
    // ID 0 makes the editor treat the team as a new record. The ID the editor leaves after saving
    // is what tells the engine whether the team was stored.
    team.id = 0;
    return runEditor<TuMoTeamEdit>(db, team);
}

int TuMoImportDialog::editLocation(TuMoDB *db, TuMoLocationData &venue)
{
    // As with teams, the ID is reset so the venue is edited as a new record, and a positive ID
    // afterwards means it was stored.
    venue.setId(0);
    return runEditor<TuMoLocationEdit>(db, venue);
}

bool TuMoImportDialog::progress(int done, int total)
{
    // Outside merge there is no progress window, and the import is never cancelled from here.
    if (!m_progress)
        return true;
    // The maximum changes while the merge runs, for example when the engine adds one step per team
    // and venue, so it is set again only when it differs. Returning false reports the user's
    // cancel.
    if (m_progress->maximum() != total)
        m_progress->setMaximum(total);
    m_progress->setValue(done);
    return !m_progress->wasCanceled();
}

TuMoImport *TuMoImportDialog::createReader(int kind, const QString &fileName)
{
    switch (kind) {
    case 14: {
        // Only the CSV kind sets m_skipFaultyAthletes; the other kinds leave its value as it is.
        m_skipFaultyAthletes = true;
        auto *reader = new TuMoCsvImport(fileName);
        // The provider is static and is installed anew for each CSV import; it asks the language
        // selector only when a language cell is decoded.
        TuMoCsvImport::setLanguageProvider([] {
            QStringList names;
            for (const LanguageEntry &entry : LanguageSelector::languages(false))
                names << entry.name;
            return names;
        });
        // A file that did not open gets no column mapping, and the reader's passes then fail with
        // its stored reason.
        if (reader->isOpen())
            CsvColumnDialog::mapColumns(reader, nullptr);
        return reader;
    }
    case 15: {
        auto *reader = new TuMoXmlImport(fileName, TuMoXmlImport::LogosByCaller);
        // The logos are checked before the syntax warning or any content of the file is shown.
        checkLogos(reader);
        // A syntax warning does not stop the import; it is only shown for information.
        if (!reader->syntaxWarning().isEmpty())
            Prompter::instance()->message(nullptr, QMessageBox::Information, QStringLiteral("XmlImport"),
                                          reader->syntaxWarning(), QMessageBox::Ok, QMessageBox::Ok);
        return reader;
    }
    case TuMoDateiDialog::onlineKind:
    {
        const std::function<TuMoImport *()> reader = onlineReader();
        // Without an online reader this kind yields no reader, and import then passes null on to
        // merge.
        return reader ? reader() : nullptr;
    }
    default:
        return nullptr;
    }
}

void TuMoImportDialog::checkLogos(TuMoXmlImport *reader)
{
    const int count = reader->logoCount();
    PictureBudget budget(TuMoXmlConverter::maxLogosMs);
    PictureWait wait(nullptr, &budget, QStringLiteral("Import"));
    wait.setCountsReads(true);
    // The label counts from 1: index 0 of three logos shows "Logo 1 von 3 …".
    wait.setLabel([count](int index) { return tr("Logo %1 von %2 …").arg(index + 1).arg(count); });
    wait.run(count, [&](int index) {
        const bool goOn = reader->checkLogoAt(index, &budget);
        // The last logos' PNGs are awaited here too, the window running.
        if (!goOn || index == count - 1)
            reader->finishLogoChecks();
        return goOn;
    });
    // A failed or cancelled check that left no reason in the reader gets the cancel message, so
    // the reader carries a reason afterwards.
    if (!reader->takeLogoChecks(budget) && reader->m_message.isEmpty())
        reader->m_message = tr("Der Import wurde abgebrochen");
}

// Builds the rich text shown with each question. It gives a red banner for a whole competition
// (non-empty extraText) or "Meldedaten" otherwise, then the name and date, then the registering
// club's contact. Text from the file is HTML-escaped, and the mailto link is escaped as a whole
// once assembled.
QString TuMoImportDialog::summary(const Competition &competition, const Club &club) const
{
    QString text = QStringLiteral("<html><p><br>");
    if (!competition.extraText.isEmpty())
        text += QStringLiteral("<font color=\"red\"><b>!!!   ") + tr("WETTBEWERB") + QStringLiteral("   !!!</b></font>");
    else
        text += tr("Meldedaten");
    text += QStringLiteral("<p><b>") + competition.name.toHtmlEscaped() + QStringLiteral("</b>");
    if (competition.date.isValid())
        text += QStringLiteral("<br><b>") + competition.date.toString(QStringLiteral("dd MMMM yyyy")) + QStringLiteral("</b>");
    text += QStringLiteral("<p>");
    const Athlete &contact = club.contact();
    // The contact block appears only when the contact has a name or an e-mail address.
    if (!contact.name().isEmpty() || !contact.email().isEmpty()) {
        const QString link = QStringLiteral("mailto:") + club.name() + QLatin1Char('<') + contact.email()
                             + QStringLiteral(">?subject=Meldung ") + competition.name;
        text += QStringLiteral("Kontakt:<br>") + club.name().toHtmlEscaped() + QStringLiteral("<br>")
                + contact.name().toHtmlEscaped() + QStringLiteral("<br>") + contact.phone().toHtmlEscaped()
                + QStringLiteral("<br>") + QStringLiteral("<a href=\"") + link.toHtmlEscaped() + QStringLiteral("\">")
                + contact.email().toHtmlEscaped() + QStringLiteral("</a>") + QStringLiteral("<br>")
                + QStringLiteral("<p>");
    }
    return text;
}

bool TuMoImportDialog::import(TuMoDB *db, bool quiet)
{
    // A reused dialog only gets the current interactive flag. A new one gets the flag by pointer,
    // with kind 14 (CSV) preselected.
    if (m_fileDialog) {
        m_fileDialog->setInteractive(m_interactive);
    } else {
        m_fileDialog = new TuMoDateiDialog(nullptr, true, importKinds(), 14, &m_interactive);
    }
    m_fileDialog->setPath(importPath());
    // A file preset through setImportFile is offered as the name.
    if (!m_importFile.isEmpty())
        m_fileDialog->setFilename(m_importFile);
    const int result = Prompter::instance()->exec(m_fileDialog);
    if (result != QDialog::Accepted) {
        qDebug() << "Import skipped";
        return false;
    }
    const QString fileName = m_fileDialog->getFilename();
    const int kind = m_fileDialog->getType(true);
    // The online kind has no real file, so it must not change the remembered folder.
    if (kind != TuMoDateiDialog::onlineKind)
        setImportPath(QFileInfo(fileName).absolutePath());

    TuMoImport *reader = createReader(kind, fileName);
    bool wholeCompetition = false;
    if (reader) {
        Competition competition;
        Club club;
        // A format without a header, such as CSV, skips every question and goes straight to the
        // merge.
        if (reader->readCompetitionHeader(competition, club)) {
            // The XML reader keeps the competition's uuid in the header's extra text.
            QString text = summary(competition, club);
            // Non-empty extraText, which holds the competition's uuid, marks a whole competition
            // rather than a plain registration.
            wholeCompetition = !competition.extraText.isEmpty();
            if (wholeCompetition && reader->uidReplaced())
                text += tr("Die Kennung (uuid) des Wettbewerbs in der Datei ist ungültig und wurde durch eine neue "
                           "ersetzt: der Wettbewerb wird als neuer Wettbewerb übernommen.")
                        + QStringLiteral("<p>");
            TuMoCompetitionHeader stored;
            bool go = true;
            // There are three cases. A uuid already in the database is an update, and the user is
            // only asked whether to import. A new competition is offered to be run now, where Yes
            // switches databases. Any other answer, or a plain registration, asks whether to
            // import.
            if (wholeCompetition && db->getCompetitionHeaderByUuid(stored, competition.extraText)) {
                text += tr("Der Wettbewerb existiert bereits - es handelt sich wahrscheinlich um ein Update!")
                        + QStringLiteral("<p>");
                go = ask(text + tr("Wollen Sie die Daten <b>importieren</b>?") + QStringLiteral(" <p>"))
                     != QMessageBox::No;
            } else if (wholeCompetition
                       && ask(text + tr("Wollen Sie den Wettbewerb jetzt <b>durchführen</b>?") + QStringLiteral("<p>"))
                              == QMessageBox::Yes) {
                // A switch that is refused or fails ends the import before anything is merged.
                go = openCompetitionDatabase(db, competition);
            } else {
                go = ask(text + tr("Wollen Sie die Daten <b>importieren</b>?") + QStringLiteral(" <p>"))
                     != QMessageBox::No;
            }
            // Declining ends the import here, so the reader is deleted here too, since it never
            // reaches the merge.
            if (!go) {
                delete reader;
                return false;
            }
        }
    }

    // With no reader, merge still runs ImportMeldung, without a transaction.
    bool ok = merge(reader, db, quiet);
    if (!ok) {
        showMessage(QStringLiteral("<html>")
                        + (m_message.isEmpty() ? tr("Der Import wurde abgebrochen") : m_message)
                        + QStringLiteral("</html>"),
                    QMessageBox::Critical);
    } else {
        showMessage(m_report, QMessageBox::Information);
        if (wholeCompetition)
            ok = openImportedCompetition(reader, db);
    }
    // At the end m_message holds the reader's message, which may be empty.
    if (reader)
        m_message = reader->m_message;
    delete reader;
    return ok;
}

bool TuMoImportDialog::merge(TuMoImport *reader, TuMoDB *db, bool quiet)
{
    // Without a reader, neither the transaction nor the progress window is set up.
    if (!reader)
        return ImportMeldung(nullptr, db, quiet);
    bool committed = false;
    {
        // The windows hear of the records once they are committed, not while they may
        // still be rolled back.
        const QSignalBlocker blocker(db);
        KesuTransaction transaction(db);
        // A transaction that cannot begin stops the import before anything is written, naming the
        // database's reason.
        if (!transaction.isActive()) {
            m_message = tr("Der Import konnte nicht beginnen: %1").arg(db->lastErrorText().toHtmlEscaped());
            return false;
        }
        QProgressDialog progressDialog(tr("Import ..."), kesuBaseText(KesuTextCancel), 0, 0);
        progressDialog.setWindowTitle(QStringLiteral("Import"));
        progressDialog.setWindowModality(Qt::ApplicationModal);
        progressDialog.setMinimumDuration(500);
        // Shown only from a step of the merge, never by its own timer: popping up while a
        // question of the merge is open, it would block that question.
        progressDialog.reset();
        // m_progress lets progress and runEditor reach the window. It is cleared again before the
        // window goes out of scope at the end of the block.
        m_progress = &progressDialog;
        // The && skips the master-data pass when the merge failed; masterDataMask chooses which
        // nations, federations or leagues that pass adds.
        bool ok = ImportMeldung(reader, db, quiet) && run(db, reader->masterDataMask());
        // A cancel that the steps did not turn into a failure still leads to a rollback here.
        if (ok && progressDialog.wasCanceled()) {
            m_message = tr("Der Import wurde abgebrochen");
            ok = false;
        }
        m_progress = nullptr;
        if (ok) {
            // A failed commit is reported with the database's reason and counts as a failed
            // import.
            committed = transaction.commit();
            if (!committed)
                m_message = tr("Der Import konnte nicht gespeichert werden: %1").arg(db->lastErrorText().toHtmlEscaped());
        } else {
            transaction.rollback();
        }
    }
    // The signal blocker has gone out of scope here, so the announcements reach the windows only
    // after the commit.
    if (committed)
        announceChanges(db);
    return committed;
}

bool TuMoImportDialog::openCompetitionDatabase(TuMoDB *db, const Competition &competition)
{
    const Hooks &h = hooks();
    // Both the path hook and the switch hook are required; without either, choosing to run the
    // competition ends the import.
    if (!h.databasePath || !h.switchDatabase)
        return false;
    QString cleaned = DateiDialog::checkFilename(competition.name + QStringLiteral(".ldb"), false);
    // A competition database is never a hidden file: a name of dots alone (or none) gives
    // no name of its own.
    while (cleaned.startsWith(QLatin1Char('.')))
        cleaned.remove(0, 1);
    // If checkFilename returns "..ldb", the loop above strips it to "ldb", which no longer ends in
    // ".ldb" and becomes "Wettbewerb.ldb".
    if (!cleaned.endsWith(QLatin1String(".ldb")))
        cleaned = QStringLiteral("Wettbewerb.ldb");
    QString path = h.databasePath(cleaned);
    // The competition never goes into, nor replaces, a database the user works with.
    QStringList guarded = h.protectedDatabases ? h.protectedDatabases() : QStringList();
    // The database in use is always guarded, besides the files the hook names.
    guarded << db->path();
    for (const QString &file : qAsConst(guarded)) {
        if (samePath(path, file)) {
            showMessage(tr("Die Datenbank <b>%1</b> ist bereits in Gebrauch und wird für den Wettbewerb nicht "
                           "verwendet.")
                            .arg(path.toHtmlEscaped()),
                        QMessageBox::Critical);
            return false;
        }
    }
    const QFileInfo existing(path);
    // When the file exists, Yes continues in it as it is. No picks the first free name from n = 2
    // upward: "Cup.ldb" becomes "Cup (2).ldb", or "Cup (3).ldb" when that one exists too.
    if (existing.exists()) {
        const QString text =
            tr("Es existiert bereits <b>gleichnamiger Wettkampf</b>!<p>zuletzt bearbeitet: <b>%1</b><p>Wollen Sie den "
               "existierenden Wettkampf <b>fortsetzen?</b>")
                .arg(QLocale::system().toString(existing.lastModified(), QLocale::ShortFormat));
        const QMessageBox::StandardButton answer = Prompter::instance()->message(
            nullptr, QMessageBox::Question, QString(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
        if (answer == QMessageBox::No) {
            // A new competition database beside the old one: the old file stays.
            const QString base = existing.absolutePath() + QLatin1Char('/') + existing.completeBaseName();
            for (int n = 2;; ++n) {
                const QString candidate = QStringLiteral("%1 (%2).ldb").arg(base).arg(n);
                if (!QFileInfo::exists(candidate)) {
                    path = candidate;
                    break;
                }
            }
        }
    }
    // The switch hook reports its own failures, so nothing more is shown here.
    return h.switchDatabase(db, path);
}

bool TuMoImportDialog::openImportedCompetition(TuMoImport *reader, TuMoDB *db)
{
    TuMoCompetition competition(db);
    // False when the reader's format holds no whole competition.
    if (!reader->readCompetition(competition))
        return false;
    // Without the hook the import still counts as successful.
    if (hooks().openCompetition)
        hooks().openCompetition(db, competition);
    return true;
}
