/*
 * Checks TuMoTeamEdit and TuMoTeamListing against a fresh database that init() seeds with two
 * clubs. RV Adler gets seven adult athletes and a child born in 2016, and RV Zebra gets one
 * athlete. Editors are opened through TuMoTeamEdit::open or openRecord, changed through their
 * selectors, athlete tables and named child widgets, and then saved. The ScriptedPrompter's queued
 * answers reply, in order, to the questions that saving, deleting, merging and closing ask.
 * storeTeam and direct database updates change stored data behind the editors' backs, so the tests
 * can see editors and listings react to the database's signals. cleanup() closes every editor
 * before it releases the database.
 */
#include "athleteselectiontable.h"
#include "kesudbselector.h"
#include "masterdatafixtures.h"
#include "tumoteamedit.h"
#include "tumoteamlisting.h"
#include "tumotest.h"
#include "vereinselector.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

using namespace masterdata;

namespace {

// Gives the one ScriptedPrompter the tests share, where answers are queued and asked messages are
// recorded.
ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// Question an editor asks when its record was deleted elsewhere. The merge test checks that it is
// not asked.
const QString removedQuestion = QStringLiteral(
    "Der Datensatz wurde in der Datenbank gelöscht!<br>Was sollen mit den hier angezeigten/eingegebenen Werten passieren? ");

// Answers the next hand-built message box and keeps its texts.
struct BoxAnswer
{
    QString text;
    QString details;
};

// Queues a dialog handler that casts the dialog to QMessageBox, copies its text and detailed text
// into seen, and returns the button as the result. seen must outlive the call that shows the box.
void answerBox(BoxAnswer *seen, QMessageBox::StandardButton button)
{
    prompter()->answerDialog([seen, button](QDialog *dialog) {
        auto *box = qobject_cast<QMessageBox *>(dialog);
        seen->text = box->text();
        seen->details = box->detailedText();
        return int(button);
    });
}

} // namespace

class TestTuMoTeamEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newTeamStartsWithTheFirstDisciplineAndAgeClass();
    void checkReportsEachFault_data();
    void checkReportsEachFault();
    void fewerPlayersAfterADisciplineChangeAreFaulty();
    void newTeamIsStoredAndListed();
    void storedTeamOpensUnchanged();
    void storedTeamOpensAndSavesUnchanged_data();
    void storedTeamOpensAndSavesUnchanged();
    void copyOfferstoMerge_data();
    void copyOfferstoMerge();
    void mergingTwoStoredTeamsKeepsTheSmallerId();
    void nameChangeOfATeamInCompetitionsAsks_data();
    void nameChangeOfATeamInCompetitionsAsks();
    void teamInCompetitionsCannotBeDeleted();
    void unusedTeamIsDeletedAfterTheListingsQuestion();
    void changeElsewhereIsTakenOver();
    void newButtonAsksFirst();
    void importedRecordShowsItsFaultsAndReceivesItsId();
    void athletesOfOneClubChooseTheClub();
    void ageClassesFollowTheAthletes();
    void listingKeepsCheckAndExpansionAndFollowsTheClubFilter();
    void failedSaveKeepsTheEdits();

private:
    // Each call raises uci and pads it to four digits after "1001234", giving every athlete its
    // own UCI: the first is "10012340001", the second "10012340002". The birthday is 1 March of
    // birthYear, and the new athlete's ID is returned.
    int person(const QString &first, const QString &family, int club, int birthYear = 1990)
    {
        Athlete a = validAthlete(first, family, club, QStringLiteral("1001234%1").arg(++uci, 4, 10, QLatin1Char('0')));
        a.setBirthday(QDate(birthYear, 3, 1));
        return db->addAthlete(a);
    }
    // Writes a team straight to the database, bypassing the editor, always with age class 6.
    // Returns the result of addTeam as the team's ID.
    int storeTeam(const QString &name, int discipline, const QList<int> &regularIds, const QList<int> &subs = {})
    {
        TuMoTeamData team;
        team.setName(name);
        team.discipline = discipline;
        team.ageClass = 6;
        team.regulars = regularIds;
        team.substitutes = subs;
        return db->addTeam(team);
    }
    // Opens an editor for a new team (ID 0) and sets the discipline before the regulars, because
    // the discipline decides how many regular rows the table shows: 2 for discipline 1, 7 for
    // discipline 3.
    TuMoTeamEdit *newEditor(int discipline, const QList<int> &regularIds, const QString &name)
    {
        TuMoTeamEdit *editor = TuMoTeamEdit::open(db.get(), 0, false);
        editor->disciplineSelector()->setCurrentID(discipline);
        editor->regularsTable()->setValues(regularIds);
        child<QLineEdit>(editor, "name")->setText(name);
        return editor;
    }

    // Created once in initTestCase() for the whole run, not for each test.
    FakeClock *clock = nullptr;
    DbPointer db;
    // Never reset, so UCIs stay distinct from one test to the next.
    int uci = 0;
    int adler = 0;
    int zebra = 0;
    // The seven athletes in the order Anna…Gerda. Data rows refer to them by index 0–6.
    QList<int> a;  // athletes of RV Adler
    int bert = 0;  // of RV Zebra
    int kid = 0;   // of RV Adler, ten years old
};

