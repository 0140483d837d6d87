/*
 * Qt Test cases for the person listing, each run on a fresh database that init fills with two
 * clubs and three persons and that cleanup releases after closing any editors left open. Each case
 * builds a SportlerListing over that database, then changes the database directly, through an
 * editor or through the listing's own slots, and checks the tree's rows, columns, sort order,
 * ticks and status line. Many cases expect the listing to follow stored changes with no call on it
 * in between, so a row must appear, change or vanish as soon as the database call returns. The
 * helpers read row texts and names in display order, and reach the scripted prompter that answers
 * and records questions.
 */
#include "listingcolumns.h"
#include "masterdatafixtures.h"
#include "sportleredit.h"
#include "sportlerlisting.h"
#include "tumotest.h"
#include "vereinselector.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace masterdata;

namespace {

// Returns the scripted prompter of the running case; init resets it at the start of every case, so
// queued answers and recorded questions do not carry over.
ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// Collects the text of every column of one row, empty cells included, so a comparison with a list
// also pins the number of columns.
QStringList rowTexts(QTreeWidgetItem *row)
{
    QStringList texts;
    for (int column = 0; column < row->columnCount(); ++column)
        texts << row->text(column);
    return texts;
}

// Returns the name column of the top-level rows in the tree's present order, which the sorting
// cases compare against their expected orders.
QStringList names(const SportlerListing &listing)
{
    QStringList list;
    for (int i = 0; i < listing.treeWidget()->topLevelItemCount(); ++i)
        list << listing.treeWidget()->topLevelItem(i)->text(SportlerListing::NameColumn);
    return list;
}

} // namespace

class TestSportlerListing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsEveryPersonWithItsColumns();
    void clubFilterNarrowsTheList();
    void personMovedOutOfTheFilterDisappears();
    void checkedRowStaysCheckedWhenItsPersonChanges();
    void clubRenameRewritesOnlyTheClubColumn();
    void personSavedInAnEditorAppearsInNameOrder();
    void deletionAsksAndRemovesTheRow();
    void refusedDeletionKeepsTheRowAndSaysWhy();
    void newPersonIsPresetToTheFilter_data();
    void newPersonIsPresetToTheFilter();
    void openAndDuplicateSelected();
    void searchFindsTheNextMatch();
    void columnsFitTheLongestTexts();
    void namesFitTheirColumns_data();
    void namesFitTheirColumns();
    void namesSortAsGermanReadersExpect_data();
    void namesSortAsGermanReadersExpect();
    void rowsLeftOutByTheFilterComeBackCurrentAndUnticked();
    void equalNamesKeepTheOrderOfTheirIdsInEitherDirection_data();
    void equalNamesKeepTheOrderOfTheirIdsInEitherDirection();

private:
    // Database of the running case, replaced in init and released in cleanup after the editors
    // that were opened on it are closed.
    DbPointer db;
    // Ids of the clubs and persons init stores; they are set anew in each init because every case
    // gets a fresh database.
    int adler = 0;
    int zebra = 0;
    int anna = 0;
    int bert = 0;
    int carl = 0;
};

void TestSportlerListing::init()
{
    prompter()->reset();
    db = freshDb();
    QVERIFY(db);
    // Pins the name format that every expected name text below depends on; those texts show the
    // first name before the family name, as in "Anna Berg".
    KesuProps::setNameFormat(0);
    adler = storeClub(db.get(), QStringLiteral("RV Adler"));
    zebra = storeClub(db.get(), QStringLiteral("RV Zebra"), QStringLiteral("SUI"));
    anna = storePerson(db.get(), QStringLiteral("Anna"), QStringLiteral("Berg"), adler);
    bert = storePerson(db.get(), QStringLiteral("Bert"), QStringLiteral("Zorn"), zebra);
    // Carl is the one person with role bits, no birthday and a nation other than GER, so the
    // column check can see an empty year cell and the last two columns marked " *".
    Athlete multi = validAthlete(QStringLiteral("Carl"), QStringLiteral("Clou"), adler, QStringLiteral("10011112222"));
    multi.setAttributeBits(Athlete::RoleCommissaire | Athlete::RoleResponsible);
    // An invalid date leaves the Jahrgang cell empty, as the expected texts for Carl's row show.
    multi.setBirthday(QDate());
    multi.setNation(QStringLiteral("AUT"));
    carl = db->addAthlete(multi);
}

