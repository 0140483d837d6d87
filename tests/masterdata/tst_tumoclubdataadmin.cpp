/*
 * Qt Test cases that drive the club-data administration dialog against a fresh database, seeded in
 * init with two clubs and one person in each. Each test builds its own dialog over that database
 * and works it through its accessors, through buttons found by object name, or through the static
 * registration output hooks. It then checks tab contents, button states, editors found through
 * KesuDialog::findOpen, and messages recorded by the scripted prompter. Tests that install output
 * hooks clear them before comparing, so a failed check leaves no hook behind.
 */
#include "masterdatafixtures.h"
#include "ansprechpartnerview.h"
#include "sportleredit.h"
#include "sportlerlisting.h"
#include "tumoclubdataadmin.h"
#include "tumoteamedit.h"
#include "kesucombobox.h"
#include "tumotest.h"
#include "vereinedit.h"
#include "vereinlisting.h"
#include "vereinselector.h"

#include "athleteselectiontable.h"
#include "leagueslisting.h"
#include "tumolocationedit.h"
#include "tumolocationlisting.h"
#include "tumolocationselector.h"
#include "tumoteamlisting.h"
#include "wettkampfedit.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace masterdata;

namespace {

// Shared scripted prompter; tests queue button answers on it and read back the questions it
// recorded.
ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// Finds the push button by object name among the dialog's descendants and clicks it, which runs
// the same slot as a user click.
void click(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

} // namespace

class TestTuMoClubDataAdmin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsPersonsAndClubs();
    void buttonsActOnTheCurrentTab();
    void clubFilterNarrowsThePersons();
    void closesUnchangedEditors();
    void changedEditorKeepsTheDialogOpen_data();
    void changedEditorKeepsTheDialogOpen();
    void tabsDecideAddressExportAndRegistration();
    void clubFilterNarrowsTeamsPersonsAndVenues();
    void addressExportTakesTheCheckedPersonsOnly();
    void registrationPanelShowsTheRegisteringClub();
    void printAndExportPassTheCheckedTeams_data();
    void printAndExportPassTheCheckedTeams();
    void venueEditorNeitherBlocksNorCloses();
    void emptyRegisterOpensAnEmptyClubEditor();

private:
    // Recreated in init and released in cleanup; tests hand its raw pointer to the dialogs and
    // editors they build.
    DbPointer db;
    // Record ids of the two seeded clubs and of the person stored in RV Adler; zero until init
    // stores them.
    int adler = 0;
    int zebra = 0;
    int anna = 0;
};

void TestTuMoClubDataAdmin::init()
{
    // Clears queued answers and recorded questions left by the previous test before anything can
    // prompt.
    prompter()->reset();
    // Starting from a new database keeps exact counts such as two persons and two clubs valid.
    db = freshDb();
    QVERIFY(db);
    adler = storeClub(db.get(), QStringLiteral("RV Adler"));
    zebra = storeClub(db.get(), QStringLiteral("RV Zebra"));
    // Anna belongs to RV Adler and Bert to RV Zebra, giving the club filter one person per club to
    // separate; Bert's id is not kept because no test acts on him directly.
    anna = storePerson(db.get(), QStringLiteral("Anna"), QStringLiteral("Berg"), adler);
    storePerson(db.get(), QStringLiteral("Bert"), QStringLiteral("Zorn"), zebra);
}

void TestTuMoClubDataAdmin::cleanup()
{
    // Editors are closed first because they were opened on this database, which is released next.
    closeAllEditors();
    db.reset();
}

