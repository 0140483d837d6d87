/*
 * Drives the person editor dialog through its named child widgets the way a user would, then
 * checks what it writes to the database, what its record() and currentID() report, and which
 * message boxes it raises. Each test opens editors with SportlerEdit::open, or openRecord for a
 * record handed in. It types with real key events and calls save() or clicks buttons. A scripted
 * prompter records every message box, with title, text and icon, and hands out answers queued
 * beforehand with answerButton in the order the questions come. init gives each test a fresh
 * database holding two clubs, and cleanup closes all editors and clears the process-wide default
 * club, so no state carries from one test to the next.
 */
#include "../datastore/registerfixtures.h"
#include "masterdatafixtures.h"
#include "nationselector.h"
#include "sportleredit.h"
#include "kesucombobox.h"
#include "tumotest.h"
#include "vereinselector.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using namespace masterdata;

namespace {

// Shorthand for the prompter in effect; every test reads the questions it recorded, and queues its
// answers, through this.
ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// Finds a line edit of the editor by object name; all tests address the editor's widgets through
// these names.
QLineEdit *field(SportlerEdit *editor, const char *name)
{
    return child<QLineEdit>(editor, name);
}

// Replaces a field's content as a user would, so the editor sees key events and the resulting
// change signals rather than one setText.
void type(SportlerEdit *editor, const char *name, const QString &text)
{
    QLineEdit *edit = field(editor, name);
    // Without selecting and deleting first, keyClicks would append to the old text, turning "Karl"
    // plus "Anna" into "KarlAnna".
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// What a user types for a complete athlete.
void typeAthlete(SportlerEdit *editor, const QString &first, const QString &family)
{
    type(editor, "firstName", first);
    type(editor, "familyName", family);
    // Together these fill every field whose absence checkFailuresShowEveryMessage shows being
    // rejected; the nation is left to the club.
    child<QDateEdit>(editor, "birthday")->setDate(QDate(1995, 3, 4));
    child<QRadioButton>(editor, "female")->click();
    // Eleven digits; the shorter values "1234" and "12" used elsewhere are rejected by the check
    // on save.
    type(editor, "uciId", QStringLiteral("10098765432"));
    // click() toggles, so this ticks the role only on an editor where it starts unticked, as a new
    // person or a cleared form does; on a stored athlete it would remove the role.
    child<QCheckBox>(editor, "roleAthlete")->click();
}

} // namespace

// QtTest runs each private slot as a test, calling init before and cleanup after it; a slot with
// the suffix _data supplies the rows of the test of the same name.
class TestSportlerEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newPersonIsTypedAndStored();
    void storedPersonIsChanged();
    void copyIsStoredAsANewPerson();
    void newPersonTakesAClub_data();
    void newPersonTakesAClub();
    void registerWithoutClubsReportsTheMissingClub();
    void checkFailuresShowEveryMessage_data();
    void checkFailuresShowEveryMessage();
    void responsiblePersonNeedsOnlyAnEmail();
    void clubNationFillsAnEmptyNation();
    void roleChangeDropsTheContactRole();
    void storedRolesAreShownAndKept_data();
    void storedRolesAreShownAndKept();
    void storedPersonWithoutNationKeepsIt();
    void personWithoutBirthdayShows1900();
    void swapExchangesTheNames();
    void licenceFieldCanBeEmptied();
    void destroyedWhileTheLicenceIsTyped();
    void duplicateOfANewPersonIsMerged_data();
    void duplicateOfANewPersonIsMerged();
    void storedDuplicatesAreJoined();
    void refusedJoinShowsTheStoresText();
    void similarPersonIsAskedAbout();
    void unchangedIdentitySkipsTheDuplicateSearch();
    void failedInsertKeepsTheNewPerson();
    void failedUpdateShowsTheStoresText();
    void changeElsewhereIsTakenOver();
    void unfinishedLicenceCountsAsAChange();
    void nextPersonKeepsTheClub();
    void importedRecordIsCheckedAtOnce();
    void namesInQuestionsAreEscaped();

private:
    // Database of the running test; filled in init and released in cleanup, and
    // registerWithoutClubsReportsTheMissingClub swaps in an empty file.
    DbPointer db;
    // IDs of the clubs stored in init: RV Adler with nation AUT, RV Zebra with SUI.
    int adler = 0;
    int zebra = 0;
};

// Stores Zebra before Adler, yet newPersonTakesAClub expects Adler as the first choice when
// nothing is preset, so the choice follows the name and not the order of storing.
void TestSportlerEdit::init()
{
    // Clears recorded questions and queued answers, so the asked list holds only what this test
    // raises.
    prompter()->reset();
    db = freshDb();
    QVERIFY(db);
    zebra = storeClub(db.get(), QStringLiteral("RV Zebra"), QStringLiteral("SUI"));
    adler = storeClub(db.get(), QStringLiteral("RV Adler"), QStringLiteral("AUT"));
}

