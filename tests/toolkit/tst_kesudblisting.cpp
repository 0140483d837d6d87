/*
 * Exercises KesuDBListing through a small subclass over an AddressDB. ClubListing shows each club
 * with its persons as child rows plus one placeholder row, records which entries it was asked to
 * open or delete, and opens ClubEditor windows. init builds a fresh database with three clubs and
 * five persons and shows a new listing before every test; cleanup deletes the listing, any editor
 * windows and the database. The tests cover checking rows, the status line, opening and
 * duplicating, deleting after a confirmation answered by ScriptedPrompter, searching, the context
 * menu, language changes and the size hint.
 */
#include "addressdb.h"
#include "kesubasetext.h"
#include "kesudblisting.h"
#include "kesudialog.h"
#include "tumotest.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QTreeWidget>

namespace {

// The editor the test listing opens, following the program's opening convention.
class ClubEditor : public KesuDialog
{
    Q_OBJECT

public:
    ClubEditor(AddressDB *db, int id) : KesuDialog(nullptr, db, 0), id(id) {}
    // Opening an existing club without copying reuses the window already open for that id. A copy,
    // or id 0, always gets a new window, and a copy carries id 0.
    static ClubEditor *open(AddressDB *db, int id, bool copy)
    {
        if (id != 0 && !copy) {
            if (ClubEditor *found = qobject_cast<ClubEditor *>(findOpen("ClubEditor", id))) {
                found->activate();
                return found;
            }
        }
        ClubEditor *editor = new ClubEditor(db, copy ? 0 : id);
        editor->activate();
        return editor;
    }
    // The id this window shows: 0 for a copy, otherwise the club's id.
    int currentID() override { return id; }
    int id;
};

// The clubs of the register with their persons as child rows, and one placeholder row.
class ClubListing : public KesuDBListing
{
    Q_OBJECT

public:
    ClubListing(AddressDB *db, const QString &name = QStringLiteral("Vereine"))
        : KesuDBListing(nullptr, db), name(name)
    {
        // When the database reports a removed club, its row is dropped; deleting a null pointer
        // does nothing if no row has that id.
        connect(db, &AddressDB::signalVereinRemoved, this, [this](int id) { delete findItem(id); });
        // Inside this constructor the virtual call reaches ClubListing::initList, so the tree is
        // filled and fills is 1 before any test runs.
        initList();
    }

    // Used as the row word in the status line, for example "1 Vereine ausgewählt". The untitled
    // test shows that an empty title gives Zeilen instead.
    QString title() override { return name; }
    QString childName() override { return QStringLiteral("Sportler"); }

    // Each rebuild counts in fills, which the language-change test uses to see that the list was
    // rebuilt.
    void initList() override
    {
        ++fills;
        tree->clear();
        tree->setHeaderLabels({QStringLiteral("Verein"), QStringLiteral("Ort")});
        KesuDBList<Club> clubs;
        db->getVereine(clubs, nullptr, Club::ByName);
        for (const Club &club : qAsConst(clubs)) {
            QTreeWidgetItem *row = new QTreeWidgetItem(tree, {club.name(), club.contact().city()});
            // Club rows carry their id in Qt::UserRole and get a check box. Person rows get a
            // check box but no id. The placeholder gets -1 and no check state.
            row->setData(0, Qt::UserRole, club.id());
            row->setCheckState(0, Qt::Unchecked);
            Athlete filter;
            filter.setClubId(club.id());
            KesuDBList<Athlete> persons;
            db->getPersons(persons, &filter, Athlete::ByFamilyName);
            for (const Athlete &person : qAsConst(persons)) {
                QTreeWidgetItem *child = new QTreeWidgetItem(row, {person.name(), person.city()});
                child->setCheckState(0, Qt::Unchecked);
            }
        }
        QTreeWidgetItem *placeholder = new QTreeWidgetItem(tree, {QStringLiteral("(neuer Verein)")});
        placeholder->setData(0, Qt::UserRole, -1);
        // Sorting by the first column also orders each club's persons. The checked-row and
        // deletion tests depend on this order.
        tree->sortItems(0, Qt::AscendingOrder);
        // The base class's part runs only after the tree is filled.
        KesuDBListing::initList();
    }

