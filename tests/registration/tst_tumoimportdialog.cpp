#include "csvcolumndialog.h"
#include "importfixtures.h"
#include "kesudbselector.h"
#include "kesuprops.h"
#include "nationselector.h"
#include "registrationfixtures.h"
#include "tumocompetition.h"
#include "tumodateidialog.h"
#include "tumoimportdialog.h"
#include "tumotest.h"
#include "tumoxmlconverter.h"
#include "tumoxmlimport.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

// The registration import as the user runs it: the file dialog, the questions, the
// column mapping, the merge in one transaction and the report.

using importfix::line;
using regfix::Register;

namespace {

// Picks the file in the import's file dialog; the kind follows from the file.
void chooseImportFile(const QString &path)
{
    ScriptedPrompter::current()->answerDialog([path](QDialog *dialog) {
        auto *files = qobject_cast<DateiDialog *>(dialog);
        if (!files)
            return int(QDialog::Rejected);
        files->setFilename(path);
        files->done(QDialog::Accepted);
        return files->result();
    });
}

// A registration of Nord and Süd with their teams and the hall, as a club sends it.
QString writeRegistration(Register &reg, const QString &path, const QString &tournamentName)
{
    XmlDocument doc;
    TuMoXmlConverter writer;
    const XmlNode root = writer.createRoot(doc);
    Competition tournament;
    tournament.name = tournamentName;
    tournament.date = QDate(2026, 11, 30);
    writer.writeTournament(root, tournament);
    writer.writeResponsible(root, reg.nord);
    KesuDBList<Club> clubs;
    clubs << reg.nord << reg.sued;
    KesuDBList<Athlete> persons;
    for (int id : reg.nordPlayers + reg.suedPlayers + QList<int>{reg.substitute})
        persons << reg.stored(id);
    writer.writeTeams(root, clubs, persons, reg.teams());
    KesuDBList<TuMoLocationData> halls;
    halls << reg.hall;
    writer.writeClubs(root, clubs, halls);
    regfix::writeBytes(path, doc.toByteArray());
    return path;
}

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
        mapping->masterDataBox(2)->setChecked(true);
        mapping->okButton()->click();
        return mapping->result();
    });
}

int count(TuMoDB *db, const char *table)
{
    return db->count(table);
}

} // namespace

// The import flow whose user cancels once `after` steps of the merge have run.
class CancellingImport : public TuMoImportDialog
{
public:
    explicit CancellingImport(int after) : TuMoImportDialog(false), after(after) {}
    int steps = 0;

protected:
    bool progress(int done, int total) override
    {
        const bool goOn = TuMoImportDialog::progress(done, total);
        return goOn && ++steps <= after;
    }

private:
    int after;
};

class TestTuMoImportDialog : public QObject
{
    Q_OBJECT

private:
    Register source;
    TuMoDB *db = nullptr;
    int counter = 0;

private slots:
    void initTestCase() { QVERIFY(source.create(QStringLiteral("source.ldb"))); }

    void init()
    {
        delete db;
        db = new TuMoDB;
        QVERIFY(db->open(fixtures::fresh(QStringLiteral("target%1.ldb").arg(++counter))));
        KesuProps::instance()->setDB(db);
        ScriptedPrompter::current()->reset();
    }

    void cleanupTestCase()
    {
        delete db;
        source.destroy();
    }

    void xmlRegistrationIntoEmptyAndFilledDatabase()
    {
        const QString file = writeRegistration(source, QStringLiteral("meldung.xml"), QStringLiteral("Pokal <Nord>"));
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        QSignalSpy clubsAnnounced(db, &AddressDB::signalVereinChanged);
        for (int round = 0; round < 2; ++round) {
            prompter->reset();
            chooseImportFile(file);
            prompter->answerButton(QMessageBox::Yes);
            TuMoImportDialog dialog(false);
            QVERIFY(dialog.import(db, false));
            QCOMPARE(prompter->asked.size(), 3);
            const PromptRecord question = prompter->asked.at(1);
            QCOMPARE(question.title, QStringLiteral("Import"));
            QVERIFY(question.text.startsWith(QStringLiteral("<html><p><br>Meldedaten<p><b>Pokal &lt;Nord&gt;</b>")));
            QVERIFY(question.text.endsWith(QStringLiteral("Wollen Sie die Daten <b>importieren</b>? <p>")));
            QVERIFY(question.text.contains(QStringLiteral("Kontakt:<br>RV Nord 1920<br>")));
            const PromptRecord report = prompter->asked.at(2);
            QCOMPARE(report.icon, QMessageBox::Information);
            const int added = round == 0 ? 1 : 0;
            QCOMPARE(report.text, QStringLiteral("<html>") + line("Vereine", 2 * added, 2 - 2 * added)
                                      + line("Sportler", 7 * added, 7 - 7 * added)
                                      + line("Teams", 3 * added, 3 - 3 * added)
                                      + line("Spielstätten", added, 1 - added));
        }
        QCOMPARE(count(db, "vereine"), 2);
        QCOMPARE(count(db, "TuMoTeams"), 3);
        // Announced once, after the commit.
        QCOMPARE(clubsAnnounced.size(), 2);
        QCOMPARE(TuMoImportDialog::importPath(), QDir::currentPath());
    }

