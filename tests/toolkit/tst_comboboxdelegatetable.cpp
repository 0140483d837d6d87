/*
 * Tests ComboBoxDelegateTable through FruitTable, a two-column subclass. The subclass shows a
 * row's value in column 0 and, in column 1, the fruit at value / 10; it records each selected()
 * call instead of turning it into a value. init shows a four-row table, makes it active and sets
 * the values 10, 20 and 30, so rows 0 to 2 show Apfel, Birne and Kirsche and row 3 stays empty.
 * The tests reach the table through real keys and mouse clicks, then read back values, cell texts,
 * flags, colours, the valuesChanged signal and the count of updateRow calls.
 */
#include "comboboxdelegate.h"
#include "comboboxdelegatetable.h"
#include "delegate.h"
#include "tumotest.h"

#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>

namespace {

// Two columns: the value as a number (display only) and a fruit chosen from a list. The
// chosen position is recorded but, as in the base class, turns into no value by itself.
class FruitTable : public ComboBoxDelegateTable
{
    Q_OBJECT

public:
    // The rows argument sets the row count; there are two columns and a fixed row height.
    explicit FruitTable(int rows) : ComboBoxDelegateTable(rows, 2, true, nullptr)
    {
        // Entry 0 is empty so that a row without a value shows nothing. For value -1, integer
        // division gives -1 / 10 == 0, which picks the empty entry.
        setChoiceList(1, {QString(), QStringLiteral("Apfel"), QStringLiteral("Birne"), QStringLiteral("Kirsche")});
    }
    // Records row, column and list index, so each test can check exactly which choices reached the
    // table.
    void selected(int row, int column, int index) override { chosen << QList<int>{row, column, index}; }
    void updateRow(int row) override
    {
        // Counts the rows refreshed, so settingValuesRefreshesOnce can check that setValues
        // updates each row.
        ++updates;
        const int v = value(row);
        setText(row, 0, v < 0 ? QString() : QString::number(v), Qt::AlignCenter);
        setText(row, 1, choiceList(1).value(v / 10), Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Returns the open combo-box editor, or null when none is open.
    Delegate *openEditor() const { return findChild<Delegate *>(); }
    QList<QList<int>> chosen;
    int updates = 0;
};

} // namespace

class TestComboBoxDelegateTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typingChoosesFromTheList_data();
    void typingChoosesFromTheList();
    void displayOnlyCellsOpenNoEditor();
    void deleteAndInsertMoveValues_data();
    void deleteAndInsertMoveValues();
    void settingValuesRefreshesOnce();
    void extraRowsStandOut();

private:
    void type(int row, int column, const QString &text);
    FruitTable *table = nullptr;
};

void TestComboBoxDelegateTable::init()
{
    table = new FruitTable(4);
    table->resize(400, 300);
    table->show();
    QApplication::setActiveWindow(table);
    QVERIFY(QTest::qWaitForWindowActive(table));
    // Three values for four rows; row 3 stays at -1.
    table->setValues({10, 20, 30});
}

void TestComboBoxDelegateTable::cleanup()
{
    delete table;
    table = nullptr;
}

// The user goes to the cell and types; the first key opens the editor.
void TestComboBoxDelegateTable::type(int row, int column, const QString &text)
{
    table->setFocus();
    table->setCurrentCell(row, column);
    // The first key goes to the table and opens the editor there; only the rest is typed into the
    // editor, once it has the focus.
    QTest::keyClick(table, text.at(0).toLatin1());
    if (QWidget *editor = QApplication::focusWidget(); editor && editor != table)
        QTest::keyClicks(editor, text.mid(1));
}

void TestComboBoxDelegateTable::typingChoosesFromTheList_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("cell");

    // Typing replaces the cell's text before the editor opens: an unknown text keeps the
    // editor's first entry. Opened by a double click, the editor starts at the cell's entry.
    QTest::newRow("typed entry of the list") << false << "Kirsche" << 3 << "Kirsche";
    // "Pflaume" is not in the list, so the editor stays at entry 0, the empty one.
    QTest::newRow("typed text not in the list") << false << "Pflaume" << 0 << "Pflaume";
    QTest::newRow("double click, entry of the list") << true << "Apfel" << 1 << "Apfel";
    // Row 1 holds 20, shown as Birne, entry 2; an unknown text leaves that position unchanged.
    QTest::newRow("double click, text not in the list") << true << "Pflaume" << 2 << "Pflaume";
}

