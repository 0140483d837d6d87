/*
 * Tests WettkampfEdit, the box that chooses, edits, saves and removes competitions in an
 * AddressDB, and the WettkampfDialog built around it. Each test gets a fresh database from freshDb
 * holding two events: cup, dated after the clock's day, and old, dated before it. One FakeClock
 * set to 1 May 2026 10:00 lives for the whole run, so every "today" the tests expect is that day.
 * Questions the box asks go to the prompter from ScriptedPrompter::current(), which the tests
 * script with answers beforehand and read back afterwards. The web lookup is swapped through the
 * static setLookupFactory for FakeLookup, which records searches and lets a test emit a found
 * event.
 */
#include "kesucombobox.h"
#include "kesudbselector.h"
#include "masterdatafixtures.h"
#include "tumotest.h"
#include "wettkampfdialog.h"
#include "wettkampfedit.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace masterdata;

namespace {

// Every test reaches the prompter through this. init resets it, so its asked list holds only the
// current test's questions.
ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// The web lookup as the box sees it: it remembers what it was asked and hands an event back.
class FakeLookup : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    // Each search call appends one entry [from, to, kind], so a test can count the searches and
    // check the date range of each.
    QList<QList<QVariant>> searches;

public slots:
    void search(const QDate &from, const QDate &to, int kind) { searches.append({from, to, kind}); }

signals:
    // A test emits this to hand an event to the box as if it had been picked from the results.
    void WettkampfSelected(const Competition &wettkampf);
};

// Counts calls of the lookup factory across the whole run; the lookup test sets it back to 0
// before building its box.
int lookupsMade = 0;

} // namespace

class TestWettkampfEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newBoxShowsTodayAndListsEveryEvent();
    void storedPastDateIsShownAsStored();
    void typedNameIsSavedAtOnce();
    void changedPlaceAsks_data();
    void changedPlaceAsks();
    void unchangedEventIsNotWritten();
    void textsAreLimitedAndSimplified();
    void lookupSearchesAroundTheDateAndFillsTheFields();
    void removeDeletesTheChosenEvent();
    void dialogSavesAndKeepsTheId();
    void storedEventIsTakenAsStored_data();
    void storedEventIsTakenAsStored();

private:
    // Stores a competition with a fixed organiser directly through the database, bypassing any
    // box, and returns the ID that addCompetition gives it.
    int addEvent(const QString &name, const QDate &date, const QString &place)
    {
        Competition event;
        event.name = name;
        event.date = date;
        event.place = place;
        event.organiser = QStringLiteral("RV Adler");
        return db->addCompetition(event);
    }

    FakeClock *clock = nullptr;
    // init replaces it with a fresh database and cleanup resets it, so each test starts with
    // exactly the two events of init.
    DbPointer db;
    int cup = 0;
    int old = 0;
};