void TestTuMoTeamEdit::initTestCase()
{
    clock = new FakeClock;
}

// The clubs are stored before the athletes that refer to them. Each test gets new IDs for all of
// them.
void TestTuMoTeamEdit::init()
{
    prompter()->reset();
    db = freshDb();
    QVERIFY(db);
    adler = storeClub(db.get(), QStringLiteral("RV Adler"));
    zebra = storeClub(db.get(), QStringLiteral("RV Zebra"));
    a.clear();
    const QStringList names = {"Anna", "Berta", "Clara", "Doris", "Emma", "Frida", "Gerda"};
    for (const QString &name : names)
        a << person(name, QStringLiteral("Adler"), adler);
    bert = person(QStringLiteral("Bert"), QStringLiteral("Zorn"), zebra);
    kid = person(QStringLiteral("Kai"), QStringLiteral("Klein"), adler, 2016);
}

void TestTuMoTeamEdit::cleanup()
{
    closeAllEditors();
    db.reset();
}

// A new team defaults to discipline 1 and age class 7, shown as "Schüler U11". Its tables show 2
// regular rows out of 7 and 4 substitute rows, and no club is chosen.
void TestTuMoTeamEdit::newTeamStartsWithTheFirstDisciplineAndAgeClass()
{
    QPointer<TuMoTeamEdit> editor = TuMoTeamEdit::open(db.get(), 0, false);
    QCOMPARE(editor->windowTitle(), QStringLiteral("TuMo - Teams"));
    QCOMPARE(editor->disciplineSelector()->currentID(), 1);
    QCOMPARE(editor->record().discipline, 1);
    QCOMPARE(editor->ageClassSelector()->currentName(), QStringLiteral("Schüler U11"));
    QCOMPARE(editor->record().ageClass, 7);
    QCOMPARE(editor->regularsTable()->regularRowCount(), 2);
    QCOMPARE(editor->regularsTable()->rowCount(), 7);
    QCOMPARE(editor->substitutesTable()->regularRowCount(), 4);
    QCOMPARE(editor->substitutesTable()->rowCount(), 4);
    QCOMPARE(editor->clubSelector()->currentID(), 0);
    // Unlike a new name/icon editor, a new team editor counts as modified from the start.
    QVERIFY(editor->isModified());
    // Closing it untouched asks whether to save.
    prompter()->answerButton(QMessageBox::Discard);
    editor->close();
    QVERIFY(prompter()->wasAsked(QStringLiteral("Die Daten wurden bearbeitet, aber noch nicht gespeichert.")));
    QTRY_VERIFY(!editor);
}

// An empty faults string means the save must succeed. For discipline 3, four regulars fail while
// five and seven pass. With one regular and no name, only the missing name is reported. A
// duplicate regular marks the regulars faulty, and a regular who is also a substitute marks the
// substitutes faulty.
void TestTuMoTeamEdit::checkReportsEachFault_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QList<int>>("regularIndexes");
    QTest::addColumn<QList<int>>("substituteIndexes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("faults");
    const QString regulars = QStringLiteral("Stammspieler sind fehlerhaft<br>");
    QTest::newRow("one regular and no name: only the name")
        << 3 << QList<int>{0} << QList<int>{} << QString() << QStringLiteral("Das Team MUSS einen Namen haben<br>");
    QTest::newRow("one regular of five") << 3 << QList<int>{0} << QList<int>{} << "Adler 5" << regulars;
    QTest::newRow("four of five") << 3 << QList<int>{0, 1, 2, 3} << QList<int>{} << "Adler 5" << regulars;
    QTest::newRow("five of five") << 3 << QList<int>{0, 1, 2, 3, 4} << QList<int>{} << "Adler 5" << QString();
    QTest::newRow("seven of five") << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6} << QList<int>{} << "Adler 5" << QString();
    QTest::newRow("one athlete twice") << 1 << QList<int>{0, 0} << QList<int>{} << "Adler 1" << regulars;
    QTest::newRow("regular also substitute")
        << 1 << QList<int>{0, 1} << QList<int>{1} << "Adler 1" << QStringLiteral("Ersatzspieler sind fehlerhaft<br>");
}

