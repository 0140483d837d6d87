/*
 * Tests correlationCoefficient on plain series and Wertungsbogen::correlation, which gives one
 * Korrelation per pair of judges by comparing their marks kind by kind over the exercise slots in
 * use. The table rows fix the coefficient's rules: opposite series count as alike. When a series
 * is constant, the result is 1 minus the gap between the means, never below 0. Sheet builds a
 * sheet without databases for one to three judges, so correlation works from the sheet data alone.
 */
#include "korrelation.h"
#include "sheetfixture.h"
#include "tumotest.h"
#include "wertungsbogen.h"

#include <QVector>

class TestKorrelation : public QObject
{
    Q_OBJECT

private slots:
    void coefficient_data();
    void coefficient();
    void identicalJudgesAgreeInEveryKind();
    void judgesOfDifferentMarks();
    void everyPairInQueueOrder();
    void extraRowsCountWithTheFirstExerciseButNotForPercent();
    void sheetWithoutExercisesHasNoCorrelation();
    void oneJudgeHasNoPairs();
};

void TestKorrelation::coefficient_data()
{
    QTest::addColumn<QVector<double>>("a");
    QTest::addColumn<QVector<double>>("b");
    QTest::addColumn<double>("expected");

    QTest::newRow("empty series") << QVector<double>() << QVector<double>() << 1.0;
    QTest::newRow("identical") << QVector<double>{1, 2, 3} << QVector<double>{1, 2, 3} << 1.0;
    QTest::newRow("opposite counts as alike") << QVector<double>{1, 2, 3} << QVector<double>{3, 2, 1} << 1.0;
    // The deviations -1.5, -0.5, 0.5, 1.5 and -1, 1, 1, -1 give products that sum to 0.
    QTest::newRow("unrelated") << QVector<double>{1, 2, 3, 4} << QVector<double>{1, 3, 3, 1} << 0.0;
    // The deviations -1, 0, 1 and -1, 1, 0 give a product sum of 1 over squared sums of 2 each, so
    // the result is 1/2.
    QTest::newRow("half related") << QVector<double>{1, 2, 3} << QVector<double>{1, 3, 2} << 0.5;
    QTest::newRow("constant and equal") << QVector<double>{2, 2} << QVector<double>{2, 2} << 1.0;
    // The means 0 and 0.25 are a quarter apart, so the result is 0.75.
    QTest::newRow("constant, means a quarter apart") << QVector<double>{0, 0, 0, 0} << QVector<double>{1, 0, 0, 0} << 0.75;
    QTest::newRow("constant, means half apart") << QVector<double>{1, 1} << QVector<double>{0, 1} << 0.5;
    QTest::newRow("constant, means one apart") << QVector<double>{1, 1, 1} << QVector<double>{0, 0, 0} << 0.0;
    QTest::newRow("constant, means two apart") << QVector<double>{2, 2} << QVector<double>{0, 0} << 0.0;
    // A gap of 0.000005 must still give 1 within 1e-9, so a difference this small counts as none.
    QTest::newRow("one element, nearly equal") << QVector<double>{1} << QVector<double>{1.000005} << 1.0;
}

void TestKorrelation::coefficient()
{
    QFETCH(QVector<double>, a);
    QFETCH(QVector<double>, b);
    QFETCH(double, expected);
    QVERIFY(qAbs(correlationCoefficient(a.constData(), b.constData(), a.size()) - expected) < 1e-9);
}

namespace {
struct Sheet
{
    WertungsbogenData data;
    std::array<WertungData, 3> judges;
    // Runs with no registration database, rulebook or competition.
    Wertungsbogen sheet{nullptr, &data, nullptr, nullptr};

    explicit Sheet(const QStringList &codes, int judgeCount = 2)
    {
        sheetfixture::setExercises(data, codes);
        KesuPtrList<WertungData> list;
        for (int i = 0; i < judgeCount; ++i)
            list.append(&judges[i]);
        sheet.setWertungen(list);
    }
    QList<Korrelation> result()
    {
        // The list starts with one entry; the empty results in the last two tests show that
        // correlation replaces the list's content.
        QList<Korrelation> out{Korrelation()};
        sheet.correlation(out);
        return out;
    }
};

bool near(double a, double b)
{
    return qAbs(a - b) < 1e-9;
}
}