// Checks the opening state: five tabs with Teams current, address export off and registration on,
// the registration panel hidden, both persons and both clubs listed, and the club filter on id 0,
// meaning no club.
void TestTuMoClubDataAdmin::showsPersonsAndClubs()
{
    TuMoClubDataAdmin admin(nullptr, db.get());
    QCOMPARE(admin.windowTitle(), QStringLiteral("Vereinsdaten bearbeiten"));
    QCOMPARE(admin.tabs()->count(), 5);
    QCOMPARE(admin.tabs()->tabText(0), QStringLiteral("Teams"));
    QCOMPARE(admin.tabs()->tabText(1), QStringLiteral("Personen"));
    QCOMPARE(admin.tabs()->tabText(2), QStringLiteral("Vereine"));
    QCOMPARE(admin.tabs()->tabText(3), QStringLiteral("Spielstätten"));
    QCOMPARE(admin.tabs()->tabText(4), QStringLiteral("Spielklassen"));
    QCOMPARE(admin.tabs()->currentIndex(), 0);
    QVERIFY(!admin.addressButton()->isEnabled());
    QVERIFY(admin.meldungButton()->isEnabled());
    QVERIFY(admin.panel()->isHidden());
    QCOMPARE(admin.personListing()->treeWidget()->topLevelItemCount(), 2);
    QCOMPARE(admin.clubListing()->treeWidget()->topLevelItemCount(), 2);
    QCOMPARE(admin.clubFilter()->currentID(), 0);
}

// New, open, copy and delete are shared buttons whose target follows the current tab: the same
// newButton opens a team, person or club editor with id 0 for tab index 0, 1 or 2.
void TestTuMoClubDataAdmin::buttonsActOnTheCurrentTab()
{
    TuMoClubDataAdmin admin(nullptr, db.get());
    click(&admin, "newButton");
    QVERIFY(qobject_cast<TuMoTeamEdit *>(KesuDialog::findOpen("TuMoTeamEdit", 0)));

    admin.tabs()->setCurrentIndex(1);
    click(&admin, "newButton");
    QVERIFY(qobject_cast<SportlerEdit *>(KesuDialog::findOpen("SportlerEdit", 0)));

    admin.tabs()->setCurrentIndex(2);
    click(&admin, "newButton");
    QVERIFY(qobject_cast<VereinEdit *>(KesuDialog::findOpen("VereinEdit", 0)));

    QTreeWidget *clubs = admin.clubListing()->treeWidget();
    clubs->setCurrentItem(admin.clubListing()->findItem(zebra));
    click(&admin, "openButton");
    QVERIFY(KesuDialog::findOpen("VereinEdit", zebra));
    click(&admin, "copyButton");

    // The queued Yes answers the delete confirmation, yet deleting RV Zebra is refused because
    // Bert still belongs to it; the refusal is the last message recorded.
    prompter()->answerButton(QMessageBox::Yes);
    click(&admin, "deleteButton");
    QCOMPARE(prompter()->last().text, QStringLiteral("Löschen nicht möglich:\nDem Verein sind noch Sportler zugeordnet!"));

    admin.tabs()->setCurrentIndex(1);
    admin.personListing()->treeWidget()->setCurrentItem(admin.personListing()->findItem(anna));
    // Anna has nothing that blocks deletion, so confirming removes her row and leaves one row in
    // the sportler table.
    prompter()->answerButton(QMessageBox::Yes);
    click(&admin, "deleteButton");
    QVERIFY(!admin.personListing()->findItem(anna));
    QCOMPARE(db->count("sportler"), 1);
}

