/*
 * Tests the ranking-points listing, the editor of one system and the administration window against
 * a fresh copy of points.ldb opened in init, which holds twelve systems. Editors are opened
 * through a helper that records them, and cleanup undoes and deletes any still alive before
 * deleting the database. The scripted prompter answers message boxes: tests queue answers before
 * the call that asks and afterwards read back what was asked. Several tests write through
 * TuMoRankingPoints directly, or remove through a listing, to check that open editors and listings
 * follow changes made elsewhere.
 */
#include "competitionfixture.h"
#include "kesubasetext.h"
#include "tumorankingpointsadmin.h"
#include "tumorankingpointsedit.h"
#include "tumorankingpointslisting.h"
#include "tumotest.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

// The ranking-points systems as the user keeps them: the listing of every system and the
// editor of one, which stay current with each other and with writes made elsewhere.
class TestTuMoRankingPointsAdmin : public QObject
{
    Q_OBJECT

private slots:
    // Resets the prompter so earlier answers and prompts never count here, then opens a fresh
    // database file for this test alone.
    void init();
    void cleanup();
    void listsTheDefaultSystems();
    void newSystemIsStoredAndListed();
    void incompleteSystemIsRefused_data();
    void incompleteSystemIsRefused();
    void editedSystemKeepsItsRow();
    void duplicateLeavesTheSourceAlone();
    void openingTwiceRaisesTheFirstEditor();
    void systemInUseIsNotRemoved();
    void unusedSystemIsRemoved();
    void failedRemovalSaysWhy();
    void changeElsewhereWinsOverUnsavedInput();
    void removalElsewhereCanBeSavedAsNewSystem();
    void removalElsewhereCanBeDiscarded();
    void administrationCreatesEditsAndRemoves();
    void typedPointsMustBeNumbers_data();
    void typedPointsMustBeNumbers();
    void storedSystemOpensUnchanged();

private:
    TuMoRankingPointsEdit *editor(int id, bool copy);
    int idOf(const QString &name);
    int rows(TuMoRankingPointsListing &listing) { return listing.treeWidget()->topLevelItemCount(); }

    TuMoDB *db = nullptr;
    QList<QPointer<TuMoRankingPointsEdit>> editors;
};

void TestTuMoRankingPointsAdmin::init()
{
    ScriptedPrompter::current()->reset();
    db = new TuMoDB;
    QVERIFY(db->open(fixtures::fresh(QStringLiteral("points.ldb"))));
}

void TestTuMoRankingPointsAdmin::cleanup()
{
    // QPointer skips editors that already closed and deleted themselves, and also the second entry
    // when one editor was recorded twice; undoAll drops pending input before each live editor is
    // deleted.
    for (const QPointer<TuMoRankingPointsEdit> &e : qAsConst(editors)) {
        if (e) {
            e->undoAll();
            delete e.data();
        }
    }
    editors.clear();
    // Deleted only after the editors, which were opened on it.
    delete db;
    db = nullptr;
}

TuMoRankingPointsEdit *TestTuMoRankingPointsAdmin::editor(int id, bool copy)
{
    // open may hand back an editor already open for the same id, so editors can hold one pointer
    // twice.
    TuMoRankingPointsEdit *e = TuMoRankingPointsEdit::open(db, id, copy);
    editors << e;
    return e;
}

int TestTuMoRankingPointsAdmin::idOf(const QString &name)
{
    // Linear search by exact name, blanks included; 0 comes back when no system matches, the same
    // id an unsaved editor reports.
    KesuDBList<TuMoRankingPoints> all;
    TuMoRankingPoints::select(db, all, nullptr);
    for (const TuMoRankingPoints &p : qAsConst(all)) {
        if (p.name() == name)
            return p.id();
    }
    return 0;
}

