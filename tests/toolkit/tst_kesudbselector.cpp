/*
 * Tests KesuDBSelector, a combo box over name/id entries with optional edit, save and remove
 * buttons, and PersonSelector, which fills such a selector with people from an AddressDB. Every
 * test builds a fresh window, and cleanup deletes it. init resets the shared ScriptedPrompter, so
 * the message boxes a test triggers are answered from a script and recorded instead of shown. The
 * Owner helper stands in for the code that stores entries: it hooks the selector's request
 * signals, logs each call and writes a scripted error back through the reference argument. The
 * tests then compare that call log and the recorded prompts with the rows of their data tables.
 */
#include "addressdb.h"
#include "kesubasetext.h"
#include "kesucombobox.h"
#include "kesudbselector.h"
#include "personselector.h"
#include "tumotest.h"

#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>

// QSignalSpy keeps signal arguments in QVariants, so entrySelected's pointer argument needs this
// declaration; initTestCase also registers the type at runtime.
Q_DECLARE_METATYPE(const KesuDBString *)

namespace {

// Three entries in name order with distinct ids. The tests choose them by id 3, 5 or 8 and expect
// "Halle" to be the entry with id 5.
const QList<KesuDBString> places{{QStringLiteral("Aula"), 3}, {QStringLiteral("Halle"), 5}, {QStringLiteral("Zelt"), 8}};

// Joins each item's text and its data as "text=data", so one list comparison checks both the shown
// name and the stored id. For example, the inserting row expects "=0", which means the empty first
// item carries id 0.
QStringList itemTexts(const QComboBox *combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i) + QLatin1Char('=') + combo->itemData(i).toString();
    return texts;
}

// The owner of a selector that stores entries: it records what it was asked to do and
// answers with the error texts the test gives it.
class Owner : public QObject
{
public:
    // Both objects live in the test thread, so the default connection is direct. Each lambda
    // therefore writes its reference argument before the emit returns, and the selector sees the
    // answer at once.
    explicit Owner(KesuDBSelector *selector)
    {
        connect(selector, &KesuDBSelector::checkEntryValid, this, [this](QString &err) {
            calls << QStringLiteral("valid");
            err = validError;
        });
        // The owner fills this text with other unsaved changes. The save test passes "<br>Adresse"
        // and expects it at the start of the overwrite question.
        connect(selector, &KesuDBSelector::checkEntryChanged, this, [this](QString &text) {
            calls << QStringLiteral("changed");
            text = changeText;
        });
        connect(selector, &KesuDBSelector::updateCurrentEntry, this, [this](QString &err) {
            calls << QStringLiteral("update");
            err = updateError;
        });
        connect(selector, &KesuDBSelector::insertCurrentEntry, this, [this](QString &err) {
            calls << QStringLiteral("insert");
            err = insertError;
        });
        connect(selector, &KesuDBSelector::removeCurrentEntry, this, [this](QString &err) {
            calls << QStringLiteral("remove");
            err = removeError;
        });
    }
    // Tags in the order the signals arrived, compared whole against a data table's calls column.
    QStringList calls;
    // Answers handed back on each call. They start empty, which the save rows use for "no
    // objection".
    QString validError, changeText, updateError, insertError, removeError;
};

} // namespace

class TestKesuDBSelector : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<const KesuDBString *>(); }
    void init();
    void cleanup();

    void fillingShowsTheEntries_data();
    void fillingShowsTheEntries();
    void refillingSelectsTheShownNameAgain();
    void userChoiceIsReported();
    void selectingByIdAndText();
    void unknownTextIsKeptInAnInsertingSelector();
    void sourceListIsCopied();
    void widthAndLength();
    void removeAsksTheOwner_data();
    void removeAsksTheOwner();
    void saveFollowsTheOwnersAnswers_data();
    void saveFollowsTheOwnersAnswers();
    void personSelectorListsRoles_data();
    void personSelectorListsRoles();
    void personSelectorRefillsOnNameChanges();
    void personSelectorKeepsTheChosenPersonWhenRefilled_data();
    void personSelectorKeepsTheChosenPersonWhenRefilled();
    void personSelectorOrdersFamilyNamesAsGermanReadersDo();

