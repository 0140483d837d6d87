/*
 * Tests TeamDataBase's validity flags, its three comparisons (operator==, isSame and isSimilar),
 * name simplification and clear(), and how KesuDBList::find matches an incoming team. The team()
 * helper fixes age class, name and, by default, discipline, so rows differ only in players and
 * discipline. Finding by similarity goes through ScriptedQuestions, whose answers are set
 * beforehand and whose questions are recorded for inspection.
 */
#include "kesudblist.h"
#include "teamdatabase.h"
#include "tumocoretest.h"

namespace {
// Gives every record the same name and age class and discipline 1 unless told otherwise, so
// comparisons turn on the player lists and discipline.
TeamDataBase team(const QList<int> &regulars, const QList<int> &substitutes = {}, int discipline = 1)
{
    TeamDataBase t;
    t.regulars = regulars;
    t.substitutes = substitutes;
    t.discipline = discipline;
    t.ageClass = 3;
    t.setName(QStringLiteral("RV Musterstadt 1"));
    return t;
}
}

class TestTeamDataBase : public QObject
{
    Q_OBJECT

private slots:
    void newRecordFailsEveryCheck();
    void checkFlags_data();
    void checkFlags();
    void equalSameAndSimilar_data();
    void equalSameAndSimilar();
    void containsRegularsAndSubstitutes();
    void setNameSimplifies();
    void clearKeepsLastError();
    void listFindsTheSameTeam();
};

void TestTeamDataBase::newRecordFailsEveryCheck()
{
    TeamDataBase t;
    // A default record fails check() with flags 0x01, 0x02, 0x04 and 0x08 all set, while id and
    // lastError stay 0 and the name stays null, not merely empty.
    QVERIFY(!t.check());
    QCOMPARE(t.errorFlags, 0x01 | 0x02 | 0x04 | 0x08);
    QVERIFY(t.name.isNull());
    QCOMPARE(t.id, 0);
    QCOMPARE(t.lastError, 0);
}

void TestTeamDataBase::checkFlags_data()
{
    QTest::addColumn<QList<int>>("regulars");
    QTest::addColumn<QList<int>>("substitutes");
    QTest::addColumn<int>("flags");
    // The fine row gives 0, so a team() record raises no flag for its other fields. An empty or
    // repeated regular list raises 0x01. A repeated substitute, or one who is also a regular,
    // raises 0x10.
    QTest::newRow("fine") << QList<int>{5, 7} << QList<int>{9} << 0;
    QTest::newRow("regular twice") << QList<int>{5, 7, 5} << QList<int>{} << 0x01;
    QTest::newRow("substitute twice") << QList<int>{5, 7} << QList<int>{9, 9} << 0x10;
    QTest::newRow("substitute also regular") << QList<int>{5, 7} << QList<int>{7} << 0x10;
    QTest::newRow("no regular") << QList<int>{} << QList<int>{9} << 0x01;
}

void TestTeamDataBase::checkFlags()
{
    QFETCH(QList<int>, regulars);
    QFETCH(QList<int>, substitutes);
    QFETCH(int, flags);
    TeamDataBase t = team(regulars, substitutes);
    // check() succeeds exactly when no flag is set.
    QCOMPARE(t.check(), flags == 0);
    QCOMPARE(t.errorFlags, flags);
}

void TestTeamDataBase::equalSameAndSimilar_data()
{
    QTest::addColumn<QList<int>>("regularsA");
    QTest::addColumn<QList<int>>("substitutesA");
    QTest::addColumn<QList<int>>("regularsB");
    QTest::addColumn<QList<int>>("substitutesB");
    QTest::addColumn<int>("disciplineB");
    QTest::addColumn<bool>("equal");
    QTest::addColumn<bool>("same");
    QTest::addColumn<bool>("similar");
    // Equality needs the same order; sameness ignores the order of regulars but not the
    // substitutes (other substitutes row). Similarity also holds when a missing regular is a
    // substitute on either side, but not for one shared regular alone or another discipline.
    QTest::newRow("identical") << QList<int>{1, 2} << QList<int>{3} << QList<int>{1, 2} << QList<int>{3} << 1
                               << true << true << true;
    QTest::newRow("other order") << QList<int>{1, 2} << QList<int>{3} << QList<int>{2, 1} << QList<int>{3} << 1
                                 << false << true << true;
    QTest::newRow("one regular shared") << QList<int>{1, 2} << QList<int>{} << QList<int>{2, 3} << QList<int>{}
                                        << 1 << false << false << false;
    QTest::newRow("missing regular is their substitute")
        << QList<int>{1, 2} << QList<int>{} << QList<int>{2, 3} << QList<int>{1} << 1 << false << false << true;
    QTest::newRow("own substitute counts") << QList<int>{1, 4} << QList<int>{2} << QList<int>{1, 2} << QList<int>{}
                                           << 1 << false << false << true;
    QTest::newRow("other discipline") << QList<int>{1, 2} << QList<int>{} << QList<int>{1, 2} << QList<int>{} << 2
                                      << false << false << false;
    // Two teams without players are equal, same and similar.
    QTest::newRow("no players") << QList<int>{} << QList<int>{} << QList<int>{} << QList<int>{} << 1 << true
                                << true << true;
    QTest::newRow("other substitutes") << QList<int>{1, 2} << QList<int>{3} << QList<int>{1, 2} << QList<int>{4}
                                       << 1 << false << false << true;
}

