/*
 * Drives the club editor VereinEdit through its own widgets against a fresh database for each
 * test, and checks what gets stored, which dialogs come up and in what order. Each test starts
 * from init, which resets the scripted prompter and stores two clubs whose IDs it keeps in adler
 * and zebra. cleanup closes every editor before it drops the database. Answers to dialogs are
 * queued on the prompter before the call that raises them, and the recorded prompts are checked
 * afterwards through asked and last. Each data-driven test pairs a _data method, which adds
 * columns and rows, with the test that fetches them.
 */
#include "../datastore/registerfixtures.h"
#include "ansprechpartnerview.h"
#include "craftedimage.h"
#include "kesubasetext.h"
#include "kesulineedit.h"
#include "logoinput.h"
#include "masterdatafixtures.h"
#include "nationselector.h"
#include "tumotest.h"
#include "vereinedit.h"
#include "vereinview.h"

#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace masterdata;

namespace {

// Returns the shared scripted prompter. Tests read the recorded questions from it and queue
// answers on it, so it has to be reset before each test, which init does.
ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// Types into the club name field through the helper type, as a user would, so the editor's change
// tracking sees the input.
void typeName(VereinEdit *editor, const QString &text)
{
    type(editor->clubView()->nameEdit(), text);
}

// Types into the nation selector's line edit rather than setting a value, so the text passes
// through the selector's own input handling. newClubIsTypedAndStored expects a typed "aut" to be
// stored as "AUT".
void typeNation(VereinEdit *editor, const QString &text)
{
    type(editor->clubView()->nationSelector()->lineEdit(), text);
}

// Lists the stored club names in Club::ByName order. Tests compare whole lists, so a merge shows
// up as one name fewer, for example {"RV Adler"}, and a copy as one name more.
QStringList clubNames(TuMoDB *db)
{
    KesuDBList<Club> clubs;
    db->getVereine(clubs, nullptr, Club::ByName);
    QStringList names;
    for (const Club &club : qAsConst(clubs))
        names << club.name();
    return names;
}

// Writes a solid blue PNG of the given size into the working directory and returns its absolute
// path, which the prompter then hands out as the chosen file.
QString pngFile(const QString &name, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::blue);
    image.save(name, "PNG");
    return QFileInfo(name).absoluteFilePath();
}

} // namespace

// Test fixture for VereinEdit; each private slot other than init and cleanup is one test or its
// data table.
class TestVereinEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newClubIsTypedAndStored();
    void nameAndNationAreRequired_data();
    void nameAndNationAreRequired();
    void clubWithALogoIsStored();
    void sameNameOfANewClubShowsTheStoredClub_data();
    void sameNameOfANewClubShowsTheStoredClub();
    void renamingToAnotherClubMerges_data();
    void renamingToAnotherClubMerges();
    void refusedMergeChangesNothing();
    void copyIsAskedAboutAsSimilar_data();
    void copyIsAskedAboutAsSimilar();
    void nationChangeIsCarriedToThePersons_data();
    void nationChangeIsCarriedToThePersons();
    void failedInsertKeepsTheNewClub();
    void newClubBeyondTheIdRangeStaysUnsaved_data();
    void newClubBeyondTheIdRangeStaysUnsaved();
    void changeElsewhereIsTakenOver();
    void contactOnlyChangeElsewhereIsNotTakenOver();
    void nextClubStartsEmpty();
    void undoRestoresTheSavedClub();
    void importedClubIsWrittenBack();
    void storedClubOpensAndSavesUnchanged_data();
    void storedClubOpensAndSavesUnchanged();
    void editorClosedWhileALogoIsReadGoesAway();

private:
    // Owns the database for the running test; it is released in cleanup only after the editors,
    // which were given its raw pointer.
    DbPointer db;
    // IDs returned by storeClub in init: adler is stored with nation "GER" and federation "BDR",
    // zebra with nation "SUI" and no federation.
    int adler = 0;
    int zebra = 0;
};

