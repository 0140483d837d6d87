/*
 * Tests TuMoCompetitionCreator, which builds the match plan as HTML from a competition. Layout 0
 * gives the team overview, ranking and one page per group, and layout 1 gives match report forms
 * with a header that repeats on every page. creatorWithOptions makes the options widget, sets the
 * layout by id, the group chooser by item data (-2 none, -1 all, 0 and up a group) and both
 * checks. build() then fills bodyText and the header document. Each test opens a fresh database
 * and league in init and tears them down in cleanup.
 */
#include "compdocsfixture.h"
#include "tumocompetitioncreator.h"
#include "tumorankingpoints.h"
#include "tumotest.h"

#include <QCheckBox>
#include <QComboBox>

using namespace compdocsfixture;

class TestTuMoCompetitionCreator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layoutsInOrder();
    void optionsWidget_data();
    void optionsWidget();
    void choicesBeforeTheOptionsExist();
    void defaultOptionsPrintTheOverviewOnly();
    void singleGroupIsPrintedWithoutChooser();
    void allGroupsWithoutOverview();
    void groupPage();
    void groupRankingOnlyWithResults();
    void competitionRankingWithoutResults_data();
    void competitionRankingWithoutResults();
    void regulationsGoWithTheRanking();
    void unknownStoredLayoutPrintsTheOverviewOnly();
    void missingCompetition();
    void reportHeaderOnEveryPage();
    void reportEventRow_data();
    void reportEventRow();
    void reportOrderOfPlayHasRoomForMore();
    void reportCommissairesAndIncidents();
    void rosterRows_data();
    void rosterRows();
    void substituteTakesTheRegularsRow();
    void missingPersonGivesAnEmptyRow();
    void finalGroupBeforeAndAfterTheFirstResult();
    void databaseTextsAreEscaped();

private:
    // A creator with its options made; the group chooser set to the item of that data.
    TuMoCompetitionCreator *creatorWithOptions(const TuMoCompetition &c, int layout, int group, bool teams = true,
                                               bool ranking = true);
    TuMoCompetition tournament();

    TuMoDB *db = nullptr;
    // Owns the options widget that the creator builds.
    QScopedPointer<QWidget> parent;
    // Each creatorWithOptions call replaces and deletes the previous creator, so a returned
    // pointer is valid only until the next call.
    QScopedPointer<TuMoCompetitionCreator> creator;
    League f;
};

void TestTuMoCompetitionCreator::init()
{
    db = openDatabase(QStringLiteral("matchplan.ldb"));
    QVERIFY(db);
    f = league(db);
    parent.reset(new QWidget);
}

void TestTuMoCompetitionCreator::cleanup()
{
    // The creator goes before the parent widget that owns its options widget.
    creator.reset();
    parent.reset();
    f = League();
    KesuProps::instance()->setDB(nullptr);
    delete db;
    db = nullptr;
}

TuMoCompetitionCreator *TestTuMoCompetitionCreator::creatorWithOptions(const TuMoCompetition &c, int layout, int group,
                                                                      bool teams, bool ranking)
{
    creator.reset(new TuMoCompetitionCreator(db, c));
    // The choosers and checks exist only once optionsWidget has been called.
    creator->optionsWidget(parent.data());
    // findData looks up the layout id, not the list index.
    creator->layoutChooser()->setCurrentIndex(creator->layoutChooser()->findData(layout));
    // A competition with a single group has no group chooser.
    if (creator->groupChooser())
        creator->groupChooser()->setCurrentIndex(creator->groupChooser()->findData(group));
    creator->teamsCheck()->setChecked(teams);
    creator->rankingCheck()->setChecked(ranking);
    return creator.data();
}