void TestSportlerListing::cleanup()
{
    // The default club goes back to 0 because newPersonIsPresetToTheFilter sets it, and it would
    // otherwise reach the cases that follow.
    closeAllEditors();
    KesuProps::setDefaultClub(0);
    db.reset();
}

void TestSportlerListing::listsEveryPersonWithItsColumns()
{
    SportlerListing listing(nullptr, db.get());
    QCOMPARE(listing.title(), QStringLiteral("Personen"));
    QTreeWidget *tree = listing.treeWidget();
    QCOMPARE(tree->topLevelItemCount(), 3);
    QTreeWidgetItem *header = tree->headerItem();
    QCOMPARE(header->text(0), QStringLiteral("UCI-ID"));
    QCOMPARE(header->text(1), QStringLiteral("Name"));
    QCOMPARE(header->text(2), QStringLiteral("Jahrgang"));
    QCOMPARE(header->text(3), QStringLiteral("Verein:"));
    QCOMPARE(header->text(4), QStringLiteral("Nation"));
    // Columns 5 to 7 carry only an icon in the header; their cells hold " *" where a flag is set.
    for (int column = 5; column < 8; ++column) {
        QVERIFY(!header->icon(column).isNull());
        QVERIFY(header->text(column).isEmpty());
    }
    QCOMPARE(names(listing), (QStringList{"Anna Berg", "Bert Zorn", "Carl Clou"}));
    QCOMPARE(tree->sortColumn(), int(SportlerListing::NameColumn));

    QTreeWidgetItem *row = listing.findItem(anna);
    QVERIFY(row);
    QCOMPARE(row->type(), int(SportlerListing::ItemType));
    // Eight cells per row: UCI-ID, name, year, club, nation and three flag cells; Anna's row marks
    // only the first flag cell.
    QCOMPARE(rowTexts(row), (QStringList{"10012345678", "Anna Berg", "17.05.1990", "RV Adler", "GER", " *", "", ""}));
    QCOMPARE(row->checkState(0), Qt::Unchecked);
    QCOMPARE(row->textAlignment(2), int(Qt::AlignCenter));
    // Carl's two role bits set in init show as " *" in the last two cells, while the first flag
    // cell stays empty.
    QCOMPARE(rowTexts(listing.findItem(carl)),
             (QStringList{"10011112222", "Carl Clou", "", "RV Adler", "AUT", "", " *", " *"}));
    // The status line counts ticked rows; with none ticked yet it reads 0.
    QCOMPARE(listing.statusLine()->text(), QStringLiteral("0 Personen ausgewählt"));
}

void TestSportlerListing::clubFilterNarrowsTheList()
{
    SportlerListing listing(nullptr, db.get());
    // Filtering to Zebra leaves only Bert; passing 0 lifts the filter and brings all three rows
    // back.
    listing.setSingleVerein(zebra);
    QCOMPARE(names(listing), QStringList{"Bert Zorn"});
    listing.setSingleVerein(0);
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 3);
}

void TestSportlerListing::personMovedOutOfTheFilterDisappears()
{
    SportlerListing listing(nullptr, db.get());
    listing.setSingleVerein(adler);
    // Filtered to Adler, Anna and Carl show; moving Anna to Zebra in the database alone must drop
    // her row and leave one.
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 2);
    Athlete moved;
    QVERIFY(db->getAthlete(moved, anna));
    moved.setClubId(zebra);
    QVERIFY(db->updateAthlete(moved));
    QVERIFY(!listing.findItem(anna));
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 1);
    // A person of the filtered club that is added elsewhere shows up.
    const int dora = storePerson(db.get(), QStringLiteral("Dora"), QStringLiteral("Dach"), adler);
    QVERIFY(listing.findItem(dora));
}

void TestSportlerListing::checkedRowStaysCheckedWhenItsPersonChanges()
{
    SportlerListing listing(nullptr, db.get());
    // The tick is set on the item itself; the update below must keep it on Bert's row.
    listing.findItem(bert)->setCheckState(0, Qt::Checked);
    Athlete changed;
    QVERIFY(db->getAthlete(changed, bert));
    changed.setFirstName(QStringLiteral("Berta"));
    QVERIFY(db->updateAthlete(changed));
    QTreeWidgetItem *row = listing.findItem(bert);
    QCOMPARE(row->text(1), QStringLiteral("Berta Zorn"));
    QCOMPARE(row->checkState(0), Qt::Checked);
    // Still three rows: the change rewrote Bert's row and added no second one.
    QCOMPARE(listing.treeWidget()->topLevelItemCount(), 3);
}

