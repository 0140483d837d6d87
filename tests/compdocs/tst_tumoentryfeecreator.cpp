/*
 * Tests the entry fee document, which gathers a competition's teams by club and charges each team
 * slot the same fee. It offers a combo box holding an overview, all clubs and each club. The
 * overview is an HTML table in the body, while any other choice prints receipts to a PDF and
 * leaves the body empty. Each test starts with a fresh database, the league fixture and an empty
 * out folder. PDF output is checked by extracting page text with pdftotext, and cleanup asserts
 * that every scripted prompter answer was used.
 */
#include "pdftools.h"
#include "compdocsfixture.h"
#include "tumoentryfeecreator.h"
#include "tumotest.h"

#include <QComboBox>

using namespace compdocsfixture;

class TestTuMoEntryFeeCreator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void clubsInTheOrderOfTheirFirstTeam();
    void teamInTwoSlotsIsChargedTwice();
    void teamWithoutKnownClub();
    void chooserOffersOverviewAllAndEachClub();
    void onlyPrinterOutputs();
    void overview();
    void overviewWithoutTeams();
    void receiptsLeaveTheBodyEmpty();
    void receiptsTwoToAPage_data();
    void receiptsTwoToAPage();
    void receiptText();
    void moneyText_data();
    void moneyText();

private:
    // Runs pdftotext on just the given page, writing to standard output, waits up to 30 seconds
    // and returns whatever UTF-8 text was read; the result is empty if the tool gives nothing.
    static QString pageText(const QString &file, int page);
    // Queues a save answer for out/name, runs pdf(), and returns the path only if the opened file
    // is that path, otherwise an empty string that the callers reject.
    QString printReceipts(TuMoEntryFeeCreator &fees, const QString &name);

    TuMoDB *db = nullptr;
    // League fixture rebuilt in init and reset in cleanup before the database is deleted.
    League f;
    // Parent for the options widgets that the tests request.
    QWidget parent;
};

void TestTuMoEntryFeeCreator::init()
{
    // Answers queued by an earlier test must not feed this one; cleanup checks that none are left
    // over.
    ScriptedPrompter::current()->reset();
    db = openDatabase(QStringLiteral("entryfee.ldb"));
    QVERIFY(db);
    f = league(db);
    // Removing and recreating the folder means a PDF found there was written by this test.
    QDir(QStringLiteral("out")).removeRecursively();
    QVERIFY(QDir().mkpath(QStringLiteral("out")));
}

void TestTuMoEntryFeeCreator::cleanup()
{
    // Every answer queued by answerSave must have been consumed by a prompt.
    QCOMPARE(ScriptedPrompter::current()->pendingAnswers(), 0);
    f = League();
    KesuProps::instance()->setDB(nullptr);
    delete db;
    db = nullptr;
}

QString TestTuMoEntryFeeCreator::pageText(const QString &file, int page)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                QString::number(page), file, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString TestTuMoEntryFeeCreator::printReceipts(TuMoEntryFeeCreator &fees, const QString &name)
{
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("out/") + name);
    answerSave(path);
    fees.pdf();
    return openedFile() == path ? path : QString();
}

void TestTuMoEntryFeeCreator::clubsInTheOrderOfTheirFirstTeam()
{
    TuMoEntryFeeCreator fees(db, f.competition);
    const QList<TuMoEntryFeeCreator::ClubEntry> &clubs = fees.clubList();
    // Clubs follow the order of their first team; a team of players from two clubs forms one joint
    // entry, "RV Nord / RC Süd".
    QCOMPARE(clubs.size(), 3);
    QCOMPARE(clubs.at(0).clubs, QStringLiteral("RSV Blau & Weiß"));
    QCOMPARE(clubs.at(0).teams, (QStringList{QStringLiteral("Blau-Weiß 1"), QStringLiteral("Blau-Weiß 2")}));
    QCOMPARE(clubs.at(1).clubs, QStringLiteral("RV Nord"));
    QCOMPARE(clubs.at(1).teams, QStringList{QStringLiteral("Nord 1")});
    QCOMPARE(clubs.at(2).clubs, QStringLiteral("RV Nord / RC Süd"));
    QCOMPARE(clubs.at(2).teams, QStringList{QStringLiteral("Nord/Süd")});
}

void TestTuMoEntryFeeCreator::teamInTwoSlotsIsChargedTwice()
{
    // The first team is also mapped into slot -5 and given a name for slot 5, so its club is
    // charged for three slots: 3 × 15.00 = 45.00.
    f.competition.mapTeam(-5, f.teams[0]);
    f.competition.setTeamName(5, QStringLiteral("Blau-Weiß 1 b"));
    TuMoEntryFeeCreator fees(db, f.competition);
    QCOMPARE(fees.clubList().at(0).teams,
             (QStringList{QStringLiteral("Blau-Weiß 1"), QStringLiteral("Blau-Weiß 2"), QStringLiteral("Blau-Weiß 1 b")}));
    fees.optionsWidget(&parent);
    fees.build();
    QVERIFY(fees.bodyText().contains(QStringLiteral("<tr><td>RSV Blau &amp; Weiß</td><td align=\"right\">  45.00  EUR</td>")));
}

