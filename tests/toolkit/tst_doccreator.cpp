/*
 * Drives DocCreator's print, preview and export slots from QtTest, with ScriptedPrompter answering
 * the dialogs and message boxes. Each test scripts its answers in advance, calls a slot, then
 * checks what the prompter recorded and which files appeared under out. SampleCreator supplies a
 * fixed body and counts how often build and paint run, so tests can show that a cancelled or
 * refused output builds nothing and that a preview builds once. Written files are read back
 * through the pdf tools, the spreadsheet reader, the unzip program or as raw bytes. init empties
 * out and resets the prompter before each test, and cleanup fails any test that leaves a scripted
 * answer unused.
 */
#include "doccreator.h"
#include "kesudb.h"
#include "kesuprops.h"
#include "pdftools.h"
#include "printpreview.h"
#include "spreadsheetreader.h"
#include "tumotest.h"

#include <QFileDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <unistd.h>

// A document as the application's creators make one: a heading paragraph and a table.
class SampleCreator : public DocCreator
{
public:
    // Counts build calls. Tests compare it with 0 to show that a refused or cancelled output never
    // reached the build step, and with 1 to show that a preview builds only once.
    int builds = 0;
    // Counts paint calls; the test with an empty body expects exactly one.
    int paints = 0;
    // Returned as the proposed file name, and empty unless a test sets it.
    QString proposed;
    // Two table rows whose cells the format tests look for in each written file; the ü checks that
    // non-ASCII text survives each format.
    QString bodyHtml = QStringLiteral("<p>Spielplan Kreisliga</p>"
                                      "<table><tr><td>Team A</td><td>Halle Nord</td></tr>"
                                      "<tr><td>Team B</td><td>Halle Süd</td></tr></table>");
    // Copied into html by build. When it is not empty, writeHtml is expected to write it instead
    // of the body.
    QString readyHtml;
    // Set as the body's default font before the HTML is loaded, so it reaches the style block that
    // readyHtmlText checks.
    QFont bodyFont = QFont(QStringLiteral("DejaVu Sans"), 10);

    QString title() override { return QStringLiteral("Spielplan"); }
    QString fileName() override { return proposed; }
    void build() override
    {
        ++builds;
        // Clearing first keeps a second build from adding to the content of the first one.
        body.clear();
        body.setDefaultFont(bodyFont);
        // An empty bodyHtml leaves the body empty, which is the case where DocCreator is expected
        // to call paint instead.
        if (!bodyHtml.isEmpty())
            body.setHtml(bodyHtml);
        html = readyHtml;
    }
    int paint(QPainter *painter) override
    {
        ++paints;
        // A fixed text that emptyBodyIsPaintedByTheCreator finds in the PDF, showing that this
        // painter was used.
        painter->drawText(QPointF(100, 100), QStringLiteral("Gemalte Seite"));
        return 1;
    }
    // Exposes the inherited html so readyHtmlText can check that writeHtml emptied it.
    QString leftHtml() const { return html; }
};

class TestDocCreator : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void writesEveryFormat_data();
    void writesEveryFormat();
    void suffixFollowsTheChosenFilter_data();
    void suffixFollowsTheChosenFilter();
    void proposedNameStaysInTheFolder();
    void existingFileNeedsConsent();
    void existingFileIsReplacedOnlyByACompleteOne_data();
    void existingFileIsReplacedOnlyByACompleteOne();
    void unwritableTargetIsReportedNotOpened_data();
    void unwritableTargetIsReportedNotOpened();
    void readOnlyFolderIsRefused();
    void cancelledDialogBuildsNothing_data();
    void cancelledDialogBuildsNothing();
    void emptyBodyIsPaintedByTheCreator();
    void printRunsThePrintDialogThroughThePrompter();
    void previewBuildsOnceAndShowsThePages();
    void readyHtmlText_data();
    void readyHtmlText();
    void landscapeWordPage();

private:
    // Scripts the next save dialog: chooses the name filter of that index (-1 keeps the
    // first) and the file, and remembers the folder the dialog started in.
    void answerSave(const QString &path, int filter = -1);
    // Reads one member of a zip archive through the unzip program; any exit code other than zero
    // gives an empty array.
    static QByteArray unzipped(const QString &file, const QString &member);
    // Returns the whole file as bytes, or an empty array when it cannot be opened, so a missing
    // file simply fails the comparison.
    static QByteArray contents(const QString &file);
    // Local path of the last URL the prompter was asked to open, or an empty string when none was
    // opened.
    QString openedFile() const;

    // Holds the settings that KesuProps reads, such as PrintPath, for the whole run.
    KesuDB db;
    // Folder the last scripted save dialog showed when it opened; answerSave sets it.
    QString startFolder;
};

