/*
 * Tests BaseTable, the table base class, and DetailToggleButton. It checks that cells are created
 * on demand (growing the row count when needed), that a fixed row height, when requested by the
 * third constructor argument, also reaches rows added later, and that columns can be made editable
 * for existing and future cells. It also checks the size hint for large, empty and small shown
 * tables, and that the toggle button's arrow follows its checked state. Each test builds its own
 * widgets on the stack, so no state is shared between tests.
 */
#include "basetable.h"
#include "detailtogglebutton.h"
#include "tumotest.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>

class TestBaseTable : public QObject
{
    Q_OBJECT

private slots:
    void cellsAreCreatedOnDemand_data();
    void cellsAreCreatedOnDemand();
    void fixedRowHeightReachesNewRows();
    void editableColumns();
    void sizeHintFitsTheContents();
    void detailToggleShowsItsState_data();
    void detailToggleShowsItsState();
};

// getItem creates an item inside the columns, grows a 3-row table to 7 rows for row 6, and returns
// null without resizing for a negative or too-large coordinate.
void TestBaseTable::cellsAreCreatedOnDemand_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("created");
    QTest::addColumn<int>("rows");

    QTest::newRow("inside") << 1 << 2 << true << 3;
    QTest::newRow("below the last row grows the table") << 6 << 0 << true << 7;
    QTest::newRow("negative row") << -1 << 0 << false << 3;
    QTest::newRow("negative column") << 0 << -1 << false << 3;
    QTest::newRow("column beyond the table") << 0 << 3 << false << 3;
}

void TestBaseTable::cellsAreCreatedOnDemand()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(bool, created);
    QFETCH(int, rows);

    // Three rows and three columns, without a fixed row height.
    BaseTable table(3, 3, false, nullptr);
    QTableWidgetItem *item = table.getItem(row, column);
    QCOMPARE(item != nullptr, created);
    QCOMPARE(table.rowCount(), rows);
    if (item) {
        // A second access returns the same pointer, so the first call created and stored the item.
        QCOMPARE(table.getItem(row, column), item);  // the same item on the next access
        QCOMPARE(item->flags(), BaseTable::plainFlags);
    }

    // setText and setIcon are also called for refused coordinates; afterwards the row count must
    // still match, so they add no rows there.
    table.setText(row, column, QStringLiteral("Text"), Qt::AlignRight | Qt::AlignVCenter);
    table.setIcon(row, column, QIcon(QPixmap(4, 4)));
    if (created) {
        QCOMPARE(item->text(), QStringLiteral("Text"));
        QCOMPARE(item->data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignRight | Qt::AlignVCenter));
        QVERIFY(!item->icon().isNull());
    }
    QCOMPARE(table.rowCount(), rows);
}

void TestBaseTable::fixedRowHeightReachesNewRows()
{
    BaseTable fixed(2, 2, true, nullptr);
    // The fixed height is the font's line height plus 4 pixels.
    const int height = QFontMetrics(fixed.font()).height() + 4;
    QCOMPARE(fixed.fixedRowHeight(), height);
    QCOMPARE(fixed.rowHeight(0), height);
    // Row 4 lies past the two existing rows, so the table grows to five rows, and the new row also
    // gets the fixed height.
    fixed.getItem(4, 0);
    QCOMPARE(fixed.rowHeight(4), height);

    BaseTable free(2, 2, false, nullptr);
    // -1 stands for a table whose row height is not fixed.
    QCOMPARE(free.fixedRowHeight(), -1);
}

