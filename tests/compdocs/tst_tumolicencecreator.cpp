/*
 * Tests the licence-check sheet ("Lizenzkontrolle") that TuMoLicenceCreator builds from a
 * competition stored in a fixture database. Before each test, init opens a fresh database and
 * loads the fixture league into f. Each test changes the competition, constructs the creator,
 * calls build() and checks HTML fragments of bodyText, the header document or the footer. Some
 * tests first call optionsWidget, because that is what creates the group chooser whose selection
 * decides which group the sheet shows. Without a chooser, the sheet shows the first group of the
 * first day.
 */
#include "compdocsfixture.h"
#include "tumolicencecreator.h"
#include "tumotest.h"

#include <QComboBox>
#include <QLabel>

using namespace compdocsfixture;

class TestTuMoLicenceCreator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void singleGroupHasNoChooser();
    void chooserListsEveryGroup();
    void sheetOfTheChosenGroup();
    void venueDateAndBegin_data();
    void venueDateAndBegin();
    void teamRows_data();
    void teamRows();
    void substituteTakesTheRegularsRow();
    void referencesAndMissingTeams();
    void missingPersonGivesAnEmptyRow();
    void noMatchDays();
    void daysWithoutGroups();

private:
    // Owned by the test: opened in init, deleted in cleanup.
    TuMoDB *db = nullptr;
    // The fixture league (clubs, teams and competition), reloaded for each test so changes do not
    // carry over.
    League f;
    // Parent for the options widgets, so they are deleted with the test object rather than
    // leaking.
    QWidget parent;
};

void TestTuMoLicenceCreator::init()
{
    db = openDatabase(QStringLiteral("licence.ldb"));
    QVERIFY(db);
    f = league(db);
}

void TestTuMoLicenceCreator::cleanup()
{
    f = League();
    // The properties singleton is detached before the database is deleted, so it never points at a
    // freed database between tests.
    KesuProps::instance()->setDB(nullptr);
    delete db;
    db = nullptr;
}

void TestTuMoLicenceCreator::singleGroupHasNoChooser()
{
    // The fixture has two match days with one group each; dropping the second leaves a single
    // group, which gets no chooser.
    f.competition.m_matchDays.removeLast();
    TuMoLicenceCreator sheet(db, f.competition);
    QCOMPARE(sheet.title(), QStringLiteral("Lizenzkontrolle"));
    QWidget *options = sheet.optionsWidget(&parent);
    // optionsWidget builds its panel once and returns the same widget on later calls.
    QCOMPARE(sheet.optionsWidget(&parent), options);
    QVERIFY(!sheet.groupChooser());
    QVERIFY(options->findChildren<QLabel *>().isEmpty());
    // -1 stands for "no chooser", yet build still renders the only group.
    QCOMPARE(sheet.selectedGroup(), -1);
    sheet.build();
    QVERIFY(sheet.bodyText().contains(QStringLiteral("Sporthalle Nord")));
}

void TestTuMoLicenceCreator::chooserListsEveryGroup()
{
    TuMoCompetition c = f.competition;
    c.m_matchDays.clear();
    // Day 1 gets one group and day 2 gets two, giving three groups in all.
    c.addMatch(1, 1, match(1, -1, -2));
    c.addMatch(2, 1, match(2, -1, -3));
    c.addMatch(2, 2, match(3, -2, -4));
    c.m_matchDays[0].name = QStringLiteral("Vorrunde");
    c.m_matchDays[1].name = QStringLiteral("Finale");
    TuMoLicenceCreator sheet(db, c);
    sheet.optionsWidget(&parent);
    QComboBox *groups = sheet.groupChooser();
    QVERIFY(groups);
    QCOMPARE(groups->count(), 3);
    // A day with one group is listed by its name alone; groups of a day with several get ", Gruppe
    // n" appended.
    QCOMPARE(groups->itemText(0), QStringLiteral("Vorrunde"));
    QCOMPARE(groups->itemText(1), QStringLiteral("Finale, Gruppe 1"));
    QCOMPARE(groups->itemText(2), QStringLiteral("Finale, Gruppe 2"));
    for (int i = 0; i < 3; ++i)
        QCOMPARE(groups->itemData(i).toInt(), i);
    QCOMPARE(sheet.selectedGroup(), 0);
}