// Filtering on RV Zebra leaves Bert as the only person row while the club tab keeps both clubs,
// and a person editor opened through neu starts with Zebra as its club.
void TestTuMoClubDataAdmin::clubFilterNarrowsThePersons()
{
    TuMoClubDataAdmin admin(nullptr, db.get());
    admin.clubFilter()->setCurrentVerein(zebra);
    QCOMPARE(admin.personListing()->treeWidget()->topLevelItemCount(), 1);
    QCOMPARE(admin.clubListing()->treeWidget()->topLevelItemCount(), 2);
    admin.personListing()->neu();
    SportlerEdit *editor = qobject_cast<SportlerEdit *>(KesuDialog::findOpen("SportlerEdit", 0));
    QVERIFY(editor);
    QCOMPARE(editor->record().clubId(), zebra);
    // A club changed elsewhere leaves the filtered rows as they are.
    QTreeWidgetItem *row = admin.personListing()->treeWidget()->topLevelItem(0);
    Club club;
    QVERIFY(db->getVerein(club, adler));
    club.setFederation(QStringLiteral("BDR"));
    QVERIFY(db->updateVerein(club));
    QCOMPARE(admin.clubFilter()->currentID(), zebra);
    // Comparing item pointers rather than counts shows the row was not rebuilt when RV Adler was
    // updated.
    QCOMPARE(admin.personListing()->treeWidget()->topLevelItem(0), row);
    // Combo index 0 is the no-club entry, which lifts the filter and brings both persons back.
    admin.clubFilter()->comboBox()->setCurrentIndex(0);
    QCOMPARE(admin.personListing()->treeWidget()->topLevelItemCount(), 2);
}

// A shown admin with WA_DeleteOnClose closes together with unchanged person and club editors and
// asks nothing; each QPointer turns null once its widget is deleted, and QTRY_VERIFY waits for
// that through the event loop.
void TestTuMoClubDataAdmin::closesUnchangedEditors()
{
    QPointer<TuMoClubDataAdmin> admin = new TuMoClubDataAdmin(nullptr, db.get());
    admin->setAttribute(Qt::WA_DeleteOnClose);
    admin->show();
    QPointer<KesuDialog> person = SportlerEdit::open(db.get(), 0, anna, false, 0);
    QPointer<KesuDialog> club = VereinEdit::open(db.get(), 0, adler, false);
    QVERIFY(admin->close());
    QTRY_VERIFY(!person && !club && !admin);
    QVERIFY(prompter()->asked.isEmpty());
}

// Runs the next test twice, once closing through close() and once through the Escape key.
void TestTuMoClubDataAdmin::changedEditorKeepsTheDialogOpen_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("close button") << false;
    QTest::newRow("escape") << true;
}

// A modified person editor blocks closing: the admin stays visible, the unchanged club editor
// still closes, the typed city survives, and a warning titled TuMo-Qt asks the user to close
// windows with edited data.
void TestTuMoClubDataAdmin::changedEditorKeepsTheDialogOpen()
{
    QFETCH(bool, escape);
    TuMoClubDataAdmin admin(nullptr, db.get());
    admin.show();
    QPointer<SportlerEdit> changed = SportlerEdit::open(db.get(), 0, anna, false, 0);
    // Typing into the city field marks only this editor as changed; the club editor opened next
    // stays untouched.
    changed->findChild<QLineEdit *>(QStringLiteral("city"))->setText(QStringLiteral("Neustadt"));
    QPointer<KesuDialog> unchanged = VereinEdit::open(db.get(), 0, zebra, false);
    if (escape)
        QTest::keyClick(&admin, Qt::Key_Escape);
    else
        QVERIFY(!admin.close());
    QVERIFY(admin.isVisible());
    QTRY_VERIFY(!unchanged);
    QVERIFY(changed);
    QCOMPARE(changed->record().city(), QStringLiteral("Neustadt"));
    // QTRY_VERIFY polls, so the warning may be raised later in the event loop than the close
    // attempt itself.
    QTRY_VERIFY(prompter()->wasAsked(QStringLiteral("<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten.")));
    QCOMPARE(prompter()->last().title, QStringLiteral("TuMo-Qt"));
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
}

