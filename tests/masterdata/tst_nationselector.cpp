/*
 * Tests a combo box of three-letter nation codes: its built-in list, how setCode and showCode
 * place listed, foreign, empty and null codes, and how the editable field upper-cases, limits and
 * colours what is typed. Each test builds its own selector, with a code or with none, so no state
 * passes between tests. The editable variant is driven through its line edit, validator and
 * completer, and the non-editable one is built with false as its first argument.
 */
#include "nationselector.h"
#include "tumotest.h"

#include <QCompleter>
#include <QLineEdit>
#include <QSignalSpy>

class TestNationSelector : public QObject
{
    Q_OBJECT

private slots:
    void offersTheBuiltInCodes();
    void setCodeShowsListedAndForeignCodes();
    void nullCodeChangesNothing();
    void typedLettersBecomeCapitals_data();
    void typedLettersBecomeCapitals();
    void incompleteCodesShowInRed_data();
    void incompleteCodesShowInRed();
    void notEditableHasNoValidator();
    void completerOffersMatchingCodes();
};

void TestNationSelector::offersTheBuiltInCodes()
{
    NationSelector selector(nullptr, "GER");
    // 36 entries, with ARM first and USA at the last index, 35.
    QCOMPARE(selector.count(), 36);
    QCOMPARE(selector.itemText(0), QStringLiteral("ARM"));
    QCOMPARE(selector.itemText(35), QStringLiteral("USA"));
    QVERIFY(selector.findText(QStringLiteral("UNK")) >= 0);
    // An empty code is not one of the listed entries.
    QVERIFY(selector.findText(QString()) < 0);
    QCOMPARE(selector.currentText(), QStringLiteral("GER"));
    QVERIFY(selector.isEditable());
    QCOMPARE(selector.lineEdit()->maxLength(), 3);
}

void TestNationSelector::setCodeShowsListedAndForeignCodes()
{
    NationSelector selector(nullptr, QString());
    QSignalSpy edited(&selector, &QComboBox::editTextChanged);

    selector.setCode("GER");
    QCOMPARE(selector.currentText(), QStringLiteral("GER"));
    QCOMPARE(selector.itemText(selector.currentIndex()), QStringLiteral("GER"));

    // XYZ is not listed, so it is written into entry 0, replacing ARM there, and becomes the
    // current entry.
    selector.setCode(QStringLiteral("XYZ"));
    QCOMPARE(selector.currentIndex(), 0);
    QCOMPARE(selector.itemText(0), QStringLiteral("XYZ"));
    QCOMPARE(selector.currentText(), QStringLiteral("XYZ"));

    // Choosing ARM while XYZ sits in entry 0 puts ARM back there, and the spy shows that the last
    // edit text reported was ARM.
    selector.setCode("ARM");
    QCOMPARE(selector.currentIndex(), 0);
    QCOMPARE(selector.itemText(0), QStringLiteral("ARM"));
    QCOMPARE(selector.currentText(), QStringLiteral("ARM"));
    QCOMPARE(edited.last().value(0).toString(), QStringLiteral("ARM"));

    // A foreign code in the first entry goes back when a listed one is chosen.
    selector.setCode(QStringLiteral("ABC"));
    selector.setCode(QStringLiteral("USA"));
    QCOMPARE(selector.itemText(0), QStringLiteral("ARM"));
    QCOMPARE(selector.currentText(), QStringLiteral("USA"));

    // An empty code empties the first entry.
    selector.setCode(QStringLiteral(""));
    QCOMPARE(selector.currentIndex(), 0);
    QCOMPARE(selector.currentText(), QString());
}

void TestNationSelector::nullCodeChangesNothing()
{
    NationSelector selector(nullptr, QStringLiteral("AUT"));
    // Both overloads are tried with a null value, and AUT stays; the empty string given in the
    // previous test instead emptied the entry.
    selector.setCode(static_cast<const char *>(nullptr));
    selector.setCode(QString());
    QCOMPARE(selector.currentText(), QStringLiteral("AUT"));
    // A record without a nation shows none.
    selector.showCode(QString());
    // Unlike setCode, showCode clears the text for a null code and selects entry 0.
    QCOMPARE(selector.currentText(), QString());
    QCOMPARE(selector.currentIndex(), 0);
}

void TestNationSelector::typedLettersBecomeCapitals_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("shown");
    QTest::newRow("lower case") << "ger" << "GER";
    // The field takes at most three characters, so the fourth key is dropped.
    QTest::newRow("a fourth letter") << "gerx" << "GER";
    // Digits and blanks are refused rather than cut off, so g1e keeps only G and E.
    QTest::newRow("a digit") << "g1e" << "GE";
    QTest::newRow("a blank") << "g e" << "GE";
}

void TestNationSelector::typedLettersBecomeCapitals()
{
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    NationSelector selector(nullptr, QString());
    selector.show();
    QVERIFY(QTest::qWaitForWindowExposed(&selector));
    // Cleared so that the typed keys make up the whole text.
    selector.lineEdit()->clear();
    QTest::keyClicks(selector.lineEdit(), keys);
    QCOMPARE(selector.lineEdit()->text(), shown);
}

void TestNationSelector::incompleteCodesShowInRed_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    QTest::newRow("empty") << "" << int(QValidator::Intermediate);
    QTest::newRow("one letter") << "g" << int(QValidator::Intermediate);
    QTest::newRow("two letters") << "GE" << int(QValidator::Intermediate);
    QTest::newRow("three letters") << "ger" << int(QValidator::Acceptable);
    QTest::newRow("digit") << "G1" << int(QValidator::Invalid);
}

void TestNationSelector::incompleteCodesShowInRed()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    NationSelector selector(nullptr, QString());
    QLineEdit *field = selector.lineEdit();
    QString text = input;
    int pos = 0;
    // validate upper-cases the text in place, as the next check shows. No key is typed, so the
    // colour checked after it must follow from validate alone: normal only when Acceptable, red
    // otherwise.
    QCOMPARE(int(selector.codeValidator()->validate(text, pos)), state);
    QCOMPARE(text, input.toUpper());
    const QColor shown = field->palette().color(QPalette::Active, field->foregroundRole());
    const QColor normal = QApplication::palette().color(QPalette::Active, field->foregroundRole());
    QCOMPARE(shown, state == QValidator::Acceptable ? normal : QColor(Qt::red));
}

void TestNationSelector::notEditableHasNoValidator()
{
    // Built with false first, the selector is not editable, so it has no line edit and no
    // validator.
    NationSelector selector(false, nullptr, "SUI");
    QVERIFY(!selector.isEditable());
    QVERIFY(!selector.lineEdit());
    QVERIFY(!selector.codeValidator());
    QCOMPARE(selector.currentText(), QStringLiteral("SUI"));
    // A code the list lacks still shows, in the first entry.
    selector.setCode("XXX");
    QCOMPARE(selector.currentText(), QStringLiteral("XXX"));
}

void TestNationSelector::completerOffersMatchingCodes()
{
    NationSelector selector(nullptr, QString());
    QCompleter *completer = selector.completer();
    QVERIFY(completer);
    QCOMPARE(completer->caseSensitivity(), Qt::CaseInsensitive);
    // Case-insensitive matching lets the prefix ge complete to GER.
    completer->setCompletionPrefix(QStringLiteral("ge"));
    QCOMPARE(completer->currentCompletion(), QStringLiteral("GER"));
}

TUMO_TEST_MAIN(TestNationSelector)
#include "tst_nationselector.moc"
