/*
 * Tests AthleteSelectionTable, a table over an AddressDB whose rows each hold an athlete id chosen
 * by name in column 1, with the UCI id in column 0 and the birth year in column 2. init builds a
 * fresh register with two clubs, three athletes and one commissaire, then shows a seven-row table
 * over it and waits until it is the active window. cleanup deletes the table before the database.
 * choose works the real editor by mouse and keyboard, and cells reads a row's three texts.
 * Together they let the tests check values, texts, flags and the valuesChanged signal as a user
 * would meet them.
 */
#include "addressdb.h"
#include "athleteselectiontable.h"
#include "delegate.h"
#include "tumotest.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>

class TestAthleteSelectionTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offersTheAthletesOfTheRegister();
    void choosingAnAthleteFillsTheRow();
    void choosingTheEmptyEntryClearsTheRow();
    void valuesWithoutTheirAthleteShowEmptyCells();
    void clubFilterChangesTheOffer();
    void registerChangesReachTheOffer();
    void deleteKeyMovesTheTeamUp();

private:
    // Stores an Athlete with the given name, club, role bits, UCI id and birthday, and returns the
    // id addAthlete hands back so the tests can compare table values against it.
    int addPerson(const QString &name, int club, int roles, const QString &uci = QString(),
                  const QDate &birthday = QDate());
    void choose(int row, const QString &name);
    QStringList cells(int row) const;

    AddressDB *db = nullptr;
    AthleteSelectionTable *table = nullptr;
    // Ids of the clubs and people made in init; the commissaire's id is not kept because the tests
    // only need it to be absent from the offer.
    int clubA = 0, clubB = 0, anna = 0, ben = 0, carl = 0;
};

int TestAthleteSelectionTable::addPerson(const QString &name, int club, int roles, const QString &uci,
                                         const QDate &birthday)
{
    Athlete person;
    person.setFullName(name);
    person.setClubId(club);
    person.setAttributeBits(roles);
    person.setUciId(uci);
    person.setBirthday(birthday);
    return db->addAthlete(person);
}

void TestAthleteSelectionTable::init()
{
    // Clears scripted answers and recorded prompts, so nothing from an earlier test carries over.
    ScriptedPrompter::current()->reset();
    // Removing the file first makes each test start from an empty register instead of adding to
    // the people of the previous run.
    QFile::remove(QStringLiteral("team.ldb"));
    db = new AddressDB;
    QVERIFY(db->open(QStringLiteral("team.ldb")));
    Club a, b;
    a.setName(QStringLiteral("RV Adler"));
    b.setName(QStringLiteral("RSV Blitz"));
    clubA = db->addVerein(a);
    clubB = db->addVerein(b);
    anna = addPerson(QStringLiteral("Anna Alt"), clubA, Athlete::RoleAthlete, QStringLiteral("10012345678"),
                     QDate(2001, 4, 3));
    ben = addPerson(QStringLiteral("Ben Berg"), clubA, Athlete::RoleAthlete, QString(), QDate(1999, 1, 1));
    addPerson(QStringLiteral("Karl Kommissar"), clubA, Athlete::RoleCommissaire);
    // Carl carries two role bits, yet offersTheAthletesOfTheRegister still expects him in the
    // list.
    carl = addPerson(QStringLiteral("Carl Clausen"), clubB, Athlete::RoleAthlete | Athlete::RoleResponsible);

    // Seven rows; showing the table and waiting for activation is needed because choose relies on
    // real focus and key handling.
    table = new AthleteSelectionTable(db, 7, nullptr);
    table->resize(500, 400);
    table->show();
    QApplication::setActiveWindow(table);
    QVERIFY(QTest::qWaitForWindowActive(table));
}

void TestAthleteSelectionTable::cleanup()
{
    delete table;
    table = nullptr;
    delete db;
    db = nullptr;
}