void TestTuMoRankingPointsAdmin::listsTheDefaultSystems()
{
    TuMoRankingPointsListing listing(nullptr, db);
    // Twelve systems come with the fresh file, and the values column ends its list with a
    // semicolon.
    QCOMPARE(rows(listing), 12);
    QCOMPARE(listing.title(), QStringLiteral("Rangpunkte"));
    QCOMPARE(listing.treeWidget()->headerItem()->text(0), QStringLiteral("Name"));
    QCOMPARE(listing.treeWidget()->headerItem()->text(1), QStringLiteral("Rangpunkte"));
    QTreeWidgetItem *row = listing.findItem(idOf(QStringLiteral("BDR Radball WM-Quali - EM")));
    QVERIFY(row);
    QCOMPARE(row->text(1), QStringLiteral("3;2;1;"));
}

void TestTuMoRankingPointsAdmin::newSystemIsStoredAndListed()
{
    TuMoRankingPointsListing listing(nullptr, db);
    listing.neu();
    // neu opens its editor without returning it; id 0 finds the one editing a system not yet
    // stored, and it is recorded so cleanup removes it.
    TuMoRankingPointsEdit *e = qobject_cast<TuMoRankingPointsEdit *>(KesuDialog::findOpen("TuMoRankingPointsEdit", 0));
    QVERIFY(e);
    editors << e;
    QCOMPARE(e->windowTitle(), QStringLiteral("Ranglistenpunkte bearbeiten"));
    QVERIFY(e->isModified() == false);
    // Typed with two blanks between the words; after saving, the listing shows one.
    QTest::keyClicks(e->nameField(), QStringLiteral("Kreispokal  Nord"));
    QTest::keyClicks(e->valuesField(), QStringLiteral("3;2;1"));
    e->typeGroup()->button(1)->click();
    QVERIFY(e->isModified());
    // A successful save gives a positive id, clears the modified state and rewrites the values
    // field with a trailing semicolon; 12 rows become 13.
    QVERIFY(e->save());
    QVERIFY(!e->isModified());
    QVERIFY(e->currentID() > 0);
    QCOMPARE(e->valuesField()->text(), QStringLiteral("3;2;1;"));
    QCOMPARE(rows(listing), 13);
    QTreeWidgetItem *row = listing.findItem(e->currentID());
    QVERIFY(row);
    QCOMPARE(row->text(0), QStringLiteral("Kreispokal Nord"));
    QCOMPARE(row->text(1), QStringLiteral("3;2;1;"));
    TuMoRankingPoints stored;
    QVERIFY(TuMoRankingPoints::get(db, stored, e->currentID()));
    QCOMPARE(stored.type(), 1);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestTuMoRankingPointsAdmin::incompleteSystemIsRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("values");
    // A name of blanks counts as no name, and semicolons without numbers as no values; each case
    // gets the same critical message.
    QTest::newRow("no values") << "Pokal" << "";
    QTest::newRow("only semicolons") << "Pokal" << ";;;";
    QTest::newRow("no name") << "  " << "3;2;1";
}

void TestTuMoRankingPointsAdmin::incompleteSystemIsRefused()
{
    QFETCH(QString, name);
    QFETCH(QString, values);
    TuMoRankingPointsEdit *e = editor(0, false);
    e->nameField()->setText(name);
    e->valuesField()->setText(values);
    // The refused save stores nothing: the count stays twelve and the editor keeps id 0.
    QVERIFY(!e->save());
    const PromptRecord refusal = ScriptedPrompter::current()->last();
    QCOMPARE(refusal.icon, QMessageBox::Critical);
    QCOMPARE(refusal.text, QStringLiteral("Das System MUSS einen Namen und Werte haben"));
    KesuDBList<TuMoRankingPoints> all;
    QVERIFY(TuMoRankingPoints::select(db, all, nullptr));
    QCOMPARE(all.size(), 12);
    QCOMPARE(e->currentID(), 0);
}

