/*
 * Tests TuMoMeldung, which renders the paper registration form as HTML into a text document and
 * shows it in a print preview or sends it to a printer. buildTournament and buildLeagueSeason
 * assemble a heading, a club table and the team table. teamTable and seasonClubTable can also fill
 * a string on their own, which lets tests check rows in isolation. Each test works on a fresh
 * register database with a reset prompter. The print tests answer the preview and print dialogs
 * through it, and the queue test inspects the pages that reach a test print queue.
 */
#include "competition.h"
#include "pdftools.h"
#include "printpreview.h"
#include "registrationfixtures.h"
#include "testprintqueue.h"
#include "tumomeldung.h"
#include "tumotest.h"

#include <QPrinter>

using regfix::Register;

class TestTuMoMeldung : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void tournamentFormHeadingAndClubTable();
    void teamRowsFollowTheDiscipline();
    void sharedSubstituteIsListedOnce();
    void leagueSeasonFormByFirstTeam();
    void recordTextsAreShownNotInterpreted();
    void noTeamsNoForm();
    void previewAndPrint();
    void printsThroughAQueue_data();
    void printsThroughAQueue();

private:
    Competition tournament() const;

    Register reg;
};

void TestTuMoMeldung::init()
{
    QVERIFY(reg.create(QStringLiteral("meldung.ldb")));
    ScriptedPrompter::current()->reset();
}

void TestTuMoMeldung::cleanup()
{
    reg.destroy();
}

Competition TestTuMoMeldung::tournament() const
{
    // A tournament record built in memory; its place and date show up in the form heading.
    Competition t;
    t.name = QStringLiteral("Stadtpokal");
    t.place = QStringLiteral("Köln");
    t.date = QDate(2024, 11, 30);
    return t;
}

void TestTuMoMeldung::tournamentFormHeadingAndClubTable()
{
    TuMoMeldung form(reg.db);
    form.buildTournament(reg.teams(), reg.nord, tournament());
    const QString html = form.html();
    // The heading stacks title, tournament name, and place with the date in day.month.year form.
    QVERIFY(html.startsWith(QStringLiteral("<div align=\"center\"><h2>Meldebogen Radball/-polo<br>Stadtpokal"
                                           "<br><font size='+1'>Köln, 30.11.2024</font></h2></div><br>")));
    QVERIFY(html.contains(QStringLiteral("<tr>\n<td>Verein:<br></td> <td>RV Nord 1920</td>\n<td>Landesverband:</td> "
                                         "<td>NRW</td>\n</tr>\n")));
    QVERIFY(html.contains(QStringLiteral("<td>PLZ, Ort:</td> <td>12345 Nordstadt</td>\n<td>Email:</td> "
                                         "<td>hans.meier@example.org</td>")));
    QVERIFY(html.contains(QStringLiteral("<th>Mannschaft /<br>Altersklasse</th>")));
    // Each team's first cell spans two rows and puts its name above discipline and age class.
    QVERIFY(html.contains(QStringLiteral("<td rowspan=\"2\">Nord 1<br>2er Radball Jugend U17</td>")));
    QVERIFY(html.endsWith(QStringLiteral("<tr> <td width=\"50%\">Datum, Unterschrift</td> \n     <td>Vereinstempel</td> "
                                         "\n</tr> </table>")));
    // The document uses 11-point type by default.
    QCOMPARE(form.document()->defaultFont().pointSize(), 11);
    // The player's name is found in the document's plain text, so the HTML was loaded into
    // document() and not only built as a string.
    QVERIFY(form.document()->toPlainText().contains(QStringLiteral("Anna Nordmann")));
}