void TestComboBoxDelegateTable::typingChoosesFromTheList()
{
    QFETCH(bool, doubleClick);
    QFETCH(QString, typed);
    QFETCH(int, index);
    QFETCH(QString, cell);

    if (doubleClick) {
        const QPoint where = table->visualItemRect(table->item(1, 1)).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, where);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, where);
        QVERIFY(table->openEditor());
        // The editor opens at the entry the cell shows: 20 / 10 gives entry 2, Birne.
        QCOMPARE(table->openEditor()->currentIndex(), 2);
        QTest::keyClicks(QApplication::focusWidget(), typed);  // replaces the selected text
    } else {
        type(1, 1, typed);
    }
    Delegate *editor = table->openEditor();
    QVERIFY(editor);
    // The editor must allow free typing, hold all four entries, never add typed text to the list,
    // complete without regard to case and cover exactly the cell.
    QVERIFY(editor->isEditable());
    QCOMPARE(editor->count(), 4);
    QCOMPARE(editor->insertPolicy(), QComboBox::NoInsert);
    QCOMPARE(editor->currentText(), typed);
    QCOMPARE(editor->completer()->caseSensitivity(), Qt::CaseInsensitive);
    QCOMPARE(editor->geometry(), table->visualItemRect(table->item(1, 1)));
    // Return confirms (a first one may only close the completion list).
    for (int i = 0; i < 3 && table->openEditor(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCoreApplication::processEvents();  // the view commits through a queued call
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Exactly one selected() call, for row 1, column 1, at the expected index.
    QCOMPARE(table->chosen, (QList<QList<int>>{{1, 1, index}}));
    // The cell shows the typed text even when it is not an entry of the list.
    QCOMPARE(table->item(1, 1)->text(), cell);
    QCOMPARE(table->value(1), 20);  // only a subclass turns the position into a value
}

void TestComboBoxDelegateTable::displayOnlyCellsOpenNoEditor()
{
    table->setFocus();
    // Column 0 is display-only: a key writes its text straight into the cell without opening an
    // editor, and the cell has a grey background.
    table->setCurrentCell(2, 0);
    QTest::keyClick(table, 'x');
    QVERIFY(!table->openEditor());
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("x"));
    QCOMPARE(table->item(2, 0)->flags(), BaseTable::displayFlags);
    QCOMPARE(table->item(2, 0)->background().color(), QColor(QStringLiteral("#f0f0f0")));

    // A double click on the display-only cell opens no editor either.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(2, 0)).center());
    QVERIFY(!table->openEditor());

    // F2 writes nothing into the cell.
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_F2);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("10"));

    table->updateAll();  // the row is filled again
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("30"));
}

void TestComboBoxDelegateTable::deleteAndInsertMoveValues_data()
{
    QTest::addColumn<QList<int>>("before");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("after");

    // Worked example for the insert rows: on {10, 20, 30, -1}, Insert at row 1 puts -1 there and
    // pushes 20 and 30 down, and the last value drops off, giving {10, -1, 20, 30}.
    const QList<int> three{10, 20, 30};
    QTest::newRow("delete moves up") << three << 0 << int(Qt::Key_Delete) << QList<int>{20, 30, -1, -1};
    QTest::newRow("delete on the last row clears it") << QList<int>{10, 20, 30, 40} << 3 << int(Qt::Key_Delete)
                                                      << QList<int>{10, 20, 30, -1};
    QTest::newRow("insert moves down") << three << 1 << int(Qt::Key_Insert) << QList<int>{10, -1, 20, 30};
    QTest::newRow("insert drops the last value") << QList<int>{10, 20, 30, 40} << 2 << int(Qt::Key_Insert)
                                                 << QList<int>{10, 20, -1, 30};
    QTest::newRow("insert on the last row clears it") << QList<int>{10, 20, 30, 40} << 3 << int(Qt::Key_Insert)
                                                      << QList<int>{10, 20, 30, -1};
    // Without a current row neither key changes anything or emits a signal; the fourth -1 comes
    // from setValues padding the four rows.
    QTest::newRow("delete without a current row") << three << -1 << int(Qt::Key_Delete) << QList<int>{10, 20, 30, -1};
    QTest::newRow("insert without a current row") << three << -1 << int(Qt::Key_Insert) << QList<int>{10, 20, 30, -1};
}

