/*
 * Drives the score-sheet painter against a fixture registration database, a rulebook generated on
 * disk and one stored competition. It checks the header texts the sheet derives, the athletes it
 * collects, and what it paints onto PDF printers, an image and a recorded picture. initTestCase
 * writes and opens both databases once for the whole run. init rebuilds the pair sheet and the
 * three judge records before every test, so a test may change data or jury freely. printPdf is the
 * common route to paper: it queues judge records, lets paint count the pages and returns the file
 * that pdfPages and pdfText read back.
 */
#include "reglementdb.h"
#include "rulebookfixture.h"
#include "sheetfixture.h"
#include "tumotest.h"
#include "wertungsbogen.h"

#include "pdftools.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPrinter>

// The registration database of a program that also keeps its competitions: the sheet
// knows it only by its class name.
class WertungListeDB : public AddressDB
{
    Q_OBJECT
};

class TestWertungsbogenPaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void headerTexts();
    void headerClubsOfAStartCommunity();
    void headerFailures_data();
    void headerFailures();
    void headerOfAJudgeRecord();
    void athleteCollection();
    void filledSheetAsPdf();
    void pagesFollowTheQueue_data();
    void pagesFollowTheQueue();
    void blankForm();
    void landscapeLayout();
    void percentOfARowWithTacticalPoints();
    void sheetAsImage();
    void recordingIntoAPicture();

private:
    // Prints the sheet to an A4 PDF in the working directory with a queue of judges records; when
    // pages is given it receives the page count that paint leaves behind.
    QString printPdf(const QString &name, bool landscape, int judges, int *pages = nullptr);

    // Typed as WertungListeDB rather than AddressDB, because the sheet tells by the class name
    // whether the database also keeps competitions; headerOfAJudgeRecord contrasts it with a plain
    // AddressDB on the same file.
    WertungListeDB melde;
    // IDs created by the register fixture, looked up by key in later tests to fill the athlete
    // slots of data.
    sheetfixture::Register reg;
    ReglementDB rules;
    Competition championship;
    WertungsbogenData data;
    // Three judge records for championship, rebuilt in init; printPdf reuses them in turn when
    // more than three judges are queued.
    std::array<WertungData, 3> jury;
};

void TestWertungsbogenPaint::initTestCase()
{
    // The register fixture fills Melde.ldb and records in reg the IDs it created.
    QVERIFY(sheetfixture::fill(melde, QStringLiteral("Melde.ldb"), reg));
    // The rulebook is written to file and then opened from it; the string passed here reappears in
    // the sheet's foot, which filledSheetAsPdf looks for.
    QVERIFY(rulebookfixture::writeRulebook(QStringLiteral("Reglement.ldb"), QStringLiteral("1.1.2017")));
    QVERIFY(rules.openRulebook(QStringLiteral("Reglement.ldb")));
    championship.name = QStringLiteral("Landesmeisterschaft");
    championship.place = QStringLiteral("Kirchdorf");
    championship.organiser = QStringLiteral("RSV Morgenrot");
    championship.date = QDate(2026, 6, 13);
    // A positive return is the stored ID; init later hands championship.id to fillJury, so the
    // jury records refer to this stored competition.
    QVERIFY(melde.addCompetition(championship) > 0);
}

void TestWertungsbogenPaint::init()
{
    // Resetting data and jury before each test undoes what single tests change in them, so tests
    // do not depend on their order.
    data = WertungsbogenData();
    sheetfixture::fillPairSheet(data, reg);
    jury = {};
    sheetfixture::fillJury(jury, championship.id, 0);
    Wertungsbogen sheet(&melde, &data, &rules, &championship);
    // Only the lower limit of one-wheel exercises is not met; the points are counted.
    QVERIFY(!sheet.checkExercises());
    QCOMPARE(sheet.lastMessage(), QString::fromUtf8("02: weniger als die erforderlichen 4 Übungen auf einem Rad\n"));
    // points is kept in hundredths: 1300 is shown as 13,00 in the header text and in the PDF.
    QCOMPARE(int(data.points), 1300);
}