void TestKorrelation::identicalJudgesAgreeInEveryKind()
{
    Sheet s({"1101a", "1102a", "", "1103a"});
    // All three records are set, though only the first two are given to the sheet.
    for (WertungData &judge : s.judges) {
        judge.marks[0] = {1, 0, 2, 0, 100};
        judge.marks[1] = {2, 0, 0, 0, 50};
        judge.marks[3] = {0, 0, 1, 0, 80};
        judge.extraMarks[0] = {1, 1, 0, 0, 0};
    }
    const QList<Korrelation> out = s.result();
    QCOMPARE(out.size(), 1);
    QVERIFY(near(out[0].x, 1) && near(out[0].w, 1) && near(out[0].s, 1) && near(out[0].o, 1) && near(out[0].p, 1));
}

void TestKorrelation::judgesOfDifferentMarks()
{
    Sheet every({"1101a", "1102a", "1103a"});
    for (int slot = 0; slot < 3; ++slot)
        every.judges[0].marks[slot][MarkX] = 1;
    QList<Korrelation> out = every.result();
    QCOMPARE(out.size(), 1);
    QCOMPARE(out[0].x, 0.0);
    QCOMPARE(out[0].w, 1.0);

    // An empty row between the exercises is left out, not counted as a zero.
    Sheet two({"1101a", "", "1102a"});
    two.judges[0].marks[0][MarkX] = 1;
    two.judges[0].marks[2][MarkX] = 1;
    two.judges[1].marks[2][MarkX] = 1;
    // The 9 sits in the empty row and is ignored, leaving {1, 1} against {0, 1}: a constant series
    // with means half apart, so 0.5.
    two.judges[1].marks[1][MarkX] = 9;
    out = two.result();
    QVERIFY(near(out[0].x, 0.5));
}

void TestKorrelation::everyPairInQueueOrder()
{
    // With three judges the pairs come as 1-2, 1-3, 2-3; out[1] compares {1,2,3} with {1,3,2}, the
    // half-related case.
    Sheet s({"1101a", "1102a", "1103a"}, 3);
    const double series[3][3] = {{1, 2, 3}, {1, 2, 4}, {1, 3, 2}};
    for (int j = 0; j < 3; ++j) {
        for (int slot = 0; slot < 3; ++slot)
            s.judges[j].marks[slot][MarkS] = quint8(series[j][slot]);
    }
    const QList<Korrelation> out = s.result();
    QCOMPARE(out.size(), 3);
    QVERIFY(near(out[0].s, correlationCoefficient(series[0], series[1], 3)));
    QVERIFY(near(out[1].s, 0.5));
    QVERIFY(near(out[2].s, correlationCoefficient(series[1], series[2], 3)));
    // Pairs 1-2 and 2-3 give different values, so a wrong pair order would fail.
    QVERIFY(!near(out[0].s, out[2].s));
}

void TestKorrelation::extraRowsCountWithTheFirstExerciseButNotForPercent()
{
    Sheet s({"1101a", "1102a"});
    // A mark in an extra row is added to the first exercise; judge 2's series stays constant, so
    // the means 0.5 apart give 0.5.
    s.judges[0].extraMarks[1][MarkO] = 1;
    s.judges[0].extraMarks[0][MarkP] = 40;
    const QList<Korrelation> out = s.result();
    // O: 1 and 0 against 0 and 0; P unchanged.
    QVERIFY(near(out[0].o, 0.5));
    // The 40 in the extra row's P is not counted, so both judges' P series stay equal.
    QCOMPARE(out[0].p, 1.0);
    QCOMPARE(out[0].x, 1.0);
}

void TestKorrelation::sheetWithoutExercisesHasNoCorrelation()
{
    Sheet s(QStringList(), 3);
    // ignoreMessage fails the test unless correlation emits this message when the sheet has no
    // exercises.
    QTest::ignoreMessage(QtDebugMsg, "keine Uebungen --> keine Korrelation");
    QVERIFY(s.result().isEmpty());
}

void TestKorrelation::oneJudgeHasNoPairs()
{
    // A single judge gives no pair, and the entry the list started with is gone too.
    Sheet s({"1101a"}, 1);
    QVERIFY(s.result().isEmpty());
}

TUMO_TEST_MAIN(TestKorrelation)
#include "tst_korrelation.moc"