void TestTuMoTeamEdit::checkReportsEachFault()
{
    QFETCH(int, discipline);
    QFETCH(QList<int>, regularIndexes);
    QFETCH(QList<int>, substituteIndexes);
    QFETCH(QString, name);
    QFETCH(QString, faults);
    QList<int> regularIds;
    for (int i : regularIndexes)
        regularIds << a.at(i);
    QList<int> substituteIds;
    for (int i : substituteIndexes)
        substituteIds << a.at(i);
    TuMoTeamEdit *editor = newEditor(discipline, regularIds, name);
    editor->substitutesTable()->setValues(substituteIds);
    // The record takes the regulars in the order the table was given.
    QCOMPARE(editor->record().regulars, regularIds);
    const bool saved = editor->save();
    QCOMPARE(saved, faults.isEmpty());
    if (saved) {
        QVERIFY(editor->currentID() > 0);
        return;
    }
    QCOMPARE(prompter()->last().title, QStringLiteral("TuMo TeamEdit"));
    QCOMPARE(prompter()->last().icon, QMessageBox::Information);
    QCOMPARE(prompter()->last().text, faults);
    QCOMPARE(editor->currentID(), 0);
    // When the check fails, an Information box titled "TuMo TeamEdit" lists the faults, the ID
    // stays 0 and no team row is written.
    QCOMPARE(db->count("TuMoTeams"), 0);
}

// Switching the five-player team to discipline 1 cuts the visible regular rows from 7 to 2, but
// the record keeps all five. The check then fails until only two regulars remain.
void TestTuMoTeamEdit::fewerPlayersAfterADisciplineChangeAreFaulty()
{
    const int five = storeTeam(QStringLiteral("Adler 5er"), 3, a.mid(0, 5));
    TuMoTeamEdit *editor = TuMoTeamEdit::open(db.get(), five, false);
    QCOMPARE(editor->regularsTable()->regularRowCount(), 7);
    editor->disciplineSelector()->setCurrentID(1);
    QCOMPARE(editor->regularsTable()->regularRowCount(), 2);
    QCOMPARE(editor->record().regulars.size(), 5);
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().text, QStringLiteral("Stammspieler sind fehlerhaft<br>"));
    // Taking the extra athletes out makes the team right again.
    editor->regularsTable()->setValues(a.mid(0, 2));
    QVERIFY(editor->save());
}

void TestTuMoTeamEdit::newTeamIsStoredAndListed()
{
    TuMoTeamListing listing(nullptr, db.get());
    // neu() opens the editor for a new team, which findOpen() finds under ID 0.
    listing.neu();
    TuMoTeamEdit *editor = qobject_cast<TuMoTeamEdit *>(KesuDialog::findOpen("TuMoTeamEdit", 0));
    QVERIFY(editor);
    editor->regularsTable()->setValues({a.at(0), a.at(1)});
    editor->substitutesTable()->setValues({a.at(2)});
    child<QLineEdit>(editor, "name")->setText(QStringLiteral("  RV Adler   1 "));
    child<QComboBox>(editor, "class")->setCurrentText(QStringLiteral("Oberliga  "));
    // With these two adult athletes chosen, the age class reads 6, and setting the class text does
    // not change it.
    QCOMPARE(editor->record().ageClass, 6);
    QVERIFY(editor->save());
    QVERIFY(prompter()->asked.isEmpty());
    const int id = editor->currentID();
    QVERIFY(id > 0);
    QVERIFY(!editor->isModified());
    TuMoTeamData stored;
    QVERIFY(db->getTeam(stored, id));
    // The name is trimmed and its inner blanks are collapsed, while the class text is stored as
    // typed, trailing blanks included.
    QCOMPARE(stored.name, QStringLiteral("RV Adler 1"));
    QCOMPARE(stored.storedClass, QStringLiteral("Oberliga  "));
    QCOMPARE(stored.substitutes, QList<int>{a.at(2)});

    QTreeWidgetItem *row = listing.findItem(id);
    QVERIFY(row);
    QCOMPARE(row->text(0), QStringLiteral("RV Adler 1"));
    QCOMPARE(row->text(1), QStringLiteral("2er Radball Elite"));
    QCOMPARE(row->text(2), QStringLiteral("Oberliga  "));
    // Each team row has one child per athlete, regulars first. A substitute's name is shown in
    // parentheses.
    QCOMPARE(row->childCount(), 3);
    QCOMPARE(row->child(0)->text(0), QStringLiteral("Anna Adler"));
    QCOMPARE(row->child(2)->text(0), QStringLiteral("( Clara Adler )"));
    // Opening the same ID again returns the editor already open rather than a second one.
    QCOMPARE(TuMoTeamEdit::open(db.get(), id, false), editor);
}