private:
    // Parent of the selector and its buttons. Deleting it in cleanup removes them all, which is
    // why selector is only nulled there.
    QWidget *window = nullptr;
    KesuDBSelector *selector = nullptr;
    // buttons is a set of KesuDBSelector button flags. inserting switches the combo box to
    // InsertAtTop. A width of -1 asks for no fixed width.
    void makeSelector(int buttons, bool inserting, int width = -1);
};

void TestKesuDBSelector::init()
{
    // The prompter outlives single tests, so scripted answers and recorded prompts from the
    // previous test must not leak in.
    ScriptedPrompter::current()->reset();
}

void TestKesuDBSelector::cleanup()
{
    delete window;
    window = nullptr;
    selector = nullptr;
}

void TestKesuDBSelector::makeSelector(int buttons, bool inserting, int width)
{
    // The tests expect every prompt to carry this title, "Orte", which shows that prompts are
    // titled from the selector's window.
    window = new QWidget;
    window->setWindowTitle(QStringLiteral("Orte"));
    QVBoxLayout *layout = new QVBoxLayout(window);
    selector = new KesuDBSelector(window, buttons, width);
    if (inserting)
        selector->comboBox()->setInsertPolicy(QComboBox::InsertAtTop);
    layout->addWidget(selector);
    // Gives the window a second widget next to the selector.
    layout->addWidget(new QLineEdit(window));
    window->show();
    // Key clicks and widget widths are only meaningful once the window is really shown.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestKesuDBSelector::fillingShowsTheEntries_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("non-inserting") << false << QStringList{"Aula=3", "Halle=5", "Zelt=8"};
    QTest::newRow("inserting: empty first entry") << true << QStringList{"=0", "Aula=3", "Halle=5", "Zelt=8"};
}

void TestKesuDBSelector::fillingShowsTheEntries()
{
    QFETCH(bool, inserting);
    QFETCH(QStringList, items);
    makeSelector(0, inserting);
    // The spy is made before setList, to check that filling itself emits idSelected.
    QSignalSpy ids(selector, &KesuDBSelector::idSelected);
    selector->setList(places);
    QCOMPARE(itemTexts(selector->comboBox()), items);
    QCOMPARE(selector->list().size(), items.size());
    // The first entry is reported, also to receivers connected before the filling.
    QCOMPARE(ids.size(), 1);
    // Without insertion the first entry is Aula with id 3. With insertion it is the empty entry
    // with id 0.
    QCOMPARE(ids.at(0).at(0).toInt(), inserting ? 0 : 3);
    QCOMPARE(selector->currentID(), inserting ? 0 : 3);
    QVERIFY(!selector->comboBox()->isEditable());
}

void TestKesuDBSelector::refillingSelectsTheShownNameAgain()
{
    makeSelector(0, false);
    selector->setList(places);
    selector->setCurrentID(5);
    QSignalSpy entries(selector, &KesuDBSelector::entrySelected);
    QSignalSpy ids(selector, &KesuDBSelector::idSelected);

    // In the new order Halle sits at index 2, not 1. The test expects the selection to follow the
    // name, so id 5 stays chosen and is reported once.
    selector->setList({{QStringLiteral("Arena"), 1}, {QStringLiteral("Zelt"), 8}, {QStringLiteral("Halle"), 5}});
    QCOMPARE(selector->currentName(), QStringLiteral("Halle"));
    QCOMPARE(selector->currentID(), 5);
    QCOMPARE(ids.size(), 1);
    QCOMPARE(ids.at(0).at(0).toInt(), 5);
    QCOMPARE(entries.at(0).at(0).value<const KesuDBString *>()->name, QStringLiteral("Halle"));

    // A name that is gone: the first entry is reported.
    selector->setList({{QStringLiteral("Arena"), 1}});
    // Halle is no longer in the list, so the only entry, Arena with id 1, is reported.
    QCOMPARE(ids.last().at(0).toInt(), 1);

    // An empty list reports nothing chosen.
    selector->setList({});
    QCOMPARE(ids.last().at(0).toInt(), 0);
    // With no entries, entrySelected carries a null pointer, and the id and name are 0 and empty.
    QCOMPARE(entries.last().at(0).value<const KesuDBString *>(), nullptr);
    QCOMPARE(selector->currentID(), 0);
    QCOMPARE(selector->currentName(), QString());
}

