/*
 * For nine kinds of stored records, checks that saving a record while its listing is open keeps
 * that record's row current and selected, with no current or selection signal. It also checks that
 * the row moves where a changed name sorts it. ListingKind bundles, per kind, how to build the
 * listing, store a record, save it again and ask whether it exists. listingKind returns that
 * bundle by name, and the data rows pair every kind with a save left unchanged and a rename. Each
 * row ends by deleting through the listing, to show the delete reaches the saved record and no
 * other.
 */
#include "../masterdata/masterdatafixtures.h"
#include "federations.h"
#include "federationslisting.h"
#include "kesulineedit.h"
#include "sportlerlisting.h"
#include "tumocardreason.h"
#include "tumocardreasonlisting.h"
#include "tumocompetition.h"
#include "tumocompetitionlisting.h"
#include "tumolocationlisting.h"
#include "tumorankingpoints.h"
#include "tumorankingpointslisting.h"
#include "tumoteamdata.h"
#include "tumoteamlisting.h"
#include "tumotest.h"
#include "vereinedit.h"
#include "vereinlisting.h"
#include "vereinview.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace masterdata;

namespace {

ScriptedPrompter *prompter()
{
    return ScriptedPrompter::current();
}

// One kind of record listing as the tests drive it. Each record is stored under a name
// that its listing sorts it by.
struct ListingKind
{
    // Returns a new listing; the test's unique_ptr takes it over.
    std::function<KesuDBListing *()> make;
    // Returns the stored record's ID; the test takes values above zero as stored.
    std::function<int(const QString &name)> store;
    // Saves the record again as its editor does, under that name.
    std::function<bool(int id, const QString &name)> save;
    std::function<bool(int id)> exists;
};

// Names listingKind knows: those starting with "club" go to clubs, and any name it does not match
// gets ranking points.
const QStringList kinds = {"club",  "club in its editor", "person",      "team",          "venue",
                           "card reason", "federation",   "competition", "ranking points"};

// The record a row stands for.
int recordOf(const QTreeWidgetItem *row)
{
    // The record ID sits under Qt::UserRole in column 0; a null row gives 0, which the test never
    // accepts as a stored ID.
    return row ? row->data(0, Qt::UserRole).toInt() : 0;
}

int positionOf(KesuDBListing *listing, int id)
{
    return listing->treeWidget()->indexOfTopLevelItem(listing->findItem(id));
}

} // namespace

// What every listing of stored records does alike when a record is saved: its row is
// replaced by one where the record's new values sort it, and the row under the cursor
// stays that of the same record, so that what acts on the current row acts on it.
class TestRecordListings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void savedRecordStaysCurrent_data();
    void savedRecordStaysCurrent();

private:
    ListingKind listingKind(const QString &name);
    // A club of that name, stored the first time it is asked for.
    int clubNamed(const QString &name);

    DbPointer db;
    // Club IDs by name, so venues given the same name share a club; cleared in init.
    QMap<QString, int> clubs;
    std::unique_ptr<KesuDBListing> listing;
};

void TestRecordListings::init()
{
    prompter()->reset();
    db = freshDb(QStringLiteral("listings.ldb"));
    QVERIFY(db);
    clubs.clear();
}

void TestRecordListings::cleanup()
{
    // Open editors are closed first, then the listing, then the database.
    closeAllEditors();
    listing.reset();
    db.reset();
}

int TestRecordListings::clubNamed(const QString &name)
{
    if (!clubs.contains(name))
        clubs.insert(name, storeClub(db.get(), name));
    return clubs.value(name);
}