void TestTuMoLicenceCreator::sheetOfTheChosenGroup()
{
    TuMoLicenceCreator sheet(db, f.competition);
    sheet.optionsWidget(&parent);
    // Index 1 is the second day's group. Its venue holds an ampersand, which must come out escaped
    // as &amp; in the body.
    sheet.groupChooser()->setCurrentIndex(1);
    sheet.build();
    QVERIFY(sheet.bodyText().contains(QStringLiteral("Spielort:&nbsp;RSV Blau &amp; Weiß</td>")));
    const QString header = sheet.headerDocument()->toHtml();
    QVERIFY(sheet.headerDocument()->toPlainText().contains(QStringLiteral("Nur zur internen Verwendung")));
    QVERIFY(sheet.headerDocument()->toPlainText().contains(QStringLiteral("Kreisliga 2024/25")));
    // The header names the competition and the internal-use note but references no logo image.
    QVERIFY(!header.contains(QStringLiteral("logo_")));
    QVERIFY(sheet.footerText().startsWith(QStringLiteral("Rita Leiter")));
    QCOMPARE(sheet.bodyDocument()->defaultFont().pointSize(), 10);
}

void TestTuMoLicenceCreator::venueDateAndBegin_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QString>("expected");
    // A set date prints date and begin time, followed by a blank for the end time.
    QTest::newRow("set") << QDateTime(QDate(2016, 3, 5), QTime(14, 30))
                         << "<td>Datum:&nbsp;05.03.2016&nbsp;</td><td align=\"center\">Beginn:&nbsp;14:30 Uhr</td>"
                            "<td align=\"right\">Ende:&nbsp; _____ Uhr</td>";
    // An invalid QDateTime prints "offen" for the date and a blank for the begin time.
    QTest::newRow("never set") << QDateTime()
                               << "<td>Datum:&nbsp;offen&nbsp;</td><td align=\"center\">Beginn:&nbsp;_____ Uhr</td>";
}

void TestTuMoLicenceCreator::venueDateAndBegin()
{
    QFETCH(QDateTime, start);
    QFETCH(QString, expected);
    // Without a chooser, the sheet shows this group, the first group of the first day.
    f.competition.m_matchDays[0].m_groups[0].dateTime = start;
    TuMoLicenceCreator sheet(db, f.competition);
    sheet.build();
    const QString body = sheet.bodyText();
    QVERIFY(body.startsWith(QStringLiteral("<html><div style=\"margin-left:2em; margin-right:2em;\"><table width=\"100%\" border=\"0\"><tr>"
                                           "<td colspan=\"3\">Spielort:&nbsp;22111 Hamburg, Sporthalle Nord, Hallenweg 3</td></tr><tr>")));
    QVERIFY2(body.contains(expected), qPrintable(body));
    QVERIFY(body.contains(QStringLiteral("<table width=\"100%\" border=\"1\" cellpadding=\"2\"><tr><th>Mannschaft</th> <th>Name, Vorname</th> "
                                         "<th>UCI-ID</th><th>Geb-Jahr</th> <th width=\"35%\">Ersatzspieler/in</th></tr>")));
}

void TestTuMoLicenceCreator::teamRows_data()
{
    // discipline and the number of regulars put on Blau-Weiß 2, against the number of player rows
    // the sheet should give that team.
    QTest::addColumn<int>("discipline");
    QTest::addColumn<int>("regulars");
    QTest::addColumn<int>("rows");
    QTest::newRow("valid pair") << int(TuMoDB::Radball2) << 2 << 2;
    // Five rows with only three players leaves two empty rows.
    QTest::newRow("five with three") << int(TuMoDB::Radball5) << 3 << 5;
    // A pair discipline keeps two rows and drops the third player.
    QTest::newRow("pair with three") << int(TuMoDB::Radball2) << 3 << 2;
    // An unknown discipline gives no rows, so the team is left out entirely.
    QTest::newRow("unknown discipline") << 9 << 2 << 0;
}

void TestTuMoLicenceCreator::teamRows()
{
    QFETCH(int, discipline);
    QFETCH(int, regulars);
    QFETCH(int, rows);
    // Gives team f.teams[1] the requested number of regular players, named "Spieler Nr1" onward.
    QVERIFY(replaceRegulars(db, f.teams[1], f.clubs[0], discipline, regulars));
    f.competition.discipline = discipline;
    TuMoLicenceCreator sheet(db, f.competition);
    sheet.build();
    const QString body = sheet.bodyText();
    // The first row carries the team name with rowspan equal to the row count.
    QCOMPARE(body.contains(QStringLiteral("Blau-Weiß 2")), rows > 0);
    if (rows > 0)
        QVERIFY(body.contains(QStringLiteral("<tr><td rowspan=\"%1\">Blau-Weiß 2</td><td>Spieler Nr1</td>\n"
                                             "<td align=\"center\" >10010000000</td>\n<td align=\"center\" >1990</td><td></td></tr>")
                                  .arg(rows)));
    // No player beyond the row count is printed; with rows 0 even "Spieler Nr1" is absent.
    QVERIFY(!body.contains(QStringLiteral("Spieler Nr%1").arg(rows + 1)));
    if (rows == 5)
        QCOMPARE(body.count(QStringLiteral("<tr><td></td>\n<td align=\"center\" ></td>\n<td align=\"center\" ></td><td></td></tr>")), 2);
}