void TestDocCreator::initTestCase()
{
    QVERIFY(db.open(QStringLiteral("documents.ldb")));
    // Must happen before any test, since the creators read and store PrintPath through KesuProps.
    KesuProps::instance()->setDB(&db);
}

void TestDocCreator::init()
{
    // Drops the answers and records of the previous test, so last() and asked refer only to the
    // current one.
    ScriptedPrompter::current()->reset();
    startFolder.clear();
    // Each test starts from an empty out folder; the file counts in later checks depend on this.
    QDir(QStringLiteral("out")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("out")));
}

void TestDocCreator::cleanup()
{
    // An unused answer means the code skipped a dialog or message box that the test expected.
    QCOMPARE(ScriptedPrompter::current()->pendingAnswers(), 0);
}

void TestDocCreator::answerSave(const QString &path, int filter)
{
    ScriptedPrompter::current()->answerDialog([this, path, filter](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        // Any other dialog is rejected, which the creator is expected to treat as cancelled.
        if (!files)
            return int(QDialog::Rejected);
        // Taken before any selection can change the folder.
        startFolder = files->directory().absolutePath();
        if (filter >= 0)
            files->selectNameFilter(files->nameFilters().at(filter));
        if (!path.isEmpty())
            files->selectFile(QFileInfo(path).absoluteFilePath());
        return int(QDialog::Accepted);
    });
}

QByteArray TestDocCreator::unzipped(const QString &file, const QString &member)
{
    QProcess process;
    // -p prints the member to standard output without extracting it to disk.
    process.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, member});
    process.waitForFinished(30000);
    return process.exitCode() == 0 ? process.readAllStandardOutput() : QByteArray();
}

QByteArray TestDocCreator::contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString TestDocCreator::openedFile() const
{
    const QList<QUrl> &urls = ScriptedPrompter::current()->openedUrls;
    return urls.isEmpty() ? QString() : urls.last().toLocalFile();
}

void TestDocCreator::writesEveryFormat_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");

    // Each row names the slot to call, the index of the filter chosen in the save dialog and the
    // file name typed. The excel and word filters offer three formats each, in the order of these
    // rows.
    QTest::newRow("pdf") << "pdf" << 0 << "plan.pdf";
    QTest::newRow("xlsx") << "excel" << 0 << "plan.xlsx";
    QTest::newRow("xls") << "excel" << 1 << "plan.xls";
    QTest::newRow("csv") << "excel" << 2 << "plan.csv";
    QTest::newRow("rtf") << "word" << 0 << "plan.rtf";
    QTest::newRow("odt") << "word" << 1 << "plan.odt";
    QTest::newRow("html") << "word" << 2 << "plan.html";
}

void TestDocCreator::writesEveryFormat()
{
    QFETCH(QString, output);
    QFETCH(int, filter);
    QFETCH(QString, name);

    SampleCreator creator;
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("out/") + name);
    answerSave(path, filter);
    // Slots are called by name, so pdf, excel and word must stay invokable; invokeMethod returns
    // false for an unknown name.
    QVERIFY(QMetaObject::invokeMethod(&creator, output.toLatin1().constData()));
    QCOMPARE(creator.builds, 1);
    QCOMPARE(openedFile(), path);
    // No error report, whose text contains this phrase, may have been shown.
    QVERIFY(!ScriptedPrompter::current()->wasAsked(QStringLiteral("konnten nicht")));

    const QString suffix = QFileInfo(name).suffix();
    QString text;
    if (suffix == QLatin1String("pdf")) {
        QCOMPARE(pdfPages(path), 1);
        text = pdfText(path);
    } else if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls")) {
        QString error;
        const QJsonObject book = readSpreadsheet(path, &error);
        QVERIFY2(!book.isEmpty(), qPrintable(error));
        // The whole workbook is turned into JSON text, so the cell search below works on any
        // sheet.
        text = QString::fromUtf8(QJsonDocument(book).toJson());
    } else if (suffix == QLatin1String("odt")) {
        // An ODT file is a zip archive, and its text lives in content.xml.
        QCOMPARE(contents(path).left(2), QByteArray("PK"));
        text = QString::fromUtf8(unzipped(path, QStringLiteral("content.xml")));
    } else {
        text = QString::fromUtf8(contents(path));
    }
    QVERIFY2(text.contains(QStringLiteral("Team A")), qPrintable(text.left(2000)));
    // RTF stores the ü as an escape carrying its code point, so the rtf row looks for that escaped
    // form of Süd.
    QVERIFY(text.contains(suffix == QLatin1String("rtf") ? QStringLiteral("\\u252?d") : QStringLiteral("Halle Süd")));
    if (suffix == QLatin1String("csv"))
        QVERIFY(text.contains(QStringLiteral("Team A;Halle Nord;")));
    if (suffix == QLatin1String("html"))
        QVERIFY(text.contains(QStringLiteral("<table")));
}