void TestComboBoxDelegateTable::deleteAndInsertMoveValues()
{
    QFETCH(QList<int>, before);
    QFETCH(int, row);
    QFETCH(int, key);
    QFETCH(QList<int>, after);

    table->setValues(before);
    table->setFocus();
    if (row >= 0)
        table->setCurrentCell(row, 1);
    else
        table->setCurrentIndex(QModelIndex());
    // The spy starts after setValues, so it counts only the key's effect.
    QSignalSpy changed(table, &ComboBoxDelegateTable::valuesChanged);
    QTest::keyClick(table, Qt::Key(key));

    QList<int> now;
    table->getValues(now);
    QCOMPARE(now, after);
    QCOMPARE(changed.size(), row >= 0 ? 1 : 0);
    // Delete and Insert move values between rows; the row count stays at four.
    QCOMPARE(table->rowCount(), 4);
    // Row 0 is redrawn after the move, so its number cell matches the new first value.
    QCOMPARE(table->item(0, 0)->text(), after.at(0) < 0 ? QString() : QString::number(after.at(0)));
}

void TestComboBoxDelegateTable::settingValuesRefreshesOnce()
{
    QSignalSpy changed(table, &ComboBoxDelegateTable::valuesChanged);
    table->updates = 0;
    // One value for four rows: a single signal, updateRow for each of the four rows, and -1 for
    // every row not given a value.
    table->setValues({30});
    QCOMPARE(changed.size(), 1);
    QCOMPARE(table->updates, 4);
    QList<int> now;
    table->getValues(now);
    QCOMPARE(now, (QList<int>{30, -1, -1, -1}));
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Kirsche"));
    QCOMPARE(table->item(1, 1)->text(), QString());

    // Rows gained later hold no value and take none.
    table->getItem(5, 0);
    table->setValue(5, 10);
    QCOMPARE(table->value(5), -1);
    QCOMPARE(table->value(-1), -1);
    table->getValues(now);
    QCOMPARE(now.size(), 6);
    QCOMPARE(now.last(), -1);
    table->setValue(0, 20);  // no refresh, no signal
    QCOMPARE(changed.size(), 1);
    // The value changed, but without updateRow the cell still shows the old fruit.
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("Kirsche"));
}

void TestComboBoxDelegateTable::extraRowsStandOut()
{
    QSignalSpy changed(table, &ComboBoxDelegateTable::valuesChanged);
    // Rows 2 and 3 become extra rows, and the change emits one signal.
    table->setRegularRows(2);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(table->regularRowCount(), 2);

    QTableWidgetItem *extra = table->item(2, 1);
    // Extra rows get a light grey background, red text and choosableFlags in column 1, while
    // column 0 keeps displayFlags.
    QCOMPARE(extra->background().color(), QColor(QStringLiteral("lightgray")));
    QCOMPARE(extra->foreground().color(), QColor(QStringLiteral("red")));
    QCOMPARE(extra->flags(), BaseTable::choosableFlags);
    QCOMPARE(table->item(2, 0)->flags(), BaseTable::displayFlags);

    QTableWidgetItem *regular = table->item(1, 1);
    QCOMPARE(regular->flags(), BaseTable::editableFlags);
    // Regular cells carry no background or foreground data at all, not merely default colours.
    QVERIFY(!regular->data(Qt::BackgroundRole).isValid());
    QVERIFY(!regular->data(Qt::ForegroundRole).isValid());

    // An extra row opens no editor.
    table->setFocus();
    table->setCurrentCell(2, 1);
    QTest::keyClick(table, 'A');
    QVERIFY(!table->openEditor());

    // Back to a regular row: the colours go.
    table->setRegularRows(4);
    // Raising the regular count to four removes the extra-row colours and restores editableFlags
    // on row 2.
    QVERIFY(!table->item(2, 1)->data(Qt::BackgroundRole).isValid());
    QCOMPARE(table->item(2, 1)->flags(), BaseTable::editableFlags);
}

TUMO_TEST_MAIN(TestComboBoxDelegateTable)
#include "tst_comboboxdelegatetable.moc"
