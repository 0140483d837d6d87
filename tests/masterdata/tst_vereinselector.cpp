/*
 * Tests for the club chooser over a fresh database. Each test builds a selector from the three
 * clubs stored in init, with or without an empty first entry. It then changes the selection or the
 * database and checks the names offered, the current ID and the vereinSelected signals. Renames,
 * removals and additions reach the selector directly after the store call, with no reload in
 * between, so the checks that follow each change expect the list already updated.
 */
#include "masterdatafixtures.h"
#include "kesucombobox.h"
#include "tumotest.h"
#include "vereinselector.h"

#include <QSignalSpy>

using namespace masterdata;

class TestVereinSelector : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void offersClubsByName_data();
    void offersClubsByName();
    void reportsEverySelection();
    void unknownIdKeepsTheSelectionAndReportsIt();
    void renamedClubStaysChosen();
    void removedClubGivesTheFirstEntry();
    void newClubTakesItsPlaceInNameOrder();
    void sameNamesKeepTheChosenClub();
    void emptyEntryGivesAnEmptyClub();
    void removingEveryClubEmptiesTheList();
    void namesSortAsGermanReadersExpect_data();
    void namesSortAsGermanReadersExpect();

private:
    // Reads the entries of list() in their order, so an empty entry shows up as an empty string.
    QStringList names(const VereinSelector &selector) const;
    DbPointer db;
    // IDs returned by storeClub in init; the clubs are stored Zebra first and Adler second, so a
    // list in name order cannot come from the order of storage.
    int zebra = 0;
    int adler = 0;
    int moewe = 0;
};

void TestVereinSelector::init()
{
    db = freshDb();
    QVERIFY(db);
    zebra = storeClub(db.get(), QStringLiteral("RV Zebra"));
    adler = storeClub(db.get(), QStringLiteral("RV Adler"));
    // Möwe alone gets a nation, which reportsEverySelection reads back through currentVerein().
    moewe = storeClub(db.get(), QStringLiteral("RV Möwe"), QStringLiteral("AUT"));
}

void TestVereinSelector::cleanup()
{
    db.reset();
}

QStringList TestVereinSelector::names(const VereinSelector &selector) const
{
    QStringList list;
    for (const KesuDBString &entry : selector.list())
        list << entry.name;
    return list;
}

void TestVereinSelector::offersClubsByName_data()
{
    QTest::addColumn<bool>("withEmpty");
    QTest::addColumn<QStringList>("shown");
    // With the empty entry first, nothing is chosen yet: the current ID is 0 and the current club
    // has no name.
    QTest::newRow("with empty") << true << QStringList{"", "RV Adler", "RV Möwe", "RV Zebra"};
    QTest::newRow("without empty") << false << QStringList{"RV Adler", "RV Möwe", "RV Zebra"};
}

void TestVereinSelector::offersClubsByName()
{
    QFETCH(bool, withEmpty);
    QFETCH(QStringList, shown);
    VereinSelector selector(nullptr, db.get(), withEmpty);
    QCOMPARE(names(selector), shown);
    // Without an empty entry, the first club by name, Adler, is current from the start.
    QCOMPARE(selector.currentID(), withEmpty ? 0 : adler);
    QCOMPARE(selector.currentVerein().name(), withEmpty ? QString() : QStringLiteral("RV Adler"));
    QVERIFY(!selector.comboBox()->isEditable());
}

void TestVereinSelector::reportsEverySelection()
{
    VereinSelector selector(nullptr, db.get(), false);
    QSignalSpy spy(&selector, &VereinSelector::vereinSelected);
    // Without an empty entry the rows are Adler 0, Möwe 1, Zebra 2, so index 2 selects Zebra and
    // emits once with its ID.
    selector.comboBox()->setCurrentIndex(2);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().value(0).toInt(), zebra);
    QCOMPARE(selector.currentVerein().id(), zebra);

    spy.clear();
    selector.setCurrentVerein(moewe);
    // Once for the selection, once more for the club that is current afterwards.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).value(0).toInt(), moewe);
    QCOMPARE(spy.at(1).value(0).toInt(), moewe);
    QCOMPARE(selector.currentVerein().nation(), QStringLiteral("AUT"));
}

void TestVereinSelector::unknownIdKeepsTheSelectionAndReportsIt()
{
    VereinSelector selector(nullptr, db.get(), false);
    selector.setCurrentVerein(zebra);
    QSignalSpy spy(&selector, &VereinSelector::vereinSelected);
    // 4711 is no stored club: the selection stays on Zebra, and the signal still fires once,
    // reporting Zebra.
    selector.setCurrentVerein(4711);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().value(0).toInt(), zebra);
    QCOMPARE(selector.currentID(), zebra);
}

void TestVereinSelector::renamedClubStaysChosen()
{
    VereinSelector selector(nullptr, db.get(), false);
    selector.setCurrentVerein(zebra);
    QSignalSpy spy(&selector, &VereinSelector::vereinSelected);

    Club club;
    QVERIFY(db->getVerein(club, zebra));
    club.setName(QStringLiteral("AAA Zebra"));
    QVERIFY(db->updateVerein(club));

    // "AAA Zebra" sorts before "RV Adler", so the renamed club moves to the top; it stays current
    // because the selector follows the ID, not the row, and it reports that club once more.
    QCOMPARE(names(selector), (QStringList{"AAA Zebra", "RV Adler", "RV Möwe"}));
    QCOMPARE(selector.currentID(), zebra);
    QCOMPARE(selector.comboBox()->currentText(), QStringLiteral("AAA Zebra"));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().value(0).toInt(), zebra);
    QCOMPARE(selector.currentVerein().name(), QStringLiteral("AAA Zebra"));
}