void TestVereinEdit::init()
{
    // Resetting first keeps queued answers or recorded prompts from an earlier test out of this
    // one.
    prompter()->reset();
    db = freshDb();
    QVERIFY(db);
    adler = storeClub(db.get(), QStringLiteral("RV Adler"), QStringLiteral("GER"), QStringLiteral("BDR"));
    zebra = storeClub(db.get(), QStringLiteral("RV Zebra"), QStringLiteral("SUI"));
}

void TestVereinEdit::cleanup()
{
    // Editors are closed before db.reset so that none is left holding a pointer to a freed
    // database.
    closeAllEditors();
    db.reset();
}

void TestVereinEdit::newClubIsTypedAndStored()
{
    // ID 0 with the copy flag false opens an empty editor for a new club; it counts as unmodified
    // until something is typed.
    VereinEdit *editor = VereinEdit::open(db.get(), 0, 0, false);
    QCOMPARE(editor->windowTitle(), QStringLiteral("DaGi2008-Qt Verein"));
    QVERIFY(!editor->isModified());
    // The double blank in the typed name is expected to be stored as a single blank, giving "RSV
    // Kormoran".
    typeName(editor, QStringLiteral("RSV  Kormoran"));
    typeNation(editor, QStringLiteral("aut"));
    type(editor->clubView()->numberEdit(), QStringLiteral("77"));
    type(editor->contactView()->nameEdit(), QStringLiteral("Kraus, Karin"));
    type(editor->contactView()->cityEdit(), QStringLiteral("Linz"));
    type(editor->contactView()->emailEdit(), QStringLiteral("karin@kormoran.example"));
    QVERIFY(editor->isModified());
    QVERIFY(editor->save());
    // The last prompt's text serves as the failure message, so an unexpected dialog names itself.
    QVERIFY2(prompter()->asked.isEmpty(), qPrintable(prompter()->last().text));
    QVERIFY(editor->currentID() > 0);
    QVERIFY(!editor->isModified());
    Club stored;
    QVERIFY(db->getVerein(stored, editor->currentID()));
    QCOMPARE(stored.name(), QStringLiteral("RSV Kormoran"));
    QCOMPARE(stored.nation(), QStringLiteral("AUT"));
    QCOMPARE(stored.number(), QStringLiteral("77"));
    QCOMPARE(stored.contact().familyName(), QStringLiteral("Kraus"));
    QCOMPARE(stored.contact().city(), QStringLiteral("Linz"));
    QCOMPARE(stored.contact().email(), QStringLiteral("karin@kormoran.example"));
    // Opening the saved ID again must return this same editor rather than a second window.
    QCOMPARE(VereinEdit::open(db.get(), 0, stored.id(), false), editor);
}

void TestVereinEdit::nameAndNationAreRequired_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("nation");
    QTest::addColumn<QString>("message");
    // Each row gives a name, a nation and the single expected error text. A one-letter name counts
    // as missing, as blanks do, and "G" counts as a missing nation. The row "both" expects both
    // lines in one message, with the name line first.
    QTest::newRow("one letter") << "R" << "GER" << "<html>Der Verein MUSS einen Namen haben!<br>";
    QTest::newRow("blanks") << "   " << "GER" << "<html>Der Verein MUSS einen Namen haben!<br>";
    QTest::newRow("no nation") << "RV Kormoran" << ""
                               << "<html>Der Verein MUSS eine Nationalität  haben!<br>";
    QTest::newRow("both") << "" << "G"
                          << "<html>Der Verein MUSS einen Namen haben!<br>Der Verein MUSS eine Nationalität  haben!<br>";
}

void TestVereinEdit::nameAndNationAreRequired()
{
    QFETCH(QString, name);
    QFETCH(QString, nation);
    QFETCH(QString, message);
    VereinEdit *editor = VereinEdit::open(db.get(), 0, 0, false);
    typeName(editor, name);
    typeNation(editor, nation);
    // The city is typed so that the end of the test can show that a refused save keeps the contact
    // input in the editor's record.
    type(editor->contactView()->cityEdit(), QStringLiteral("Linz"));
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QCOMPARE(prompter()->last().text, message);
    QCOMPARE(editor->currentID(), 0);
    QCOMPARE(editor->record().contact().city(), QStringLiteral("Linz"));
    // Nothing is stored: the table still holds only the two clubs from init.
    QCOMPARE(db->count("vereine"), 2);
}

