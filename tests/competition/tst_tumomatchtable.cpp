/*
 * Exercises the match table against a plain list of four matches that init rebuilds before every
 * test, so each test may reorder, shrink or relabel it. The static drag helpers and the result
 * check are tested directly. The other tests drive a live table through update, key and mouse
 * events, the protected edit entry, dropMatches and the context-menu calls. Message boxes go
 * through the scripted prompter, reset in init, except in one test that installs a prompter
 * showing real boxes and closing them with Return. Signal spies on requestEditor, resultInput and
 * updateRequired tell which outward request each step makes.
 */
#include "tumomatchtable.h"
#include "menufixture.h"
#include "tumotest.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>

class TestTuMoMatchTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void dragDataIsBigEndianCountAndNumbers();
    void unreadableDragDataIsEmpty();
    void acceptableResults_data();
    void acceptableResults();
    void rowsShowNumberOrDecider();
    void doubleClickOnTeamAsksForTheEditor();
    void keyOnTeamCellDoesNotEdit();
    void readOnlyTableNeitherEditsNorAsks();
    void resultTypedAfterARefusalReachesTheGroup();
    void dropOnDraggedMatchOrBelowDoesNothing();
    void reorderWithinOneTableEmitsNothing();
    void menuFollowsTheSelection();
    void nameAndDeleteFromTheMenu();
    void tableGoneWhileItsMenuIsOpenDoesNothing();

private:
    // Builds a match with only its number and both team fields set; everything else stays as a
    // default-constructed TuMoMatch has it.
    static TuMoMatch match(int number, int team1, int team2);
    // The matches every table under test shows; tables are given its address, so it must outlive
    // them, which a member does for each test.
    QList<TuMoMatch> list;
};

TuMoMatch TestTuMoMatchTable::match(int number, int team1, int team2)
{
    TuMoMatch m;
    m.setNumber(number);
    m.setTeam1(team1);
    m.setTeam2(team2);
    return m;
}

void TestTuMoMatchTable::init()
{
    // Cleared first so queued answers and recorded prompts from one test never reach the next.
    ScriptedPrompter::current()->reset();
    // Four matches numbered 1 to 4 in that order; several tests rely on row r holding match number
    // r+1.
    list = {match(1, -1, -2), match(2, -3, -4), match(3, -1, -3), match(4, -2, -4)};
}

void TestTuMoMatchTable::dragDataIsBigEndianCountAndNumbers()
{
    // Expected layout: a 32-bit big-endian count, then each number in 32 bits, so {7, 12} gives 2,
    // 7 and 12 (0x0c) as three four-byte words, twelve bytes in all.
    const QByteArray data = TuMoMatchTable::encodeNumbers({7, 12});
    QCOMPARE(data, QByteArray::fromHex("00000002000000070000000c"));
    QCOMPARE(TuMoMatchTable::decodeNumbers(data), (QList<int>{7, 12}));
}

void TestTuMoMatchTable::unreadableDragDataIsEmpty()
{
    // A count of 5 followed by only two bytes cannot hold five numbers, and decoding yields an
    // empty list rather than a partial one.
    QVERIFY(TuMoMatchTable::decodeNumbers(QByteArray::fromHex("000000050000")).isEmpty());
}

void TestTuMoMatchTable::acceptableResults_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::newRow("score") << QStringLiteral("3:2") << true;
    QTest::newRow("blanks") << QStringLiteral(" 10 : 9 ") << true;
    // Empty text and a score with only its left side pass, while a dash, a missing colon or a
    // negative side fail.
    QTest::newRow("empty") << QString() << true;
    QTest::newRow("one side") << QStringLiteral("3:") << true;
    QTest::newRow("letter") << QStringLiteral("x") << false;
    QTest::newRow("no colon") << QStringLiteral("3") << false;
    QTest::newRow("negative") << QStringLiteral("3:-1") << false;
    QTest::newRow("dash") << QStringLiteral("3-1") << false;
    // Concatenation gives "100 : 2000", ten characters, refused although its form matches the
    // accepted " 10 : 9 ".
    QTest::newRow("too long") << QStringLiteral("100 : 200") + QStringLiteral("0") << false;
}