// A tournament: a preliminary day of two groups and a final with place references.
TuMoCompetition TestTuMoCompetitionCreator::tournament()
{
    TuMoCompetition c = f.competition;
    c.type = TuMoCompetition::Tournament;
    // Only the matches added here remain: day 1 with groups 1 and 2, and day 2 with one group.
    c.m_matchDays.clear();
    c.addMatch(1, 1, match(1, -1, -2));
    c.addMatch(1, 2, match(2, -3, -4));
    c.addMatch(2, 1, match(3, -3001, -3002));
    c.m_matchDays[0].name = QStringLiteral("Vorrunde");
    c.m_matchDays[1].name = QStringLiteral("Finale");
    return c;
}

void TestTuMoCompetitionCreator::layoutsInOrder()
{
    const QList<TuMoCompetitionCreator::Layout> layouts = TuMoCompetitionCreator::layouts();
    // The layout list is fixed, with ids equal to the positions.
    QCOMPARE(layouts.size(), 2);
    QCOMPARE(layouts.at(0).id, 0);
    QCOMPARE(QString::fromLatin1(layouts.at(0).name), QStringLiteral("swiss-iuc"));
    QCOMPARE(layouts.at(1).id, 1);
    QCOMPARE(QString::fromLatin1(layouts.at(1).name), QStringLiteral("BDR"));
}

void TestTuMoCompetitionCreator::optionsWidget_data()
{
    QTest::addColumn<bool>("isTournament");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QStringList>("groupTexts");
    QTest::addColumn<QList<int>>("groupData");

    // Group items follow "keiner" and "alle", one per group in order, numbered from 0 across all
    // days. In the tournament a day with several groups adds ", Gruppe n", and the final keeps its
    // day name alone.
    QTest::newRow("league, stored BDR") << false << 1
                                        << QStringList{"keiner", "alle", "1. Spieltag", "2. Spieltag"}
                                        << QList<int>{-2, -1, 0, 1};
    QTest::newRow("tournament, stored unknown")
        << true << 5 << QStringList{"keiner", "alle", "Vorrunde, Gruppe 1", "Vorrunde, Gruppe 2", "Finale"}
        << QList<int>{-2, -1, 0, 1, 2};
}

void TestTuMoCompetitionCreator::optionsWidget()
{
    QFETCH(bool, isTournament);
    QFETCH(int, stored);
    QFETCH(QStringList, groupTexts);
    QFETCH(QList<int>, groupData);

    // The stored layout is read when the creator is built; the unknown value 5 falls back to
    // layout 0.
    KesuProps::instance()->setInt("TuMoDocumentLayout", stored);
    TuMoCompetitionCreator plan(db, isTournament ? tournament() : f.competition);
    QCOMPARE(plan.title(), QStringLiteral("Spielplan"));
    QWidget *options = plan.optionsWidget(parent.data());
    // A second call returns the same widget and builds no new one.
    QCOMPARE(plan.optionsWidget(parent.data()), options);
    QCOMPARE(plan.layoutChooser()->count(), 2);
    QCOMPARE(plan.layoutChooser()->itemText(1), QStringLiteral("BDR"));
    QCOMPARE(plan.layout(), stored == 1 ? 1 : 0);
    QCOMPARE(plan.teamsCheck()->text(), QStringLiteral("Mannschaftsübersicht"));
    QCOMPARE(plan.rankingCheck()->text(), QStringLiteral("Gesamtrangliste"));
    QVERIFY(plan.withTeams() && plan.withRanking());
    QVERIFY(plan.groupChooser());
    QStringList texts;
    QList<int> data;
    for (int i = 0; i < plan.groupChooser()->count(); ++i) {
        texts << plan.groupChooser()->itemText(i);
        data << plan.groupChooser()->itemData(i).toInt();
    }
    QCOMPARE(texts, groupTexts);
    QCOMPARE(data, groupData);
    // Once the options exist, no group is selected by default, while choicesBeforeTheOptionsExist
    // gets -1 without them.
    QCOMPARE(plan.selectedGroup(), -2);
}