void TestSportlerListing::clubRenameRewritesOnlyTheClubColumn()
{
    SportlerListing listing(nullptr, db.get());
    QTreeWidgetItem *annaRow = listing.findItem(anna);
    QTreeWidgetItem *bertRow = listing.findItem(bert);
    Club club;
    QVERIFY(db->getVerein(club, adler));
    club.setName(QStringLiteral("RSV Adler"));
    QVERIFY(db->updateVerein(club));
    // The same rows, rewritten in place.
    QCOMPARE(listing.findItem(anna), annaRow);
    QCOMPARE(annaRow->text(3), QStringLiteral("RSV Adler"));
    QCOMPARE(listing.findItem(carl)->text(3), QStringLiteral("RSV Adler"));
    // Bert belongs to Zebra, so a rename of Adler must leave his club cell as it was.
    QCOMPARE(bertRow->text(3), QStringLiteral("RV Zebra"));
}

void TestSportlerListing::personSavedInAnEditorAppearsInNameOrder()
{
    SportlerListing listing(nullptr, db.get());
    QTreeWidgetItem *annaRow = listing.findItem(anna);
    Athlete person = validAthlete(QStringLiteral("Bea"), QStringLiteral("Bach"), zebra);
    // The editor is opened on a new record, and its save is the only way the listing learns of
    // Bea.
    SportlerEdit *editor = SportlerEdit::openRecord(db.get(), &person);
    QVERIFY(editor->save());
    // The new id is found right after save; Anna's row is the same item, so no full rebuild took
    // place.
    QVERIFY(listing.findItem(editor->currentID()));
    QCOMPARE(listing.findItem(anna), annaRow);
    // QTRY_COMPARE spins the event loop until the order matches, so Bea may be sorted into place
    // after save returns.
    QTRY_COMPARE(names(listing), (QStringList{"Anna Berg", "Bea Bach", "Bert Zorn", "Carl Clou"}));
}

void TestSportlerListing::deletionAsksAndRemovesTheRow()
{
    SportlerListing listing(nullptr, db.get());
    listing.findItem(anna)->setCheckState(0, Qt::Checked);
    listing.findItem(bert)->setCheckState(0, Qt::Checked);
    // Ticking items directly clicks nothing, so itemClicked is called by hand to bring the status
    // line to 2.
    listing.itemClicked();
    QCOMPARE(listing.statusLine()->text(), QStringLiteral("2 Personen ausgewählt"));
    // The queued Yes answers the deletion question that delSelected asks before anything is
    // removed.
    prompter()->answerButton(QMessageBox::Yes);
    listing.delSelected();
    QCOMPARE(prompter()->last().text, QStringLiteral("Sollen die ausgewählten Einträge gelöscht werden ?"));
    QCOMPARE(names(listing), QStringList{"Carl Clou"});
    // One row left in the sportler table: only Carl, the unticked person, remains stored.
    QCOMPARE(db->count("sportler"), 1);
    // Removing the ticked rows also brings the count of ticked rows back to 0.
    QCOMPARE(listing.statusLine()->text(), QStringLiteral("0 Personen ausgewählt"));
}

void TestSportlerListing::refusedDeletionKeepsTheRowAndSaysWhy()
{
    TuMoTeamData team;
    team.setName(QStringLiteral("Adler 1"));
    team.discipline = 1;
    team.ageClass = 6;
    // Anna is a regular of a stored team, which makes the listing refuse her deletion even after
    // the question is answered Yes.
    team.regulars = {anna, carl};
    QVERIFY(db->addTeam(team) > 0);
    SportlerListing listing(nullptr, db.get());
    // The window title is set so the check below can see that the warning carries the listing's
    // title.
    listing.setWindowTitle(QStringLiteral("Liste"));
    // Only the current item is set and nothing is ticked; delSelected then acts on Anna's current
    // row.
    listing.treeWidget()->setCurrentItem(listing.findItem(anna));
    prompter()->answerButton(QMessageBox::Yes);
    listing.delSelected();
    QCOMPARE(prompter()->last().icon, QMessageBox::Warning);
    QCOMPARE(prompter()->last().title, QStringLiteral("Liste"));
    QCOMPARE(prompter()->last().text, QStringLiteral("Löschen nicht möglich:\nDer Sportler ist noch in Teams enthalten!"));
    QVERIFY(listing.findItem(anna));
}