    KesuDialog *openEntry(int id, bool copy) override
    {
        // Records each request, id and copy flag, before opening, so tests can compare the full
        // sequence.
        opened << qMakePair(id, copy);
        return ClubEditor::open(db, id, copy);
    }
    void deleteEntry(int id) override
    {
        // Records the id, then removes the club from the database. The row leaves the tree through
        // the signalVereinRemoved handler connected in the constructor when the database reports
        // the removal.
        deleted << id;
        db->removeVerein(id);
    }

    // Searches children too and returns the first exact match, or nullptr when no row has that
    // text.
    QTreeWidgetItem *row(const QString &text) const
    {
        const QList<QTreeWidgetItem *> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }
    QPushButton *button(const char *objectName) const
    {
        return findChild<QPushButton *>(QLatin1String(objectName));
    }
    // A user checks a row with the space bar and clicks it.
    void check(const QString &text)
    {
        // Space toggles the check box of the current row; the click on the row's centre follows as
        // a user's click would.
        QTreeWidgetItem *item = row(text);
        tree->setCurrentItem(item);
        QTest::keyClick(tree->viewport(), Qt::Key_Space);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    }

    QString name;
    // Starts at 0 and is raised by each initList, including the first call from the constructor.
    int fills = 0;
    QList<QPair<int, bool>> opened;
    QList<int> deleted;
};

} // namespace

class TestKesuDBListing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void statusLineCountsCheckedRowsAndChildren();
    void clickOnTheCheckBoxCountsAtOnce();
    void untitledListingCountsLines();
    void openingTakesCheckedRowsElseTheCurrent_data();
    void openingTakesCheckedRowsElseTheCurrent();
    void doubleClickOpensTheRowsEditorOnce();
    void deletingAsksOnceForAllCheckedRows_data();
    void deletingAsksOnceForAllCheckedRows();
    void searchFindsInEveryColumnWithoutWrapping_data();
    void searchFindsInEveryColumnWithoutWrapping();
    void contextMenuActsOnTheCurrentRow_data();
    void contextMenuActsOnTheCurrentRow();
    void placeholderRowHasNoContextMenu();
    void languageChangeRelabels();
    void sizeHintFitsTheColumns();

private:
    int addClub(const QString &name, const QString &city, const QStringList &persons);

    AddressDB *db = nullptr;
    ClubListing *listing = nullptr;
    QMap<QString, int> ids;
};

// Persons get the club's city and the athlete role. That city is what lets the upward search for
// aachen stop on Ben Berg. The id is kept under the club's name for later comparisons.
int TestKesuDBListing::addClub(const QString &name, const QString &city, const QStringList &persons)
{
    Club club;
    club.setName(name);
    club.contact().setCity(city);
    const int id = db->addVerein(club);
    for (const QString &person : persons) {
        Athlete athlete;
        athlete.setFullName(person);
        athlete.setClubId(id);
        athlete.setCity(city);
        athlete.setAttributeBits(Athlete::RoleAthlete);
        db->addAthlete(athlete);
    }
    ids[name] = id;
    return id;
}

void TestKesuDBListing::init()
{
    ScriptedPrompter::current()->reset();
    // Removing the old file makes each test start with exactly the three clubs below.
    QFile::remove(QStringLiteral("listing.ldb"));
    db = new AddressDB;
    QVERIFY(db->open(QStringLiteral("listing.ldb")));
    addClub(QStringLiteral("RV Adler"), QStringLiteral("Aachen"), {QStringLiteral("Anna Alt"), QStringLiteral("Ben Berg")});
    addClub(QStringLiteral("RSV Blitz"), QStringLiteral("Bremen"), {QStringLiteral("Carl Clausen")});
    addClub(QStringLiteral("SC Comet"), QStringLiteral("Celle"),
            {QStringLiteral("Dora Dahl"), QStringLiteral("Emil Ernst")});
    listing = new ClubListing(db);
    // This window title is what the deletion prompt shows as its title.
    listing->setWindowTitle(QStringLiteral("Vereinsverwaltung"));
    listing->resize(500, 400);
    listing->show();
    QVERIFY(QTest::qWaitForWindowExposed(listing));
}

