/*
 * Tests TuMoMeldeExport, which asks for a target name in a file dialog, writes a registration file
 * for a league season, a tournament or a whole competition, and offers to mail the competition
 * file. init gives each test a fresh register database and resets the shared ScriptedPrompter; the
 * prompter answers dialogs and message boxes in place of a user and records what was shown.
 * cleanup destroys the database. Files are written into the current directory via path(). Tests
 * check them as raw bytes, by searching elements, or through readBack, which reads clubs, then
 * athletes, then teams as an import does.
 */
#include "competition.h"
#include "filesizelimit.h"
#include "registrationfixtures.h"
#include "teamdatabase.h"
#include "tumocompetition.h"
#include "tumomeldeexport.h"
#include "tumotest.h"
#include "tumoxmlconverter.h"

#include <QDir>
#include <QUrlQuery>

using regfix::Register;

class TestTuMoMeldeExport : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void proposedNameAndSuffix_data();
    void proposedNameAndSuffix();
    void existingFileIsReplacedOnlyOnYes();
    void leagueSeasonFile();
    void tournamentFileHasNoVenues();
    void venueOfAnotherClubAddsItsClub();
    void badResponsibleLeavesNoFile();
    void personWithoutClubFailsTheExport();
    void unwritableFileIsReported();
    void failedWriteNamesTheFileAsText();
    void competitionFileCarriesSubstitutes();
    void replacedUuidIsExportedAndFoundAgain();
    void mailGoesToEverybodyResponsible();

private:
    // Turns a bare name into an absolute path in the current directory. The name the dialog ends
    // on, QFile::exists and the exporter's fileName() can then be compared as the same string.
    QString path(const QString &name) const { return QDir::current().absoluteFilePath(name); }
    // The teams, persons and clubs a file holds, read back through the converter.
    bool readBack(const QString &file, KesuDBList<Club> &clubs, KesuDBList<Athlete> &athletes,
                  KesuDBList<TeamDataBase> &teams, KesuDBList<TuMoLocationData> &venues);

    Register reg;
    ScriptedPrompter *prompter = nullptr;
};

void TestTuMoMeldeExport::init()
{
    // Every test starts from its own new database file; a failing create fails the test before its
    // body runs.
    QVERIFY(reg.create(QStringLiteral("export.ldb")));
    prompter = ScriptedPrompter::current();
    // The prompter is shared by all tests, so answers queued and prompts recorded by the previous
    // test are cleared here.
    prompter->reset();
}

void TestTuMoMeldeExport::cleanup()
{
    reg.destroy();
}

// The reads must run in this order: readAthletes resolves each person's club against the clubs
// readClubs just filled, and readTeams links members to both lists. The && chain stops at the
// first failure, so on false the later lists are left as they were and the caller cannot tell
// which step failed.
bool TestTuMoMeldeExport::readBack(const QString &file, KesuDBList<Club> &clubs, KesuDBList<Athlete> &athletes,
                                   KesuDBList<TeamDataBase> &teams, KesuDBList<TuMoLocationData> &venues)
{
    XmlDocument doc;
    if (!doc.load(file))
        return false;
    TuMoXmlConverter converter;
    return converter.checkDocument(doc) && converter.readClubs(doc.documentNode(), clubs, venues)
           && converter.readAthletes(doc.documentNode(), clubs, athletes)
           && converter.readTeams(doc.documentNode(), clubs, athletes, teams);
}

void TestTuMoMeldeExport::proposedNameAndSuffix_data()
{
    QTest::addColumn<QString>("defaultName");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("result");
    // The blank in the default name becomes an underscore in the proposal and ".xml" is appended.
    // A chosen name that already ends in ".XML" keeps that ending, letter case included.
    QTest::newRow("suffix added") << "RV Nord_2024" << "RV_Nord_2024.xml" << "meldung" << "meldung.xml";
    QTest::newRow("capital suffix kept") << "Pokal" << "Pokal.xml" << "meldung.XML" << "meldung.XML";
    // A default ending in the letters xml gets no suffix in the proposal, while a chosen name with
    // another suffix gets ".xml" added behind it.
    QTest::newRow("letters without dot") << "Meldungxml" << "Meldungxml" << "datei.txt" << "datei.txt.xml";
}

