/*
 * Runs the tests that every record editor must pass over five kinds of record. Each kind is
 * described by an EditorKind whose callbacks store a record, open its editor, name the field to
 * type into and read back what the database holds. init gives each test a fresh database with two
 * clubs, and editorKind builds the kinds against that database, so an EditorKind is used only
 * within the test that made it. The tests script the prompter's answers before acting, then check
 * the questions asked, the editors still open and the rows stored. cleanup closes every editor
 * before the database is released.
 */
#include "ansprechpartnerview.h"
#include "fakeclock.h"
#include "kesulineedit.h"
#include "masterdatafixtures.h"
#include "sportleredit.h"
#include "tumolocationedit.h"
#include "tumoteamedit.h"
#include "tumotest.h"
#include "vereinedit.h"
#include "vereinview.h"

#include <QLineEdit>
#include <QPointer>

#include <functional>

using namespace masterdata;

namespace {

ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// What `value` gives of the record of an ID that `get` reads; empty where there is none.
template <class Record, class Get, class Value>
std::function<QString(int id)> storedValue(Get get, Value value)
{
    // Captures get and value by copy and reads into a default-constructed Record on each call, so
    // the function still works after editorKind has returned; a failed read, as after removal,
    // gives an empty string.
    return [=](int id) {
        Record stored;
        return get(stored, id) ? QString(value(stored)) : QString();
    };
}

// One kind of record editor as the tests drive it.
struct EditorKind
{
    // Stores a record of the kind and gives its ID.
    std::function<int()> store;
    // Opens the editor of record `id`, or of a copy of it when `copy` is set; the tests expect the
    // same editor back for the same ID, while a copy and ID 0 each give a new one.
    std::function<KesuDialog *(int id, bool copy)> open;
    // The field the tests type into, and what they type.
    std::function<QLineEdit *(KesuDialog *editor)> field;
    // Must differ from what store() puts in that field; otherwise saving and discarding would
    // leave the same stored value and the tests could not tell them apart.
    QString typed;
    // That field as stored in the record of ID `id`.
    std::function<QString(int id)> stored;
    // The name of the record of ID `id` as stored.
    std::function<QString(int id)> name;
    // Deletes the record straight from the database, as another window would, while its editor is
    // open.
    std::function<bool(int id)> remove;
    // The table that removalElsewhereAsks counts and that damagedRecordIsNamedWhenOpened writes to
    // directly.
    const char *table;
    // The field typed is the record's name.
    bool typedIsName = false;
};

// A club's contact person belongs to the club's record, so a change there counts too.
const QStringList kinds = {"person", "club", "club contact", "venue", "team"};

} // namespace

// What every record editor does alike, over the editor kinds: a stored record has one
// editor, unsaved changes are not lost without a question, and a record removed
// elsewhere leaves the choice between storing what the editor shows and dropping it.
class TestRecordEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void openingTwiceRaisesTheFirstEditor_data();
    void openingTwiceRaisesTheFirstEditor();
    void closingAsksOnEscapeAndCloseButton_data();
    void closingAsksOnEscapeAndCloseButton();
    void removalElsewhereAsks_data();
    void removalElsewhereAsks();
    void damagedRecordIsNamedWhenOpened_data();
    void damagedRecordIsNamedWhenOpened();

private:
    // The kind of that name; the register holds the clubs RV Adler and RV Zebra.
    EditorKind editorKind(const QString &name);

    // Made once for the whole run and deleted in cleanupTestCase.
    FakeClock *clock = nullptr;
    // Replaced by a fresh database in each init and released in cleanup.
    DbPointer db;
    // IDs of RV Adler and RV Zebra, stored anew in each init.
    int adler = 0;
    int zebra = 0;
};

void TestRecordEditors::initTestCase()
{
    // The age classes that a team's athletes allow depend on the day.
    clock = new FakeClock;
}

void TestRecordEditors::cleanupTestCase()
{
    delete clock;
}