void TestBaseTable::editableColumns()
{
    BaseTable table(2, 3, false, nullptr);
    table.getItem(0, 1);
    table.setEditable(1, false);  // not editable before: stays so
    QVERIFY(!(table.getItem(0, 1)->flags() & Qt::ItemIsEditable));

    table.setEditable(1, true);
    // Marking column 1 twice keeps a single entry in the editable-column list.
    table.setEditable(1, true);
    QCOMPARE(table.editableColumnList(), QList<int>{1});
    QVERIFY(table.getItem(0, 1)->flags() & Qt::ItemIsEditable);
    QVERIFY(table.getItem(1, 1)->flags() & Qt::ItemIsEditable);
    // Row 5 is created after the column became editable, so its new item starts with
    // editableFlags.
    QCOMPARE(table.getItem(5, 1)->flags(), BaseTable::editableFlags);  // a new cell of the column
    QVERIFY(!(table.getItem(0, 0)->flags() & Qt::ItemIsEditable));

    table.setEditable(1, false);
    QVERIFY(table.editableColumnList().isEmpty());
    for (int row = 0; row < table.rowCount(); ++row)
        QVERIFY(!(table.getItem(row, 1)->flags() & Qt::ItemIsEditable));

    // Column 7 lies beyond the three columns and is ignored.
    table.setEditable(7, true);  // outside the table: nothing
    QVERIFY(table.editableColumnList().isEmpty());
}

void TestBaseTable::sizeHintFitsTheContents()
{
    BaseTable large(100, 30, true, nullptr);
    // A hundred rows and thirty columns are capped at a 640 by 480 hint.
    QCOMPARE(large.sizeHint(), QSize(640, 480));

    BaseTable empty(0, 0, false, nullptr);
    empty.horizontalHeader()->hide();
    empty.verticalHeader()->hide();
    empty.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    empty.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    empty.show();
    QVERIFY(QTest::qWaitForWindowExposed(&empty));
    // With no rows, columns, headers or scroll bars, the hint shrinks to 2 by 2.
    QCOMPARE(empty.sizeHint(), QSize(2, 2));

    // A small shown table: its rows and columns and the visible headers.
    BaseTable small(2, 2, true, nullptr);
    small.show();
    QVERIFY(QTest::qWaitForWindowExposed(&small));
    const QSize hint = small.sizeHint();
    // Height: header height plus two fixed-height rows plus 2, plus the horizontal scroll bar only
    // when it is shown; the width is built the same way from the vertical header and both column
    // widths.
    QCOMPARE(hint.height(), small.horizontalHeader()->height() + 2 * small.fixedRowHeight() + 2
                                + (small.horizontalScrollBar()->isVisible() ? small.horizontalScrollBar()->height() : 0));
    QCOMPARE(hint.width(), small.verticalHeader()->width() + small.columnWidth(0) + small.columnWidth(1) + 2
                               + (small.verticalScrollBar()->isVisible() ? small.verticalScrollBar()->width() : 0));
}

void TestBaseTable::detailToggleShowsItsState_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("built folded") << false;
    QTest::newRow("built open") << true;
}

void TestBaseTable::detailToggleShowsItsState()
{
    QFETCH(bool, checked);
    // The second argument sets the initial checked state.
    DetailToggleButton button(nullptr, checked);
    QVERIFY(button.isCheckable());
    QCOMPARE(button.isChecked(), checked);
    // A checked button shows a down arrow, an unchecked one a right arrow.
    QCOMPARE(button.arrowType(), checked ? Qt::DownArrow : Qt::RightArrow);

    QSignalSpy toggled(&button, &QToolButton::toggled);
    button.show();
    // A click flips the state, emits toggled once with the new state, and swaps the arrow.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(toggled.size(), 1);
    QCOMPARE(toggled.at(0).at(0).toBool(), !checked);
    QCOMPARE(button.arrowType(), checked ? Qt::RightArrow : Qt::DownArrow);

    // A second flip through toggle() restores the starting state and its arrow.
    button.toggle();  // the button's own toggle without argument still flips it
    QCOMPARE(button.isChecked(), checked);
    QCOMPARE(button.arrowType(), checked ? Qt::DownArrow : Qt::RightArrow);
}

TUMO_TEST_MAIN(TestBaseTable)
#include "tst_basetable.moc"