void TestTuMoMeldung::teamRowsFollowTheDiscipline()
{
    // One player and no substitutes: the smallest team block.
    TuMoTeamData single = reg.radball;
    single.regulars = {reg.nordPlayers.at(0)};
    single.substitutes.clear();
    TuMoTeamData odd = reg.polo;
    // Discipline 0 matches no known discipline.
    odd.discipline = 0;
    KesuDBList<TuMoTeamData> teams;
    teams << single << reg.five << odd;
    TuMoMeldung form(reg.db);
    QString html;
    form.teamTable(html, teams, false);
    // The single-player team spans two rows: its player and one empty row.
    QVERIFY(html.contains(QStringLiteral("<tr> <td rowspan=\"2\" align=\"center\"><b>1</b></td>\n")));
    QVERIFY(html.contains(QStringLiteral("<td>Anna Nordmann</td> <td align=\"center\">10000000000</td>"
                                         "<td align=\"center\">02.01.2000</td> </tr>\n<tr><td></td> "
                                         "<td align=\"center\"></td><td align=\"center\"></td> </tr>\n")));
    // The five team spans seven rows for its five players.
    QVERIFY(html.contains(QStringLiteral("<tr> <td rowspan=\"7\" align=\"center\"><b>2</b></td>\n")));
    // One blank row for the single team plus two for the five team; the discipline-0 team adds
    // none.
    QCOMPARE(html.count(QStringLiteral("<tr><td></td> <td align=\"center\"></td>")), 1 + 2);
    // The discipline-0 team gets rowspan 0.
    QVERIFY(html.contains(QStringLiteral("<tr> <td rowspan=\"0\" align=\"center\"><b>3</b></td>\n"
                                         "<td rowspan=\"0\">Süd Polo<br>")));
    QVERIFY(!html.contains(QStringLiteral("Frida")));
}

void TestTuMoMeldung::sharedSubstituteIsListedOnce()
{
    TuMoTeamData other = reg.polo;
    // The substitute already listed for the Radball team becomes the other team's substitute too.
    other.substitutes = {reg.substitute};
    KesuDBList<TuMoTeamData> teams;
    teams << reg.radball << other;
    TuMoMeldung form(reg.db);
    QString html;
    // With true, the header reads "Spiel- bzw. Altersklasse" and the class name follows the age
    // class.
    form.teamTable(html, teams, true);
    // A substitute shared by two teams gets a single row, numbered E1.
    QCOMPARE(html.count(QStringLiteral("Gustav Ersatz")), 1);
    QVERIFY(html.contains(QStringLiteral("<tr> <td align=\"center\"><b>E1</b></td><td></td> <td>Gustav Ersatz</td> "
                                         "<td align=\"center\">30000000001</td><td align=\"center\">09.08.2001</td> </tr>")));
    QVERIFY(html.contains(QStringLiteral("<th>Spiel- bzw.<br>Altersklasse</th>")));
    QVERIFY(html.contains(QStringLiteral("2er Radball Jugend U17<br>Verbandsliga")));
}

void TestTuMoMeldung::leagueSeasonFormByFirstTeam()
{
    KesuDBList<TuMoTeamData> teams;
    teams << reg.polo << reg.radball << reg.five;
    TuMoMeldung form(reg.db);
    // The heading comes from the first team's discipline, here polo. The age classes of the teams
    // are listed once each, joined by a comma.
    form.buildLeagueSeason(teams, reg.nord, 2024, reg.hall.id());
    const QString html = form.html();
    QVERIFY(html.startsWith(QStringLiteral("<div align=\"center\"><h2>Meldebogen Radpolo</h2></div><br>")));
    QVERIFY(html.contains(QStringLiteral("<tr>\n<td>Verein:</td> <td>RV Nord 1920</td>\n<td>Sparte:</td> <td></td>\n")));
    QVERIFY(html.contains(QStringLiteral("<td>Altersklassen:</td> <td>Elite,Jugend U17</td>")));
    QVERIFY(html.contains(QStringLiteral("<td><b>Sporthalle:</b></td> <td>Nordhalle</td>")));
    QVERIFY(html.contains(QStringLiteral("<td>PLZ, Ort:</td> <td>12346  Nordstadt</td>")));
    QVERIFY(html.contains(QStringLiteral("<td>Saison:</td> <td>2024</td>")));

    QString noVenue;
    // Venue id 0 leaves the hall cell empty.
    form.seasonClubTable(noVenue, reg.nord, teams, 2024, 0);
    QVERIFY(noVenue.contains(QStringLiteral("<td><b>Sporthalle:</b></td> <td></td>")));
    // An unknown discipline turns the heading into UNKNOWN.
    teams.first().discipline = 9;
    form.buildLeagueSeason(teams, reg.nord, 2024, 0);
    QVERIFY(form.html().startsWith(QStringLiteral("<div align=\"center\"><h2>UNKNOWN</h2>")));
}