void TestDocCreator::suffixFollowsTheChosenFilter_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");

    const QByteArray zip("PK");
    const QByteArray compound("\xD0\xCF\x11\xE0", 4);
    // Each row gives the slot, the filter index, the name typed, the name expected on disk and the
    // first bytes the file must start with, which show the format actually written.
    QTest::newRow("no suffix, xlsx filter") << "excel" << 0 << "Liste" << "Liste.xlsx" << zip;
    // An unknown suffix is kept and the filter's suffix is appended, so Liste.txt becomes
    // Liste.txt.xlsx.
    QTest::newRow("foreign suffix kept") << "excel" << 0 << "Liste.txt" << "Liste.txt.xlsx" << zip;
    // A known suffix wins over the filter in any letter case. daten.CSV with the xlsx filter is
    // still written as CSV, whose first bytes are the title.
    QTest::newRow("known suffix any case") << "excel" << 0 << "daten.CSV" << "daten.CSV" << QByteArray("Spielplan");
    // The xls format is chosen by the typed suffix even though the xlsx filter is active.
    QTest::newRow("xls by its suffix") << "excel" << 0 << "daten.xls" << "daten.xls" << compound;
    QTest::newRow("csv filter") << "excel" << 2 << "daten" << "daten.csv" << QByteArray("Spielplan");
    // htm is not taken as HTML, so the suffix of the first word filter, rtf, is appended.
    QTest::newRow("htm is no html") << "word" << 0 << "bericht.htm" << "bericht.htm.rtf" << QByteArray("{\\rtf1");
    QTest::newRow("pdf") << "pdf" << 0 << "plan" << "plan.pdf" << QByteArray("%PDF");
}

void TestDocCreator::suffixFollowsTheChosenFilter()
{
    QFETCH(QString, output);
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);

    SampleCreator creator;
    answerSave(QStringLiteral("out/") + typed, filter);
    QVERIFY(QMetaObject::invokeMethod(&creator, output.toLatin1().constData()));
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("out/") + written);
    QCOMPARE(openedFile(), path);
    QCOMPARE(contents(path).left(magic.size()), magic);
}

void TestDocCreator::proposedNameStaysInTheFolder()
{
    // PrintPath is the folder the save dialog is expected to start in.
    KesuProps::instance()->setString("PrintPath", QDir::current().absoluteFilePath(QStringLiteral("out")));
    SampleCreator creator;
    // A proposal containing path separators, which must not lead the dialog out of the PrintPath
    // folder.
    creator.proposed = QStringLiteral("../U15/U17 Spielplan");
    answerSave(QString()); // accepts the proposal as it stands
    creator.pdf();
    QCOMPARE(startFolder, QDir::current().absoluteFilePath(QStringLiteral("out")));
    // Each slash becomes an underscore and .pdf is appended, so ../U15/U17 Spielplan becomes
    // .._U15_U17 Spielplan.pdf inside out.
    QCOMPARE(openedFile(), QDir::current().absoluteFilePath(QStringLiteral("out/.._U15_U17 Spielplan.pdf")));
    QVERIFY(pdfText(openedFile()).contains(QStringLiteral("Team A")));
}