// Editors were opened with the raw pointer from db.get(), so they are closed before the database
// is released.
void TestSportlerEdit::cleanup()
{
    closeAllEditors();
    // The default club is set through a static call and would otherwise still apply in every later
    // test, such as the "default" row of newPersonTakesAClub.
    KesuProps::setDefaultClub(0);
    db.reset();
}

void TestSportlerEdit::newPersonIsTypedAndStored()
{
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, 0, false, zebra);
    QCOMPARE(editor->windowTitle(), QStringLiteral("DaGi2008-Qt Person"));
    typeAthlete(editor, QStringLiteral("Anna"), QStringLiteral("Berg"));
    type(editor, "street", QStringLiteral("Ring 5"));
    type(editor, "email", QStringLiteral("anna@berg.example"));
    type(editor, "emergencyContact", QStringLiteral("Otto Berg"));
    QVERIFY(editor->isModified());
    // Goes through the save button rather than save(), covering the button's connection too.
    saveButton(editor)->click();
    // On failure the text of the last question is printed, so an unexpected check message shows up
    // in the test log.
    QVERIFY2(prompter()->asked.isEmpty(), qPrintable(prompter()->last().text));
    const int id = editor->currentID();
    QVERIFY(id > 0);
    QVERIFY(!editor->isModified());

    Athlete stored;
    QVERIFY(db->getAthlete(stored, id));
    QCOMPARE(stored.firstName(), QStringLiteral("Anna"));
    QCOMPARE(stored.clubId(), zebra);
    // No nation was typed; SUI comes from the preset club Zebra.
    QCOMPARE(stored.nation(), QStringLiteral("SUI"));
    // The female radio button is stored as 2.
    QCOMPARE(stored.gender(), 2);
    QCOMPARE(stored.birthday(), QDate(1995, 3, 4));
    QCOMPARE(stored.uciId(), QStringLiteral("10098765432"));
    QCOMPARE(stored.street(), QStringLiteral("Ring 5"));
    QCOMPARE(stored.emergencyContact(), QStringLiteral("Otto Berg"));
    // Only the athlete role bit is set, as only that box was ticked.
    QCOMPARE(stored.attributes(), int(Athlete::RoleAthlete));
    // From now on the editor is found by the new ID.
    QCOMPARE(SportlerEdit::open(db.get(), 0, id, false, 0), editor);
}

void TestSportlerEdit::storedPersonIsChanged()
{
    // storePerson gives a person that passes every check, UCI ID 10012345678 included, as
    // copyIsStoredAsANewPerson reads back.
    const int id = storePerson(db.get(), QStringLiteral("Karl"), QStringLiteral("Kurz"), adler);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    QVERIFY(!editor->isModified());
    QCOMPARE(field(editor, "firstName")->text(), QStringLiteral("Karl"));
    QCOMPARE(child<VereinSelector>(editor, "club")->currentID(), adler);
    type(editor, "city", QStringLiteral("Neustadt"));
    QVERIFY(editor->isModified());
    QVERIFY(editor->save());
    QVERIFY(prompter()->asked.isEmpty());
    Athlete stored;
    QVERIFY(db->getAthlete(stored, id));
    QCOMPARE(stored.city(), QStringLiteral("Neustadt"));
    // Saving a person that has an ID updates that row; the count stays at one.
    QCOMPARE(db->count("sportler"), 1);
}

void TestSportlerEdit::copyIsStoredAsANewPerson()
{
    const int id = storePerson(db.get(), QStringLiteral("Karl"), QStringLiteral("Kurz"), adler);
    // The fourth argument asks for a copy: both names get the prefix "Kopie: ", the ID starts at 0
    // and the editor counts as changed before anything is typed.
    SportlerEdit *copy = SportlerEdit::open(db.get(), 0, id, true, 0);
    QCOMPARE(field(copy, "firstName")->text(), QStringLiteral("Kopie: Karl"));
    QCOMPARE(field(copy, "familyName")->text(), QStringLiteral("Kopie: Kurz"));
    QCOMPARE(copy->currentID(), 0);
    QVERIFY(copy->isModified());
    QVERIFY(copy->save());
    // The copy gets an ID of its own, above the one of its source.
    QVERIFY(copy->currentID() > id);
    Athlete stored;
    QVERIFY(db->getAthlete(stored, copy->currentID()));
    // Apart from the names the copy keeps the source's fields, licence and club among them.
    QCOMPARE(stored.uciId(), QStringLiteral("10012345678"));
    QCOMPARE(stored.clubId(), adler);
    QCOMPARE(db->count("sportler"), 2);
}

void TestSportlerEdit::newPersonTakesAClub_data()
{
    // preset picks what the editor can start from: nothing, the club passed by the caller
    // ("filter"), or the file's default club ("default").
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("club");
    QTest::newRow("first by name") << "" << "RV Adler";
    QTest::newRow("from the listing's filter") << "filter" << "RV Zebra";
    QTest::newRow("default club of the file") << "default" << "RV Zebra";
}