void TestKesuDBSelector::userChoiceIsReported()
{
    makeSelector(0, false);
    selector->setList(places);
    QSignalSpy ids(selector, &KesuDBSelector::idSelected);
    selector->comboBox()->setFocus();
    // From index 0 (Aula), Down moves to index 1 (Halle), so id 5 is reported and the text becomes
    // Halle.
    QTest::keyClick(selector->comboBox(), Qt::Key_Down);
    QCOMPARE(ids.size(), 1);
    QCOMPARE(ids.at(0).at(0).toInt(), 5);
    QCOMPARE(selector->text(), QStringLiteral("Halle"));
}

void TestKesuDBSelector::selectingByIdAndText()
{
    makeSelector(0, false);
    selector->setList(places);
    selector->setCurrentID(8);
    QSignalSpy ids(selector, &KesuDBSelector::idSelected);

    // An id that is not in the list changes nothing and emits nothing.
    selector->setCurrentID(99);
    QCOMPARE(ids.size(), 0);
    QCOMPARE(selector->currentID(), 8);

    selector->setCurrentID(8);  // reported again, even though nothing changes
    QCOMPARE(ids.size(), 1);

    selector->setCurrentText(QStringLiteral("Aula"), false);
    QCOMPARE(ids.last().at(0).toInt(), 3);
    QCOMPARE(ids.size(), 2);
    selector->setCurrentText(QStringLiteral("aula"), false);  // case counts: item 0 is reported
    QCOMPARE(ids.size(), 3);
    QCOMPARE(ids.last().at(0).toInt(), 3);

    // An empty name selects nothing new but reports item 0.
    selector->setCurrentID(8);
    selector->setCurrentText(QString(), true);
    QCOMPARE(ids.last().at(0).toInt(), 3);
    QCOMPARE(selector->currentID(), 8);
}

void TestKesuDBSelector::unknownTextIsKeptInAnInsertingSelector()
{
    makeSelector(0, true);
    // Only an editable box can show a text that no item holds.
    selector->comboBox()->setEditable(true);
    selector->setList(places);
    // Turnhalle is not in the list. The test expects it to be written into item 0, the empty
    // entry, rather than added as a new item, so the current id stays 0.
    selector->setCurrentText(QStringLiteral("Turnhalle"), true);
    QCOMPARE(selector->comboBox()->currentIndex(), 0);
    QCOMPARE(selector->comboBox()->itemText(0), QStringLiteral("Turnhalle"));
    QCOMPARE(selector->comboBox()->currentText(), QStringLiteral("Turnhalle"));
    QCOMPARE(selector->text(), QStringLiteral("Turnhalle"));
    QCOMPARE(selector->currentID(), 0);
}

void TestKesuDBSelector::sourceListIsCopied()
{
    makeSelector(0, false);
    KesuDBString a(QStringLiteral("Aula"), 3), b(QStringLiteral("Halle"), 5);
    QList<KesuDBString *> source{&a, &b};
    // With no source set, reload leaves the box empty instead of failing.
    selector->reload();  // no source yet: nothing
    QCOMPARE(selector->comboBox()->count(), 0);
    selector->setSource(&source);
    QCOMPARE(itemTexts(selector->comboBox()), (QStringList{"Aula=3", "Halle=5"}));
    b.name = QStringLiteral("Sporthalle");
    // The source holds pointers, and reload reads the names again through them, so the renamed
    // entry shows up with its id kept.
    selector->reload();
    QCOMPARE(itemTexts(selector->comboBox()), (QStringList{"Aula=3", "Sporthalle=5"}));
}