void TestTuMoCompetitionCreator::choicesBeforeTheOptionsExist()
{
    KesuProps::instance()->setInt("TuMoDocumentLayout", 1);
    TuMoCompetitionCreator plan(db, f.competition);
    QCOMPARE(plan.layout(), 1);
    QVERIFY(plan.withTeams());
    QVERIFY(plan.withRanking());
    // Without the options widget, layout comes from the setting, both parts are on and all groups
    // are chosen.
    QCOMPARE(plan.selectedGroup(), -1);
}

void TestTuMoCompetitionCreator::defaultOptionsPrintTheOverviewOnly()
{
    TuMoCompetitionCreator plan(db, f.competition);
    plan.optionsWidget(parent.data());
    // The default choice of no group gives the overview alone: teams and ranking, no page break
    // and no group page.
    plan.build();
    const QString body = plan.bodyText();
    QVERIFY(body.startsWith(QStringLiteral("<h3>Mannschaften</h3>\n<table class=\"teams\"")));
    QVERIFY(body.contains(QStringLiteral("<td>10012345601</td>")));
    QVERIFY(body.contains(QStringLiteral("<br><br><h3>Rangliste</h3><table class=\"ranking\"")));
    QVERIFY(!body.contains(DocCreator::pageBreak));
    QVERIFY(!body.contains(QStringLiteral("Spielort")));
    QVERIFY(plan.headerDocument()->toPlainText().contains(QStringLiteral("Kreisliga 2024/25")));
    QVERIFY(plan.footerText().contains(QStringLiteral("Rita Leiter")));
    QCOMPARE(plan.bodyDocument()->defaultStyleSheet(), QStringLiteral("a { text-decoration: none}"));
}

void TestTuMoCompetitionCreator::singleGroupIsPrintedWithoutChooser()
{
    TuMoCompetition c = f.competition;
    // Removing the second day leaves a single group, which is printed with no chooser behind one
    // page break after the overview.
    c.m_matchDays.removeLast();
    TuMoCompetitionCreator plan(db, c);
    plan.optionsWidget(parent.data());
    QVERIFY(!plan.groupChooser());
    QCOMPARE(plan.selectedGroup(), -1);
    plan.build();
    const QString body = plan.bodyText();
    QCOMPARE(body.count(DocCreator::pageBreak), 1);
    QVERIFY(body.indexOf(DocCreator::pageBreak) < body.indexOf(QStringLiteral("Spielort:")));
}

void TestTuMoCompetitionCreator::allGroupsWithoutOverview()
{
    // Layout 0, all groups, no teams and no ranking: the body starts at the first group, and the
    // only page break stands between the two groups after a "<br>".
    creatorWithOptions(f.competition, 0, -1, false, false)->build();
    const QString body = creator->bodyText();
    QVERIFY(body.startsWith(QStringLiteral("<p><h3>1. Spieltag</h3>")));
    QCOMPARE(body.count(DocCreator::pageBreak), 1);
    QVERIFY(body.contains(QStringLiteral("<br>") + DocCreator::pageBreak + QStringLiteral("<p><h3>2. Spieltag</h3>")));
    QVERIFY(!body.contains(QStringLiteral("Regelungen")));
}