void TestTuMoMeldeExport::proposedNameAndSuffix()
{
    QFETCH(QString, defaultName);
    QFETCH(QString, proposed);
    QFETCH(QString, chosen);
    QFETCH(QString, result);
    QString seen;
    bool asksNothingItself = false;
    QStringList filters;
    const QString target = path(chosen);
    // Stands in for the file dialog's exec. It records the name the exporter preselected, whether
    // overwrite confirmation was switched off and the filters, then selects the target and returns
    // Accepted, as a user pressing save would.
    prompter->answerDialog([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        seen = QFileInfo(files->selectedFiles().value(0)).fileName();
        // The dialog is told not to ask about overwriting, so the exporter's own question, checked
        // in existingFileIsReplacedOnlyOnYes, is the only one.
        asksNothingItself = files->testOption(QFileDialog::DontConfirmOverwrite);
        filters = files->nameFilters();
        files->selectFile(target);
        return int(QDialog::Accepted);
    });
    TuMoMeldeExport exporter(reg.db);
    QCOMPARE(QFileInfo(exporter.getSaveFileName(defaultName, QStringLiteral("xml"))).fileName(), result);
    QCOMPARE(seen, proposed);
    QVERIFY(asksNothingItself);
    QCOMPARE(filters, QStringList{QStringLiteral("*.xml")});

    // A cancelled dialog yields an empty string, which the export methods take as nothing to
    // write.
    prompter->answerDialog(QDialog::Rejected);
    QVERIFY(exporter.getSaveFileName(defaultName, QStringLiteral("xml")).isEmpty());
}

void TestTuMoMeldeExport::existingFileIsReplacedOnlyOnYes()
{
    const QString file = path(QStringLiteral("vorhanden.xml"));
    // Three known bytes that show afterwards whether the file was touched.
    QVERIFY(regfix::writeBytes(file, "alt"));
    TuMoMeldeExport exporter(reg.db);
    regfix::chooseFile(file);
    // No to the overwrite question makes the export return false with the file left as it was.
    prompter->answerButton(QMessageBox::No);
    QVERIFY(!exporter.exportLeagueSeason(reg.teams(), reg.nord, 2024, 0));
    QCOMPARE(prompter->asked.last().title, QStringLiteral("Datei existiert"));
    // The question's text names the chosen file.
    QVERIFY(prompter->asked.last().text.contains(QStringLiteral("vorhanden.xml already exists")));
    QCOMPARE(regfix::readAll(file), QByteArray("alt"));

    regfix::chooseFile(file);
    // The same choice answered with Yes replaces the three bytes with a complete XML file.
    prompter->answerButton(QMessageBox::Yes);
    QVERIFY(exporter.exportLeagueSeason(reg.teams(), reg.nord, 2024, 0));
    QVERIFY(regfix::readAll(file).startsWith("<?xml"));
}

void TestTuMoMeldeExport::leagueSeasonFile()
{
    const QString file = path(QStringLiteral("saison.xml"));
    regfix::chooseFile(file);
    TuMoMeldeExport exporter(reg.db);
    // Exports with the club's hall as venue; afterwards fileName() reports the path the dialog
    // ended on.
    QVERIFY(exporter.exportLeagueSeason(reg.teams(), reg.nord, 2024, reg.hall.id()));
    QCOMPARE(exporter.fileName(), file);
    const QByteArray bytes = regfix::readAll(file);
    // The file must open exactly with the UTF-8 declaration, the root with version 1, the season
    // year and then the responsible block, each nested level indented by one space.
    QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cycleball_notification>\n <version>1</version>\n"
                             " <saison>2024</saison>\n <responsible>\n"));
    // The southern club's name has a non-ASCII letter and must appear as raw UTF-8 bytes, matching
    // the declared encoding, not as a character reference.
    QVERIFY(bytes.contains("RSV S\xC3\xBC" "d"));
    // Nothing but the finished file is left in the folder.
    QCOMPARE(QDir::current().entryList({QStringLiteral("saison*")}, QDir::Files), QStringList{QStringLiteral("saison.xml")});

    KesuDBList<Club> clubs;
    KesuDBList<Athlete> athletes;
    KesuDBList<TeamDataBase> teams;
    KesuDBList<TuMoLocationData> venues;
    QVERIFY(readBack(file, clubs, athletes, teams, venues));
    // Two clubs, three teams and seven persons come back from the file.
    QCOMPARE(clubs.size(), 2);
    QCOMPARE(teams.size(), 3);
    QCOMPARE(athletes.size(), 7);
    QCOMPARE(venues.size(), 1);
    // The registering club is read first and so gets id -1, which the single venue carries as its
    // owner.
    QCOMPARE(venues.at(0).club(), -1);
    // The second team read back has discipline 3. The converter writes that as team5 elite for any
    // class and reads it back with age class 6.
    QCOMPARE(teams.at(1).ageClass, 6);
    QCOMPARE(teams.at(1).discipline, 3);
}

