/*
 * Runs the registration import end to end through a scripted prompter. Each test queues answers
 * for the file dialog, the message boxes and the editors, calls TuMoImportDialog::import on a
 * fresh target database, then checks the recorded prompts, the report text and the row counts. The
 * helpers build registration XML from the Register fixture, fill the CSV mapping dialog and answer
 * the editors in turn. Two subclasses override progress, one to show the progress window and one
 * to cancel after a set number of steps. Queued answers are used in the order they were queued, so
 * they must be set up before import is called.
 */
#include "clock.h"
#include "csvcolumndialog.h"
#include "importfixtures.h"
#include "kesubasetext.h"
#include "kesudbselector.h"
#include "kesuprops.h"
#include "nationselector.h"
#include "registrationfixtures.h"
#include "sportleredit.h"
#include "tumocompetition.h"
#include "tumodateidialog.h"
#include "tumoimportdialog.h"
#include "tumotest.h"
#include "tumoxmlconverter.h"
#include "tumoxmlimport.h"
#include "uid.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

// The registration import as the user runs it: the file dialog, the questions, the
// column mapping, the merge in one transaction and the report.

using importfix::chooseImportFile;
using importfix::line;
using regfix::Register;

namespace {

// A registration of Nord and Süd with their teams and the hall, as a club sends it.
QString writeRegistration(Register &reg, const QString &path, const QString &tournamentName)
{
    // Builds the document in this order: root, tournament, responsible club, the teams with their
    // clubs and persons, then the clubs with the hall. It returns the path it was given, so a
    // caller can write the file and use its name in one expression.
    XmlDocument doc;
    TuMoXmlConverter writer;
    const XmlNode root = writer.createRoot(doc);
    Competition tournament;
    tournament.name = tournamentName;
    tournament.date = QDate(2026, 11, 30);
    writer.writeTournament(root, tournament);
    // The first club is written as the responsible one; the XML test later finds its contact line
    // in the import question.
    writer.writeResponsible(root, reg.nord);
    KesuDBList<Club> clubs;
    clubs << reg.nord << reg.sued;
    KesuDBList<Athlete> persons;
    // Both clubs' players plus the substitute; the reports of the XML tests expect seven persons
    // from this list.
    for (int id : reg.nordPlayers + reg.suedPlayers + QList<int>{reg.substitute})
        persons << reg.stored(id);
    writer.writeTeams(root, clubs, persons, reg.teams());
    KesuDBList<TuMoLocationData> halls;
    halls << reg.hall;
    writer.writeClubs(root, clubs, halls);
    regfix::writeBytes(path, doc.toByteArray());
    return path;
}

// Four persons in two clubs and two teams, all in one league. The column order matches the indices
// mapCsvColumns assigns, so round one of the CSV test reports 2 clubs, 4 persons and 2 teams as
// new.
const QByteArray csvList =
    "Vorname;Nachname;Geburtstag;Geschlecht;UCI;Verein;Team;Klasse\n"
    "Anna;Nordmann;02.01.2000;w;10000000001;RV Nord;Nord 1;Bezirksliga\n"
    "Bernd;Nordmann;03.02.2001;m;10000000002;RV Nord;Nord 1;Bezirksliga\n"
    "Carla;Südler;04.03.1999;w;10000000003;RSV Süd;Süd 1;Bezirksliga\n"
    "Dirk;Südler;05.04.1998;m;10000000004;RSV Süd;Süd 1;Bezirksliga\n";

// Fills the mapping dialog as a user would: the columns, the default nation and the
// league box, then OK.
void mapCsvColumns()
{
    // The answer is queued and used by the next dialog the import opens; any dialog other than the
    // mapping dialog gets Rejected.
    ScriptedPrompter::current()->answerDialog([](QDialog *dialog) {
        auto *mapping = qobject_cast<CsvColumnDialog *>(dialog);
        if (!mapping)
            return int(QDialog::Rejected);
        const QList<QPair<int, int>> columns = {{TuMoCsvImport::FirstName, 0}, {TuMoCsvImport::FamilyName, 1},
                                                {TuMoCsvImport::Birthday, 2},  {TuMoCsvImport::Gender, 3},
                                                {TuMoCsvImport::UciId, 4},     {TuMoCsvImport::ClubName, 5},
                                                {TuMoCsvImport::TeamName, 6},  {TuMoCsvImport::TeamClass, 7}};
        for (const auto &c : columns)
            mapping->selector(c.first)->setCurrentIndex(c.second + 1);
        mapping->nationSelector()->setEditText(QStringLiteral("GER"));
        // With this box checked, round one of the CSV test reports one new league and the database
        // gains exactly one league name.
        mapping->masterDataBox(2)->setChecked(true);
        mapping->okButton()->click();
        // The dialog's own result after the OK click is returned, so the prompter records whatever
        // OK produced.
        return mapping->result();
    });
}

// Every row of the tables an import writes to, as the file holds them.
QList<QList<QStringList>> recordRows(const QString &path)
{
    // Reads each table through fixtures::rawRows on the file path, not through the open db, so a
    // snapshot shows what is on disk. The lookup tables are included because an import can add to
    // them too.
    QList<QList<QStringList>> rows;
    for (const char *table : {"vereine", "sportler", "TuMoTeams", "TuMoLocation", "Nations", "Federations", "Leagues"})
        rows << fixtures::rawRows(path, QByteArray("SELECT * FROM ").append(table).append(" ORDER BY ID;").constData());
    return rows;
}

int count(TuMoDB *db, const char *table)
{
    // Thin wrapper so the checks read as count(db, "table").
    return db->count(table);
}

QPushButton *buttonOf(QWidget *window, int text)
{
    // Returns the first child button whose label equals the shared text kesuBaseText(text), or
    // nullptr when no button matches.
    for (QPushButton *button : window->findChildren<QPushButton *>()) {
        if (button->text() == kesuBaseText(text))
            return button;
    }
    return nullptr;
}

// What the user does with an editor the import opens: `fill` may type into it, then it is
// saved (when `save` says so for it) and closed with its close button; a close without
// saving gives the changes up. Answers every editor of the import that way.
void answerEditors(const std::function<bool(KesuDialog *)> &save,
                   const std::function<void(KesuDialog *)> &fill = nullptr)
{
    // Each answer queues the next one before it returns, so a single call covers however many
    // editors the import opens one after another.
    ScriptedPrompter::current()->answerDialog([save, fill](QDialog *dialog) {
        auto *editor = qobject_cast<KesuDialog *>(dialog);
        if (!editor)
            return int(QDialog::Rejected);
        // fill runs before the save decision, so typed changes are in the editor when it is saved
        // or given up.
        if (fill)
            fill(editor);
        // Save comes first, then Close, so the record is kept. A modified editor closed without
        // saving asks first, and that question is answered in advance with Discard.
        const bool saving = save(editor);
        if (saving)
            buttonOf(editor, KesuTextSave)->click();
        else if (editor->isModified())
            ScriptedPrompter::current()->answerButton(QMessageBox::Discard);
        buttonOf(editor, KesuTextClose)->click();
        // Queued before returning, so the next editor finds an answer waiting. One answer is left
        // queued after the last editor, and init's reset clears it.
        answerEditors(save, fill);
        // Tells the code that opened the editor whether the record was saved (Accepted) or given
        // up (Rejected).
        return int(saving ? QDialog::Accepted : QDialog::Rejected);
    });
}

// A whole competition file: its header and (empty) competition data.
void writeCompetitionFile(const QString &path, const QString &name, const QString &uuid)
{
    // Only the name and uuid vary. Type Tournament and state Preparation are fixed, and the
    // competition tests use the two free fields to probe the database file name and the uuid
    // check.
    XmlDocument doc;
    TuMoXmlConverter writer;
    const XmlNode root = writer.createRoot(doc);
    TuMoCompetitionHeader header;
    header.name = name;
    header.uuid = uuid;
    header.type = TuMoCompetition::Tournament;
    header.state = TuMoCompetition::Preparation;
    writer.writeCompetitionHeader(root, header);
    // The empty competition_data element follows the header, which makes the file a whole
    // competition rather than a header alone.
    XmlNode data = doc.createElement(QStringLiteral("competition_data"));
    XmlNode(root).appendChild(data);
    regfix::writeBytes(path, doc.toByteArray());
}

// Records what is asked to be translated, in which context.
class RecordingTranslator : public QTranslator
{
public:
    // A default QTranslator with nothing loaded reports empty; this one reports content.
    bool isEmpty() const override { return false; }
    // Records each context and source pair and returns an empty string. Qt treats an empty string
    // as no translation, so the dialog still shows its source texts.
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        asked.insert(qMakePair(QString::fromUtf8(context), QString::fromUtf8(source)));
        return QString();
    }
    // Mutable because translate is const in QTranslator; a set keeps each pair once, however often
    // a text is looked up.
    mutable QSet<QPair<QString, QString>> asked;
};

} // namespace