void TestRecordEditors::init()
{
    prompter()->reset();
    // A fresh database per test keeps the row counts and IDs of one test out of the next.
    db = freshDb();
    QVERIFY(db);
    adler = storeClub(db.get(), QStringLiteral("RV Adler"));
    zebra = storeClub(db.get(), QStringLiteral("RV Zebra"));
}

void TestRecordEditors::cleanup()
{
    // Editors were opened with a pointer to this database, so they are closed before it is
    // released.
    closeAllEditors();
    db.reset();
}

EditorKind TestRecordEditors::editorKind(const QString &name)
{
    // The raw pointer that every callback below captures; it is valid only while db holds this
    // test's database.
    TuMoDB *store = db.get();
    if (name == QLatin1String("person")) {
        const auto get = [=](Athlete &stored, int id) { return store->getAthlete(stored, id); };
        // A person named Karl Kurz of RV Adler; the test types a city into the record.
        return {[=] { return storePerson(store, QStringLiteral("Karl"), QStringLiteral("Kurz"), adler); },
                [=](int id, bool copy) { return SportlerEdit::open(store, 0, id, copy, 0); },
                [](KesuDialog *editor) { return child<QLineEdit>(editor, "city"); },
                QStringLiteral("Neustadt"),
                storedValue<Athlete>(get, [](const Athlete &stored) { return stored.city(); }),
                storedValue<Athlete>(get,
                                     [](const Athlete &stored) {
                                         return stored.firstName() + QLatin1Char(' ') + stored.familyName();
                                     }),
                [=](int id) { return store->removeSportler(id); },
                "sportler"};
    }
    // Both club kinds use the clubs from init instead of storing one: the contact kind works on RV
    // Adler, the plain kind on RV Zebra.
    if (name.startsWith(QLatin1String("club"))) {
        const auto get = [=](Club &stored, int id) { return store->getVerein(stored, id); };
        const bool contact = name == QLatin1String("club contact");
        return {[=] { return contact ? adler : zebra; },
                [=](int id, bool copy) { return VereinEdit::open(store, 0, id, copy); },
                [=](KesuDialog *editor) -> QLineEdit * {
                    auto *club = qobject_cast<VereinEdit *>(editor);
                    if (contact)
                        return club->contactView()->emailEdit();
                    return club->clubView()->numberEdit();
                },
                contact ? QStringLiteral("info@adler.example") : QStringLiteral("12"),
                storedValue<Club>(get,
                                  [=](const Club &stored) {
                                      return contact ? stored.contact().email() : stored.number();
                                  }),
                storedValue<Club>(get, [](const Club &stored) { return stored.name(); }),
                [=](int id) { return store->removeVerein(id); },
                "vereine"};
    }
    if (name == QLatin1String("venue")) {
        const auto get = [=](TuMoLocationData &stored, int id) { return store->getLocation(stored, id); };
        // A venue of RV Zebra; the test types a phone number into it.
        return {[=] { return storeVenue(store, QStringLiteral("Turnhalle"), zebra, QStringLiteral("Gera")); },
                [=](int id, bool copy) { return TuMoLocationEdit::open(store, id, copy); },
                [](KesuDialog *editor) { return child<QLineEdit>(editor, "phone"); },
                QStringLiteral("0365 1"),
                storedValue<TuMoLocationData>(get, [](const TuMoLocationData &stored) { return stored.phone(); }),
                storedValue<TuMoLocationData>(get, [](const TuMoLocationData &stored) { return stored.name(); }),
                [=](int id) { return store->removeLocation(id); },
                TuMoLocationData::tableName()};
    }
    // For a team the typed field is the team's name, so stored and name read the same value and
    // typedIsName is set.
    const auto getTeam = [=](TuMoTeamData &stored, int id) { return store->getTeam(stored, id); };
    const auto teamName = storedValue<TuMoTeamData>(getTeam, [](const TuMoTeamData &stored) { return stored.name; });
    return {[=] {
                TuMoTeamData team;
                team.setName(QStringLiteral("RV Adler 1"));
                team.discipline = 1;
                team.ageClass = 6;
                // The team gets two athletes of RV Adler as regulars, stored first so that their
                // IDs can go into the list.
                Athlete anna = validAthlete(QStringLiteral("Anna"), QStringLiteral("Adler"), adler,
                                            QStringLiteral("10012340001"));
                Athlete berta = validAthlete(QStringLiteral("Berta"), QStringLiteral("Adler"), adler,
                                             QStringLiteral("10012340002"));
                team.regulars = QList<int>{store->addAthlete(anna), store->addAthlete(berta)};
                return store->addTeam(team);
            },
            [=](int id, bool copy) { return TuMoTeamEdit::open(store, id, copy); },
            [](KesuDialog *editor) { return child<QLineEdit>(editor, "name"); },
            QStringLiteral("RV Adler 2"),
            teamName,
            teamName,
            [=](int id) { return store->removeTeam(id); },
            "TuMoTeams",
            true};
}