void TestSportlerEdit::newPersonTakesAClub()
{
    QFETCH(QString, preset);
    QFETCH(QString, club);
    if (preset == QLatin1String("default"))
        KesuProps::setDefaultClub(zebra);
    // Only the "filter" row passes a club to open; the other two pass 0.
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, 0, false, preset == QLatin1String("filter") ? zebra : 0);
    QCOMPARE(child<VereinSelector>(editor, "club")->currentVerein().name(), club);
    // record() follows the selector without a save, so its club ID already matches the shown club.
    QCOMPARE(editor->record().clubId(), club == QLatin1String("RV Adler") ? adler : zebra);
}

void TestSportlerEdit::registerWithoutClubsReportsTheMissingClub()
{
    // A separate empty file with no clubs, so the selector has nothing to offer.
    db = freshDb(QStringLiteral("empty.ldb"));
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, 0, false, 0);
    typeAthlete(editor, QStringLiteral("Anna"), QStringLiteral("Berg"));
    // With no club no nation could be filled in either; setting it by hand leaves the missing club
    // as the only error.
    child<NationSelector>(editor, "nation")->setCode("GER");
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().text, QStringLiteral("Der Sportler MUSS einem Verein zugeordnet sein!<br>"));
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
}

void TestSportlerEdit::checkFailuresShowEveryMessage_data()
{
    // change lists keywords separated by spaces, tested with contains(); "several" combines two
    // changes and expects both messages joined in one text, each ending in <br>.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::newRow("short name") << "name"
                                << "Der Sportler MUSS einen Namen und Vornamen haben!<br>";
    QTest::newRow("no birthday") << "birthday" << "Der Sportler hat keinen gültigen Jahrgang!<br>";
    QTest::newRow("no gender") << "gender" << "Der Sportler hat kein gültiges Geschlecht!<br>";
    QTest::newRow("short nation") << "nation" << "Der Sportler hat keine gültige Nation!<br>";
    QTest::newRow("short licence") << "licence" << "Der Sportler hat keine gültige UCI-ID!<br>";
    QTest::newRow("responsible without e-mail") << "responsible"
                                                << "Verantwortliche benötigen eine gültige email!<br>";
    QTest::newRow("no function") << "role"
                                 << "Die Person MUSS eine Funktion (Sportler/Kommissär/Verantwortlicher) haben!<br>";
    QTest::newRow("several") << "name licence"
                             << "Der Sportler MUSS einen Namen und Vornamen haben!<br>"
                                "Der Sportler hat keine gültige UCI-ID!<br>";
}

void TestSportlerEdit::checkFailuresShowEveryMessage()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    Athlete person = validAthlete(QStringLiteral("Eva"), QStringLiteral("Ernst"), adler);
    // The birthday row leaves the date invalid; the gender row clears it here and sets a valid
    // date again below, so only gender 0 is wrong.
    if (change.contains(QLatin1String("birthday")) || change.contains(QLatin1String("gender")))
        person.setBirthday(QDate());
    if (change.contains(QLatin1String("gender"))) {
        person.setBirthday(QDate(1990, 1, 1));
        person.setGender(0);
    }
    const int id = db->addAthlete(person);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    if (change.contains(QLatin1String("name")))
        type(editor, "firstName", QStringLiteral("E"));
    if (change.contains(QLatin1String("nation"))) {
        // The nation is typed by keys: Backspace on the selection empties it and "ge" leaves two
        // letters, which the check rejects.
        QLineEdit *nation = child<NationSelector>(editor, "nation")->lineEdit();
        nation->selectAll();
        QTest::keyClick(nation, Qt::Key_Backspace);
        QTest::keyClicks(nation, QStringLiteral("ge"));
    }
    if (change.contains(QLatin1String("licence")))
        type(editor, "uciId", QStringLiteral("1234"));
    if (change.contains(QLatin1String("responsible"))) {
        // Swaps the athlete role for the responsible one; the validAthlete person then has no
        // e-mail, which a responsible person needs.
        child<QCheckBox>(editor, "roleAthlete")->click();
        child<QCheckBox>(editor, "roleResponsible")->click();
    }
    // Unticking the only role leaves the person without any function.
    if (change.contains(QLatin1String("role")))
        child<QCheckBox>(editor, "roleAthlete")->click();
    // Something else changes too, so that the save is not the unchanged record.
    type(editor, "phone", QStringLiteral("555"));

    // However many checks fail, they come as one critical message titled like the editor window.
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QCOMPARE(prompter()->last().title, editor->windowTitle());
    QCOMPARE(prompter()->last().text, message);
    // Nothing was written; the editor keeps what was typed.
    Athlete stored;
    QVERIFY(db->getAthlete(stored, id));
    // An empty phone in the store shows that the failed save wrote nothing, although "555" was
    // typed.
    QVERIFY(stored.phone().isEmpty());
    QVERIFY(editor->isModified());
}

