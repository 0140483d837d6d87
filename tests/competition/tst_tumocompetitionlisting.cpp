/*
 * Tests the competition listing of one state against a fresh database that init builds before
 * every test: seven teams and one current competition, "Pokal", imported from cup.tumo and saved
 * with one result and one card. cleanup runs after every test, deleting any editor windows the
 * test registered and then the database. Each test drives the listing through findItem, openEntry,
 * delSelected, deleteEntry or neu. It answers and records dialogs through ScriptedPrompter. It
 * checks both the visible tree rows and row counts that rowsOf reads straight from the database
 * file, so a listing that looks right while rows stay behind still fails.
 */
#include "competitionfixture.h"
#include "listingcolumns.h"
#include "tumocompetitionedit.h"
#include "tumocompetitionlisting.h"
#include "tumotest.h"

#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

// The list of the competitions of one state: its rows follow every save and removal, a
// duplicate is a competition of its own, and a removal takes every row of the
// competition with it, or none.
class TestTuMoCompetitionListing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void listsOnlyItsState_data();
    void listsOnlyItsState();
    void stateChangeMovesTheRowToTheOtherList();
    void savedNameKeepsTheCheckMark();
    void duplicateIsACompetitionOfItsOwn();
    void damagedCompetitionIsNeitherOpenedNorDuplicated_data();
    void damagedCompetitionIsNeitherOpenedNorDuplicated();
    void deleteAsksAndLeavesNoRowBehind();
    void refusedDeleteKeepsEverythingAndSaysWhy();
    void newIsLeftToTheImport();
    void namesFitTheirColumn_data();
    void namesFitTheirColumn();

private:
    // Counts the rows a competition owns in one table by running raw SQL on the database file, so
    // the count does not rely on TuMoDB.
    int rowsOf(const char *table, int competition);
    QStringList names(TuMoCompetitionListing *listing);

    // Created in init and deleted in cleanup, so no test sees another test's data.
    TuMoDB *db = nullptr;
    // Team ids returned by the fixture; slot n of the imported competition is mapped to teams.at(n
    // - 1).
    QList<int> teams;
    // Copy taken after the successful save in init, so its ID and uuid are those stored in the
    // database.
    TuMoCompetition cup;
    // Guarded pointers, so a window that was already destroyed reads as null and deleting it does
    // nothing.
    QList<QPointer<QWidget>> windows;
};

void TestTuMoCompetitionListing::init()
{
    // Clears answers and records from the previous test, so last() only reports prompts from this
    // test.
    ScriptedPrompter::current()->reset();
    db = new TuMoDB;
    teams = cupfixture::prepare(db, QStringLiteral("listing.ldb"));
    QCOMPARE(teams.size(), 7);
    TuMoCompetition c(db, QStringLiteral("Pokal"));
    QVERIFY(c.importFile(QFINDTESTDATA("cup.tumo")));
    c.discipline = TuMoDB::Radball2;
    c.state = TuMoCompetition::Current;
    // Maps key -slot to a real team, for example -1 to teams.at(0) and -7 to teams.at(6).
    for (int slot = 1; slot <= teams.size(); ++slot)
        c.mapTeam(-slot, teams.at(slot - 1));
    // A result and a card, so that the competition owns rows in both match tables.
    TuMoMatch &first = c.m_matchDays[0].m_groups[0].m_matchList[0];
    QVERIFY(first.setResult(QStringLiteral("2:1"), TuMoMatch::FirstHalf));
    TuMoMatchCard card;
    card.type = TuMoMatchCard::Yellow;
    card.person = QStringLiteral("Eva");
    card.reason = QStringLiteral("Foul");
    first.addCard1(card);
    // The save must succeed before cup is copied, otherwise cup.ID would not name a stored
    // competition; on failure the competition's message is printed.
    QVERIFY2(c.save(), qPrintable(c.message));
    cup = c;
    // Later tests check that these counts drop to zero or stay unchanged, which proves nothing
    // unless both start above zero.
    QVERIFY(rowsOf("MATCH_DATA", cup.ID) > 0);
    QVERIFY(rowsOf("MATCH_CARDS", cup.ID) > 0);
}

void TestTuMoCompetitionListing::cleanup()
{
    // The windows are deleted before the database.
    for (const QPointer<QWidget> &window : qAsConst(windows))
        delete window.data();
    windows.clear();
    delete db;
    db = nullptr;
}