// The user types the athlete's name into the row and confirms with Return.
void TestAthleteSelectionTable::choose(int row, const QString &name)
{
    // Column 1 is the name column, the only one with editable flags (see
    // choosingAnAthleteFillsTheRow).
    const QPoint where = table->visualRect(table->model()->index(row, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, where);
    // The first click makes the cell current and the double click opens the Delegate editor.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, where);
    Delegate *editor = table->findChild<Delegate *>();
    QVERIFY(editor);
    QVERIFY(editor->lineEdit());
    // The editor opens with the cell's text selected, so typing replaces it; the keys go
    // to the combo box, which has the focus and hands them to its line edit.
    QVERIFY(editor->lineEdit()->hasSelectedText() || editor->lineEdit()->text().isEmpty());
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus == editor || focus == editor->lineEdit());
    // With an empty name, Backspace deletes the selected text, which leaves an empty line edit
    // that matches the list's empty first entry.
    if (name.isEmpty())
        QTest::keyClick(focus, Qt::Key_Backspace);
    else
        QTest::keyClicks(focus, name);
    QCOMPARE(editor->lineEdit()->text(), name);
    // Up to three Returns, because a first one may only close the completion list. processEvents
    // runs the view's queued commit, and delivering DeferredDelete destroys the closed editor so
    // findChild stops seeing it.
    for (int i = 0; i < 3 && table->findChild<Delegate *>(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // An editor still present here means the choice was never committed.
    QVERIFY(!table->findChild<Delegate *>());
}

QStringList TestAthleteSelectionTable::cells(int row) const
{
    QStringList texts;
    // A missing item reads as an empty string, so rows never touched compare as three empty texts.
    for (int column = 0; column < 3; ++column)
        texts << (table->item(row, column) ? table->item(row, column)->text() : QString());
    return texts;
}

void TestAthleteSelectionTable::offersTheAthletesOfTheRegister()
{
    QCOMPARE(table->rowCount(), 7);
    QCOMPARE(table->columnCount(), 3);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("UCI-ID"));
    QCOMPARE(table->horizontalHeaderItem(1)->text(), AddressDB::labelText(AddressDB::LabelAthlete));
    QCOMPARE(table->horizontalHeaderItem(2)->text(), AddressDB::labelText(AddressDB::LabelBirthYear));
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);
    QVERIFY(!table->horizontalHeader()->stretchLastSection());
    const QFontMetrics metrics(table->font());
    // The UCI column is as wide as eleven '8' characters plus three dashes in the table's font.
    QCOMPARE(table->columnWidth(0), metrics.horizontalAdvance(QStringLiteral("88888888888"))
                                        + metrics.horizontalAdvance(QStringLiteral("---")));

    // Athletes only, in the database's order, behind an empty entry.
    QCOMPARE(table->choiceList(1), (QStringList{"", "Anna Alt", "Ben Berg", "Carl Clausen"}));
    QVERIFY(table->choiceList(0).isEmpty());
    QVERIFY(table->choiceList(2).isEmpty());
    // Every row starts without an athlete, which getValues reports as -1 in each of the seven
    // places.
    QList<int> values;
    table->getValues(values);
    QCOMPARE(values, QVector<int>(7, -1).toList());
}

void TestAthleteSelectionTable::choosingAnAthleteFillsTheRow()
{
    // The spy starts before the choice, so it counts only the emission caused by this one edit.
    QSignalSpy changed(table, &ComboBoxDelegateTable::valuesChanged);
    choose(0, QStringLiteral("Anna Alt"));
    QCOMPARE(table->value(0), anna);
    // The birthday 2001-04-03 is shown as its year alone, "2001".
    QCOMPARE(cells(0), (QStringList{"10012345678", "Anna Alt", "2001"}));
    QCOMPARE(table->item(0, 0)->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    QCOMPARE(table->item(0, 1)->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignLeft | Qt::AlignVCenter));
    QCOMPARE(table->item(0, 1)->flags(), BaseTable::editableFlags);
    QCOMPARE(table->item(0, 0)->flags(), BaseTable::displayFlags);
    QCOMPARE(changed.size(), 1);

    choose(1, QStringLiteral("Ben Berg"));
    QList<int> values;
    table->getValues(values);
    // Only the first three of the seven values are compared; the rest stay -1.
    QCOMPARE(values.mid(0, 3), (QList<int>{anna, ben, -1}));
}