void TestTuMoCompetitionCreator::groupPage()
{
    // Group 0 page: date and time, a linked place, teams with their players, then matches.
    creatorWithOptions(f.competition, 0, 0, false, false)->build();
    const QString body = creator->bodyText();
    QVERIFY(body.startsWith(QStringLiteral("<p><h3>1. Spieltag</h3><div style=\"margin-left:2em;\"><table width=\"80%\" border=\"0\">"
                                           "<tr><td width=\"15%\">am:</td><td>12.10.2024  14:30</td><tr><td>Spielort:</td><td><a href=\"")));
    QVERIFY(body.contains(QStringLiteral(">22111 Hamburg, Sporthalle Nord, Hallenweg 3</a></td></table></div>")));
    QVERIFY(body.contains(QStringLiteral("<br><br><h3> Mannschaften</h3><div style=\"margin-left:2em;\"><table width=\"100%\">"
                                         "<tr><td><b>Blau-Weiß 1</b></td><td>Anna Meier</td>\n<td>Bernd Huber</td>\n</tr>\n")));
    QVERIFY(body.contains(QStringLiteral("<br><br><h3> Spiele</h3><div style=\"margin-left:0.5em;\"><table width=\"100%\"")));
    QVERIFY(!body.contains(QStringLiteral("2. Spieltag")));
    // The plain text as printed.
    const QString plain = creator->bodyDocument()->toPlainText();
    // The plain text of the body document decodes the escaped characters.
    QVERIFY(plain.contains(QStringLiteral("Nord/Süd")));
}

void TestTuMoCompetitionCreator::groupRankingOnlyWithResults()
{
    // Group 0 has a group ranking and group 1, which has no results, has none.
    creatorWithOptions(f.competition, 0, 0, false, false)->build();
    QVERIFY(creator->bodyText().contains(QStringLiteral("<br><br><h3> Rangliste</h3><div style=\"margin-left:2em;\">"
                                                        "<table class=\"ranking\"")));
    creatorWithOptions(f.competition, 0, 1, false, false)->build();
    QVERIFY(!creator->bodyText().contains(QStringLiteral("Rangliste")));
    // An unset date shows "offen" and no time.
    TuMoCompetition c = f.competition;
    // A null date shows "offen" followed by the two spaces that would precede the time.
    c.m_matchDays[1].m_groups[0].dateTime = QDateTime();
    creatorWithOptions(c, 0, 1, false, false)->build();
    QVERIFY(creator->bodyText().contains(QStringLiteral("am:</td><td>offen  </td>")));
}

void TestTuMoCompetitionCreator::competitionRankingWithoutResults_data()
{
    QTest::addColumn<int>("pointsType");
    QTest::addColumn<bool>("shown");
    // With the first day removed no match has a result. Only a bonus points system of type 1 still
    // shows the competition ranking; no system, or type 0, shows none.
    QTest::newRow("no system") << -1 << false;
    QTest::newRow("extra points by place") << 0 << false;
    QTest::newRow("bonus points by slot") << 1 << true;
}

void TestTuMoCompetitionCreator::competitionRankingWithoutResults()
{
    QFETCH(int, pointsType);
    QFETCH(bool, shown);
    TuMoCompetition c = f.competition;
    c.m_matchDays.removeFirst();
    if (pointsType >= 0) {
        TuMoRankingPoints system;
        system.setName(QStringLiteral("Bonus"));
        // Points in semicolon-separated form, ending with a separator.
        system.setPoints(QStringLiteral("3;2;1;0;"));
        system.setType(pointsType);
        c.rankingPointsId = system.insert(db);
        // insert returns the new id, positive on success.
        QVERIFY(c.rankingPointsId > 0);
    }
    creatorWithOptions(c, 0, -2)->build();
    QCOMPARE(creator->bodyText().contains(QStringLiteral("<h3>Rangliste</h3>")), shown);
}

void TestTuMoCompetitionCreator::regulationsGoWithTheRanking()
{
    creatorWithOptions(f.competition, 0, -2, true, true)->build();
    // The regulations end the body after the ranking, and only when the ranking is checked.
    QVERIFY(creator->bodyText().endsWith(QStringLiteral("<br><br><h3>Regelungen</h3>\n<br>Spielzeit 2 x 7 Minuten.<br>"
                                                        "Bälle stellt der Ausrichter.")));
    creatorWithOptions(f.competition, 0, -2, true, false)->build();
    QVERIFY(!creator->bodyText().contains(QStringLiteral("Regelungen")));
}