void TestVereinEdit::clubWithALogoIsStored()
{
    VereinEdit *editor = VereinEdit::open(db.get(), 0, adler, false);
    // The file answer is queued before loadLogo, because loadLogo asks the prompter for the file.
    prompter()->answerFile(pngFile(QStringLiteral("adler.png"), 600, 300));
    editor->clubView()->logoInput()->loadLogo();
    QVERIFY(editor->isModified());
    QVERIFY(editor->save());
    Club stored;
    QVERIFY(db->getVerein(stored, adler));
    QImage logo;
    QVERIFY(logo.loadFromData(stored.logo(), "PNG"));
    // The 600 by 300 picture is expected to be stored at 300 by 150, half its size with the 2:1
    // shape kept.
    QCOMPARE(logo.size(), QSize(300, 150));

    // Opened again, the stored logo shows and nothing counts as changed.
    closeAllEditors();
    // After closeAllEditors this open builds a new editor, which loads the logo from the database.
    VereinEdit *again = VereinEdit::open(db.get(), 0, adler, false);
    QCOMPARE(again->clubView()->logoInput()->pixmap().size(), QSize(300, 150));
    QVERIFY(!again->isModified());
}

void TestVereinEdit::sameNameOfANewClubShowsTheStoredClub_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("agree") << true;
    QTest::newRow("keep typing") << false;
}

void TestVereinEdit::sameNameOfANewClubShowsTheStoredClub()
{
    QFETCH(bool, agree);
    VereinEdit *editor = VereinEdit::open(db.get(), 0, 0, false);
    // The typed name differs from "RV Adler" in case, punctuation and a trailing year. Even so,
    // the editor is expected to recognise it as the stored club.
    typeName(editor, QStringLiteral("rv. adler 1920"));
    typeNation(editor, QStringLiteral("GER"));
    type(editor->contactView()->cityEdit(), QStringLiteral("Adlerhorst"));
    // The first answer acknowledges the findSame notice. The second accepts or refuses discarding
    // the typed data and showing the stored club.
    prompter()->answerButton(QMessageBox::Ok);
    prompter()->answerButton(agree ? QMessageBox::Ok : QMessageBox::Cancel);
    // save reports success only when the user agrees to switch to the stored club.
    QCOMPARE(editor->save(), agree);
    QCOMPARE(prompter()->asked.at(0).title, QStringLiteral("findSame"));
    QCOMPARE(prompter()->asked.at(0).text, QStringLiteral("Verein 'RV Adler' existiert bereits!\n"));
    QCOMPARE(prompter()->asked.at(1).text,
             QStringLiteral("<html>Der Verein 'RV Adler' ist bereits gespeichert.<br><br>Die hier eingegebenen Daten "
                            "werden verworfen und die Daten des Vereins 'RV Adler' angezeigt."));
    // Neither answer adds a row.
    QCOMPARE(db->count("vereine"), 2);
    if (agree) {
        // On agreement a third notice reports that the data was taken over, and the editor then
        // shows adler, unmodified.
        QCOMPARE(prompter()->asked.size(), 3);
        QCOMPARE(prompter()->last().text, QStringLiteral("Vereinsdaten NEU aus der Datenbank übernommen !"));
        QCOMPARE(editor->currentID(), adler);
        QCOMPARE(editor->clubView()->nameEdit()->text(), QStringLiteral("RV Adler"));
        QVERIFY(!editor->isModified());
    } else {
        // On refusal the editor stays on its unsaved new club and keeps the typed city.
        QCOMPARE(prompter()->asked.size(), 2);
        QCOMPARE(editor->currentID(), 0);
        QCOMPARE(editor->record().contact().city(), QStringLiteral("Adlerhorst"));
    }
}