void TestTuMoEntryFeeCreator::teamWithoutKnownClub()
{
    // Club 0 and club 4711 are both unknown, so the team forms a fourth entry with an empty club
    // name.
    const int loner = addPlayer(db, QStringLiteral("Ohne"), QStringLiteral("Verein"), 0, 1990, QString());
    const int other = addPlayer(db, QStringLiteral("Auch"), QStringLiteral("Vereinslos"), 4711, 1991, QString());
    f.competition.mapTeam(-5, addTeam(db, QStringLiteral("Gäste"), {loner, other}));
    TuMoEntryFeeCreator fees(db, f.competition);
    QCOMPARE(fees.clubList().size(), 4);
    QCOMPARE(fees.clubList().at(3).clubs, QString());
    QCOMPARE(fees.clubList().at(3).teams, QStringList{QStringLiteral("Gäste")});
    fees.optionsWidget(&parent);
    // Combo index 5 is club entry 3, shifted by the two leading items.
    QCOMPARE(fees.clubChooser()->itemText(5), QString());
}

void TestTuMoEntryFeeCreator::chooserOffersOverviewAllAndEachClub()
{
    TuMoEntryFeeCreator fees(db, f.competition);
    QCOMPARE(fees.title(), QStringLiteral("Nenngeld"));
    QCOMPARE(fees.selectedClub(), -1);
    QWidget *options = fees.optionsWidget(&parent);
    // A second call returns the same widget rather than building another.
    QCOMPARE(fees.optionsWidget(&parent), options);
    QComboBox *clubs = fees.clubChooser();
    QStringList texts;
    QList<int> data;
    for (int i = 0; i < clubs->count(); ++i) {
        texts << clubs->itemText(i);
        data << clubs->itemData(i).toInt();
    }
    QCOMPARE(texts, (QStringList{QStringLiteral("Übersicht"), QStringLiteral("alle Vereine"), QStringLiteral("RSV Blau & Weiß"),
                                 QStringLiteral("RV Nord"), QStringLiteral("RV Nord / RC Süd")}));
    // -2 is the overview and -1 all clubs; from there each value is the index into clubList(). The
    // selection is -1 until the widget exists and -2 once it does.
    QCOMPARE(data, (QList<int>{-2, -1, 0, 1, 2}));
    QCOMPARE(fees.selectedClub(), -2);
}

void TestTuMoEntryFeeCreator::onlyPrinterOutputs()
{
    TuMoEntryFeeCreator fees(db, f.competition);
    QCOMPARE(fees.capabilities(), 7);
}

void TestTuMoEntryFeeCreator::overview()
{
    TuMoEntryFeeCreator fees(db, f.competition);
    fees.optionsWidget(&parent);
    fees.build();
    // Each team slot costs 15.00, so the totals are 30 + 15 + 15 = 60.00. The total row has one
    // blank before the currency where the club rows have two.
    QCOMPARE(fees.bodyText(),
             QStringLiteral("<html><table width=\"100%\" cellpadding=\"7\">\n<thead><tr>\n<th>Verein</th>  <th align=\"right\">Nenngeld</th>  \n"
                            "<th>gezahlt</th> \n</tr></thead>\n"
                            "<tr><td>RSV Blau &amp; Weiß</td><td align=\"right\">  30.00  EUR</td><td align=\"center\">&nbsp;____________&nbsp;</td></tr>\n"
                            "<tr><td>RV Nord</td><td align=\"right\">  15.00  EUR</td><td align=\"center\">&nbsp;____________&nbsp;</td></tr>\n"
                            "<tr><td>RV Nord / RC Süd</td><td align=\"right\">  15.00  EUR</td><td align=\"center\">&nbsp;____________&nbsp;</td></tr>\n"
                            "<tr><td align=\"right\"><b>Gesamt:</b></td><td  align=\"right\"><b><u>  60.00 EUR</u></b></td><td>&nbsp;</td></tr>\n"
                            "</table>"));
    const QString header = fees.headerDocument()->toPlainText();
    QVERIFY(header.contains(QStringLiteral("Nenngeld")));
    QVERIFY(header.contains(QStringLiteral("Kreisliga 2024/25")));
    QVERIFY(fees.footerText().startsWith(QStringLiteral("Rita Leiter")));
    QCOMPARE(fees.bodyDocument()->defaultFont().pointSize(), 10);
}

void TestTuMoEntryFeeCreator::overviewWithoutTeams()
{
    TuMoCompetition c(db, QStringLiteral("Leer"));
    c.type = TuMoCompetition::Tournament;
    // A 10 CHF fee with no teams still gives a table holding only the total, 0.00 CHF, and the
    // chooser offers just the two leading items.
    c.setEntryFee(10, QStringLiteral("CHF"));
    TuMoEntryFeeCreator fees(db, c);
    QVERIFY(fees.clubList().isEmpty());
    fees.optionsWidget(&parent);
    QCOMPARE(fees.clubChooser()->count(), 2);
    fees.build();
    QVERIFY(fees.bodyText().endsWith(QStringLiteral("</tr></thead>\n<tr><td align=\"right\"><b>Gesamt:</b></td>"
                                                    "<td  align=\"right\"><b><u>   0.00 CHF</u></b></td><td>&nbsp;</td></tr>\n</table>")));
}