void TestTuMoCompetitionCreator::unknownStoredLayoutPrintsTheOverviewOnly()
{
    // An unknown stored layout 7, without any options widget: the overview is printed, with
    // neither group pages nor forms.
    KesuProps::instance()->setInt("TuMoDocumentLayout", 7);
    TuMoCompetitionCreator plan(db, f.competition);
    plan.build();
    QVERIFY(plan.bodyText().contains(QStringLiteral("<h3>Mannschaften</h3>")));
    QVERIFY(!plan.bodyText().contains(QStringLiteral("Spielort")));
    QVERIFY(!plan.bodyText().contains(QStringLiteral("Spielberichtsbogen")));
}

void TestTuMoCompetitionCreator::missingCompetition()
{
    // An id that the database does not hold gives only this fixed text.
    TuMoCompetitionCreator plan(db, 4711);
    plan.build();
    QCOMPARE(plan.bodyText(), QStringLiteral("<html>competion not found"));
}

void TestTuMoCompetitionCreator::reportHeaderOnEveryPage()
{
    // Forms without a group or teams leave the body empty, while the header still names the form
    // and federationsName.
    creatorWithOptions(f.competition, 1, -2, false, false)->build();
    QVERIFY(creator->bodyText().isEmpty());
    const QString header = creator->headerDocument()->toPlainText();
    QVERIFY2(header.contains(QStringLiteral("Spielberichtsbogen Radball")), qPrintable(header));
    QVERIFY(header.contains(TuMoCompetitionCreator::federationsName()));

    creatorWithOptions(f.competition, 1, -2, true, false)->build();
    // With teams, the centered competition name comes first, then the team overview.
    QVERIFY(creator->bodyText().startsWith(QStringLiteral("<p align=\"center\"><h3>Kreisliga 2024/25</h3><br></p>\n<h3>Mannschaften</h3>")));

    TuMoCompetition polo = f.competition;
    // The form title in the header follows the discipline.
    polo.discipline = TuMoDB::Radpolo2;
    creatorWithOptions(polo, 1, -2, false, false)->build();
    QVERIFY(creator->headerDocument()->toPlainText().contains(QStringLiteral("Spielberichtsbogen Radpolo")));
    polo.discipline = TuMoDB::Radball5;
    creatorWithOptions(polo, 1, -2, false, false)->build();
    QVERIFY(creator->headerDocument()->toPlainText().contains(QStringLiteral("Spielberichtsbogen 5er Radball")));
}

void TestTuMoCompetitionCreator::reportEventRow_data()
{
    QTest::addColumn<bool>("isLeague");
    QTest::addColumn<QString>("dayName");
    QTest::addColumn<QString>("expected");
    // A league names the day and group as "2.1" and adds the class. A tournament puts the day name
    // in bold, and a day without a name leaves only the competition name.
    QTest::newRow("league") << true << "2. Spieltag"
                            << "Veranstaltung:&nbsp;</td><td>Spieltag: <b>2.1</b> &nbsp;Kreisliga 2024/25</td>"
                               "<td colspan=\"2\">&nbsp;Spielklasse:&nbsp;Kreisliga</td></tr>";
    QTest::newRow("tournament") << false << "Finale"
                                << "Veranstaltung:&nbsp;</td><td><b>Finale</b>&nbsp;Kreisliga 2024/25</td>";
    QTest::newRow("tournament, day without name") << false << ""
                                                  << "Veranstaltung:&nbsp;</td><td>Kreisliga 2024/25</td>";
}