void TestTuMoMeldeExport::tournamentFileHasNoVenues()
{
    const QString file = path(QStringLiteral("turnier.xml"));
    regfix::chooseFile(file);
    Competition tournament;
    tournament.name = QStringLiteral("Stadtpokal");
    tournament.place = QStringLiteral("Nordstadt");
    tournament.date = QDate(2025, 2, 1);
    TuMoMeldeExport exporter(reg.db);
    QVERIFY(exporter.exportTournament(reg.teams(), reg.nord, tournament));
    XmlDocument doc;
    QVERIFY(doc.load(file));
    // A tournament file holds no venue element at all, even though the club has a hall in the
    // database.
    QVERIFY(TuMoXmlConverter::findElement(doc.documentNode(), QStringLiteral("venue")).isNull());
    const XmlNode header = TuMoXmlConverter::findElement(doc.documentNode(), QStringLiteral("competition"));
    // The date is written in ISO form, year first.
    QCOMPARE(TuMoXmlConverter::findElement(header, QStringLiteral("date")).text(), QStringLiteral("2025-02-01"));
}

void TestTuMoMeldeExport::venueOfAnotherClubAddsItsClub()
{
    // A second hall, owned by the southern club; it is the venue passed to the export below.
    TuMoLocationData southHall = reg.hall;
    southHall.setName(QStringLiteral("Südhalle"));
    southHall.setClub(reg.sued.id());
    QVERIFY(reg.db->addLocation(southHall) > 0);
    TuMoTeamData team = reg.radball;
    // Without substitutes the team holds only players of the northern club, so the southern club
    // can come into the file only through the venue.
    team.substitutes.clear();
    KesuDBList<TuMoTeamData> teams;
    teams << team;
    const QString file = path(QStringLiteral("halle.xml"));
    regfix::chooseFile(file);
    TuMoMeldeExport exporter(reg.db);
    QVERIFY(exporter.exportLeagueSeason(teams, reg.nord, 2024, southHall.id()));
    XmlDocument doc;
    QVERIFY(doc.load(file));
    const XmlNode clubs = TuMoXmlConverter::findElement(doc.documentNode(), QStringLiteral("clubs"));
    QStringList names;
    for (XmlNode club = clubs.firstChild(); !club.isNull(); club = club.nextSibling())
        names << TuMoXmlConverter::findElement(club, QStringLiteral("name")).text();
    // The clubs list holds the registering club first and then the venue's owner, which is added
    // for the hall alone.
    QCOMPARE(names, QStringList({reg.nord.name(), reg.sued.name()}));
    // The chosen hall is written inside its owner's club element, the second one.
    const XmlNode venue = TuMoXmlConverter::findElement(clubs.firstChild().nextSibling(), QStringLiteral("venue"));
    QCOMPARE(TuMoXmlConverter::findElement(venue, QStringLiteral("name")).text(), QStringLiteral("Südhalle"));
}