int TestTuMoCompetitionListing::rowsOf(const char *table, int competition)
{
    // TUMO_COMPETITIONS is keyed by ID; every other table is filtered on its competition column.
    const QString column = QLatin1String(table) == QLatin1String("TUMO_COMPETITIONS") ? QStringLiteral("ID")
                                                                                      : QStringLiteral("competition");
    // For example, rowsOf("MATCH_DATA", 5) runs "SELECT COUNT(*) FROM MATCH_DATA WHERE competition
    // = 5;".
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = %3;")
                            .arg(QLatin1String(table), column)
                            .arg(competition);
    // The first cell of the first result row holds the count.
    return fixtures::rawRows(db->path(), sql.toUtf8().constData()).value(0).value(0).toInt();
}

QStringList TestTuMoCompetitionListing::names(TuMoCompetitionListing *listing)
{
    QStringList out;
    // Only top-level items are read, in the order the tree shows them.
    for (int i = 0; i < listing->treeWidget()->topLevelItemCount(); ++i)
        out << listing->treeWidget()->topLevelItem(i)->text(TuMoCompetitionListing::NameColumn);
    return out;
}

// States 1 to 4, each with the names it must list and the title that also appears in the status
// line.
void TestTuMoCompetitionListing::listsOnlyItsState_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("title");
    QTest::newRow("templates") << 1 << QStringList{QStringLiteral("Vorlage A")} << QStringLiteral("Vorlage");
    QTest::newRow("preparation") << 2 << QStringList() << QStringLiteral("Vorbereitung");
    QTest::newRow("current") << 3 << QStringList{QStringLiteral("Pokal")} << QStringLiteral("aktuell");
    QTest::newRow("finished") << 4 << QStringList() << QStringLiteral("beendet");
}

void TestTuMoCompetitionListing::listsOnlyItsState()
{
    QFETCH(int, state);
    QFETCH(QStringList, expected);
    QFETCH(QString, title);
    TuMoCompetition model(db, QStringLiteral("Vorlage A"));
    QVERIFY(model.importFile(QFINDTESTDATA("cup.tumo")));
    // Saved without setting a state; the "templates" row expects it in the list of state 1, next
    // to Pokal in state 3.
    QVERIFY(model.save());

    TuMoCompetitionListing listing(nullptr, db, state);
    QCOMPARE(names(&listing), expected);
    QCOMPARE(listing.title(), title);
    // Only the template list has no icon.
    QCOMPARE(listing.icon().isNull(), state == 1);
    QCOMPARE(listing.treeWidget()->headerItem()->text(1), QStringLiteral("Type"));
    if (!expected.isEmpty()) {
        const QTreeWidgetItem *row = listing.treeWidget()->topLevelItem(0);
        QCOMPARE(row->text(1), QStringLiteral("Vor- und Finalrunde"));
        QCOMPARE(row->checkState(0), Qt::Unchecked);
    }
    // No row is checked yet, so the status line counts 0.
    QCOMPARE(listing.statusLine()->text(), QStringLiteral("0 %1 ausgewählt").arg(title));
}

void TestTuMoCompetitionListing::stateChangeMovesTheRowToTheOtherList()
{
    // Two listings on the same database; the save alone must update both of them, with no explicit
    // refresh.
    TuMoCompetitionListing current(nullptr, db, TuMoCompetition::Current);
    TuMoCompetitionListing finished(nullptr, db, TuMoCompetition::Finished);
    // Checked before the move, to show that the check mark does not travel to the other list.
    current.findItem(cup.ID)->setCheckState(0, Qt::Checked);
    TuMoCompetition moved = cup;
    QVERIFY(moved.setState(TuMoCompetition::Finished));
    QVERIFY(moved.save());
    QVERIFY(!current.findItem(cup.ID));
    QTreeWidgetItem *row = finished.findItem(cup.ID);
    QVERIFY(row);
    QCOMPARE(row->checkState(0), Qt::Unchecked);
}

void TestTuMoCompetitionListing::savedNameKeepsTheCheckMark()
{
    TuMoCompetitionListing current(nullptr, db, TuMoCompetition::Current);
    // The mark must survive the rename, so the row is updated in place rather than rebuilt
    // unchecked.
    current.findItem(cup.ID)->setCheckState(0, Qt::Checked);
    TuMoCompetition renamed = cup;
    renamed.setName(QStringLiteral("Pokal 2027"));
    QVERIFY(renamed.save());
    QCOMPARE(names(&current), QStringList{QStringLiteral("Pokal 2027")});
    QCOMPARE(current.findItem(cup.ID)->checkState(0), Qt::Checked);
}