void TestKesuDBSelector::widthAndLength()
{
    makeSelector(KesuDBSelector::SaveButton | KesuDBSelector::RemoveButton, false, 300);
    QPushButton *save = selector->findChild<QPushButton *>(QStringLiteral("saveButton"));
    QPushButton *remove = selector->findChild<QPushButton *>(QStringLiteral("removeButton"));
    // With a fixed width, the box gets what the two buttons leave over.
    QCOMPARE(selector->comboBox()->width(), 300 - save->width() - remove->width());
    QVERIFY(!save->toolTip().isEmpty());
    QCOMPARE(save->focusPolicy(), Qt::NoFocus);
    delete window;

    makeSelector(KesuDBSelector::SaveButton, false, 10);
    // A width of 10 cannot hold the button, and the box is expected to stay 50 pixels wide.
    QCOMPARE(selector->comboBox()->width(), 50);
    delete window;

    makeSelector(0, false, -1);
    // Without a given width, the box still has a minimum width of at least 200.
    QVERIFY(selector->comboBox()->minimumWidth() >= 200);
    selector->setList(places);
    selector->setEditEnabled(true);  // without an edit toggle the box itself becomes editable
    QVERIFY(selector->comboBox()->isEditable());
    selector->setMaxLength(4);
    // Nine characters are typed, but at most four may remain.
    QTest::keyClicks(selector->comboBox()->lineEdit(), QStringLiteral("Turnhalle"));
    QVERIFY(selector->comboBox()->lineEdit()->text().size() <= 4);
    selector->setMaxLength(-1);
    // Passing -1 brings back QLineEdit's default maximum length of 32767.
    QCOMPARE(selector->comboBox()->lineEdit()->maxLength(), 32767);
    selector->setEditEnabled(false);
    QVERIFY(!selector->comboBox()->isEditable());
}

void TestKesuDBSelector::removeAsksTheOwner_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("prompts");

    // The expected question is the delete text, filled with the name of the chosen entry.
    const QString ask = kesuBaseText(KesuTextDeleteEntry).arg(QStringLiteral("Halle"));
    // An answer of 0 scripts no reply. The empty entry of an inserting selector gets only a
    // notice, and the owner is not called.
    QTest::newRow("not stored yet") << true << 0 << 0 << QString() << QStringList()
                                    << QStringList{"Der Eintrag befindet sich noch nicht in der Datenbank"};
    QTest::newRow("no") << false << 5 << int(QMessageBox::No) << QString() << QStringList() << QStringList{ask};
    QTest::newRow("yes") << false << 5 << int(QMessageBox::Yes) << QString() << QStringList{"remove"} << QStringList{ask};
    // A failure reported by the owner is shown as a second prompt, after the question.
    QTest::newRow("yes, owner fails") << false << 5 << int(QMessageBox::Yes) << QStringLiteral("Ort wird verwendet")
                                      << QStringList{"remove"} << QStringList{ask, "Ort wird verwendet"};
}

void TestKesuDBSelector::removeAsksTheOwner()
{
    QFETCH(bool, inserting);
    QFETCH(int, id);
    QFETCH(int, answer);
    QFETCH(QString, error);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, prompts);

    makeSelector(KesuDBSelector::RemoveButton, inserting);
    Owner owner(selector);
    owner.removeError = error;
    selector->setList(places);
    selector->setCurrentID(id);
    QPushButton *remove = selector->findChild<QPushButton *>(QStringLiteral("removeButton"));
    // The remove button is off for the empty entry. Calling the slot directly checks that it only
    // shows the notice.
    if (id == 0) {
        // The empty entry cannot be removed; the slot only tells so.
        QVERIFY(!remove->isEnabled());
        selector->remove();
    } else {
        QVERIFY(remove->isEnabled());
        // The reply is queued before the click, because the click is what asks the question.
        if (answer)
            ScriptedPrompter::current()->answerButton(QMessageBox::StandardButton(answer));
        QTest::mouseClick(remove, Qt::LeftButton);
    }

    QCOMPARE(owner.calls, calls);
    QStringList asked;
    for (const PromptRecord &record : ScriptedPrompter::current()->asked) {
        asked << record.text;
        QCOMPARE(record.title, QStringLiteral("Orte"));
    }
    QCOMPARE(asked, prompts);
    if (id != 0)
        QCOMPARE(ScriptedPrompter::current()->asked.at(0).buttons, (QStringList{"Yes", "No"}));
    // A removal leaves the item count unchanged.
    QCOMPARE(selector->comboBox()->count(), places.size() + (inserting ? 1 : 0));  // the owner refills, not the selector
}

