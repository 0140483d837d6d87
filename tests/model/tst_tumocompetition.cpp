/*
 * Qt Test cases for the competition model. A TuMoCompetition holds match days, each day holds
 * groups, and each group holds matches that point back at their competition as TuMoMatchContext.
 * The tests build these trees in memory with addMatch, mapTeam and setTeamName, then check HTML
 * output, option vectors written as text and read back, state changes with their German messages,
 * rankings with special places, and template import from files or from lists of lines. Template
 * import is tested for the formats it accepts, for each line and total limit from
 * templateLimits(), and for leaving the competition as it was when a template is refused.
 */
#include "tumocompetition.h"
#include "tumorankinglist.h"
#include "tumocoretest.h"

#include <QLoggingCategory>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Negative team numbers are slot references (mapTeam(-1, …) fills slot 1), not team IDs. A
// non-empty result is stored as the second-half result.
TuMoMatch match(int number, int team1, int team2, const QString &result = QString())
{
    TuMoMatch m;
    m.setNumber(number);
    m.setTeam1(team1);
    m.setTeam2(team2);
    if (!result.isEmpty())
        m.setResult(result, TuMoMatch::SecondHalf);
    return m;
}

// Matches and groups of every day, empty groups included.
QPair<int, int> madeOf(const TuMoCompetition &c)
{
    // first counts matches and second counts groups through groupCount(), so the empty groups
    // created to reach a higher group number are counted too.
    QPair<int, int> made{0, 0};
    for (const TuMoMatchDay &day : c.m_matchDays) {
        made.second += day.groupCount();
        for (const TuMoMatchGroup &group : day.m_groups)
            made.first += group.m_matchList.size();
    }
    return made;
}

// Writes one league line per day with the fields day, group, match number (equal to the day) and
// teams 1 and 2. Because each day gets every group up to the one named, each line creates that
// many groups.
QByteArray leagueLines(int days, int group)
{
    QByteArray lines;
    for (int day = 1; day <= days; ++day)
        lines += QByteArray::number(day) + ';' + QByteArray::number(group) + ';' + QByteArray::number(day) + ";1;2\n";
    return lines;
}

QStringList names(const TuMoRankingList &list)
{
    QStringList out;
    for (const TuMoRankingEntry &e : list)
        out << e.name;
    return out;
}

} // namespace

class TestTuMoCompetition : public QObject
{
    Q_OBJECT

private slots:
    void withMatchDaysKeepsSettingsAndTakesTheDays()
    {
        TuMoCompetition c(nullptr, QStringLiteral("Liga"));
        c.discipline = 3;
        c.remark = QStringLiteral("Bemerkung");
        c.mapTeam(-1, 11);
        c.addMatch(1, 1, match(1, -1, -2));
        TuMoMatchDay day;
        TuMoMatchGroup group;
        group.addMatch(match(7, -2, -1));
        day.addGroup(group);
        // withMatchDays keeps c's name, uuid, settings and team mapping but takes the two given
        // days. The copied match must point at the new competition, while c keeps its own first
        // match.
        const TuMoCompetition built = c.withMatchDays({day, day});
        QCOMPARE(built.name, c.name);
        QCOMPARE(built.uuid, c.uuid);
        QCOMPARE(built.discipline, 3);
        QCOMPARE(built.remark, c.remark);
        QCOMPARE(built.teamID(1), 11);
        QCOMPARE(built.m_matchDays.size(), 2);
        const TuMoMatch &taken = built.m_matchDays.at(1).m_groups.at(0).m_matchList.at(0);
        QCOMPARE(taken.number(), 7);
        QVERIFY(taken.competition() == &built);
        QCOMPARE(c.m_matchDays.at(0).m_groups.at(0).m_matchList.at(0).number(), 1);
    }