void TestVereinEdit::renamingToAnotherClubMerges_data()
{
    QTest::addColumn<bool>("agree");
    QTest::newRow("ok") << true;
    QTest::newRow("cancel") << false;
}

void TestVereinEdit::renamingToAnotherClubMerges()
{
    QFETCH(bool, agree);
    // Both athletes belong to zebra, so a merge must move two persons.
    const int anna = storePerson(db.get(), QStringLiteral("Anna"), QStringLiteral("Berg"), zebra);
    const int bert = storePerson(db.get(), QStringLiteral("Bert"), QStringLiteral("Berg"), zebra);
    // The spies show that the removal of zebra and the person changes are signalled only when the
    // merge goes through.
    QSignalSpy removed(db.get(), &AddressDB::signalVereinRemoved);
    QSignalSpy persons(db.get(), &AddressDB::signalSportlerChanged);
    VereinEdit *editor = VereinEdit::open(db.get(), 0, zebra, false);
    typeName(editor, QStringLiteral("RV Adler"));
    prompter()->answerButton(QMessageBox::Ok);
    // The second answer decides the merge question, which is expected to carry the Question icon.
    prompter()->answerButton(agree ? QMessageBox::Ok : QMessageBox::Cancel);
    QCOMPARE(editor->save(), agree);
    QCOMPARE(prompter()->asked.at(1).icon, QMessageBox::Question);
    QCOMPARE(prompter()->asked.at(1).text,
             QStringLiteral("<html>Es werden jetzt die beiden Vereine zusammengeführt und:<ul><li>die Sporler dem "
                            "bestehenden Verein 'RV Adler' zugwiesen</li>    <li>der aktuelle Verein gelöscht</li>    "
                            "<li>die Daten des Vereins 'RV Adler' übernommen</li></ul>"));
    Athlete person;
    QVERIFY(db->getAthlete(person, anna));
    if (agree) {
        // After the merge only adler is left, both athletes point to it, and the editor shows
        // adler's data, including the federation "BDR" that zebra never had.
        QCOMPARE(clubNames(db.get()), QStringList{"RV Adler"});
        QCOMPARE(person.clubId(), adler);
        QVERIFY(db->getAthlete(person, bert));
        QCOMPARE(person.clubId(), adler);
        QCOMPARE(editor->currentID(), adler);
        QCOMPARE(editor->record().federation(), QStringLiteral("BDR"));
        // Announced after the merge was committed.
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.last().value(0).toInt(), zebra);
        // Two moved athletes give two person signals.
        QCOMPARE(persons.count(), 2);
    } else {
        // On cancel the database is untouched, and the editor stays on zebra with the typed name
        // kept as an unsaved change.
        QCOMPARE(clubNames(db.get()), (QStringList{"RV Adler", "RV Zebra"}));
        QCOMPARE(person.clubId(), zebra);
        QCOMPARE(editor->currentID(), zebra);
        QCOMPARE(editor->record().name(), QStringLiteral("RV Adler"));
        QVERIFY(editor->isModified());
        QCOMPARE(removed.count(), 0);
        QCOMPARE(persons.count(), 0);
    }
}

void TestVereinEdit::refusedMergeChangesNothing()
{
    const int anna = storePerson(db.get(), QStringLiteral("Anna"), QStringLiteral("Berg"), zebra);
    // A location tied to zebra makes the merge fail even though both questions are answered with
    // Ok.
    TuMoLocationData hall;
    hall.setName(QStringLiteral("Zebrahalle"));
    hall.setCity(QStringLiteral("Zürich"));
    hall.setClub(zebra);
    // addLocation returns the new ID, so a positive value means the location is stored.
    QVERIFY(db->addLocation(hall) > 0);
    QSignalSpy persons(db.get(), &AddressDB::signalSportlerChanged);
    VereinEdit *editor = VereinEdit::open(db.get(), 0, zebra, false);
    typeName(editor, QStringLiteral("RV Adler"));
    prompter()->answerButton(QMessageBox::Ok);
    prompter()->answerButton(QMessageBox::Ok);
    // The refused merge is expected to end in one critical message that gives the cause. No
    // athlete is moved, no club is removed and no person signal is sent.
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QCOMPARE(prompter()->last().text, QStringLiteral("Die Vereine konnten nicht zusammengeführt werden:\nDer Verein "
                                                     "ist einer Spielstätte zugeordnet."));
    Athlete person;
    QVERIFY(db->getAthlete(person, anna));
    QCOMPARE(person.clubId(), zebra);
    QCOMPARE(clubNames(db.get()), (QStringList{"RV Adler", "RV Zebra"}));
    QCOMPARE(persons.count(), 0);
    QCOMPARE(editor->currentID(), zebra);
    QVERIFY(editor->isModified());
}

