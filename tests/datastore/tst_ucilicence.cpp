/*
 * Checks the UCI licence helpers. cleanLicence strips white space from typed text into either a
 * QString or a UciLicence. isUciId and UciLicence::isValid accept eleven-digit numbers and refuse
 * every other row. nationOfLicence reads the nation off a national licence. uciLicenceWarning
 * builds the message for an Athlete whose stored licence is refused. Each test slot draws its rows
 * from the matching _data slot, so new cases belong there.
 */
#include "athlete.h"
#include "ucilicence.h"
#include "tumocoretest.h"

class TestUciLicence : public QObject
{
    Q_OBJECT

private slots:
    void cleanLicenceRemovesEveryWhiteSpace_data();
    void cleanLicenceRemovesEveryWhiteSpace();
    void onlyElevenDigitsAreValid_data();
    void onlyElevenDigitsAreValid();
    void nationOfNationalLicence_data();
    void nationOfNationalLicence();
    void warningNamesTheAthlete_data();
    void warningNamesTheAthlete();
};

void TestUciLicence::cleanLicenceRemovesEveryWhiteSpace_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("licence");
    // Every kind of white space is removed wherever it stands; the national row shows that letters
    // stay and only the blanks go.
    QTest::newRow("blank, tab, line break") << " 100\t23456789\n01" << "1002345678901";
    QTest::newRow("no-break space") << QString::fromUtf8("100\u00a023456789") << "10023456789";
    // Blanks only clean to an empty text; QCOMPARE does not tell empty from null, so this row does
    // not pin which of the two comes back.
    QTest::newRow("blanks only") << "   " << "";
    QTest::newRow("national") << "GER 1234 5678" << "GER12345678";
}

void TestUciLicence::cleanLicenceRemovesEveryWhiteSpace()
{
    QFETCH(QString, text);
    QFETCH(QString, licence);
    // Starting from "old" shows that cleanLicence replaces the target's content rather than
    // appending to it.
    QString cleaned = QStringLiteral("old");
    cleanLicence(cleaned, text);
    QCOMPARE(cleaned, licence);
    // The UciLicence overload must give the same text as the QString one for every row.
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
    // A null text is refused just as the empty one is.
    QTest::newRow("null") << QString() << false;
    QTest::newRow("national") << "GER12345678" << false;
    QTest::newRow("trailing line break") << "10012345678\n" << false;
    // Digits from another script are refused, even when there are eleven of them.
    QTest::newRow("other digits") << QString::fromUtf8("١٢٣٤٥٦٧٨٩٠١") << false;
}

void TestUciLicence::onlyElevenDigitsAreValid()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(UciLicence::isUciId(text), valid);
    UciLicence licence;
    // A default UciLicence holds a null text, checked before the assignment below replaces it;
    // isValid must then agree with the static isUciId on the same text.
    QVERIFY(licence.text().isNull());
    licence = text;
    QCOMPARE(licence.isValid(), valid);
}

void TestUciLicence::nationOfNationalLicence_data()
{
    QTest::addColumn<QString>("licence");
    QTest::addColumn<QString>("nation");
    QTest::newRow("GER") << "GER12345678" << "GER";
    // The lower-case, seven-digit, nine-digit and UCI-ID rows all give a null text; only
    // upper-case letters followed by eight digits yield a nation.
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
    // QCOMPARE treats a null and an empty QString as equal, so nullness is compared on its own to
    // hold nationOfLicence to a null result when it finds no nation.
    QCOMPARE(found.isNull(), nation.isNull());
}

void TestUciLicence::warningNamesTheAthlete_data()
{
    QTest::addColumn<QString>("licence");
    QTest::addColumn<bool>("valid");
    QTest::newRow("valid") << "10012345678" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("national") << "GER12345678" << false;
}

void TestUciLicence::warningNamesTheAthlete()
{
    QFETCH(QString, licence);
    QFETCH(bool, valid);
    Athlete athlete;
    athlete.setFirstName(QStringLiteral("Eva"));
    athlete.setFamilyName(QStringLiteral("Maier"));
    // The warning reads the licence stored by setUciId and names the athlete by first and family
    // name in bold; it is empty only for the valid row.
    athlete.setUciId(licence);
    if (valid)
        QVERIFY(uciLicenceWarning(athlete).isEmpty());
    else
        QCOMPARE(uciLicenceWarning(athlete),
                 QStringLiteral("Für den Sportler <b>Eva Maier</b> ist nicht die <b>11-stellige UCI-ID</b> "
                                "als Lizenz hinterlegt!<br><br>Bitte korrigieren Sie dies!"));
}

TUMO_CORE_TEST_MAIN(TestUciLicence)
#include "tst_ucilicence.moc"