    void csvListWithMappingDialog()
    {
        regfix::writeBytes(QStringLiteral("liste.csv"), csvList);
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        QStringList leagues;
        db->getLeagueNames(leagues);
        for (int round = 0; round < 2; ++round) {
            prompter->reset();
            chooseImportFile(QStringLiteral("liste.csv"));
            mapCsvColumns();
            TuMoImportDialog dialog(false);
            QVERIFY(dialog.import(db, false));
            QCOMPARE(prompter->asked.size(), 3);  // file, mapping, report: no question for a list
            const int added = round == 0 ? 1 : 0;
            QCOMPARE(prompter->last().text, QStringLiteral("<html>") + line("Vereine", 2 * added, 2 - 2 * added)
                                                + line("Sportler", 4 * added, 4 - 4 * added)
                                                + line("Teams", 2 * added, 2 - 2 * added)
                                                + QStringLiteral("<br><b>keine Spielstätten</b> gefunden<br>")
                                                + line("Spielklassen", added, 2 - added));
        }
        QStringList after;
        db->getLeagueNames(after);
        QCOMPARE(after.size(), leagues.size() + 1);
        Athlete anna;
        QVERIFY(db->getAthlete(anna, 1));
        QCOMPARE(anna.nation(), QStringLiteral("GER"));
    }

    void failedImportLeavesDatabaseAsItWas()
    {
        // Carla has no birthday: the XML import cannot store her, and her editor is
        // closed without saving, which ends the import.
        KesuDBList<Athlete> persons;
        Athlete carla = source.stored(source.nordPlayers.at(2));
        carla.setBirthday(QDate());
        QVERIFY(source.db->updateAthlete(carla));
        const QString file = writeRegistration(source, QStringLiteral("kaputt.xml"), QStringLiteral("Pokal"));
        carla.setBirthday(QDate(2002, 1, 4));
        source.db->updateAthlete(carla);

        ScriptedPrompter *prompter = ScriptedPrompter::current();
        chooseImportFile(file);
        prompter->answerButton(QMessageBox::Yes);
        QSignalSpy clubsAnnounced(db, &AddressDB::signalVereinChanged);
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        QCOMPARE(prompter->last().text, QStringLiteral("<html>Der Import wurde abgebrochen</html>"));
        QCOMPARE(count(db, "vereine"), 0);
        QCOMPARE(count(db, "sportler"), 0);
        QVERIFY(clubsAnnounced.isEmpty());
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
        QVERIFY(!dialog.import(db, false));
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
        QTest::newRow("empty") << QByteArray() << "Die Datei enthält nicht das erwartete Datenformat.";
        QTest::newRow("other root") << QByteArray("<cycleball_notification_x/>")
                                    << "Die Datei enthält nicht das erwartete Datenformat.";
        QTest::newRow("entity") << QByteArray("<!DOCTYPE x [<!ENTITY a 'b'>]><cycleball_notification/>") << "";
    }

    void malformedFiles()
    {
        QFETCH(QByteArray, content);
        // Recognised as a registration by its name and first bytes: it must say cycleball_notification.
        regfix::writeBytes(QStringLiteral("bad.xml"), content + "<!-- cycleball_notification -->");
        Register reg;
        ScriptedPrompter *prompter = ScriptedPrompter::current();
        ScriptedPrompter::current()->answerDialog([](QDialog *dialog) {
            auto *files = qobject_cast<DateiDialog *>(dialog);
            files->setFilename(QStringLiteral("bad.xml"));
            files->formatChooser()->setCurrentID(15);
            files->done(QDialog::Accepted);
            return files->result();
        });
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        QFETCH(QString, message);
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
        dialog.import(db, true);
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
        hooks.onlineReader = [] { return nullptr; };
        TuMoImportDialog::setHooks(hooks);
        bool interactive = false;
        TuMoDateiDialog files(nullptr, true, TuMoImportDialog::importKinds(), 14, &interactive);
        TuMoImportDialog::setHooks(TuMoImportDialog::Hooks());
        files.formatChooser()->setCurrentID(kind);
        files.done(QDialog::Accepted);
        QTEST(files.result() == QDialog::Accepted, "closes");
    }

