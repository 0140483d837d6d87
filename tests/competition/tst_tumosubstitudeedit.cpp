/*
 * Tests a table that assigns substitutes to the regular players of one match group, the dialog
 * that frames it, and a read-only viewer of a substitute list. initTestCase builds one shared
 * database holding the cup fixture plus two extra persons: an athlete of an unrelated club and a
 * commissaire of the first team's club. These two show who may and may not be offered as a
 * substitute. Each test edits its own copy of group B, so changes never carry over. The choose
 * helper drives column 2's combo-box editor and writes the pick through the delegate; results are
 * read back from group.substitudes() and the table's row helpers.
 */
#include "competitionfixture.h"
#include "kesudialog.h"
#include "tumoteam.h"
#include "tumosubstitudedialog.h"
#include "tumosubstitudeedit.h"
#include "tumosubstitudeviewer.h"
#include "tumotest.h"

#include <QComboBox>
#include <QPushButton>

// The substitutes table of a match group, its dialog and the read-only viewer.
class TestTuMoSubstitudeEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void rowsPerRegularPlayerWithTheTeamInItsFirstRow();
    void choicesAreTheAthletesOfTheTeamsClubs();
    void choosingSetsReplacesAndRemoves();
    void storedSubstitutesAreShown();
    void insertAndDeleteChangeNothing();
    void dialogFramesTheTableAndCreatesPersons();
    void viewerShowsTheSortedList();

private:
    // Returns the second group of the first match day by value, so every test starts from the
    // group as stored in the cup.
    TuMoMatchGroup groupB() const { return cup.m_matchDays.at(0).m_groups.at(1); }
    // Column 2 is the substitute column, the only editable one; the model index is what edit() and
    // the delegate need.
    QModelIndex substituteCell(TuMoSubstitudeEdit &table, int row) { return table.model()->index(row, 2); }
    // Opens the choices of a row's substitute cell and picks one.
    void choose(TuMoSubstitudeEdit &table, int row, int index)
    {
        table.setCurrentCell(row, 2);
        // Opens the cell's editor through QAbstractItemView's public edit(), as a double click
        // would.
        static_cast<QAbstractItemView &>(table).edit(substituteCell(table, row));
        // The open editor is a QComboBox child of the table. Finding none fails the test and
        // returns from this helper only.
        QComboBox *box = table.findChild<QComboBox *>();
        QVERIFY(box);
        box->setCurrentIndex(index);
        // Commits the picked index through the delegate at once; this write is what changes the
        // group's substitute list.
        table.itemDelegate()->setModelData(box, table.model(), substituteCell(table, row));
        // Escape then closes the editor without a further commit. The QTRY loop waits until the
        // box is gone, so the next call finds a fresh editor.
        QTest::keyClick(box, Qt::Key_Escape);
        QTRY_VERIFY(!table.findChild<QComboBox *>());
    }

    // Created in initTestCase and deleted in cleanupTestCase; every test shares this one database
    // and the cup stored in it.
    TuMoDB *db = nullptr;
    QList<int> teams;
    TuMoCompetition cup;
    int stranger = 0;
    int referee = 0;
};

void TestTuMoSubstitudeEdit::initTestCase()
{
    db = new TuMoDB;
    // Prepares the database file and its teams. The cup read from cup.tumo is then stored, and a
    // positive ID shows the store succeeded.
    teams = cupfixture::prepare(db, QStringLiteral("substitutes.ldb"));
    cup = cupfixture::storedCup(db, teams, TuMoCompetition::Current, QFINDTESTDATA("cup.tumo"));
    QVERIFY(cup.ID > 0);
    Club other = fixtures::club(QStringLiteral("RC Süd"));
    db->addVerein(other);
    Athlete a;
    a.setFirstName(QStringLiteral("Fremd"));
    a.setFamilyName(QStringLiteral("Spieler"));
    a.setClubId(other.id());
    a.setAttributeBits(Athlete::RoleAthlete);
    stranger = db->addAthlete(a);
    Athlete c;
    c.setFirstName(QStringLiteral("Karl"));
    c.setFamilyName(QStringLiteral("Kommissär"));
    // value(0) yields 0 if the team has no club, so the commissaire would then belong to no club.
    c.setClubId(TuMoTeam(db, teams.at(0)).getClubIds(TeamBase::Both).value(0));
    c.setAttributeBits(Athlete::RoleCommissaire);
    referee = db->addAthlete(c);
}

void TestTuMoSubstitudeEdit::cleanupTestCase()
{
    delete db;
}

void TestTuMoSubstitudeEdit::rowsPerRegularPlayerWithTheTeamInItsFirstRow()
{
    TuMoMatchGroup group = groupB();
    TuMoSubstitudeEdit table(&group, nullptr);
    // Two rows per team for three teams. Rows 0–1 belong to teams[4], rows 2–3 to teams[5] and
    // rows 4–5 to teams[6]; the team name appears only in the first row of each pair.
    QCOMPARE(table.rowCount(), 6);
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.horizontalHeaderItem(2)->text(), QStringLiteral("Ersatz"));
    QCOMPARE(table.item(0, 0)->text(), QStringLiteral("West 1"));
    QVERIFY(!table.item(1, 0) || table.item(1, 0)->text().isEmpty());
    QCOMPARE(table.item(2, 0)->text(), QStringLiteral("West 2"));
    QCOMPARE(table.teamOfRow(1), teams.at(4));
    QCOMPARE(table.teamOfRow(5), teams.at(6));
    QCOMPARE(table.item(1, 1)->text(), QStringLiteral("Eva West 1 Spielerin 1"));
    QVERIFY(table.playerOfRow(1) > 0);
    // The player column is read-only while the substitute column is editable.
    QVERIFY(!(table.item(0, 1)->flags() & Qt::ItemIsEditable));
    QVERIFY(table.item(0, 2)->flags() & Qt::ItemIsEditable);
}