void TestWertungsbogenPaint::headerTexts()
{
    Wertungsbogen sheet(&melde, &data, &rules, &championship);
    WertungsbogenHeader header;
    // A null judge record makes headerData take its event from the competition passed to the
    // constructor, which the last compare checks.
    QVERIFY(sheet.headerData(header, nullptr));
    QCOMPARE(header.clubText, QString::fromUtf8("RV Blau-Weiß Talheim"));
    QCOMPARE(header.federationText, QStringLiteral("BDR"));
    QCOMPARE(header.bestPointsText, QStringLiteral("112,50"));
    QCOMPARE(header.bestPlaceText, QStringLiteral("Talheim"));
    QCOMPARE(header.bestDateText, QStringLiteral("04.10.2025"));
    QCOMPARE(header.disciplineText, QStringLiteral("2er Kunstradfahren Juniorinnen"));
    QCOMPARE(header.pointsText, QStringLiteral("13,00"));
    QCOMPARE(header.nameText, QStringLiteral("Berger/Dorn"));
    // The check sum text is the exercise check sum as eight upper-case hexadecimal digits, padded
    // with zeros.
    QCOMPARE(header.checkSumText, QString::asprintf("%08X", exerciseCheckSum(data)));
    QCOMPARE(header.startNumberText, QStringLiteral("123"));
    QCOMPARE(header.event.name, championship.name);

    // Zero best points and a zero start number leave their texts empty rather than printing zeros;
    // gender 1 turns the discipline text from Juniorinnen to Junioren.
    data.bestPoints = 0;
    data.startNumber = 0;
    data.gender = 1;
    WertungsbogenHeader plain;
    QVERIFY(sheet.headerData(plain, nullptr));
    QVERIFY(plain.bestPointsText.isEmpty() && plain.bestPlaceText.isEmpty() && plain.bestDateText.isEmpty());
    QVERIFY(plain.startNumberText.isEmpty());
    QCOMPARE(plain.disciplineText, QStringLiteral("2er Kunstradfahren Junioren"));
}

void TestWertungsbogenPaint::headerClubsOfAStartCommunity()
{
    // With no club on the sheet, headerData builds the club text from the athletes' clubs: three
    // athletes yield two names joined by " / ", so a club shared by several athletes appears once.
    data.verein = 0;
    // Zero entries are empty athlete slots and add no club.
    data.sportler = {reg.athletes.value("Anna"), reg.athletes.value("David"), reg.athletes.value("Clara"), 0, 0, 0};
    Wertungsbogen sheet(&melde, &data, &rules, &championship);
    WertungsbogenHeader header;
    QVERIFY(sheet.headerData(header, nullptr));
    QCOMPARE(header.clubText, QString::fromUtf8("RV Blau-Weiß Talheim / RSV Morgenrot Kirchdorf"));
    QCOMPARE(header.federationText, QStringLiteral("BDR"));
}

void TestWertungsbogenPaint::headerFailures_data()
{
    // Each row makes headerData fail in its own way and names the text lastMessage must then hold.
    QTest::addColumn<bool>("withMelde");
    QTest::addColumn<int>("verein");
    QTest::addColumn<int>("athleteClub");  // club of an extra athlete in the first slot; 0 none
    QTest::addColumn<QString>("message");
    QTest::newRow("no registration database") << false << 1 << 0 << "no Melde-Database";
    QTest::newRow("unknown club") << true << 999 << 0 << "Verein ID=999 not found in Melde-Database";
    // verein 0 sends headerData to the athletes' clubs, where the added athlete's club 777 does
    // not exist.
    QTest::newRow("an athlete's unknown club") << true << 0 << 777 << "Verein ID=777 not found in Melde-Database";
}

void TestWertungsbogenPaint::headerFailures()
{
    QFETCH(bool, withMelde);
    QFETCH(int, verein);
    QFETCH(int, athleteClub);
    QFETCH(QString, message);
    data.verein = verein;
    if (athleteClub) {
        // A throwaway register: only the new athlete's ID, put in the first slot, matters here.
        sheetfixture::Register own;
        data.sportler[0] = sheetfixture::addAthlete(melde, own, QStringLiteral("Olga"), QStringLiteral("Ohneverein"), 2,
                                                    2008, athleteClub);
    }
    // A null registration database is the failure of the first row.
    Wertungsbogen sheet(withMelde ? &melde : nullptr, &data, &rules, &championship);
    WertungsbogenHeader header;
    QVERIFY(!sheet.headerData(header, nullptr));
    QCOMPARE(sheet.lastMessage(), message);
    // What does not depend on the club is filled all the same.
    QCOMPARE(header.pointsText, QStringLiteral("13,00"));
    QVERIFY(header.clubText.isEmpty());
}