// A new responsible person with names only: no birthday, gender, licence or athlete role, and the
// e-mail is the one extra field demanded.
void TestSportlerEdit::responsiblePersonNeedsOnlyAnEmail()
{
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, 0, false, adler);
    type(editor, "firstName", QStringLiteral("Rita"));
    type(editor, "familyName", QStringLiteral("Roth"));
    child<QCheckBox>(editor, "roleResponsible")->click();
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().text, QStringLiteral("Verantwortliche benötigen eine gültige email!<br>"));
    type(editor, "email", QStringLiteral("rita@adler.example"));
    QVERIFY(editor->save());
    Athlete stored;
    QVERIFY(db->getAthlete(stored, editor->currentID()));
    QVERIFY(stored.isResponsible());
    // Birthday and gender checks do not apply without the athlete role, so the invalid date is
    // stored as is.
    QVERIFY(!stored.birthday().isValid());
    // The nation comes from the preset club Adler.
    QCOMPARE(stored.nation(), QStringLiteral("AUT"));
}

void TestSportlerEdit::clubNationFillsAnEmptyNation()
{
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, 0, false, 0);
    VereinSelector *clubs = child<VereinSelector>(editor, "club");
    // With no club passed, the first club by name, Adler, is chosen and its nation fills the new
    // person's empty one.
    QCOMPARE(editor->record().nation(), QStringLiteral("AUT"));
    // Index 1 is RV Zebra, as the list runs by name.
    clubs->comboBox()->setCurrentIndex(1);
    // The person has a nation now; another club keeps it.
    QCOMPARE(editor->record().clubId(), zebra);
    QCOMPARE(editor->record().nation(), QStringLiteral("AUT"));

    SportlerEdit *second = SportlerEdit::open(db.get(), 0, 0, false, 0);
    QLineEdit *nation = child<NationSelector>(second, "nation")->lineEdit();
    nation->selectAll();
    QTest::keyClick(nation, Qt::Key_Backspace);
    // Emptying the field by keys empties the record's nation at once.
    QCOMPARE(second->record().nation(), QString());
    child<VereinSelector>(second, "club")->comboBox()->setCurrentIndex(1);
    // Now that the nation is empty, choosing Zebra fills in SUI, both in the record and in the
    // visible field.
    QCOMPARE(second->record().nation(), QStringLiteral("SUI"));
    QCOMPARE(nation->text(), QStringLiteral("SUI"));
}

void TestSportlerEdit::roleChangeDropsTheContactRole()
{
    Athlete person = validAthlete(QStringLiteral("Fritz"), QStringLiteral("Fach"), adler);
    // The contact role has no box among the three role boxes shown by the editor.
    person.setAttributeBits(Athlete::RoleAthlete | Athlete::RoleContact);
    person.setEmail(QStringLiteral("f@f.example"));
    const int id = db->addAthlete(person);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    // After any click on a role box the contact bit is expected gone: Athlete|Contact turns into
    // Athlete|Commissaire.
    child<QCheckBox>(editor, "roleCommissaire")->click();
    QCOMPARE(editor->record().attributes(), int(Athlete::RoleAthlete | Athlete::RoleCommissaire));
}

void TestSportlerEdit::storedRolesAreShownAndKept_data()
{
    QTest::addColumn<int>("roles");
    QTest::addColumn<bool>("withEmail");
    // Rows cover every role value from 1 to 15; each value holding the responsible or the contact
    // bit gets a second row without e-mail.
    for (int roles = 1; roles <= 15; ++roles) {
        const bool responsible = roles & (Athlete::RoleResponsible | Athlete::RoleContact);
        QTest::addRow("roles %d", roles) << roles << responsible;
        if (responsible)
            QTest::addRow("roles %d without e-mail", roles) << roles << false;
    }
}