void TestTeamDataBase::equalSameAndSimilar()
{
    QFETCH(QList<int>, regularsA);
    QFETCH(QList<int>, substitutesA);
    QFETCH(QList<int>, regularsB);
    QFETCH(QList<int>, substitutesB);
    QFETCH(int, disciplineB);
    QFETCH(bool, equal);
    QFETCH(bool, same);
    QFETCH(bool, similar);
    const TeamDataBase a = team(regularsA, substitutesA);
    TeamDataBase b = team(regularsB, substitutesB, disciplineB);
    QCOMPARE(a == b, equal);
    QCOMPARE(a != b, !equal);
    QCOMPARE(a.isSame(b), same);
    QCOMPARE(a.isSimilar(b), similar);
    // A different name does not matter to the sameness, a different extra number does.
    b.setName(QStringLiteral("Ganz anders"));
    QCOMPARE(a.isSame(b), same);
    QVERIFY(!(a == b));
    b.extra = 1;
    QVERIFY(!a.isSame(b));
}

void TestTeamDataBase::containsRegularsAndSubstitutes()
{
    // contains() looks in both the regulars and the substitutes.
    const TeamDataBase t = team({1, 2}, {3});
    QVERIFY(t.contains(1));
    QVERIFY(t.contains(3));
    QVERIFY(!t.contains(4));
}

void TestTeamDataBase::setNameSimplifies()
{
    TeamDataBase t;
    // Leading and trailing blanks go, and inner runs of spaces and tabs become one space.
    t.setName(QStringLiteral("  RV   Musterstadt \t 2 "));
    QCOMPARE(t.name, QStringLiteral("RV Musterstadt 2"));
}

void TestTeamDataBase::clearKeepsLastError()
{
    TeamDataBase t = team({1, 2}, {3});
    t.id = 4;
    t.extra = 2;
    t.teamClass = QStringLiteral("Oberliga");
    t.lastError = 9;
    t.check();
    t.clear();
    QCOMPARE(t.lastError, 9);
    // Apart from lastError, the cleared record compares equal to a new one.
    QVERIFY(t == TeamDataBase());
    QCOMPARE(t.errorFlags, 0);
}

void TestTeamDataBase::listFindsTheSameTeam()
{
    KesuDBList<TeamDataBase> list;
    TeamDataBase stored = team({1, 2});
    stored.id = 7;
    list << stored;
    TeamDataBase incoming = team({2, 1});
    // With the second argument false, a team with the same players in another order is found by id
    // without asking.
    QCOMPARE(list.find(incoming, false), 7);
    // Only the listed team's players count: one of two is not enough.
    ScriptedQuestions questions;
    // A team only similar enough would raise a question; here none is asked and 0 means not found.
    QCOMPARE(list.find(team({1, 3}), true), 0);
    QVERIFY(questions.asked.isEmpty());
    questions.answers << true;
    // Substitute 2 makes the team similar, so one question is asked; the scripted yes returns the
    // stored id 7, and the question names the kind Team and the record's name.
    QCOMPARE(list.find(team({1, 3}, {2}), true), 7);
    QCOMPARE(questions.asked.size(), 1);
    QCOMPARE(questions.asked.last().kind, QStringLiteral("Team"));
    QCOMPARE(questions.asked.last().record, QStringLiteral("RV Musterstadt 1"));
}

TUMO_CORE_TEST_MAIN(TestTeamDataBase)
#include "tst_teamdatabase.moc"
