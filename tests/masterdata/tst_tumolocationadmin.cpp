/*
 * Qt Test cases for the venue administration dialog, the venue editor, the venue listing and the
 * venue selector, run against a fresh database seeded in init with two clubs and one venue for
 * each. Editors are opened either through the admin's buttons or directly through
 * TuMoLocationEdit::open and openRecord, then found with openEditor by record id, where 0 means a
 * new venue. Several tests change the database behind an open editor, listing or selector and
 * check that the widget follows. Messages are read back from the scripted prompter, which init
 * resets first, and cleanup closes leftover editors before releasing the database.
 */
#include "kesucombobox.h"
#include "masterdatafixtures.h"
#include "tumocompetition.h"
#include "tumolocationadmin.h"
#include "tumolocationedit.h"
#include "tumolocationlisting.h"
#include "tumolocationselector.h"
#include "tumotest.h"
#include "vereinlisting.h"
#include "vereinselector.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace masterdata;

namespace {

// Shared scripted prompter; tests queue answers on it and read back recorded questions.
ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

void click(QWidget *dialog, const char *button)
{
    dialog->findChild<QPushButton *>(QLatin1String(button))->click();
}

// Sets a line edit found by object name through the fixtures' child helper, which these tests
// treat as user input that marks the editor modified.
void type(QWidget *editor, const char *field, const QString &text)
{
    child<QLineEdit>(editor, field)->setText(text);
}

// qobject_cast yields null both when findOpen gives null and when the open dialog under this id is
// of another class.
TuMoLocationEdit *openEditor(int id)
{
    return qobject_cast<TuMoLocationEdit *>(KesuDialog::findOpen("TuMoLocationEdit", id));
}

} // namespace

class TestTuMoLocationAdmin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsVenuesAndClubs();
    void newVenueWithNothingListsEveryFault();
    void newVenueIsStored();
    void copyIsANewVenue();
    void singleClubNarrowsTheList();
    void venueUsedByACompetitionIsKept();
    void changeElsewhereIsTakenOver();
    void failedSaveKeepsTheTypedValues();
    void selectorListsTheClubsVenuesAndAnEmptyEntry();
    void importedVenueShowsItsFaultsAndReceivesItsId();
    void onlyVenueEditorsHoldTheDialogOpen();
    void storedVenueOpensAndSavesUnchanged_data();
    void storedVenueOpensAndSavesUnchanged();

private:
    // Stores a venue with city Halle (Saale) unless another city is given, and returns its new id.
    int addVenue(const QString &name, int club, const QString &city = QStringLiteral("Halle (Saale)"))
    {
        return storeVenue(db.get(), name, club, city);
    }

    DbPointer db;
    // Ids of RV Adler, which has federation BDR, RV Zebra, and their venues Sporthalle Nord in
    // Halle (Saale) and Turnhalle in Gera.
    int adler = 0;
    int zebra = 0;
    int sporthalle = 0;
    int turnhalle = 0;
};

void TestTuMoLocationAdmin::init()
{
    prompter()->reset();
    db = freshDb();
    QVERIFY(db);
    adler = storeClub(db.get(), QStringLiteral("RV Adler"), QStringLiteral("GER"), QStringLiteral("BDR"));
    zebra = storeClub(db.get(), QStringLiteral("RV Zebra"));
    sporthalle = addVenue(QStringLiteral("Sporthalle Nord"), adler);
    turnhalle = addVenue(QStringLiteral("Turnhalle"), zebra, QStringLiteral("Gera"));
    // Later tests look these venues up by id, so both stores must have given positive ids.
    QVERIFY(sporthalle > 0 && turnhalle > 0);
}

void TestTuMoLocationAdmin::cleanup()
{
    closeAllEditors();
    db.reset();
}

