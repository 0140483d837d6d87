/*
 * Tests the address export. The cases are the fixed twenty-column header; rows of the fixture
 * register read back field by field; the choice of CSV or workbook by the file's suffix; the cases
 * where nothing is written or writing fails; and how fields that begin like spreadsheet formulas
 * are written. Each test starts from a fresh register and a reset prompter. runExport queues the
 * answers the export asks for before running it. readCsv parses a written file back into rows.
 */
#include "csvaddressexport.h"
#include "filesizelimit.h"
#include "registrationfixtures.h"
#include "spreadsheetreader.h"
#include "tumocsvimport.h"
#include "tumotest.h"

#include <QDir>

using regfix::Register;

namespace {

// Reads the rows of a ";" file back, with quoted fields as the export writes them.
QList<QStringList> readCsv(const QByteArray &bytes)
{
    // Decodes the bytes as UTF-8 and walks them one character at a time, tracking whether it is
    // inside quotes.
    const QString text = QString::fromUtf8(bytes);
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote stands for one quote character, and ';' and '\n' stay
            // in the field.
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(';')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            row << field;
            rows << row;
            row.clear();
            field.clear();
        } else {
            field += c;
        }
    }
    return rows;
}

} // namespace

// Each test function gets the register and prompter set up by init.
class TestCsvAddressExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void headerLineIsFixed();
    void rowsReadBack();
    void contactWithoutNameGetsNoRow();
    void suffixChoosesTheWorkbook();
    void nothingChosenNothingWritten();
    void failedSaveIsReported();
    void fileNotWrittenWholeKeepsTheOldOne();
    void fieldBeginningLikeAFormulaIsText_data();
    void fieldBeginningLikeAFormulaIsText();
    void formulaNamesReadBackAsText_data();
    void formulaNamesReadBackAsText();

private:
    // Absolute path in the current folder, where the save dialog is pointed.
    QString path(const QString &name) const { return QDir::current().absoluteFilePath(name); }
    bool runExport(const QList<int> &ids, const QString &file);

    // Created in init and destroyed in cleanup, so every test sees the same freshly filled
    // register.
    Register reg;
    ScriptedPrompter *prompter = nullptr;
};

void TestCsvAddressExport::init()
{
    QVERIFY(reg.create(QStringLiteral("adressen.ldb")));
    // The prompter is shared by the whole run; reset drops answers and records left by the
    // previous test.
    prompter = ScriptedPrompter::current();
    prompter->reset();
}

void TestCsvAddressExport::cleanup()
{
    reg.destroy();
}

// The export first asks a yes/no question and then opens the save dialog, as
// nothingChosenNothingWritten shows; one answer is queued for each before exporting.
bool TestCsvAddressExport::runExport(const QList<int> &ids, const QString &file)
{
    prompter->answerButton(QMessageBox::Yes);
    regfix::chooseFile(file);
    CsvAddressExport exporter(reg.db);
    return exporter.exportAddresses(ids);
}

void TestCsvAddressExport::headerLineIsFixed()
{
    QCOMPARE(CsvAddressExport::headerLine(),
             QStringLiteral("Familyname;Firstname;Birthday;Gender;Nation;Language;Club;UCI-ID;NationalLicence;isAthlete;"
                            "isCommisaire;isResponsible;isContact;EmergencyContact;EmergencyPhone;ZIP;City;Street;"
                            "Phone;Email"));
    // With no person, rowFields yields the twenty header names; row 0 of every file read back is
    // compared with them.
    QCOMPARE(CsvAddressExport::rowFields(nullptr, QString()).size(), 20);
    const QString file = path(QStringLiteral("kopf.csv"));
    QVERIFY(runExport({reg.nordPlayers.at(0)}, file));
    const QByteArray bytes = regfix::readAll(file);
    // The header is followed by a bare '\n'.
    QVERIFY(bytes.startsWith(CsvAddressExport::headerLine().toUtf8() + '\n'));
    // No byte-order mark stands before the header.
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
}

