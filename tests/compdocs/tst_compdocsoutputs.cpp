/*
 * Drives a TuMoPrintDialog for the league that initTestCase loads and saves once, and checks every
 * document it offers. choose picks a document and its options, and save clicks an output button
 * after queuing an answer for the file dialog that the click shows. documents() writes each
 * document as PDF and, where the office buttons are enabled, as HTML and XLSX too, then reads each
 * file back and looks for the expected texts. init empties the out folder and builds a new dialog
 * for every test, and cleanup requires that every queued prompter answer was used. Two more tests
 * call the entry fee creator's word and excel directly and write into a path blocked by a folder.
 */
#include "pdftools.h"
#include "spreadsheetreader.h"
#include "compdocsfixture.h"
#include "tumocompetitioncreator.h"
#include "tumoentryfeecreator.h"
#include "tumolicencecreator.h"
#include "tumoprintdialog.h"
#include "tumotest.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QJsonArray>
#include <QPushButton>

using namespace compdocsfixture;

// Every document of the print dialog for the fixture league, written through the dialog's
// output buttons as PDF, HTML and XLSX and read back with independent readers.
class TestCompDocsOutputs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void documents_data();
    void documents();
    void entryFeeOverviewAsFiles();
    void failedWriteOpensNothing();

private:
    // Chooses the document and its options in the dialog.
    void choose(int document, const QString &variant);
    // Clicks an output button and answers its save dialog; the proposed name comes back.
    QString save(QPushButton *button, const QString &path, int filter);

    // Opened once in initTestCase and shared by every test of the case.
    TuMoDB *db = nullptr;
    League f;
    // Rebuilt in init so each test starts from the dialog's own defaults, and destroyed in cleanup
    // before the leftover answers are counted.
    QScopedPointer<TuMoPrintDialog> dialog;
};

void TestCompDocsOutputs::initTestCase()
{
    db = openDatabase(QStringLiteral("outputs.ldb"));
    QVERIFY(db);
    f = league(db);
    // The dialog in init is built from this competition, so the whole case stops if saving fails.
    QVERIFY(f.competition.save());
}

void TestCompDocsOutputs::init()
{
    // Drops the answers and records of the previous test.
    ScriptedPrompter::current()->reset();
    // Removing and recreating out makes checks such as the empty file list in
    // failedWriteOpensNothing see only this test's files.
    QDir(QStringLiteral("out")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("out")));
    dialog.reset(new TuMoPrintDialog(nullptr, db, f.competition));
}

void TestCompDocsOutputs::cleanup()
{
    dialog.reset();
    // A leftover answer means a dialog or question that the test expected never appeared.
    QCOMPARE(ScriptedPrompter::current()->pendingAnswers(), 0);
}

void TestCompDocsOutputs::choose(int document, const QString &variant)
{
    // The button id and the index in creatorList are taken to be the same number for one document.
    dialog->choiceGroup()->button(document)->click();
    DocCreator *creator = dialog->creatorList().at(document);
    // The creator's type selects which choosers to set; any other creator keeps its defaults.
    if (auto *plan = dynamic_cast<TuMoCompetitionCreator *>(creator)) {
        // "forms" selects layout index 1 and any other variant index 0.
        plan->layoutChooser()->setCurrentIndex(variant == QLatin1String("forms") ? 1 : 0);
        // The item with data -1 is the one for all groups.
        plan->groupChooser()->setCurrentIndex(plan->groupChooser()->findData(-1));
    } else if (auto *sheet = dynamic_cast<TuMoLicenceCreator *>(creator)) {
        sheet->groupChooser()->setCurrentIndex(0);
    } else if (auto *fees = dynamic_cast<TuMoEntryFeeCreator *>(creator)) {
        // "receipts" selects club chooser index 1 and any other variant index 0.
        fees->clubChooser()->setCurrentIndex(variant == QLatin1String("receipts") ? 1 : 0);
    }
}