void TestTuMoMeldeExport::badResponsibleLeavesNoFile()
{
    Club club = reg.nord;
    // A first name of two letters makes the converter refuse the responsible.
    club.contact().setFirstName(QStringLiteral("Al"));
    const QString file = path(QStringLiteral("fehler.xml"));
    regfix::chooseFile(file);
    TuMoMeldeExport exporter(reg.db);
    QVERIFY(!exporter.exportLeagueSeason(reg.teams(), club, 2024, 0));
    QCOMPARE(prompter->last().icon, QMessageBox::Critical);
    QCOMPARE(prompter->last().title, QStringLiteral("TuMoMeldeExport"));
    // The box shows the converter's errorText as it stands, trailing line break tag included.
    QCOMPARE(prompter->last().text, QStringLiteral("Der Vorname des Verantwortlichen ist zu kurz<br>"));
    QVERIFY(!QFile::exists(file));
    // No other file with the same stem is left behind either.
    QVERIFY(QDir::current().entryList({QStringLiteral("fehler*")}, QDir::Files).isEmpty());

    // An older file of that name stays as it was.
    QVERIFY(regfix::writeBytes(file, "alt"));
    regfix::chooseFile(file);
    // Confirming the overwrite does not remove the old file; the failed export leaves its bytes as
    // they were.
    prompter->answerButton(QMessageBox::Yes);
    QVERIFY(!exporter.exportLeagueSeason(reg.teams(), club, 2024, 0));
    QCOMPARE(regfix::readAll(file), QByteArray("alt"));
}

void TestTuMoMeldeExport::personWithoutClubFailsTheExport()
{
    // The third argument 0 is the person's club id, which no exported club carries.
    Athlete loner = regfix::person(QStringLiteral("Lena"), QStringLiteral("Los"), 0, QDate(2002, 2, 2), 2,
                                   QStringLiteral("40000000001"));
    const int lonerId = reg.db->addAthlete(loner);
    QVERIFY(lonerId > 0);
    TuMoTeamData team = reg.radball;
    // The team keeps one valid regular and gets the person without a club as its second.
    team.regulars = {reg.nordPlayers.at(0), lonerId};
    KesuDBList<TuMoTeamData> teams;
    teams << team;
    const QString file = path(QStringLiteral("ohneverein.xml"));
    regfix::chooseFile(file);
    TuMoMeldeExport exporter(reg.db);
    QVERIFY(!exporter.exportLeagueSeason(teams, reg.nord, 2024, 0));
    QCOMPARE(prompter->last().icon, QMessageBox::Critical);
    // The message gives the club id and the person's full name, and no file is written.
    QCOMPARE(prompter->last().text, QStringLiteral("invalid clubID 0 for athlete Lena Los"));
    QVERIFY(!QFile::exists(file));
}

void TestTuMoMeldeExport::unwritableFileIsReported()
{
    // The path lies in a subfolder the test never creates, so the file cannot be opened. Only a
    // non-empty text is required here; its wording is not fixed.
    const QString file = path(QStringLiteral("fehlt/datei.xml"));
    regfix::chooseFile(file);
    TuMoMeldeExport exporter(reg.db);
    QVERIFY(!exporter.exportLeagueSeason(reg.teams(), reg.nord, 2024, 0));
    QCOMPARE(prompter->last().icon, QMessageBox::Critical);
    QCOMPARE(prompter->last().title, QStringLiteral("TuMoMeldeExport"));
    QVERIFY(!prompter->last().text.isEmpty());
}

// A file that cannot be written whole is reported, and not taken in cut off; its name goes
// into a rich-text box, where a name with markup is shown as it is.
void TestTuMoMeldeExport::failedWriteNamesTheFileAsText()
{
    // A name holding markup and an ampersand, to show how the error message quotes it.
    const QString file = path(QStringLiteral("<b>fett & mager.xml"));
    regfix::chooseFile(file);
    TuMoMeldeExport exporter(reg.db);
    bool exported = true;
    {
        // Only the first bytes can be written, as on a full disk.
        const FileSizeLimit limit(64);
        // The braces end the limit before the checks below, so only the export's own writing is
        // cut short.
        QVERIFY(limit.isSet());
        exported = exporter.exportLeagueSeason(reg.teams(), reg.nord, 2024, 0);
    }
    QVERIFY(!exported);
    QCOMPARE(prompter->last().icon, QMessageBox::Critical);
    // The message starts with the full path escaped for HTML, so the tags appear as text in the
    // box. The whole text is printed if the check fails.
    QVERIFY2(prompter->last().text.startsWith(QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden.<br>")
                                                  .arg(file.toHtmlEscaped())),
             qPrintable(prompter->last().text));
    QVERIFY(!QFile::exists(file));
}