void TestKesuDBSelector::saveFollowsTheOwnersAnswers_data()
{
    QTest::addColumn<bool>("inserting");
    QTest::addColumn<int>("id");           // the entry chosen before editing
    QTest::addColumn<QString>("typed");    // "=" keeps the name
    QTest::addColumn<QStringList>("owner"); // valid error, change text, update error
    QTest::addColumn<int>("choice");        // answer to the overwrite question
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("prompts");
    QTest::addColumn<QString>("itemText");

    // Ending that the tests expect on every overwrite question.
    const QString what = QStringLiteral("<br><br>Was wollen Sie tun?");
    // A choice of -1 scripts no reply, so any choice question in such a row would fail the check
    // for unused answers. checkEntryChanged is asked only when the name is kept.
    QTest::newRow("unchanged, nothing else") << false << 5 << "=" << QStringList{"", "", ""} << -1
                                             << QStringList{"valid", "changed"} << QStringList() << "Halle";
    // With the name kept but other changes reported, those changes become the question. Choice 0
    // (overwrite) leads to update.
    QTest::newRow("unchanged, other changes, overwrite")
        << false << 5 << "=" << QStringList{"", "<br>Adresse", ""} << 0 << QStringList{"valid", "changed", "update"}
        << QStringList{"<br>Adresse" + what} << "Halle";
    // A rename that the owner accepts is updated without any question, and the item shows the new
    // name.
    QTest::newRow("rename, owner silent") << false << 5 << "Sporthalle" << QStringList{"", "", ""} << -1
                                          << QStringList{"valid", "update"} << QStringList() << "Sporthalle";
    // The owner's update error opens the question. Choice 1 is cancel here, because a
    // non-inserting selector offers only overwrite and cancel, and the item keeps the old name.
    QTest::newRow("rename, owner objects, cancel")
        << false << 5 << "Sporthalle" << QStringList{"", "", "Name vergeben"} << 1 << QStringList{"valid", "update"}
        << QStringList{"Name vergeben" + what} << "Halle";
    // An inserting selector offers overwrite, new and cancel. Choice 1 creates a new entry, so the
    // chosen item keeps the name Halle. The typed name appears HTML-escaped in the question.
    QTest::newRow("inserting rename, new entry")
        << true << 5 << "Sport<halle>" << QStringList{"", "", ""} << 1 << QStringList{"valid", "insert"}
        << QStringList{"<html>Sie haben den Eintrag<br><b>Halle</b> geändert in <b>Sport&lt;halle&gt;</b>." + what}
        << "Halle";
    // Choice 0 overwrites. The owner's update error then follows as a second prompt.
    QTest::newRow("inserting rename, overwrite fails")
        << true << 5 << "Sporthalle" << QStringList{"", "", "gesperrt"} << 0 << QStringList{"valid", "update"}
        << QStringList{"<html>Sie haben den Eintrag<br><b>Halle</b> geändert in <b>Sporthalle</b>." + what, "gesperrt"}
        << "Halle";
    // Choice 2 cancels after the validity check, so no update or insert is made.
    QTest::newRow("inserting rename, cancel") << true << 5 << "Sporthalle" << QStringList{"", "", ""} << 2
                                              << QStringList{"valid"}
                                              << QStringList{"<html>Sie haben den Eintrag<br><b>Halle</b> geändert in "
                                                             "<b>Sporthalle</b>." + what}
                                              << "Halle";
    // The empty entry of an inserting selector is inserted at once, without a question.
    QTest::newRow("new entry is inserted without asking") << true << 0 << "Turnhalle" << QStringList{"", "", ""} << -1
                                                          << QStringList{"valid", "insert"} << QStringList() << "Turnhalle";
    // A validity error is shown, and nothing else is called.
    QTest::newRow("invalid") << false << 5 << "Sporthalle" << QStringList{"Kein Ort", "", ""} << -1
                             << QStringList{"valid"} << QStringList{"Kein Ort"} << "Halle";
    // An empty name is refused before the owner is asked at all.
    QTest::newRow("empty") << false << 5 << "" << QStringList{"", "", ""} << -1 << QStringList()
                           << QStringList{"Ein leerer Eintrag kann nicht gespeichert werden!"} << "Halle";
}