void TestTuMoRankingPointsAdmin::editedSystemKeepsItsRow()
{
    TuMoRankingPointsListing listing(nullptr, db);
    const int id = idOf(QStringLiteral("BDR Radball WM-Quali - DM"));
    // openEntry with false edits the stored system itself; this one opens with type button 0
    // checked.
    TuMoRankingPointsEdit *e = qobject_cast<TuMoRankingPointsEdit *>(listing.openEntry(id, false));
    QVERIFY(e);
    editors << e;
    QCOMPARE(e->valuesField()->text(), QStringLiteral("12;8;6;4;1;"));
    QVERIFY(e->typeGroup()->button(0)->isChecked());
    e->valuesField()->setText(QStringLiteral("12;9;6"));
    // Saving an existing system rewrites its row in place, so the count stays twelve.
    QVERIFY(e->save());
    QCOMPARE(rows(listing), 12);
    QCOMPARE(listing.findItem(id)->text(1), QStringLiteral("12;9;6;"));
}

void TestTuMoRankingPointsAdmin::duplicateLeavesTheSourceAlone()
{
    TuMoRankingPointsListing listing(nullptr, db);
    const int id = idOf(QStringLiteral("BDR Radball WM-Quali - EM"));
    // With true the editor starts as a copy: id 0, a name prefixed Kopie:, and already modified,
    // so it saves without any typing.
    TuMoRankingPointsEdit *e = qobject_cast<TuMoRankingPointsEdit *>(listing.openEntry(id, true));
    QVERIFY(e);
    editors << e;
    QCOMPARE(e->nameField()->text(), QStringLiteral("Kopie: BDR Radball WM-Quali - EM"));
    QCOMPARE(e->currentID(), 0);
    QVERIFY(e->isModified());
    QVERIFY(e->save());
    // The copy gets its own id and a thirteenth row, while the source record keeps its name.
    QVERIFY(e->currentID() != id);
    QCOMPARE(rows(listing), 13);
    TuMoRankingPoints source;
    QVERIFY(TuMoRankingPoints::get(db, source, id));
    QCOMPARE(source.name(), QStringLiteral("BDR Radball WM-Quali - EM"));
}

void TestTuMoRankingPointsAdmin::openingTwiceRaisesTheFirstEditor()
{
    const int id = idOf(QStringLiteral("BDR Radball WM-Quali - EM"));
    TuMoRankingPointsEdit *first = editor(id, false);
    // A second open of the same id hands back the first editor, while a copy of it is a separate
    // one.
    QCOMPARE(editor(id, false), first);
    TuMoRankingPointsEdit *copy = editor(id, true);
    QVERIFY(copy != first);
}

void TestTuMoRankingPointsAdmin::systemInUseIsNotRemoved()
{
    const QList<int> teams = cupfixture::prepare(db, QStringLiteral("pointsused.ldb"));
    const int id = idOf(QStringLiteral("BDR Radball WM-Quali - EM"));
    TuMoCompetition cup(db, QStringLiteral("Pokal"));
    QVERIFY(cup.importFile(QFINDTESTDATA("cup.tumo")));
    // The saved competition points at the system, which makes it in use.
    cup.rankingPointsId = id;
    QVERIFY(cup.save());

    TuMoRankingPointsListing listing(nullptr, db);
    listing.treeWidget()->setCurrentItem(listing.findItem(id));
    // Yes is queued before delSelected so a confirmation goes through; the removal is then refused
    // with a warning, and both the row and the record remain.
    ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
    listing.delSelected();
    const PromptRecord refusal = ScriptedPrompter::current()->last();
    QCOMPARE(refusal.icon, QMessageBox::Warning);
    QCOMPARE(refusal.text,
             QStringLiteral("Löschen nicht möglich:<br>Das Punktesystem ist in Wettbewerben enthalten."));
    QVERIFY(listing.findItem(id));
    TuMoRankingPoints still;
    QVERIFY(TuMoRankingPoints::get(db, still, id));
}

void TestTuMoRankingPointsAdmin::unusedSystemIsRemoved()
{
    TuMoRankingPointsListing listing(nullptr, db);
    const int id = idOf(QStringLiteral("Swiss Finale 5 Teams"));
    // Here the row is marked by its check box rather than made current; delSelected removes it and
    // the listing drops to eleven rows.
    listing.findItem(id)->setCheckState(0, Qt::Checked);
    ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
    listing.delSelected();
    QVERIFY(!listing.findItem(id));
    QCOMPARE(rows(listing), 11);
}