void TestWertungsbogenPaint::headerOfAJudgeRecord()
{
    // The judge record keeps its time as seconds since the epoch in 32 bits; on the practice sheet
    // below the time of day becomes the event place and the date the event date.
    const QDateTime practice(QDate(2026, 3, 7), QTime(18, 45));
    jury[1].time = quint32(practice.toSecsSinceEpoch());
    Wertungsbogen sheet(&melde, &data, &rules, &championship);
    WertungsbogenHeader header;
    QVERIFY(sheet.headerData(header, &jury[1]));
    // With a judge record the event name gains " Kr=" and a number: 2 for jury[1], as the first
    // PDF page shows " Kr=1" for jury[0].
    QCOMPARE(header.event.name, QStringLiteral("Landesmeisterschaft Kr=2"));
    QCOMPARE(header.event.place, QStringLiteral("Kirchdorf"));

    // A registration database that keeps no competitions: a practice run.
    AddressDB plain;
    // The same file opened as a plain AddressDB: by its class the sheet does not look up
    // competitions in it, so the judge's run is treated as training.
    QVERIFY(plain.open(QStringLiteral("Melde.ldb")));
    Wertungsbogen practiceSheet(&plain, &data, &rules, &championship);
    WertungsbogenHeader run;
    QVERIFY(practiceSheet.headerData(run, &jury[1]));
    QCOMPARE(run.event.name, QStringLiteral("Training"));
    QCOMPARE(run.event.place, QStringLiteral("18:45"));
    QCOMPARE(run.event.date, practice.date());

    // A competition that is not found is a practice run too.
    jury[2].wettkampf = 4711;
    WertungsbogenHeader lost;
    // Only the fallback event name is checked here, not the return value.
    sheet.headerData(lost, &jury[2]);
    QCOMPARE(lost.event.name, QStringLiteral("Training"));
}

void TestWertungsbogenPaint::athleteCollection()
{
    // The empty middle slot stays in the collected list as an entry with ID 0, so the list keeps
    // the positions of the sheet's slots.
    data.sportler = {reg.athletes.value("Anna"), 0, reg.athletes.value("David"), 0, 0, 0};
    Wertungsbogen sheet(&melde, &data, &rules, &championship);
    // The list starts with one stale entry to show that collectAthletes replaces the content: six
    // slots with the last three empty give three entries, not four.
    QList<ExpandedAthlete> list{ExpandedAthlete()};
    // With both flags true the family name comes out in upper case and club name and federation
    // are filled; the second call, with both false, keeps the family name's case.
    QVERIFY(sheet.collectAthletes(list, true, true));
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(0).familyName(), QStringLiteral("BERGER"));
    QCOMPARE(list.at(0).clubName(), QString::fromUtf8("RV Blau-Weiß Talheim"));
    QCOMPARE(list.at(1).id(), 0);
    QCOMPARE(list.at(2).clubFederation(), QStringLiteral("SRB"));

    // An unknown athlete ID makes the call fail, and the list then holds only the entries
    // collected before that slot: one.
    data.sportler[1] = 9999;
    QVERIFY(!sheet.collectAthletes(list, false, false));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.at(0).familyName(), QStringLiteral("Berger"));
    QCOMPARE(sheet.lastMessage(), QStringLiteral("Sportler ID=9999 not found in Melde-Database"));

    // A sheet with no athletes at all is not a failure and yields an empty list.
    data.sportler = {};
    QVERIFY(sheet.collectAthletes(list, false, false));
    QVERIFY(list.isEmpty());
}