void TestKesuDBSelector::saveFollowsTheOwnersAnswers()
{
    QFETCH(bool, inserting);
    QFETCH(int, id);
    QFETCH(QString, typed);
    QFETCH(QStringList, owner);
    QFETCH(int, choice);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, prompts);
    QFETCH(QString, itemText);

    // The edit toggle only exists when EditToggle is among the buttons.
    makeSelector(KesuDBSelector::EditToggle | KesuDBSelector::SaveButton | KesuDBSelector::RemoveButton, inserting);
    Owner receiver(selector);
    receiver.validError = owner.at(0);
    receiver.changeText = owner.at(1);
    receiver.updateError = owner.at(2);
    selector->setList(places);
    selector->setEditEnabled(true);
    selector->setCurrentID(id);
    // The choice is queued before editing starts, because the save at the second click asks it.
    if (choice >= 0)
        ScriptedPrompter::current()->answerChoice(choice);

    // The user switches editing on, types the name and switches editing off again,
    // which saves.
    QPushButton *edit = selector->findChild<QPushButton *>(QStringLiteral("editButton"));
    QVERIFY(edit->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(selector->comboBox()->isEditable());
    QLineEdit *line = selector->comboBox()->lineEdit();
    // The "=" marker leaves the shown name untouched.
    if (typed != QLatin1String("=")) {
        line->selectAll();
        QTest::keyClick(line, Qt::Key_Backspace);
        QTest::keyClicks(line, typed);
    }
    // Switching editing off again is what triggers the save checked below.
    QTest::mouseClick(edit, Qt::LeftButton);
    QVERIFY(!selector->comboBox()->isEditable());

    QCOMPARE(receiver.calls, calls);
    QStringList asked;
    for (const PromptRecord &record : ScriptedPrompter::current()->asked) {
        asked << record.text;
        QCOMPARE(record.title, QStringLiteral("Orte"));
        if (record.kind == QLatin1String("choice"))
            QCOMPARE(record.buttons, inserting ? (QStringList{"überschreiben", "neu anlegen", kesuBaseText(KesuTextCancel)})
                                               : (QStringList{"überschreiben", kesuBaseText(KesuTextCancel)}));
    }
    QCOMPARE(asked, prompts);
    // Every queued choice must have been used, so a row that expects a question really got one.
    QCOMPARE(ScriptedPrompter::current()->pendingAnswers(), 0);
    // Item text is checked only for rows that started from a stored entry.
    if (id != 0)
        QCOMPARE(selector->comboBox()->itemText(selector->comboBox()->currentIndex()), itemText);

    // The save button does the same without the toggle.
    receiver.calls.clear();
    ScriptedPrompter::current()->reset();
    // Aula is chosen, and only the first call is checked: the validity question comes first.
    selector->setCurrentID(3);
    QTest::mouseClick(selector->findChild<QPushButton *>(QStringLiteral("saveButton")), Qt::LeftButton);
    QCOMPARE(receiver.calls.value(0), QStringLiteral("valid"));
}

void TestKesuDBSelector::personSelectorListsRoles_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("contacts");

    // Each expected list begins with the empty entry. The row names give the roles that each mode
    // lists.
    QTest::newRow("athletes") << 1 << QStringList{"", "Anna Alt", "Max Multi"} << false;
    QTest::newRow("commissaires") << 2 << QStringList{"", "Carl Clausen"} << false;
    QTest::newRow("athletes and commissaires") << 3 << QStringList{"", "Anna Alt", "Max Multi", "Carl Clausen"} << false;
    // Listing responsible persons also appends the contact of a club that has an email address;
    // the contacts column marks these rows.
    QTest::newRow("responsible persons") << 4 << QStringList{"", "Max Multi", "Rita Roth", "Fritz Fach"} << true;
    QTest::newRow("everybody") << 7
                               << QStringList{"", "Anna Alt", "Carl Clausen", "Max Multi", "Rita Roth", "Fritz Fach"}
                               << true;
}