void TestSportlerListing::newPersonIsPresetToTheFilter_data()
{
    QTest::addColumn<bool>("filtered");
    QTest::newRow("filtered") << true;
    QTest::newRow("default club") << false;
}

void TestSportlerListing::newPersonIsPresetToTheFilter()
{
    QFETCH(bool, filtered);
    // The default club presets a new person when no filter is set; with a filter, the filtered
    // club wins, as the two data rows check.
    KesuProps::setDefaultClub(adler);
    SportlerListing listing(nullptr, db.get());
    if (filtered)
        listing.setSingleVerein(zebra);
    listing.neu();
    // Id 0 finds the editor of a record not yet saved, the one neu just opened.
    SportlerEdit *editor = qobject_cast<SportlerEdit *>(KesuDialog::findOpen("SportlerEdit", 0));
    QVERIFY(editor);
    QCOMPARE(editor->record().clubId(), filtered ? zebra : adler);
}

void TestSportlerListing::openAndDuplicateSelected()
{
    SportlerListing listing(nullptr, db.get());
    listing.treeWidget()->setCurrentItem(listing.findItem(bert));
    listing.openSelected();
    SportlerEdit *editor = qobject_cast<SportlerEdit *>(KesuDialog::findOpen("SportlerEdit", bert));
    QVERIFY(editor);
    // The duplicate opens as a second, unsaved editor whose first name gets the prefix "Kopie: ",
    // with a space.
    listing.dupSelected();
    SportlerEdit *copy = qobject_cast<SportlerEdit *>(KesuDialog::findOpen("SportlerEdit", 0));
    QVERIFY(copy);
    QCOMPARE(copy->record().firstName(), QStringLiteral("Kopie: Bert"));
    // A double click opens the row's person: the same editor again.
    listing.itemDoubleClicked(listing.findItem(bert), 1);
    QCOMPARE(KesuDialog::findOpen("SportlerEdit", bert), editor);
}

void TestSportlerListing::searchFindsTheNextMatch()
{
    SportlerListing listing(nullptr, db.get());
    // "zebra" matches only Bert's club "RV Zebra", in other letter case, so the search ignores
    // case.
    QTest::keyClicks(listing.searchField(), QStringLiteral("zebra"));
    QTest::keyClick(listing.searchField(), Qt::Key_Return);
    QCOMPARE(listing.treeWidget()->currentItem(), listing.findItem(bert));
    listing.searchField()->clear();
    QTest::keyClicks(listing.searchField(), QStringLiteral("AUT"));
    // With no current item, Return goes to Carl, the only row whose nation is AUT.
    listing.treeWidget()->setCurrentItem(nullptr);
    QTest::keyClick(listing.searchField(), Qt::Key_Return);
    QCOMPARE(listing.treeWidget()->currentItem(), listing.findItem(carl));
}

void TestSportlerListing::columnsFitTheLongestTexts()
{
    // A long club name and a long person name force their columns wider than their headers.
    const int club = storeClub(db.get(), QStringLiteral("Radsportverein Wanderlust Oberammergau 1898"));
    storePerson(db.get(), QStringLiteral("Maximiliane"), QStringLiteral("von Hohenzollern-Sigmaringen"), club);
    SportlerListing listing(nullptr, db.get());
    QTreeWidget *tree = listing.treeWidget();
    QAbstractItemView *view = tree;
    for (int column = 0; column < SportlerListing::ColumnCount; ++column)
        QVERIFY2(tree->header()->sectionSize(column) >= view->sizeHintForColumn(column), qPrintable(QString::number(column)));
}

void TestSportlerListing::namesFitTheirColumns_data()
{
    // The moments include "filled" and "enlarged", handled below; for any other moment the persons
    // are stored before the listing opens.
    addColumnCheckMoments();
}