QString TestWertungsbogenPaint::printPdf(const QString &name, bool landscape, int judges, int *pages)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Resolution and A4 page size are set explicitly, so filledSheetAsPdf can expect a media box
    // of 595 x 842 points.
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    // The files go to the current directory and stay there after the test.
    printer.setOutputFileName(QDir::current().filePath(name));
    Wertungsbogen sheet(&melde, &data, &rules, &championship);
    KesuPtrList<WertungData> queue;
    // jury[i % 3] queues the same records again past three: five judges queue records 0, 1, 2, 0,
    // 1.
    for (int i = 0; i < judges; ++i)
        queue.append(&jury[i % 3]);
    sheet.setWertungen(queue);
    QPainter painter(&printer);
    int page = 0;
    // paint leaves in page the number of pages it produced, which pagesFollowTheQueue compares
    // with the count read from the PDF.
    sheet.paint(&painter, &page);
    painter.end();
    if (pages)
        *pages = page;
    return printer.outputFileName();
}

void TestWertungsbogenPaint::filledSheetAsPdf()
{
    // Three judges in portrait give one page for each judge.
    const QString file = printPdf(QStringLiteral("wertungsbogen.pdf"), false, 3);
    QCOMPARE(pdfPages(file), 3);
    // The file size is only a lower bound; the content is checked through the extracted text
    // below.
    QVERIFY(QFileInfo(file).size() > 10000);
    QVERIFY(pdfInfo(file).contains(QStringLiteral("595 x 842 pts (A4)")));
    const QString text = pdfText(file);
    // Strings are grouped by region of the sheet, and the numbers trace from the fixture: 13,00
    // plus the tactical points gives 13,50; the deductions 0,30 + 1,20 give 1,50, leaving 12,00
    // for jury 1; 12,00 + 11,20 + 10,90 = 34,10, divided by 3 gives 11,37.
    const QStringList expected{
        "WERTUNGSBOGEN", QString::fromUtf8("für Dedivorisport-Wettbewerbe"),
        // athletes and header
        "UCI-ID", "Wettbewerber", "Jahrgang", "10012345678", "Anna Berger", "Clara Dorn", "2009",
        "Disziplin:", "2er Kunstradfahren Juniorinnen", "Pers. Bestl:", "112,50", "04.10.2025", "Verband:", "BDR",
        QString::fromUtf8("RV Blau-Weiß Talheim"), "Landesmeisterschaft Kr=1", "Kirchdorf", "Veranstalter:",
        "RSV Morgenrot", "Startnummer", "123",
        // exercise table
        "Schulterstand", "2101a", "2,0", "Doppelsteiger", "2,4", "Takt", "Punkte", QString::fromUtf8("Ausführung"),
        "0,50", "2,00", "2,90", "3,68", "Schwierigkeit", QString::asprintf("%08X", exerciseCheckSum(data)),
        // points block
        QString::fromUtf8("Wertungsbogen geprüft von:"), "Unterschrift", "Paul Ruf", "Rita Stift", "Karl Obmann",
        "SCHWIERIGKEITS-PUNKTE:", "13,00", "+ Taktische Punkte:", "GESAMTPUNKTE:", "13,50", "Gesamtabzug:", "1,50",
        "ERGEBNIS:", "12,00", "+ Ergebnis Jury 2", "11,20", "+ Ergebnis Jury 3", "10,90", "Jury 1 + 2 (+ 3)", "34,10",
        ": 2 oder 3 =", "11,37", "Abzug Schwierigkeit:", "0,30", "X x 0,2 =", "1,00", "O x 2,0 =",
        QString::fromUtf8("Abzug Ausführung:"), "1,20",
        // foot
        "1.1.2017", QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))};
    // Each missing string fails with its own text, which shows which region went wrong.
    for (const QString &part : expected) {
        if (!text.contains(part))
            QFAIL(qPrintable(QStringLiteral("missing in the PDF: ") + part));
    }
    // Only the first of the three pages carries the jury's sum; the later pages are the
    // sheets of judges 2 and 3, whose own further judges do not count.
    QCOMPARE(text.count(QStringLiteral("34,10")), 1);
}