void TestTuMoTeamEdit::storedTeamOpensUnchanged()
{
    const int id = storeTeam(QStringLiteral("RV Adler 1"), 1, {a.at(0), a.at(1)}, {a.at(2)});
    TuMoTeamEdit *editor = TuMoTeamEdit::open(db.get(), id, false);
    QVERIFY(!editor->isModified());
    QCOMPARE(child<QLineEdit>(editor, "name")->text(), QStringLiteral("RV Adler 1"));
    QCOMPARE(editor->ageClassSelector()->currentID(), 6);
    // Only the class changed: nothing to ask, even for a team in competitions.
    QVERIFY(storeCompetition(db.get(), 1, 3, QStringLiteral("Liga")));
    // The team is put into a competition only after the editor opened, so saving must still pass
    // the competition check.
    QVERIFY(storeOption(db.get(), 1, 0, 0, 20, QStringLiteral("%1|").arg(id)));
    child<QComboBox>(editor, "class")->setCurrentText(QStringLiteral("Verbandsliga"));
    QVERIFY(editor->save());
    QVERIFY(prompter()->asked.isEmpty());
}

void TestTuMoTeamEdit::storedTeamOpensAndSavesUnchanged_data()
{
    // Athletes by their place in `a`; 9 stands for Bert of RV Zebra.
    QTest::addColumn<int>("discipline");
    QTest::addColumn<QList<int>>("regularPlaces");
    QTest::addColumn<QList<int>>("substitutePlaces");
    QTest::addColumn<QString>("storedClass");
    QTest::addColumn<QString>("name");
    const QString name = QStringLiteral("RV Muster 1");
    QTest::newRow("2er Radball") << 1 << QList<int>{0, 1} << QList<int>{} << "" << name;
    QTest::newRow("2er Radball with substitutes and a league")
        << 1 << QList<int>{0, 1} << QList<int>{2, 3} << "Verbandsliga" << name;
    QTest::newRow("regulars in the order stored") << 1 << QList<int>{1, 0} << QList<int>{} << "" << name;
    QTest::newRow("athletes of two clubs") << 1 << QList<int>{0, 9} << QList<int>{1} << "" << name;
    QTest::newRow("2er Radpolo with a class of its own")
        << 2 << QList<int>{2, 3} << QList<int>{4} << "Kreisliga  Nord " << name;
    QTest::newRow("5er Radball") << 3 << QList<int>{0, 1, 2, 3, 4} << QList<int>{5} << "" << name;
    QTest::newRow("5er Radball, every row") << 3 << QList<int>{0, 1, 2, 3, 4, 5, 6} << QList<int>{9} << "" << name;
    QTest::newRow("name with surplus blanks, as an older file holds it")
        << 1 << QList<int>{0, 1} << QList<int>{} << "" << " RV  Muster 1";
}