void TestTuMoSubstitudeEdit::choicesAreTheAthletesOfTheTeamsClubs()
{
    TuMoMatchGroup group = groupB();
    TuMoSubstitudeEdit table(&group, nullptr);
    table.show();
    // Picking entry 0, the empty choice, opens the editor on row 0 without setting a substitute.
    choose(table, 0, 0);
    const QStringList choices = table.choiceList(2);
    QCOMPARE(choices.first(), QString());
    // Every athlete of the one club: two per team of the register; no commissaire, no stranger.
    QCOMPARE(table.candidateList().size(), 14);
    QCOMPARE(choices.size(), 15);
    QVERIFY(!table.candidateList().contains(stranger));
    QVERIFY(!table.candidateList().contains(referee));
}

void TestTuMoSubstitudeEdit::choosingSetsReplacesAndRemoves()
{
    TuMoMatchGroup group = groupB();
    TuMoSubstitudeEdit table(&group, nullptr);
    table.show();
    // Combo index = candidate index + 1 because of the empty first entry: index 3 picks
    // candidateList().at(2), and index 5 later picks at(4).
    choose(table, 1, 3);
    QCOMPARE(group.substitudes().size(), 1);
    const TuMoSubstitude first = group.substitudes().at(0);
    QCOMPARE(first.team, teams.at(4));
    QCOMPARE(first.player, table.playerOfRow(1));
    QCOMPARE(first.substitute, table.candidateList().at(2));
    // A second pick for the same row replaces the entry rather than adding one.
    choose(table, 1, 5);
    QCOMPARE(group.substitudes().size(), 1);
    QCOMPARE(group.substitudes().at(0).substitute, table.candidateList().at(4));
    // The empty entry removes the row's substitute from the list.
    choose(table, 1, 0);
    QVERIFY(group.substitudes().isEmpty());
}

void TestTuMoSubstitudeEdit::storedSubstitutesAreShown()
{
    TuMoMatchGroup group = groupB();
    // This first table only supplies the player IDs of rows 3 and 4; the table under test is built
    // after the list is filled.
    TuMoSubstitudeEdit probe(&group, nullptr);
    group.substitudes().set(TuMoSubstitude(teams.at(5), probe.playerOfRow(3), stranger));
    group.substitudes().append(TuMoSubstitude(teams.at(6), probe.playerOfRow(4), 0));
    TuMoSubstitudeEdit table(&group, nullptr);
    // A stored substitute is shown by name even though that person is not among the candidates; a
    // substitute of 0 shows as empty.
    QCOMPARE(table.item(3, 2)->text(), QStringLiteral("Fremd Spieler"));
    QCOMPARE(table.item(4, 2)->text(), QString());
    QCOMPARE(table.item(0, 2)->text(), QString());
}

void TestTuMoSubstitudeEdit::insertAndDeleteChangeNothing()
{
    TuMoMatchGroup group = groupB();
    group.substitudes().set(TuMoSubstitude(teams.at(4), 1, stranger));
    TuMoSubstitudeEdit table(&group, nullptr);
    table.setCurrentCell(1, 2);
    // Delete and Insert on a substitute cell neither add nor remove rows, and they leave the
    // stored list alone.
    QTest::keyClick(&table, Qt::Key_Delete);
    QTest::keyClick(&table, Qt::Key_Insert);
    QCOMPARE(table.rowCount(), 6);
    QCOMPARE(group.substitudes().size(), 1);
    QCOMPARE(table.item(2, 0)->text(), QStringLiteral("West 2"));
}

void TestTuMoSubstitudeEdit::dialogFramesTheTableAndCreatesPersons()
{
    TuMoMatchGroup group = groupB();
    // The parent comes first here, the group second, the reverse of the table's constructor.
    TuMoSubstitudeDialog dialog(nullptr, &group);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ersatzspieler"));
    QCOMPARE(dialog.windowModality(), Qt::WindowModal);
    QVERIFY(dialog.editor());
    QPushButton *person = dialog.findChild<QPushButton *>(QStringLiteral("newAthlete"));
    QCOMPARE(person->text(), QStringLiteral("neuer\nSportler"));
    // The button opens a person editor registered under "SportlerEdit". deleteLater plus a short
    // wait lets the event loop destroy it before the test ends.
    person->click();
    KesuDialog *editor = KesuDialog::findOpen("SportlerEdit", 0);
    QVERIFY(editor);
    editor->deleteLater();
    QTest::qWait(1);
}

void TestTuMoSubstitudeEdit::viewerShowsTheSortedList()
{
    TuMoSubstitudeList list;
    list.append(TuMoSubstitude(teams.at(1), 3, stranger));
    list.append(TuMoSubstitude(teams.at(0), 2, stranger));
    TuMoSubstitudeViewer viewer(db, nullptr);
    QVERIFY(viewer.isReadOnly());
    // setList sorts the caller's list in place by team, so the entry appended second ends up
    // first.
    viewer.setList(list);
    QCOMPARE(list.at(0).team, teams.at(0));
    const QString text = viewer.toPlainText();
    QVERIFY(text.contains(QStringLiteral("Fremd Spieler")));
    // The team name is followed by the player number in bold.
    QVERIFY(text.contains(QStringLiteral("Nord <b>2</b>")));
}

TUMO_TEST_MAIN(TestTuMoSubstitudeEdit)
#include "tst_tumosubstitudeedit.moc"