QString TestCompDocsOutputs::save(QPushButton *button, const QString &path, int filter)
{
    QString proposed;
    // The answer is queued before the click because the click shows the dialog. The lambda reads
    // the proposed name first, before replacing the selection with the test's path.
    ScriptedPrompter::current()->answerDialog([&proposed, path, filter](QDialog *d) {
        auto *files = qobject_cast<QFileDialog *>(d);
        // Any other dialog is rejected, so proposed stays empty and the caller's comparison fails.
        if (!files)
            return int(QDialog::Rejected);
        proposed = QFileInfo(files->selectedFiles().value(0)).fileName();
        // filter indexes the dialog's own name filters: the callers pass 0 for PDF and XLSX and 2
        // for HTML, so the order of the office button's filters matters.
        files->selectNameFilter(files->nameFilters().at(filter));
        // An absolute path keeps the selection independent of the dialog's current folder.
        files->selectFile(QFileInfo(path).absoluteFilePath());
        return int(QDialog::Accepted);
    });
    button->click();
    return proposed;
}

void TestCompDocsOutputs::documents_data()
{
    QTest::addColumn<int>("document");
    QTest::addColumn<QString>("variant");
    // The file name the dialog proposes, without folder or extension; both variants of one
    // document propose the same name.
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QStringList>("texts");
    // A text that must occur at least as often as the PDF has pages.
    QTest::addColumn<QString>("onEveryPage");

    QTest::newRow("overview") << 0 << "" << "Übersicht_Kreisliga_2024_25" << 1
                              << QStringList{"Blau-Weiß 1", "Anna Meier", "Termine", "Sporthalle Nord", "Regelungen",
                                             "Bälle stellt der Ausrichter."}
                              << "Kreisliga 2024/25";
    QTest::newRow("licence sheet") << 1 << "" << "Lizenzkontrolle_Kreisliga_2024_25" << 1
                                   << QStringList{"Ida Ersatz", "10012345609", "Ersatzspieler/in",
                                                  "Nord/Süd", "Hanna Roth", "Ende"}
                                   << "Nur zur internen Verwendung";
    // Match plan and report forms share document 2 and differ only in the layout that choose
    // selects.
    QTest::newRow("match plan") << 2 << "pages" << "Spielplan_Kreisliga_2024_25" << 3
                                << QStringList{"Mannschaften", "Rangliste", "1. Spieltag", "2. Spieltag", "Spielort:", "Spiele",
                                               "Hallenweg 3"}
                                << "Kreisliga 2024/25";
    QTest::newRow("match report forms") << 2 << "forms" << "Spielplan_Kreisliga_2024_25" << 3
                                        << QStringList{"Spieltag: 1.1", "Spieltag: 2.1", "Spielfolge", "Spielzeit 2x 7 Minuten",
                                                       "Chief-Kommissär:", "Otto Oberschiri", "Schriftführer:", "Unterschrift",
                                                       "Vorkommnisse:", "Tätlichkeit", "Ende Spieltag:"}
                                        << "Spielberichtsbogen Radball";
    QTest::newRow("entry fee") << 3 << "" << "Nenngeld_Kreisliga_2024_25" << 1
                               << QStringList{"Verein", "gezahlt", "RSV Blau & Weiß", "30.00 EUR", "Gesamt:", "60.00 EUR"}
                               << "Nenngeld";
    QTest::newRow("entry fee receipts") << 3 << "receipts" << "Nenngeld_Kreisliga_2024_25" << 2
                                        << QStringList{"Nenngeldquittung", "RV Nord / RC Süd", "Unterschrift Empfänger"}
                                        << "Nenngeldquittung";
}