void TestWertungsbogenPaint::pagesFollowTheQueue_data()
{
    // Each row pairs an orientation and a queue length with a page count. In portrait each judge
    // gets a page, and an empty queue still prints one blank form. In landscape four judges share
    // a page, so five need two.
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<int>("judges");
    QTest::addColumn<int>("pages");
    QTest::newRow("blank form") << false << 0 << 1;
    QTest::newRow("three judges in portrait") << false << 3 << 3;
    QTest::newRow("empty queue in landscape") << true << 0 << 1;
    QTest::newRow("five judges in landscape") << true << 5 << 2;
    QTest::newRow("four judges in landscape") << true << 4 << 1;
}

void TestWertungsbogenPaint::pagesFollowTheQueue()
{
    QFETCH(bool, landscape);
    QFETCH(int, judges);
    QFETCH(int, pages);
    int counted = 0;
    // The counter from paint and the page count read from the file must both match the row.
    const QString file = printPdf(QStringLiteral("pages.pdf"), landscape, judges, &counted);
    QCOMPARE(counted, pages);
    QCOMPARE(pdfPages(file), pages);
}

void TestWertungsbogenPaint::blankForm()
{
    // With no rulebook and no competition the sheet prints an empty form under a warning, and with
    // no queue set it prints no judge names and no tactical column.
    Wertungsbogen sheet(&melde, &data, nullptr, nullptr);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // 300 dpi and the printer's default page size: only the text is checked here.
    printer.setResolution(300);
    printer.setOutputFileName(QDir::current().filePath(QStringLiteral("blank.pdf")));
    QPainter painter(&printer);
    int page = 0;
    sheet.paint(&painter, &page);
    painter.end();
    const QString text = pdfText(printer.outputFileName());
    QVERIFY(text.contains(QStringLiteral("KEIN Reglement !!!")));
    QVERIFY(text.contains(QStringLiteral("Punkt-")));
    QVERIFY(text.contains(QStringLiteral("Zeichen")));
    QVERIFY(text.contains(QStringLiteral("Grundpunktzahl:")));
    QVERIFY(text.contains(QStringLiteral("200,00")));
    QVERIFY(!text.contains(QStringLiteral("Paul Ruf")));
    QVERIFY(!text.contains(QStringLiteral("Takt")));
}

void TestWertungsbogenPaint::landscapeLayout()
{
    // Two judges in landscape share one page titled TRAININGSBOGEN, each group with its own Kr=
    // event name and the competition date in two-digit form.
    const QString file = printPdf(QStringLiteral("landscape.pdf"), true, 2);
    QCOMPARE(pdfPages(file), 1);
    const QString text = pdfText(file);
    for (const QString &part : {QStringLiteral("TRAININGSBOGEN"), QStringLiteral("Berger/Dorn"), QStringLiteral("13,00"),
                                QStringLiteral("Landesmeisterschaft Kr=1"), QStringLiteral("Landesmeisterschaft Kr=2"),
                                QStringLiteral("13/06/26"), QString::fromUtf8("Abzug Ausführung:"),
                                QStringLiteral("ausgefahren:"), QStringLiteral("4:50"), QStringLiteral("12,00"),
                                QStringLiteral("Schwierigkeit")}) {
        if (!text.contains(part))
            QFAIL(qPrintable(QStringLiteral("missing in the landscape PDF: ") + part));
    }
    // Groups 3 and 4 wait for judges: their heads only.
    QCOMPARE(text.count(QStringLiteral("Zeichen")), 2);
}