void TestKesuDBSelector::personSelectorListsRoles()
{
    QFETCH(int, mode);
    QFETCH(QStringList, names);
    QFETCH(bool, contacts);

    // Deleting the file first gives every row an empty database.
    QFile::remove(QStringLiteral("persons.ldb"));
    AddressDB db;
    QVERIFY(db.open(QStringLiteral("persons.ldb")));
    Club withMail;
    withMail.setName(QStringLiteral("RV Post"));
    withMail.contact().setFullName(QStringLiteral("Fritz Fach"));
    withMail.contact().setEmail(QStringLiteral("fach@example.org"));
    // Only this club's contact is expected in any list. The club without an email address never
    // contributes its contact.
    const int mailClub = db.addVerein(withMail);
    Club withoutMail;
    withoutMail.setName(QStringLiteral("RV Stumm"));
    withoutMail.contact().setFullName(QStringLiteral("Stefan Stumm"));
    QVERIFY(db.addVerein(withoutMail) > 0);
    // The second person has both the athlete and the responsible bit, so they appear in both kinds
    // of list.
    const QList<QPair<QString, int>> persons{{"Rita Roth", Athlete::RoleResponsible},
                                             {"Max Multi", Athlete::RoleAthlete | Athlete::RoleResponsible},
                                             {"Carl Clausen", Athlete::RoleCommissaire},
                                             {"Anna Alt", Athlete::RoleAthlete}};
    for (const auto &p : persons) {
        Athlete person;
        person.setFullName(p.first);
        person.setClubId(mailClub);
        person.setAttributeBits(p.second);
        QVERIFY(db.addAthlete(person) > 0);
    }

    window = new QWidget;
    PersonSelector people(window, &db, mode);
    QStringList shown;
    for (const KesuDBString &entry : people.list())
        shown << entry.name;
    QCOMPARE(shown, names);
    // A club contact is expected to carry the negated club id instead of a person id, and to come
    // last.
    QCOMPARE(people.list().last().id < 0, contacts);
    if (contacts)
        QCOMPARE(people.list().last().id, -mailClub);
    // Person selectors are editable but never insert typed names, and their completer ignores
    // case.
    QVERIFY(people.comboBox()->isEditable());
    QCOMPARE(people.comboBox()->insertPolicy(), QComboBox::NoInsert);
    QVERIFY(people.comboBox()->completer());
    QCOMPARE(people.comboBox()->completer()->caseSensitivity(), Qt::CaseInsensitive);

    // Choosing by ID reports the person.
    QSignalSpy ids(&people, &KesuDBSelector::idSelected);
    // Index 1 is the first real person after the empty entry.
    people.setCurrentID(people.list().at(1).id);
    QCOMPARE(ids.size(), 1);
    QCOMPARE(people.currentName(), names.at(1));
}

void TestKesuDBSelector::personSelectorRefillsOnNameChanges()
{
    QFile::remove(QStringLiteral("names.ldb"));
    AddressDB db;
    QVERIFY(db.open(QStringLiteral("names.ldb")));
    window = new QWidget;
    PersonSelector people(window, &db, PersonSelector::Athletes);
    // Even an empty database gives one entry: the empty one.
    QCOMPARE(people.list().size(), 1);

    Athlete person;
    person.setFullName(QStringLiteral("Nina Neu"));
    person.setAttributeBits(Athlete::RoleAthlete);
    QVERIFY(db.addAthlete(person) > 0);
    // The selector follows the names table; a write there refills it.
    NameEntry name(QStringLiteral("Neu"), 0);
    // Adding the athlete alone is not checked to refill the selector. The write to the names table
    // is what brings the new person in, and the completer model too.
    QVERIFY(db.addName(name) > 0);
    QCOMPARE(people.list().size(), 2);
    QCOMPARE(people.list().at(1).name, QStringLiteral("Nina Neu"));
    QCOMPARE(people.comboBox()->completer()->model()->rowCount(), 2);

    // Removing the name also refills, and since the athlete remains, the size stays 2.
    QVERIFY(db.removeName(name.id()));
    QCOMPARE(people.list().size(), 2);
}

