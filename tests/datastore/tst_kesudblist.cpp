#include "fakerecord.h"
#include "kesudblist.h"
#include "tumocoretest.h"

using Item = FakeRecord;

class TestKesuDBList : public QObject
{
    Q_OBJECT

private slots:
    void emptyListFindsNothingWithoutAsking();
    void ownEntryIsNeverReported();
    void sameWinsBeforeSimilar();
    void similarEntriesAreAskedInOrder_data();
    void similarEntriesAreAskedInOrder();
    void withoutAnAnswerSimilarIsNotTheSame();
    void findSameTellsOnlyWhenAsked();
};

void TestKesuDBList::emptyListFindsNothingWithoutAsking()
{
    ScriptedQuestions questions;
    KesuDBList<Item> list;
    QCOMPARE(list.find(Item{0, "A"}, true), 0);
    QVERIFY(!list.findSimilar(Item{0, "A"}));
    QString notice;
    QVERIFY(!list.findSame(Item{0, "A"}, &notice));
    QVERIFY(notice.isEmpty());
    QVERIFY(questions.asked.isEmpty());
}

void TestKesuDBList::ownEntryIsNeverReported()
{
    ScriptedQuestions questions;
    KesuDBList<Item> list;
    list << Item{5, "Alpha"} << Item{0, "Alpha"};
    QCOMPARE(list.find(Item{5, "Alpha"}, true), 0);
    // A new record (ID 0) skips the other unsaved entries too.
    QCOMPARE(list.find(Item{0, "Alpha"}, true), 5);
    QVERIFY(questions.asked.isEmpty());
}

void TestKesuDBList::sameWinsBeforeSimilar()
{
    ScriptedQuestions questions;
    KesuDBList<Item> list;
    list << Item{1, "Anton"} << Item{2, "Alpha"};
    QCOMPARE(list.find(Item{0, "Alpha"}, true), 2);
    QVERIFY(questions.asked.isEmpty());
}

void TestKesuDBList::similarEntriesAreAskedInOrder_data()
{
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("questions");
    QTest::newRow("yes to the first") << QList<bool>{true} << 1 << 1;
    QTest::newRow("no then yes") << QList<bool>{false, true} << 2 << 2;
    QTest::newRow("no twice") << QList<bool>{false, false} << 0 << 2;
    QTest::newRow("default is no") << QList<bool>{} << 0 << 2;
}

void TestKesuDBList::similarEntriesAreAskedInOrder()
{
    QFETCH(QList<bool>, answers);
    QFETCH(int, found);
    QFETCH(int, questions);
    ScriptedQuestions scripted;
    scripted.answers = answers;
    KesuDBList<Item> list;
    list << Item{1, "Anton"} << Item{2, "Arno"} << Item{3, "Bert"};
    QCOMPARE(list.find(Item{0, "Axel"}, true), found);
    QCOMPARE(scripted.asked.size(), questions);
    QCOMPARE(scripted.asked.first().kind, QStringLiteral("Verein"));
    QCOMPARE(scripted.asked.first().record, QStringLiteral("Axel"));
    QCOMPARE(scripted.asked.first().entry, QStringLiteral("Anton"));
}

void TestKesuDBList::withoutAnAnswerSimilarIsNotTheSame()
{
    // No GUI installed an answer: nobody can say yes, so nothing is joined on a guess.
    KesuDBList<Item> list;
    list << Item{1, "Anton"};
    QCOMPARE(list.find(Item{0, "Axel"}, true), 0);
    QVERIFY(!list.findSimilar(Item{0, "Axel"}));
}

void TestKesuDBList::findSameTellsOnlyWhenAsked()
{
    KesuDBList<Item> list;
    list << Item{7, "Bert"};
    QCOMPARE(list.findSame(Item{0, "Bert"})->id, 7);
    QString notice;
    QCOMPARE(list.findSame(Item{0, "Bert"}, &notice)->id, 7);
    QCOMPARE(notice, QStringLiteral("Verein 'Bert' existiert bereits!\n"));
}

TUMO_CORE_TEST_MAIN(TestKesuDBList)
#include "tst_kesudblist.moc"