// Shows the registration panel, then visits every tab and checks which buttons and the panel are
// enabled on each.
void TestTuMoClubDataAdmin::tabsDecideAddressExportAndRegistration()
{
    TuMoClubDataAdmin admin(nullptr, db.get());
    admin.show();
    admin.meldungButton()->click();
    QVERIFY(admin.panel()->isVisible());
    // One row per tab index, columns {address export enabled, registration enabled}: only Personen
    // (1) allows address export and only Teams (0) allows registration; on tab 3, for example,
    // both are false.
    const bool expected[5][2] = {{false, true}, {true, false}, {false, false}, {false, false}, {false, false}};
    // Tab 0 comes last so the index really changes from 4; starting with 0 would leave
    // currentIndex unchanged, and QTabWidget emits no change signal then.
    for (int tab : {1, 2, 3, 4, 0}) {
        admin.tabs()->setCurrentIndex(tab);
        QCOMPARE(admin.addressButton()->isEnabled(), expected[tab][0]);
        QCOMPARE(admin.meldungButton()->isEnabled(), expected[tab][1]);
        QCOMPARE(admin.panel()->isEnabled(), expected[tab][1]);
        // A shown panel stays shown, greyed out.
        QVERIFY(admin.panel()->isVisible());
    }
    // Height with the panel shown, kept to compare against after hiding it.
    const int tall = admin.sizeHint().height();
    admin.meldungButton()->click();
    QVERIFY(admin.panel()->isHidden());
    // Hiding the panel shrinks the dialog to its size without it.
    QVERIFY(admin.sizeHint().height() < tall);
    // The dialog is resized to its size hint, grown to at least its minimum size hint, instead of
    // keeping the taller size.
    QCOMPARE(admin.size(), admin.sizeHint().expandedTo(admin.minimumSizeHint()));
}

// Stores a team with Anna as regular and a venue for Zebra, then compares counts per tab {teams,
// persons, clubs, venues}: no filter {1,2,2,1}, Zebra {0,1,2,1}, Adler {1,1,2,0}; the club list
// stays at two throughout.
void TestTuMoClubDataAdmin::clubFilterNarrowsTeamsPersonsAndVenues()
{
    TuMoTeamData team;
    team.setName(QStringLiteral("Adler 1"));
    team.discipline = 1;
    // No club is set on the team; it is expected under the Adler filter, Anna's club, and not
    // under Zebra.
    team.regulars = {anna};
    QVERIFY(db->addTeam(team) > 0);
    TuMoLocationData venue;
    venue.setName(QStringLiteral("Zebrahalle"));
    venue.setClub(zebra);
    QVERIFY(db->addLocation(venue) > 0);
    TuMoClubDataAdmin admin(nullptr, db.get());
    auto counts = [&admin]() {
        return QList<int>{admin.teams()->treeWidget()->topLevelItemCount(),
                          admin.personListing()->treeWidget()->topLevelItemCount(),
                          admin.clubListing()->treeWidget()->topLevelItemCount(),
                          admin.venueListing()->treeWidget()->topLevelItemCount()};
    };
    QCOMPARE(counts(), (QList<int>{1, 2, 2, 1}));
    admin.clubFilter()->setCurrentVerein(zebra);
    QCOMPARE(counts(), (QList<int>{0, 1, 2, 1}));
    admin.clubFilter()->setCurrentVerein(adler);
    QCOMPARE(counts(), (QList<int>{1, 1, 2, 0}));
    admin.clubFilter()->comboBox()->setCurrentIndex(0);
    QCOMPARE(counts(), (QList<int>{1, 2, 2, 1}));
}

// The exportAddresses hook records each id list it receives: the first click, with Anna only
// current, exports an empty list; the second, after checking her row, exports {anna}, so only
// checked rows count.
void TestTuMoClubDataAdmin::addressExportTakesTheCheckedPersonsOnly()
{
    QList<QList<int>> exported;
    TuMoClubDataAdmin::RegistrationOutput output;
    output.exportAddresses = [&exported](TuMoDB *, const QList<int> &ids) { exported << ids; };
    TuMoClubDataAdmin::setRegistrationOutput(output);
    TuMoClubDataAdmin admin(nullptr, db.get());
    admin.tabs()->setCurrentIndex(1);
    admin.personListing()->treeWidget()->setCurrentItem(admin.personListing()->findItem(anna));
    admin.addressButton()->click();
    admin.personListing()->findItem(anna)->setCheckState(0, Qt::Checked);
    admin.addressButton()->click();
    // Hooks are cleared before comparing so a failed check cannot leave them installed for later
    // tests.
    TuMoClubDataAdmin::setRegistrationOutput({});
    QCOMPARE(exported, (QList<QList<int>>{{}, {anna}}));
}