ListingKind TestRecordListings::listingKind(const QString &name)
{
    TuMoDB *store = db.get();
    if (name.startsWith(QLatin1String("club"))) {
        // "club in its editor" saves through VereinEdit instead of writing to the database.
        const bool editor = name.endsWith(QLatin1String("editor"));
        return {[=] { return new VereinListing(nullptr, store); },
                [=](const QString &text) { return storeClub(store, text); },
                [=](int id, const QString &text) {
                    if (!editor) {
                        Club club;
                        // The comma operator renames only after the read succeeded, and the result
                        // is that of updateVerein.
                        return store->getVerein(club, id) && (club.setName(text), store->updateVerein(club));
                    }
                    VereinEdit *edit = VereinEdit::open(store, 0, id, false);
                    // A user saves a change, of the name or else of another field.
                    if (edit->clubView()->nameEdit()->text() != text)
                        type(edit->clubView()->nameEdit(), text);
                    else
                        type(edit->clubView()->numberEdit(), QStringLiteral("42"));
                    QPushButton *button = saveButton(edit);
                    if (!button)
                        return false;
                    QTest::mouseClick(button, Qt::LeftButton);
                    // Saved means the editor is no longer modified and no question was asked.
                    const bool saved = !edit->isModified() && prompter()->asked.isEmpty();
                    // The editor must also close without asking anything.
                    return closesWithoutQuestion(edit) && saved;
                },
                [=](int id) {
                    Club club;
                    return store->getVerein(club, id);
                }};
    }
    if (name == QLatin1String("person")) {
        return {[=] { return new SportlerListing(nullptr, store); },
                [=](const QString &text) { return storePerson(store, QStringLiteral("Eva"), text, 0); },
                [=](int id, const QString &text) {
                    Athlete person;
                    return store->getAthlete(person, id) && (person.setFamilyName(text), store->updateAthlete(person));
                },
                [=](int id) {
                    Athlete person;
                    return store->getAthlete(person, id);
                }};
    }
    if (name == QLatin1String("team")) {
        return {[=] { return new TuMoTeamListing(nullptr, store); },
                [=](const QString &text) {
                    TuMoTeamData team;
                    team.setName(text);
                    team.discipline = TuMoDB::Radball2;
                    team.ageClass = 1;
                    return store->addTeam(team);
                },
                [=](int id, const QString &text) {
                    TuMoTeamData team;
                    return store->getTeam(team, id) && (team.setName(text), store->updateTeam(team));
                },
                [=](int id) {
                    TuMoTeamData team;
                    return store->getTeam(team, id);
                }};
    }
    if (name == QLatin1String("venue")) {
        // Venues sort by their club's name: a venue "renamed" goes to another club.
        return {[=] { return new TuMoLocationListing(nullptr, store); },
                [=](const QString &text) { return storeVenue(store, QStringLiteral("Turnhalle"), clubNamed(text)); },
                [=](int id, const QString &text) {
                    TuMoLocationData venue;
                    // The venue moves to the club of that name, created on first use.
                    return store->getLocation(venue, id) && (venue.setClub(clubNamed(text)), store->updateLocation(venue));
                },
                [=](int id) {
                    TuMoLocationData venue;
                    return store->getLocation(venue, id);
                }};
    }
    if (name == QLatin1String("card reason")) {
        return {[=] { return new TuMoCardReasonListing(nullptr, store, TuMoCardReason::Yellow); },
                [=](const QString &text) {
                    TuMoCardReason reason(TuMoCardReason::Yellow);
                    reason.setText(text);
                    return store->addCardReason(reason);
                },
                [=](int id, const QString &text) {
                    TuMoCardReason reason;
                    return store->getCardReason(reason, id) && (reason.setText(text), store->updateCardReason(reason));
                },
                [=](int id) {
                    TuMoCardReason reason;
                    return store->getCardReason(reason, id);
                }};
    }
    if (name == QLatin1String("federation")) {
        return {[=] { return new FederationsListing(nullptr, store); },
                [=](const QString &text) {
                    Federations federation;
                    federation.setName(text);
                    federation.setLongName(text);
                    return store->addNameIcon(federation);
                },
                [=](int id, const QString &text) {
                    Federations federation;
                    return Federations().get(store, federation, id)
                           && (federation.setName(text), store->updateNameIcon(federation));
                },
                [=](int id) {
                    Federations federation;
                    return Federations().get(store, federation, id);
                }};
    }
    if (name == QLatin1String("competition")) {
        return {[=] { return new TuMoCompetitionListing(nullptr, store, TuMoCompetition::Current); },
                [=](const QString &text) {
                    TuMoCompetition competition(store, text);
                    competition.state = TuMoCompetition::Current;
                    // -1 on failure, which the check for a value above zero rejects.
                    return competition.save() ? competition.ID : -1;
                },
                [=](int id, const QString &text) {
                    TuMoCompetition competition;
                    return TuMoCompetition::load(store, competition, id)
                           && (competition.setName(text), competition.save());
                },
                [=](int id) {
                    TuMoCompetitionHeader header;
                    return store->getCompetitionHeader(header, id);
                }};
    }
    // Every name not matched above gets ranking points.
    return {[=] { return new TuMoRankingPointsListing(nullptr, store); },
            [=](const QString &text) {
                TuMoRankingPoints points;
                points.setName(text);
                points.setPoints(QStringLiteral("3;2;1"));
                return points.insert(store);
            },
            [=](int id, const QString &text) {
                TuMoRankingPoints points;
                return TuMoRankingPoints::get(store, points, id) && (points.setName(text), points.update(store));
            },
            [=](int id) {
                TuMoRankingPoints points;
                return TuMoRankingPoints::get(store, points, id);
            }};
}