void TestKesuDBListing::cleanup()
{
    delete listing;
    listing = nullptr;
    // Editors are top-level windows, not children of the listing, so they are deleted here. The
    // loop runs over a copy of the list, so deleting inside it is fine.
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets) {
        if (qobject_cast<KesuDialog *>(widget))
            delete widget;
    }
    delete db;
    db = nullptr;
}

void TestKesuDBListing::statusLineCountsCheckedRowsAndChildren()
{
    QCOMPARE(listing->statusLine()->text(), QStringLiteral("0 Vereine ausgewählt"));

    listing->check(QStringLiteral("RV Adler"));
    QCOMPARE(listing->statusLine()->text(), QStringLiteral("1 Vereine ausgewählt"));
    listing->treeWidget()->expandAll();
    listing->check(QStringLiteral("Ben Berg"));
    QCOMPARE(listing->statusLine()->text(), QStringLiteral("1 Vereine, 1 Sportler ausgewählt"));

    QTest::mouseClick(listing->button("selectAll"), Qt::LeftButton);
    // Select all checks 3 clubs and 5 persons (2 + 1 + 2). The placeholder gets no check state, so
    // it is never counted.
    QCOMPARE(listing->statusLine()->text(), QStringLiteral("3 Vereine, 5 Sportler ausgewählt"));
    QVERIFY(!listing->row(QStringLiteral("(neuer Verein)"))->data(0, Qt::CheckStateRole).isValid());

    QTest::mouseClick(listing->button("resetAll"), Qt::LeftButton);
    QCOMPARE(listing->statusLine()->text(), QStringLiteral("0 Vereine ausgewählt"));
    QVERIFY(listing->findChild<QLabel *>() != nullptr);
    bool allShown = false;
    for (QLabel *label : listing->findChildren<QLabel *>())
        allShown |= label->text() == QLatin1String("alle");
    QVERIFY(allShown);
}

void TestKesuDBListing::clickOnTheCheckBoxCountsAtOnce()
{
    QTreeWidget *tree = listing->treeWidget();
    // Uses the style's check-indicator rect for the row so that the click lands on the box itself.
    // The count has to change on that one click.
    auto clickBox = [tree](QTreeWidgetItem *item) {
        QStyleOptionViewItem option;
        option.initFrom(tree->viewport());
        option.rect = tree->visualItemRect(item);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, box.center());
    };
    QTreeWidgetItem *blitz = listing->row(QStringLiteral("RSV Blitz"));
    clickBox(blitz);
    QCOMPARE(blitz->checkState(0), Qt::Checked);
    QCOMPARE(listing->statusLine()->text(), QStringLiteral("1 Vereine ausgewählt"));
    clickBox(listing->row(QStringLiteral("SC Comet")));
    QCOMPARE(listing->statusLine()->text(), QStringLiteral("2 Vereine ausgewählt"));
    clickBox(blitz);
    QCOMPARE(blitz->checkState(0), Qt::Unchecked);
    QCOMPARE(listing->statusLine()->text(), QStringLiteral("1 Vereine ausgewählt"));

    // The edit button of the administration opens the checked rows.
    listing->openSelected();
    // Blitz was unchecked again, so only SC Comet, still checked, is opened, and not as a copy.
    QCOMPARE(listing->opened, (QList<QPair<int, bool>>{{ids.value(QStringLiteral("SC Comet")), false}}));
}

void TestKesuDBListing::untitledListingCountsLines()
{
    // Given an empty name, the status line falls back to the word Zeilen for its rows.
    ClubListing untitled(db, QString());
    untitled.show();
    QTest::mouseClick(untitled.button("selectAll"), Qt::LeftButton);
    QCOMPARE(untitled.statusLine()->text(), QStringLiteral("3 Zeilen, 5 Sportler ausgewählt"));

    // The base class alone names its rows "???" and its children in its own word.
    KesuDBListing base(nullptr, db);
    QCOMPARE(base.statusLine()->text(), QStringLiteral("0 ??? ausgewählt"));
    QCOMPARE(base.childName(), QStringLiteral("child(ren)"));
    QVERIFY(base.icon().isNull());
    // The base class opens nothing and returns nullptr.
    QCOMPARE(base.openEntry(1, false), nullptr);
}