// Showing a person feeds nothing back: every combination of roles, the club's contact
// role among them, is shown, kept and stored again as it was.
void TestSportlerEdit::storedRolesAreShownAndKept()
{
    QFETCH(int, roles);
    QFETCH(bool, withEmail);
    Athlete person = validAthlete(QStringLiteral("Rolf"), QStringLiteral("Rolle"), adler);
    person.setAttributeBits(roles);
    if (withEmail)
        person.setEmail(QStringLiteral("rolf@adler.example"));
    const int id = db->addAthlete(person);
    Athlete before;
    QVERIFY(db->getAthlete(before, id));

    // A QPointer becomes null if the editor is deleted, so the final close can be judged on it.
    QPointer<SportlerEdit> editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    QCOMPARE(child<QCheckBox>(editor, "roleAthlete")->isChecked(), bool(roles & Athlete::RoleAthlete));
    QCOMPARE(child<QCheckBox>(editor, "roleCommissaire")->isChecked(), bool(roles & Athlete::RoleCommissaire));
    QCOMPARE(child<QCheckBox>(editor, "roleResponsible")->isChecked(), bool(roles & Athlete::RoleResponsible));
    // The contact bit is kept in the record although no box shows it, and opening leaves the
    // editor unmodified.
    QCOMPARE(editor->record().attributes(), roles);
    QVERIFY(!editor->isModified());

    // The contact bit alone already makes the e-mail required, just as the responsible role does.
    const bool emailMissing = (roles & (Athlete::RoleResponsible | Athlete::RoleContact)) && !withEmail;
    QCOMPARE(editor->save(), !emailMissing);
    if (emailMissing) {
        QCOMPARE(prompter()->asked.size(), 1);
        QCOMPARE(prompter()->last().text, QStringLiteral("Verantwortliche benötigen eine gültige email!<br>"));
    } else {
        QVERIFY2(prompter()->asked.isEmpty(), qPrintable(prompter()->last().text));
    }
    Athlete after;
    QVERIFY(db->getAthlete(after, id));
    QCOMPARE(after.attributes(), roles);
    // The stored person equals the one read before opening, so saving wrote the roles back
    // unchanged.
    QVERIFY(!(after != before));

    // Even after a refused save nothing counts as changed, so the window closes without asking.
    QVERIFY(closesWithoutQuestion(editor));
}

// The club's nation fills the gap of a new person only; a stored one is shown as stored.
void TestSportlerEdit::storedPersonWithoutNationKeepsIt()
{
    Athlete person = validAthlete(QStringLiteral("Nina"), QStringLiteral("Nirgends"), adler);
    person.setNation(QString());
    const int id = db->addAthlete(person);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    // The empty nation is not filled from the club Adler, so the editor stays unmodified right
    // after opening.
    QVERIFY(!editor->isModified());
    QCOMPARE(child<NationSelector>(editor, "nation")->currentText(), QString());
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().text, QStringLiteral("Der Sportler hat keine gültige Nation!<br>"));
}

void TestSportlerEdit::personWithoutBirthdayShows1900()
{
    Athlete person = validAthlete(QStringLiteral("Otto"), QStringLiteral("Ohne"), adler);
    person.setBirthday(QDate());
    const int id = db->addAthlete(person);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    // The date field cannot stay empty; an invalid birthday is shown as 1 January 1900 while the
    // record keeps the invalid date.
    QCOMPARE(child<QDateEdit>(editor, "birthday")->date(), QDate(1900, 1, 1));
    QVERIFY(!editor->record().birthday().isValid());
    QVERIFY(!editor->isModified());
    // A small change so that save runs its checks, which then reject the missing birthday.
    type(editor, "phone", QStringLiteral("1"));
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().text, QStringLiteral("Der Sportler hat keinen gültigen Jahrgang!<br>"));
    // A real date clears the only failing check and the save goes through.
    child<QDateEdit>(editor, "birthday")->setDate(QDate(2001, 2, 3));
    QVERIFY(editor->save());
}

void TestSportlerEdit::swapExchangesTheNames()
{
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, 0, false, 0);
    type(editor, "firstName", QStringLiteral("Berg"));
    type(editor, "familyName", QStringLiteral("Anna"));
    // The button exchanges the two names in the record, as the read-back shows.
    child<QPushButton>(editor, "swapNames")->click();
    QCOMPARE(editor->record().firstName(), QStringLiteral("Anna"));
    QCOMPARE(editor->record().familyName(), QStringLiteral("Berg"));
}

void TestSportlerEdit::licenceFieldCanBeEmptied()
{
    const int id = storePerson(db.get(), QStringLiteral("Karl"), QStringLiteral("Kurz"), adler);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    QLineEdit *uci = field(editor, "uciId");
    // end(false) puts the cursor after the last character without selecting, so each of the eleven
    // Backspaces removes one digit of the stored licence.
    uci->setFocus();
    uci->end(false);
    for (int i = 0; i < 11; ++i)
        QTest::keyClick(uci, Qt::Key_Backspace);
    QCOMPARE(uci->text(), QString());
    // An emptied licence field gives an empty UCI ID in the record.
    QCOMPARE(editor->record().uciId(), QString());
    QTest::keyClicks(uci, QStringLiteral("a1"));
    // The letter is refused and the digit kept, so the field takes digits only.
    QCOMPARE(uci->text(), QStringLiteral("1"));
}

// Taking the window apart takes the focus from the field, which then finishes its
// editing; the sanitizer build catches any use of the editor that is already gone.
void TestSportlerEdit::destroyedWhileTheLicenceIsTyped()
{
    const int id = storePerson(db.get(), QStringLiteral("Karl"), QStringLiteral("Kurz"), adler);
    QPointer<SportlerEdit> editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    // The window has to be shown and active before the field can really hold the focus that the
    // delete then takes away.
    editor->show();
    editor->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(editor));
    QLineEdit *uci = field(editor, "uciId");
    uci->setFocus();
    // Focus arrives through the event loop, so QTRY_VERIFY waits for it.
    QTRY_VERIFY(uci->hasFocus());
    QTest::keyClicks(uci, QStringLiteral("123"));
    // Deleted with "123" still being typed, a licence that is not finished.
    delete editor;
    QVERIFY(editor.isNull());
    // No widget keeps the focus once the editor is gone.
    QVERIFY(!QApplication::focusWidget());
}