void TestTuMoCompetitionListing::duplicateIsACompetitionOfItsOwn()
{
    TuMoCompetitionListing current(nullptr, db, TuMoCompetition::Current);
    // The second argument asks for a duplicate; the result is null when opening is refused.
    auto *editor = qobject_cast<TuMoCompetitionEdit *>(current.openEntry(cup.ID, true));
    QVERIFY(editor);
    // Registered so that cleanup deletes the editor.
    windows << editor;
    // ID 0 marks a copy that has not been stored yet; it gets a new, non-empty uuid and keeps the
    // state of its source.
    QCOMPARE(editor->workingCopy().ID, 0);
    QCOMPARE(editor->workingCopy().name, QStringLiteral("Copy: Pokal"));
    QCOMPARE(editor->workingCopy().state, int(TuMoCompetition::Current));
    QVERIFY(editor->workingCopy().uuid != cup.uuid);
    QVERIFY(!editor->workingCopy().uuid.isEmpty());
    QVERIFY(names(&current).size() == 1); // listed only once saved
    QVERIFY(editor->save());
    const int copyId = editor->workingCopy().ID;
    QVERIFY(copyId > 0 && copyId != cup.ID);
    QCOMPARE(names(&current).size(), 2);
    // Saving the copy must duplicate the match results and cards under the new ID.
    QCOMPARE(rowsOf("MATCH_DATA", copyId), rowsOf("MATCH_DATA", cup.ID));
    QCOMPARE(rowsOf("MATCH_CARDS", copyId), rowsOf("MATCH_CARDS", cup.ID));

    // Removing the copy takes only the copy's rows.
    const int originalRows = rowsOf("MATCH_DATA", cup.ID);
    QVERIFY(db->removeCompetition(copyId));
    QCOMPARE(rowsOf("MATCH_DATA", cup.ID), originalRows);
    // Exactly the one card added in init.
    QCOMPARE(rowsOf("MATCH_CARDS", cup.ID), 1);
    TuMoCompetitionHeader header;
    QVERIFY(db->getCompetitionHeader(header, cup.ID));
    // The original's header, including its uuid, is still readable after the copy is removed.
    QCOMPARE(header.uuid, cup.uuid);
}

void TestTuMoCompetitionListing::damagedCompetitionIsNeitherOpenedNorDuplicated_data()
{
    QTest::addColumn<bool>("copy");
    QTest::newRow("open") << false;
    QTest::newRow("duplicate") << true;
}

// A stored competition that names group 1000 on each of 1000 days is refused when it is
// opened or duplicated: the user is told why, and nothing is written.
void TestTuMoCompetitionListing::damagedCompetitionIsNeitherOpenedNorDuplicated()
{
    QFETCH(bool, copy);
    // Inserts 1000 option rows for cup, one for each n from 1 to 1000, with the constant values
    // 1000, 0 and 'G'.
    const QByteArray sql = QStringLiteral("WITH RECURSIVE d(n) AS ( SELECT 1 UNION ALL SELECT n + 1 FROM d WHERE n < 1000 ) "
                                          "INSERT INTO TUMO_COMPETITION_OPTIONS SELECT %1, n, 1000, 0, 'G' FROM d;")
                               .arg(cup.ID)
                               .toUtf8();
    QVERIFY(fixtures::rawExec(db->path(), sql.constData()));
    // Hash of the whole file, compared at the end to prove that neither opening nor duplicating
    // wrote anything.
    const QByteArray before = fixtures::fileHash(db->path());
    TuMoCompetitionListing current(nullptr, db, TuMoCompetition::Current);
    QVERIFY(!current.openEntry(cup.ID, copy));
    const PromptRecord refusal = ScriptedPrompter::current()->last();
    QCOMPARE(refusal.icon, QMessageBox::Warning);
    QVERIFY2(refusal.text.startsWith(QStringLiteral("Der Wettkampf konnte nicht geladen werden.<p>Eine Einstellung des "
                                                    "Wettkampfs ist beschädigt (Spieltag ")),
             qPrintable(refusal.text));
    // The refused competition must leave no editor dialog open for it.
    QVERIFY(!KesuDialog::findOpen("TuMoCompetitionEdit", cup.ID));
    QCOMPARE(names(&current).size(), 1);
    QCOMPARE(fixtures::fileHash(db->path()), before);
}