void TestCompDocsOutputs::documents()
{
    QFETCH(int, document);
    QFETCH(QString, variant);
    QFETCH(QString, proposed);
    QFETCH(int, pages);
    QFETCH(QStringList, texts);
    QFETCH(QString, onEveryPage);

    choose(document, variant);
    // Absolute so it can be compared exactly with the file the program opened.
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("out/doc.pdf"));
    QCOMPARE(save(dialog->pdfOutput(), pdf, 0), proposed);
    // After writing, the program must open exactly the chosen file.
    QCOMPARE(openedFile(), pdf);
    const QString text = pdfText(pdf);
    QCOMPARE(pdfPages(pdf), pages);
    // simplified() joins the words that text extraction splits over lines, so an expected part may
    // span a line break.
    for (const QString &part : qAsConst(texts))
        QVERIFY2(text.simplified().contains(part), qPrintable(part + QStringLiteral(" missing in\n") + text));
    QVERIFY2(text.count(onEveryPage) >= pages, qPrintable(text));

    // A document without the office output also has no spreadsheet output, so the test ends after
    // the PDF.
    if (!dialog->officeOutput()->isEnabled()) {
        QVERIFY(!dialog->excelOutput()->isEnabled());
        return;
    }
    const QString html = QDir::current().absoluteFilePath(QStringLiteral("out/doc.html"));
    QCOMPARE(save(dialog->officeOutput(), html, 2), proposed);
    QCOMPARE(openedFile(), html);
    QString page = QString::fromUtf8(contents(html));
    QVERIFY(page.contains(QStringLiteral("<table")));
    // The text a browser shows.
    page.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    page.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    page = page.simplified();
    for (const QString &part : qAsConst(texts))
        QVERIFY2(page.contains(part), qPrintable(part + QStringLiteral(" missing in\n") + page.left(3000)));

    const QString xlsx = QDir::current().absoluteFilePath(QStringLiteral("out/doc.xlsx"));
    QCOMPARE(save(dialog->excelOutput(), xlsx, 0), proposed);
    QCOMPARE(openedFile(), xlsx);
    QString error;
    // An empty object means reading failed, and error then says why.
    const QJsonObject book = readSpreadsheet(xlsx, &error);
    QVERIFY2(!book.isEmpty(), qPrintable(error));
    QStringList values;
    const QJsonArray sheets = book.value(QStringLiteral("sheets")).toArray();
    for (const QJsonValue &sheet : sheets) {
        const QJsonObject cells = sheet.toObject().value(QStringLiteral("cells")).toObject();
        // A QJsonObject is walked in key order, so cells come in the order of their references as
        // strings, not their position on the sheet. The check is reliable only for texts that lie
        // within one cell.
        for (const QJsonValue &cell : cells)
            values << cell.toObject().value(QStringLiteral("v")).toVariant().toString();
    }
    const QString cellText = values.join(QLatin1Char(' ')).simplified();
    for (const QString &part : qAsConst(texts))
        QVERIFY2(cellText.contains(part), qPrintable(part + QStringLiteral(" missing in\n") + cellText.left(3000)));
}

void TestCompDocsOutputs::entryFeeOverviewAsFiles()
{
    // The dialog offers the entry fee on printers only; its overview is still a plain table.
    choose(3, QString());
    // static_cast relies on index 3 being the entry fee creator, as in choose.
    auto *fees = static_cast<TuMoEntryFeeCreator *>(dialog->creatorList().at(3));
    const QString html = QDir::current().absoluteFilePath(QStringLiteral("out/nenngeld.html"));
    // Queued before word(), which shows the save dialog; filter 2 is HTML, as in documents().
    answerSave(html, 2);
    fees->word();
    // The raw HTML must hold the ampersand escaped.
    QVERIFY(QString::fromUtf8(contents(html)).contains(QStringLiteral("RSV Blau &amp; Weiß")));
    const QString xlsx = QDir::current().absoluteFilePath(QStringLiteral("out/nenngeld.xlsx"));
    answerSave(xlsx, 0);
    fees->excel();
    QString error;
    const QJsonObject sheet = sheetAt(readSpreadsheet(xlsx, &error), 0);
    QVERIFY2(!sheet.isEmpty(), qPrintable(error));
    // The spreadsheet cell holds the same name unescaped.
    QCOMPARE(cellAt(sheet, QStringLiteral("A2")).value(QStringLiteral("v")).toString(), QStringLiteral("RSV Blau & Weiß"));
}

void TestCompDocsOutputs::failedWriteOpensNothing()
{
    // A folder in the way of the file: the document cannot be put in its place.
    choose(2, QStringLiteral("forms"));
    const QString pdf = QDir::current().absoluteFilePath(QStringLiteral("out/plan.pdf"));
    // mkpath makes a directory at the very path the PDF is to take.
    QVERIFY(QDir().mkpath(pdf));
    answerSave(pdf, 0);
    // Answering Yes to the overwrite question makes the program try the write that must fail.
    ScriptedPrompter::current()->answerButton(QMessageBox::Yes); // replace the existing "file"
    dialog->pdfOutput()->click();
    // A failed write must open nothing.
    QVERIFY(ScriptedPrompter::current()->openedUrls.isEmpty());
    QVERIFY(ScriptedPrompter::current()->wasAsked(QStringLiteral("konnten nicht erstellt werden")));
    // The folder stays in place, and the out folder holds no stray file.
    QVERIFY(QFileInfo(pdf).isDir());
    QCOMPARE(QDir(QStringLiteral("out")).entryList(QDir::Files), QStringList());
}

TUMO_TEST_MAIN(TestCompDocsOutputs)
#include "tst_compdocsoutputs.moc"