void TestTuMoRankingPointsAdmin::failedRemovalSaysWhy()
{
    TuMoRankingPointsListing listing(nullptr, db);
    const int id = idOf(QStringLiteral("Swiss Finale 5 Teams"));
    TuMoRankingPointsEdit *e = editor(id, false);
    // Locking writes on the RankingPoints table makes the removal fail in the database; the
    // message keeps the fixed prefix and adds the reason, which mentions gesperrt, and QVERIFY2
    // prints the whole text if not.
    QVERIFY(fixtures::lockWrites(db, QStringLiteral("RankingPoints")));
    listing.deleteEntry(id);
    const PromptRecord refusal = ScriptedPrompter::current()->last();
    QVERIFY(refusal.text.startsWith(QStringLiteral("Löschen nicht möglich:<br>")));
    QVERIFY2(refusal.text.contains(QStringLiteral("gesperrt")), qPrintable(refusal.text));
    QVERIFY(listing.findItem(id));
    // A failed removal leaves the editor open and still on that system.
    QCOMPARE(e->currentID(), id);
    QVERIFY(e->isVisible());
}

void TestTuMoRankingPointsAdmin::changeElsewhereWinsOverUnsavedInput()
{
    const int id = idOf(QStringLiteral("BDR Radball WM-Quali - EM"));
    TuMoRankingPointsEdit *e = editor(id, false);
    e->valuesField()->setText(QStringLiteral("5;4"));

    // The same values as shown: nothing to say.
    TuMoRankingPoints elsewhere;
    QVERIFY(TuMoRankingPoints::get(db, elsewhere, id));
    elsewhere.setPoints(QStringLiteral("5;4"));
    // Writing exactly the shown values raises no question and leaves the editor unmodified, since
    // its input now equals what is stored.
    QVERIFY(elsewhere.update(db));
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    QVERIFY(!e->isModified());

    elsewhere.setPoints(QStringLiteral("7;6;5"));
    // Different values replace the unsaved input outright with a notice, and the field shows the
    // stored form with its trailing semicolon.
    QVERIFY(elsewhere.update(db));
    QCOMPARE(ScriptedPrompter::current()->last().text, QStringLiteral("Daten NEU aus der Datenbank übernommen !"));
    QCOMPARE(e->valuesField()->text(), QStringLiteral("7;6;5;"));
    QVERIFY(!e->isModified());
}

void TestTuMoRankingPointsAdmin::removalElsewhereCanBeSavedAsNewSystem()
{
    TuMoRankingPointsListing listing(nullptr, db);
    const int id = idOf(QStringLiteral("BDR Radball WM-Quali - EM"));
    TuMoRankingPointsEdit *e = editor(id, false);
    // Answers are used in the order asked: Yes confirms the removal, Save answers the open
    // editor's question about its deleted record.
    ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
    ScriptedPrompter::current()->answerButton(QMessageBox::Save);
    listing.findItem(id)->setCheckState(0, Qt::Checked);
    listing.delSelected();
    QVERIFY(ScriptedPrompter::current()->last().text.startsWith(
        QStringLiteral("Der Datensatz wurde in der Datenbank gelöscht!")));
    QVERIFY(!listing.findItem(id));
    // The editor stores its content as a new system with a fresh id, so the listing holds twelve
    // rows again: one removed, one added.
    const int newId = e->currentID();
    QVERIFY(newId > 0 && newId != id);
    QVERIFY(listing.findItem(newId));
    QCOMPARE(rows(listing), 12);
    QVERIFY(!e->isModified());
}