void TestTuMoCompetitionCreator::reportEventRow()
{
    QFETCH(bool, isLeague);
    QFETCH(QString, dayName);
    QFETCH(QString, expected);
    TuMoCompetition c = f.competition;
    c.type = isLeague ? TuMoCompetition::League : TuMoCompetition::Tournament;
    c.m_matchDays[1].name = dayName;
    // Group item 1 is the group of the second day.
    creatorWithOptions(c, 1, 1, false, false)->build();
    const QString body = creator->bodyText();
    QVERIFY2(body.contains(expected), qPrintable(body.left(600)));
    // The club name is escaped as &amp; in the place cell.
    QVERIFY(body.contains(QStringLiteral("<tr><td>Spielort:&nbsp;</td><td>RSV Blau &amp; Weiß</td><td>&nbsp;Datum:&nbsp;09.11.2024&nbsp;</td>"
                                         "<td>Beginn:&nbsp;10:00 Uhr</td></tr></table><br>")));

    c.m_matchDays[1].m_groups[0].dateTime = QDateTime();
    creatorWithOptions(c, 1, 1, false, false)->build();
    // An unset date gives "offen" and a blank line to fill in for the start time.
    QVERIFY(creator->bodyText().contains(QStringLiteral("Datum:&nbsp;offen&nbsp;</td><td>Beginn:&nbsp;_____ Uhr</td>")));
}

void TestTuMoCompetitionCreator::reportOrderOfPlayHasRoomForMore()
{
    // All groups give two forms and one page break between them.
    creatorWithOptions(f.competition, 1, -1, false, false)->build();
    const QString body = creator->bodyText();
    QCOMPARE(body.count(QStringLiteral("<h3>Spielfolge</h3>")), 2);
    QCOMPARE(body.count(DocCreator::pageBreak), 1);
    QVERIFY(body.contains(QStringLiteral("<td align=\"right\">Spielzeit 2x <b>7</b> Minuten</td></tr></table>\n"
                                         "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" border=\"1\">")));
    // Six matches in fifteen rows: nine empty ones per form.
    QCOMPARE(body.count(QStringLiteral("<tr><td></td><td></td><td></td><td></td><td></td></tr>\n")), 18);
}

void TestTuMoCompetitionCreator::reportCommissairesAndIncidents()
{
    // Group 0 lists several commissaires separated by "<br>", and each incident as the bold name,
    // a colon and the text.
    creatorWithOptions(f.competition, 1, 0, false, false)->build();
    const QString body = creator->bodyText();
    QVERIFY(body.contains(QStringLiteral("<tr><td align=\"right\" width=\"20%\">Chief-Kommissär:  </td><td colspan=\"2\">Otto Oberschiri</td></tr>"
                                         "<tr><td align=\"right\">Kommissär:  </td><td colspan=\"2\">Paula Pfeife<br>Quirin Quer</td></tr>"
                                         "<tr><td align=\"right\">Schriftführer:  </td>")));
    QVERIFY(body.contains(QStringLiteral("<br><h3>Vorkommnisse:</h3><table width=\"100%\">\n")));
    QVERIFY(body.contains(QStringLiteral("<b>Emil Brandt</b>  :  Unsportliches Verhalten")));
    QVERIFY(body.contains(QStringLiteral("<b>Hanna Roth</b>  :  Tätlichkeit")));

    creatorWithOptions(f.competition, 1, 1, false, false)->build();
    // A group without incidents ends with the bare heading.
    QVERIFY(creator->bodyText().endsWith(QStringLiteral("<br><h3>Vorkommnisse:</h3>")));
}

void TestTuMoCompetitionCreator::rosterRows_data()
{
    QTest::addColumn<int>("discipline");
    QTest::addColumn<int>("regulars");
    QTest::addColumn<int>("rows");
    // Rows per team in these cases: Radball2 gets 2 rows whether it has 1, 2 or 3 regulars, and
    // Radball5 gets 5 rows for 3 regulars and 7 for 7.
    QTest::newRow("valid pair") << int(TuMoDB::Radball2) << 2 << 2;
    QTest::newRow("pair with one player") << int(TuMoDB::Radball2) << 1 << 2;
    QTest::newRow("valid five of seven") << int(TuMoDB::Radball5) << 7 << 7;
    QTest::newRow("five with three") << int(TuMoDB::Radball5) << 3 << 5;
    QTest::newRow("pair with three") << int(TuMoDB::Radball2) << 3 << 2;
}