void TestKesuDBSelector::personSelectorKeepsTheChosenPersonWhenRefilled_data()
{
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("renamed");

    // The persons are two namesakes "Max Müller" and "Rita Roth", in that order.
    QTest::newRow("second of two namesakes") << 1 << QString();
    QTest::newRow("second namesake, renamed") << 1 << QStringLiteral("Max Zander");
    QTest::newRow("renamed") << 2 << QStringLiteral("Rita Rot");
}

// The competition editor takes every choice the selector reports as the competition's
// responsible person: a refill must not hand it a namesake or nobody instead.
void TestKesuDBSelector::personSelectorKeepsTheChosenPersonWhenRefilled()
{
    QFETCH(int, chosen);
    QFETCH(QString, renamed);

    QFile::remove(QStringLiteral("chosen.ldb"));
    AddressDB db;
    QVERIFY(db.open(QStringLiteral("chosen.ldb")));
    QList<int> ids;
    for (const char *name : {"Max Müller", "Max Müller", "Rita Roth"}) {
        Athlete person;
        person.setFullName(QString::fromUtf8(name));
        person.setAttributeBits(Athlete::RoleResponsible);
        // The ids follow insertion order, so chosen 1 is the second of the namesakes.
        ids << db.addAthlete(person);
        QVERIFY(ids.last() > 0);
    }
    window = new QWidget;
    PersonSelector people(window, &db, PersonSelector::Responsibles);
    const int id = ids.at(chosen);
    people.setCurrentID(id);
    QCOMPARE(people.currentID(), id);

    Athlete person;
    QVERIFY(db.getAthlete(person, id));
    if (!renamed.isEmpty()) {
        person.setFullName(renamed);
        QVERIFY(db.updateAthlete(person));
    }
    // The spy starts after the choice, so it counts only what the refill reports.
    QSignalSpy reported(&people, &KesuDBSelector::idSelected);
    // A write to the names table is what refills the selector.
    NameEntry name(QStringLiteral("Müller"), 0);
    QVERIFY(db.addName(name) > 0);

    // The refill must keep the same id even when a namesake exists or the name has changed, show
    // the current name, and report exactly once.
    QCOMPARE(people.currentID(), id);
    QCOMPARE(people.currentName(), person.name());
    QCOMPARE(people.comboBox()->currentText(), person.name());
    QCOMPARE(reported.size(), 1);
    QCOMPARE(reported.at(0).at(0).toInt(), id);
}

void TestKesuDBSelector::personSelectorOrdersFamilyNamesAsGermanReadersDo()
{
    QFile::remove(QStringLiteral("order.ldb"));
    AddressDB db;
    QVERIFY(db.open(QStringLiteral("order.ldb")));
    // The names are added out of order, so the order shown can only come from the selector's
    // sorting.
    for (const char *name : {"Ümit Özdemir", "Jens Weiß", "Zoë Çelik", "Anna Özdemir", "Otto Ort", "Jana Weis"}) {
        Athlete person;
        person.setFullName(QString::fromUtf8(name));
        person.setAttributeBits(Athlete::RoleAthlete);
        QVERIFY(db.addAthlete(person) > 0);
    }
    window = new QWidget;
    PersonSelector people(window, &db, PersonSelector::Athletes);
    QStringList shown;
    for (const KesuDBString &entry : people.list())
        shown << entry.name;
    // By family name, an umlaut beside its letter and ß as ss; then by first name.
    QCOMPARE(shown, (QStringList{"", "Zoë Çelik", "Otto Ort", "Anna Özdemir", "Ümit Özdemir", "Jana Weis", "Jens Weiß"}));
}

TUMO_TEST_MAIN(TestKesuDBSelector)
#include "tst_kesudbselector.moc"