void TestTuMoMatchTable::acceptableResults()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QCOMPARE(TuMoMatchTable::acceptableResult(text), ok);
}

void TestTuMoMatchTable::rowsShowNumberOrDecider()
{
    // Marking match 2 decisive changes its row header to D, and a stage result on match 1 fills
    // the result column, which is column 2.
    list[1].setDecisive(true);
    list[0].setStageResult(1, 3, 2);
    TuMoMatchTable table(&list, nullptr);
    table.update(-1);
    QCOMPARE(table.rowCount(), 4);
    QCOMPARE(table.verticalHeaderItem(0)->text(), QStringLiteral("1"));
    QCOMPARE(table.verticalHeaderItem(1)->text(), QStringLiteral("D"));
    QCOMPARE(table.item(0, 2)->text(), QStringLiteral("3 : 2"));
    // A match without a result still shows the bare colon.
    QCOMPARE(table.item(1, 2)->text(), QStringLiteral(":"));
    // The table only reflects the shorter list after the second update, which rebuilds the rows
    // from the list.
    list.removeLast();
    table.update(-1);
    QCOMPARE(table.rowCount(), 3);
}

namespace {
// The view's editing entry, reached as a double click reaches it.
struct OpenTable : TuMoMatchTable
{
    using TuMoMatchTable::TuMoMatchTable;
    using TuMoMatchTable::edit;
};
} // namespace

void TestTuMoMatchTable::doubleClickOnTeamAsksForTheEditor()
{
    OpenTable table(&list, nullptr);
    table.setEditable(true);
    table.update(-1);
    QSignalSpy asked(&table, &TuMoMatchTable::requestEditor);
    // edit returns false both times, so no inline editor opens on a team cell; the double click
    // instead emits requestEditor once with 1, the row, since the match there is number 2.
    QVERIFY(!table.edit(table.model()->index(1, 0), QAbstractItemView::DoubleClicked, nullptr));
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.at(0).at(0).toInt(), 1);
    // A click on an already selected cell is not a double click and asks for nothing, so the count
    // stays 1.
    QVERIFY(!table.edit(table.model()->index(1, 0), QAbstractItemView::SelectedClicked, nullptr));
    QCOMPARE(asked.size(), 1);
}

void TestTuMoMatchTable::keyOnTeamCellDoesNotEdit()
{
    TuMoMatchTable table(&list, nullptr);
    table.setEditable(true);
    table.update(-1);
    table.show();
    table.setCurrentCell(0, 0);
    // A digit on a team cell opens no cell editor, seen as no index widget; the same key on the
    // result column opens one.
    QTest::keyClick(&table, '3');
    QVERIFY(!table.indexWidget(table.model()->index(0, 0)));
    table.setCurrentCell(0, 2);
    QTest::keyClick(&table, '3');
    QVERIFY(table.indexWidget(table.model()->index(0, 2)));
}

void TestTuMoMatchTable::readOnlyTableNeitherEditsNorAsks()
{
    TuMoMatchTable table(&list, nullptr);
    table.update(-1);
    table.show();
    QSignalSpy asked(&table, &TuMoMatchTable::requestEditor);
    // Without setEditable neither a double click on a team cell nor a digit on the result cell
    // does anything; the QLineEdit check covers any editor, not just an index widget.
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, table.visualItemRect(table.item(0, 0)).center());
    table.setCurrentCell(0, 2);
    QTest::keyClick(&table, '3');
    QCOMPARE(asked.size(), 0);
    QVERIFY(!table.findChild<QLineEdit *>());
}