void TestTuMoCompetitionCreator::rosterRows()
{
    QFETCH(int, discipline);
    QFETCH(int, regulars);
    QFETCH(int, rows);
    QVERIFY(replaceRegulars(db, f.teams[1], f.clubs[0], discipline, regulars));
    TuMoCompetition c = f.competition;
    c.discipline = discipline;
    creatorWithOptions(c, 1, 1, false, false)->build();
    const QString body = creator->bodyText();
    QVERIFY2(body.contains(QStringLiteral("<tr><td rowspan=\"%1\">Blau-Weiß 2</td>").arg(rows)), qPrintable(body));
    // The first min(regulars, rows) players appear. In the pair with three regulars the third is
    // left out.
    for (int i = 0; i < qMin(regulars, rows); ++i)
        QVERIFY(body.contains(QStringLiteral("Spieler Nr%1").arg(i + 1)));
    QVERIFY(!body.contains(QStringLiteral("Spieler Nr%1").arg(rows + 1)));
    // No game with a result yet: a colon between two empty cells.
    QVERIFY(body.contains(QStringLiteral("<td rowspan=\"%1\"> </td><td rowspan=\"%1\" align=\"center\" valign=\"middle\">:</td>"
                                         "<td rowspan=\"%1\"> </td>").arg(rows)));
}

void TestTuMoCompetitionCreator::substituteTakesTheRegularsRow()
{
    // In group 0 the substitute Ida Ersatz is in the first row, marked by a bold asterisk, and
    // Anna Meier is absent; the cells spanning both rows follow her year.
    creatorWithOptions(f.competition, 1, 0, false, false)->build();
    const QString body = creator->bodyText();
    QVERIFY2(body.contains(QStringLiteral("<tr><td rowspan=\"2\">Blau-Weiß 1</td><td>&nbsp;<b>*</b>&nbsp;Ida Ersatz</td>\n"
                                         "<td align=\"center\" >10012345609</td>\n<td align=\"center\" >2000</td>"
                                         "<td rowspan=\"2\" align=\"center\" valign=\"middle\">9</td>"
                                         "<td rowspan=\"2\" align=\"center\" valign=\"middle\">14 : 3</td>"
                                         "<td rowspan=\"2\" align=\"center\" valign=\"middle\">1</td></tr>")),
             qPrintable(body));
    QVERIFY(!body.contains(QStringLiteral("Anna Meier")));
    QVERIFY(body.contains(QStringLiteral("<tr><td>Bernd Huber</td>")));
}

void TestTuMoCompetitionCreator::missingPersonGivesAnEmptyRow()
{
    // Only inconsistent data can hold a player that is no longer there.
    QVERIFY(db->exec(QStringLiteral("UPDATE TuMoTeams SET s1 = 99999 WHERE ID = ?;"), {f.teams[1]}));
    TuMoTeamData team;
    QVERIFY(db->getTeam(team, f.teams[1]));
    QCOMPARE(team.regulars.value(1), 99999);
    creatorWithOptions(f.competition, 1, 0, false, false)->build();
    const QString body = creator->bodyText();
    // Only the remaining player is printed once, followed by an empty row for the missing one.
    QCOMPARE(body.count(QStringLiteral("Carla Schmid")), 1);
    QCOMPARE(body.count(QStringLiteral("10012345603")), 1);
    QVERIFY(body.contains(QStringLiteral("<tr><td></td>\n<td align=\"center\" ></td>\n<td align=\"center\" ></td></tr>")));
}