void TestWettkampfEdit::initTestCase()
{
    // Kept until cleanupTestCase; its day is the date a new box shows and the lowest date it
    // offers.
    clock = new FakeClock(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    // The factory is static, so it is set once here for every box of the run; each call counts
    // itself before building a FakeLookup for the given parent.
    WettkampfEdit::setLookupFactory([](QWidget *parent) {
        ++lookupsMade;
        return new FakeLookup(parent);
    });
}

void TestWettkampfEdit::cleanupTestCase()
{
    // Cleared again at the end of the run, before the clock is deleted.
    WettkampfEdit::setLookupFactory(nullptr);
    delete clock;
}

void TestWettkampfEdit::init()
{
    prompter()->reset();
    db = freshDb();
    QVERIFY(db);
    // cup lies after the clock's day and old before it; the chooser checks below rely on this
    // order of adding.
    cup = addEvent(QStringLiteral("Adler-Pokal"), QDate(2026, 6, 13), QStringLiteral("Halle"));
    old = addEvent(QStringLiteral("Wintercup"), QDate(2026, 2, 7), QStringLiteral("Gera"));
}

void TestWettkampfEdit::cleanup()
{
    db.reset();
}

void TestWettkampfEdit::newBoxShowsTodayAndListsEveryEvent()
{
    WettkampfEdit box(nullptr, db.get(), true, false);
    QCOMPARE(box.title(), QStringLiteral("Wettbewerb"));
    // A new box starts at the clock's day, not at any stored event's date.
    QCOMPARE(box.dateField()->date(), QDate(2026, 5, 1));
    QCOMPARE(box.dateField()->displayFormat(), QStringLiteral("dd.MM.yyyy"));
    // ID 0 means that no stored event is chosen.
    QCOMPARE(box.currentID(), 0);
    QVERIFY(box.placeField()->text().isEmpty());
    // Two stored events give three entries: the tests expect cup at index 1 and old at index 2,
    // and index 0 is neither of them.
    QCOMPARE(box.chooser()->list().size(), 3);
    QCOMPARE(box.chooser()->list().at(1).name, QStringLiteral("Adler-Pokal"));
    QCOMPARE(box.chooser()->list().at(2).id, old);
    QVERIFY(box.lookupButton()->isEnabled());
    QVERIFY(box.findChild<QPushButton *>(QStringLiteral("saveEvent")));
}

void TestWettkampfEdit::storedPastDateIsShownAsStored()
{
    WettkampfEdit box(nullptr, db.get(), true, false);
    // old lies before today, yet the date field shows it. A QDateEdit cannot hold a date below its
    // minimum, so choosing old must have lowered that bound.
    box.setCurrentID(old);
    QCOMPARE(box.dateField()->date(), QDate(2026, 2, 7));
    QCOMPARE(box.competition().date, QDate(2026, 2, 7));
    QCOMPARE(box.placeField()->text(), QStringLiteral("Gera"));
    // Saving it again asks nothing and writes nothing: the date stays as stored.
    box.save();
    QVERIFY(prompter()->asked.isEmpty());
    Competition stored;
    QVERIFY(db->getCompetition(stored, old));
    QCOMPARE(stored.date, QDate(2026, 2, 7));
    // Choosing a future event again starts at today at the earliest.
    box.setCurrentID(cup);
    // Once cup is chosen the bound is back at today, so the lower bound set for old does not carry
    // over to a future event.
    QCOMPARE(box.dateField()->minimumDate(), QDate(2026, 5, 1));
}

void TestWettkampfEdit::typedNameIsSavedAtOnce()
{
    WettkampfEdit box(nullptr, db.get(), true, false);
    // The typed name matches no stored event, so save must create one.
    box.chooser()->comboBox()->setEditText(QStringLiteral("Frühjahrsturnier"));
    box.placeField()->setText(QStringLiteral("Jena"));
    box.dateField()->setDate(QDate(2026, 5, 23));
    // The button is found by its object name; clicking it stores the new event at once, without
    // asking a question.
    box.findChild<QPushButton *>(QStringLiteral("saveEvent"))->click();
    QVERIFY(prompter()->asked.isEmpty());
    const int id = box.currentID();
    // A fresh ID, neither of the two events that init stored.
    QVERIFY(id > 0 && id != cup && id != old);
    Competition stored;
    QVERIFY(db->getCompetition(stored, id));
    QCOMPARE(stored.name, QStringLiteral("Frühjahrsturnier"));
    QCOMPARE(stored.place, QStringLiteral("Jena"));
    QCOMPARE(stored.date, QDate(2026, 5, 23));
    // The chooser reloads after saving, so three entries become four.
    QCOMPARE(box.chooser()->list().size(), 4);
}

void TestWettkampfEdit::changedPlaceAsks_data()
{
    // answer is the choice the prompter gives; events is the row count expected afterwards.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("events");
    // Choice 0 overwrites cup, so the table keeps its two rows and cup gets the new place. Choice
    // 1 creates a third event and leaves cup at "Halle".
    QTest::newRow("überschreiben") << 0 << 2;
    QTest::newRow("neu anlegen") << 1 << 3;
}

void TestWettkampfEdit::changedPlaceAsks()
{
    QFETCH(int, answer);
    QFETCH(int, events);
    WettkampfEdit box(nullptr, db.get(), true, false);
    box.setCurrentID(cup);
    box.placeField()->setText(QStringLiteral("Neue Halle"));
    // The answer has to be scripted before save, which asks while it runs.
    prompter()->answerChoice(answer);
    box.save();
    // Only the start of the question is checked, the part that names the changed field.
    QVERIFY(prompter()->last().text.startsWith(QStringLiteral("der <b>Ort</b> wurde geändert<br>")));
    QCOMPARE(db->count("wettkampf"), events);
    Competition stored;
    QVERIFY(db->getCompetition(stored, cup));
    QCOMPARE(stored.place, answer == 0 ? QStringLiteral("Neue Halle") : QStringLiteral("Halle"));
    // Either way the field keeps what was typed.
    QCOMPARE(box.placeField()->text(), QStringLiteral("Neue Halle"));
}

void TestWettkampfEdit::unchangedEventIsNotWritten()
{
    WettkampfEdit box(nullptr, db.get(), true, false);
    box.setCurrentID(cup);
    // If this signal is never emitted, save wrote nothing.
    QSignalSpy changed(db.get(), &AddressDB::signalWettkampfChanged);
    box.save();
    QVERIFY(prompter()->asked.isEmpty());
    QCOMPARE(changed.count(), 0);
}

void TestWettkampfEdit::textsAreLimitedAndSimplified()
{
    // There is no database here; only the text fields are tested.
    WettkampfEdit box(nullptr, nullptr, false, false);
    QCOMPARE(box.placeField()->maxLength(), 31);
    QCOMPARE(box.organiserField()->maxLength(), 31);
    // keyClicks types like a user. competition() hands back the organiser with the blanks trimmed
    // and runs of them collapsed, so "  RV   Adler  " becomes "RV Adler".
    QTest::keyClicks(box.organiserField(), QStringLiteral("  RV   Adler  "));
    QCOMPARE(box.competition().organiser, QStringLiteral("RV Adler"));
    // Forty characters are typed; the field's maximum length of 31 keeps the rest out.
    QTest::keyClicks(box.placeField(), QString(40, QLatin1Char('x')));
    QCOMPARE(box.competition().place.size(), 31);
}

void TestWettkampfEdit::lookupSearchesAroundTheDateAndFillsTheFields()
{
    // The counter runs across tests, so it starts at 0 here.
    lookupsMade = 0;
    WettkampfEdit box(nullptr, db.get(), true, false);
    // Set before the clicks, since each search takes its range from the date field.
    box.dateField()->setDate(QDate(2026, 7, 10));
    box.lookupButton()->click();
    box.lookupButton()->click();
    // Two clicks built only one lookup: the second click reuses it and just searches again.
    QCOMPARE(lookupsMade, 1);
    auto *lookup = qobject_cast<FakeLookup *>(box.lookupDialog());
    QVERIFY(lookup);
    QCOMPARE(lookup->searches.size(), 2);
    // The range runs two days either side of the chosen date, with kind 0: 10 July gives 8 to 12
    // July.
    QCOMPARE(lookup->searches.first(), (QList<QVariant>{QDate(2026, 7, 8), QDate(2026, 7, 12), 0}));
    Competition found;
    found.name = QStringLiteral("Sommer-Cup");
    found.place = QStringLiteral("Kassel");
    found.organiser = QStringLiteral("RSV Kassel");
    found.date = QDate(2026, 7, 11);
    emit lookup->WettkampfSelected(found);
    QCOMPARE(box.competition().name, QStringLiteral("Sommer-Cup"));
    QCOMPARE(box.placeField()->text(), QStringLiteral("Kassel"));
    QCOMPARE(box.dateField()->date(), QDate(2026, 7, 11));
    // Picking an event only fills the fields. save writes the row, and two rows become three.
    QCOMPARE(db->count("wettkampf"), 2);
    box.save();
    QCOMPARE(db->count("wettkampf"), 3);
}

void TestWettkampfEdit::removeDeletesTheChosenEvent()
{
    WettkampfEdit box(nullptr, db.get(), true, false);
    box.setCurrentID(old);
    // Scripted before the click, so the remove button gets Yes as its answer.
    prompter()->answerButton(QMessageBox::Yes);
    box.findChild<QPushButton *>(QStringLiteral("removeEvent"))->click();
    Competition gone;
    QVERIFY(!db->getCompetition(gone, old));
    // The chooser drops from three entries to two.
    QCOMPARE(box.chooser()->list().size(), 2);
}

void TestWettkampfEdit::dialogSavesAndKeepsTheId()
{
    // Built without a parent; the test checks that it stays parentless.
    WettkampfDialog dialog(nullptr, db.get());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Wettkampf Dialog"));
    QVERIFY(!dialog.parentWidget());
    dialog.box()->chooser()->comboBox()->setEditText(QStringLiteral("Herbstcup"));
    // The ok button saves the typed name, accepts the dialog and leaves the new ID in chosen().
    dialog.findChild<QPushButton *>(QStringLiteral("ok"))->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(dialog.chosen() > 0);
    Competition stored;
    QVERIFY(db->getCompetition(stored, dialog.chosen()));
    QCOMPARE(stored.name, QStringLiteral("Herbstcup"));
}

void TestWettkampfEdit::storedEventIsTakenAsStored_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("organiser");
    // The rows cover a future date, texts with extra blanks that the box would simplify, a place
    // longer than the 31 characters its field takes, and a null date.
    QTest::newRow("to come") << QDate(2026, 6, 20) << "Halle" << "RV Adler";
    QTest::newRow("texts with surplus blanks") << QDate(2026, 6, 20) << "  Halle   Ost " << " RV  Adler";
    QTest::newRow("place beyond the field") << QDate(2026, 6, 20) << QString(40, QLatin1Char('x')) << "RV Adler";
    QTest::newRow("day still open") << QDate() << "Halle" << "RV Adler";
}