void TestKesuDBListing::openingTakesCheckedRowsElseTheCurrent_data()
{
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QStringList>("opened");

    QTest::newRow("nothing checked: the current row") << QStringList() << "RSV Blitz" << false << QStringList{"RSV Blitz"};
    // With nothing checked and no current row, nothing is opened.
    QTest::newRow("nothing checked, no current row") << QStringList() << QString() << false << QStringList();
    // Checked rows come in the tree's order, sorted by name.
    QTest::newRow("checked rows, not the current one")
        << QStringList{"SC Comet", "RV Adler"} << "RSV Blitz" << false << QStringList{"RV Adler", "SC Comet"};
    // Duplicating takes the checked rows over the current one, each with the copy flag set.
    QTest::newRow("duplicates of checked rows") << QStringList{"RV Adler"} << "SC Comet" << true << QStringList{"RV Adler"};
}

void TestKesuDBListing::openingTakesCheckedRowsElseTheCurrent()
{
    QFETCH(QStringList, checked);
    QFETCH(QString, current);
    QFETCH(bool, copy);
    QFETCH(QStringList, opened);
    for (const QString &name : qAsConst(checked))
        listing->row(name)->setCheckState(0, Qt::Checked);
    // An empty name clears the current row so that the empty case really has none.
    listing->treeWidget()->setCurrentItem(current.isEmpty() ? nullptr : listing->row(current));

    if (copy)
        listing->dupSelected();
    else
        listing->openSelected();

    QList<QPair<int, bool>> expected;
    for (const QString &name : qAsConst(opened))
        expected << qMakePair(ids.value(name), copy);
    QCOMPARE(listing->opened, expected);
}

void TestKesuDBListing::doubleClickOpensTheRowsEditorOnce()
{
    QTreeWidget *tree = listing->treeWidget();
    QTreeWidgetItem *item = listing->row(QStringLiteral("SC Comet"));
    const QPoint where = tree->visualItemRect(item).center();
    // A double click is a press and release followed by the double-click event.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, where);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, where);
    // Opening the (now current) row again, as the administration's edit button does.
    listing->openSelected();

    const int id = ids.value(QStringLiteral("SC Comet"));
    // Both requests are for SC Comet without copying, yet ClubEditor::open reuses the first
    // window, so only one editor exists.
    QCOMPARE(listing->opened, (QList<QPair<int, bool>>{{id, false}, {id, false}}));
    // The second opening found the first window.
    int editors = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        editors += qobject_cast<ClubEditor *>(widget) ? 1 : 0;
    QCOMPARE(editors, 1);

    // Duplicating from the context menu's action gets a window of its own.
    QVERIFY(listing->doOpen(id, true));
    editors = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        editors += qobject_cast<ClubEditor *>(widget) ? 1 : 0;
    QCOMPARE(editors, 2);
}

void TestKesuDBListing::deletingAsksOnceForAllCheckedRows_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
}

void TestKesuDBListing::deletingAsksOnceForAllCheckedRows()
{
    QFETCH(int, answer);
    QFETCH(bool, deletes);

    // Clubs without persons can go.
    const int empty1 = addClub(QStringLiteral("AA Leer"), QStringLiteral("Xanten"), {});
    const int empty2 = addClub(QStringLiteral("AB Leer"), QStringLiteral("Ypsilon"), {});
    // Rebuilt so that the two new clubs appear as rows.
    listing->initList();
    listing->row(QStringLiteral("AA Leer"))->setCheckState(0, Qt::Checked);
    listing->row(QStringLiteral("AB Leer"))->setCheckState(0, Qt::Checked);
    // The current row RV Adler is not deleted, because checked rows take precedence over the
    // current row.
    listing->treeWidget()->setCurrentItem(listing->row(QStringLiteral("RV Adler")));

    // The scripted answer stands in for the user's reply to the confirmation.
    ScriptedPrompter::current()->answerButton(QMessageBox::StandardButton(answer));
    listing->delSelected();

    // Two checked rows lead to exactly one question.
    QCOMPARE(ScriptedPrompter::current()->asked.size(), 1);
    QCOMPARE(ScriptedPrompter::current()->last().text,
             QStringLiteral("Sollen die ausgewählten Einträge gelöscht werden ?"));
    QCOMPARE(ScriptedPrompter::current()->last().title, QStringLiteral("Vereinsverwaltung"));
    // Deleted in tree order: AA Leer before AB Leer. On No, nothing is deleted and the rows stay.
    QCOMPARE(listing->deleted, deletes ? (QList<int>{empty1, empty2}) : QList<int>());
    QCOMPARE(listing->findItem(empty1) == nullptr, deletes);
    QVERIFY(listing->findItem(ids.value(QStringLiteral("RV Adler"))));
}