void TestTuMoLicenceCreator::substituteTakesTheRegularsRow()
{
    TuMoLicenceCreator sheet(db, f.competition);
    sheet.build();
    const QString body = sheet.bodyText();
    // In the fixture, Ida Ersatz substitutes for Anna Meier. She takes Anna's row, marked with a
    // bold asterisk, and Anna is not listed at all.
    QVERIFY(body.contains(QStringLiteral("<tr><td rowspan=\"2\">Blau-Weiß 1</td><td>&nbsp;<b>*</b>&nbsp;Ida Ersatz</td>\n"
                                         "<td align=\"center\" >10012345609</td>\n<td align=\"center\" >2000</td><td></td></tr>"
                                         "<tr><td>Bernd Huber</td>\n")));
    QVERIFY(!body.contains(QStringLiteral("Anna Meier")));
}

void TestTuMoLicenceCreator::referencesAndMissingTeams()
{
    TuMoCompetition c = f.competition;
    c.m_matchDays.clear();
    // Five team slots, so slot -5 is a valid slot.
    c.teamSlots.resize(5);
    c.addMatch(1, 1, match(1, -1, -5));
    // Both teams of the second match are codes outside the slot range. One prints as the placement
    // label "1.  Gruppe A" over two empty player rows; the other adds no "Gewinner" text.
    c.addMatch(1, 1, match(2, -3001, -1001));
    TuMoLicenceCreator sheet(db, c);
    sheet.build();
    const QString body = sheet.bodyText();
    QVERIFY2(body.contains(QStringLiteral("<tr><td rowspan=\"2\">1.  Gruppe A</td><td></td>\n")), qPrintable(body));
    QVERIFY(!body.contains(QStringLiteral("Gewinner")));
    QVERIFY(body.contains(QStringLiteral("<td rowspan=\"2\">Blau-Weiß 1</td>")));
    // Three two-row team blocks in all, each one a block of a pair discipline.
    QCOMPARE(body.count(QStringLiteral("rowspan=\"2\"")), 3);
}

void TestTuMoLicenceCreator::missingPersonGivesAnEmptyRow()
{
    // Points the first player of Blau-Weiß 2 at a person ID with no record; that row keeps its
    // place but all its cells are empty.
    QVERIFY(db->exec(QStringLiteral("UPDATE TuMoTeams SET s1 = 99999 WHERE ID = ?;"), {f.teams[1]}));
    TuMoLicenceCreator sheet(db, f.competition);
    sheet.build();
    const QString body = sheet.bodyText();
    QCOMPARE(body.count(QStringLiteral("Carla Schmid")), 1);
    QCOMPARE(body.count(QStringLiteral("1998")), 1);
    QVERIFY(body.contains(QStringLiteral("<td align=\"center\" >1998</td><td></td></tr><tr><td></td>\n"
                                         "<td align=\"center\" ></td>\n<td align=\"center\" ></td><td></td></tr>")));
}

void TestTuMoLicenceCreator::noMatchDays()
{
    f.competition.m_matchDays.clear();
    TuMoLicenceCreator sheet(db, f.competition);
    sheet.build();
    // Without match days, the body is only the not-found message, while header and footer are
    // still built.
    QCOMPARE(sheet.bodyText(), QStringLiteral("competion not found"));
    QVERIFY(sheet.headerDocument()->toPlainText().contains(QStringLiteral("Lizenzkontrolle")));
    QVERIFY(!sheet.footerText().isEmpty());
}

void TestTuMoLicenceCreator::daysWithoutGroups()
{
    f.competition.m_matchDays.clear();
    // Two days with no groups: the chooser panel still exists, the venue is empty, the date is
    // "offen", and the body ends right after the player table's head row.
    f.competition.m_matchDays.resize(2);
    TuMoLicenceCreator sheet(db, f.competition);
    QVERIFY(sheet.optionsWidget(&parent));
    sheet.build();
    const QString body = sheet.bodyText();
    QVERIFY(body.contains(QStringLiteral("Spielort:&nbsp;</td>")));
    QVERIFY(body.contains(QStringLiteral("Datum:&nbsp;offen&nbsp;")));
    QVERIFY(body.endsWith(QStringLiteral("<th width=\"35%\">Ersatzspieler/in</th></tr>")));
}

TUMO_TEST_MAIN(TestTuMoLicenceCreator)
#include "tst_tumolicencecreator.moc"