// Choosing a stored event feeds nothing back: the box holds the event as stored, also
// where its fields cannot show it, and saving it unchanged asks and writes nothing.
void TestWettkampfEdit::storedEventIsTakenAsStored()
{
    QFETCH(QDate, date);
    QFETCH(QString, place);
    QFETCH(QString, organiser);
    Competition event;
    event.name = QStringLiteral("Sommercup");
    event.date = date;
    event.place = place;
    event.organiser = organiser;
    // Stored directly, so values the box would trim, cut short or reject still reach the database.
    const int id = db->addCompetition(event);
    Competition before;
    // The checks below compare with what the database returns, not with what was passed in.
    QVERIFY(db->getCompetition(before, id));

    WettkampfEdit box(nullptr, db.get(), true, false);
    box.setCurrentID(id);
    // competition() must return the stored values, not what the fields are able to show.
    QCOMPARE(box.competition().name, before.name);
    QCOMPARE(box.competition().date, before.date);
    QCOMPARE(box.competition().place, before.place);
    QCOMPARE(box.competition().organiser, before.organiser);
    // Spying starts after setCurrentID, so only emissions from save count.
    QSignalSpy changed(db.get(), &AddressDB::signalWettkampfChanged);
    box.save();
    // On failure, the message shows the question the box asked.
    QVERIFY2(prompter()->asked.isEmpty(), qPrintable(prompter()->last().text));
    QCOMPARE(changed.count(), 0);
    Competition after;
    QVERIFY(db->getCompetition(after, id));
    QCOMPARE(after.place, before.place);
    QCOMPARE(after.date, before.date);
}

TUMO_TEST_MAIN(TestWettkampfEdit)
#include "tst_wettkampfedit.moc"