void TestTuMoEntryFeeCreator::receiptsLeaveTheBodyEmpty()
{
    TuMoEntryFeeCreator fees(db, f.competition);
    fees.optionsWidget(&parent);
    fees.build();
    QVERIFY(!fees.bodyDocument()->isEmpty());
    // Every choice from "alle Vereine" onward produces receipts, so build() must leave the body
    // empty.
    for (int i = 1; i < fees.clubChooser()->count(); ++i) {
        fees.clubChooser()->setCurrentIndex(i);
        fees.build();
        QVERIFY(fees.bodyDocument()->isEmpty());
    }
}

void TestTuMoEntryFeeCreator::receiptsTwoToAPage_data()
{
    QTest::addColumn<int>("choice"); // combo index; -1 no options at all
    QTest::addColumn<bool>("withoutClubs");
    QTest::addColumn<QList<int>>("receiptsPerPage");

    // Three clubs at two receipts per page give two pages holding 2 and 1 receipts.
    QTest::newRow("all clubs") << 1 << false << QList<int>{2, 1};
    // Without the options widget the choice defaults to all clubs, giving the same pages as index
    // 1.
    QTest::newRow("no options, all clubs") << -1 << false << QList<int>{2, 1};
    QTest::newRow("one club") << 3 << false << QList<int>{1};
    // With no team slots, one empty page is still written.
    QTest::newRow("no clubs") << 1 << true << QList<int>{0};
}

void TestTuMoEntryFeeCreator::receiptsTwoToAPage()
{
    QFETCH(int, choice);
    QFETCH(bool, withoutClubs);
    QFETCH(QList<int>, receiptsPerPage);

    TuMoCompetition c = f.competition;
    // Clearing the slots leaves no teams, so no club remains to print.
    if (withoutClubs)
        c.teamSlots.clear();
    TuMoEntryFeeCreator fees(db, c);
    if (choice >= 0) {
        fees.optionsWidget(&parent);
        fees.clubChooser()->setCurrentIndex(choice);
    }
    const QString file = printReceipts(fees, QStringLiteral("quittungen.pdf"));
    QVERIFY(!file.isEmpty());
    QCOMPARE(pdfPages(file), receiptsPerPage.size());
    for (int page = 0; page < receiptsPerPage.size(); ++page)
        QCOMPARE(pageText(file, page + 1).count(QStringLiteral("Nenngeldquittung")), receiptsPerPage.at(page));
    // Index 3 is club entry 1, "RV Nord".
    if (choice == 3)
        QVERIFY(pageText(file, 1).contains(QStringLiteral("RV Nord")));
}

void TestTuMoEntryFeeCreator::receiptText()
{
    TuMoEntryFeeCreator fees(db, f.competition);
    fees.optionsWidget(&parent);
    // Index 2 is club entry 0, "RSV Blau & Weiß", with its two teams at 15.00 each.
    fees.clubChooser()->setCurrentIndex(2);
    const QString file = printReceipts(fees, QStringLiteral("blau-weiss.pdf"));
    QVERIFY(!file.isEmpty());
    const QString text = pageText(file, 1).simplified();
    for (const char *part : {"Nenngeldquittung", "Kreisliga 2024/25", "RSV Blau & Weiß", "Blau-Weiß 1", "Blau-Weiß 2",
                             "30.00 EUR", "+ Porto 0.00 EUR", "Unterschrift Empfänger"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), qPrintable(text));
    // 30.00 EUR is printed twice on this receipt.
    QCOMPARE(text.count(QStringLiteral("30.00 EUR")), 2);
    QVERIFY(QFileInfo(file).fileName() == QStringLiteral("blau-weiss.pdf"));
}

void TestTuMoEntryFeeCreator::moneyText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("expected");
    // The amount is right-aligned to seven characters with two decimals, followed by two blanks
    // and the currency: 30 gives "  30.00", while 1234.5 already fills all seven as "1234.50".
    QTest::newRow("30") << 30.0 << "  30.00  EUR";
    QTest::newRow("1234.5") << 1234.5 << "1234.50  EUR";
    QTest::newRow("half") << 7.5 << "   7.50  EUR";
}

void TestTuMoEntryFeeCreator::moneyText()
{
    QFETCH(double, amount);
    QFETCH(QString, expected);
    QCOMPARE(TuMoEntryFeeCreator::moneyText(amount, QStringLiteral("EUR")), expected);
}

// Expands to the test runner's main for this class.
TUMO_TEST_MAIN(TestTuMoEntryFeeCreator)
#include "tst_tumoentryfeecreator.moc"