// The registering club starts as RV Adler, whose venue selector holds a single entry; after
// switching to Zebra it holds two, with Zebrahalle first.
void TestTuMoClubDataAdmin::registrationPanelShowsTheRegisteringClub()
{
    TuMoLocationData venue;
    venue.setName(QStringLiteral("Zebrahalle"));
    venue.setClub(zebra);
    QVERIFY(db->addLocation(venue) > 0);
    TuMoClubDataAdmin admin(nullptr, db.get());
    QCOMPARE(admin.meldeVerein().id(), adler);
    QCOMPARE(admin.meldeVerein().name(), QStringLiteral("RV Adler"));
    QCOMPARE(admin.venue()->list().size(), 1);
    admin.registeringClubBox()->setCurrentVerein(zebra);
    QCOMPARE(admin.meldeVerein().id(), zebra);
    QCOMPARE(admin.venue()->list().size(), 2);
    QCOMPARE(admin.venue()->list().first().name, QStringLiteral("Zebrahalle"));

    // The season spin box starts at the current year and allows only that year up to two years
    // ahead.
    const int year = QDate::currentDate().year();
    QCOMPARE(admin.season()->value(), year);
    QCOMPARE(admin.season()->minimum(), year);
    QCOMPARE(admin.season()->maximum(), year + 2);

    // Tournament is the default kind; clicking the leagueSeason radio swaps which of the two
    // sub-forms is hidden.
    QCOMPARE(admin.kind()->checkedId(), int(TuMoClubDataAdmin::Tournament));
    QVERIFY(!admin.tournament()->isHidden());
    QVERIFY(admin.league()->isHidden());
    admin.findChild<QRadioButton *>(QStringLiteral("leagueSeason"))->click();
    QVERIFY(admin.tournament()->isHidden());
    QVERIFY(!admin.league()->isHidden());

    // A click into the contact box opens the club's editor.
    admin.findChild<AnsprechpartnerView *>(QStringLiteral("contactView"))->focused();
    QVERIFY(KesuDialog::findOpen("VereinEdit", zebra));
}

// Four combinations of output (print or export) and registration kind (tournament or league
// season).
void TestTuMoClubDataAdmin::printAndExportPassTheCheckedTeams_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("season");
    QTest::newRow("print tournament") << true << false;
    QTest::newRow("print season") << true << true;
    QTest::newRow("export tournament") << false << false;
    QTest::newRow("export season") << false << true;
}