void TestTuMoRankingPointsAdmin::removalElsewhereCanBeDiscarded()
{
    const int id = idOf(QStringLiteral("Swiss Finale 5 Teams"));
    QPointer<TuMoRankingPointsEdit> e = editor(id, false);
    // Unsaved input this time, and the removal goes straight to the database rather than through a
    // listing.
    e->valuesField()->setText(QStringLiteral("9;9"));
    ScriptedPrompter::current()->answerButton(QMessageBox::Discard);
    QVERIFY(TuMoRankingPoints::remove(db, id));
    // Discard answers the only question and closes the editor; QTRY polls until the editor object
    // is gone.
    QTRY_VERIFY(e.isNull());
    // Nothing asked about unsaved changes on the way out.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
}

void TestTuMoRankingPointsAdmin::administrationCreatesEditsAndRemoves()
{
    TuMoRankingPointsAdmin admin(nullptr, db);
    // The admin window has one tab, the listing, and names TuMoRankingPointsEdit among its editor
    // classes.
    QCOMPARE(admin.windowTitle(), QStringLiteral("Rangpunkte bearbeiten"));
    QCOMPARE(admin.tabs()->count(), 1);
    QCOMPARE(admin.tabs()->tabText(0), QStringLiteral("Rangpunkte"));
    QVERIFY(admin.editorClassNames().contains(QStringLiteral("TuMoRankingPointsEdit")));
    TuMoRankingPointsListing *listing = admin.listing();

    // The new-record button opens an editor for id 0, found the same way as the one neu opens.
    admin.newRecordButton()->click();
    auto *created = qobject_cast<TuMoRankingPointsEdit *>(KesuDialog::findOpen("TuMoRankingPointsEdit", 0));
    QVERIFY(created);
    editors << created;
    created->nameField()->setText(QStringLiteral("Stadtmeisterschaft"));
    created->valuesField()->setText(QStringLiteral("5;3;1"));
    QVERIFY(created->save());
    const int id = created->currentID();
    QCOMPARE(rows(*listing), 13);

    listing->treeWidget()->setCurrentItem(listing->findItem(id));
    admin.findChild<QPushButton *>(QStringLiteral("openButton"))->click();
    // After saving, findOpen under the new id returns the same editor, so the open button raised
    // it instead of opening a second one.
    QCOMPARE(KesuDialog::findOpen("TuMoRankingPointsEdit", id), created);
    created->valuesField()->setText(QStringLiteral("6;4;2"));
    QVERIFY(created->save());
    QCOMPARE(listing->findItem(id)->text(1), QStringLiteral("6;4;2;"));

    // Yes confirms the deletion and Discard answers the editor still open on that system;
    // afterwards row and record are gone.
    ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
    ScriptedPrompter::current()->answerButton(QMessageBox::Discard);
    listing->treeWidget()->setCurrentItem(listing->findItem(id));
    admin.findChild<QPushButton *>(QStringLiteral("deleteButton"))->click();
    QVERIFY(!listing->findItem(id));
    QCOMPARE(rows(*listing), 12);
    TuMoRankingPoints gone;
    QVERIFY(!TuMoRankingPoints::get(db, gone, id));
}

void TestTuMoRankingPointsAdmin::typedPointsMustBeNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<QString>("stored");
    // Each row: the typed text, the entry the refusal names (empty when accepted) and the points
    // expected in the database, where 10;8;7;6;5; is the system's points before the test; abc;x
    // names only the first bad entry, abc, and markup is named escaped.
    QTest::newRow("letters") << "abc;x" << "abc" << "10;8;7;6;5;";
    QTest::newRow("a number with a letter") << "10;8x;7" << "8x" << "10;8;7;6;5;";
    QTest::newRow("a decimal comma") << "10;7,5" << "7,5" << "10;8;7;6;5;";
    QTest::newRow("a decimal point") << "10.5;3" << "10.5" << "10;8;7;6;5;";
    QTest::newRow("a blank inside a number") << "1 0;8" << "1 0" << "10;8;7;6;5;";
    QTest::newRow("beyond the range") << "12;99999999999" << "99999999999" << "10;8;7;6;5;";
    QTest::newRow("markup") << "<b>1</b>" << "&lt;b&gt;1&lt;/b&gt;" << "10;8;7;6;5;";
    // Accepted text is stored trimmed, without empty entries or a plus sign, and ending in a
    // semicolon, so " 12 ; 9;6 " becomes 12;9;6; and +3;0;-1 becomes 3;0;-1;.
    QTest::newRow("trailing semicolon") << "12;9;6;" << "" << "12;9;6;";
    QTest::newRow("without trailing semicolon") << "12;9;6" << "" << "12;9;6;";
    QTest::newRow("blanks around the numbers") << " 12 ; 9;6 " << "" << "12;9;6;";
    QTest::newRow("empty entries") << "12;;9;;" << "" << "12;9;";
    QTest::newRow("signs") << "+3;0;-1" << "" << "3;0;-1;";
}