// Showing a team feeds nothing back: an editor that was only opened holds no change,
// closes without a question and stores the team as it was.
void TestTuMoTeamEdit::storedTeamOpensAndSavesUnchanged()
{
    QFETCH(int, discipline);
    QFETCH(QList<int>, regularPlaces);
    QFETCH(QList<int>, substitutePlaces);
    QFETCH(QString, storedClass);
    QFETCH(QString, name);
    // Place 9 maps to Bert, and every other place to that index of a.
    auto athletes = [this](const QList<int> &places) {
        QList<int> ids;
        for (int place : places)
            ids << (place == 9 ? bert : a.at(place));
        return ids;
    };
    TuMoTeamData team;
    team.discipline = discipline;
    team.ageClass = 6;
    team.storedClass = storedClass;
    team.regulars = athletes(regularPlaces);
    team.substitutes = athletes(substitutePlaces);
    const int id = db->addTeam(team);
    // The name is written with raw SQL after addTeam, so the stored text is exactly the row's,
    // such as " RV  Muster 1" with its surplus blanks.
    QVERIFY(db->exec(QStringLiteral("UPDATE TuMoTeams SET Name = ? WHERE ID = ?;"), {name, id}));
    TuMoTeamData before;
    QVERIFY(db->getTeam(before, id));
    QCOMPARE(before.name, name);

    QPointer<TuMoTeamEdit> editor = TuMoTeamEdit::open(db.get(), id, false);
    QVERIFY(!editor->isModified());
    QVERIFY(editor->save());
    QVERIFY2(prompter()->asked.isEmpty(), qPrintable(prompter()->last().text));
    TuMoTeamData after;
    QVERIFY(db->getTeam(after, id));
    // Equality after the save shows that opening and saving kept the regulars' order, the class
    // text and the name's blanks.
    QVERIFY(after == before);

    QVERIFY(closesWithoutQuestion(editor));
}