void TestAthleteSelectionTable::choosingTheEmptyEntryClearsTheRow()
{
    // setValues with a single id fills row 0 and leaves the other rows at -1.
    table->setValues({ben});
    choose(0, QString());
    QCOMPARE(table->value(0), -1);
    QCOMPARE(cells(0), (QStringList{"", "", ""}));
}

void TestAthleteSelectionTable::valuesWithoutTheirAthleteShowEmptyCells()
{
    QSignalSpy changed(table, &ComboBoxDelegateTable::valuesChanged);
    // 999 names no athlete in the register. The row keeps the id as its value but shows empty
    // cells, and the whole setValues emits a single signal.
    table->setValues({carl, 999});
    QCOMPARE(changed.size(), 1);
    // Carl was stored without UCI id or birthday, so only his name appears.
    QCOMPARE(cells(0), (QStringList{"", "Carl Clausen", ""}));
    QCOMPARE(cells(1), (QStringList{"", "", ""}));
    QList<int> values;
    table->getValues(values);
    QCOMPARE(values.mid(0, 3), (QList<int>{carl, 999, -1}));

    // Rows below the regular ones show their athletes as extras.
    table->setRegularRows(1);
    // Changing the regular row count emits valuesChanged once more; row 1, now an extra row, gets
    // red text and choosableFlags instead of editableFlags.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(table->item(1, 1)->foreground().color(), QColor(QStringLiteral("red")));
    QCOMPARE(table->item(1, 1)->flags(), BaseTable::choosableFlags);
}

void TestAthleteSelectionTable::clubFilterChangesTheOffer()
{
    table->setValues({anna});
    QSignalSpy changed(table, &ComboBoxDelegateTable::valuesChanged);
    // Restricting to club B shrinks the offer to Carl, but keeps row 0's value and emits nothing.
    table->setSingleClub(clubB);
    QCOMPARE(table->choiceList(1), (QStringList{"", "Carl Clausen"}));
    QCOMPARE(table->value(0), anna);  // the row keeps its athlete
    QCOMPARE(changed.size(), 0);

    choose(1, QStringLiteral("Carl Clausen"));
    QCOMPARE(table->value(1), carl);

    // Club 0 lifts the filter, and the three athletes of both clubs are offered again.
    table->setSingleClub(0);
    QCOMPARE(table->offeredAthletes().size(), 3);
}

void TestAthleteSelectionTable::registerChangesReachTheOffer()
{
    // Dora is added after the table was built, and the offer follows without any explicit refresh
    // call.
    const int dora = addPerson(QStringLiteral("Dora Dahl"), clubB, Athlete::RoleAthlete);
    QVERIFY(dora > 0);
    QVERIFY(table->choiceList(1).contains(QStringLiteral("Dora Dahl")));

    // A removed athlete is no longer offered, so no team can take a person that is gone.
    QVERIFY(db->removeSportler(dora));
    QVERIFY(!table->choiceList(1).contains(QStringLiteral("Dora Dahl")));
    // The choice list is always the offered athletes plus the leading empty entry, so its size is
    // one more.
    QCOMPARE(table->choiceList(1).size(), table->offeredAthletes().size() + 1);
}

void TestAthleteSelectionTable::deleteKeyMovesTheTeamUp()
{
    table->setValues({anna, ben, carl});
    table->setFocus();
    table->setCurrentCell(0, 1);
    // Delete on row 0 drops Anna; Ben and Carl move up one row and row 2 becomes empty.
    QTest::keyClick(table, Qt::Key_Delete);
    // Ben has no UCI id, so his moved row shows an empty first cell and the year 1999.
    QCOMPARE(cells(0), (QStringList{"", "Ben Berg", "1999"}));
    QCOMPARE(cells(2), (QStringList{"", "", ""}));
    QList<int> values;
    table->getValues(values);
    QCOMPARE(values.mid(0, 3), (QList<int>{ben, carl, -1}));
}

TUMO_TEST_MAIN(TestAthleteSelectionTable)
#include "tst_athleteselectiontable.moc"
