/*
 * Checks the UCI licence validator and checkUciLicence(). validate() classifies the text without
 * changing it, and colours its line edit red in the active and disabled palettes unless the text
 * is Acceptable. checkUciLicence() returns whether the athlete's stored licence is valid. It warns
 * with the athlete's name on each failing call, unless told to stay quiet.
 */
#include "athlete.h"
#include "ucivalidator.h"
#include "tumotest.h"

#include <QLineEdit>

class TestUciValidator : public QObject
{
    Q_OBJECT

private slots:
    void init() { ScriptedPrompter::current()->reset(); }
    void validatorStatesAndColour_data();
    void validatorStatesAndColour();
    void checkWarnsUnlessQuiet_data();
    void checkWarnsUnlessQuiet();
};

void TestUciValidator::validatorStatesAndColour_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    // Digits only, but fewer or more than eleven, are Intermediate, as are digits followed by a
    // letter. Exactly eleven digits are Acceptable. A leading letter, or empty text, is Invalid.
    QTest::newRow("five digits") << "10012" << int(QValidator::Intermediate);
    QTest::newRow("eleven digits") << "10012345678" << int(QValidator::Acceptable);
    QTest::newRow("twelve digits") << "100123456789" << int(QValidator::Intermediate);
    QTest::newRow("digits and a letter") << "10a" << int(QValidator::Intermediate);
    QTest::newRow("letter first") << "GER12345678" << int(QValidator::Invalid);
    QTest::newRow("empty") << "" << int(QValidator::Invalid);
}

void TestUciValidator::validatorStatesAndColour()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    QLineEdit field;
    UCIValidator validator(&field);
    QString text = input;
    int pos = 0;
    QCOMPARE(int(validator.validate(text, pos)), state);
    QCOMPARE(text, input);
    // The validator colours the field it belongs to, so the field's palette shows the result.
    const QColor shown = field.palette().color(QPalette::Active, field.foregroundRole());
    const QColor normal = QApplication::palette().color(QPalette::Active, field.foregroundRole());
    QCOMPARE(shown, state == QValidator::Acceptable ? normal : QColor(Qt::red));
    QCOMPARE(field.palette().color(QPalette::Disabled, field.foregroundRole()) == QColor(Qt::red),
             state != QValidator::Acceptable);
}

void TestUciValidator::checkWarnsUnlessQuiet_data()
{
    QTest::addColumn<QString>("licence");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << "10012345678" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("national") << "GER12345678" << false;
}

void TestUciValidator::checkWarnsUnlessQuiet()
{
    QFETCH(QString, licence);
    QFETCH(bool, valid);
    Athlete athlete;
    athlete.setFirstName(QStringLiteral("Eva"));
    athlete.setFamilyName(QStringLiteral("Maier"));
    athlete.setUciId(licence);
    ScriptedPrompter *prompter = ScriptedPrompter::current();

    // Passing true checks without asking anything, whatever the licence.
    QCOMPARE(checkUciLicence(athlete, true), valid);
    QVERIFY(prompter->asked.isEmpty());

    QCOMPARE(checkUciLicence(athlete, false), valid);
    QCOMPARE(checkUciLicence(athlete, false), valid);
    // Nothing is remembered between calls: two failing checks give two warnings.
    QCOMPARE(prompter->asked.size(), valid ? 0 : 2);
    if (!valid) {
        const PromptRecord record = prompter->last();
        QCOMPARE(record.icon, QMessageBox::Warning);
        QCOMPARE(record.title, QStringLiteral("UCI-Licence"));
        QCOMPARE(record.buttons, QStringList{QStringLiteral("Ok")});
        QCOMPARE(record.text, QStringLiteral("Für den Sportler <b>Eva Maier</b> ist nicht die <b>11-stellige UCI-ID</b> "
                                             "als Lizenz hinterlegt!<br><br>Bitte korrigieren Sie dies!"));
    }
}

TUMO_TEST_MAIN(TestUciValidator)
#include "tst_ucivalidator.moc"