void TestTuMoMeldeExport::competitionFileCarriesSubstitutes()
{
    // A tournament with two team slots, -1 for the polo team and -2 for the five team, and one
    // match between them in the first group of the first day.
    TuMoCompetition c(reg.db, QStringLiteral("Ligapokal"));
    c.type = TuMoCompetition::Tournament;
    c.state = TuMoCompetition::Preparation;
    c.responsible = reg.responsible;
    c.mapTeam(-1, reg.polo.id);
    c.mapTeam(-2, reg.five.id);
    TuMoMatch m;
    m.setNumber(1);
    m.setTeam1(-1);
    m.setTeam2(-2);
    c.addMatch(1, 1, m);
    TuMoMatchGroup &group = c.m_matchDays[0].m_groups[0];
    group.location = reg.hall.id();
    // Two substitutions bring the same substitute into the polo team for two different players.
    // The third is for the Radball team, which takes no part in this competition.
    group.substitudes() << TuMoSubstitude(reg.polo.id, reg.suedPlayers.at(0), reg.substitute)
                        << TuMoSubstitude(reg.polo.id, reg.suedPlayers.at(1), reg.substitute)
                        << TuMoSubstitude(reg.radball.id, reg.nordPlayers.at(0), reg.nordPlayers.at(2));
    QVERIFY2(c.save(), qPrintable(c.message));

    const QString file = path(QStringLiteral("wettkampf.xml"));
    regfix::chooseFile(file);
    TuMoMeldeExport exporter(reg.db);
    QVERIFY(exporter.exportCompetition(c));

    KesuDBList<Club> clubs;
    KesuDBList<Athlete> athletes;
    KesuDBList<TeamDataBase> teams;
    KesuDBList<TuMoLocationData> venues;
    QVERIFY(readBack(file, clubs, athletes, teams, venues));
    // Only the competition's two teams are exported. The polo team lists the shared substitute
    // once although two substitutions name that person, and the five team lists none.
    QCOMPARE(teams.size(), 2);
    QCOMPARE(teams.at(0).name, reg.polo.name);
    QCOMPARE(teams.at(0).substitutes.size(), 1);
    QVERIFY(teams.at(1).substitutes.isEmpty());
    // The responsible person is no club contact: a person of the registering club.
    QCOMPARE(athletes.at(0).firstName(), QStringLiteral("Ida"));
    // The responsible comes first among the persons and belongs to the first club read, id -1.
    QCOMPARE(athletes.at(0).clubId(), -1);
    // Eight persons in all, the responsible included.
    QCOMPARE(athletes.size(), 8);
    QCOMPARE(venues.size(), 1);

    XmlDocument doc;
    QVERIFY(doc.load(file));
    TuMoXmlConverter converter;
    TuMoCompetition back(reg.db);
    QVERIFY2(converter.readCompetitionData(doc.documentNode(), back), qPrintable(converter.errorText));
    TuMoCompetition stored(reg.db);
    QVERIFY(TuMoCompetition::load(reg.db, stored, c.ID));
    // The competition data keep all three substitutions, even the one for a team outside the
    // competition. The team list above carries only the polo team's substitute.
    QCOMPARE(back.m_matchDays.at(0).m_groups.at(0).substitudes().size(), 3);
    // A competition without ranking-points system carries none, and none reads back as 0.
    QCOMPARE(stored.rankingPointsId, -1);
    // stored holds -1 for no ranking-points system. Once it is set to the 0 a read gives,
    // everything else must compare equal.
    QCOMPARE(back.rankingPointsId, 0);
    stored.rankingPointsId = 0;
    QVERIFY(back == stored);

    // Cancelled, nothing is written and the result says so.
    prompter->answerDialog(QDialog::Rejected);
    // A rejected dialog makes exportCompetition return false.
    QVERIFY(!exporter.exportCompetition(c));
}