void TestVereinEdit::copyIsAskedAboutAsSimilar_data()
{
    QTest::addColumn<bool>("same");
    QTest::newRow("not the same") << false;
    QTest::newRow("the same") << true;
}

void TestVereinEdit::copyIsAskedAboutAsSimilar()
{
    QFETCH(bool, same);
    // With the copy flag, adler opens as a new club: the name gets the prefix "Kopie: ", the ID is
    // 0, and the editor counts as modified because nothing is saved yet.
    VereinEdit *copy = VereinEdit::open(db.get(), 0, adler, true);
    QCOMPARE(copy->clubView()->nameEdit()->text(), QStringLiteral("Kopie: RV Adler"));
    QCOMPARE(copy->currentID(), 0);
    QVERIFY(copy->isModified());
    // The first answer goes to the findSimilar question; a Yes is followed by a notice that needs
    // a further Ok.
    prompter()->answerButton(same ? QMessageBox::Yes : QMessageBox::No);
    if (same)
        prompter()->answerButton(QMessageBox::Ok);
    QVERIFY(copy->save());
    QCOMPARE(prompter()->asked.first().title, QStringLiteral("findSimilar"));
    QCOMPARE(prompter()->asked.first().text,
             QStringLiteral("Die Verein <b>Kopie: RV Adler</b> und <b>RV Adler</b> sind sehr ähnlich.<p>Handelt es "
                            "sich um den gleichen Verein ?"));
    if (same) {
        // Yes switches the editor to adler and adds no row.
        QCOMPARE(copy->currentID(), adler);
        QCOMPARE(db->count("vereine"), 2);
    } else {
        // No stores the copy as a third club with an ID above zebra's; it sorts first by name.
        QVERIFY(copy->currentID() > zebra);
        QCOMPARE(clubNames(db.get()), (QStringList{"Kopie: RV Adler", "RV Adler", "RV Zebra"}));
    }
}

void TestVereinEdit::nationChangeIsCarriedToThePersons_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("yes") << int(QMessageBox::Yes);
    QTest::newRow("no") << int(QMessageBox::No);
}

void TestVereinEdit::nationChangeIsCarriedToThePersons()
{
    QFETCH(int, answer);
    const int anna = storePerson(db.get(), QStringLiteral("Anna"), QStringLiteral("Berg"), adler);
    // Bert belongs to zebra, so he shows that the nation question reaches only the athletes of the
    // edited club.
    const int bert = storePerson(db.get(), QStringLiteral("Bert"), QStringLiteral("Zorn"), zebra);
    VereinEdit *editor = VereinEdit::open(db.get(), 0, adler, false);
    typeNation(editor, QStringLiteral("AUT"));
    // The data column holds the button as an int, which is cast back here.
    prompter()->answerButton(QMessageBox::StandardButton(answer));
    QVERIFY(editor->save());
    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().text,
             QStringLiteral("<html>Sie haben die Nationalität geändert.<br><br>Soll auch bei allen Sportlern dieses "
                            "Vereins die Nationalität geändert werden?"));
    Athlete person;
    QVERIFY(db->getAthlete(person, anna));
    // Anna's nation follows the answer, while Bert's stays as it was in either case.
    QCOMPARE(person.nation(), answer == QMessageBox::Yes ? QStringLiteral("AUT") : QStringLiteral("GER"));
    QVERIFY(db->getAthlete(person, bert));
    QCOMPARE(person.nation(), QStringLiteral("GER"));

    // A new club's nation is nobody's yet.
    prompter()->reset();
    VereinEdit *fresh = VereinEdit::open(db.get(), 0, 0, false);
    typeName(fresh, QStringLiteral("RSV Kormoran"));
    typeNation(fresh, QStringLiteral("ITA"));
    QVERIFY(fresh->save());
    QVERIFY(prompter()->asked.isEmpty());
}