// Venue rows show club, federation, city and hall name in columns 0 to 3, with the federation
// taken from the venue's club (BDR for RV Adler).
void TestTuMoLocationAdmin::showsVenuesAndClubs()
{
    TuMoLocationAdmin admin(nullptr, db.get());
    QCOMPARE(admin.windowTitle(), QStringLiteral("Spielstätten bearbeiten"));
    QCOMPARE(admin.tabs()->count(), 2);
    QCOMPARE(admin.tabs()->tabText(0), QStringLiteral("Spielstätten"));
    QCOMPARE(admin.tabs()->tabText(1), QStringLiteral("Vereine"));
    QTreeWidget *tree = admin.venueListing()->treeWidget();
    QCOMPARE(tree->headerItem()->text(0), QStringLiteral("Verein"));
    QCOMPARE(tree->headerItem()->text(3), QStringLiteral("Hallenname"));
    QCOMPARE(tree->topLevelItemCount(), 2);
    QTreeWidgetItem *row = admin.venueListing()->findItem(sporthalle);
    QCOMPARE(row->text(0), QStringLiteral("RV Adler"));
    QCOMPARE(row->text(1), QStringLiteral("BDR"));
    QCOMPARE(row->text(2), QStringLiteral("Halle (Saale)"));
    QCOMPARE(row->text(3), QStringLiteral("Sporthalle Nord"));
    QCOMPARE(admin.clubListing()->treeWidget()->topLevelItemCount(), 2);
}

// Saving an empty new editor fails with one critical message listing all four missing fields in
// the order name, street, city, club, each followed by <br>.
void TestTuMoLocationAdmin::newVenueWithNothingListsEveryFault()
{
    TuMoLocationAdmin admin(nullptr, db.get());
    click(&admin, "newButton");
    TuMoLocationEdit *editor = openEditor(0);
    QVERIFY(editor);
    QCOMPARE(editor->windowTitle(), QStringLiteral("Spielstätte bearbeiten"));
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QCOMPARE(prompter()->last().text,
             QStringLiteral("Die Location MUSS einen Namen haben!<br>Die Location MUSS ein Strasse haben!<br>"
                            "Die Location MUSS einen Ort haben!<br>Die Location MUSS einem Verein zugeordnet sein!<br>"));
}

// A new venue saved through the editor gets a positive id, is no longer modified, shows up in the
// admin's listing under its club name, and raises no message.
void TestTuMoLocationAdmin::newVenueIsStored()
{
    TuMoLocationAdmin admin(nullptr, db.get());
    click(&admin, "newButton");
    TuMoLocationEdit *editor = openEditor(0);
    // The stored name is expected trimmed and with inner runs of spaces folded: "  Halle   am See
    // " becomes "Halle am See".
    type(editor, "name", QStringLiteral("  Halle   am See "));
    type(editor, "street", QStringLiteral("Seeweg 4"));
    type(editor, "city", QStringLiteral("Konstanz"));
    type(editor, "phone", QStringLiteral("07531 12345"));
    editor->clubSelector()->setCurrentVerein(zebra);
    QVERIFY(editor->isModified());
    QVERIFY(editor->save());
    const int id = editor->currentID();
    QVERIFY(id > 0);
    QVERIFY(!editor->isModified());
    TuMoLocationData stored;
    QVERIFY(db->getLocation(stored, id));
    QCOMPARE(stored.name(), QStringLiteral("Halle am See"));
    QCOMPARE(stored.club(), zebra);
    QCOMPARE(stored.phone(), QStringLiteral("07531 12345"));
    QTreeWidgetItem *row = admin.venueListing()->findItem(id);
    QVERIFY(row);
    QCOMPARE(row->text(0), QStringLiteral("RV Zebra"));
    QVERIFY(prompter()->asked.isEmpty());
}

// openSelected(true) opens a copy as an unsaved editor with id 0, the name prefixed "Kopie: ", the
// same club, and already modified; saving adds a third venue and leaves the original's name
// unchanged.
void TestTuMoLocationAdmin::copyIsANewVenue()
{
    TuMoLocationAdmin admin(nullptr, db.get());
    admin.venueListing()->treeWidget()->setCurrentItem(admin.venueListing()->findItem(sporthalle));
    admin.openSelected(true);
    TuMoLocationEdit *copy = openEditor(0);
    QVERIFY(copy);
    QCOMPARE(copy->record().name(), QStringLiteral("Kopie: Sporthalle Nord"));
    QCOMPARE(child<QLineEdit>(copy, "name")->text(), QStringLiteral("Kopie: Sporthalle Nord"));
    QCOMPARE(copy->record().club(), adler);
    QVERIFY(copy->isModified());
    QVERIFY(copy->save());
    QVERIFY(copy->currentID() != sporthalle);
    QCOMPARE(admin.venueListing()->treeWidget()->topLevelItemCount(), 3);
    TuMoLocationData original;
    QVERIFY(db->getLocation(original, sporthalle));
    QCOMPARE(original.name(), QStringLiteral("Sporthalle Nord"));
}