// A stored competition whose uuid had to be replaced when it was loaded is exported with
// the uuid the database now holds, so that importing the file finds it.
void TestTuMoMeldeExport::replacedUuidIsExportedAndFoundAgain()
{
    TuMoCompetition c(reg.db, QStringLiteral("Altpokal"));
    c.type = TuMoCompetition::Tournament;
    c.state = TuMoCompetition::Preparation;
    c.responsible = reg.responsible;
    QVERIFY2(c.save(), qPrintable(c.message));
    // Gives the stored competition a uuid the loader does not take as it stands, so loaded
    // receives a replacement.
    QVERIFY(reg.db->exec(QStringLiteral("UPDATE TUMO_COMPETITIONS SET uuid = 'alt';")));
    TuMoCompetition loaded(reg.db);
    QVERIFY(TuMoCompetition::load(reg.db, loaded, c.ID));

    const QString file = path(QStringLiteral("altpokal.xml"));
    regfix::chooseFile(file);
    TuMoMeldeExport exporter(reg.db);
    QVERIFY(exporter.exportCompetition(loaded));
    XmlDocument doc;
    QVERIFY(doc.load(file));
    TuMoXmlConverter converter;
    TuMoCompetition back(reg.db);
    QVERIFY2(converter.readCompetitionData(doc.documentNode(), back), qPrintable(converter.errorText));
    // The reader accepts the exported uuid as it stands, and because it matches the database the
    // stored competition's ID is found.
    QVERIFY(!converter.uidReplaced());
    QCOMPARE(back.uuid, loaded.uuid);
    QCOMPARE(back.ID, c.ID);
}

void TestTuMoMeldeExport::mailGoesToEverybodyResponsible()
{
    // The ampersand in the name shows how the mail subject is built.
    TuMoCompetition c(reg.db, QStringLiteral("Pokal & Preis"));
    c.responsible = reg.responsible;
    TuMoMatch m;
    m.setNumber(1);
    m.setTeam1(-1);
    m.setTeam2(-2);
    c.addMatch(1, 1, m);
    c.m_matchDays[0].m_groups[0].location = reg.hall.id();
    c.mapTeam(-1, reg.polo.id);
    c.mapTeam(-2, reg.radball.id);
    QVERIFY2(c.save(), qPrintable(c.message));
    const QString file = path(QStringLiteral("mail.xml"));
    regfix::chooseFile(file);
    TuMoMeldeExport exporter(reg.db);
    QVERIFY(exporter.exportCompetition(c));

    // No answer is queued, so the question is not taken as Yes and no mail URL is opened.
    exporter.offerMail(c);
    QCOMPARE(prompter->last().text, QStringLiteral("Wollen Sie die Wettkampfdatei jetzt an alle Verantwortlichen schicken?"));
    QVERIFY(prompter->openedUrls.isEmpty());

    prompter->answerButton(QMessageBox::Yes);
    // With Yes, exactly one mailto URL is opened; the prompter records it.
    exporter.offerMail(c);
    QCOMPARE(prompter->openedUrls.size(), 1);
    const QUrl url = prompter->openedUrls.first();
    // The recipients are the club contact and the competition's responsible, joined by a comma
    // without blanks.
    QCOMPARE(url.path(QUrl::FullyDecoded), QStringLiteral("hans.meier@example.org,ida@example.org"));
    const QUrlQuery query(url);
    // The subject carries the competition name with "&" turned into "+".
    QCOMPARE(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
             QStringLiteral("TuMo Wettkampfdaten Pokal + Preis"));
    // There is exactly one attach parameter: the path of the file written by exportCompetition
    // above.
    QCOMPARE(query.allQueryItemValues(QStringLiteral("attach"), QUrl::FullyDecoded), QStringList{file});
}

TUMO_TEST_MAIN(TestTuMoMeldeExport)
#include "tst_tumomeldeexport.moc"
