/*
 * Checks TuMoSubstitudeList, a list of team:player:substitute entries. It covers reading from and
 * writing to comma-separated text, replacing and removing entries by team and player, lookup by
 * player, sorting and the HTML table; each test builds its own list, so no state is shared.
 */
#include "tumosubstitudelist.h"
#include "tumocoretest.h"

Q_DECLARE_METATYPE(TuMoSubstitude)

class TestTuMoSubstitudeList : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives an input text and what toString writes after fromString, where an empty
    // expectation means every piece was dropped. Pieces are split on commas and fields on colons,
    // with empty ones skipped. A piece counts only with exactly three fields that each read in
    // full as a 32-bit integer: negatives pass, while a blank, a trailing letter, a decimal point
    // or 4294967299 drops that piece.
    void fromStringReadsOnlyThreeFieldEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one comma") << "," << "";
        QTest::newRow("three commas") << ",,," << "";
        QTest::newRow("no final comma") << "1:2:3" << "1:2:3,";
        QTest::newRow("empty piece skipped") << "1::2:3" << "1:2:3,";
        QTest::newRow("two pieces") << "1:2" << "";
        QTest::newRow("four pieces") << "1:2:3:4" << "";
        // A stored entry whose number is none names nobody, not what its digits would.
        QTest::newRow("no number") << "a:2:3" << "";
        QTest::newRow("a blank before a number") << "1: 2:3,4:5:6," << "4:5:6,";
        QTest::newRow("a letter after a number") << "1:2:3x," << "";
        QTest::newRow("a real") << "1:2.5:3," << "";
        QTest::newRow("beyond 32 bits") << "1:2:4294967299," << "";
        QTest::newRow("two entries") << "12:345:678,12:346:690," << "12:345:678,12:346:690,";
        QTest::newRow("negative") << "-1:2:3," << "-1:2:3,";
    }
    void fromStringReadsOnlyThreeFieldEntries()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        TuMoSubstitudeList list;
        // The preloaded 9:9:8 must vanish for every row, which shows that fromString replaces the
        // list rather than appending to it.
        list << TuMoSubstitude(9, 9, 8);
        list.fromString(text);
        QCOMPARE(list.toString(), expected);
    }

    // set keeps one entry per team and player and replaces its substitute; a substitute equal to
    // the player, or zero, removes the entry, and remove matches team and player whatever the
    // substitute.
    void setReplacesAndRemoves()
    {
        TuMoSubstitudeList list;
        list.set(TuMoSubstitude(7, 10, 11));
        QCOMPARE(list.size(), 1);
        list.set(TuMoSubstitude(7, 10, 12));
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.at(0).substitute, 12);
        list.set(TuMoSubstitude(7, 10, 10));
        QVERIFY(list.isEmpty());
        list.set(TuMoSubstitude(7, 10, 12));
        list.set(TuMoSubstitude(7, 10, 0));
        QVERIFY(list.isEmpty());
        list.set(TuMoSubstitude(7, 10, 12));
        list.remove(TuMoSubstitude(7, 10, 99));
        QVERIFY(list.isEmpty());
    }

    // Lookup goes by player alone: team 1 answers 20 for player 10 although team 2 also names
    // player 10, with 30.
    void substituteForIgnoresTheTeam()
    {
        TuMoSubstitudeList list;
        list << TuMoSubstitude(1, 10, 20) << TuMoSubstitude(2, 10, 30);
        QCOMPARE(list.substituteFor(10), 20);
        QCOMPARE(list.substituteFor(11), 0);
    }

    // The substitute decides first, then the team, then the player: 3 sorts before every 9, among
    // the 9s team 1 precedes team 2, and player 4 precedes player 5.
    void sortOrdersBySubstituteTeamPlayer()
    {
        TuMoSubstitudeList list;
        list << TuMoSubstitude(2, 1, 9) << TuMoSubstitude(1, 5, 9) << TuMoSubstitude(1, 4, 9)
             << TuMoSubstitude(9, 9, 3);
        list.sort();
        QCOMPARE(list.toString(), QStringLiteral("9:9:3,1:4:9,1:5:9,2:1:9,"));
    }

    void htmlCountsRunsOfOneSubstituteAndTeam()
    {
        TuMoSubstitudeList list;
        list << TuMoSubstitude(6, 3, 9) << TuMoSubstitude(5, 1, 9) << TuMoSubstitude(5, 2, 9);
        const QString html = list.toHtml(nullptr);
        QCOMPARE(html.count(QStringLiteral("<tr>")), 2);
        QCOMPARE(html.count(QStringLiteral("<b>2x </b>")), 1);
        // After toHtml the list is left sorted, so (5,1,9) leads; the two team-5 entries with
        // substitute 9 share one row marked 2x, and (6,3,9) fills the other row.
        QCOMPARE(list.first().team, 5);
        QCOMPARE(TuMoSubstitudeList().toHtml(nullptr),
                 QStringLiteral("<html><table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"5\"></table></html>"));
    }

    void validity()
    {
        QVERIFY(TuMoSubstitude(1, 2, 3).isValid());
        // Team 0, or a substitute equal to the player, makes an entry invalid.
        QVERIFY(!TuMoSubstitude(0, 2, 3).isValid());
        QVERIFY(!TuMoSubstitude(1, 2, 2).isValid());
        QVERIFY(TuMoSubstitude(1, 2, 3) < TuMoSubstitude(0, 0, 4));
    }
};

TUMO_CORE_TEST_MAIN(TestTuMoSubstitudeList)
#include "tst_tumosubstitudelist.moc"