void TestTuMoCompetitionCreator::finalGroupBeforeAndAfterTheFirstResult()
{
    TuMoCompetition c = tournament();
    // The final day gets a second match, so it holds two.
    c.addMatch(2, 1, match(4, -1003, -2003));
    creatorWithOptions(c, 1, 2, false, false)->build();
    QString body = creator->bodyText();
    // Place references stand with blank rows; winner and loser references are not listed.
    QVERIFY2(body.contains(QStringLiteral("<tr><td rowspan=\"2\">1.  Gruppe A</td><td></td>")), qPrintable(body));
    QVERIFY(body.contains(QStringLiteral("<tr><td rowspan=\"2\">2.  Gruppe A</td><td></td>")));
    QVERIFY(!body.contains(QStringLiteral("rowspan=\"2\">Gewinner")));
    QVERIFY(!body.contains(QStringLiteral("<h3> Rangliste</h3>")));

    // The places are decided and the first match is played; the final is still open.
    TuMoMatch &semi = c.m_matchDays[1].m_groups[0].m_matchList[0];
    semi.setTeam1(-1);
    semi.setTeam2(-3);
    // With a result in the final group, its ranking appears with real team names and players.
    semi.setResult(QStringLiteral("2:1"), TuMoMatch::SecondHalf);
    creatorWithOptions(c, 1, 2, false, false)->build();
    body = creator->bodyText();
    QVERIFY2(body.contains(QStringLiteral("<br><br><h3> Rangliste</h3><div style=\"margin-left:2em;\" margin-right:2em;>"
                                          "<table width=\"100%\"><tr><td width=\"10%\"><b>1.</b></b></td><td><b>Blau-Weiß 1</b></td>"
                                          "<td>Anna Meier, Bernd Huber</td></tr>\n")),
             qPrintable(body));
    QVERIFY(body.contains(QStringLiteral("<td><b>Nord 1</b></td><td>Emil Brandt, Frieda Lange</td></tr>\n")));
    QVERIFY(!body.contains(QStringLiteral("<th>Mannschaft</th>")));
}

void TestTuMoCompetitionCreator::databaseTextsAreEscaped()
{
    TuMoCompetition c = f.competition;
    // Markup in names, class, day name, chief text, jury and athlete data must all come out
    // escaped.
    c.name = QStringLiteral("Liga <b>&</b>");
    c.competitionClass = QStringLiteral("<i>A</i>");
    c.m_matchDays[0].name = QStringLiteral("Tag <1>");
    c.m_matchDays[0].m_groups[0].chiefText = QStringLiteral("<script>");
    c.m_matchDays[0].m_groups[0].jury = QStringLiteral("a<b\nc&d");
    c.setTeamName(1, QStringLiteral("<Team>"));
    Athlete bernd;
    QVERIFY(db->getAthlete(bernd, f.players[1]));
    bernd.setFamilyName(QStringLiteral("<Huber>"));
    bernd.setUciId(QStringLiteral("<uci>"));
    QVERIFY(db->updateAthlete(bernd));

    // Tournament type so the day name is printed in the form's event row.
    c.type = TuMoCompetition::Tournament;
    creatorWithOptions(c, 1, 0, true, false)->build();
    QString body = creator->bodyText();
    for (const char *raw : {"<b>&</b>", "<i>A</i>", "Tag <1>", "<script>", "a<b", "c&d", "<Team>", "<Huber>", "<uci>"})
        QVERIFY2(!body.contains(QLatin1String(raw)), raw);
    QVERIFY(body.contains(QStringLiteral("Liga &lt;b&gt;&amp;&lt;/b&gt;")));
    // The jury text is escaped first, and its line break then becomes "<br>".
    QVERIFY(body.contains(QStringLiteral("a&lt;b<br>c&amp;d")));
    QVERIFY(body.contains(QStringLiteral("&lt;Team&gt;")));

    // Layout 0 group pages escape the same texts.
    creatorWithOptions(c, 0, 0, false, false)->build();
    body = creator->bodyText();
    for (const char *raw : {"Tag <1>", "<Team>", "<Huber>"})
        QVERIFY2(!body.contains(QLatin1String(raw)), raw);
}

TUMO_TEST_MAIN(TestTuMoCompetitionCreator)
#include "tst_tumocompetitioncreator.moc"