void TestTuMoMeldung::recordTextsAreShownNotInterpreted()
{
    Club club = reg.nord;
    // A club name with an HTML tag, a QString::arg placeholder and an ampersand.
    club.setName(QStringLiteral("<img src=\"/etc/x\"> %2 & Co"));
    TuMoMeldung form(reg.db);
    form.buildTournament(reg.teams(), club, tournament());
    // The HTML holds the name escaped with %2 untouched, so the name was neither taken as markup
    // nor filled in by a later arg call.
    QVERIFY(form.html().contains(QStringLiteral("&lt;img src=&quot;/etc/x&quot;&gt; %2 &amp; Co")));
    // Shown as plain text, the name reads exactly as typed.
    QVERIFY(form.document()->toPlainText().contains(QStringLiteral("<img src=\"/etc/x\"> %2 & Co")));
}

void TestTuMoMeldung::noTeamsNoForm()
{
    TuMoMeldung form(reg.db);
    form.buildTournament(reg.teams(), reg.nord, tournament());
    QVERIFY(!form.document()->isEmpty());
    // An empty team list clears a form built before instead of leaving it in place.
    form.buildTournament(KesuDBList<TuMoTeamData>(), reg.nord, tournament());
    QVERIFY(form.document()->isEmpty());
    QVERIFY(form.html().isEmpty());
}

void TestTuMoMeldung::previewAndPrint()
{
    ScriptedPrompter *prompter = ScriptedPrompter::current();
    bool painted = false;
    // Records whether the dialog shown is a PrintPreview, then accepts it.
    prompter->answerDialog([&](QDialog *dialog) {
        auto *preview = qobject_cast<PrintPreview *>(dialog);
        painted = preview != nullptr;
        return int(QDialog::Accepted);
    });
    TuMoMeldung form(reg.db);
    form.previewLeagueSeason(reg.teams(), reg.nord, 2024, 0);
    QVERIFY(painted);

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QStringLiteral("meldung.pdf"));
    // Setting landscape first shows that print switches the printer to portrait.
    printer.setPageOrientation(QPageLayout::Landscape);
    form.print(&printer);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    QVERIFY(QFileInfo(QStringLiteral("meldung.pdf")).size() > 1000);

    // Cancelling the print dialog shows no further message: the last recorded prompt is the dialog
    // itself.
    prompter->answerDialog(QDialog::Rejected);
    form.printTournament(reg.teams(), reg.nord, tournament());
    QCOMPARE(prompter->last().title, QStringLiteral("Print Document"));
}

void TestTuMoMeldung::printsThroughAQueue_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::newRow("ready queue") << false;
    QTest::newRow("stopped queue") << true;
}

void TestTuMoMeldung::printsThroughAQueue()
{
    QFETCH(bool, stopped);
    TestPrintQueue queue;
    TUMO_REQUIRE_PRINT_QUEUE(queue);
    if (stopped)
        QVERIFY(queue.stop());

    ScriptedPrompter *prompter = ScriptedPrompter::current();
    // The print dialog is answered by choosing the test queue's printer.
    prompter->answerDialog([&](QDialog *shown) { return answerPrintDialog(shown, PrintChoice{queue.name()}); });
    TuMoMeldung form(reg.db);
    form.printTournament(reg.teams(), reg.nord, tournament());

    if (stopped) {
        // A stopped queue adds a second prompt, a critical error box, and leaves no job and no
        // output.
        QCOMPARE(prompter->asked.size(), 2);
        QCOMPARE(prompter->last().text, QStringLiteral("Das Dokument konnte nicht gedruckt werden!"));
        QCOMPARE(prompter->last().icon, QMessageBox::Critical);
        QCOMPARE(queue.pendingJobs(), 0);
        QVERIFY(queue.outputFiles().isEmpty());
        return;
    }
    // With a ready queue the print dialog is the only prompt and one output file arrives.
    QCOMPARE(prompter->asked.size(), 1);
    const QStringList files = queue.waitForOutput(1);
    QVERIFY2(files.size() == 1, qPrintable(queue.failure()));
    QCOMPARE(pdfPages(files.first()), 1);
    // One A4 portrait page, given in PostScript points.
    QCOMPARE(pdfPageSizes(files.first()), QStringList{QStringLiteral("595 x 842")});
    // simplified() joins the text extracted from the PDF into single-spaced words, so the checks
    // do not depend on line breaks.
    const QString text = pdfText(files.first()).simplified();
    for (const QString &part : {QStringLiteral("Meldebogen Radball/-polo"), QStringLiteral("RV Nord 1920"),
                                QStringLiteral("Anna Nordmann"), QStringLiteral("Vereinstempel")})
        QVERIFY2(text.contains(part), qPrintable(part + QStringLiteral(" missing in\n") + text));
}

TUMO_TEST_MAIN(TestTuMoMeldung)
#include "tst_tumomeldung.moc"