namespace {
// Shows the program's real message box and closes it with Return once it is up, as a
// user at the table does. The window below gets its activation back a moment later, as
// from a window manager: the focus goes to whatever that window last had focused.
struct ReturnClosingPrompter : QtPrompter
{
    // Installed on construction and replaced by the scripted prompter on destruction, so real
    // boxes show only while this object is in scope.
    ReturnClosingPrompter() { Prompter::install(this); }
    ~ReturnClosingPrompter() override { Prompter::install(ScriptedPrompter::current()); }

    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton) override
    {
        ++shown;
        // The window active before the box, held by QPointer since it could be gone by the time
        // the box closes.
        QPointer<QWidget> below = QApplication::activeWindow();
        QTimer watch;
        const QDeadlineTimer patience(5000);
        // Polls every 10 ms until a modal box is up and active, or one is up after 5 s from the
        // start, then presses Return once at the focus widget, else on the box itself.
        QObject::connect(&watch, &QTimer::timeout, [&watch, &patience]() {
            QWidget *box = QApplication::activeModalWidget();
            if (!box || (!box->isActiveWindow() && !patience.hasExpired()))
                return;
            watch.stop();
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
        });
        watch.start(10);
        // Blocks in the box's own event loop, inside which the timer above fires.
        const QMessageBox::StandardButton answer = QtPrompter::message(parent, icon, title, text, buttons, defaultButton);
        // Deferred to a later event-loop turn so the earlier window gets activation only after the
        // box is gone, as from a window manager.
        QTimer::singleShot(0, [below]() {
            if (below)
                QApplication::setActiveWindow(below);
        });
        return answer;
    }

    int shown = 0;
};

// Types as a user does: every key goes to the widget that has the focus.
void typeAtFocus(const QString &text)
{
    // Each key first waits for a focus widget, since focus moves while a box opens and closes;
    // characters are sent as Latin-1, so only such text can be typed.
    for (const QChar c : text) {
        QTRY_VERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    QTRY_VERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}
} // namespace

void TestTuMoMatchTable::resultTypedAfterARefusalReachesTheGroup()
{
    // The table among other fields, as in the competition editor.
    QWidget window;
    // A line edit above the table is where focus could wrongly land after the box; its staying
    // empty shows the second typing reached the table.
    QVBoxLayout *layout = new QVBoxLayout(&window);
    QLineEdit *field = new QLineEdit(&window);
    layout->addWidget(field);
    TuMoMatchTable *table = new TuMoMatchTable(&list, &window);
    layout->addWidget(table);
    table->setEditable(true);
    table->update(-1);
    window.show();
    // The window must be active before typing, or key clicks at the focus widget would have
    // nowhere to go.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    table->setFocus();
    table->setCurrentCell(0, 2);
    QSignalSpy typed(table, &TuMoMatchTable::resultInput);
    ReturnClosingPrompter prompter;

    // "x" fails acceptableResult, so one refusal box shows and resultInput stays silent.
    typeAtFocus(QStringLiteral("x"));
    QTRY_COMPARE(prompter.shown, 1);
    QVERIFY(typed.isEmpty());
    // Once Return has closed the box, typing again at the focus reaches the cell editor:
    // resultInput carries row 0 and the raw text, and no second box shows.
    typeAtFocus(QStringLiteral("1:1"));
    QTRY_COMPARE(typed.size(), 1);
    QCOMPARE(typed.at(0), (QList<QVariant>{0, QStringLiteral("1:1")}));
    QCOMPARE(prompter.shown, 1);
    QVERIFY(field->text().isEmpty());
    // Accepted, the edit moves on to the next match.
    QCOMPARE(table->currentRow(), 1);
}

void TestTuMoMatchTable::dropOnDraggedMatchOrBelowDoesNothing()
{
    QList<TuMoMatch> other{match(7, -5, -6)};
    TuMoMatchTable source(&list, nullptr);
    TuMoMatchTable target(&other, nullptr);
    source.update(-1);
    target.update(-1);
    QSignalSpy changed(&target, &TuMoMatchTable::updateRequired);
    // None of the three drops changes either list or emits updateRequired: the two into the target
    // at rows 1 and -1, and matches 1 and 2 onto the source's own row 1, where match 2 lies.
    QVERIFY(!target.dropMatches({1}, &source, 1));
    QVERIFY(!target.dropMatches({1}, &source, -1));
    QVERIFY(!source.dropMatches({1, 2}, &source, 1));
    QCOMPARE(other.size(), 1);
    QCOMPARE(list.size(), 4);
    QCOMPARE(changed.size(), 0);
}