void TestCsvAddressExport::rowsReadBack()
{
    // The names carry a quote and a ';' to test quoting. Gender 0 and no birthday test the empty
    // cases. The two roles replace the default athlete role.
    Athlete odd = regfix::person(QStringLiteral("Paul \"P\""), QStringLiteral("Semi;Kolon"), reg.nord.id(), QDate(),
                                 0, QStringLiteral("50000000001"), Athlete::RoleCommissaire | Athlete::RoleResponsible);
    odd.setEmergencyContact(QStringLiteral("Mutter; Vater \"Papa\""));
    odd.setEmail(QStringLiteral("paul@example.org"));
    const int oddId = reg.db->addAthlete(odd);
    QVERIFY(oddId > 0);
    const QString file = path(QStringLiteral("adressen.csv"));
    // 99999 matches no person, so four of the five ids are exported, as the message confirms.
    QVERIFY(runExport({reg.nordPlayers.at(0), reg.nordPlayers.at(1), oddId, 99999, reg.suedPlayers.at(0)}, file));
    QCOMPARE(prompter->last().text, QStringLiteral("Es wurden 4 Adressen exportiert."));
    QVERIFY(prompter->wasAsked(QStringLiteral("Datenschutzrichtlinien")));

    const QList<QStringList> rows = readCsv(regfix::readAll(file));
    // One header, one contact row for each of the two clubs, and four persons: seven rows.
    QCOMPARE(rows.size(), 1 + 2 + 4);
    for (const QStringList &row : rows)
        QCOMPARE(row.size(), 20);
    QCOMPARE(rows.at(0), CsvAddressExport::rowFields(nullptr, QString()));
    // The club's contact stands right before the first person of the club.
    QCOMPARE(rows.at(1).at(0), QStringLiteral("Meier"));
    // Column 11 is isResponsible and column 12 is isContact; the contact is only a contact.
    QCOMPARE(rows.at(1).at(11), QStringLiteral("false"));
    QCOMPARE(rows.at(1).at(12), QStringLiteral("true"));
    QCOMPARE(rows.at(1).at(16), QStringLiteral("Nordstadt"));
    QCOMPARE(rows.at(2),
             QStringList({"Nordmann", "Anna", "02.01.2000", "w", "GER", "de", "RV Nord 1920", "10000000000", "", "true",
                          "false", "false", "false", "Mutter Nordmann", "0170 1", "", "", "", "", ""}));
    QCOMPARE(rows.at(4).at(0), QStringLiteral("Semi;Kolon"));
    QCOMPARE(rows.at(4).at(1), QStringLiteral("Paul \"P\""));
    // Gender 0 is written as "?".
    QCOMPARE(rows.at(4).at(3), QStringLiteral("?"));
    // isAthlete is false because the roles passed replace the default.
    QCOMPARE(rows.at(4).at(9), QStringLiteral("false"));
    QCOMPARE(rows.at(4).at(10), QStringLiteral("true"));
    QCOMPARE(rows.at(4).at(11), QStringLiteral("true"));
    QCOMPARE(rows.at(4).at(13), QStringLiteral("Mutter; Vater \"Papa\""));
    QCOMPARE(rows.at(4).at(19), QStringLiteral("paul@example.org"));
    // Row 5 is the Süd contact, placed before the Süd player in row 6.
    QCOMPARE(rows.at(5).at(0), QStringLiteral("Huber"));
    QCOMPARE(rows.at(6).at(6), QStringLiteral("RSV Süd"));
}

void TestCsvAddressExport::contactWithoutNameGetsNoRow()
{
    Club bare;
    bare.setName(QStringLiteral("Ohne Kontakt"));
    // A club with no contact set, so no contact row comes before its member.
    QVERIFY(reg.db->addVerein(bare) > 0);
    Athlete olga = regfix::person(QStringLiteral("Olga"), QStringLiteral("Allein"), bare.id(), QDate(1990, 1, 1), 2,
                                  QString());
    const int id = reg.db->addAthlete(olga);
    // Club id 4711 is given no club in this test; the row still appears, with an empty club
    // column.
    Athlete kurt = regfix::person(QStringLiteral("Kurt"), QStringLiteral("Ohne"), 4711, QDate(1990, 1, 1), 1, QString());
    const int homeless = reg.db->addAthlete(kurt);
    const QString file = path(QStringLiteral("ohne.csv"));
    QVERIFY(runExport({id, homeless}, file));
    const QList<QStringList> rows = readCsv(regfix::readAll(file));
    // Header plus the two persons, and no contact row.
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows.at(1).at(1), QStringLiteral("Olga"));
    QCOMPARE(rows.at(2).at(6), QString());
}