// Points typed as text are refused with the entry named; the stored points stay.
void TestTuMoRankingPointsAdmin::typedPointsMustBeNumbers()
{
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    QFETCH(QString, stored);
    const int id = idOf(QStringLiteral("BDR Radball WM-Quali - Bundesligarunde"));
    TuMoRankingPointsEdit *e = editor(id, false);
    // Cleared and typed with key events, so the editor sees the input as a user's.
    e->valuesField()->selectAll();
    QTest::keyClick(e->valuesField(), Qt::Key_Delete);
    QTest::keyClicks(e->valuesField(), typed);
    QPushButton *save = nullptr;
    // The save button is found by its label and clicked, so the button's own path runs rather than
    // save(); if several share the label, the last one wins.
    for (QPushButton *button : e->findChildren<QPushButton *>()) {
        if (button->text() == kesuBaseText(KesuTextSave))
            save = button;
    }
    QVERIFY(save);
    save->click();

    TuMoRankingPoints points;
    QVERIFY(TuMoRankingPoints::get(db, points, id));
    QCOMPARE(points.pointsText(), stored);
    // Accepted: no prompt, and the editor is clean and shows the stored form.
    if (refused.isEmpty()) {
        QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
        QVERIFY(!e->isModified());
        QCOMPARE(e->valuesField()->text(), stored);
        return;
    }
    // Refused: exactly one critical message, nothing written, and the editor keeps the typed text
    // and stays modified.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    const PromptRecord refusal = ScriptedPrompter::current()->last();
    QCOMPARE(refusal.icon, QMessageBox::Critical);
    QCOMPARE(refusal.text, QStringLiteral("Der Eintrag '%1' ist keine gültige Zahl!<br>Die Rangpunkte sind ganze "
                                          "Zahlen, getrennt durch ';', zum Beispiel 3;2;1;")
                               .arg(refused));
    QVERIFY(e->isModified());
    QCOMPARE(e->valuesField()->text(), typed);
}

// A system stored by an older version, with blanks the editor would not type, opens
// without a change and closes without a question.
void TestTuMoRankingPointsAdmin::storedSystemOpensUnchanged()
{
    // The raw insert skips the editor's normalizing: the name has a double and a trailing blank,
    // and the points have blanks inside.
    QVERIFY(db->exec(QStringLiteral("INSERT INTO RankingPoints VALUES ( NULL, ?, ?, 1 );"),
                     {QStringLiteral("Kreis  Pokal "), QStringLiteral(" 3; 2;1")}));
    const int id = idOf(QStringLiteral("Kreis  Pokal "));
    QVERIFY(id > 0);
    QPointer<TuMoRankingPointsEdit> e = editor(id, false);
    QCOMPARE(e->nameField()->text(), QStringLiteral("Kreis  Pokal "));
    // The points show normalized while the name stays as stored, and neither counts as a
    // modification.
    QCOMPARE(e->valuesField()->text(), QStringLiteral("3;2;1;"));
    QVERIFY(!e->isModified());
    // Closing an unmodified editor asks nothing, and the editor object is gone shortly after.
    e->close();
    QTRY_VERIFY(e.isNull());
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

// Generates main for this class; the moc include supplies the meta-object code of the class
// declared in this source.
TUMO_TEST_MAIN(TestTuMoRankingPointsAdmin)
#include "tst_tumorankingpointsadmin.moc"