void TestDocCreator::existingFileNeedsConsent()
{
    // Starts somewhere else, so the later check shows that PrintPath changed to the chosen folder.
    KesuProps::instance()->setString("PrintPath", QStringLiteral("."));
    QVERIFY(QDir().mkpath(QStringLiteral("out/alt")));
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("out/alt/plan.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alter Inhalt");
    }
    SampleCreator creator;
    answerSave(path, 2);
    // Declines the replace question, which is expected after the save dialog and before any build.
    ScriptedPrompter::current()->answerButton(QMessageBox::No);
    creator.excel();
    // Refusing to replace stops before build, and the old content stays.
    QCOMPARE(creator.builds, 0);
    QCOMPARE(contents(path), QByteArray("alter Inhalt"));
    QVERIFY(ScriptedPrompter::current()->openedUrls.isEmpty());
    const PromptRecord question = ScriptedPrompter::current()->last();
    QCOMPARE(question.title, QStringLiteral("Datei existiert"));
    QCOMPARE(question.icon, QMessageBox::Warning);
    QCOMPARE(question.text, QStringLiteral("plan.csv already exists.\nDo you want to replace it?"));
    // The folder is remembered even though nothing was written.
    QCOMPARE(KesuProps::instance()->get("PrintPath"), QFileInfo(path).absolutePath());

    answerSave(path, 2);
    ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
    creator.excel();
    // The second dialog opens in the folder remembered after the first refusal.
    QCOMPARE(startFolder, QFileInfo(path).absolutePath());
    // The CSV begins with the title line.
    QVERIFY(contents(path).startsWith("Spielplan"));
    QCOMPARE(openedFile(), path);
}

void TestDocCreator::existingFileIsReplacedOnlyByACompleteOne_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("readyHtml");

    QTest::newRow("pdf") << "pdf" << 0 << "plan.pdf" << QString();
    QTest::newRow("odt") << "word" << 1 << "plan.odt" << QString();
    QTest::newRow("ready html") << "word" << 2 << "plan.html" << "<p>fertig</p>";
    QTest::newRow("xlsx") << "excel" << 0 << "plan.xlsx" << QString();
}