void TestTuMoTeamEdit::copyOfferstoMerge_data()
{
    QTest::addColumn<bool>("merge");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

// The copy has a new name but the same regulars, and saving still reports the stored team as
// existing, so the match does not rest on the name. The first answer (Ok) dismisses the notice,
// and the second decides the merge. Either way only one team row exists afterwards.
void TestTuMoTeamEdit::copyOfferstoMerge()
{
    QFETCH(bool, merge);
    const int id = storeTeam(QStringLiteral("RV Adler 1"), 1, {a.at(0), a.at(1)});
    TuMoTeamListing listing(nullptr, db.get());
    listing.treeWidget()->setCurrentItem(listing.findItem(id));
    listing.openSelected(true);
    TuMoTeamEdit *copy = qobject_cast<TuMoTeamEdit *>(KesuDialog::findOpen("TuMoTeamEdit", 0));
    QVERIFY(copy);
    QCOMPARE(child<QLineEdit>(copy, "name")->text(), QStringLiteral("Kopie: RV Adler 1"));
    QCOMPARE(copy->record().regulars, (QList<int>{a.at(0), a.at(1)}));
    QVERIFY(copy->isModified());
    prompter()->answerButton(QMessageBox::Ok);
    prompter()->answerButton(merge ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(copy->save(), merge);
    QCOMPARE(prompter()->asked.at(0).title, QStringLiteral("findSame"));
    QCOMPARE(prompter()->asked.at(0).text, QStringLiteral("Team 'RV Adler 1' existiert bereits!\n"));
    QCOMPARE(prompter()->asked.at(1).text, QStringLiteral("Sollen die Teams zusammengeführt werden "));
    QCOMPARE(prompter()->asked.at(1).icon, QMessageBox::Critical);
    QCOMPARE(db->count("TuMoTeams"), 1);
    // Merging makes the copy take over the stored team's ID and name, reload it and become
    // unmodified. Declining leaves it unsaved with ID 0.
    if (merge) {
        QCOMPARE(copy->currentID(), id);
        QCOMPARE(child<QLineEdit>(copy, "name")->text(), QStringLiteral("RV Adler 1"));
        QVERIFY(prompter()->wasAsked(QStringLiteral("Teamdaten NEU aus der Datenbank übernommen !")));
        QVERIFY(!copy->isModified());
    } else {
        QCOMPARE(copy->currentID(), 0);
    }
}

// The second team is given the first team's regulars and merged. The smaller ID survives and the
// editor switches to it. The second row is deleted without the editor asking its removed-record
// question.
void TestTuMoTeamEdit::mergingTwoStoredTeamsKeepsTheSmallerId()
{
    const int first = storeTeam(QStringLiteral("Adler eins"), 1, {a.at(0), a.at(1)});
    const int second = storeTeam(QStringLiteral("Adler zwei"), 1, {a.at(2), a.at(3)});
    TuMoTeamEdit *editor = TuMoTeamEdit::open(db.get(), second, false);
    editor->regularsTable()->setValues({a.at(0), a.at(1)});
    prompter()->answerButton(QMessageBox::Ok);
    prompter()->answerButton(QMessageBox::Yes);
    QVERIFY(editor->save());
    QCOMPARE(editor->currentID(), first);
    QCOMPARE(child<QLineEdit>(editor, "name")->text(), QStringLiteral("Adler eins"));
    TuMoTeamData gone;
    QVERIFY(!db->getTeam(gone, second));
    QVERIFY(!prompter()->wasAsked(removedQuestion));
}

void TestTuMoTeamEdit::nameChangeOfATeamInCompetitionsAsks_data()
{
    QTest::addColumn<bool>("change");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
}

// The team is in two competitions, so a name change raises a hand-built box. Its details list Liga
// under "activ" and Pokal under "andere". No refuses the save and leaves the editor modified. Yes
// stores the new name.
void TestTuMoTeamEdit::nameChangeOfATeamInCompetitionsAsks()
{
    QFETCH(bool, change);
    const int id = storeTeam(QStringLiteral("RV Adler 1"), 1, {a.at(0), a.at(1)});
    QVERIFY(storeCompetition(db.get(), 1, 3, QStringLiteral("Liga")));
    QVERIFY(storeOption(db.get(), 1, 0, 0, 20, QStringLiteral("%1|").arg(id)));
    QVERIFY(storeCompetition(db.get(), 2, 2, QStringLiteral("Pokal")));
    QVERIFY(storeOption(db.get(), 2, 0, 0, 21, QStringLiteral("%1|A1").arg(id)));
    TuMoTeamEdit *editor = TuMoTeamEdit::open(db.get(), id, false);
    child<QLineEdit>(editor, "name")->setText(QStringLiteral("RV Adler I"));
    BoxAnswer seen;
    answerBox(&seen, change ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(editor->save(), change);
    QCOMPARE(seen.text, QStringLiteral("Die Mannschaft ist in <b>2 Wettbewerben</b> enthalten.<p>Hinweis:<br>Der "
                                       "Mannschaftname kann individuell in jedem Wettbewerb angepasst werden und sollte "
                                       "deshalb nicht zentral geändert werden.<p> Wollen Sie die <b>Mannschaft für alle "
                                       "Wettbewerbe ändern</b>?"));
    QCOMPARE(seen.details, QStringLiteral("activ:\n  *  Liga \n\nandere:\n  *  Pokal"));
    TuMoTeamData stored;
    QVERIFY(db->getTeam(stored, id));
    QCOMPARE(stored.name, change ? QStringLiteral("RV Adler I") : QStringLiteral("RV Adler 1"));
    QCOMPARE(editor->isModified(), !change);
}

// The answers are consumed in order: Yes to the listing's delete question, then Yes to the box
// listing the three competitions. A warning then refuses the deletion, and the team stays both in
// the listing and in the database.
void TestTuMoTeamEdit::teamInCompetitionsCannotBeDeleted()
{
    const int id = storeTeam(QStringLiteral("RV Adler 1"), 1, {a.at(0), a.at(1)});
    QVERIFY(storeCompetition(db.get(), 1, 3, QStringLiteral("Liga")));
    QVERIFY(storeOption(db.get(), 1, 0, 0, 20, QStringLiteral("%1|").arg(id)));
    QVERIFY(storeCompetition(db.get(), 2, 2, QStringLiteral("Pokal")));
    QVERIFY(storeOption(db.get(), 2, 0, 0, 20, QStringLiteral("%1|").arg(id)));
    QVERIFY(storeCompetition(db.get(), 3, 4, QStringLiteral("Turnier")));
    QVERIFY(storeOption(db.get(), 3, 0, 0, 22, QStringLiteral("%1|").arg(id)));
    TuMoTeamListing listing(nullptr, db.get());
    listing.setWindowTitle(QStringLiteral("Teams"));
    listing.treeWidget()->setCurrentItem(listing.findItem(id));
    prompter()->answerButton(QMessageBox::Yes);
    BoxAnswer seen;
    answerBox(&seen, QMessageBox::Yes);
    listing.delSelected();
    QCOMPARE(seen.text, QStringLiteral("Das Team ist in <b>3 Wettbewerben</b> enthalten.<p> Wollen Sie das Team in all "
                                       "diesen Wettbewerben löschen?"));
    QCOMPARE(seen.details, QStringLiteral("activ:\n  *  Liga \n\nandere:\n  *  Pokal\n  *  Turnier"));
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    QCOMPARE(prompter()->last().text, QStringLiteral("Löschen nicht möglich:\nDas Team ist in aktiven Wettbewerben enthalten."));
    QVERIFY(listing.findItem(id));
    TuMoTeamData stored;
    QVERIFY(db->getTeam(stored, id));
}

void TestTuMoTeamEdit::unusedTeamIsDeletedAfterTheListingsQuestion()
{
    const int id = storeTeam(QStringLiteral("RV Adler 1"), 1, {a.at(0), a.at(1)});
    TuMoTeamListing listing(nullptr, db.get());
    listing.treeWidget()->setCurrentItem(listing.findItem(id));
    prompter()->answerButton(QMessageBox::Yes);
    listing.delSelected();
    // An unused team is deleted after the listing's one question, with no competition box.
    QCOMPARE(prompter()->asked.size(), 1);
    QVERIFY(!listing.findItem(id));
    QCOMPARE(db->count("TuMoTeams"), 0);
}

// A stored change made elsewhere replaces the editor's unsaved name edit with the database's data,
// shows a warning and leaves the editor unmodified.
void TestTuMoTeamEdit::changeElsewhereIsTakenOver()
{
    const int id = storeTeam(QStringLiteral("RV Adler 1"), 1, {a.at(0), a.at(1)});
    TuMoTeamEdit *editor = TuMoTeamEdit::open(db.get(), id, false);
    child<QLineEdit>(editor, "name")->setText(QStringLiteral("Anders"));
    TuMoTeamData stored;
    QVERIFY(db->getTeam(stored, id));
    stored.regulars = {a.at(2), a.at(3)};
    QVERIFY(db->updateTeam(stored));
    QCOMPARE(prompter()->last().text, QStringLiteral("Teamdaten NEU aus der Datenbank übernommen !"));
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    QCOMPARE(child<QLineEdit>(editor, "name")->text(), QStringLiteral("RV Adler 1"));
    QCOMPARE(editor->record().regulars, (QList<int>{a.at(2), a.at(3)}));
    QVERIFY(!editor->isModified());
}

// The new-team button first asks about the unsaved edit. After Discard, the editor shows an empty
// new team with ID 0, discipline 1 and age class 6, counted as modified.
void TestTuMoTeamEdit::newButtonAsksFirst()
{
    const int id = storeTeam(QStringLiteral("RV Adler 1"), 1, {a.at(0), a.at(1)});
    TuMoTeamEdit *editor = TuMoTeamEdit::open(db.get(), id, false);
    child<QLineEdit>(editor, "name")->setText(QStringLiteral("Anders"));
    prompter()->answerButton(QMessageBox::Discard);
    child<QPushButton>(editor, "newTeam")->click();
    QVERIFY(prompter()->wasAsked(QStringLiteral("Die Daten wurden bearbeitet, aber noch nicht gespeichert.")));
    QCOMPARE(editor->currentID(), 0);
    QVERIFY(child<QLineEdit>(editor, "name")->text().isEmpty());
    QVERIFY(editor->record().regulars.isEmpty());
    QCOMPARE(editor->record().discipline, 1);
    QCOMPARE(editor->record().ageClass, 6);
    QVERIFY(editor->isModified());
}

// openRecord() checks the imported data at once and reports the missing name. On save it writes
// the new ID and name back into the struct passed by pointer, so imported must outlive the save.
void TestTuMoTeamEdit::importedRecordShowsItsFaultsAndReceivesItsId()
{
    TuMoTeamData imported;
    imported.discipline = 1;
    imported.ageClass = 6;
    imported.regulars = {a.at(4), a.at(5)};
    TuMoTeamEdit *editor = TuMoTeamEdit::openRecord(db.get(), &imported);
    QCOMPARE(prompter()->last().text, QStringLiteral("Das Team MUSS einen Namen haben<br>"));
    QVERIFY(editor->isModified());
    child<QLineEdit>(editor, "name")->setText(QStringLiteral("Import 1"));
    QVERIFY(editor->save());
    QVERIFY(imported.id > 0);
    QCOMPARE(imported.name, QStringLiteral("Import 1"));
    QCOMPARE(imported.id, editor->currentID());
}

// A team whose athletes are all from one club selects that club and offers only its athletes. A
// mixed team selects no club and offers all nine athletes: seven of RV Adler, the child and Bert.
void TestTuMoTeamEdit::athletesOfOneClubChooseTheClub()
{
    const int one = storeTeam(QStringLiteral("RV Adler 1"), 1, {a.at(0), a.at(1)});
    const int mixed = storeTeam(QStringLiteral("SG Adler Zebra"), 1, {a.at(0), bert});
    TuMoTeamEdit *editor = TuMoTeamEdit::open(db.get(), one, false);
    QCOMPARE(editor->clubSelector()->currentID(), adler);
    for (const Athlete &offered : editor->regularsTable()->offeredAthletes())
        QCOMPARE(offered.clubId(), adler);
    TuMoTeamEdit *other = TuMoTeamEdit::open(db.get(), mixed, false);
    QCOMPARE(other->clubSelector()->currentID(), 0);
    QCOMPARE(other->regularsTable()->offeredAthletes().size(), 9);
}

// The child alone allows "Schüler U11", and age class 2 can then be chosen.
void TestTuMoTeamEdit::ageClassesFollowTheAthletes()
{
    TuMoTeamEdit *editor = newEditor(1, {kid}, QStringLiteral("Klein"));
    QCOMPARE(editor->ageClassSelector()->currentName(), QStringLiteral("Schüler U11"));
    editor->ageClassSelector()->setCurrentID(2);
    QCOMPARE(editor->record().ageClass, 2);
    // An adult fits no class with the child: no choice, and the check says so.
    editor->regularsTable()->setValues({kid, a.at(0)});
    QCOMPARE(editor->ageClassSelector()->list().size(), 0);
    QCOMPARE(editor->record().ageClass, 0);
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().text, QStringLiteral("Keine/ungültige Altersklasse<br>"));
}

// Renaming a stored team updates its row but keeps its check state and expansion. With the RV
// Zebra filter on, a team stays listed only while it has a Zebra athlete, and a newly stored Zebra
// team joins the list. Turning the filter off with 0 shows all three teams.
void TestTuMoTeamEdit::listingKeepsCheckAndExpansionAndFollowsTheClubFilter()
{
    const int id = storeTeam(QStringLiteral("RV Adler 1"), 1, {a.at(0), a.at(1)});
    const int zebraTeam = storeTeam(QStringLiteral("RV Zebra 1"), 1, {bert, a.at(2)});
    TuMoTeamListing listing(nullptr, db.get());
    QCOMPARE(listing.title(), QStringLiteral("Teams"));
    QCOMPARE(listing.treeWidget()->headerItem()->text(1), QStringLiteral("Disziplin"));
    listing.findItem(id)->setCheckState(0, Qt::Checked);
    listing.findItem(id)->setExpanded(true);
    TuMoTeamData team;
    QVERIFY(db->getTeam(team, id));
    team.setName(QStringLiteral("RV Adler Eins"));
    QVERIFY(db->updateTeam(team));
    QTreeWidgetItem *row = listing.findItem(id);
    QCOMPARE(row->text(0), QStringLiteral("RV Adler Eins"));
    QCOMPARE(row->checkState(0), Qt::Checked);
    QVERIFY(row->isExpanded());

    listing.setSingleClub(zebra);
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 1);
    QVERIFY(listing.findItem(zebraTeam));
    // Without its Zebra athlete the team leaves the filtered list; a new one comes in.
    QVERIFY(db->getTeam(team, zebraTeam));
    team.regulars = {a.at(3), a.at(2)};
    QVERIFY(db->updateTeam(team));
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 0);
    storeTeam(QStringLiteral("RV Zebra 2"), 1, {bert, a.at(4)});
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 1);
    listing.setSingleClub(0);
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 3);
}

// Dropping the teams table makes updateTeam fail. The critical message starts with "updateTeam():
// ", and the edited class stays in the editor, which remains modified.
void TestTuMoTeamEdit::failedSaveKeepsTheEdits()
{
    const int id = storeTeam(QStringLiteral("RV Adler 1"), 1, {a.at(0), a.at(1)});
    TuMoTeamEdit *editor = TuMoTeamEdit::open(db.get(), id, false);
    child<QComboBox>(editor, "class")->setCurrentText(QStringLiteral("Oberliga"));
    QVERIFY(db->exec(QStringLiteral("DROP TABLE TuMoTeams;")));
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QVERIFY(prompter()->last().text.startsWith(QStringLiteral("updateTeam(): ")));
    QCOMPARE(child<QComboBox>(editor, "class")->currentText(), QStringLiteral("Oberliga"));
    QVERIFY(editor->isModified());
}

TUMO_TEST_MAIN(TestTuMoTeamEdit)
#include "tst_tumoteamedit.moc"
