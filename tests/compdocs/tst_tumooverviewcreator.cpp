/*
 * Tests the overview document ("Übersicht") that TuMoOverviewCreator builds. It lists the teams of
 * each group and the appointments per match day ("Termine"), and ends with the competition's
 * remark as "Regelungen". Its options are bit flags read from two check boxes in the options
 * panel: bit 0 shows substitutes and bit 1 shows player details. Before that panel exists,
 * options() is 0. Tests also check that database texts are HTML-escaped, that the creator works
 * from a competition ID, and what it gives when that ID does not exist.
 */
#include "compdocsfixture.h"
#include "tumooverviewcreator.h"
#include "tumotest.h"

#include <QAbstractButton>
#include <QCheckBox>

using namespace compdocsfixture;

class TestTuMoOverviewCreator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void optionsBeforeThePanelExist();
    void optionBitsFollowTheBoxes_data();
    void optionBitsFollowTheBoxes();
    void appointmentsOfEveryGroup();
    void unsetDateAndTimeAreOpen();
    void noMatchDaysGiveTheHeadRowOnly();
    void regulationsKeepTheirLines();
    void missingCompetition();
    void databaseTextsAreEscaped();

private:
    // Collects the labels of all check boxes under panel, in child order, so the order of the two
    // options can be compared.
    QStringList checkBoxTexts(QWidget *panel) const;

    TuMoDB *db = nullptr;
};

void TestTuMoOverviewCreator::init()
{
    db = openDatabase(QStringLiteral("overview.ldb"));
    QVERIFY(db);
}

void TestTuMoOverviewCreator::cleanup()
{
    // Detach the database from the singleton before deleting it, so no freed pointer is left
    // behind for the next test.
    KesuProps::instance()->setDB(nullptr);
    delete db;
    db = nullptr;
}

QStringList TestTuMoOverviewCreator::checkBoxTexts(QWidget *panel) const
{
    QStringList texts;
    for (QCheckBox *box : panel->findChildren<QCheckBox *>())
        texts << box->text();
    return texts;
}

void TestTuMoOverviewCreator::optionsBeforeThePanelExist()
{
    League f = league(db);
    TuMoOverviewCreator creator(db, f.competition);
    QCOMPARE(creator.title(), QStringLiteral("Übersicht"));
    QCOMPARE(creator.options(), 0);
    creator.build();
    // Regular players only, one name cell each; no substitute in parentheses.
    QVERIFY(creator.bodyText().contains(QStringLiteral("<td>Anna Meier</td><td>Bernd Huber</td>")));
    QVERIFY(!creator.bodyText().contains(QStringLiteral("(Ida Ersatz)")));
    // Without the details option, no UCI-ID is printed.
    QVERIFY(!creator.bodyText().contains(QStringLiteral("10012345601")));
}

void TestTuMoOverviewCreator::optionBitsFollowTheBoxes_data()
{
    QTest::addColumn<bool>("substitutes");
    QTest::addColumn<bool>("details");
    QTest::addColumn<int>("bits");
    QTest::newRow("none") << false << false << 0;
    QTest::newRow("substitutes") << true << false << 1;
    QTest::newRow("details") << false << true << 2;
    QTest::newRow("both") << true << true << 3;
}

void TestTuMoOverviewCreator::optionBitsFollowTheBoxes()
{
    QFETCH(bool, substitutes);
    QFETCH(bool, details);
    QFETCH(int, bits);

    League f = league(db);
    TuMoOverviewCreator creator(db, f.competition);
    QWidget parent;
    QWidget *panel = creator.optionsWidget(&parent);
    // A second call returns the same panel instead of building a new one.
    QCOMPARE(creator.optionsWidget(&parent), panel);
    QCOMPARE(checkBoxTexts(panel), (QStringList{QStringLiteral("Ersatzspieler"), QStringLiteral("Spieler Details")}));
    const QList<QCheckBox *> boxes = panel->findChildren<QCheckBox *>();
    // click() toggles the box and emits its signals, so options() reflects the change. For
    // example, both boxes clicked gives 1 | 2 = 3.
    if (substitutes)
        boxes.at(0)->click();
    if (details)
        boxes.at(1)->click();
    QCOMPARE(creator.options(), bits);

    creator.build();
    const QString body = creator.bodyText();
    // Substitutes appear in parentheses, and player details appear as their own UCI-ID cell.
    QCOMPARE(body.contains(QStringLiteral("(Ida Ersatz)")), substitutes);
    QCOMPARE(body.contains(QStringLiteral("<td>10012345601</td>")), details);
}