void TestRecordListings::savedRecordStaysCurrent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("renamed");
    for (const QString &kind : kinds) {
        // Two rows per kind, eighteen in all.
        QTest::addRow("%s, saved as it was", qPrintable(kind)) << kind << false;
        QTest::addRow("%s, renamed", qPrintable(kind)) << kind << true;
    }
}

// The row that followed the saved record's row must not take its place: "Löschen" with
// nothing checked acts on the current row, and its question names no record.
void TestRecordListings::savedRecordStaysCurrent()
{
    QFETCH(QString, kind);
    QFETCH(bool, renamed);
    const ListingKind listed = listingKind(kind);
    QList<int> ids;
    // In text order "RV Logo 1" comes before "RV Logo 10" and "RV Logo 2", so the saved record has
    // a row below it. "Zugvogel" sorts after all three.
    for (const char *text : {"RV Logo 1", "RV Logo 10", "RV Logo 2"}) {
        ids << listed.store(QLatin1String(text));
        QVERIFY(ids.last() > 0);
    }
    const int saved = ids.first();
    listing.reset(listed.make());
    QTreeWidget *tree = listing->treeWidget();
    tree->setCurrentItem(listing->findItem(saved));
    QCOMPARE(recordOf(tree->currentItem()), saved);
    QVERIFY(tree->currentItem()->isSelected());
    const int before = positionOf(listing.get(), saved);
    // The record below it, which the tree would make current instead.
    const int next = recordOf(tree->topLevelItem(before + 1));
    QVERIFY(ids.contains(next));

    QSignalSpy currentChanges(tree, &QTreeWidget::currentItemChanged);
    QSignalSpy selectionChanges(tree, &QTreeWidget::itemSelectionChanged);
    // Saving under the same name still replaces the row.
    QVERIFY(listed.save(saved, renamed ? QStringLiteral("Zugvogel") : QStringLiteral("RV Logo 1")));

    QCOMPARE(recordOf(tree->currentItem()), saved);
    QVERIFY(tree->currentItem()->isSelected());
    QCOMPARE(tree->selectedItems().size(), 1);
    // Not a single signal: the current row never changed, even for a moment.
    QCOMPARE(currentChanges.size(), 0);
    QCOMPARE(selectionChanges.size(), 0);
    if (renamed) {
        // Moved behind the other two, where its new name sorts.
        QVERIFY(positionOf(listing.get(), saved) > positionOf(listing.get(), ids.at(1)));
        QVERIFY(positionOf(listing.get(), saved) > positionOf(listing.get(), ids.at(2)));
    } else {
        QCOMPARE(positionOf(listing.get(), saved), before);
    }

    // Yes answers the delete question; with nothing checked, delSelected acts on the current row.
    prompter()->answerButton(QMessageBox::Yes);
    listing->delSelected();
    QCOMPARE(prompter()->asked.size(), 1);
    QCOMPARE(prompter()->last().text, QStringLiteral("Sollen die ausgewählten Einträge gelöscht werden ?"));
    // Only the saved record is gone; the other two remain.
    QVERIFY(!listed.exists(saved));
    QVERIFY(!listing->findItem(saved));
    QVERIFY(listed.exists(ids.at(1)));
    QVERIFY(listed.exists(ids.at(2)));
}

TUMO_TEST_MAIN(TestRecordListings)
#include "tst_recordlistings.moc"
