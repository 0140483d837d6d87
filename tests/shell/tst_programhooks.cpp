/*
 * Tests the ProgramHooks that join windows from separate libraries. The hooks are installed once
 * for the whole run, together with the web prompts and local calendar sites. Each test gets a
 * fresh HTTP engine, freshly served sites and its own database file holding seven prepared teams.
 * The tests then drive the hooks through the real editors: the WettkampfEdit lookup, the import
 * engine's incomplete team and venue editors, and openImportedCompetition and
 * exportCentralCompetition on a TuMoCompetitionEdit. Every dialog answer is queued on the
 * ScriptedPrompter before the call that opens the dialog. Cleanup deletes every open KesuDialog
 * before the database, so no editor outlives the data it shows.
 */
#include "../competition/competitionfixture.h"
#include "../web/calendarfixtures.h"
#include "competitionbutton.h"
#include "httpcompetitionwidget.h"
#include "kesudbselector.h"
#include "programhooks.h"
#include "tumocompetitionedit.h"
#include "tumoimportengine.h"
#include "tumolocationedit.h"
#include "tumoteamedit.h"
#include "tumotest.h"
#include "webdialogs.h"
#include "wettkampfedit.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>

// The hooks through which the program connects windows built in separate libraries:
// the chooser's web-calendar lookup, the import's team and venue editors and the
// import's update of a stored competition.

namespace {

// The import's editor calls as the merge makes them.
class Engine : public TuMoImportEngine
{
public:
    using TuMoImportEngine::incompleteLocation;
    using TuMoImportEngine::incompleteTeam;
};

// Types `text` into the editor's field of that name and saves, as a user completing an
// imported record would; the dialog's result is what closing it gives.
void completeAndSave(const char *field, const QString &text)
{
    // The field name is captured as a pointer, so callers pass string literals. The line edit is
    // looked up by object name. If it is missing, the dialog is rejected unsaved. Otherwise the
    // text is set, the dialog's "save" is invoked by name, which therefore has to be an invokable
    // slot, and the result is reported as Accepted.
    ScriptedPrompter::current()->answerDialog([field, text](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QLatin1String(field));
        if (!edit)
            return int(QDialog::Rejected);
        edit->setText(text);
        QMetaObject::invokeMethod(dialog, "save");
        return int(QDialog::Accepted);
    });
}

// Finds the tab whose title is the calendar name and collects the CompetitionButtons inside its
// scroll area. If no tab has that title, the result is an empty list.
QList<CompetitionButton *> buttonsOf(HttpCompetitionWidget *dialog, const QString &calendar)
{
    for (int i = 0; i < dialog->tabs->count(); ++i) {
        if (dialog->tabs->tabText(i) == calendar)
            return qobject_cast<QScrollArea *>(dialog->tabs->widget(i))->widget()->findChildren<CompetitionButton *>();
    }
    return {};
}

} // namespace

class TestProgramHooks : public QObject
{
    Q_OBJECT

private:
    // Installed as the web prompts in initTestCase and uninstalled in cleanupTestCase, so it must
    // live as long as the test object.
    WebDialogs dialogs;
    CalendarSites sites;
    TuMoDB *db = nullptr;
    QList<int> teams;
    // Numbers the database files so each test opens a new one: hooks1.ldb, then hooks2.ldb, and so
    // on.
    int counter = 0;

    ScriptedPrompter *prompter() { return ScriptedPrompter::current(); }

private slots:
    void initTestCase()
    {
        WebPrompts::install(&dialogs);
        // Both servers' error texts are joined into the failure message, so whichever failed to
        // listen is reported.
        QVERIFY2(sites.listen(), qPrintable(sites.http.errorText() + sites.https.errorText()));
        ProgramHooks::installAll();
    }

    void init()
    {
        prompter()->reset();
        CalendarSites::freshEngine();
        sites.reset();
        sites.serveAll();
        db = new TuMoDB;
        teams = cupfixture::prepare(db, QStringLiteral("hooks%1.ldb").arg(++counter));
        // The cup fixture relies on exactly seven teams. A different count means the fixture data
        // is not what the competition file expects.
        QCOMPARE(teams.size(), 7);
    }