void TestTuMoMatchTable::reorderWithinOneTableEmitsNothing()
{
    TuMoMatchTable table(&list, nullptr);
    table.update(-1);
    QSignalSpy changed(&table, &TuMoMatchTable::updateRequired);
    // Moving matches 3 and 4 to row 0 puts 3, 4, then 1 at the top; dropMatches still returns
    // false, and the headers follow without updateRequired.
    QVERIFY(!table.dropMatches({3, 4}, &table, 0));
    QCOMPARE(list.at(0).number(), 3);
    QCOMPARE(list.at(1).number(), 4);
    QCOMPARE(list.at(2).number(), 1);
    QCOMPARE(table.verticalHeaderItem(0)->text(), QStringLiteral("3"));
    QCOMPARE(changed.size(), 0);
}

void TestTuMoMatchTable::menuFollowsTheSelection()
{
    TuMoMatchTable table(&list, nullptr);
    table.update(-1);
    using Entries = QList<QPair<int, bool>>;
    QCOMPARE(table.menuEntries(), (Entries{{TuMoMatchTable::DeleteAction, false}, {TuMoMatchTable::NewMatchAction, true}}));
    table.selectRow(1);
    QCOMPARE(table.menuEntries(), (Entries{{TuMoMatchTable::DeleteAction, true},
                                           {TuMoMatchTable::NewMatchAction, true},
                                           {TuMoMatchTable::NameAction, true}}));
    // With two rows selected the Name entry drops out, leaving two entries.
    table.setSelectionMode(QAbstractItemView::MultiSelection);
    table.selectRow(2);
    QCOMPARE(table.menuEntries().size(), 2);
}

void TestTuMoMatchTable::nameAndDeleteFromTheMenu()
{
    TuMoMatchTable table(&list, nullptr);
    table.update(-1);
    table.selectRow(1);
    // The queued text answers the name prompt, whose own text is Spielname.
    ScriptedPrompter::current()->answerText(QStringLiteral("Halbfinale"));
    table.contextAction(TuMoMatchTable::NameAction);
    QCOMPARE(list.at(1).label(), QStringLiteral("Halbfinale"));
    QCOMPARE(ScriptedPrompter::current()->last().text, QStringLiteral("Spielname"));

    // Spy made after naming, so its single emission below comes from the deletion alone.
    QSignalSpy changed(&table, &TuMoMatchTable::updateRequired);
    table.selectRow(1);
    table.contextAction(TuMoMatchTable::DeleteAction);
    QCOMPARE(list.size(), 3);
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(changed.size(), 1);
    // Deletion also clears the selection, so no range is left pointing into the shortened list.
    QVERIFY(table.selectedRanges().isEmpty());
    // Outside a competition editor a new match has nowhere to come from.
    table.contextAction(TuMoMatchTable::NewMatchAction);
    QCOMPARE(list.size(), 3);
}

// The table goes while its menu is open (its window closed, the program ending): an entry
// chosen afterwards does nothing (the sanitizers watch).
void TestTuMoMatchTable::tableGoneWhileItsMenuIsOpenDoesNothing()
{
    // Heap-allocated because the helper deletes it while the menu is open; the table goes with it
    // as its child.
    auto *window = new QWidget;
    auto *table = new TuMoMatchTable(&list, window);
    table->update(-1);
    window->show();
    table->selectRow(1);
    const QString label = list.at(1).label();
    QPointer<QWidget> watched(window);
    // Reset again so the asked list holds only what this test triggers.
    ScriptedPrompter::current()->reset();
    ScriptedPrompter::current()->answerText(QStringLiteral("Halbfinale"));
    const QPoint where = table->visualItemRect(table->item(1, 0)).center();
    // Opens the menu at row 1, destroys the window, then picks Name; the null QPointer confirms
    // the window went, while no prompt and the unchanged label show the choice was ignored.
    QVERIFY(menufixture::chooseAfterTheWindowWent(table, where, window, TuMoMatchTable::NameAction));
    QVERIFY(!watched);
    QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
    QCOMPARE(list.at(1).label(), label);
}

// Generates main for this class; the moc include supplies the meta-object code of the Q_OBJECT
// class declared in this source.
TUMO_TEST_MAIN(TestTuMoMatchTable)
#include "tst_tumomatchtable.moc"