void TestWertungsbogenPaint::percentOfARowWithTacticalPoints()
{
    // A fresh sheet with two exercises and no competition, so none of the fixture's sheet data
    // carries over.
    data = WertungsbogenData();
    data.diszi = 1;
    sheetfixture::setExercises(data, {"1102a", "1101a"});
    WertungData judge;
    judge.kampfrichter = 1;
    // Each exercise's mark row ends in 100, which the check below reads as 100 % of the exercise's
    // points.
    judge.marks[0] = {0, 0, 0, 0, 100};
    judge.marks[1] = {0, 0, 0, 0, 100};
    // 50 hundredths are the 0,50 tactical points that the second row's total of 1,50 includes.
    judge.taktPunkte[3] = {50, 2};
    KesuPtrList<WertungData> queue;
    queue.append(&judge);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(300);
    printer.setOutputFileName(QDir::current().filePath(QStringLiteral("percent.pdf")));
    // A null competition still lets the sheet paint a judge's page.
    Wertungsbogen sheet(&melde, &data, &rules, nullptr);
    sheet.setWertungen(queue);
    QPainter painter(&printer);
    int page = 0;
    sheet.paint(&painter, &page);
    painter.end();
    const QString text = pdfText(printer.outputFileName());
    // 100 % of 2.5 points; 100 % of 1.0 points plus 0.5 tactical points.
    QVERIFY(text.contains(QStringLiteral("2,50")));
    QVERIFY(text.contains(QStringLiteral("1,50")));
    QVERIFY(text.contains(QStringLiteral("100")));
    // After paint the sheet's own queue is empty, while the caller's list still holds its one
    // entry.
    QVERIFY(queue.count() == 1 && sheet.queue().isEmpty());
}

void TestWertungsbogenPaint::sheetAsImage()
{
    // An A4 page at 150 dpi, as a preview would paint it.
    QImage image(1240, 1754, QImage::Format_ARGB32);
    // 5906 dots per metre is 150 dpi (150 / 0.0254 ≈ 5906), so the sheet lays out A4 over the
    // image's 1240 x 1754 pixels.
    image.setDotsPerMeterX(5906);
    image.setDotsPerMeterY(5906);
    image.fill(Qt::white);
    Wertungsbogen sheet(&melde, &data, &rules, &championship);
    KesuPtrList<WertungData> queue;
    queue.append(&jury[0]);
    sheet.setWertungen(queue);
    QPainter painter(&image);
    int page = 0;
    sheet.paint(&painter, &page);
    painter.end();
    // One queued judge gives exactly one page.
    QCOMPARE(page, 1);
    QVERIFY(image.save(QStringLiteral("wertungsbogen.png")));
    // Reading the PNG back confirms the saved file keeps the full size.
    QCOMPARE(QImage(QStringLiteral("wertungsbogen.png")).size(), QSize(1240, 1754));

    // Ink in every region: title band, athletes, header block, table and points block,
    // and a white margin around the sheet.
    auto inked = [&](const QRect &area) {
        // Every second pixel in each direction is sampled; a pixel with a gray value under 128
        // counts as ink.
        for (int y = area.top(); y <= area.bottom(); y += 2) {
            for (int x = area.left(); x <= area.right(); x += 2) {
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
            }
        }
        return false;
    };
    // Millimetres to pixels at 150 dpi: mm(20) = 20 * 150 / 25.4 = 118.
    auto mm = [](double v) { return int(v * 150 / 25.4); };
    // The top-left 30-pixel square lies in the page margin and must stay white.
    QVERIFY(!inked(QRect(10, 10, 30, 30)));
    QVERIFY(inked(QRect(mm(20), mm(10), mm(80), mm(6))));
    QVERIFY(inked(QRect(mm(12), mm(20), mm(80), mm(35))));
    QVERIFY(inked(QRect(mm(110), mm(20), mm(80), mm(35))));
    QVERIFY(inked(QRect(mm(12), mm(70), mm(180), mm(150))));
    QVERIFY(inked(QRect(mm(12), mm(245), mm(180), mm(30))));
}

void TestWertungsbogenPaint::recordingIntoAPicture()
{
    // A picture keeps the pens as they are; the regions paint into it all the same.
    QPicture picture;
    Wertungsbogen sheet(&melde, &data, &rules, &championship);
    QPainter painter(&picture);
    // The region painters can be called one by one, without paint or a queue, each with its own
    // width and height.
    sheet.drawHeaderBlock(&painter, 400, 200);
    sheet.drawExerciseTable(&painter, 800, 1000, 0);
    sheet.drawPointsBlock(&painter, 800, 200);
    painter.end();
    // Both the recorded data size and a bounding width over 700 show that the drawing reached the
    // picture.
    QVERIFY(picture.size() > 1000);
    QVERIFY(picture.boundingRect().width() > 700);
}

TUMO_TEST_MAIN(TestWertungsbogenPaint)
#include "tst_wertungsbogenpaint.moc"