void TestVereinEdit::failedInsertKeepsTheNewClub()
{
    // Locking writes on "vereine" makes the insert fail. The editor is expected to keep ID 0 and
    // its changes, send no club signal, and show a critical message containing "gesperrt".
    QVERIFY(fixtures::lockWrites(db.get(), QStringLiteral("vereine")));
    QSignalSpy changed(db.get(), &AddressDB::signalVereinChanged);
    VereinEdit *editor = VereinEdit::open(db.get(), 0, 0, false);
    typeName(editor, QStringLiteral("RSV Kormoran"));
    typeNation(editor, QStringLiteral("ITA"));
    QVERIFY(!editor->save());
    QCOMPARE(editor->currentID(), 0);
    QVERIFY(editor->isModified());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QVERIFY(prompter()->last().text.contains(QStringLiteral("gesperrt")));
}

void TestVereinEdit::newClubBeyondTheIdRangeStaysUnsaved_data()
{
    // The rows come from fixtures::lastIdRows, which supplies the column "last" fetched below.
    fixtures::lastIdRows();
}

// The file holds a club at an ID beyond which the program holds none: the new club is
// refused by the table's name and stays the editor's unsaved new club, however often the
// user saves it, and no stored club is written over.
void TestVereinEdit::newClubBeyondTheIdRangeStaysUnsaved()
{
    QFETCH(QString, last);
    const QString path = db->path();
    // The row is written straight into the database file at path, outside the db object, with the
    // ID taken from the data row.
    QVERIFY(fixtures::rawExec(path, QStringLiteral("INSERT INTO vereine ( ID, Name, Nation ) VALUES ( %1, 'RV Letzter', 'GER' );")
                                        .arg(last).toUtf8().constData()));
    // The hash is taken after that insert, so any later write to the file by a refused save would
    // change it.
    const QByteArray hash = fixtures::fileHash(path);
    QSignalSpy changed(db.get(), &AddressDB::signalVereinChanged);
    VereinEdit *editor = VereinEdit::open(db.get(), 0, 0, false);
    typeName(editor, QStringLiteral("RSV Kormoran"));
    typeNation(editor, QStringLiteral("ITA"));
    // Saving twice shows that the first refusal leaves the editor able to refuse again in the same
    // way, not half-saved.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Resetting on each attempt means exactly one prompt is counted per save.
        prompter()->reset();
        QVERIFY(!editor->save());
        QCOMPARE(prompter()->asked.size(), 1);
        QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
        QCOMPARE(prompter()->last().text, fixtures::idRangeRefusal(QStringLiteral("vereine")));
        QCOMPARE(editor->currentID(), 0);
        QVERIFY(editor->isModified());
    }
    QCOMPARE(changed.count(), 0);
    QCOMPARE(fixtures::fileHash(path), hash);
    // Adler is read back to show that no stored club was overwritten.
    Club first;
    QVERIFY(db->getVerein(first, adler));
    QCOMPARE(first.name(), QStringLiteral("RV Adler"));
}

void TestVereinEdit::changeElsewhereIsTakenOver()
{
    VereinEdit *editor = VereinEdit::open(db.get(), 0, adler, false);
    Club other;
    QVERIFY(db->getVerein(other, adler));
    other.setFederation(QStringLiteral("UCI"));
    // The update comes from outside the editor while it shows adler. The editor is expected to
    // take over the new federation with a notice and stay unmodified.
    QVERIFY(db->updateVerein(other));
    QCOMPARE(prompter()->last().text, QStringLiteral("Vereinsdaten NEU aus der Datenbank übernommen !"));
    QCOMPARE(editor->clubView()->federationEdit()->text(), QStringLiteral("UCI"));
    QVERIFY(!editor->isModified());
    // Its own save brings no notice.
    prompter()->reset();
    type(editor->clubView()->numberEdit(), QStringLiteral("5"));
    QVERIFY(editor->save());
    QVERIFY(prompter()->asked.isEmpty());
}