void TestSportlerEdit::duplicateOfANewPersonIsMerged_data()
{
    QTest::addColumn<bool>("merge");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestSportlerEdit::duplicateOfANewPersonIsMerged()
{
    QFETCH(bool, merge);
    const int stored = storePerson(db.get(), QStringLiteral("Anna"), QStringLiteral("Berg"), adler);
    // A new person whose names differ from the stored "Anna Berg" in case only.
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, 0, false, adler);
    typeAthlete(editor, QStringLiteral("anna"), QStringLiteral("Berg"));
    child<QDateEdit>(editor, "birthday")->setDate(QDate(1990, 8, 8));
    type(editor, "phone", QStringLiteral("777"));
    // The first answer closes the notice that the person exists; the second one decides on
    // merging.
    prompter()->answerButton(QMessageBox::Ok);
    prompter()->answerButton(merge ? QMessageBox::Yes : QMessageBox::No);
    QCOMPARE(editor->save(), merge);
    // The notice names the stored person with its own spelling, "Anna Berg", not the typed "anna".
    QCOMPARE(prompter()->asked.size(), 2);
    QCOMPARE(prompter()->asked.at(0).title, QStringLiteral("findSame"));
    QCOMPARE(prompter()->asked.at(0).text, QStringLiteral("Sportler 'Anna Berg' existiert bereits!\n"));
    QCOMPARE(prompter()->asked.at(1).text, QStringLiteral("Sind die Sportler identisch und können zusammengeführt werden ?"));
    // Neither answer inserts a row: Yes makes the editor take over the stored person, No makes
    // save() return false.
    QCOMPARE(db->count("sportler"), 1);
    if (merge) {
        QCOMPARE(editor->currentID(), stored);
        // After merging the editor shows the stored record, and the typed phone "777" is dropped.
        QCOMPARE(editor->record().phone(), QString());
        QVERIFY(!editor->isModified());
    } else {
        QCOMPARE(editor->currentID(), 0);
        // Declining keeps the new person in the editor with ID 0 and the typed phone, to be
        // changed and saved again.
        QCOMPARE(editor->record().phone(), QStringLiteral("777"));
    }
}

void TestSportlerEdit::storedDuplicatesAreJoined()
{
    const int first = storePerson(db.get(), QStringLiteral("Anna"), QStringLiteral("Berg"), adler);
    const int second = storePerson(db.get(), QStringLiteral("Anne"), QStringLiteral("Berg"), adler);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, second, false, 0);
    // Renaming the second person makes it equal to the first; with the answers Ok and Yes the two
    // stored rows are joined into the first.
    type(editor, "firstName", QStringLiteral("Anna"));
    prompter()->answerButton(QMessageBox::Ok);
    prompter()->answerButton(QMessageBox::Yes);
    QVERIFY(editor->save());
    QCOMPARE(editor->currentID(), first);
    Athlete gone;
    // The edited person's own row is removed and the editor moves to the first ID.
    QVERIFY(!db->getAthlete(gone, second));
    QCOMPARE(db->count("sportler"), 1);
    // The removal of its own former person is no news to the editor.
    QVERIFY(!prompter()->wasAsked(QStringLiteral("gelöscht")));
}

void TestSportlerEdit::refusedJoinShowsTheStoresText()
{
    const int first = storePerson(db.get(), QStringLiteral("Anna"), QStringLiteral("Berg"), adler);
    const int second = storePerson(db.get(), QStringLiteral("Anne"), QStringLiteral("Berg"), adler);
    // The trigger makes every delete from sportler fail with the text "noch gebraucht".
    QVERIFY(db->exec(QStringLiteral(
        "CREATE TRIGGER keep BEFORE DELETE ON sportler BEGIN SELECT RAISE(ABORT, 'noch gebraucht'); END;")));
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, second, false, 0);
    type(editor, "firstName", QStringLiteral("Anna"));
    prompter()->answerButton(QMessageBox::Ok);
    prompter()->answerButton(QMessageBox::Yes);
    // The join needs the delete and fails, so save() returns false with a critical message
    // carrying the store's own text.
    QVERIFY(!editor->save());
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QVERIFY(prompter()->last().text.startsWith(QStringLiteral("Die Sportler konnten nicht zusammengeführt werden:\n")));
    QVERIFY(prompter()->last().text.contains(QStringLiteral("noch gebraucht")));
    // The editor stays on the second person with the typed name and still counts as changed, and
    // both rows remain in the store.
    QCOMPARE(editor->currentID(), second);
    QCOMPARE(editor->record().firstName(), QStringLiteral("Anna"));
    QVERIFY(editor->isModified());
    Athlete stillThere;
    QVERIFY(db->getAthlete(stillThere, first));
    QVERIFY(db->getAthlete(stillThere, second));
}

