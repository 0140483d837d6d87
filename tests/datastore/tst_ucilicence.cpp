#include "athlete.h"
#include "ucilicence.h"
#include "ucivalidator.h"
#include "tumotest.h"

#include <QLineEdit>

class TestUciLicence : public QObject
{
    Q_OBJECT

private slots:
    void init() { ScriptedPrompter::current()->reset(); }
    void cleanLicenceRemovesEveryWhiteSpace_data();
    void cleanLicenceRemovesEveryWhiteSpace();
    void onlyElevenDigitsAreValid_data();
    void onlyElevenDigitsAreValid();
    void validatorStatesAndColour_data();
    void validatorStatesAndColour();
    void nationOfNationalLicence_data();
    void nationOfNationalLicence();
    void checkWarnsUnlessQuiet_data();
    void checkWarnsUnlessQuiet();
};

void TestUciLicence::cleanLicenceRemovesEveryWhiteSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("licence");
    QTest::newRow("blank, tab, line break") << " 100\t23456789\n01" << "1002345678901";
    QTest::newRow("no-break space") << QString::fromUtf8("100\u00a023456789") << "10023456789";
    QTest::newRow("blanks only") << "   " << "";
    QTest::newRow("national") << "GER 1234 5678" << "GER12345678";
}

void TestUciLicence::cleanLicenceRemovesEveryWhiteSpace()
{
    QFETCH(QString, text);
    QFETCH(QString, licence);
    QString cleaned = QStringLiteral("old");
    cleanLicence(cleaned, text);
    QCOMPARE(cleaned, licence);
    UciLicence value;
    cleanLicence(value, text);
    QCOMPARE(value.text(), licence);
}

void TestUciLicence::onlyElevenDigitsAreValid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("eleven digits") << "10012345678" << true;
    QTest::newRow("ten digits") << "1001234567" << false;
    QTest::newRow("twelve digits") << "100123456789" << false;
    QTest::newRow("blank inside") << "10012 45678" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("null") << QString() << false;
    QTest::newRow("national") << "GER12345678" << false;
    QTest::newRow("trailing line break") << "10012345678\n" << false;
    QTest::newRow("other digits") << QString::fromUtf8("١٢٣٤٥٦٧٨٩٠١") << false;
}

void TestUciLicence::onlyElevenDigitsAreValid()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(UCIValidator::isValid(text), valid);
    UciLicence licence;
    QVERIFY(licence.text().isNull());
    licence = text;
    QCOMPARE(licence.isValid(), valid);
}

void TestUciLicence::validatorStatesAndColour_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    QTest::newRow("five digits") << "10012" << int(QValidator::Intermediate);
    QTest::newRow("eleven digits") << "10012345678" << int(QValidator::Acceptable);
    QTest::newRow("twelve digits") << "100123456789" << int(QValidator::Intermediate);
    QTest::newRow("digits and a letter") << "10a" << int(QValidator::Intermediate);
    QTest::newRow("letter first") << "GER12345678" << int(QValidator::Invalid);
    QTest::newRow("empty") << "" << int(QValidator::Invalid);
}

void TestUciLicence::validatorStatesAndColour()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    QLineEdit field;
    UCIValidator validator(&field);
    QString text = input;
    int pos = 0;
    QCOMPARE(int(validator.validate(text, pos)), state);
    QCOMPARE(text, input);
    const QColor shown = field.palette().color(QPalette::Active, field.foregroundRole());
    const QColor normal = QApplication::palette().color(QPalette::Active, field.foregroundRole());
    QCOMPARE(shown, state == QValidator::Acceptable ? normal : QColor(Qt::red));
    QCOMPARE(field.palette().color(QPalette::Disabled, field.foregroundRole()) == QColor(Qt::red),
             state != QValidator::Acceptable);
}

void TestUciLicence::nationOfNationalLicence_data()
{
    QTest::addColumn<QString>("licence");
    QTest::addColumn<QString>("nation");
    QTest::newRow("GER") << "GER12345678" << "GER";
    QTest::newRow("lower case") << "ger12345678" << QString();
    QTest::newRow("seven digits") << "GER1234567" << QString();
    QTest::newRow("nine digits") << "GER123456789" << QString();
    QTest::newRow("UCI-ID") << "10012345678" << QString();
}

void TestUciLicence::nationOfNationalLicence()
{
    QFETCH(QString, licence);
    QFETCH(QString, nation);
    const QString found = nationOfLicence(licence);
    QCOMPARE(found, nation);
    QCOMPARE(found.isNull(), nation.isNull());
}

void TestUciLicence::checkWarnsUnlessQuiet_data()
{
    QTest::addColumn<QString>("licence");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << "10012345678" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("national") << "GER12345678" << false;
}

void TestUciLicence::checkWarnsUnlessQuiet()
{
    QFETCH(QString, licence);
    QFETCH(bool, valid);
    Athlete athlete;
    athlete.setFirstName(QStringLiteral("Eva"));
    athlete.setFamilyName(QStringLiteral("Maier"));
    athlete.setUciId(licence);
    ScriptedPrompter *prompter = ScriptedPrompter::current();

    QCOMPARE(checkUciLicence(athlete, true), valid);
    QVERIFY(prompter->asked.isEmpty());

    QCOMPARE(checkUciLicence(athlete, false), valid);
    QCOMPARE(checkUciLicence(athlete, false), valid);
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

TUMO_TEST_MAIN(TestUciLicence)
#include "tst_ucilicence.moc"