void TestVereinEdit::contactOnlyChangeElsewhereIsNotTakenOver()
{
    VereinEdit *editor = VereinEdit::open(db.get(), 0, adler, false);
    Club other;
    QVERIFY(db->getVerein(other, adler));
    other.contact().setPhone(QStringLiteral("999"));
    // A change in the contact alone brings no notice, and the phone field keeps the empty value it
    // was loaded with.
    QVERIFY(db->updateVerein(other));
    QVERIFY(prompter()->asked.isEmpty());
    QCOMPARE(editor->contactView()->phoneEdit()->text(), QString());
}

void TestVereinEdit::nextClubStartsEmpty()
{
    VereinEdit *editor = VereinEdit::open(db.get(), 0, adler, false);
    // The button is found by its object name "newClub". Leaving the unmodified adler asks nothing.
    editor->findChild<QPushButton *>(QStringLiteral("newClub"))->click();
    QVERIFY(prompter()->asked.isEmpty());
    QCOMPARE(editor->currentID(), 0);
    QCOMPARE(editor->clubView()->nameEdit()->text(), QString());
    QVERIFY(!editor->isModified());
    // Even the empty new club's record holds a contact for which isContact holds.
    QVERIFY(editor->record().contact().isContact());
}

void TestVereinEdit::undoRestoresTheSavedClub()
{
    VereinEdit *editor = VereinEdit::open(db.get(), 0, adler, false);
    typeName(editor, QStringLiteral("Anders"));
    // undoAll brings back the loaded name and clears the change mark.
    editor->undoAll();
    QCOMPARE(editor->clubView()->nameEdit()->text(), QStringLiteral("RV Adler"));
    QVERIFY(!editor->isModified());
}

void TestVereinEdit::importedClubIsWrittenBack()
{
    Club imported;
    imported.setName(QStringLiteral("RSV Import"));
    imported.setNation(QStringLiteral("NED"));
    // openRecord takes a pointer to a club not yet in the database; the editor shows it and marks
    // it as modified.
    VereinEdit *editor = VereinEdit::openRecord(db.get(), &imported);
    QVERIFY(editor->isModified());
    QCOMPARE(editor->clubView()->nameEdit()->text(), QStringLiteral("RSV Import"));
    QVERIFY(editor->save());
    // The saved ID is written back into the same object, so imported must outlive the save.
    QVERIFY(imported.id() > 0);
    QCOMPARE(imported.id(), editor->currentID());
}

void TestVereinEdit::storedClubOpensAndSavesUnchanged_data()
{
    QTest::addColumn<QString>("nation");
    QTest::addColumn<QString>("federation");
    QTest::addColumn<QByteArray>("logo");
    QTest::addColumn<bool>("withContact");
    // Each row must survive open-then-save unchanged: a nation missing from the selector, a
    // federation with surplus blanks, a full contact, logos of several sizes and formats, and
    // bytes that are no picture.
    QTest::newRow("name and nation") << "GER" << "" << QByteArray() << false;
    QTest::newRow("nation not listed") << "XYZ" << "" << QByteArray() << false;
    // The blanks must be kept as stored, which the separate federation comparison after the save
    // checks.
    QTest::newRow("federation with surplus blanks") << "GER" << "  B  D R " << QByteArray() << false;
    QTest::newRow("contact with address") << "GER" << "BDR" << QByteArray() << true;
    QTest::newRow("logo as written here") << "GER" << "" << imageBytes(40, 30, "PNG") << false;
    // The same size that loadLogo halves in clubWithALogoIsStored must be stored as it is here,
    // because showing a logo must not count as a change.
    QTest::newRow("logo beyond the maximum") << "GER" << "" << imageBytes(600, 300, "PNG") << false;
    QTest::newRow("logo as JPEG") << "GER" << "" << imageBytes(40, 30, "JPG") << false;
    QTest::newRow("logo that is no picture") << "GER" << "" << QByteArray("no picture") << true;
}