void TestSportlerEdit::similarPersonIsAskedAbout()
{
    storePerson(db.get(), QStringLiteral("Hans-Peter"), QStringLiteral("Meier"), adler);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, 0, false, adler);
    // "Hans Meier" does not match "Hans-Peter Meier" exactly, but the test expects them reported
    // as very similar and asked about.
    typeAthlete(editor, QStringLiteral("Hans"), QStringLiteral("Meier"));
    child<QDateEdit>(editor, "birthday")->setDate(QDate(1990, 1, 1));
    // Answering No keeps them apart: the new person is inserted as a second row.
    prompter()->answerButton(QMessageBox::No);
    QVERIFY(editor->save());
    QVERIFY(!prompter()->asked.isEmpty());
    QCOMPARE(prompter()->asked.first().title, QStringLiteral("findSimilar"));
    QCOMPARE(prompter()->asked.first().text,
             QStringLiteral("Die Sportler <b>Hans Meier</b> und <b>Hans-Peter Meier</b> sind sehr ähnlich.<p>Handelt "
                            "es sich um den gleichen Sportler ?"));
    QCOMPARE(db->count("sportler"), 2);
}

void TestSportlerEdit::unchangedIdentitySkipsTheDuplicateSearch()
{
    storePerson(db.get(), QStringLiteral("Anna"), QStringLiteral("Berg"), adler);
    // A second person with the same names as a stored one.
    Athlete twin = validAthlete(QStringLiteral("Anna"), QStringLiteral("Berg"), adler);
    const int id = db->addAthlete(twin);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    // Only the city changes, and with the names unchanged no duplicate question comes up, although
    // a twin is stored.
    type(editor, "city", QStringLiteral("Irgendwo"));
    QVERIFY(editor->save());
    QVERIFY(prompter()->asked.isEmpty());
}

void TestSportlerEdit::failedInsertKeepsTheNewPerson()
{
    // lockWrites adds a trigger on sportler, lock_insert, that refuses inserts; the message then
    // contains "gesperrt".
    QVERIFY(fixtures::lockWrites(db.get(), QStringLiteral("sportler")));
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, 0, false, adler);
    typeAthlete(editor, QStringLiteral("Anna"), QStringLiteral("Berg"));
    // The spy proves that a failed insert announces no change to the person list.
    QSignalSpy changed(db.get(), &AddressDB::signalSportlerChanged);
    QVERIFY(!editor->save());
    // The editor keeps ID 0 and its typed data, so the same save can be tried again.
    QCOMPARE(editor->currentID(), 0);
    QVERIFY(editor->isModified());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QVERIFY(prompter()->last().text.contains(QStringLiteral("gesperrt")));

    // Once the file takes writes again, the same editor stores the person.
    QVERIFY(db->exec(QStringLiteral("DROP TRIGGER lock_insert;")));
    // The earlier error is cleared, and with no queued answers the retry must raise no question of
    // its own.
    prompter()->reset();
    QVERIFY(editor->save());
    QVERIFY(editor->currentID() > 0);
    QCOMPARE(db->count("sportler"), 1);
}

void TestSportlerEdit::failedUpdateShowsTheStoresText()
{
    const int id = storePerson(db.get(), QStringLiteral("Karl"), QStringLiteral("Kurz"), adler);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    type(editor, "city", QStringLiteral("Neustadt"));
    // The lock is set after opening, so the stored person loads normally and only the update
    // fails.
    QVERIFY(fixtures::lockWrites(db.get(), QStringLiteral("sportler")));
    QVERIFY(!editor->save());
    // The message starts with the name of the store call that failed, followed by the store's
    // text.
    QVERIFY(prompter()->last().text.startsWith(QStringLiteral("updateAthlete(): ")));
    QVERIFY(prompter()->last().text.contains(QStringLiteral("gesperrt")));
    QVERIFY(editor->isModified());
}

void TestSportlerEdit::changeElsewhereIsTakenOver()
{
    const int id = storePerson(db.get(), QStringLiteral("Karl"), QStringLiteral("Kurz"), adler);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    Athlete other;
    QVERIFY(db->getAthlete(other, id));
    other.setCity(QStringLiteral("Anderswo"));
    // A change written straight to the store, past the open editor.
    QVERIFY(db->updateAthlete(other));
    // The open editor of that person is told of the change, reloads the stored data and says so.
    QCOMPARE(prompter()->last().text, QStringLiteral("Sportlerdaten NEU aus der Datenbank übernommen !"));
    QCOMPARE(field(editor, "city")->text(), QStringLiteral("Anderswo"));
    // Another person's change is none of its business.
    prompter()->reset();
    // Storing a different person raises no message in this editor.
    storePerson(db.get(), QStringLiteral("Zora"), QStringLiteral("Zahn"), adler);
    QVERIFY(prompter()->asked.isEmpty());
}