void TestRecordEditors::openingTwiceRaisesTheFirstEditor_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : kinds)
        QTest::newRow(qPrintable(name)) << name;
}

void TestRecordEditors::openingTwiceRaisesTheFirstEditor()
{
    QFETCH(QString, name);
    const EditorKind kind = editorKind(name);
    const int id = kind.store();
    QVERIFY(id > 0);
    KesuDialog *first = kind.open(id, false);
    QVERIFY(!first->isModified());
    // Opening a stored record again returns the editor already open, not a second one.
    QCOMPARE(kind.open(id, false), first);
    KesuDialog *copy = kind.open(id, true);
    QVERIFY(copy != first);
    QCOMPARE(copy->currentID(), 0);
    // New records (ID 0) are never shared: each call gives its own editor.
    QVERIFY(kind.open(0, false) != kind.open(0, false));
}

void TestRecordEditors::closingAsksOnEscapeAndCloseButton_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<bool>("keep");
    for (const QString &name : kinds) {
        for (bool escape : {true, false}) {
            for (bool keep : {true, false}) {
                // Five kinds, two ways of closing and two answers give 20 rows.
                QTest::addRow("%s, %s, %s", qPrintable(name), escape ? "escape" : "close button",
                              keep ? "save" : "discard")
                    << name << escape << keep;
            }
        }
    }
}

void TestRecordEditors::closingAsksOnEscapeAndCloseButton()
{
    QFETCH(QString, name);
    QFETCH(bool, escape);
    QFETCH(bool, keep);
    const EditorKind kind = editorKind(name);
    const int id = kind.store();
    const QString before = kind.stored(id);
    QPointer<KesuDialog> editor = kind.open(id, false);
    // Typing marks the editor as modified, which is what makes closing ask.
    type(kind.field(editor), kind.typed);
    QVERIFY(editor->isModified());
    auto tryClose = [&]() {
        if (escape)
            QTest::keyClick(editor, Qt::Key_Escape);
        else
            editor->close();
    };

    // Abort cancels the close, so the editor stays open; the text of the question is checked here.
    prompter()->answerButton(QMessageBox::Abort);
    tryClose();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(prompter()->last().text,
             QStringLiteral("Die Daten wurden bearbeitet, aber noch nicht gespeichert.<br><br>Was wollen Sie tun?"));

    prompter()->answerButton(keep ? QMessageBox::Save : QMessageBox::Discard);
    tryClose();
    // The QPointer becomes null once the editor is destroyed, and QTRY lets the event loop run
    // until then.
    QTRY_VERIFY(!editor);
    // Two questions in all: the second close asked once more, and nothing else was asked.
    QCOMPARE(prompter()->asked.size(), 2);
    // Save writes the typed value; Discard leaves the value the record had before.
    QCOMPARE(kind.stored(id), keep ? kind.typed : before);
}

void TestRecordEditors::removalElsewhereAsks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("keep");
    for (const QString &name : kinds) {
        for (bool edited : {true, false}) {
            for (bool keep : {false, true}) {
                QTest::addRow("%s, %s, %s", qPrintable(name), edited ? "edited" : "untouched",
                              keep ? "save" : "discard")
                    << name << edited << keep;
            }
        }
    }
}