// Showing a club feeds nothing back: an editor that was only opened holds no change,
// closes without a question and stores the club as it was.
void TestVereinEdit::storedClubOpensAndSavesUnchanged()
{
    QFETCH(QString, nation);
    QFETCH(QString, federation);
    QFETCH(QByteArray, logo);
    QFETCH(bool, withContact);
    Club club;
    club.setName(QStringLiteral("RV Muster"));
    club.setNation(nation);
    club.setFederation(federation);
    club.setNumber(QStringLiteral("4711"));
    club.setLogo(logo);
    if (withContact) {
        Athlete &contact = club.contact();
        contact.setFirstName(QStringLiteral("Fritz"));
        contact.setFamilyName(QStringLiteral("Fach"));
        contact.setStreet(QStringLiteral("Ring 1"));
        contact.setZip(QStringLiteral("12345"));
        contact.setCity(QStringLiteral("Musterstadt"));
        contact.setPhone(QStringLiteral("0123 456"));
        contact.setFax(QStringLiteral("0123 457"));
        contact.setEmail(QStringLiteral("fritz@muster.example"));
    }
    // The club goes in directly through the database, not through an editor.
    const int id = db->addVerein(club);
    Club before;
    // before is read back from the database, so the comparison is between two stored forms rather
    // than against the local club.
    QVERIFY(db->getVerein(before, id));

    // A QPointer lets closesWithoutQuestion and later checks notice whether the editor has been
    // deleted.
    QPointer<VereinEdit> editor = VereinEdit::open(db.get(), 0, id, false);
    QVERIFY(!editor->isModified());
    QVERIFY(editor->save());
    QVERIFY2(prompter()->asked.isEmpty(), qPrintable(prompter()->last().text));
    Club after;
    QVERIFY(db->getVerein(after, id));
    QVERIFY(!(after != before));
    // The contact is compared on its own as well as within the club.
    QVERIFY(!(after.contact() != before.contact()));
    QCOMPARE(after.federation(), before.federation());

    QVERIFY(closesWithoutQuestion(editor));
}

// The editor closed while a chosen logo is read is deleted as any closed editor; the read
// ends with it, and nothing is told or stored.
void TestVereinEdit::editorClosedWhileALogoIsReadGoesAway()
{
    Club before;
    QVERIFY(db->getVerein(before, adler));
    QPointer<VereinEdit> editor = VereinEdit::open(db.get(), 0, adler, false);
    // The editor is shown and exposed so that the timed close acts on a real window.
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    // Worked on by the picture worker until its bound on processor time ends it.
    QFile costly(QStringLiteral("wappen.svg"));
    QVERIFY(costly.open(QIODevice::WriteOnly));
    costly.write(crafted::svgNestedUnderRules(1500, 1000) + "<!-- wappen -->");
    costly.close();
    prompter()->answerFile(QFileInfo(costly).absoluteFilePath());
    // The timer fires while loadLogo is still reading, so that read has to let events run. Because
    // the timer's context is the editor, the timer is dropped if the editor is already gone, and
    // the lambda goes through the captured QPointer.
    QTimer::singleShot(200, editor, [&editor] { editor->close(); });
    editor->clubView()->logoInput()->loadLogo();
    // When loadLogo returns, the guarded pointer is null, so the closed editor has been deleted.
    QVERIFY(!editor);
    // Only the file question was recorded, with no error or notice.
    QCOMPARE(prompter()->asked.size(), 1);
    Club after;
    QVERIFY(db->getVerein(after, adler));
    // The stored logo is still the one read before the editor opened.
    QCOMPARE(after.logo(), before.logo());
}

TUMO_TEST_MAIN(TestVereinEdit)
#include "tst_vereinedit.moc"