void TestSportlerEdit::unfinishedLicenceCountsAsAChange()
{
    const int id = storePerson(db.get(), QStringLiteral("Karl"), QStringLiteral("Kurz"), adler);
    QPointer<SportlerEdit> editor = SportlerEdit::open(db.get(), 0, id, false, 0);
    // Three digits are an unfinished licence, yet they count as a change just as well.
    type(editor, "uciId", QStringLiteral("100"));
    QVERIFY(editor->isModified());
    // The close asks about unsaved changes; Abort keeps the window open, so the QPointer still
    // holds the editor.
    prompter()->answerButton(QMessageBox::Abort);
    editor->close();
    QVERIFY(editor);
    QCOMPARE(prompter()->asked.size(), 1);
}

void TestSportlerEdit::nextPersonKeepsTheClub()
{
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, 0, false, zebra);
    typeAthlete(editor, QStringLiteral("Anna"), QStringLiteral("Berg"));
    QVERIFY(editor->save());
    const int first = editor->currentID();
    // After a save nothing is unsaved, so the button clears the form at once with no question.
    child<QPushButton>(editor, "newPerson")->click();
    QVERIFY(prompter()->asked.isEmpty());
    QCOMPARE(editor->currentID(), 0);
    QCOMPARE(field(editor, "firstName")->text(), QString());
    // The cleared form keeps the club of the person before it.
    QCOMPARE(editor->record().clubId(), zebra);
    typeAthlete(editor, QStringLiteral("Bert"), QStringLiteral("Berg"));
    QVERIFY2(editor->save(), qPrintable(prompter()->last().text));
    // The second person gets a new ID above the first.
    QVERIFY(editor->currentID() > first);

    // Unsaved changes are settled first.
    type(editor, "city", QStringLiteral("X"));
    // The city change is unsaved, so the button asks first; Abort stops it, and the editor keeps
    // the person it shows.
    prompter()->answerButton(QMessageBox::Abort);
    child<QPushButton>(editor, "newPerson")->click();
    QVERIFY(editor->currentID() > first);
}

void TestSportlerEdit::importedRecordIsCheckedAtOnce()
{
    Athlete incomplete = validAthlete(QStringLiteral("Ida"), QStringLiteral("Import"), adler);
    incomplete.setUciId(QStringLiteral("12"));
    // openRecord takes a caller's record and runs the checks as soon as the editor opens, so the
    // two-digit licence is reported at once.
    SportlerEdit *editor = SportlerEdit::openRecord(db.get(), &incomplete);
    QCOMPARE(prompter()->last().text, QStringLiteral("Der Sportler hat keine gültige UCI-ID!<br>"));
    // A record handed in counts as changed, as it is not stored yet.
    QVERIFY(editor->isModified());

    prompter()->reset();
    Athlete complete = validAthlete(QStringLiteral("Ida"), QStringLiteral("Import"), adler);
    SportlerEdit *second = SportlerEdit::openRecord(db.get(), &complete);
    QVERIFY(prompter()->asked.isEmpty());
    // No ID yet, as the handed-in record has never been stored.
    QCOMPARE(complete.id(), 0);
    QVERIFY(second->save());
    // Saving writes the new ID back into the very object passed in, so that object has to stay
    // alive until the save.
    QCOMPARE(complete.id(), second->currentID());
    QVERIFY(complete.id() > 0);
}

void TestSportlerEdit::namesInQuestionsAreEscaped()
{
    // Names with HTML markup and an ampersand, which the rich-text questions have to show as text.
    storePerson(db.get(), QStringLiteral("<b>Anna</b>"), QStringLiteral("Berg & Tal"), adler);
    SportlerEdit *editor = SportlerEdit::open(db.get(), 0, 0, false, adler);
    typeAthlete(editor, QStringLiteral("<b>Anna"), QStringLiteral("Berg & Tal"));
    child<QDateEdit>(editor, "birthday")->setDate(QDate(1990, 1, 1));
    prompter()->answerButton(QMessageBox::No);
    // Whether this save succeeds does not matter; only the text of the first question is checked.
    editor->save();
    QVERIFY(!prompter()->asked.isEmpty());
    const QString text = prompter()->asked.first().text;
    // The typed name shows up escaped, with <, > and & as entities, so the question shows the
    // markup as text instead of rendering it.
    QVERIFY2(text.contains(QStringLiteral("&lt;b&gt;Anna Berg &amp; Tal")), qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("<b>Anna")));
}

// The class with Q_OBJECT is declared in this source file, so its moc output is included at the
// end.
TUMO_TEST_MAIN(TestSportlerEdit)
#include "tst_sportleredit.moc"