void TestDocCreator::existingFileIsReplacedOnlyByACompleteOne()
{
    QFETCH(QString, output);
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(QString, readyHtml);

    // A second link to the old file shows whether the file was rewritten in place (the
    // link would see the half-written new one) or replaced by a finished file.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("out/") + name);
    // A hard link made below; path and link share the old file until the target is swapped.
    const QString link = QDir::current().absoluteFilePath(QStringLiteral("out/link"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("alter Inhalt");
    }
    // POSIX link returns 0 on success.
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(link).constData()), 0);

    SampleCreator creator;
    creator.readyHtml = readyHtml;
    answerSave(path, filter);
    ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
    QVERIFY(QMetaObject::invokeMethod(&creator, output.toLatin1().constData()));
    QCOMPARE(openedFile(), path);
    // The link still sees the old content, so the new file took over the name rather than
    // overwriting the old file's data.
    QCOMPARE(contents(link), QByteArray("alter Inhalt"));
    QVERIFY(contents(path) != QByteArray("alter Inhalt"));
    // More than a few bytes, so a finished document was written.
    QVERIFY(QFileInfo(path).size() > 100);
    // No temporary file is left behind.
    QCOMPARE(QDir(QStringLiteral("out")).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestDocCreator::unwritableTargetIsReportedNotOpened_data()
{
    QTest::addColumn<QString>("output");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("readyHtml");

    QTest::newRow("pdf") << "pdf" << 0 << "plan.pdf" << QString();
    QTest::newRow("xlsx") << "excel" << 0 << "plan.xlsx" << QString();
    QTest::newRow("xls") << "excel" << 1 << "plan.xls" << QString();
    QTest::newRow("csv") << "excel" << 2 << "plan.csv" << QString();
    QTest::newRow("rtf") << "word" << 0 << "plan.rtf" << QString();
    QTest::newRow("odt") << "word" << 1 << "plan.odt" << QString();
    QTest::newRow("html") << "word" << 2 << "plan.html" << QString();
    QTest::newRow("ready html") << "word" << 2 << "plan.html" << "<p>fertig</p>";
}

void TestDocCreator::unwritableTargetIsReportedNotOpened()
{
    QFETCH(QString, output);
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(QString, readyHtml);

    // A folder of the chosen name: nothing can be put in its place, not even by root.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("out/") + name);
    // The inner folder keeps the target folder non-empty, so nothing can be moved onto it.
    QVERIFY(QDir().mkpath(path + QStringLiteral("/inhalt")));

    SampleCreator creator;
    creator.readyHtml = readyHtml;
    answerSave(path, filter);
    // The existing name makes the creator ask whether to replace it, and cleanup requires this
    // answer to be used.
    ScriptedPrompter::current()->answerButton(QMessageBox::Yes);
    QVERIFY(QMetaObject::invokeMethod(&creator, output.toLatin1().constData()));
    QVERIFY(ScriptedPrompter::current()->openedUrls.isEmpty());
    const PromptRecord report = ScriptedPrompter::current()->last();
    QCOMPARE(report.icon, QMessageBox::Critical);
    // The report names the full target path.
    QCOMPARE(report.text, QStringLiteral("Die Daten %1 konnten nicht erstellt werden!").arg(path));
    QVERIFY(QFileInfo(path + QStringLiteral("/inhalt")).isDir());
    // Only folders remain in out, so no temporary or half-written file is left.
    QCOMPARE(QDir(QStringLiteral("out")).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void TestDocCreator::readOnlyFolderIsRefused()
{
    QVERIFY(QDir().mkpath(QStringLiteral("out/fest")));
    // The owner may read and enter the folder but not write to it.
    QFile::setPermissions(QStringLiteral("out/fest"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Users such as root ignore the mode bits, so the refusal cannot be tested for them.
    if (QFileInfo(QStringLiteral("out/fest")).isWritable())
        QSKIP("this user may write into read-only folders");
    KesuProps::instance()->setString("PrintPath", QStringLiteral("."));
    SampleCreator creator;
    // With no filter index, the first filter is used.
    answerSave(QStringLiteral("out/fest/plan.pdf"));
    creator.pdf();
    // The unwritable folder is refused before the build.
    QCOMPARE(creator.builds, 0);
    QCOMPARE(ScriptedPrompter::current()->last().title, QStringLiteral("Dir"));
    // PrintPath is kept, unlike after the declined replace in existingFileNeedsConsent.
    QCOMPARE(KesuProps::instance()->get("PrintPath"), QStringLiteral("."));
}

void TestDocCreator::cancelledDialogBuildsNothing_data()
{
    QTest::addColumn<QString>("output");
    QTest::newRow("print") << "print";
    QTest::newRow("pdf") << "pdf";
    QTest::newRow("excel") << "excel";
    QTest::newRow("word") << "word";
}

void TestDocCreator::cancelledDialogBuildsNothing()
{
    QFETCH(QString, output);
    SampleCreator creator;
    // No dialog answer is scripted, and the test expects the one dialog shown to end as cancelled.
    QVERIFY(QMetaObject::invokeMethod(&creator, output.toLatin1().constData()));
    QCOMPARE(creator.builds, 0);
    // Only the dialog was shown, with no message box after it.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    QCOMPARE(ScriptedPrompter::current()->last().kind, QStringLiteral("dialog"));
    QVERIFY(ScriptedPrompter::current()->openedUrls.isEmpty());
}

void TestDocCreator::emptyBodyIsPaintedByTheCreator()
{
    SampleCreator creator;
    creator.bodyHtml.clear();
    answerSave(QStringLiteral("out/gemalt.pdf"));
    creator.pdf();
    QCOMPARE(creator.paints, 1);
    QCOMPARE(pdfPages(openedFile()), 1);
    // The painted text is found, so paint ran in place of the empty body.
    QVERIFY(pdfText(openedFile()).contains(QStringLiteral("Gemalte Seite")));

    // The default creator paints a blank page.
    DocCreator plain;
    answerSave(QStringLiteral("out/leer.pdf"));
    plain.pdf();
    QCOMPARE(pdfPages(openedFile()), 1);
    QVERIFY(pdfText(openedFile()).trimmed().isEmpty());
}

void TestDocCreator::printRunsThePrintDialogThroughThePrompter()
{
    SampleCreator creator;
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("out/gedruckt.pdf"));
    // Starts with values other than the expected ones, so the comparisons prove the dialog saw a
    // printer set to portrait A4.
    QPageLayout::Orientation offered = QPageLayout::Landscape;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    ScriptedPrompter::current()->answerDialog([&](QDialog *dialog) {
        auto *print = qobject_cast<QPrintDialog *>(dialog);
        if (!print)
            return int(QDialog::Rejected);
        offered = print->printer()->pageLayout().orientation();
        paper = print->printer()->pageLayout().pageSize().id();
        // The user chooses to print into a file.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(path);
        return int(QDialog::Accepted);
    });
    creator.print();
    // The print dialog went through the prompter under this title.
    QCOMPARE(ScriptedPrompter::current()->asked.first().title, QStringLiteral("Print Document"));
    QCOMPARE(offered, QPageLayout::Portrait);
    QCOMPARE(paper, QPageSize::A4);
    // Print builds once, after the dialog is accepted.
    QCOMPARE(creator.builds, 1);
    QCOMPARE(pdfPages(path), 1);
    QVERIFY(pdfText(path).contains(QStringLiteral("Halle Nord")));
}

void TestDocCreator::previewBuildsOnceAndShowsThePages()
{
    SampleCreator creator;
    for (int i = 0; i < 4; ++i)
        creator.bodyHtml += DocCreator::pageBreak + QStringLiteral("<p>Seite %1</p>").arg(i + 2);
    int pages = 0;
    bool owned = false;
    ScriptedPrompter::current()->answerDialog([&](QDialog *dialog) {
        auto *preview = qobject_cast<PrintPreview *>(dialog);
        if (!preview)
            return int(QDialog::Rejected);
        // The test expects the preview to be created without a parent.
        owned = !preview->parent();
        preview->view()->updatePreview();
        pages = preview->view()->pageCount();
        preview->view()->updatePreview(); // a repaint draws the same built document
        return int(QDialog::Rejected);
    });
    creator.preview();
    QVERIFY(owned);
    QCOMPARE(pages, 5);
    // Two updatePreview calls and one pageCount still produce a single build.
    QCOMPARE(creator.builds, 1);
}

void TestDocCreator::readyHtmlText_data()
{
    QTest::addColumn<QString>("readyHtml");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("expected");

    const QString head = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<title></title>\n"
                                        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n");
    // A font sized in pixels has no point size, and the second row expects no style block for it.
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(14);
    QTest::newRow("preamble with style") << "<p>Müller & Söhne</p>" << QFont(QStringLiteral("DejaVu Sans"), 11)
                                         << head + "<style>\nbody { \n font-size: 11pt;\n font-family: Arial, sans-serif;\n}\n "
                                                   "</style>\n</head>\n<body>\n<p>Müller & Söhne</p>";
    QTest::newRow("pixel font, no style") << "<p>x</p>" << pixels << head + "</head>\n<body>\n<p>x</p>";
    // Text that already has its own html and head tags, in any letter case, is written unchanged.
    QTest::newRow("own head, any case") << "<HTML><HEAD></HEAD><p>x</p></HTML>" << QFont(QStringLiteral("DejaVu Sans"), 11)
                                        << "<HTML><HEAD></HEAD><p>x</p></HTML>";
}

void TestDocCreator::readyHtmlText()
{
    QFETCH(QString, readyHtml);
    QFETCH(QFont, font);
    QFETCH(QString, expected);

    SampleCreator creator;
    creator.readyHtml = readyHtml;
    creator.bodyFont = font;
    // Called directly, without a dialog, to fill body and html.
    creator.build();
    QVERIFY(creator.writeHtml(QStringLiteral("out/fertig.html")));
    QCOMPARE(QString::fromUtf8(contents(QStringLiteral("out/fertig.html"))), expected);
    // Writing uses up the ready text, so the next writeHtml falls back to the body.
    QVERIFY(creator.leftHtml().isNull());

    // Without a ready text the body is written.
    QVERIFY(creator.writeHtml(QStringLiteral("out/body.html")));
    QVERIFY(contents(QStringLiteral("out/body.html")).contains("Team A"));
}

void TestDocCreator::landscapeWordPage()
{
    class Landscape : public SampleCreator
    {
    public:
        // Set before any output, so that build and the page setup see landscape.
        Landscape() { orientation = QPageLayout::Landscape; }
    } creator;
    answerSave(QStringLiteral("out/quer.rtf"));
    creator.word();
    QCOMPARE(creator.bodyDocument()->pageSize(), QSizeF(782, 535));
    const QRegularExpressionMatch paper =
        QRegularExpression(QStringLiteral("\\\\paperw(\\d+)\\\\paperh(\\d+)")).match(QString::fromLatin1(contents(openedFile())));
    QVERIFY(paper.hasMatch());
    // RTF gives the paper width and height; a width greater than the height means landscape.
    QVERIFY(paper.captured(1).toInt() > paper.captured(2).toInt());

    answerSave(QStringLiteral("out/quer.pdf"));
    creator.pdf();
    const QString pageInfo = pdfInfo(openedFile());
    // The PDF page is A4 with the longer side as its width.
    QVERIFY2(pageInfo.contains(QStringLiteral("Page size:       842 x 595 pts (A4)")), qPrintable(pageInfo));
}

TUMO_TEST_MAIN(TestDocCreator)
#include "tst_doccreator.moc"