void TestKesuDBListing::searchFindsInEveryColumnWithoutWrapping_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how");  // "down", "up" or "return"
    QTest::addColumn<QString>("found");

    // CELLE in capitals matches the city column of SC Comet, so the search ignores case and looks
    // beyond the first column.
    QTest::newRow("down in the second column, any case") << "RV Adler" << "CELLE" << "down" << "SC Comet";
    // With no current row, Return searches downward from the top.
    QTest::newRow("return searches down") << QString() << "bremen" << "return" << "RSV Blitz";
    QTest::newRow("children are searched") << "RSV Blitz" << "dahl" << "down" << "Dora Dahl";
    // A hit only above the current row is not found downward, and the current row stays where it
    // was.
    QTest::newRow("only above: not found downwards") << "SC Comet" << "aachen" << "down" << "SC Comet";
    QTest::newRow("only above: found upwards") << "SC Comet" << "aachen" << "up" << "Ben Berg";
    QTest::newRow("no wrap upwards") << "RV Adler" << "celle" << "up" << "RV Adler";
    // An empty text matches the next row: from RSV Blitz, after expandAll, that is its child Carl
    // Clausen.
    QTest::newRow("empty text steps one row") << "RSV Blitz" << "" << "down" << "Carl Clausen";
}

void TestKesuDBListing::searchFindsInEveryColumnWithoutWrapping()
{
    QFETCH(QString, start);
    QFETCH(QString, text);
    QFETCH(QString, how);
    QFETCH(QString, found);

    QTreeWidget *tree = listing->treeWidget();
    // Expanding makes the person rows visible, so searches and stepping reach them.
    tree->expandAll();
    if (!start.isEmpty())
        tree->setCurrentItem(listing->row(start));
    else
        tree->setCurrentItem(nullptr);
    QLineEdit *line = listing->searchField();
    // keyClicks types the text into the field one key at a time.
    QTest::keyClicks(line, text);
    if (how == QLatin1String("return"))
        QTest::keyClick(line, Qt::Key_Return);
    else
        QTest::mouseClick(listing->button(how == QLatin1String("up") ? "searchUp" : "searchDown"), Qt::LeftButton);

    QVERIFY(tree->currentItem());
    QCOMPARE(tree->currentItem()->text(0), found);
}

void TestKesuDBListing::contextMenuActsOnTheCurrentRow_data()
{
    QTest::addColumn<int>("action");  // position in the menu
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("deletes");

    QTest::newRow("edit") << 0 << 0 << true << false << false;
    QTest::newRow("duplicate") << 1 << 0 << true << true << false;
    QTest::newRow("delete, yes") << 2 << int(QMessageBox::Yes) << false << false << true;
    QTest::newRow("delete, no") << 2 << int(QMessageBox::No) << false << false << false;
}