    void emptyGroup()
    {
        TuMoMatchGroup group;
        QCOMPARE(group.name, QStringLiteral("TuMoMatchGroup"));
        // The next free number is 1 for an empty group.
        QCOMPARE(group.nextMatchNumber(), 1);
        QVERIFY(!group.database() && !group.competition());
        TuMoLocationData venue;
        QVERIFY(!group.getLocation(venue));
        QVERIFY(group.locationText(true).isEmpty());
        QString html;
        // An empty group still writes the opening and closing table tags.
        group.htmlMatches(html, 0, false);
        QCOMPARE(html, QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" border=\"0\">\n</table>\n"));
        QVERIFY(group.htmlCards().isEmpty());
        // Match number 0 and team 0 are refused. After accepting match 4, the next number is 5,
        // one past the highest, not one past the count.
        QVERIFY(!group.addMatch(match(0, -1, -2)));
        QVERIFY(!group.addMatch(match(1, -1, 0)));
        QVERIFY(group.addMatch(match(4, -1, -2)));
        QCOMPARE(group.nextMatchNumber(), 5);
    }

    void specialRankingPlaces()
    {
        TuMoMatchGroup group;
        // Place 0 is refused. Setting place 4 pads places 1 to 3 with zeros and puts the stored
        // code for the text at index 3.
        QVERIFY(!group.setSpecialRanking(0, QStringLiteral("W7")));
        QVERIFY(group.setSpecialRanking(4, QStringLiteral("W7")));
        QCOMPARE(group.specialRanking, (QVector<int>{0, 0, 0, -1007}));
        group.specialRanking = {-1001, 0};
        QVector<QVariant> options;
        group.getOptions(options, false);
        // With a special ranking set, the vector has 22 entries and the last one is filled.
        QCOMPARE(options.size(), 22);
        QVERIFY(options.at(21).isValid());
        // What the database gives back: only valid elements, as texts.
        QVector<QVariant> stored(options.size());
        for (int i = 0; i < options.size(); ++i) {
            if (options.at(i).isValid())
                stored[i] = options.at(i).toString();
        }
        TuMoMatchGroup back;
        // setOptions must turn the texts back into the same numbers.
        back.setOptions(stored, false);
        QCOMPARE(back.specialRanking, group.specialRanking);
        QVERIFY(back == group);
        // back still equals group after its specialRanking is cleared, so operator== does not
        // compare specialRanking.
        back.specialRanking.clear();
        QVERIFY(back == group);
    }

    void groupOptionsRoundTrip()
    {
        TuMoMatchGroup group(QStringLiteral("Gruppe A"));
        group.location = -7;
        group.allClubs = true;
        group.dateTime = QDateTime(QDate(2024, 3, 9), QTime(14, 30));
        group.chiefText = QStringLiteral("Kurt");
        // The empty middle line must survive the round trip as an empty jury entry.
        group.jury = QStringLiteral("Anna\n\nBert");
        group.substitudes() << TuMoSubstitude(1, 2, 3);
        QVector<QVariant> options;
        group.getOptions(options, false);
        // Without a special ranking the vector has 20 entries.
        QCOMPARE(options.size(), 20);
        QVector<QVariant> stored(options.size());
        for (int i = 0; i < options.size(); ++i) {
            if (options.at(i).isValid())
                stored[i] = options.at(i).toString();
        }
        TuMoMatchGroup back;
        // This time the group is read back with the second argument set to true. Equality and the
        // jury list must both hold after the values have passed through text.
        back.setOptions(stored, true);
        QVERIFY(back == group);
        QCOMPARE(back.juryList(), (QStringList{"Anna", "", "Bert"}));
    }

    void htmlEscapesNamesAndLabels()
    {
        TuMoCompetition c;
        // Slot 1 is mapped to team 0, so its shown name comes from setTeamName.
        c.mapTeam(-1, 0);
        c.setTeamName(1, QStringLiteral("<b>A&B</b>"));
        TuMoMatch m = match(1, -1, -2, QStringLiteral("2:1"));
        m.setLabel(QStringLiteral("<script>x</script>"));
        m.addCard1(TuMoMatchCard{TuMoMatchCard::Yellow, QStringLiteral("<i>Eva</i>"), QStringLiteral("a<b")});
        QVERIFY(c.addMatch(1, 1, m));
        const TuMoMatchGroup &group = c.m_matchDays.at(0).m_groups.at(0);
        QString html;
        group.htmlMatches(html, 0, false);
        const QString cards = group.htmlCards();
        // Neither the match table nor the card list may contain raw markup from team names, labels
        // or card texts; the assertions below require the escaped form instead.
        for (const QString &text : {html, cards}) {
            QVERIFY(!text.contains(QStringLiteral("<b>A&B")));
            QVERIFY(!text.contains(QStringLiteral("<script>")));
            QVERIFY(!text.contains(QStringLiteral("<i>Eva")));
        }
        QVERIFY(html.contains(QStringLiteral("&lt;b&gt;A&amp;B&lt;/b&gt;")));
        QVERIFY(cards.contains(QStringLiteral("&lt;i&gt;Eva&lt;/i&gt;")) && cards.contains(QStringLiteral("a&lt;b")));
    }

    void dayGrowsGroupsAndKeepsOptions()
    {
        TuMoMatchDay day;
        QCOMPARE(day.nextMatchNumber(), 1);
        // Adding to group 3 on an empty day creates groups 1 and 2 empty before it.
        QVERIFY(day.addMatch(3, match(1, -1, -2)));
        QCOMPARE(day.groupCount(), 3);
        QVERIFY(day.m_groups.at(0).m_matchList.isEmpty());
        // Group 0 is refused.
        QVERIFY(!day.addMatch(0, match(2, -1, -2)));
        // setSpecialRanking needs an existing group number, here from 1 to groupCount(), and a
        // place number of at least 1.
        QVERIFY(!day.setSpecialRanking(0, 1, QStringLiteral("W1")));
        QVERIFY(!day.setSpecialRanking(4, 1, QStringLiteral("W1")));
        QVERIFY(day.setSpecialRanking(3, 1, QStringLiteral("W1")));
        day.isProtected = true;
        // setOptions with only a name changes the name and leaves isProtected as it was.
        day.setOptions({QStringLiteral("Finale")});
        QCOMPARE(day.name, QStringLiteral("Finale"));
        QVERIFY(day.isProtected);
        QVector<QVariant> out;
        day.getOptions(out);
        QCOMPARE(out.size(), 2);
        // A copy compares equal until one of its match results differs.
        TuMoMatchDay other = day;
        QVERIFY(other == day);
        other.m_groups[2].m_matchList[0].setResult(QStringLiteral("1:0"), TuMoMatch::SecondHalf);
        QVERIFY(other != day);
    }

    void teamNames_data()
    {
        QTest::addColumn<int>("ref");
        QTest::addColumn<QString>("name");
        QTest::newRow("zero") << 0 << "???";
        QTest::newRow("positive") << 5 << "???";
        QTest::newRow("beyond slots") << -7 << "7";
        QTest::newRow("unassigned slot") << -1 << "1";
        // Slot 2 has a name and is out of competition, so " (AK)" is appended to the name.
        QTest::newRow("slot name, out of competition") << -2 << "Team B (AK)";
        QTest::newRow("team not in a database") << -3 << "???";
    }
    void teamNames()
    {
        QFETCH(int, ref);
        QFETCH(QString, name);
        TuMoCompetition c;
        c.teamSlots = {0, 12, 13, 0, 0};
        c.setTeamName(2, QStringLiteral("Team B"));
        c.setOutOfCompetition({2});
        QCOMPARE(c.teamName(ref), name);
        c.ignoreOutOfCompetition = true;
        // With ignoreOutOfCompetition set, the suffix is left off.
        QVERIFY(!c.teamName(-2).contains(QStringLiteral("AK")));
    }

    void optionVector()
    {
        TuMoCompetition c;
        c.mapTeam(-1, 4);
        c.mapTeam(-3, 9);
        c.setTeamName(3, QStringLiteral("Gast"));
        c.setEntryFee(12.5, QStringLiteral("EUR"));
        c.cycleball = {QStringLiteral("bay"), QStringLiteral("L1"), QStringLiteral("2024")};
        c.setOutOfCompetition({3, 5});
        QVector<QVariant> out;
        c.getOptions(out, false);
        QCOMPARE(out.size(), 23);
        // getOptions leaves these indexes invalid for this competition.
        for (int i : {15, 16, 17, 18, 19, 21})
            QVERIFY2(!out.at(i).isValid(), qPrintable(QString::number(i)));
        // The entry fee is written right-aligned with two decimals, followed by "|" and the
        // currency.
        QCOMPARE(out.at(14).toString(), QStringLiteral("  12.50|EUR"));
        // Slots given to setOutOfCompetition as 3 and 5 are stored as negative references, each
        // followed by a comma.
        QCOMPARE(out.at(9).toString(), QStringLiteral("-3,-5,"));
        // Entry 22 pairs slot 3's team, 9, with the name set for that slot.
        QCOMPARE(out.at(22).toString(), QStringLiteral("9|Gast"));
        TuMoCompetition back;
        back.setOptions(out, false);
        QVERIFY(back.entryFee() == 12.5 && back.currency() == QStringLiteral("EUR"));
        // Slot 2 was never mapped, so it reads back as 0 between slots 1 and 3.
        QCOMPARE(back.teamSlots, (QVector<int>{4, 0, 9}));
        QCOMPARE(back.teamName(-3), QStringLiteral("Gast (AK)"));
        // uuid is not among the options, so it is copied before comparing.
        back.uuid = c.uuid;
        QVERIFY(back == c);

        // A vector cut to 13 entries resets the entry fee and currency instead of keeping the
        // earlier values.
        out.resize(13);
        back.setOptions(out, false);
        QCOMPARE(back.entryFee(), 0.0);
        QVERIFY(back.currency().isEmpty());
        // Empty parts between commas are skipped.
        out[9] = QStringLiteral("-3,,-5");
        back.setOptions(out, false);
        QCOMPARE(back.outOfCompetition, (QList<int>{-3, -5}));
    }

    void cycleballParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one") << "bay" << QStringList{"bay", "", ""};
        QTest::newRow("two") << "bay|L1" << QStringList{"bay", "L1", ""};
        QTest::newRow("three") << "bay|L1|2024" << QStringList{"bay", "L1", "2024"};
        QTest::newRow("more") << "bay|L1|2024|x" << QStringList{"bay", "L1", "2024"};
    }
    // Entry 12 is split at "|" into subdomain, league and season. Missing parts become empty and
    // any part past the third is dropped.
    void cycleballParts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QVector<QVariant> in(13);
        in[12] = text;
        TuMoCompetition c;
        c.setOptions(in, false);
        QCOMPARE((QStringList{c.cycleball.subdomain, c.cycleball.leagueOid, c.cycleball.season}), expected);
    }

    void copiesPointTheirMatchesAtThemselves()
    {
        TuMoCompetition a;
        // Adding to day 2, group 2 creates day 1 and group 1 empty.
        QVERIFY(a.addMatch(2, 2, match(1, -1, -2)));
        TuMoCompetition b(a);
        TuMoCompetition c;
        c = a;
        // Copy construction and assignment must point every match and group at the new object, not
        // at a.
        QCOMPARE(b.m_matchDays.at(1).m_groups.at(1).m_matchList.at(0).competition(), static_cast<TuMoMatchContext *>(&b));
        QCOMPARE(c.m_matchDays.at(1).m_groups.at(1).competition(), &c);
        QVERIFY(b == a && c == a);
        // The only match is number 1, so the next number is 2.
        QCOMPARE(a.nextMatchNumber(), 2);
    }

    void stateChanges_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QVector<int>>("slotTeams");
        QTest::addColumn<bool>("withResult");
        QTest::addColumn<QString>("message");
        // Each row expects a message exactly when the change is refused. The refused cases are
        // turning a tournament into a template, going back to preparation after a result exists,
        // leaving a slot unassigned, and using one team in two slots.
        QTest::newRow("same state") << 2 << 2 << QVector<int>{} << true << "";
        QTest::newRow("to template") << 2 << 1 << QVector<int>{1, 2} << false
                                     << "normale Wettbewerbe können nciht als Template abgelegt werden";
        QTest::newRow("to preparation with results") << 3 << 2 << QVector<int>{1, 2} << true
                                                     << "Es liegen bereits Ergebnisse vor.";
        QTest::newRow("to preparation without results") << 3 << 2 << QVector<int>{1, 2} << false << "";
        QTest::newRow("finished") << 3 << 4 << QVector<int>{} << true << "";
        QTest::newRow("unassigned slot") << 2 << 3 << QVector<int>{1} << false
                                         << "Mannschaft 2 wurde nicht zugewiesen.<br>";
        // Team 5 fills both slots, and the message names it with the name of slot 2, "B".
        QTest::newRow("team twice") << 2 << 3 << QVector<int>{5, 5} << false
                                    << "Mannschaft 'B' ist mehrfach enthalten (2).<br>";
        QTest::newRow("all assigned") << 2 << 3 << QVector<int>{5, 6} << false << "";
    }
    void stateChanges()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QVector<int>, slotTeams);
        QFETCH(bool, withResult);
        QFETCH(QString, message);
        TuMoCompetition c;
        c.type = TuMoCompetition::Tournament;
        c.state = from;
        for (int i = 0; i < slotTeams.size(); ++i)
            c.mapTeam(-(i + 1), slotTeams.at(i));
        c.setTeamName(1, QStringLiteral("A"));
        c.setTeamName(2, QStringLiteral("B"));
        QVERIFY(c.addMatch(1, 1, match(1, -1, -2, withResult ? QStringLiteral("1:0") : QString())));
        // setState returns true only when it sets no message, and a refused change keeps the old
        // state.
        QCOMPARE(c.setState(to), message.isEmpty());
        QCOMPARE(c.message, message);
        QCOMPARE(c.state, message.isEmpty() ? to : from);
    }

    // Two different teams that share one shown name are refused on the change from 2 to 3.
    void sameDisplayNameTwiceIsRefused()
    {
        TuMoCompetition c;
        c.mapTeam(-1, 5);
        c.mapTeam(-2, 6);
        c.setTeamName(1, QStringLiteral("Gleich"));
        c.setTeamName(2, QStringLiteral("Gleich"));
        QVERIFY(c.addMatch(1, 1, match(1, -1, -2)));
        c.state = 2;
        QVERIFY(!c.setState(3));
        QCOMPARE(c.message, QStringLiteral("Der Mannschaftsname 'Gleich' ist mehrfach enthalten.<br>"));
    }

    void resultsServiceNamesAreChecked()
    {
        TuMoCompetition c;
        c.mapTeam(-1, 5);
        c.mapTeam(-2, 6);
        c.setTeamName(1, QStringLiteral("RV Nord 1"));
        c.setTeamName(2, QStringLiteral("Süd <Gäste>"));
        QVERIFY(c.addMatch(1, 1, match(1, -1, -2)));
        c.state = 2;
        // The names pass while cycleball is empty. Once cycleball is set, the check refuses the
        // name with angle brackets, and replacing that name makes the check pass again.
        QVERIFY(c.checkState(3));
        c.cycleball = {QStringLiteral("bay"), QStringLiteral("L1"), QStringLiteral("2024")};
        QVERIFY(!c.checkState(3));
        QVERIFY(c.message.startsWith(QStringLiteral("<p>Es sind <b>Vandor Parameter</b> hinterlegt, aber<br>")));
        c.setTeamName(2, QStringLiteral("Süd II"));
        QVERIFY(c.checkState(3));
    }

    void groupRankingWithSpecialPlaces_data()
    {
        QTest::addColumn<QString>("semi1");
        QTest::addColumn<QString>("semi2");
        QTest::addColumn<QString>("final");
        QTest::addColumn<QString>("small");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("no results") << "" << "" << "" << ""
                                    << QStringList{"Gewinner Spiel 4", "Verlierer Spiel 4", "Gewinner Spiel 3", "Verlierer Spiel 3"};
        // Semi-final 1 (T1 against T2, 2:1) is won by T1, and semi-final 2 (T3 against T4, 0:3) by
        // T4. Match 3 (T2 against T3, 4:2) is won by T2, and the final (T1 against T4, 1:0) by T1.
        // The places W4, L4, W3, L3 therefore read T1, T4, T2, T3.
        QTest::newRow("all played") << "2:1" << "0:3" << "1:0" << "4:2" << QStringList{"T1", "T4", "T2", "T3"};
        // With the final unplayed, places 1 and 2 show the winner and loser text for match 4,
        // while the played match 3 already fills places 3 and 4.
        QTest::newRow("final open") << "2:1" << "0:3" << "" << "4:2"
                                    << QStringList{"Gewinner Spiel 4", "Verlierer Spiel 4", "T2", "T3"};
    }
    void groupRankingWithSpecialPlaces()
    {
        QFETCH(QString, semi1);
        QFETCH(QString, semi2);
        QFETCH(QString, final);
        QFETCH(QString, small);
        QFETCH(QStringList, expected);
        TuMoCompetition c;
        for (int n = 1; n <= 4; ++n) {
            c.mapTeam(-n, 100 + n);
            c.setTeamName(n, QStringLiteral("T%1").arg(n));
        }
        auto played = [](TuMoMatch m, const QString &result) {
            if (!result.isEmpty())
                m.setResult(result, TuMoMatch::SecondHalf);
            return m;
        };
        QVERIFY(c.addMatch(1, 1, played(match(1, -1, -2), semi1)));
        QVERIFY(c.addMatch(1, 1, played(match(2, -3, -4), semi2)));
        // Symbolic teams are replaced by the real ones once the semi-finals are played.
        QVERIFY(c.addMatch(1, 1, played(match(3, semi1.isEmpty() ? -2001 : -2, semi2.isEmpty() ? -2002 : -3), small)));
        QVERIFY(c.addMatch(1, 1, played(match(4, semi1.isEmpty() ? -1001 : -1, semi2.isEmpty() ? -1002 : -4), final)));
        // Each call appends the next place, because the place passed is one past the current list
        // size.
        for (const char *ref : {"W4", "L4", "W3", "L3"})
            QVERIFY(c.m_matchDays[0].setSpecialRanking(1, c.m_matchDays[0].m_groups[0].specialRanking.size() + 1, QLatin1String(ref)));
        TuMoRankingList list;
        c.m_matchDays.at(0).m_groups.at(0).ranking(list);
        // One entry for each of the four special places.
        QCOMPARE(list.size(), 4);
        QCOMPARE(names(list), expected);
    }

    void specialRankingAlwaysHasItsPlaces()
    {
        // W9 refers to no match in the group, yet place 2 still yields a list of two entries.
        TuMoMatchGroup group;
        group.setSpecialRanking(2, QStringLiteral("W9"));
        TuMoRankingList list;
        group.ranking(list);
        QCOMPARE(list.size(), 2);
    }

    void preliminaryAndFinalRanking_data()
    {
        QTest::addColumn<QString>("finalResult");
        QTest::addColumn<QStringList>("expected");
        // While the final on day 2 has no result, the expected order comes from the two
        // preliminary groups and lists the group winners first. Once the final is played, only its
        // two teams are listed, winner first.
        QTest::newRow("final open: preliminary round counts") << "" << QStringList{"T4", "T2", "T1", "T3"};
        QTest::newRow("final played: final counts") << "5:0" << QStringList{"T1", "T4"};
    }
    void preliminaryAndFinalRanking()
    {
        QFETCH(QString, finalResult);
        QFETCH(QStringList, expected);
        TuMoCompetition c;
        c.type = TuMoCompetition::PreliminaryAndFinal;
        for (int n = 1; n <= 4; ++n) {
            c.mapTeam(-n, 100 + n);
            c.setTeamName(n, QStringLiteral("T%1").arg(n));
        }
        QVERIFY(c.addMatch(1, 1, match(1, -1, -2, QStringLiteral("0:2"))));
        QVERIFY(c.addMatch(1, 2, match(2, -3, -4, QStringLiteral("1:4"))));
        QVERIFY(c.addMatch(2, 1, match(3, -1, -4, finalResult)));
        TuMoRankingList list;
        c.ranking(list);
        QCOMPARE(names(list), expected);
    }

    void templates_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("type");     // 0 where the file is refused: nothing of it is kept
        QTest::addColumn<QStringList>("days");     // "name:matches per group, …"
        QTest::addColumn<QString>("message");
        // A tournament file gives type 2 and one unnamed day with one group. The header line is
        // allowed and skipped.
        QTest::newRow("tournament with header")
            << QByteArray("Sivorn-Turniersystem\n1;1;2\n2;3;4\n3;W1;W2\n") << true << 2
            << QStringList{":3"} << "";
        // Commas and colons also separate fields, so a single file can mix all three separators.
        QTest::newRow("tournament without header") << QByteArray("1;1;2\n2,3,4\n3:L1:L2\n") << true << 2
                                                   << QStringList{":3"} << "";
        // Five-field lines make a league (type 1) with days named "n. Spieltag". Day 2 has no line
        // but is still created, and group 2 on day 3 creates group 1 empty before it.
        QTest::newRow("league days 1 and 3") << QByteArray("1;1;1;1;2\n3;2;2;2;1\n") << true << 1
                                             << QStringList{"1. Spieltag:1", "2. Spieltag", "3. Spieltag:0,1"} << "";
        // After the complex header, letter lines fill groups on the first day ("Vorrunde"), F
        // lines form the final day, and R lines must come last to set special places.
        QTest::newRow("complex") << QByteArray("TuMo-complex\nA;1;1;2\nB;2;3;4\nF;3;A1;B1;Finale\nx;R;1;W3\nx;R;2;L3\n")
                                 << true << 3 << QStringList{"Vorrunde:1,1", "Finale:1"} << "";
        // An empty file is accepted but sets no type and creates no days.
        QTest::newRow("empty file") << QByteArray() << true << 0 << QStringList{} << "";
        QTest::newRow("header only") << QByteArray("TuMo-complex\n") << true << 3 << QStringList{} << "";
        // A separator at the end of the line does not add a field.
        QTest::newRow("trailing separator") << QByteArray("1;1;2;\n") << true << 2 << QStringList{":1"} << "";
        // Each refusal names the line number, counted from 1. The text before it names the
        // problem, or is empty.
        QTest::newRow("ranking before final") << QByteArray("TuMo-complex\nA;1;1;2\nx;R;1;W1\n") << false << 0
                                              << QStringList{} << "Ranglisten definition müssen am Ende stehen!\nfehlerhafter Eintrag auf Zeile 3";
        QTest::newRow("rank 0") << QByteArray("TuMo-complex\nF;1;1;2\nx;R;0;W1\n") << false << 0 << QStringList{}
                                << "Fehler Rang\nfehlerhafter Eintrag auf Zeile 3";
        QTest::newRow("empty line") << QByteArray("1;1;2\n\n2;3;4\n") << false << 0 << QStringList{}
                                    << "falsches Dateiformat\nfehlerhafter Eintrag auf Zeile 2";
        // Two separators in a row make an empty field, so the line has four fields and is refused.
        QTest::newRow("two separators add a field") << QByteArray("1;;1;2\n") << false << 0 << QStringList{}
                                                    << "\nfehlerhafter Eintrag auf Zeile 1";
        // Group letters must be upper case, and G is refused.
        QTest::newRow("lower-case group") << QByteArray("TuMo-complex\na;1;1;2\n") << false << 0 << QStringList{}
                                          << "\nfehlerhafter Eintrag auf Zeile 2";
        QTest::newRow("group G") << QByteArray("TuMo-complex\nG;1;1;2\n") << false << 0 << QStringList{}
                                 << "\nfehlerhafter Eintrag auf Zeile 2";
        QTest::newRow("empty group field") << QByteArray("TuMo-complex\n;1;1;2\n") << false << 0 << QStringList{}
                                           << "\nfehlerhafter Eintrag auf Zeile 2";
        // Once the file is read as a league, a four-field line is refused; after the complex
        // header, a three-field line is refused.
        QTest::newRow("4 fields in a league") << QByteArray("1;1;1;1;2\nA;2;1;2\n") << false << 0 << QStringList{}
                                              << "\nfehlerhafter Eintrag auf Zeile 2";
        QTest::newRow("3 fields after complex header") << QByteArray("TuMo-complex\n1;1;2\n") << false << 0
                                                       << QStringList{} << "\nfehlerhafter Eintrag auf Zeile 2";
        // The header is matched with its case.
        QTest::newRow("header in other case") << QByteArray("tumo-complex\n") << false << 0 << QStringList{}
                                              << "falsches Dateiformat\nfehlerhafter Eintrag auf Zeile 1";
        QTest::newRow("number not positive") << QByteArray("x;1;2\n") << false << 0 << QStringList{}
                                             << "\nfehlerhafter Eintrag auf Zeile 1";
        QTest::newRow("league day 0") << QByteArray("0;1;1;1;2\n") << false << 0 << QStringList{}
                                      << "\nfehlerhafter Eintrag auf Zeile 1";
        QTest::newRow("missing team") << QByteArray("1;1;\n") << false << 0 << QStringList{}
                                      << "falsches Dateiformat\nfehlerhafter Eintrag auf Zeile 1";
        // A NUL byte ends the line, so the rest after it is ignored.
        QTest::newRow("NUL ends the line") << QByteArray("1;1;2", 5) + QByteArray("\0;9;9\n", 6) << true << 2
                                           << QStringList{":1"} << "";
        QTest::newRow("crlf") << QByteArray("1;1;2\r\n2;3;4\r\n") << true << 2 << QStringList{":2"} << "";
        // Template numbers become sizes; beyond what a competition can hold they are refused.
        const QString beyond = QStringLiteral("falsches Dateiformat\nfehlerhafter Eintrag auf Zeile %1");
        QTest::newRow("league day beyond 1000") << QByteArray("1;1;1;1;2\n1001;1;2;1;2\n") << false << 0 << QStringList{}
                                                << beyond.arg(2);
        // A group number too large for an int gets the same message as one that is only too large
        // for the competition.
        QTest::newRow("group as large as a number gets") << QByteArray("7;38888888888888888888;1;1;2\n") << false << 0
                                                         << QStringList{} << beyond.arg(1);
        // Group 1000 creates 999 empty groups before it on day 1.
        QTest::newRow("group 1000 is fine") << QByteArray("1;1000;1;1;2\n") << true << 1
                                            << QStringList{QStringLiteral("1. Spieltag:") + QStringLiteral("0,").repeated(999)
                                                           + QStringLiteral("1")}
                                            << "";
        QTest::newRow("match number beyond 100000") << QByteArray("100001;1;2\n") << false << 0 << QStringList{}
                                                    << beyond.arg(1);
        QTest::newRow("team beyond 999") << QByteArray("1;1;2\n2;1000;2\n") << false << 0 << QStringList{}
                                         << beyond.arg(2);
        QTest::newRow("place beyond 1000") << QByteArray("TuMo-complex\nF;1;1;2\nx;R;1001;W1\n") << false << 0
                                           << QStringList{} << beyond.arg(3);
        QTest::newRow("complex match number beyond 100000") << QByteArray("TuMo-complex\nA;100001;1;2\n") << false << 0
                                                            << QStringList{} << beyond.arg(2);
    }
    void templates()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, ok);
        QFETCH(int, type);
        QFETCH(QStringList, days);
        QFETCH(QString, message);
        QTemporaryDir dir;
        // On success, the file name without its extension becomes the competition name. On failure
        // the name stays empty and no days are kept.
        const QString path = dir.filePath(QStringLiteral("System 8.tumo"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        TuMoCompetition c;
        QCOMPARE(c.importFile(path), ok);
        QCOMPARE(c.message, message);
        QCOMPARE(c.type, type);
        QCOMPARE(c.name, ok ? QStringLiteral("System 8") : QString());
        if (!ok) {
            QVERIFY(c.m_matchDays.isEmpty());
            return;
        }
        QStringList got;
        for (const TuMoMatchDay &day : qAsConst(c.m_matchDays)) {
            QStringList groups;
            for (const TuMoMatchGroup &group : day.m_groups)
                groups << QString::number(group.m_matchList.size());
            // Each day is written as its name, then ":" and the match count of each group, in the
            // form used by the data rows.
            got << day.name + (groups.isEmpty() ? QString() : QLatin1Char(':') + groups.join(QLatin1Char(',')));
        }
        QCOMPARE(got, days);
    }

    void templateReferences()
    {
        TuMoCompetition c(nullptr, QStringLiteral("Eigener Name"));
        QVERIFY(c.parseTemplate({{"TuMo-complex"}, {"A", "1", "1", "2"}, {"E", "2", "3", "4"},
                                 {"F", "3", "A1", "E2", "Finale"}, {"x", "R", "2", "L3"}}));
        QCOMPARE(c.name, QStringLiteral("Eigener Name"));
        QCOMPARE(c.state, int(TuMoCompetition::Template));
        QCOMPARE(c.m_matchDays.at(0).groupCount(), 5);
        const TuMoMatch &final = c.m_matchDays.at(1).m_groups.at(0).m_matchList.at(0);
        QCOMPARE(final.team1(), -3001);
        QCOMPARE(final.team2(), -7002);
        QCOMPARE(final.label(), QStringLiteral("Finale"));
        QCOMPARE(c.m_matchDays.at(1).m_groups.at(0).specialRanking, (QVector<int>{0, -2003}));
    }

    // Each line within its own limits, and still too much in all: a line makes every group
    // up to the one it names, on every day it names. Hostile files are refused early, with
    // the limit they broke.
    void templateTotalsAreBounded_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<qint64>("size");     // the file grown to it with zero bytes; 0 as written
        QTest::addColumn<QString>("message"); // empty when the template is taken
        QTest::addColumn<int>("matches");
        QTest::addColumn<int>("groups");
        const TuMoCompetition::TemplateLimits limits = TuMoCompetition::templateLimits();
        const QString line = QStringLiteral("\nfehlerhafter Eintrag auf Zeile %1");
        const QString groups =
            QStringLiteral("Die Vorlage legt mehr als %1 Gruppen an (jeder Spieltag erhält alle Gruppen bis zur höchsten "
                           "genannten Nummer).")
                .arg(limits.groups)
            + line;
        // fullDays is the largest number of days whose groups, each up to MaxDays, still fit
        // within the group total.
        const int fullDays = limits.groups / TuMoCompetition::MaxDays;
        QTest::newRow("groups up to the total") << leagueLines(fullDays, TuMoCompetition::MaxDays) << qint64(0) << QString()
                                                << fullDays << limits.groups;
        // One more line adds a day with at least one group past the total, so line fullDays + 1 is
        // refused.
        QTest::newRow("one group beyond the total")
            << leagueLines(fullDays, TuMoCompetition::MaxDays) + QByteArray::number(fullDays + 1) + ";1;1;1;2\n"
            << qint64(0) << groups.arg(fullDays + 1) << 0 << 0;
        // With MaxDays on every day, line fullDays + 1 is still the first line that passes the
        // total.
        QTest::newRow("group 1000 on every day") << leagueLines(TuMoCompetition::MaxDays, TuMoCompetition::MaxDays)
                                                 << qint64(0) << groups.arg(fullDays + 1) << 0 << 0;
        QByteArray matches;
        // Writes limits.matches lines of one match each, all in group 1 of a tournament.
        for (int n = 1; n <= limits.matches; ++n)
            matches += QByteArray::number(n) + ";1;2\n";
        QTest::newRow("matches up to the total") << matches << qint64(0) << QString() << limits.matches << 1;
        QByteArray complex("TuMo-complex\n");
        for (int n = 1; n <= limits.matches + 1; ++n)
            complex += "A;" + QByteArray::number(n) + ";1;2;Spiel\n";
        QTest::newRow("one match beyond the total")
            << complex << qint64(0)
            << (QStringLiteral("Die Vorlage enthält mehr als %1 Spiele.").arg(limits.matches) + line).arg(limits.matches + 2)
            << 0 << 0;
        const QByteArray padded = "1;1;2" + QByteArray(limits.lineBytes - 5, ' ');
        QTest::newRow("line as long as allowed") << padded << qint64(0) << QString() << 1 << 1;
        QTest::newRow("line longer than allowed")
            << "1;1;2\n" + padded + " \n" << qint64(0)
            << (QStringLiteral("Die Zeile ist länger als %1 Bytes.").arg(limits.lineBytes) + line).arg(2) << 0 << 0;
        QTest::newRow("zero bytes without line break")
            << QByteArray() << limits.fileBytes
            << (QStringLiteral("Die Zeile ist länger als %1 Bytes.").arg(limits.lineBytes) + line).arg(1) << 0 << 0;
        // One byte past fileBytes is refused as a whole, with the limit given in KiB and no line
        // number.
        QTest::newRow("file larger than allowed")
            << QByteArray("1;1;2\n") << limits.fileBytes + 1
            << QStringLiteral("Die Datei ist größer als %1 KiB und wird nicht als Vorlage gelesen.").arg(limits.fileBytes / 1024)
            << 0 << 0;
    }
    void templateTotalsAreBounded()
    {
        QFETCH(QByteArray, content);
        QFETCH(qint64, size);
        QFETCH(QString, message);
        QFETCH(int, matches);
        QFETCH(int, groups);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("gross.lig")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(content.size()));
        // Sparse: the disk holds none of the zero bytes.
        QVERIFY(size == 0 || file.resize(size));
        file.close();
        // Tens of thousands of lines would be logged otherwise.
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        TuMoCompetition c;
        const bool ok = c.importFile(file.fileName());
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(c.message, message);
        QCOMPARE(ok, message.isEmpty());
        // A refused template leaves no matches and no groups.
        QCOMPARE(madeOf(c), qMakePair(matches, groups));
    }

    // A template is taken whole or not at all, from a file as from the lines of an outside
    // source (a league's match plan): a refused one leaves the competition as it was.
    void refusedTemplateLeavesTheCompetition_data()
    {
        QTest::addColumn<QList<QStringList>>("lines");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad line after matches")
            << QList<QStringList>{{"1", "1", "1", "1", "2"}, {"3", "2", "2", "2", "1"}, {"Hallo"}}
            << QStringLiteral("falsches Dateiformat\nfehlerhafter Eintrag auf Zeile 3");
        // Three days each name group 1000, and the expected message puts the third line past the
        // group total.
        QList<QStringList> plan;
        for (int day = 1; day <= 3; ++day)
            plan << QStringList{QString::number(day), QStringLiteral("1000"), QString::number(day), QStringLiteral("1"),
                                QStringLiteral("2")};
        QTest::newRow("groups beyond the total")
            << plan
            << QStringLiteral("Die Vorlage legt mehr als %1 Gruppen an (jeder Spieltag erhält alle Gruppen bis zur höchsten "
                              "genannten Nummer).\nfehlerhafter Eintrag auf Zeile 3")
                   .arg(TuMoCompetition::templateLimits().groups);
    }
    void refusedTemplateLeavesTheCompetition()
    {
        QFETCH(QList<QStringList>, lines);
        QFETCH(QString, message);
        TuMoCompetition c(nullptr, QStringLiteral("Alt"));
        c.type = TuMoCompetition::Tournament;
        QVERIFY(c.addMatch(1, 1, match(1, -1, -2)));
        // c must still equal this copy after both refusals.
        const TuMoCompetition before = c;
        QVERIFY(!c.parseTemplate(lines));
        QCOMPARE(c.message, message);
        QVERIFY(c == before);
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("plan.lig")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The same lines joined with ";" give the file form of the template.
        for (const QStringList &fields : qAsConst(lines))
            file.write(fields.join(QLatin1Char(';')).toLatin1() + '\n');
        file.close();
        // message is cleared so that the second comparison checks the message set by importFile
        // itself.
        c.message.clear();
        QVERIFY(!c.importFile(file.fileName()));
        QCOMPARE(c.message, message);
        QVERIFY(c == before);
    }

    // Chosen as the template file, a named pipe would block the program for ever in open().
    void pipeOrFolderIsRefusedAtOnce_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("named pipe") << true;
        QTest::newRow("folder") << false;
    }
    void pipeOrFolderIsRefusedAtOnce()
    {
        QFETCH(bool, pipe);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("system.csv"));
        // Either kind of path must be refused before any reading, with a message that names the
        // path and a name that stays unchanged.
        QVERIFY(pipe ? ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0 : QDir().mkdir(path));
        TuMoCompetition c(nullptr, QStringLiteral("Alt"));
        QVERIFY(!c.importFile(path));
        QVERIFY2(c.message.startsWith(QStringLiteral("Die Datei kann nicht gelesen werden!\n'%1' ist keine gewöhnliche Datei")
                                          .arg(path)),
                 qPrintable(c.message));
        QCOMPARE(c.name, QStringLiteral("Alt"));
    }

    void missingFileLeavesTheCompetition()
    {
        TuMoCompetition c(nullptr, QStringLiteral("Alt"));
        QVERIFY(c.addMatch(1, 1, match(1, -1, -2)));
        // A missing file gets its own message and keeps the name and the existing day.
        QVERIFY(!c.importFile(QStringLiteral("gibt-es-nicht.csv")));
        QCOMPARE(c.message, QStringLiteral("Die Datei existiert nicht"));
        QCOMPARE(c.name, QStringLiteral("Alt"));
        QCOMPARE(c.m_matchDays.size(), 1);
    }
};

TUMO_CORE_TEST_MAIN(TestTuMoCompetition)
#include "tst_tumocompetition.moc"