void TestSportlerListing::namesFitTheirColumns()
{
    QFETCH(QString, when);
    // Long names of narrow letters and a short one of wide letters: the widest name is not
    // the one of most letters.
    const QList<QPair<QString, QString>> persons{{"Ilija", "Illi-Lilliill"},    {"Lili", "Ilii-Lilliilli"},
                                                 {"Illi", "Lilli-Iliilliil"},  {"Lilli", "Iliil-Iliilli"},
                                                 {"MWMWM", "Wömmwmw"}};
    const QString widest = QStringLiteral("MWMWM Wömmwmw");
    const QString clubName = QStringLiteral("RSV Weißwasser-Mühlwärmewerk");
    const int club = storeClub(db.get(), clubName);
    auto store = [&]() {
        for (const auto &person : persons)
            QVERIFY(storePerson(db.get(), person.first, person.second, club) > 0);
    };
    // For "filled", the persons are stored only once the listing is open and filtered to their
    // club.
    if (when != QLatin1String("filled"))
        store();

    QWidget window;
    auto *listing = new SportlerListing(&window, db.get());
    QVERIFY(showInWindow(window, listing, 300));
    QTreeWidget *tree = listing->treeWidget();
    if (when == QLatin1String("filled")) {
        // An import into the open listing of a club without persons.
        listing->setSingleVerein(club);
        QCOMPARE(tree->topLevelItemCount(), 0);
        store();
        QCOMPARE(tree->topLevelItemCount(), persons.size());
    }
    if (when == QLatin1String("enlarged")) {
        const int clubWidth = tree->columnWidth(SportlerListing::ClubColumn);
        // Enlarging the window must grow the name column, and the club column must grow past its
        // width before.
        QVERIFY(columnGrowsWithTheWindow(window, tree, SportlerListing::NameColumn));
        QVERIFY(tree->columnWidth(SportlerListing::ClubColumn) > clubWidth);
    }
    // The name column must fit the widest name in pixels, not the one of most letters; the message
    // prints the width that fell short.
    QVERIFY2(tree->columnWidth(SportlerListing::NameColumn) >= widthNeeded(tree, widest, false),
             qPrintable(QString::number(tree->columnWidth(SportlerListing::NameColumn))));
    QVERIFY(tree->columnWidth(SportlerListing::ClubColumn) >= widthNeeded(tree, clubName, false));
}

void TestSportlerListing::namesSortAsGermanReadersExpect_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("expected");
    // First and family name, separated by "|".
    QTest::newRow("umlauts and cedillas beside their letters")
        << QStringList{"Zoë|Çelik", "Ümit|Özdemir", "Anna|Berg", "Otto|Ort"}
        << QStringList{"Anna Berg", "Otto Ort", "Ümit Özdemir", "Zoë Çelik"};
    // With ß read as ss, Weiß compares as Weiss: after Weis, before Weist and Weisz.
    QTest::newRow("ß as ss") << QStringList{"Jens|Weist", "Jens|Weiß", "Jens|Weis", "Jens|Weisz"}
                             << QStringList{"Jens Weis", "Jens Weiß", "Jens Weist", "Jens Weisz"};
    // Letters decide first, so Émile, Emma and Eric follow e-m-i, e-m-m and e-r; only the equal
    // letters of Eva and Ève leave the accent to decide, the plain letter first.
    QTest::newRow("accents only between equal letters")
        << QStringList{"Eric|Ernst", "Émile|Ernst", "Emma|Ernst", "Ève|Ernst", "Eva|Ernst"}
        << QStringList{"Émile Ernst", "Emma Ernst", "Eric Ernst", "Eva Ernst", "Ève Ernst"};
    // arne, Arne and Ärne have equal letters, so lower case, then capital, then umlaut; ben comes
    // before Bernd on letters alone.
    QTest::newRow("case only between equal names")
        << QStringList{"Bernd|Ast", "Ärne|Ast", "Arne|Ast", "arne|Ast", "ben|Ast"}
        << QStringList{"arne Ast", "Arne Ast", "Ärne Ast", "ben Ast", "Bernd Ast"};
}

void TestSportlerListing::namesSortAsGermanReadersExpect()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, expected);
    const int club = storeClub(db.get(), QStringLiteral("RV Sortierung"));
    SportlerListing listing(nullptr, db.get());
    listing.setSingleVerein(club);
    // Half before the listing reads the register, half while it is open.
    for (int i = 0; i < stored.size(); ++i) {
        const QStringList name = stored.at(i).split(QLatin1Char('|'));
        QVERIFY(storePerson(db.get(), name.at(0), name.at(1), club) > 0);
        // With four names, initList runs after the third one (i == 2), so the fourth reaches the
        // open listing through the database.
        if (i == stored.size() / 2)
            listing.initList();
    }
    QTRY_COMPARE(names(listing), expected);
    // Sorting by the column anew gives the same order.
    listing.treeWidget()->sortByColumn(SportlerListing::NameColumn, Qt::DescendingOrder);
    listing.treeWidget()->sortByColumn(SportlerListing::NameColumn, Qt::AscendingOrder);
    // Both sorts go through the tree's own sorting, which must give the order the listing set up
    // itself.
    QCOMPARE(names(listing), expected);
}

