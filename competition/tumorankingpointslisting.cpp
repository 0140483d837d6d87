/*
 * Lists every stored ranking-points system in a tree, one row per system with its name and points
 * and with its id kept in the name column's user data. initList reloads all rows from the
 * database. updateItem, tied to both the change and the removal signal, re-reads one system and
 * swaps its row. New entries, copies and opened entries go through the editor's open; deletion
 * goes through the database, with a warning when it fails.
 */
#include "tumorankingpointslisting.h"

#include "kesulistingitem.h"
#include "prompter.h"
#include "tumodb.h"
#include "tumorankingpoints.h"
#include "tumorankingpointsedit.h"

#include <QDebug>
#include <QTreeWidget>

namespace {

QTreeWidgetItem *makeRow(const TuMoRankingPoints &points)
{
    auto *row = new KesuListingItem({points.name(), points.pointsText()});
    // Each row starts with an unchecked box in the name column.
    row->setCheckState(TuMoRankingPointsListing::NameColumn, Qt::Unchecked);
    row->setData(TuMoRankingPointsListing::NameColumn, Qt::UserRole, points.id());
    return row;
}

} // namespace

TuMoRankingPointsListing::TuMoRankingPointsListing(QWidget *parent, TuMoDB *db)
    : KesuDBListing(parent, db), tumoDb(db)
{
    tree->setRootIsDecorated(false);
    setUpList(ColumnCount, NameColumn, {NameColumn});
    showAllColumns();
    if (db) {
        connect(db, &TuMoDB::signalRankingPointsChanged, this, &TuMoRankingPointsListing::updateItem);
        connect(db, &TuMoDB::signalRankingPointsRemoved, this, &TuMoRankingPointsListing::updateItem);
    }
}

TuMoRankingPointsListing::~TuMoRankingPointsListing() = default;

QString TuMoRankingPointsListing::title()
{
    return tr("Rangpunkte");
}

void TuMoRankingPointsListing::initList()
{
    tree->setHeaderLabels({tr("Name"), tr("Rangpunkte")});
    tree->clear();
    KesuDBList<TuMoRankingPoints> systems;
    if (tumoDb && TuMoRankingPoints::select(tumoDb, systems, nullptr)) {
        // Sorting is off while rows are added and switched on afterwards, so the tree sorts once
        // rather than on every insert.
        tree->setSortingEnabled(false);
        for (const TuMoRankingPoints &points : qAsConst(systems))
            tree->addTopLevelItem(makeRow(points));
        tree->setSortingEnabled(true);
    }
    KesuDBListing::initList();
}

void TuMoRankingPointsListing::updateItem(int ID)
{
    qDebug("TuMoRankingPointsListing::updateItem %d", ID);
    QTreeWidgetItem *old = findItem(ID);
    TuMoRankingPoints points;
    const bool found = tumoDb && TuMoRankingPoints::get(tumoDb, points, ID);
    // A removed or unreadable system gives a null row, and old is null for a system not yet
    // listed; replaceRow gets both cases.
    replaceRow(old, found ? makeRow(points) : nullptr);
}

void TuMoRankingPointsListing::neu()
{
    // Id 0 without copy opens the editor on a new, empty system.
    openEntry(0, false);
}

KesuDialog *TuMoRankingPointsListing::openEntry(int id, bool copy)
{
    return TuMoRankingPointsEdit::open(tumoDb, id, copy);
}

void TuMoRankingPointsListing::deleteEntry(int id)
{
    if (tumoDb && TuMoRankingPoints::remove(tumoDb, id))
        return;
    // The caption falls back to the window's title when the listing has none of its own.
    const QString caption = windowTitle().isEmpty() ? window()->windowTitle() : windowTitle();
    Prompter::instance()->message(this, QMessageBox::Warning, caption,
                                  tr("Löschen nicht möglich:") + QStringLiteral("<br>")
                                      + (tumoDb ? tumoDb->lastErrorText().toHtmlEscaped() : QString()),
                                  QMessageBox::Ok, QMessageBox::Ok);
}