    void cleanup()
    {
        // An editor's own dialogs are top-level windows too and go with it.
        QList<QPointer<QWidget>> editors;
        // The editors are held in QPointer because deleting one editor also deletes its child
        // dialogs, which are listed here as top-level windows too. Those pointers then turn null,
        // and deleting null does nothing.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (qobject_cast<KesuDialog *>(window))
                editors << window;
        }
        for (const QPointer<QWidget> &editor : qAsConst(editors))
            delete editor.data();
        // The database goes only after the editors that use it.
        delete db;
        db = nullptr;
    }

    void cleanupTestCase()
    {
        // The engine singleton is deleted last, after every test has made its requests.
        delete HttpEngine::instance();
        WebPrompts::install(nullptr);
    }

    void chooserLooksTheEventUpOnTheWebCalendars()
    {
        // The chooser offers no day before today; the calendars hold March 2016.
        FakeClock clock(QDateTime(QDate(2016, 3, 1), QTime(9, 0)));
        WettkampfEdit box(nullptr, db, true, false);
        QVERIFY(box.lookupButton()->isEnabled());
        box.dateField()->setDate(QDate(2016, 3, 12));
        // The lookup runs against the local calendar sites for the day set above.
        box.lookupButton()->click();
        auto *lookup = qobject_cast<HttpCompetitionWidget *>(box.lookupDialog());
        QVERIFY(lookup);
        QVERIFY(lookup->isVisible());
        QCOMPARE(lookup->kind, 0);
        // The calendars answer asynchronously, so this waits up to fifteen seconds for all five
        // calendar tabs to be filled.
        QTRY_COMPARE_WITH_TIMEOUT(lookup->tabs->count(), 5, 15000);
        const QList<CompetitionButton *> tolmer = buttonsOf(lookup, QStringLiteral("Tolmer"));
        QVERIFY(!tolmer.isEmpty());
        // Choosing an entry hides the lookup and copies the event's name and place into the
        // chooser, while the date set earlier stays.
        tolmer.first()->click();
        QVERIFY(!lookup->isVisible());
        QCOMPARE(box.competition().name, QStringLiteral("Landesmeisterschaft Kunstrad"));
        QCOMPARE(box.placeField()->text(), QStringLiteral("Dornbirn"));
        QCOMPARE(box.dateField()->date(), QDate(2016, 3, 12));
    }

    void incompleteTeamIsCompletedInTheTeamEditor()
    {
        TuMoTeamData team;
        team.discipline = TuMoDB::Radball2;
        team.ageClass = 1;
        // Two stored athletes as regulars but no team name, so the team fails its check until the
        // editor supplies a name.
        for (int i = 0; i < 2; ++i) {
            Athlete a;
            a.setFirstName(QStringLiteral("Ina"));
            a.setFamilyName(QStringLiteral("Import %1").arg(i));
            a.setAttributeBits(Athlete::RoleAthlete);
            a.setBirthday(QDate(1999, 5, 2 + i));
            team.regulars << db->addAthlete(a);
        }
        QVERIFY(!TuMoTeamData(team).check());
        // Queued before the import call, because incompleteTeam opens the team editor and waits
        // for its answer.
        completeAndSave("name", QStringLiteral("Importteam"));
        Engine engine;
        // A positive id means the completed team was stored. The same id is also written back into
        // the team passed in.
        const int id = engine.incompleteTeam(db, team);
        QVERIFY(id > 0);
        QCOMPARE(team.id, id);
        TuMoTeamData stored;
        QVERIFY(db->getTeam(stored, id));
        QCOMPARE(stored.name, QStringLiteral("Importteam"));
        // The editor is gone once the import goes on.
        for (QWidget *window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TuMoTeamEdit *>(window));

        // Closed without saving: the team stays out of the register.
        TuMoTeamData other = team;
        // A copy that is new again and has no name, so it is incomplete in the same way as before.
        other.id = 0;
        other.setName(QString());
        prompter()->answerDialog(QDialog::Rejected);
        // Rejecting the editor yields zero, and the team keeps id zero.
        QCOMPARE(engine.incompleteTeam(db, other), 0);
        QCOMPARE(other.id, 0);
    }

    void incompleteVenueIsCompletedInTheVenueEditor()
    {
        KesuDBList<Club> clubs;
        db->getVereine(clubs);
        // A venue needs a club, so the first club of the prepared database is used.
        QVERIFY(!clubs.isEmpty());
        TuMoLocationData venue;
        venue.setName(QStringLiteral("Importhalle"));
        venue.setStreet(QStringLiteral("Weg 1"));
        venue.setClub(clubs.first().id());
        // Name, street and club are set, but the city is missing, so validation fails until the
        // editor fills it.
        QVERIFY(!TuMoLocationData(venue).validate());
        completeAndSave("city", QStringLiteral("Gera"));
        Engine engine;
        const int id = engine.incompleteLocation(db, venue);
        QVERIFY(id > 0);
        QCOMPARE(venue.id(), id);
        QCOMPARE(venue.city(), QStringLiteral("Gera"));
        KesuDBList<TuMoLocationData> stored;
        db->getLocations(stored);
        // Exactly one stored venue shows that the editor saved once and the engine wrote no second
        // copy.
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().city(), QStringLiteral("Gera"));
    }

    void updateOfAStoredCompetitionIsMergedIntoIt()
    {
        TuMoCompetition cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("../competition/cup.tumo"));
        QVERIFY(cup.ID > 0);
        const QDateTime before = cup.m_matchDays[0].m_groups[0].dateTime;
        const QDateTime moved(QDate(2024, 5, 12), QTime(10, 0));
        QVERIFY(before != moved);
        TuMoCompetition update = cup;
        // The update differs from the stored cup only in the first group's start time, so that is
        // the single change the merge has to offer.
        update.m_matchDays[0].m_groups[0].dateTime = moved;

        prompter()->answerDialog(QDialog::Accepted);  // take the changed group over
        ProgramHooks::openImportedCompetition(db, update);
        auto *editor = qobject_cast<TuMoCompetitionEdit *>(KesuDialog::findOpen("TuMoCompetitionEdit", cup.ID));
        QVERIFY(editor);
        QVERIFY(editor->isModified());
        // The editor holds both states: the saved copy is the stored cup, and the built
        // competition carries the merged time.
        QCOMPARE(editor->savedCopy().m_matchDays[0].m_groups[0].dateTime, before);
        QCOMPARE(editor->buildCompetition().m_matchDays[0].m_groups[0].dateTime, moved);
        // Nothing is written before the user saves.
        TuMoCompetition stored(db);
        QVERIFY(TuMoCompetition::load(db, stored, cup.ID));
        QCOMPARE(stored.m_matchDays[0].m_groups[0].dateTime, before);
    }

    void updateOfADamagedStoredCompetitionSaysWhyNothingIsMerged()
    {
        TuMoCompetition cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("../competition/cup.tumo"));
        QVERIFY(cup.ID > 0);
        // Writing an out-of-range value into the stored skeleton makes loading the stored cup
        // fail, so the hook has nothing to merge into.
        QVERIFY(db->exec(QStringLiteral("UPDATE TUMO_SKELETON SET area = 2000000000 WHERE competition = ?;"), {cup.ID}));
        TuMoCompetition update = cup;
        update.name = QStringLiteral("Pokal aus der Datei");

        ProgramHooks::openImportedCompetition(db, update);
        QVERIFY(prompter()->wasAsked(QStringLiteral("Der Wettkampf konnte nicht geladen werden.")));
        QVERIFY(prompter()->wasAsked(QStringLiteral("Ein Spiel des Wettkampfs ist beschädigt")));
        // Even after the load failure the editor opens, showing the imported data, so the user can
        // still work with it.
        auto *editor = qobject_cast<TuMoCompetitionEdit *>(KesuDialog::findOpen("TuMoCompetitionEdit", cup.ID));
        QVERIFY(editor);
        QCOMPARE(editor->nameField()->text(), QStringLiteral("Pokal aus der Datei"));
        // Closed here so the open editor does not carry into the next test's findOpen lookups.
        editor->close();
    }

    void centralCompetitionIsExportedThroughItsEditor()
    {
        TuMoCompetition cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("../competition/cup.tumo"));
        QVERIFY(cup.ID > 0);
        // The file names the person responsible, who must be reachable.
        KesuDBList<Club> clubs;
        db->getVereine(clubs);
        QVERIFY(!clubs.isEmpty());
        Athlete boss;
        boss.setFirstName(QStringLiteral("Ida"));
        boss.setFamilyName(QStringLiteral("Leiterin"));
        boss.setClubId(clubs.first().id());
        boss.setBirthday(QDate(1980, 1, 1));
        boss.setGender(2);
        boss.setNation(QStringLiteral("GER"));
        // The responsible role and an e-mail address make this athlete a reachable person
        // responsible for the export.
        boss.setAttributeBits(Athlete::RoleResponsible);
        boss.setEmail(QStringLiteral("ida@example.org"));
        cup.responsible = db->addAthlete(boss);
        QVERIFY(cup.responsible > 0);
        // The cup is saved again so the stored record names the person responsible.
        QVERIFY2(cup.save(), qPrintable(cup.message));
        const QString file = QDir::current().absoluteFilePath(QStringLiteral("zentral.xml"));

        // No file chosen: nothing is written and the editor stays for the user.
        prompter()->answerDialog(QDialog::Rejected);
        // With the file dialog rejected, the export reports failure, writes no file and leaves the
        // editor open.
        QVERIFY(!ProgramHooks::exportCentralCompetition(db, cup.ID));
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(KesuDialog::findOpen("TuMoCompetitionEdit", cup.ID));

        prompter()->reset();
        // Only the file dialog is answered, by selecting the absolute path in the working
        // directory. Any other dialog is rejected.
        prompter()->answerDialog([file](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (!files)
                return int(QDialog::Rejected);
            files->selectFile(file);
            return int(QDialog::Accepted);
        });
        QVERIFY2(ProgramHooks::exportCentralCompetition(db, cup.ID), qPrintable(prompter()->last().text));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray xml = written.readAll();
        QVERIFY(xml.contains("cycleball_notification"));
        QVERIFY(xml.contains(cup.name.toUtf8()));
        // The mail is only offered, and the editor closes once the file is written.
        QVERIFY(prompter()->wasAsked(QStringLiteral("Wollen Sie die Wettkampfdatei jetzt an alle Verantwortlichen schicken?")));
        // The mail question was asked, but no URL was opened.
        QVERIFY(prompter()->openedUrls.isEmpty());
        // Polled because the editor closes only after the export returns.
        QTRY_VERIFY(!KesuDialog::findOpen("TuMoCompetitionEdit", cup.ID));
    }

    void newCompetitionOpensAsItWasRead()
    {
        TuMoCompetition cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("../competition/cup.tumo"));
        TuMoCompetition imported = cup;
        // Id zero marks the competition as not yet stored, so the hook opens it as new and has
        // nothing to merge.
        imported.ID = 0;
        imported.name = QStringLiteral("Neuer Pokal");
        ProgramHooks::openImportedCompetition(db, imported);
        TuMoCompetitionEdit *editor = nullptr;
        // The editor is searched for among the top-level windows, and the last one found is kept.
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<TuMoCompetitionEdit *>(window))
                editor = found;
        }
        QVERIFY(editor);
        QCOMPARE(editor->currentID(), 0);
        QCOMPARE(editor->nameField()->text(), QStringLiteral("Neuer Pokal"));
        // No prompt is raised when a new competition is opened.
        QVERIFY(prompter()->asked.isEmpty());
    }
};

TUMO_TEST_MAIN(TestProgramHooks)
#include "tst_programhooks.moc"