    void competitionIsReadFromAFileOnItsOwn_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << "fehlt.xml" << "file couldn't be opened";
        QTest::newRow("registration") << "meldung.xml" << "Kein vollständiger Wettbewerb!";
    }

    void competitionIsReadFromAFileOnItsOwn()
    {
        QFETCH(QString, file);
        writeRegistration(source, QStringLiteral("meldung.xml"), QStringLiteral("Pokal"));
        TuMoCompetition competition(db);
        QString message;
        QVERIFY(!TuMoXmlImport::readCompetitionFile(file, competition, &message));
        QTEST(message, "message");
    }

    void cancelledFileDialogChangesNothing()
    {
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
        QVERIFY(TuMoImportDialog::importPath().isEmpty());
    }

    void answeringNoStops()
    {
        const QString file = writeRegistration(source, QStringLiteral("nein.xml"), QStringLiteral("Pokal"));
        chooseImportFile(file);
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
        for (int i = 0; i < 23; ++i)
            kanton << QStringLiteral("c%1").arg(i);
        kanton[3] = QStringLiteral("Kanton");
        QTest::newRow("Kanton") << kanton << 2 << 0;
        QStringList twenty = kanton.mid(0, 20);
        QTest::newRow("Kanton too short") << twenty << -1 << -1;
        twenty[4] = QStringLiteral("NationalLicence");
        QTest::newRow("NationalLicence") << twenty << 1 << 7;
        QStringList last = kanton;
        last[3] = QStringLiteral("x");
        last[22] = QStringLiteral("Kanton\n");
        QTest::newRow("marker in last column") << last << -1 << -1;
    }

    void mappingDialogPresets()
    {
        QFETCH(QStringList, header);
        CsvColumnDialog dialog(nullptr, header);
        const TuMoCsvImport::Mapping m = dialog.mapping();
        QCOMPARE(m.columns.size(), int(TuMoCsvImport::FieldCount));
        QTEST(m.columns.at(TuMoCsvImport::FirstName), "firstName");
        QTEST(m.columns.at(TuMoCsvImport::UciId), "uci");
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
        writer.writeCompetitionHeader(root, header);
        regfix::writeBytes(QStringLiteral("liga.xml"), doc.toByteArray());

        bool switched = false;
        TuMoImportDialog::Hooks hooks;
        hooks.databasePath = [this](const QString &) { return db->path(); };
        hooks.switchDatabase = [&switched](TuMoDB *, const QString &) { return switched = true; };
        TuMoImportDialog::setHooks(hooks);
        chooseImportFile(QStringLiteral("liga.xml"));
        ScriptedPrompter::current()->answerButton(QMessageBox::Yes);  // run it now
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        TuMoImportDialog::setHooks(TuMoImportDialog::Hooks());
        QVERIFY(!switched);
        QVERIFY(ScriptedPrompter::current()->asked.at(1).text.contains(QStringLiteral("WETTBEWERB")));
        QVERIFY(ScriptedPrompter::current()->last().text.contains(QStringLiteral("bereits in Gebrauch")));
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
        regfix::writeBytes(QStringLiteral("Cup.ldb"), "kept");

        QString chosen;
        TuMoImportDialog::Hooks hooks;
        hooks.databasePath = [](const QString &name) { return name; };
        hooks.switchDatabase = [&chosen](TuMoDB *, const QString &file) {
            chosen = file;
            return false;
        };
        TuMoImportDialog::setHooks(hooks);
        chooseImportFile(QStringLiteral("cup.xml"));
        ScriptedPrompter::current()->answerButton(QMessageBox::Yes);  // run it now
        ScriptedPrompter::current()->answerButton(QMessageBox::No);   // do not continue the old one
        TuMoImportDialog dialog(false);
        QVERIFY(!dialog.import(db, false));
        TuMoImportDialog::setHooks(TuMoImportDialog::Hooks());
        QCOMPARE(regfix::readAll(QStringLiteral("Cup.ldb")), QByteArray("kept"));
        QCOMPARE(QFileInfo(chosen).fileName(), QStringLiteral("Cup (2).ldb"));
    }
};

TUMO_TEST_MAIN(TestTuMoImportDialog)
#include "tst_tumoimportdialog.moc"