void TestTuMoOverviewCreator::appointmentsOfEveryGroup()
{
    League f = league(db);
    TuMoOverviewCreator creator(db, f.competition);
    creator.build();
    const QString body = creator.bodyText();
    QVERIFY(body.contains(QStringLiteral("<br><br><h3>Termine</h3>\n<table width=\"100%\" border=\"0\"><tr><th width=\"3%\"></th>"
                                         "<th width=\"20%\"></th><th align=\"left\">Spielstätte</th><th width=\"10%\">Beginn</th></tr>\n")));
    QVERIFY(body.contains(QStringLiteral("<tr><td></td><td colspan=\"3\"><b>1. Spieltag</b></td></tr>\n<tr><td></td>"
                                         "<td align=\"center\">12.10.2024</td><td>22111 Hamburg, Sporthalle Nord, Hallenweg 3</td>"
                                         "<td align=\"center\">14:30</td>")));
    // The last day's row closes the appointments table, and the ampersand in the venue is escaped.
    QVERIFY(body.contains(QStringLiteral("<td align=\"center\">09.11.2024</td><td>RSV Blau &amp; Weiß</td><td align=\"center\">10:00</td></table>")));
    // Teams by group, without border.
    QVERIFY(body.startsWith(QStringLiteral("<table class=\"teams\" width=\"100%\" border=\"0\"")));
    QVERIFY(body.contains(QStringLiteral("<td>Frieda Lange</td>")));
    // The document's text as printed.
    const QString plain = creator.bodyDocument()->toPlainText();
    QVERIFY(plain.contains(QStringLiteral("Blau-Weiß 1")));
    QCOMPARE(creator.bodyDocument()->defaultFont().pointSize(), 10);
    QVERIFY(creator.headerDocument()->toPlainText().contains(QStringLiteral("Kreisliga 2024/25")));
    // Unlike the licence sheet, the overview has no footer.
    QVERIFY(creator.footerText().isEmpty());
}

void TestTuMoOverviewCreator::unsetDateAndTimeAreOpen()
{
    League f = league(db);
    // When the second day's date and time are unset, both its date and begin cells read "offen".
    f.competition.m_matchDays[1].m_groups[0].dateTime = QDateTime();
    TuMoOverviewCreator creator(db, f.competition);
    creator.build();
    QVERIFY(creator.bodyText().contains(QStringLiteral("<td align=\"center\">offen</td><td>RSV Blau &amp; Weiß</td>"
                                                       "<td align=\"center\">offen</td>")));
}

void TestTuMoOverviewCreator::noMatchDaysGiveTheHeadRowOnly()
{
    // A new tournament with no match days: the appointments table holds only its head row before
    // closing.
    TuMoCompetition c(db, QStringLiteral("Leer"));
    c.type = TuMoCompetition::Tournament;
    TuMoOverviewCreator creator(db, c);
    creator.build();
    QVERIFY(creator.bodyText().endsWith(QStringLiteral("<th width=\"10%\">Beginn</th></tr>\n</table>")));
}

void TestTuMoOverviewCreator::regulationsKeepTheirLines()
{
    League f = league(db);
    TuMoOverviewCreator creator(db, f.competition);
    creator.build();
    // The remark comes last, after "<br>", with each newline turned into <br>.
    QVERIFY(creator.bodyText().endsWith(QStringLiteral("</table><br><br><h3>Regelungen</h3>\n<br>"
                                                       "Spielzeit 2 x 7 Minuten.<br>Bälle stellt der Ausrichter.")));
}

void TestTuMoOverviewCreator::missingCompetition()
{
    // The ID-based constructor with an ID that no competition has: body is "<html>" plus the
    // not-found message, and the header stays empty.
    TuMoOverviewCreator creator(db, 4711);
    creator.build();
    QCOMPARE(creator.bodyText(), QStringLiteral("<html>competion not found"));
    QVERIFY(creator.headerDocument()->isEmpty());
}

void TestTuMoOverviewCreator::databaseTextsAreEscaped()
{
    League f = league(db);
    // The day name and the remark hold markup and a newline. Both must be escaped, and the
    // remark's newline still becomes <br>.
    f.competition.m_matchDays[0].name = QStringLiteral("<i>Tag</i> & Nacht");
    f.competition.remark = QStringLiteral("a < b\n<script>");
    TuMoOverviewCreator creator(db, f.competition);
    creator.build();
    const QString body = creator.bodyText();
    QVERIFY(body.contains(QStringLiteral("<b>&lt;i&gt;Tag&lt;/i&gt; &amp; Nacht</b>")));
    QVERIFY(body.endsWith(QStringLiteral("a &lt; b<br>&lt;script&gt;")));
}

TUMO_TEST_MAIN(TestTuMoOverviewCreator)
#include "tst_tumooverviewcreator.moc"