void TestCsvAddressExport::suffixChoosesTheWorkbook()
{
    // Upper-case XLSX still selects the workbook.
    const QString file = path(QStringLiteral("adressen.XLSX"));
    QVERIFY(runExport({reg.nordPlayers.at(0)}, file));
    // An XLSX file is a zip archive, whose bytes begin with PK.
    QVERIFY(regfix::readAll(file).startsWith("PK"));
    QCOMPARE(prompter->last().text, QStringLiteral("Es wurden 1 Adressen exportiert."));
}

void TestCsvAddressExport::nothingChosenNothingWritten()
{
    CsvAddressExport exporter(reg.db);
    // An empty list only shows the request to select persons, and nothing is asked.
    QVERIFY(!exporter.exportAddresses({}));
    QCOMPARE(prompter->last().text, QStringLiteral("Bitte wählen Sie die zu exportierenden Personen aus."));

    prompter->reset();
    // No to the first question ends the export after that one prompt.
    prompter->answerButton(QMessageBox::No);
    QVERIFY(!exporter.exportAddresses({reg.nordPlayers.at(0)}));
    QCOMPARE(prompter->asked.size(), 1);

    prompter->reset();
    prompter->answerButton(QMessageBox::Yes);
    // Yes, then a cancelled save dialog: two prompts and no file.
    prompter->answerDialog(QDialog::Rejected);
    QVERIFY(!exporter.exportAddresses({reg.nordPlayers.at(0)}));
    QCOMPARE(prompter->asked.size(), 2);
}

void TestCsvAddressExport::failedSaveIsReported()
{
    // The folder fehlt does not exist, so saving fails. For the workbook the count message gets
    // the error sentence appended.
    QVERIFY(!runExport({reg.nordPlayers.at(0)}, path(QStringLiteral("fehlt/adressen.xlsx"))));
    QCOMPARE(prompter->last().text, QStringLiteral("Es wurden 1 Adressen exportiert.<p>Es ist jedoch ein Fehler "
                                                   "aufgetreten. Bitte kontrollieren Sie die Daten!"));

    prompter->reset();
    // For CSV the failure is a critical message that names the file.
    QVERIFY(!runExport({reg.nordPlayers.at(0)}, path(QStringLiteral("fehlt/adressen.csv"))));
    QCOMPARE(prompter->last().icon, QMessageBox::Critical);
    QVERIFY(prompter->last().text.startsWith(QStringLiteral("Die Datei '")));
}

void TestCsvAddressExport::fileNotWrittenWholeKeepsTheOldOne()
{
    const QString file = path(QStringLiteral("voll.csv"));
    QVERIFY(regfix::writeBytes(file, "alt\n"));
    bool exported = true;
    {
        // Only the first bytes can be written, as on a full disk.
        const FileSizeLimit limit(64);
        // The test relies on the limit being in place; without it the write would succeed.
        QVERIFY(limit.isSet());
        exported = runExport({reg.nordPlayers.at(0), reg.nordPlayers.at(1)}, file);
    }
    QVERIFY(!exported);
    QVERIFY(prompter->last().text.endsWith(QStringLiteral("Es ist jedoch ein Fehler aufgetreten. Bitte kontrollieren Sie "
                                                         "die Daten!")));
    // The partly written export leaves the earlier content as it was.
    QCOMPARE(regfix::readAll(file), QByteArray("alt\n"));
}