// The import flow whose progress window shows from the first step of the merge on, as
// it does for a user once the import takes a moment.
class ShownProgressImport : public TuMoImportDialog
{
public:
    // Otherwise behaves as the plain dialog; only progress differs.
    ShownProgressImport() : TuMoImportDialog(false) {}

protected:
    // Calls the base step first, then shows every top-level QProgressDialog. Editors the merge
    // opens therefore appear while that window is up, and the base's go-on answer is returned
    // unchanged.
    bool progress(int done, int total) override
    {
        const bool goOn = TuMoImportDialog::progress(done, total);
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QProgressDialog *>(window))
                box->show();
        }
        return goOn;
    }
};

// The import flow whose user cancels once `after` steps of the merge have run.
class CancellingImport : public TuMoImportDialog
{
public:
    // after is the number of progress calls that still go on; the call after those answers false,
    // the same answer a Cancel press gives.
    explicit CancellingImport(int after) : TuMoImportDialog(false), after(after) {}
    // Public, so the test can check that the cancelling call was reached.
    int steps = 0;

protected:
    bool progress(int done, int total) override
    {
        const bool goOn = TuMoImportDialog::progress(done, total);
        // Counts only while the base says go on, since && stops early. With after = 3, calls one
        // to three give steps 1 to 3 and go on; the fourth gives 4 > 3 and cancels.
        return goOn && ++steps <= after;
    }

private:
    int after;
};

// All tests share one source registration and get a new target database each, so the import always
// starts from a known state.
class TestTuMoImportDialog : public QObject
{
    Q_OBJECT

private:
    // Created once in initTestCase and used by every test to write registration files, so any
    // change made to it must be undone in the same test.
    Register source;
    // The import target; init replaces it for each test, and cleanupTestCase deletes the last one.
    TuMoDB *db = nullptr;
    // Numbers the target files target1.ldb, target2.ldb and so on, so no test opens a file an
    // earlier test wrote to.
    int counter = 0;

private slots:
    // The source database must exist before any registration can be written.
    void initTestCase() { QVERIFY(source.create(QStringLiteral("source.ldb"))); }

    void init()
    {
        // The previous target is deleted before a new file is opened, so only one target is open
        // at a time.
        delete db;
        db = new TuMoDB;
        QVERIFY(db->open(fixtures::fresh(QStringLiteral("target%1.ldb").arg(++counter))));
        // The new target becomes the database KesuProps hands out to the rest of the program.
        KesuProps::instance()->setDB(db);
        // Clears queued answers and recorded prompts, so each test starts with an empty asked list
        // and checks such as asked.size() count only its own prompts.
        ScriptedPrompter::current()->reset();
    }

    // Deleted in this order, so the target is closed before the source fixture's files are
    // removed.
    void cleanupTestCase()
    {
        delete db;
        source.destroy();
    }

    void xmlRegistrationIntoEmptyAndFilledDatabase()
    {
        // The tournament name holds angle brackets, so the question shows whether the name is
        // escaped.
        const QString file = writeRegistration(source, QStringLiteral("meldung.xml"), QStringLiteral("Pokal <Nord>"));
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        QSignalSpy clubsAnnounced(db, &AddressDB::signalVereinChanged);
        // The same file is imported twice: round one stores every record, and round two finds each
        // one already there.
        for (int round = 0; round < 2; ++round) {
            prompter->reset();
            // Answers are used in order: the file dialog first, then Yes to the import question.
            // That gives three prompts in all: file, question, report.
            chooseImportFile(file);
            prompter->answerButton(QMessageBox::Yes);
            TuMoImportDialog dialog(false);
            QVERIFY(dialog.import(db, false));
            QCOMPARE(prompter->asked.size(), 3);
            const PromptRecord question = prompter->asked.at(1);
            QCOMPARE(question.title, QStringLiteral("Import"));
            // The name's brackets appear as &lt;Nord&gt;, so the name is shown as text and not
            // read as a tag.
            QVERIFY(question.text.startsWith(QStringLiteral("<html><p><br>Meldedaten<p><b>Pokal &lt;Nord&gt;</b>")));
            QVERIFY(question.text.endsWith(QStringLiteral("Wollen Sie die Daten <b>importieren</b>? <p>")));
            QVERIFY(question.text.contains(QStringLiteral("Kontakt:<br>RV Nord 1920<br>")));
            const PromptRecord report = prompter->asked.at(2);
            QCOMPARE(report.icon, QMessageBox::Information);
            // added is 1 in round one and 0 in round two. Clubs therefore go from line("Vereine",
            // 2, 0) to line("Vereine", 0, 2), and the other record kinds shift the same way.
            const int added = round == 0 ? 1 : 0;
            QCOMPARE(report.text, QStringLiteral("<html>") + line("Vereine", 2 * added, 2 - 2 * added)
                                      + line("Sportler", 7 * added, 7 - 7 * added)
                                      + line("Teams", 3 * added, 3 - 3 * added)
                                      + line("Spielstätten", added, 1 - added));
        }
        // After two rounds the counts are those of one import: the second round added nothing.
        QCOMPARE(count(db, "vereine"), 2);
        QCOMPARE(count(db, "TuMoTeams"), 3);
        // Announced once, after the commit.
        QCOMPARE(clubsAnnounced.size(), 2);
        // The file was written in the current directory, and importPath keeps the folder of the
        // chosen file.
        QCOMPARE(TuMoImportDialog::importPath(), QDir::currentPath());
    }

    void csvListWithMappingDialog()
    {
        regfix::writeBytes(QStringLiteral("liste.csv"), csvList);
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        QStringList leagues;
        // League names before the import, so the check at the end can count only the ones added.
        db->getLeagueNames(leagues);
        for (int round = 0; round < 2; ++round) {
            prompter->reset();
            chooseImportFile(QStringLiteral("liste.csv"));
            // The mapping answer is queued after the file answer, matching the order in which the
            // two dialogs open.
            mapCsvColumns();
            TuMoImportDialog dialog(false);
            QVERIFY(dialog.import(db, false));
            QCOMPARE(prompter->asked.size(), 3);  // file, mapping, report: no question for a list
            const int added = round == 0 ? 1 : 0;
            // The list has no venue column, so the report says none were found. The league line
            // reads (1, 1) in round one and (0, 2) in round two.
            QCOMPARE(prompter->last().text, QStringLiteral("<html>") + line("Vereine", 2 * added, 2 - 2 * added)
                                                + line("Sportler", 4 * added, 4 - 4 * added)
                                                + line("Teams", 2 * added, 2 - 2 * added)
                                                + QStringLiteral("<br><b>keine Spielstätten</b> gefunden<br>")
                                                + line("Spielklassen", added, 2 - added));
        }
        QStringList after;
        db->getLeagueNames(after);
        // Over both rounds exactly one league is added: the second round reuses it.
        QCOMPARE(after.size(), leagues.size() + 1);
        Athlete anna;
        // ID 1 is the first person the import stored. Its nation comes from the default set in the
        // mapping dialog, because the list has no nation column.
        QVERIFY(db->getAthlete(anna, 1));
        QCOMPARE(anna.nation(), QStringLiteral("GER"));
    }

