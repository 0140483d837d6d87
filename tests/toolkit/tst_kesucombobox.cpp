/*
 * Checks that KesuComboBox sets its object name, turns off predictive text whether editable or
 * not, and raises its minimum width to fit its longest item without ever lowering a larger minimum
 * that was set before.
 */
#include "kesucombobox.h"
#include "tumotest.h"

class TestKesuComboBox : public QObject
{
    Q_OBJECT

private slots:
    void construction();
    void widensToTheLongestItem();
    void largerMinimumWidthStays();
};

void TestKesuComboBox::construction()
{
    KesuComboBox box(nullptr, "vereine");
    QCOMPARE(box.objectName(), QStringLiteral("vereine"));
    QVERIFY(box.inputMethodHints() & Qt::ImhNoPredictiveText);
    QVERIFY(!box.isEditable());
    KesuComboBox editable(true, nullptr, "orte");
    QVERIFY(editable.isEditable());
    QVERIFY(editable.inputMethodHints() & Qt::ImhNoPredictiveText);
}

void TestKesuComboBox::widensToTheLongestItem()
{
    KesuComboBox box;
    box.addItem(QStringLiteral("erst"));
    box.addItems({QStringLiteral("abc"), QStringLiteral("123456789012")});
    QCOMPARE(box.count(), 3);
    QCOMPARE(box.itemText(2), QStringLiteral("123456789012"));
    // The longest item has 12 characters, so the minimum width is 12 times the width of x plus 18
    // pixels; the shorter items do not count.
    QCOMPARE(box.minimumWidth(), 12 * box.fontMetrics().horizontalAdvance(QLatin1Char('x')) + 18);
}

void TestKesuComboBox::largerMinimumWidthStays()
{
    KesuComboBox box;
    // A minimum of 900 is larger than any width the items need, so neither adding items nor
    // setMinimumChars(1) lowers it.
    box.setMinimumWidth(900);
    box.addItems({QStringLiteral("abc"), QStringLiteral("123456789012")});
    QCOMPARE(box.minimumWidth(), 900);
    box.setMinimumChars(1);
    QCOMPARE(box.minimumWidth(), 900);
}

TUMO_TEST_MAIN(TestKesuComboBox)
#include "tst_kesucombobox.moc"