void TestCsvAddressExport::fieldBeginningLikeAFormulaIsText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    // Each row gives the text and the field as csvField must write it.
    QTest::newRow("equals") << "=1+1" << "'=1+1";
    QTest::newRow("plus") << "+49 30 1234" << "'+49 30 1234";
    QTest::newRow("minus") << "-2+3" << "'-2+3";
    QTest::newRow("at") << "@SUM(1)" << "'@SUM(1)";
    QTest::newRow("tab") << "\t=1+1" << "'\t=1+1";
    // A field holding '\r' or a quote is also wrapped in quotes with inner quotes doubled, and the
    // apostrophe goes inside the quotes.
    QTest::newRow("carriage return") << "\r=1+1" << "\"'\r=1+1\"";
    QTest::newRow("quoted formula") << "=HYPERLINK(\"http://x\";\"y\")" << "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\"";
    QTest::newRow("plain") << "Müller" << "Müller";
    // A sign after the first character leaves the field as it is, and an empty field stays empty.
    QTest::newRow("sign inside") << "a=b+c" << "a=b+c";
    QTest::newRow("empty") << "" << "";
}

void TestCsvAddressExport::fieldBeginningLikeAFormulaIsText()
{
    QFETCH(QString, text);
    QTEST(CsvAddressExport::csvField(text), "written");
    // Read back as a spreadsheet reads a CSV cell: it begins with the apostrophe that makes
    // the cell text, and nothing after it is lost.
    const QList<QStringList> rows = readCsv((CsvAddressExport::csvField(text) + QLatin1Char('\n')).toUtf8());
    QCOMPARE(rows.size(), 1);
    const QString cell = rows.at(0).at(0);
    // Read back, no cell may begin like a formula any more.
    QVERIFY(!TuMoCsvImport::beginsLikeFormula(cell));
    // The apostrophe is added only when the original text begins like a formula; otherwise the
    // cell equals the text.
    QCOMPARE(cell, TuMoCsvImport::beginsLikeFormula(text) ? QLatin1Char('\'') + text : text);
}

void TestCsvAddressExport::formulaNamesReadBackAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    // Names that a spreadsheet would take as formulas or numbers.
    const QStringList names = {QStringLiteral("=HYPERLINK(\"http://example.org/x\";\"Klick\")"),
                               QStringLiteral("=cmd|' /C calc'!A0"), QStringLiteral("+49 30 1234"),
                               QStringLiteral("-2+3"), QStringLiteral("@SUM(1+1)")};
    // Each of the five names with each of three suffixes gives fifteen rows, named by suffix and
    // the first six characters of the name.
    for (const QString &suffix : {QStringLiteral("csv"), QStringLiteral("xlsx"), QStringLiteral("xls")}) {
        for (const QString &name : names)
            QTest::addRow("%s %s", qPrintable(suffix), qPrintable(name.left(6))) << name << suffix;
    }
}

// A club or person name from an imported registration goes into every export as text;
// a spreadsheet opening the file runs nothing.
void TestCsvAddressExport::formulaNamesReadBackAsText()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    Athlete a = regfix::person(QStringLiteral("Eva"), name, reg.nord.id(), QDate(1990, 1, 1), 2, QString());
    const int id = reg.db->addAthlete(a);
    QVERIFY(id > 0);
    // The database keeps the name as given; only the export changes it.
    QCOMPARE(reg.stored(id).familyName(), name);
    const QString file = path(QStringLiteral("formel.") + suffix);
    QVERIFY(runExport({id}, file));
    if (suffix == QLatin1String("csv")) {
        const QList<QStringList> rows = readCsv(regfix::readAll(file));
        // Header, the Nord contact, and Eva: three rows, with her family name in column 0 after
        // the apostrophe.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(2).at(0), QLatin1Char('\'') + name);
        return;
    }
    QString error;
    const QJsonObject book = readSpreadsheet(file, &error);
    QVERIFY2(!book.isEmpty(), qPrintable(error));
    // A3 is column A of the third row, Eva's family name.
    const QJsonObject cell = cellAt(sheetAt(book, 0), QStringLiteral("A3"));
    // The workbook cell holds the name unchanged, and its type must say text.
    QCOMPARE(cell.value(QStringLiteral("v")).toString(), name);
    // openpyxl: "s" a string, "f" a formula; xlrd: 1 text.
    if (suffix == QLatin1String("xlsx"))
        QCOMPARE(cell.value(QStringLiteral("t")).toString(), QStringLiteral("s"));
    else
        QCOMPARE(cell.value(QStringLiteral("t")).toInt(), 1);
}

TUMO_TEST_MAIN(TestCsvAddressExport)
#include "tst_csvaddressexport.moc"
