/*
 * Tests KesuPtrList's ownership rules. With autoDelete set, clearing, destruction, removeFirst and
 * a change of the setting delete the entries; otherwise they only drop the pointers. Counted keeps
 * a live-instance count that each test checks, and init, which runs before every test, requires
 * that count to be back at 0, so each test must free whatever it still owns. Copying and
 * assignment share the pointers and never pass ownership on.
 */
#include "kesuptrlist.h"
#include "tumotest.h"

namespace {
// A record that counts how many of its kind are alive.
struct Counted
{
    // Rises in each constructor and falls in each destructor, so it counts every Counted alive,
    // stack ones included.
    static int alive;
    Counted() { ++alive; }
    ~Counted() { --alive; }
};
int Counted::alive = 0;
}

class TestKesuPtrList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void clearingReleasesOnlyOwnedEntries_data();
    void clearingReleasesOnlyOwnedEntries();
    void switchingOwnershipClearsUnderTheOldSetting();
    void assignmentNeverDuplicatesNorReleasesSharedRecords();
    void assigningToAnOwningListDropsOwnership();
    void copiesDoNotOwn();
    void removingTheFirstEntry();
    void iterationCursor();
};

void TestKesuPtrList::init()
{
    QCOMPARE(Counted::alive, 0);
}

void TestKesuPtrList::clearingReleasesOnlyOwnedEntries_data()
{
    QTest::addColumn<bool>("owning");
    QTest::newRow("owning") << true;
    QTest::newRow("not owning") << false;
}

void TestKesuPtrList::clearingReleasesOnlyOwnedEntries()
{
    QFETCH(bool, owning);
    Counted kept[2];
    {
        KesuPtrList<Counted> list;
        list.setAutoDelete(owning);
        if (owning) {
            list.append(list.allocate());
            list.append(list.allocate());
        } else {
            list.append(&kept[0]);
            list.append(&kept[1]);
        }
        // When owning, 2 kept plus 2 allocated give 4; when not owning, the list adds none.
        QCOMPARE(Counted::alive, owning ? 4 : 2);
        list.clear();
        QVERIFY(list.isEmpty());
        QCOMPARE(Counted::alive, 2);
        if (owning)
            list.append(list.allocate());
        else
            list.append(&kept[0]);
    }
    // Destruction clears under the list's setting too.
    QCOMPARE(Counted::alive, 2);
}

void TestKesuPtrList::switchingOwnershipClearsUnderTheOldSetting()
{
    KesuPtrList<Counted> list;
    list.setAutoDelete(true);
    list.append(list.allocate());
    // setAutoDelete first clears the list under its old setting, so the allocated record is
    // deleted here.
    list.setAutoDelete(false);
    QCOMPARE(Counted::alive, 0);
    QVERIFY(list.isEmpty());

    Counted outside;
    list.append(&outside);
    // This clear runs under the old, non-owning setting, so outside survives and alive stays 1.
    list.setAutoDelete(true);
    QVERIFY(list.isEmpty());
    QCOMPARE(Counted::alive, 1);
}

void TestKesuPtrList::assignmentNeverDuplicatesNorReleasesSharedRecords()
{
    Counted records[3];
    KesuPtrList<Counted> source;
    for (Counted &record : records)
        source.append(&record);
    KesuPtrList<Counted> queue;
    queue = source;
    queue = source;
    // After two assignments there are still 3 entries, so assignment replaces the content rather
    // than appending, and it resets the cursor to 0.
    QCOMPARE(queue.count(), 3);
    QCOMPARE(queue.at(2), &records[2]);
    QCOMPARE(queue.current(), 0);
    QCOMPARE(Counted::alive, 3);
}

void TestKesuPtrList::assigningToAnOwningListDropsOwnership()
{
    KesuPtrList<Counted> source;
    source.setAutoDelete(true);
    source.append(source.allocate());
    source.append(source.allocate());

    KesuPtrList<Counted> queue;
    queue.setAutoDelete(true);
    // ignoreMessage fails the test if the message is never emitted, so this checks that the owning
    // target prints it.
    QTest::ignoreMessage(QtDebugMsg, "deep copy mapped to simple copy!!");
    queue = source;
    QVERIFY(!queue.autoDelete());
    queue = source;
    QCOMPARE(queue.count(), 2);

    // An owning list assigned the records it already holds keeps them alive.
    KesuPtrList<Counted> again;
    again.setAutoDelete(true);
    QTest::ignoreMessage(QtDebugMsg, "deep copy mapped to simple copy!!");
    again = source;
    QTest::ignoreMessage(QtDebugMsg, "deep copy mapped to simple copy!!");
    source = again;
    QCOMPARE(Counted::alive, 2);
    QVERIFY(!source.autoDelete());
    // No list owns the two allocated records any more, so clear keeps them. The test deletes them
    // itself, or the next init would find alive at 2.
    source.clear();
    QCOMPARE(Counted::alive, 2);
    delete queue.at(0);
    delete queue.at(1);
}

void TestKesuPtrList::copiesDoNotOwn()
{
    KesuPtrList<Counted> owner;
    owner.setAutoDelete(true);
    owner.append(owner.allocate());
    {
        const KesuPtrList<Counted> copy(owner);
        QVERIFY(!copy.autoDelete());
        // The copy shares the pointer without owning it; owner deletes the record when the
        // function ends.
        QCOMPARE(copy.first(), owner.first());
    }
    QCOMPARE(Counted::alive, 1);
}

void TestKesuPtrList::removingTheFirstEntry()
{
    Counted outside;
    KesuPtrList<Counted> list;
    list.append(&outside);
    list.removeFirst();
    QVERIFY(list.isEmpty());
    // removeFirst on an empty list does nothing and does not fail.
    list.removeFirst();
    QCOMPARE(Counted::alive, 1);

    list.setAutoDelete(true);
    list.append(list.allocate());
    // The list owns this entry, so the allocated record is deleted and only outside is left.
    list.removeFirst();
    QCOMPARE(Counted::alive, 1);
}

void TestKesuPtrList::iterationCursor()
{
    Counted records[2];
    KesuPtrList<Counted> list;
    list.append(&records[0]);
    list.append(&records[1]);
    QCOMPARE(list.firstItem(), &records[0]);
    QCOMPARE(list.current(), 0);
    QCOMPARE(list.nextItem(), &records[1]);
    // Past the last entry, nextItem returns nullptr and leaves current at the count, 2, however
    // often it is called.
    QCOMPARE(list.nextItem(), nullptr);
    QCOMPARE(list.current(), 2);
    QCOMPARE(list.nextItem(), nullptr);
    QCOMPARE(list.current(), 2);
    QCOMPARE(list.at(5), nullptr);
}

TUMO_TEST_MAIN(TestKesuPtrList)
#include "tst_kesuptrlist.moc"