void TestSportlerListing::equalNamesKeepTheOrderOfTheirIdsInEitherDirection_data()
{
    QTest::addColumn<int>("order");
    QTest::newRow("ascending") << int(Qt::AscendingOrder);
    QTest::newRow("descending") << int(Qt::DescendingOrder);
}

void TestSportlerListing::equalNamesKeepTheOrderOfTheirIdsInEitherDirection()
{
    QFETCH(int, order);
    const int club = storeClub(db.get(), QStringLiteral("RV Gleichnamig"));
    QList<int> ids;
    // Ids are stored as Otto, Anna, Otto, Anna, Otto, so equal names sit at ids 0, 2, 4 and 1, 3
    // of the list.
    for (const QString &stored : {QStringLiteral("Otto|Ort"), QStringLiteral("Anna|Berg"), QStringLiteral("Otto|Ort"),
                                  QStringLiteral("Anna|Berg"), QStringLiteral("Otto|Ort")}) {
        const QStringList name = stored.split(QLatin1Char('|'));
        ids << storePerson(db.get(), name.at(0), name.at(1), club);
        QVERIFY(ids.last() > 0);
    }
    SportlerListing listing(nullptr, db.get());
    // The order is chosen before filtering, so the rows the filter brings go into a tree already
    // sorted in that direction.
    listing.treeWidget()->sortByColumn(SportlerListing::NameColumn, Qt::SortOrder(order));
    // Narrowed to the club, the rows go into the tree anew.
    listing.setSingleVerein(club);
    const QList<int> annas{ids.at(1), ids.at(3)};
    const QList<int> ottos{ids.at(0), ids.at(2), ids.at(4)};
    // Ascending gives annas then ottos, descending ottos then annas, but within each name the ids
    // stay in storing order either way.
    const QList<int> expected = order == Qt::AscendingOrder ? annas + ottos : ottos + annas;
    QList<int> shown;
    for (int i = 0; i < listing.treeWidget()->topLevelItemCount(); ++i)
        shown << listing.treeWidget()->topLevelItem(i)->data(0, Qt::UserRole).toInt();
    QCOMPARE(shown, expected);
}

void TestSportlerListing::rowsLeftOutByTheFilterComeBackCurrentAndUnticked()
{
    SportlerListing listing(nullptr, db.get());
    listing.findItem(bert)->setCheckState(0, Qt::Checked);
    // Bert is ticked and then left out by the filter, so his row is gone.
    listing.setSingleVerein(adler);
    QVERIFY(!listing.findItem(bert));
    // Changed while it is left out.
    Athlete changed;
    QVERIFY(db->getAthlete(changed, bert));
    changed.setFirstName(QStringLiteral("Berta"));
    QVERIFY(db->updateAthlete(changed));
    Club club;
    QVERIFY(db->getVerein(club, zebra));
    club.setName(QStringLiteral("RSV Zebra"));
    QVERIFY(db->updateVerein(club));
    QVERIFY(!listing.findItem(bert));

    // Lifting the filter must bring Bert back with the changes made meanwhile, both his name and
    // his club's.
    listing.setSingleVerein(0);
    QTreeWidgetItem *row = listing.findItem(bert);
    QVERIFY(row);
    QCOMPARE(row->text(SportlerListing::NameColumn), QStringLiteral("Berta Zorn"));
    QCOMPARE(row->text(SportlerListing::ClubColumn), QStringLiteral("RSV Zebra"));
    // The tick he had before the filter is not restored, and the status line counts no ticked
    // rows.
    QCOMPARE(row->checkState(0), Qt::Unchecked);
    QCOMPARE(names(listing), (QStringList{"Anna Berg", "Berta Zorn", "Carl Clou"}));
    QCOMPARE(listing.statusLine()->text(), QStringLiteral("0 Personen ausgewählt"));
}

TUMO_TEST_MAIN(TestSportlerListing)
#include "tst_sportlerlisting.moc"