void TestRecordEditors::removalElsewhereAsks()
{
    QFETCH(QString, name);
    QFETCH(bool, edited);
    QFETCH(bool, keep);
    const EditorKind kind = editorKind(name);
    const int id = kind.store();
    // The row count before removal; saving the shown values must bring the count back to this.
    const int stored = db->count(kind.table);
    const QString before = kind.stored(id);
    const QString nameBefore = kind.name(id);
    QPointer<KesuDialog> editor = kind.open(id, false);
    if (edited)
        type(kind.field(editor), kind.typed);
    // The answer is scripted before removing because the question comes while remove runs, as the
    // count checked right after it shows.
    prompter()->answerButton(keep ? QMessageBox::Save : QMessageBox::Discard);
    QVERIFY(kind.remove(id));

    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    QCOMPARE(prompter()->last().text,
             QStringLiteral("Der Datensatz wurde in der Datenbank gelöscht!<br>Was sollen mit den hier "
                            "angezeigten/eingegebenen Werten passieren? "));
    if (keep) {
        QVERIFY(editor);
        // Stored anew (SQLite may give the freed ID again).
        QVERIFY(editor->currentID() > 0);
        // Saving the record anew leaves the editor unmodified.
        QVERIFY(!editor->isModified());
        QCOMPARE(kind.stored(editor->currentID()), edited ? kind.typed : before);
        // Only for a team is the typed field the record's name, so only there does an edited and
        // saved record change its name.
        QCOMPARE(kind.name(editor->currentID()), edited && kind.typedIsName ? kind.typed : nameBefore);
        QCOMPARE(db->count(kind.table), stored);
    } else {
        // Closed without a question about unsaved changes, and nothing stored anew.
        QTRY_VERIFY(!editor);
        QCOMPARE(prompter()->asked.size(), 1);
        // There is one row fewer, and the removed ID reads as no record.
        QCOMPARE(db->count(kind.table), stored - 1);
        QCOMPARE(kind.name(id), QString());
    }
}

void TestRecordEditors::damagedRecordIsNamedWhenOpened_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("column");
    // Each row names a column of that kind's table that holds a number.
    QTest::newRow("person") << "person" << "Verein";
    QTest::newRow("venue") << "venue" << "Club";
    QTest::newRow("team") << "team" << "s1";
}

// A record whose stored number is none is not opened as what its leading digits would
// make of it: the editor names the damaged value and starts as a new record, so that
// saving it never writes over the row.
void TestRecordEditors::damagedRecordIsNamedWhenOpened()
{
    QFETCH(QString, name);
    QFETCH(QString, column);
    const EditorKind kind = editorKind(name);
    const int id = kind.store();
    // Writes 12abc, whose leading digits would read as 12, into that column directly through SQL.
    QVERIFY(db->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE ID = ?;").arg(QLatin1String(kind.table), column),
                     {QStringLiteral("12abc"), id}));
    KesuDialog *editor = kind.open(id, false);
    // Opening asks exactly once, with a Critical message that names the table, the column and the
    // value.
    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().icon, QMessageBox::Critical);
    QCOMPARE(prompter()->last().text,
             QStringLiteral("Ein Eintrag der Tabelle %1 ist beschädigt: „12abc“ in der Spalte %2 ist keine gültige Zahl.")
                 .arg(QLatin1String(kind.table), column));
    QCOMPARE(editor->currentID(), 0);
    KesuDBResult row;
    // The row still holds 12abc: opening the editor wrote nothing back.
    QVERIFY(db->query(QStringLiteral("SELECT %1 FROM %2 WHERE ID = ?;").arg(column, QLatin1String(kind.table)), {id}, &row));
    QCOMPARE(row.rows.value(0).value(0), QStringLiteral("12abc"));
}

TUMO_TEST_MAIN(TestRecordEditors)
#include "tst_recordeditors.moc"