// Each hook appends one line describing its arguments to calls, so the final comparison shows that
// exactly one hook ran and what it received.
void TestTuMoClubDataAdmin::printAndExportPassTheCheckedTeams()
{
    QFETCH(bool, print);
    QFETCH(bool, season);
    QStringList calls;
    // Builds a tournament hook tagged with what, recording the team names joined by commas, the
    // club name and the competition place.
    auto tournament = [&calls](const QString &what) {
        return [&calls, what](TuMoDB *, const KesuDBList<TuMoTeamData> &teams, const Club &club, const Competition &c) {
            QStringList names;
            for (const TuMoTeamData &team : teams)
                names << team.name;
            calls << QStringLiteral("%1 %2 %3 %4").arg(what, names.join(QLatin1Char(',')), club.name(), c.place);
        };
    };
    // League hooks record the team count, club name, season year and venue id instead of team
    // names.
    auto league = [&calls](const QString &what) {
        return [&calls, what](TuMoDB *, const KesuDBList<TuMoTeamData> &teams, const Club &club, int year, int venue) {
            calls << QStringLiteral("%1 %2 %3 %4 %5").arg(what).arg(teams.size()).arg(club.name()).arg(year).arg(venue);
        };
    };
    TuMoClubDataAdmin::RegistrationOutput output;
    output.printTournament = tournament(QStringLiteral("print"));
    output.exportTournament = tournament(QStringLiteral("export"));
    output.printLeagueSeason = league(QStringLiteral("print"));
    output.exportLeagueSeason = league(QStringLiteral("export"));
    TuMoClubDataAdmin::setRegistrationOutput(output);

    // Two Adler teams; once sorted ascending, row 0 is Adler 1 and row 1 is Adler 2.
    for (const QString &name : {QStringLiteral("Adler 1"), QStringLiteral("Adler 2")}) {
        TuMoTeamData team;
        team.setName(name);
        team.discipline = 1;
        team.regulars = {anna};
        QVERIFY(db->addTeam(team) > 0);
    }
    TuMoClubDataAdmin admin(nullptr, db.get());
    QTreeWidget *tree = admin.teams()->treeWidget();
    tree->sortByColumn(0, Qt::AscendingOrder);
    // Adler 1 is only current and Adler 2 only checked, so the recorded names show which of the
    // two is passed on.
    tree->setCurrentItem(tree->topLevelItem(0));
    tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
    admin.tournament()->placeField()->setText(QStringLiteral("Gera"));
    if (season)
        admin.findChild<QRadioButton *>(QStringLiteral("leagueSeason"))->click();
    admin.findChild<QPushButton *>(print ? QStringLiteral("print") : QStringLiteral("export"))->click();
    TuMoClubDataAdmin::setRegistrationOutput({});
    const QString what = print ? QStringLiteral("print") : QStringLiteral("export");
    // For print tournament the expected line is "print Adler 2 RV Adler Gera"; for a season it is
    // one team, RV Adler, the current year and venue id 0, because Adler has no venue to pick.
    const QString expected = season ? QStringLiteral("%1 1 RV Adler %2 0").arg(what).arg(QDate::currentDate().year())
                                    : QStringLiteral("%1 Adler 2 RV Adler Gera").arg(what);
    QCOMPARE(calls, QStringList{expected});
}

// A new venue editor with a typed name does not stop this admin from closing, and it stays open
// and visible after the admin is deleted.
void TestTuMoClubDataAdmin::venueEditorNeitherBlocksNorCloses()
{
    QPointer<TuMoClubDataAdmin> admin = new TuMoClubDataAdmin(nullptr, db.get());
    admin->setAttribute(Qt::WA_DeleteOnClose);
    admin->show();
    QPointer<TuMoLocationEdit> venue = TuMoLocationEdit::open(db.get(), 0, false);
    venue->findChild<QLineEdit *>(QStringLiteral("name"))->setText(QStringLiteral("Halle"));
    QVERIFY(admin->close());
    QTRY_VERIFY(!admin);
    QVERIFY(venue && venue->isVisible());
}

// Over an empty database there is no club to register with: the box and meldeVerein report id 0
// with an empty name, and editCurVerein then opens a club editor for id 0.
void TestTuMoClubDataAdmin::emptyRegisterOpensAnEmptyClubEditor()
{
    DbPointer empty = freshDb(QStringLiteral("empty.ldb"));
    QVERIFY(empty);
    TuMoClubDataAdmin admin(nullptr, empty.get());
    QCOMPARE(admin.registeringClubBox()->currentID(), 0);
    QCOMPARE(admin.meldeVerein().id(), 0);
    QVERIFY(admin.meldeVerein().name().isEmpty());
    admin.editCurVerein();
    VereinEdit *editor = qobject_cast<VereinEdit *>(KesuDialog::findOpen("VereinEdit", 0));
    QVERIFY(editor);
    // Closed here because this editor works on the local empty database, which is released when
    // the test returns and before cleanup runs.
    closeAllEditors();
}

TUMO_TEST_MAIN(TestTuMoClubDataAdmin)
#include "tst_tumoclubdataadmin.moc"