void TestTuMoCompetitionListing::deleteAsksAndLeavesNoRowBehind()
{
    TuMoCompetitionListing current(nullptr, db, TuMoCompetition::Current);
    current.findItem(cup.ID)->setCheckState(0, Qt::Checked);
    // A first No must keep the row and show the confirmation text; the second attempt then answers
    // Yes.
    ScriptedPrompter::current()->answerButton(QMessageBox::No);
    current.delSelected();
    QVERIFY(current.findItem(cup.ID));
    QCOMPARE(ScriptedPrompter::current()->last().text, QStringLiteral("Sollen die ausgewählten Einträge gelöscht werden ?"));

    ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
    current.delSelected();
    QVERIFY(!current.findItem(cup.ID));
    // Every table that holds data of the competition must be emptied for it.
    for (const char *table : {"TUMO_COMPETITIONS", "TUMO_SKELETON", "TUMO_COMPETITION_OPTIONS", "MATCH_DATA", "MATCH_CARDS"})
        QVERIFY2(rowsOf(table, cup.ID) == 0, table);
}

void TestTuMoCompetitionListing::refusedDeleteKeepsEverythingAndSaysWhy()
{
    TuMoCompetitionListing current(nullptr, db, TuMoCompetition::Current);
    const int dataRows = rowsOf("MATCH_DATA", cup.ID);
    const int skeletonRows = rowsOf("TUMO_SKELETON", cup.ID);
    // Writes to MATCH_CARDS are locked, so the deletion fails partway through; everything checked
    // below must then be as it was, not half deleted.
    QVERIFY(fixtures::lockWrites(db, QStringLiteral("MATCH_CARDS")));
    current.deleteEntry(cup.ID);
    // The last prompt must be the warning that names the lock as the reason.
    const PromptRecord refusal = ScriptedPrompter::current()->last();
    QCOMPARE(refusal.icon, QMessageBox::Warning);
    QVERIFY(refusal.text.startsWith(QStringLiteral("Löschen nicht möglich:")));
    QVERIFY2(refusal.text.contains(QStringLiteral("gesperrt")), qPrintable(refusal.text));
    QVERIFY(current.findItem(cup.ID));
    QCOMPARE(rowsOf("TUMO_COMPETITIONS", cup.ID), 1);
    QCOMPARE(rowsOf("TUMO_SKELETON", cup.ID), skeletonRows);
    QCOMPARE(rowsOf("MATCH_DATA", cup.ID), dataRows);
}

void TestTuMoCompetitionListing::newIsLeftToTheImport()
{
    TuMoCompetitionListing templates(nullptr, db, TuMoCompetition::Template);
    // For templates, neu only points the user to the import.
    templates.neu();
    QCOMPARE(ScriptedPrompter::current()->last().text,
             QStringLiteral("Das Erstellen neuer Vorlage ist z.Z. noch nicht implementiert!<br>Bitte verwenden Sie den Import."));
}

void TestTuMoCompetitionListing::namesFitTheirColumn_data()
{
    // Supplies the "when" column; this test handles "filled" and "enlarged" and treats every other
    // moment as stored before the listing exists.
    addColumnCheckMoments();
}

void TestTuMoCompetitionListing::namesFitTheirColumn()
{
    QFETCH(QString, when);
    // Long names of narrow letters and a short one of wide letters.
    const QStringList templates{"Liliput-Illilil-Filliil 2027", "Filili-Liliput-Illilli 2028", "WMWMW Möwm"};
    const QString widest = QStringLiteral("WMWMW Möwm");
    auto store = [this, &templates]() {
        for (const QString &name : templates) {
            TuMoCompetition model(db, name);
            QVERIFY(model.importFile(QFINDTESTDATA("cup.tumo")));
            QVERIFY(model.save());
        }
    };
    // In every moment except "filled", the names exist before the listing is built; "filled"
    // stores them only after the window is shown, so rows arriving later must also widen the
    // column.
    if (when != QLatin1String("filled"))
        store();

    QWidget window;
    auto *listing = new TuMoCompetitionListing(&window, db, TuMoCompetition::Template);
    QVERIFY(showInWindow(window, listing, 200));
    QTreeWidget *tree = listing->treeWidget();
    if (when == QLatin1String("filled")) {
        QCOMPARE(tree->topLevelItemCount(), 0);
        store();
        // The listing picks up the new templates without being rebuilt.
        QCOMPARE(tree->topLevelItemCount(), templates.size());
    }
    if (when == QLatin1String("enlarged"))
        QVERIFY(columnGrowsWithTheWindow(window, tree, TuMoCompetitionListing::NameColumn));
    // The column must be at least as wide as the name of wide letters needs; the failure message
    // prints the actual width.
    QVERIFY2(tree->columnWidth(TuMoCompetitionListing::NameColumn) >= widthNeeded(tree, widest, true),
             qPrintable(QString::number(tree->columnWidth(TuMoCompetitionListing::NameColumn))));
}

TUMO_TEST_MAIN(TestTuMoCompetitionListing)
#include "tst_tumocompetitionlisting.moc"