    void failedImportLeavesDatabaseAsItWas()
    {
        // Carla has no birthday: the XML import cannot store her, and her editor is
        // closed without saving, which ends the import.
        KesuDBList<Athlete> persons;
        // The third north player is the one whose birthday is cleared.
        Athlete carla = source.stored(source.nordPlayers.at(2));
        carla.setBirthday(QDate());
        // The empty birthday is stored in the source only while the file is written. It is
        // restored right after, so later tests read the shared fixture unchanged.
        QVERIFY(source.db->updateAthlete(carla));
        const QString file = writeRegistration(source, QStringLiteral("kaputt.xml"), QStringLiteral("Pokal"));
        carla.setBirthday(QDate(2002, 1, 4));
        source.db->updateAthlete(carla);

        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(file);
        prompter->answerButton(QMessageBox::Yes);
        QSignalSpy clubsAnnounced(db, &AddressDB::signalVereinChanged);
        TuMoImportDialog dialog(false);
        // The import fails as a whole, so the report is an error and not the usual count of
        // records.
        QVERIFY(!dialog.import(db, false));
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        QCOMPARE(prompter->last().text, QStringLiteral("<html>Der Import wurde abgebrochen</html>"));
        // Clubs would be stored before persons, so zero clubs shows that the stored records were
        // taken back, not only the failing person.
        QCOMPARE(count(db, "vereine"), 0);
        QCOMPARE(count(db, "sportler"), 0);
        // No club signal: nothing is announced for changes that were taken back.
        QVERIFY(clubsAnnounced.isEmpty());
    }