// setSingleClub limits the listing to one club's venues and 0 lifts the limit; the listing follows
// database changes made outside it and takes in a new Adler venue, and with the limit lifted all
// three venues show.
void TestTuMoLocationAdmin::singleClubNarrowsTheList()
{
    TuMoLocationListing listing(nullptr, db.get());
    listing.setSingleClub(adler);
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 1);
    QVERIFY(listing.findItem(sporthalle));
    // A venue moved to another club leaves the list of its former club.
    TuMoLocationData venue;
    QVERIFY(db->getLocation(venue, sporthalle));
    venue.setClub(zebra);
    QVERIFY(db->updateLocation(venue));
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 0);
    addVenue(QStringLiteral("Neue Halle"), adler);
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 1);
    listing.setSingleClub(0);
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 3);
}

// A competition option of kind VenueOption holding Sporthalle Nord's id makes deletion fail even
// after Yes is confirmed, with a warning, and the venue stays in both the listing and the
// database.
void TestTuMoLocationAdmin::venueUsedByACompetitionIsKept()
{
    QVERIFY(storeCompetition(db.get(), 1, 2, QStringLiteral("Pokal")));
    QVERIFY(storeOption(db.get(), 1, 1, 1, TuMoCompetition::VenueOption, QString::number(sporthalle)));
    TuMoLocationAdmin admin(nullptr, db.get());
    admin.venueListing()->treeWidget()->setCurrentItem(admin.venueListing()->findItem(sporthalle));
    prompter()->answerButton(QMessageBox::Yes);
    click(&admin, "deleteButton");
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    QCOMPARE(prompter()->last().text, QStringLiteral("Löschen nicht möglich:\nDie Spielstätte ist in Wettbewerben enthalten."));
    QVERIFY(admin.venueListing()->findItem(sporthalle));
    TuMoLocationData venue;
    QVERIFY(db->getLocation(venue, sporthalle));
}

// An editor with unsaved typing is overwritten when the same venue is updated elsewhere: it
// reports the reload, shows the new name, puts the typed city back to Gera and is no longer
// modified.
void TestTuMoLocationAdmin::changeElsewhereIsTakenOver()
{
    TuMoLocationEdit *editor = TuMoLocationEdit::open(db.get(), turnhalle, false);
    type(editor, "city", QStringLiteral("Jena"));
    TuMoLocationData venue;
    QVERIFY(db->getLocation(venue, turnhalle));
    venue.setName(QStringLiteral("Große Turnhalle"));
    QVERIFY(db->updateLocation(venue));
    QCOMPARE(prompter()->last().text, QStringLiteral("Daten NEU aus der Datenbank übernommen !"));
    QCOMPARE(child<QLineEdit>(editor, "name")->text(), QStringLiteral("Große Turnhalle"));
    QCOMPARE(child<QLineEdit>(editor, "city")->text(), QStringLiteral("Gera"));
    QVERIFY(!editor->isModified());
}

// Dropping the venue table makes the update fail; the editor reports a critical message beginning
// with the failing call's name and keeps both the typed street and its modified state.
void TestTuMoLocationAdmin::failedSaveKeepsTheTypedValues()
{
    TuMoLocationEdit *editor = TuMoLocationEdit::open(db.get(), turnhalle, false);
    type(editor, "street", QStringLiteral("Neue Straße 2"));
    QVERIFY(db->exec(QStringLiteral("DROP TABLE TuMoLocation;")));
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QVERIFY(prompter()->last().text.startsWith(QStringLiteral("updateLocation(): ")));
    QCOMPARE(child<QLineEdit>(editor, "street")->text(), QStringLiteral("Neue Straße 2"));
    QVERIFY(editor->isModified());
}

// For one club the selector lists that club's venues followed by one empty entry with id 0, here
// Sporthalle Nord, Anbau, then the empty one; without a club, three venues plus the empty entry
// give four, and a venue added later makes five.
void TestTuMoLocationAdmin::selectorListsTheClubsVenuesAndAnEmptyEntry()
{
    const int second = addVenue(QStringLiteral("Anbau"), adler);
    TuMoLocationSelector selector(nullptr, db.get(), adler);
    QCOMPARE(selector.list().size(), 3);
    QCOMPARE(selector.list().at(0).name, QStringLiteral("Sporthalle Nord"));
    QCOMPARE(selector.list().at(1).id, second);
    QCOMPARE(selector.list().at(2).id, 0);
    QVERIFY(selector.list().at(2).name.isEmpty());
    selector.setSingleClub(0);
    QCOMPARE(selector.list().size(), 4);
    addVenue(QStringLiteral("Dritte"), zebra);
    QCOMPARE(selector.list().size(), 5);
}