void TestVereinSelector::removedClubGivesTheFirstEntry()
{
    VereinSelector selector(nullptr, db.get(), false);
    selector.setCurrentVerein(zebra);
    QSignalSpy spy(&selector, &VereinSelector::vereinSelected);
    // Removing the current club makes the first remaining entry, Adler, current, and it is
    // reported once.
    QVERIFY(db->removeVerein(zebra));
    QCOMPARE(names(selector), (QStringList{"RV Adler", "RV Möwe"}));
    QCOMPARE(selector.currentID(), adler);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().value(0).toInt(), adler);
}

void TestVereinSelector::newClubTakesItsPlaceInNameOrder()
{
    VereinSelector selector(nullptr, db.get(), true);
    selector.setCurrentVerein(moewe);
    // The new club slots in between Adler and Möwe; the selection stays on Möwe although its row
    // index moved from 2 to 3.
    const int bär = storeClub(db.get(), QStringLiteral("RV Bär"));
    QCOMPARE(names(selector), (QStringList{"", "RV Adler", "RV Bär", "RV Möwe", "RV Zebra"}));
    QCOMPARE(selector.currentID(), moewe);
    selector.setCurrentVerein(bär);
    QCOMPARE(selector.currentVerein().name(), QStringLiteral("RV Bär"));
}

void TestVereinSelector::sameNamesKeepTheChosenClub()
{
    // A second club named "RV Adler": when Nixe is added and the list changes, the selector must
    // keep the one chosen by ID, not the first row with that name.
    const int second = storeClub(db.get(), QStringLiteral("RV Adler"));
    VereinSelector selector(nullptr, db.get(), false);
    selector.setCurrentVerein(second);
    QCOMPARE(selector.currentID(), second);
    storeClub(db.get(), QStringLiteral("RV Nixe"));
    QCOMPARE(selector.currentID(), second);
}

void TestVereinSelector::emptyEntryGivesAnEmptyClub()
{
    VereinSelector selector(nullptr, db.get(), true);
    selector.setCurrentVerein(adler);
    selector.comboBox()->setCurrentIndex(0);
    QCOMPARE(selector.currentID(), 0);
    // For the empty entry the current club is a record with ID 0 and no name.
    const Club &none = selector.currentVerein();
    QCOMPARE(none.id(), 0);
    QVERIFY(none.name().isEmpty());
}

void TestVereinSelector::removingEveryClubEmptiesTheList()
{
    VereinSelector selector(nullptr, db.get(), false);
    QSignalSpy spy(&selector, &VereinSelector::vereinSelected);
    QVERIFY(db->removeAllVereine());
    // With no empty entry and no clubs left, the list is empty, the current ID is 0 and the last
    // signal reports 0.
    QVERIFY(selector.list().isEmpty());
    QCOMPARE(selector.currentID(), 0);
    QCOMPARE(spy.last().value(0).toInt(), 0);
}

void TestVereinSelector::namesSortAsGermanReadersExpect_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("expected");
    // Umlauts sort as their base letters: Ärger right after Adler, Ölberg as O after Möwe, Über as
    // U before Zebra.
    QTest::newRow("umlauts beside their letters")
        << QStringList{"RV Über", "RV Ölberg", "RV Ärger"}
        << QStringList{"", "RV Adler", "RV Ärger", "RV Möwe", "RV Ölberg", "RV Über", "RV Zebra"};
    // Weiß compares as weiss, so it differs from "RV weiss" only in case, and the lowercase one
    // comes first; Weist follows since t sorts after s; "rv Wels" comes after Weist by l after i,
    // its lowercase "rv" not counting.
    QTest::newRow("ß as ss, case only between equal names")
        << QStringList{"RV Weist", "RV Weiß", "rv Wels", "RV weiss"}
        << QStringList{"", "RV Adler", "RV Möwe", "RV weiss", "RV Weiß", "RV Weist", "rv Wels", "RV Zebra"};
}

void TestVereinSelector::namesSortAsGermanReadersExpect()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, expected);
    // The first half is there when the selector reads the clubs, the rest comes later.
    for (int i = 0; i < added.size() / 2; ++i)
        QVERIFY(storeClub(db.get(), added.at(i)) > 0);
    VereinSelector selector(nullptr, db.get(), true);
    for (int i = added.size() / 2; i < added.size(); ++i)
        QVERIFY(storeClub(db.get(), added.at(i)) > 0);
    QCOMPARE(names(selector), expected);
    // A full reload must give the order that the additions built row by row.
    selector.initSelection();
    QCOMPARE(names(selector), expected);
    // A renamed club takes its new place.
    Club club;
    QVERIFY(db->getVerein(club, zebra));
    club.setName(QStringLiteral("RV Ähre"));
    QVERIFY(db->updateVerein(club));
    // mid(1, 2) skips the empty entry; Ähre sorts as Ahre, right after Adler since d comes before
    // h.
    QCOMPARE(names(selector).mid(1, 2), (QStringList{"RV Adler", "RV Ähre"}));
}

TUMO_TEST_MAIN(TestVereinSelector)
#include "tst_vereinselector.moc"