    void damagedStoredRowStopsTheImport_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("named");
        // Each row writes a value that cannot be read as a number into a numeric column of a
        // record the first import stored. The message names the table, the column and the value.
        QTest::newRow("a person's birthday")
            << "UPDATE sportler SET Jahrgang = 1e300 WHERE ID = 1;"
            << "Ein Eintrag der Tabelle sportler ist beschädigt: „1.0e+300“ in der Spalte Jahrgang ist keine gültige Zahl.";
        QTest::newRow("a team's age class")
            << "UPDATE TuMoTeams SET ak = '6a' WHERE ID = 1;"
            << "Ein Eintrag der Tabelle TuMoTeams ist beschädigt: „6a“ in der Spalte ak ist keine gültige Zahl.";
        QTest::newRow("a venue's club")
            << "UPDATE TuMoLocation SET Club = 2.5;"
            << "Ein Eintrag der Tabelle TuMoLocation ist beschädigt: „2.5“ in der Spalte Club ist keine gültige Zahl.";
    }

    // The import compares the file with every stored record: a stored row it cannot read
    // may be one of the file's, which it would store again. It stops, says why and stores
    // nothing, and the damaged row stays as it is.
    void damagedStoredRowStopsTheImport()
    {
        QFETCH(QString, damage);
        QFETCH(QString, named);
        const QString file = writeRegistration(source, QStringLiteral("wieder.xml"), QStringLiteral("Pokal"));
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(file);
        prompter->answerButton(QMessageBox::Yes);
        // The first import stores the records that the damage is then written into.
        QVERIFY(TuMoImportDialog(false).import(db, false));
        QVERIFY(db->exec(damage));
        const QList<int> before{count(db, "vereine"), count(db, "sportler"), count(db, "TuMoTeams"), count(db, "TuMoLocation")};
        // The file hash is taken as well as the counts, so the refused import must leave the
        // file's bytes as they were.
        const QByteArray rows = fixtures::fileHash(db->path());

        // Clears the first import's prompts, so last() is the second import's message.
        prompter->reset();
        chooseImportFile(file);
        prompter->answerButton(QMessageBox::Yes);
        QSignalSpy announced(db, &AddressDB::signalVereinChanged);
        // The second import must refuse even though the file matches what is stored, since a
        // matching record might be the damaged one.
        QVERIFY(!TuMoImportDialog(false).import(db, false));
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        QCOMPARE(prompter->last().text, QStringLiteral("<html>Der Import wurde abgebrochen und hat nichts gespeichert, denn "
                                                       "die gespeicherten Daten können nicht vollständig gelesen "
                                                       "werden:<br>%1</html>").arg(named));
        QCOMPARE((QList<int>{count(db, "vereine"), count(db, "sportler"), count(db, "TuMoTeams"), count(db, "TuMoLocation")}),
                 before);
        QCOMPARE(fixtures::fileHash(db->path()), rows);
        QVERIFY(announced.isEmpty());
    }

    void importMeetingTheIdLimitLeavesTheFileAsItWas_data()
    {
        // Each row names the table that gets the blocking ID.
        QTest::addColumn<QString>("table");
        // The clubs are stored before the persons, the persons before the teams, the teams
        // before the venues.
        QTest::newRow("persons") << "sportler";
        QTest::newRow("teams") << "TuMoTeams";
        QTest::newRow("venues") << "TuMoLocation";
    }

    // A table whose next ID the program cannot hold stops the import where it meets it:
    // what the import stored before is taken back, and the user is told which table it is.
    void importMeetingTheIdLimitLeavesTheFileAsItWas()
    {
        QFETCH(QString, table);
        const QString file = writeRegistration(source, QStringLiteral("grenze.xml"), QStringLiteral("Pokal"));
        // 2147483647 is the largest 32-bit signed integer, so after this row the table has no next
        // ID the program can hold.
        QVERIFY(fixtures::rawExec(db->path(), QStringLiteral("INSERT INTO %1 ( ID ) VALUES ( 2147483647 );")
                                                  .arg(table).toUtf8().constData()));
        // Snapshot of the file's rows before the import; recordRows reads them straight from the
        // file.
        const QList<QList<QStringList>> rows = recordRows(db->path());
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(file);
        prompter->answerButton(QMessageBox::Yes);
        QSignalSpy clubs(db, &AddressDB::signalVereinChanged);
        QSignalSpy persons(db, &AddressDB::signalSportlerChanged);
        // The import stops at the named table after storing the tables before it, so the check
        // below shows that those writes were taken back.
        QVERIFY(!TuMoImportDialog(false).import(db, false));
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        // The expected refusal comes from the fixture for the same table, so the message names the
        // table that was hit.
        QCOMPARE(prompter->last().text, QStringLiteral("<html>%1</html>").arg(fixtures::idRangeRefusal(table)));
        QCOMPARE(recordRows(db->path()), rows);
        // The clubs are stored before every table tested here, so a club count of zero shows the
        // rollback reached back to the first write.
        QCOMPARE(count(db, "vereine"), 0);
        // Neither clubs nor persons are announced when nothing is kept.
        QVERIFY(clubs.isEmpty() && persons.isEmpty());
    }

    void cancelledImportLeavesDatabaseAsItWas()
    {
        const QString file = writeRegistration(source, QStringLiteral("abbruch.xml"), QStringLiteral("Pokal"));
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(file);
        prompter->answerButton(QMessageBox::Yes);
        QSignalSpy clubsAnnounced(db, &AddressDB::signalVereinChanged);
        // The user presses Cancel in the progress dialog after the first records.
        CancellingImport dialog(3);
        // A cancel ends the import with false, like a failure.
        QVERIFY(!dialog.import(db, false));
        // More than three steps ran, which shows the cancelling fourth call was reached and the
        // import did not end earlier.
        QVERIFY(dialog.steps > 3);
        QCOMPARE(prompter->last().text, QStringLiteral("<html>Der Import wurde abgebrochen</html>"));
        QCOMPARE(count(db, "vereine"), 0);
        QCOMPARE(count(db, "sportler"), 0);
        QVERIFY(clubsAnnounced.isEmpty());
    }

    void malformedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message");
        // Content that is empty or has another root name gets the same format message.
        QTest::newRow("empty") << QByteArray() << "Die Datei enthält nicht das erwartete Datenformat.";
        QTest::newRow("other root") << QByteArray("<cycleball_notification_x/>")
                                    << "Die Datei enthält nicht das erwartete Datenformat.";
        // The entity row expects no particular message; the test then only requires that some
        // message was set.
        QTest::newRow("entity") << QByteArray("<!DOCTYPE x [<!ENTITY a 'b'>]><cycleball_notification/>") << "";
    }

    void malformedFiles()
    {
        QFETCH(QByteArray, content);
        // Recognised as a registration by its name and first bytes: it must say cycleball_notification.
        regfix::writeBytes(QStringLiteral("bad.xml"), content + "<!-- cycleball_notification -->");
        Register reg;
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        // The file dialog is answered directly instead of through chooseImportFile, so this test
        // sets the kind itself.
        ScriptedPrompter::current()->answerDialog([](QDialog *dialog) {
            auto *files = qobject_cast<DateiDialog *>(dialog);
            files->setFilename(QStringLiteral("bad.xml"));
            // Kind 15 is the one the onlineKindNeedsNoFile rows call registration.
            files->formatChooser()->setCurrentID(15);
            files->done(QDialog::Accepted);
            return files->result();
        });
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        QFETCH(QString, message);
        // A message is compared only when the row gives one.
        if (!message.isEmpty())
            QCOMPARE(dialog.m_message, message);
        QVERIFY(!dialog.m_message.isEmpty());
        QCOMPARE(count(db, "vereine"), 0);
    }

    void fileThatBreaksOffIsReadAsFarAsItGoes()
    {
        const QString file = writeRegistration(source, QStringLiteral("halb.xml"), QStringLiteral("Pokal"));
        QByteArray bytes = regfix::readAll(file);
        // Breaks off inside the last club, before its closing tags.
        bytes.truncate(bytes.lastIndexOf("</club>"));
        regfix::writeBytes(file, bytes);
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(file);
        TuMoImportDialog dialog(false);
        // Called with true as the second argument; the result is not checked, only what was
        // stored.
        dialog.import(db, true);
        // The second prompt is a warning and not an error, and the import goes on to store the
        // persons read before the break.
        QCOMPARE(prompter->asked.at(1).title, QStringLiteral("XmlImport"));
        QVERIFY(prompter->asked.at(1).text.startsWith(
            QStringLiteral("Beim Einlesen der Meldedatei ist folgende Warnung aufgetreten:<br>XML-Syntax-Error ")));
        QVERIFY(count(db, "sportler") > 0);
    }

    void onlineKindNeedsNoFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("closes");
        QTest::newRow("online") << 16 << true;
        QTest::newRow("list") << 14 << false;
        QTest::newRow("registration") << 15 << false;
    }

    void onlineKindNeedsNoFile()
    {
        QFETCH(int, kind);
        TuMoImportDialog::Hooks hooks;
        // An online reader that gives nothing is enough: the test only checks whether the dialog
        // closes.
        hooks.onlineReader = [] { return nullptr; };
        TuMoImportDialog::setHooks(hooks);
        bool interactive = false;
        // The hooks are put back to default before the dialog is used, so what is checked is what
        // the dialog took in while it was built.
        TuMoDateiDialog files(nullptr, true, TuMoImportDialog::importKinds(), 14, &interactive);
        TuMoImportDialog::setHooks(TuMoImportDialog::Hooks());
        files.formatChooser()->setCurrentID(kind);
        // Accepted with no file name. By the rows' expectations only the online kind closes; list
        // and registration keep the dialog open.
        files.done(QDialog::Accepted);
        QTEST(files.result() == QDialog::Accepted, "closes");
    }

    void competitionIsReadFromAFileOnItsOwn_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // A file that was never written gives the reader's plain open error.
        QTest::newRow("missing") << "fehlt.xml" << "file couldn't be opened";
        // A registration has no competition header, so it is refused as an incomplete competition.
        QTest::newRow("registration") << "meldung.xml" << "Kein vollständiger Wettbewerb!";
    }

    void competitionIsReadFromAFileOnItsOwn()
    {
        QFETCH(QString, file);
        // Writes the file the registration row reads; the missing row names a file that does not
        // exist.
        writeRegistration(source, QStringLiteral("meldung.xml"), QStringLiteral("Pokal"));
        TuMoCompetition competition(db);
        QString message;
        // readCompetitionFile is static and needs no dialog, so it can be checked apart from the
        // import flow.
        QVERIFY(!TuMoXmlImport::readCompetitionFile(file, competition, &message));
        QTEST(message, "message");
    }

    void cancelledFileDialogChangesNothing()
    {
        TuMoImportDialog dialog(false);
        // No answer is queued, so the file dialog is rejected and the import ends at once.
        QVERIFY(!dialog.import(db, false));
        // Only the file dialog was recorded: nothing was read and nothing was asked.
        QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
        QVERIFY(TuMoImportDialog::importPath().isEmpty());
    }

    void answeringNoStops()
    {
        const QString file = writeRegistration(source, QStringLiteral("nein.xml"), QStringLiteral("Pokal"));
        chooseImportFile(file);
        // No to the import question stops the import before anything is stored.
        ScriptedPrompter::current()->answerButton(QMessageBox::No);
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        QCOMPARE(count(db, "vereine"), 0);
    }

    void mappingDialogPresets_data()
    {
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<int>("firstName");
        QTest::addColumn<int>("uci");
        QStringList kanton;
        // Twenty-three columns named c0 to c22; the rows below change single cells to trigger
        // presets or miss them.
        for (int i = 0; i < 23; ++i)
            kanton << QStringLiteral("c%1").arg(i);
        // Kanton in column 3 of a 23-column header selects a preset with first name in column 2
        // and UCI in column 0.
        kanton[3] = QStringLiteral("Kanton");
        QTest::newRow("Kanton") << kanton << 2 << 0;
        QStringList twenty = kanton.mid(0, 20);
        // The same header cut to 20 columns no longer matches, so nothing is preset and both
        // fields read -1.
        QTest::newRow("Kanton too short") << twenty << -1 << -1;
        // NationalLicence in column 4 of the 20-column header selects another preset: first name
        // in column 1, UCI in column 7.
        twenty[4] = QStringLiteral("NationalLicence");
        QTest::newRow("NationalLicence") << twenty << 1 << 7;
        QStringList last = kanton;
        last[3] = QStringLiteral("x");
        // The marker only in the last column, with a trailing line break, matches no preset.
        last[22] = QStringLiteral("Kanton\n");
        QTest::newRow("marker in last column") << last << -1 << -1;
    }

    void mappingDialogPresets()
    {
        QFETCH(QStringList, header);
        CsvColumnDialog dialog(nullptr, header);
        const TuMoCsvImport::Mapping m = dialog.mapping();
        // Every preset fills the same number of column slots, one per field.
        QCOMPARE(m.columns.size(), int(TuMoCsvImport::FieldCount));
        QTEST(m.columns.at(TuMoCsvImport::FirstName), "firstName");
        QTEST(m.columns.at(TuMoCsvImport::UciId), "uci");
        // Presets set only columns: gender, nation, club and mask stay at their defaults in every
        // row.
        QCOMPARE(m.gender, 0);
        QVERIFY(m.nation.isEmpty());
        QVERIFY(m.club.isEmpty());
        QCOMPARE(m.mask, 0u);
    }

    void competitionDatabaseIsNeverAnOpenOne()
    {
        // A whole competition whose database name would be the open database: refused,
        // and the open file is neither replaced nor switched.
        TuMoCompetition competition(source.db);
        competition.setName(QStringLiteral("Liga"));
        XmlDocument doc;
        TuMoXmlConverter writer;
        const XmlNode root = writer.createRoot(doc);
        TuMoCompetitionHeader header;
        header.name = QStringLiteral("Liga");
        header.uuid = QStringLiteral("host.example-1234567890");
        // Only a header is written, and its name would give the database name.
        writer.writeCompetitionHeader(root, header);
        regfix::writeBytes(QStringLiteral("liga.xml"), doc.toByteArray());

        bool switched = false;
        TuMoImportDialog::Hooks hooks;
        // The path hook answers with the open database's own file, so importing would land on the
        // file in use.
        hooks.databasePath = [this](const QString &) { return db->path(); };
        // Records whether a switch was tried; a refused import must not switch.
        hooks.switchDatabase = [&switched](TuMoDB *, const QString &) { return switched = true; };
        TuMoImportDialog::setHooks(hooks);
        chooseImportFile(QStringLiteral("liga.xml"));
        ScriptedPrompter::current()->answerButton(QMessageBox::Yes);  // run it now
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        TuMoImportDialog::setHooks(TuMoImportDialog::Hooks());
        QVERIFY(!switched);
        // The question calls the file a competition, and the final message says the database is
        // already in use.
        QVERIFY(ScriptedPrompter::current()->asked.at(1).text.contains(QStringLiteral("WETTBEWERB")));
        QVERIFY(ScriptedPrompter::current()->last().text.contains(QStringLiteral("bereits in Gebrauch")));
        // The open database's file is still there after the refusal.
        QVERIFY(QFile::exists(db->path()));
    }

    void existingCompetitionDatabaseIsKeptOnNo()
    {
        XmlDocument doc;
        TuMoXmlConverter writer;
        const XmlNode root = writer.createRoot(doc);
        TuMoCompetitionHeader header;
        header.name = QStringLiteral("Cup");
        header.uuid = QStringLiteral("host.example-1234567891");
        writer.writeCompetitionHeader(root, header);
        regfix::writeBytes(QStringLiteral("cup.xml"), doc.toByteArray());
        // A placeholder file stands where the competition's database would go; its four bytes show
        // whether it was overwritten.
        regfix::writeBytes(QStringLiteral("Cup.ldb"), "kept");

        QString chosen;
        TuMoImportDialog::Hooks hooks;
        // The name is passed through unchanged, so the database goes in the current directory next
        // to the placeholder.
        hooks.databasePath = [](const QString &name) { return name; };
        // Returning false ends the import after the file name is chosen, so only the name is
        // checked.
        hooks.switchDatabase = [&chosen](TuMoDB *, const QString &file) {
            chosen = file;
            return false;
        };
        TuMoImportDialog::setHooks(hooks);
        chooseImportFile(QStringLiteral("cup.xml"));
        ScriptedPrompter::current()->answerButton(QMessageBox::Yes);  // run it now
        // No keeps the old database, so the import picks a new name with " (2)" and leaves the
        // placeholder as it was.
        ScriptedPrompter::current()->answerButton(QMessageBox::No);   // do not continue the old one
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        TuMoImportDialog::setHooks(TuMoImportDialog::Hooks());
        QCOMPARE(regfix::readAll(QStringLiteral("Cup.ldb")), QByteArray("kept"));
        QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("Cup (2).ldb"));
    }

    void competitionDatabaseIsNeverHidden_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("file");
        // A name of only dots falls back to a default file name, a leading dot is dropped, and a
        // plain name is kept.
        QTest::newRow("dots") << ".." << "Wettbewerb.ldb";
        QTest::newRow("leading dot") << ".Liga" << "Liga.ldb";
        QTest::newRow("plain") << "Liga" << "Liga.ldb";
    }

    void competitionDatabaseIsNeverHidden()
    {
        QFETCH(QString, name);
        writeCompetitionFile(QStringLiteral("versteckt.xml"), name, QStringLiteral("host.example-1234567892"));
        QString asked;
        TuMoImportDialog::Hooks hooks;
        // Records the file name the import asks the path hook for and answers with that same name.
        hooks.databasePath = [&asked](const QString &file) { return asked = file; };
        // Refusing the switch ends the import once the name has been asked for.
        hooks.switchDatabase = [](TuMoDB *, const QString &) { return false; };
        TuMoImportDialog::setHooks(hooks);
        chooseImportFile(QStringLiteral("versteckt.xml"));
        ScriptedPrompter::current()->answerButton(QMessageBox::Yes);  // run it now
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        TuMoImportDialog::setHooks(TuMoImportDialog::Hooks());
        QTEST(asked, "file");
    }

    void competitionWithUnacceptableUuidIsImported_data()
    {
        QTest::addColumn<QString>("uuid");
        // Too short, and a path that climbs folders: both rows fail the uuid check.
        QTest::newRow("short") << "abc123";
        QTest::newRow("path") << "../../etc/passwd";
    }

    // The competition is imported under a fresh uuid, and the user is told so.
    void competitionWithUnacceptableUuidIsImported()
    {
        QFETCH(QString, uuid);
        writeCompetitionFile(QStringLiteral("kurz.xml"), QStringLiteral("Kurzpokal"), uuid);
        QStringList opened;
        TuMoImportDialog::Hooks hooks;
        // Records the name and uuid of the competition the import opens.
        hooks.openCompetition = [&opened](TuMoDB *, const TuMoCompetition &c) { opened << c.name << c.uuid; };
        TuMoImportDialog::setHooks(hooks);
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(QStringLiteral("kurz.xml"));
        // No to running it now, then Yes to importing it anyway: the competition is stored and
        // then handed to the open hook.
        prompter->answerButton(QMessageBox::No);   // not now
        prompter->answerButton(QMessageBox::Yes);  // but import it
        TuMoImportDialog dialog(false);
        const bool ok = dialog.import(db, false);
        TuMoImportDialog::setHooks(TuMoImportDialog::Hooks());
        QVERIFY2(ok, qPrintable(dialog.m_message));
        const PromptRecord question = prompter->asked.at(1);
        QVERIFY(question.text.contains(QStringLiteral("WETTBEWERB")));
        QVERIFY(question.text.contains(QStringLiteral("Die Kennung (uuid) des Wettbewerbs in der Datei ist ungültig")));
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened.at(0), QStringLiteral("Kurzpokal"));
        // The uuid the competition was opened with passes the check and differs from the one in
        // the file.
        QVERIFY(isAcceptableUid(opened.at(1)));
        QVERIFY(opened.at(1) != uuid);
    }

    void badUtf8IsReportedWhereItStandsWithoutQuestion()
    {
        regfix::writeBytes(QStringLiteral("kodierung.xml"),
                           "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cycleball_notification>\n"
                           "<version>1</version>\n<x>\xFF</x>\n</cycleball_notification>\n");
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(QStringLiteral("kodierung.xml"));
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        // Two prompts: a refused file gets no import question.
        QCOMPARE(prompter->asked.size(), 2);  // the file, then why it was refused
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        QVERIFY2(prompter->last().text.contains(QStringLiteral("(line 4, column 4)")), qPrintable(prompter->last().text));
    }

    void characterXmlDoesNotAllowRefusesTheRegistration_data()
    {
        QTest::addColumn<QByteArray>("codec");     // the file's encoding
        QTest::addColumn<QByteArray>("declared");  // the one its declaration names
        QTest::addColumn<QByteArray>("raw");       // how the file writes the character
        QTest::addColumn<QString>("character");    // empty: the declaration names it late
        const QByteArray utf8 = "UTF-8";
        // A raw NUL, then references to code point 0 in decimal and in hexadecimal; XML allows
        // none of them.
        QTest::newRow("raw") << utf8 << utf8 << QByteArray(1, '\0') << "0000";
        QTest::newRow("decimal reference") << utf8 << utf8 << QByteArray("&#0;") << "0000";
        QTest::newRow("hexadecimal reference") << utf8 << utf8 << QByteArray("&#x0;") << "0000";
        // Qt's codecs write a byte-order mark first.
        const QByteArray utf16 = "UTF-16";
        // UTF-16LE bytes in a file whose declaration says UTF-16.
        QTest::newRow("raw in UTF-16") << QByteArray("UTF-16LE") << utf16 << QByteArray(2, '\0') << "0000";
        // The parser kept it, and the club was stored as "RV?Nord".
        QTest::newRow("lone surrogate in UTF-16") << QByteArray("UTF-16LE") << utf16 << QByteArray("\x00\xD8", 2)
                                                  << "D800";
        QTest::newRow("lone surrogate in UTF-32")
            << QByteArray("UTF-32LE") << QByteArray("UTF-32") << QByteArray("\x00\xD8\0\0", 4) << "D800";
        const QByteArray utf7 = "UTF-7";
        // UTF-7 written with its own escaping.
        QTest::newRow("lone surrogate in UTF-7") << utf7 << utf7 << QByteArray("+2AA-") << "D800";
        // Named past the first MiB, which the scan took for UTF-8.
        QTest::newRow("NUL in UTF-7 declared late") << utf8 << utf7 << QByteArray("+AAA-") << QString();
    }

    // The parser stopped at the NUL and the club was stored as "RV": a name the file did
    // not give. The file is refused whole, naming the line, and nothing is stored.
    void characterXmlDoesNotAllowRefusesTheRegistration()
    {
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, declared);
        QFETCH(QByteArray, raw);
        QFETCH(QString, character);
        const QString file = writeRegistration(source, QStringLiteral("nul.xml"), QStringLiteral("Pokal"));
        QByteArray bytes = regfix::readAll(file);
        const int at = bytes.indexOf("RV Nord 1920");
        QVERIFY(at > 0);
        // The line of the club name is the number of line breaks before it plus one, which is the
        // line the refusal names.
        const int line = bytes.left(at).count('\n') + 1;
        // One MiB plus one spaces before the encoding attribute when the row wants the declaration
        // named late.
        const QByteArray late = character.isEmpty() ? QByteArray(1024 * 1024 + 1, ' ') : QByteArray();
        QVERIFY(bytes.contains("encoding=\"UTF-8\""));
        bytes.replace("encoding=\"UTF-8\"", late + "encoding=\"" + declared + "\"");
        // %1 marks where the character goes; encodedWith is given its raw form together with the
        // text.
        bytes.replace("RV Nord 1920", "RV%1Nord 1920");
        bytes = regfix::encodedWith(codec.constData(), QString::fromUtf8(bytes), raw);
        regfix::writeBytes(file, bytes);
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        // The kind chosen: the file dialog tells a registration by its first bytes in UTF-8.
        prompter->answerDialog([file](QDialog *dialog) {
            auto *files = qobject_cast<DateiDialog *>(dialog);
            files->setFilename(file);
            files->formatChooser()->setCurrentID(15);
            files->done(QDialog::Accepted);
            return files->result();
        });
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        QCOMPARE(prompter->asked.size(), 2);  // the file, then why it was refused
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        // The reason is either the unfinished declaration or the line and code point, as four hex
        // digits after U+.
        const QString why =
            character.isEmpty()
                ? QStringLiteral("Die XML-Deklaration am Anfang ist in Zeile 1 nach 1024 Zeichen noch nicht zu Ende.")
                : QStringLiteral("Zeile %1 enthält das Zeichen U+%2, das XML nicht erlaubt.").arg(line).arg(character);
        QCOMPARE(prompter->last().text,
                 QStringLiteral("<html>Die Datei ist fehlerhaft: %1 Die Datei wird nicht gelesen.</html>").arg(why));
        // Nothing is stored: the file is refused whole.
        QCOMPARE(count(db, "vereine"), 0);
        QCOMPARE(count(db, "sportler"), 0);
    }

    // The reader's message quotes the file: its name, or the parser's words on its content.
    // The import's rich-text box shows that as text, never as markup.
    void readerMessageShowsTheFileAsText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("shown");
        // The name holds markup and the file is one byte over the limit, so the size message
        // quotes the name and must show it escaped.
        QTest::newRow("name of a file too large")
            << "<b>gross<img src=logo.png>.xml" << QByteArray("<cycleball_notification>")
            << qint64(XmlDocument::maxFileSize + 1) << "&lt;b&gt;gross&lt;img src=logo.png&gt;.xml' ist größer als 64 MiB";
        // The parser's message quotes the '<' it met, which must also be shown escaped.
        QTest::newRow("parser's words on the content")
            << "kaputt.xml"
            << QByteArray("<cycleball_notification><responsible><name>Rita</name></responsible><x <b>=1/>")
            << qint64(0)
            << "XML-Syntax-Error Expected '&gt;' or '/', but got '&lt;'.";
    }

    void readerMessageShowsTheFileAsText()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        QVERIFY(regfix::writeBytes(name, content));
        if (size > 0) {
            // Sparse: the file takes no room on the disk.
            QFile file(name);
            QVERIFY(file.resize(size));
        }
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(name);
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        // The file is removed right after the import, so later tests do not meet the large file.
        QFile::remove(name);
        const PromptRecord box = prompter->last();
        QCOMPARE(box.icon, QMessageBox::Critical);
        QFETCH(QString, shown);
        QVERIFY2(box.text.startsWith(QStringLiteral("<html>")) && box.text.contains(shown), qPrintable(box.text));
        // None of the raw markup, nor the quoted '<', appears in the message box.
        for (const char *markup : {"<b>", "<img", "'<'"})
            QVERIFY2(!box.text.contains(QLatin1String(markup)), markup);
        // Escaped once: the warning about a damaged file shows the same words.
        for (const PromptRecord &record : qAsConst(prompter->asked))
            QVERIFY2(!record.text.contains(QLatin1String("&amp;")), qPrintable(record.text));
        QCOMPARE(count(db, "vereine"), 0);
    }

    // A list the reader would refuse is refused at once, the reason shown, before the user
    // is asked to map its columns.
    void hostileListIsRefusedBeforeTheMappingDialog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        // 0: as written; -1: a link to a device; else zeros up to it, sparse.
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("message");
        QByteArray wide;
        // Three hundred names, each followed by a semicolon, give 300 separators and so 301
        // columns, which is over the limit of 256.
        for (int i = 0; i < 300; ++i)
            wide += "Spalte" + QByteArray::number(i) + ';';
        QTest::newRow("header too wide") << "breit.csv" << (wide + "\nAnna;Nordmann\n") << qint64(0)
                                         << "Die Kopfzeile der Datei hat 301 Spalten, eine Adressliste höchstens 256. "
                                            "Die Datei wird nicht gelesen.";
        // One byte over the size limit.
        QTest::newRow("larger than 64 MiB") << "gross.csv" << csvList << qint64(TuMoCsvImport::maxFileSize + 1)
                                            << "Die Datei 'gross.csv' ist größer als 64 MiB und wird nicht gelesen.";
        QTest::newRow("no line break") << "nullen.csv" << QByteArray() << qint64(TuMoCsvImport::maxFileSize)
                                       << "Die Zeile 1 der Datei ist länger als 4 MiB. Die Datei wird nicht gelesen.";
        QTest::newRow("long line after the rows")
            << "lang.csv" << csvList << qint64(csvList.size() + TuMoCsvImport::maxLineBytes + 1)
            << "Die Zeile 6 der Datei ist länger als 4 MiB. Die Datei wird nicht gelesen.";
        // A link to a device, which is not a regular file.
        QTest::newRow("device") << "geraet.csv" << QByteArray() << qint64(-1)
                                << "'geraet.csv' ist keine gewöhnliche Datei (sondern z.B. ein Ordner, eine Pipe oder "
                                   "ein Gerät) und wird nicht geöffnet.";
    }

    void hostileListIsRefusedBeforeTheMappingDialog()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        // An old file of the same name is removed first, so the link can be created.
        QFile::remove(name);
        if (size < 0) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), name));
        } else {
            QVERIFY(regfix::writeBytes(name, content));
            QFile file(name);
            // A size of 0 keeps the content as written.
            QVERIFY(size == 0 || file.resize(size));
        }
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(name);
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        QFile::remove(name);
        // Only the file dialog and the refusal: the mapping dialog was never built.
        QCOMPARE(prompter->asked.size(), 2);  // no mapping dialog was built
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        QFETCH(QString, message);
        QCOMPARE(prompter->last().text, QStringLiteral("<html>") + message + QStringLiteral("</html>"));
        QCOMPARE(count(db, "vereine"), 0);
    }

    // A NUL byte no longer cuts its row, and a row without a club is named in the report
    // instead of ending the import: the other rows are stored.
    void faultyRowsAreNamedAndTheOthersStored()
    {
        // '@' marks the NUL and is swapped in after the literal is built, because a NUL inside a C
        // string literal would end it.
        regfix::writeBytes(QStringLiteral("fehler.csv"),
                           QByteArray("Vorname;Nachname;Geburtstag;Geschlecht;UCI;Verein;Team;Klasse\n"
                                      "Anna;Nordmann;02.01.2000;w;10000000001;RV Nord;Nord 1;Bezirksliga\n"
                                      "Bernd;Nordmann@;03.02.2001;m;10000000002;RV Nord;Nord 1;Bezirksliga\n"
                                      "Carla;Südler;04.03.1999;w;10000000003\n"
                                      "Dirk;Südler;05.04.1998;m;10000000004;RSV Süd;Süd 1;Bezirksliga\n"
                                      "Emil;Südler;06.05.1997;m;10000000005;RSV Süd;Süd 1;Bezirksliga\n")
                               .replace('@', QByteArray(1, '\0')));
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(QStringLiteral("fehler.csv"));
        mapCsvColumns();
        TuMoImportDialog dialog(false);
        QVERIFY2(dialog.import(db, false), qPrintable(prompter->last().text));
        QCOMPARE(prompter->last().icon, QMessageBox::Information);
        const QString report = prompter->last().text;
        QVERIFY2(report.contains(line("Vereine", 2, 0) + line("Sportler", 4, 0)
                                 + QStringLiteral("<b>1 fehlerhafte</b> Zeilen ignoriert: Zeile 4<br>")
                                 + line("Teams", 2, 0)),
                 qPrintable(report));
        QCOMPARE(count(db, "sportler"), 4);
        KesuDBList<Athlete> stored;
        Athlete filter;
        filter.setFirstName(QStringLiteral("Bernd"));
        db->getPersons(stored, &filter);
        QCOMPARE(stored.size(), 1);
        // The row holding the NUL keeps its family name without the NUL, and the fields after it,
        // such as the UCI id, are still read.
        QCOMPARE(stored.at(0).familyName(), QStringLiteral("Nordmann"));
        QCOMPARE(stored.at(0).uciId(), QStringLiteral("10000000002"));
    }

    void editorOpenedByTheImportIsUsable_data()
    {
        QTest::addColumn<bool>("corrected");
        QTest::addColumn<int>("persons");
        QTest::addColumn<QString>("faulty");
        QTest::newRow("corrected") << true << 3 << "";
        QTest::newRow("skipped") << false << 2
                                 << "<b>1 fehlerhafte</b> Sportler ignoriert<br><b>1 fehlerhafte</b> Zeilen ignoriert: "
                                    "Zeile 3<br>";
    }

    // A row with an impossible date opens the person editor while the import's progress
    // window is up: the editor can be used, and the row corrected or skipped.
    void editorOpenedByTheImportIsUsable()
    {
        QFETCH(bool, corrected);
        regfix::writeBytes(QStringLiteral("datum.csv"),
                           "Vorname;Nachname;Geburtstag;Geschlecht;UCI;Verein;Team;Klasse\n"
                           "Anna;Nordmann;02.01.2000;w;10000000001;RV Nord;;\n"
                           "Bernd;Nordmann;30.02.1995;m;10000000002;RV Nord;;\n"
                           "Carla;Nordmann;04.03.1999;w;10000000003;RV Nord;;\n");
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(QStringLiteral("datum.csv"));
        mapCsvColumns();
        bool editorFree = false;
        QString shownName;
        // Save is decided by the row's flag; fill records whether the editor can be used and what
        // it shows, then types a year when correcting.
        answerEditors([corrected](KesuDialog *) { return corrected; },
                      [&editorFree, &shownName, corrected](KesuDialog *editor) {
                          // The editor is usable when no other modal window is above it.
                          const QWidget *modal = QApplication::activeModalWidget();
                          editorFree = !modal || modal == editor;
                          shownName = editor->findChild<QLineEdit *>(QStringLiteral("familyName"))->text();
                          if (!corrected)
                              return;
                          auto *birthday = editor->findChild<QDateEdit *>(QStringLiteral("birthday"));
                          birthday->setFocus();
                          // Only the year is typed over; the check below tests nothing but the
                          // stored year.
                          birthday->setSelectedSection(QDateTimeEdit::YearSection);
                          QTest::keyClicks(birthday, QStringLiteral("1995"));
                      });
        // The progress window is up, which is the situation the editor must cope with.
        ShownProgressImport dialog;
        QVERIFY(dialog.import(db, false));
        QVERIFY(editorFree);
        QCOMPARE(shownName, QStringLiteral("Nordmann"));
        QFETCH(int, persons);
        QCOMPARE(count(db, "sportler"), persons);
        QFETCH(QString, faulty);
        QCOMPARE(prompter->last().icon, QMessageBox::Information);
        // One club, the row's person count, the faulty lines when skipped, and none found for
        // teams and venues.
        QCOMPARE(prompter->last().text, QStringLiteral("<html>") + line("Vereine", 1, 0) + line("Sportler", persons, 0)
                                            + faulty + QStringLiteral("<br><b>keine Teams</b> gefunden<br>")
                                            + QStringLiteral("<br><b>keine Spielstätten</b> gefunden<br>"));
        if (corrected) {
            KesuDBList<Athlete> stored;
            Athlete filter;
            filter.setFirstName(QStringLiteral("Bernd"));
            db->getPersons(stored, &filter);
            QCOMPARE(stored.size(), 1);
            QCOMPARE(stored.at(0).birthday().year(), 1995);
        }
    }

    void teamsThatCannotBeStoredOpenAtMostTwentyEditors_data()
    {
        QTest::addColumn<int>("teams");
        QTest::addColumn<QString>("named");  // the report's line of the teams not opened
        // Exactly as many teams as editors: all open, and nothing is named.
        QTest::newRow("as many as editors") << TuMoImportEngine::maxIncompleteEditors << QString();
        QTest::newRow("one more") << TuMoImportEngine::maxIncompleteEditors + 1
                                  << "<b>1 unvollständige</b> Teams nicht im Editor geöffnet: Zeile 42, 43<br>";
        QTest::newRow("120") << 120 << "<b>100 unvollständige</b> Teams nicht im Editor geöffnet: Zeile 42–241<br>";
    }

    // Each team of a child and an adult fits no age class: it cannot be stored as it came
    // and goes to the team editor, which the user closes. Past the first twenty the teams
    // are named in the report by their rows instead of each opening a window.
    void teamsThatCannotBeStoredOpenAtMostTwentyEditors()
    {
        QFETCH(int, teams);
        QByteArray list = "Vorname;Nachname;Geburtstag;Geschlecht;UCI;Verein;Team;Klasse\n";
        // The child's birthday is nine years before the program's clock date, so the team's age
        // mix fits no class.
        const QByteArray child = Clock::instance()->today().addYears(-9).toString(QStringLiteral("dd.MM.yyyy")).toUtf8();
        for (int i = 0; i < teams; ++i) {
            // Empty UCI and a male gender for both members of each team.
            const QByteArray team = ";m;;RV Nord;Team " + QByteArray::number(i) + ";Bezirksliga\n";
            list += "Kind" + QByteArray::number(i) + ";Nordmann;" + child + team;
            list += "Alt" + QByteArray::number(i) + ";Nordmann;01.01.1980" + team;
        }
        regfix::writeBytes(QStringLiteral("teams.csv"), list);
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(QStringLiteral("teams.csv"));
        mapCsvColumns();
        TuMoImportDialog dialog(false);
        QVERIFY(dialog.import(db, false));
        int editors = 0;
        for (const PromptRecord &record : qAsConst(prompter->asked))
            editors += record.kind == QLatin1String("dialog") && record.title == QLatin1String("TuMo - Teams");
        QCOMPARE(editors, qMin(teams, TuMoImportEngine::maxIncompleteEditors));
        QCOMPARE(prompter->last().icon, QMessageBox::Information);
        QFETCH(QString, named);
        const QString report = prompter->last().text;
        QVERIFY2(report.contains(line("Teams", 0, 0) + QStringLiteral("<b>%1 nicht gespeicherte</b> Teams ignoriert<br>")
                                                            .arg(teams)
                                 + named + QStringLiteral("<br><b>keine Spielstätten</b>")),
                 qPrintable(report));
        // Each team's two persons are stored even though the team itself is not.
        QCOMPARE(count(db, "sportler"), 2 * teams);
        QCOMPARE(count(db, "TuMoTeams"), 0);
        // No editor window is left open after the import.
        QVERIFY(QApplication::topLevelWidgets().size() <= 1);
    }

    void interactiveImportGoesThroughTheEditors_data()
    {
        QTest::addColumn<QString>("cancelled");  // the editor class that is closed without saving
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<int>>("stored");  // clubs, persons, teams, venues
        // Expected counts in the order clubs, persons, teams, venues.
        QTest::newRow("everything saved") << "" << true << QList<int>{2, 7, 3, 1};
        // Giving up a club or a person ends the import and takes back everything stored before.
        QTest::newRow("club given up") << "VereinEdit" << false << QList<int>{0, 0, 0, 0};
        QTest::newRow("person given up") << "SportlerEdit" << false << QList<int>{0, 0, 0, 0};
        // Giving up a team or a venue skips only that record.
        QTest::newRow("teams given up") << "TuMoTeamEdit" << true << QList<int>{2, 7, 0, 1};
        QTest::newRow("venue given up") << "TuMoLocationEdit" << true << QList<int>{2, 7, 3, 0};
    }

    // In interactive mode every new record goes through its editor; what the user does not
    // save is not stored, and a club or person given up ends the import.
    void interactiveImportGoesThroughTheEditors()
    {
        QFETCH(QString, cancelled);
        const QString file = writeRegistration(source, QStringLiteral("interaktiv.xml"), QStringLiteral("Pokal"));
        chooseImportFile(file);
        ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
        QStringList opened;
        // Records each editor's class and saves it unless it is the class the row gives up.
        answerEditors([&opened, cancelled](KesuDialog *editor) {
            opened << QString::fromLatin1(editor->metaObject()->className());
            return opened.last() != cancelled;
        });
        TuMoImportDialog dialog(true);
        const bool ok = dialog.import(db, true);
        QTEST(ok, "ok");
        QFETCH(QList<int>, stored);
        QCOMPARE(QList<int>({count(db, "vereine"), count(db, "sportler"), count(db, "TuMoTeams"),
                             count(db, TuMoLocationData::tableName())}),
                 stored);
        if (cancelled.isEmpty())
            QCOMPARE(opened.count(QStringLiteral("VereinEdit")) + opened.count(QStringLiteral("SportlerEdit"))
                         + opened.count(QStringLiteral("TuMoTeamEdit")) + opened.count(QStringLiteral("TuMoLocationEdit")),
                     2 + 7 + 3 + 1);
    }

    // Every text the column-mapping dialog translates reaches the translation source: the
    // translation update (lupdate over the program's folders) finds it in the context in
    // which the dialog looks it up.
    void mappingDialogTextsReachTheTranslationSource()
    {
        // Installed before the dialog is built, so every lookup made while it is built is
        // recorded.
        RecordingTranslator recorder;
        QCoreApplication::installTranslator(&recorder);
        {
            // The block destroys the dialog before the translator is removed.
            CsvColumnDialog dialog(nullptr, {QStringLiteral("A"), QStringLiteral("B")});
        }
        QCoreApplication::removeTranslator(&recorder);
        // A known text in its context shows the recorder actually saw the lookups.
        QVERIFY(recorder.asked.contains(qMakePair(QStringLiteral("AddressImport"), QStringLiteral("Geschlecht"))));

        QTemporaryDir dir;
        const QString ts = dir.filePath(QStringLiteral("probe.ts"));
        QProcess lupdate;
        // Run from the source root over the program's folders, writing to a temporary file.
        lupdate.setWorkingDirectory(QStringLiteral(TUMO_SOURCE_DIR));
        lupdate.start(QStringLiteral(TUMO_LUPDATE),
                      {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                       QStringLiteral("datastore"), QStringLiteral("toolkit"), QStringLiteral("rulebook"),
                       QStringLiteral("registration"), QStringLiteral("-ts"), ts});
        // lupdate gets two minutes to finish.
        QVERIFY(lupdate.waitForFinished(120000));
        QVERIFY2(lupdate.exitCode() == 0, lupdate.readAllStandardError().constData());

        QFile file(ts);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QSet<QPair<QString, QString>> found;
        QXmlStreamReader reader(&file);
        QString context;
        // Walks the .ts file: each name element sets the context, and each source element is
        // stored under it.
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (reader.name() == QLatin1String("name"))
                context = reader.readElementText();
            else if (reader.name() == QLatin1String("source"))
                found.insert(qMakePair(context, reader.readElementText()));
        }
        QStringList missing;
        for (const auto &text : qAsConst(recorder.asked)) {
            // Qt's own widgets ask in their own contexts; those come with Qt's translations.
            if (text.first.startsWith(QLatin1Char('Q')) && text.first != QLatin1String("QPlatformTheme"))
                continue;
            if (!found.contains(text))
                missing << text.first + QStringLiteral(": ") + text.second;
        }
        // Lists every text the dialog asks for that the .ts file lacks.
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(" | "))));
    }

    // With the shipped English translation the mapping dialog shows no German label.
    void mappingDialogSpeaksEnglish()
    {
        QTranslator english;
        // Loads the shipped English .qm file named by TUMO_ENGLISH_QM.
        QVERIFY(english.load(QStringLiteral(TUMO_ENGLISH_QM)));
        QCoreApplication::installTranslator(&english);
        QStringList texts;
        {
            CsvColumnDialog dialog(nullptr, {QStringLiteral("A"), QStringLiteral("B")});
            // Collects the label texts and every combo box entry, so all shown texts are checked.
            for (const QLabel *label : dialog.findChildren<QLabel *>())
                texts << label->text();
            for (const QComboBox *box : dialog.findChildren<QComboBox *>()) {
                for (int i = 0; i < box->count(); ++i)
                    texts << box->itemText(i);
            }
        }
        QCoreApplication::removeTranslator(&english);
        for (const char *german : {"Geschlecht", "Sprache", "Sportart", "Spielklasse", "Eigenschaften", "Sportler",
                                   "Kommissär", "Verantwortlicher", "Fachwart", "Notfall Kontakt", "Vorgabewerte",
                                   "Stammdaten"}) {
            for (const QString &text : qAsConst(texts))
                QVERIFY2(!text.contains(QString::fromUtf8(german)), qPrintable(text));
        }
        // Positive checks, so a dialog that shows nothing at all cannot pass.
        QVERIFY(texts.contains(QStringLiteral("Gender")));
        QVERIFY(texts.contains(QStringLiteral("<b>Emergency contact")));
    }
};

TUMO_TEST_MAIN(TestTuMoImportDialog)
#include "tst_tumoimportdialog.moc"