// openRecord edits a record the caller holds: opening reports the missing city at once, and saving
// writes the id and the typed city back into that same object.
void TestTuMoLocationAdmin::importedVenueShowsItsFaultsAndReceivesItsId()
{
    TuMoLocationData imported;
    imported.setName(QStringLiteral("Importhalle"));
    imported.setStreet(QStringLiteral("Weg 1"));
    imported.setClub(zebra);
    TuMoLocationEdit *editor = TuMoLocationEdit::openRecord(db.get(), &imported);
    QCOMPARE(prompter()->last().text, QStringLiteral("Die Location MUSS einen Ort haben!<br>"));
    QVERIFY(editor->isModified());
    type(editor, "city", QStringLiteral("Gera"));
    QVERIFY(editor->save());
    QVERIFY(imported.id() > 0);
    QCOMPARE(imported.city(), QStringLiteral("Gera"));
    QCOMPARE(imported.id(), editor->currentID());
}

// A changed venue editor stops this admin from closing with the usual warning; after undoAll
// reverts the typed phone, the admin closes.
void TestTuMoLocationAdmin::onlyVenueEditorsHoldTheDialogOpen()
{
    TuMoLocationAdmin admin(nullptr, db.get());
    admin.show();
    TuMoLocationEdit *venue = TuMoLocationEdit::open(db.get(), turnhalle, false);
    type(venue, "phone", QStringLiteral("1"));
    QVERIFY(!admin.close());
    QTRY_VERIFY(prompter()->wasAsked(QStringLiteral("<b>Bitte schliessen Sie die Fenster</b> mit bearbeiteten Daten.")));
    venue->undoAll();
    QVERIFY(admin.close());
}

// Three stored venues: without phone, with phone, and with phone whose club row is deleted
// afterwards.
void TestTuMoLocationAdmin::storedVenueOpensAndSavesUnchanged_data()
{
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("clubRemoved");
    QTest::newRow("without phone") << "" << false;
    QTest::newRow("with phone") << "0345 12345" << false;
    QTest::newRow("club gone, as in an older file") << "0345 12345" << true;
}

// Showing a venue feeds nothing back: an editor that was only opened holds no change,
// closes without a question and stores the venue as it was, also one whose club is gone.
void TestTuMoLocationAdmin::storedVenueOpensAndSavesUnchanged()
{
    QFETCH(QString, phone);
    QFETCH(bool, clubRemoved);
    const int club = storeClub(db.get(), QStringLiteral("RV Muster"));
    TuMoLocationData venue;
    venue.setName(QStringLiteral("Musterhalle"));
    venue.setStreet(QStringLiteral("Am Platz 2"));
    venue.setCode(QStringLiteral("12345"));
    venue.setCity(QStringLiteral("Musterstadt"));
    venue.setPhone(phone);
    venue.setClub(club);
    const int id = db->addLocation(venue);
    // The register keeps a club while a venue names it; older files did not.
    if (clubRemoved)
        QVERIFY(db->exec(QStringLiteral("DELETE FROM vereine WHERE ID = ?;"), {club}));
    // Snapshot read back from the database, so the comparison after saving is made against stored
    // values, not against the object that was written.
    TuMoLocationData before;
    QVERIFY(db->getLocation(before, id));

    QPointer<TuMoLocationEdit> editor = TuMoLocationEdit::open(db.get(), id, false);
    QVERIFY(!editor->isModified());
    QVERIFY(editor->save());
    QVERIFY2(prompter()->asked.isEmpty(), qPrintable(prompter()->last().text));
    TuMoLocationData after;
    QVERIFY(db->getLocation(after, id));
    // The saved record must compare equal to the snapshot, so even a club id whose club no longer
    // exists is written back as it was.
    QVERIFY(!(after != before));

    QVERIFY(closesWithoutQuestion(editor));
}

TUMO_TEST_MAIN(TestTuMoLocationAdmin)
#include "tst_tumolocationadmin.moc"