void TestKesuDBListing::contextMenuActsOnTheCurrentRow()
{
    QFETCH(int, action);
    QFETCH(int, answer);
    QFETCH(bool, opens);
    QFETCH(bool, copy);
    QFETCH(bool, deletes);

    const int id = addClub(QStringLiteral("ZZ Leer"), QStringLiteral("Zell"), {});
    listing->initList();
    QTreeWidget *tree = listing->treeWidget();
    tree->setCurrentItem(listing->row(QStringLiteral("ZZ Leer")));
    // The confirmation answer is scripted only for the delete rows; 0 means no answer is set.
    if (answer)
        ScriptedPrompter::current()->answerButton(QMessageBox::StandardButton(answer));

    QStringList texts;
    // The zero timer runs inside the menu's own loop. Down is pressed action + 1 times, one press
    // for the first entry, and Return then triggers the highlighted entry.
    QTimer::singleShot(0, this, [&texts, action]() {
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *a : menu->actions())
            texts << a->text();
        for (int i = 0; i <= action; ++i)
            QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    // The click lands on another row: the menu still acts on the current one.
    const QPoint elsewhere = tree->visualItemRect(listing->row(QStringLiteral("RV Adler"))).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, elsewhere, tree->viewport()->mapToGlobal(elsewhere));
    // sendEvent is synchronous and returns once the popup has closed and the chosen action has
    // run.
    QApplication::sendEvent(tree->viewport(), &event);

    QCOMPARE(texts, (QStringList{kesuBaseText(KesuTextEdit), kesuBaseText(KesuTextDuplicate),
                                 kesuBaseText(KesuTextDelete)}));
    using Opened = QList<QPair<int, bool>>;
    QCOMPARE(listing->opened, opens ? Opened{qMakePair(id, copy)} : Opened());
    QCOMPARE(listing->deleted, deletes ? QList<int>{id} : QList<int>());
    // Deleting from the context menu asks about this one entry, with its own question text; the
    // other actions ask nothing.
    if (action == 2)
        QCOMPARE(ScriptedPrompter::current()->last().text, QStringLiteral("Soll dieser Eintrag gelöscht werden ?"));
    else
        QVERIFY(ScriptedPrompter::current()->asked.isEmpty());
}

void TestKesuDBListing::placeholderRowHasNoContextMenu()
{
    QTreeWidget *tree = listing->treeWidget();
    tree->setCurrentItem(listing->row(QStringLiteral("(neuer Verein)")));
    bool menuOpened = false;
    // If a popup did appear, the timer records it and closes it so the test cannot hang.
    QTimer::singleShot(0, this, [&menuOpened]() {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menuOpened = true;
            popup->close();
        }
    });
    const QPoint where = tree->visualItemRect(tree->currentItem()).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, tree->viewport()->mapToGlobal(where));
    QApplication::sendEvent(tree->viewport(), &event);
    // Runs the zero timer even though no menu loop started.
    QCoreApplication::processEvents();
    QVERIFY(!menuOpened);
    QVERIFY(listing->opened.isEmpty());
}

void TestKesuDBListing::languageChangeRelabels()
{
    const int before = listing->fills;
    listing->row(QStringLiteral("RV Adler"))->setCheckState(0, Qt::Checked);
    QEvent change(QEvent::LanguageChange);
    // Sent straight to the listing: it rebuilds once, so fills grows by one. The rebuilt rows are
    // unchecked, which brings the count back to 0.
    QApplication::sendEvent(listing, &change);
    QCOMPARE(listing->fills, before + 1);
    // The context menu still has exactly three entries; relabelling must not add a second set.
    QCOMPARE(listing->contextMenu()->actions().size(), 3);
    QCOMPARE(listing->statusLine()->text(), QStringLiteral("0 Vereine ausgewählt"));
}

void TestKesuDBListing::sizeHintFitsTheColumns()
{
    QHeaderView *header = listing->treeWidget()->header();
    // Turning off stretching keeps the sections at the widths set next instead of filling the
    // view.
    header->setStretchLastSection(false);
    header->resizeSection(0, 700);
    header->resizeSection(1, 300);
    // With columns of 700 and 300, the hint is at least 10 pixels wider than both together, 1010.
    QVERIFY(listing->sizeHint().width() >= 10 + 700 + 300);
    header->resizeSection(0, 10);
    header->resizeSection(1, 10);
    // Shrinking both columns to 10 pixels brings the hint below 700, so it follows the columns
    // both ways.
    QVERIFY(listing->sizeHint().width() < 700);
}

TUMO_TEST_MAIN(TestKesuDBListing)
#include "tst_kesudblisting.moc"
