/*
 * Lists one row per competition header of the listed state, showing its name and type; each row is
 * checkable and keeps the competition's ID under Qt::UserRole in the name column. initList reloads
 * every row from the database. Afterwards the database's change and remove signals keep the rows
 * current: updateItem swaps a row for a fresh one, and addItem yields no row when the state no
 * longer matches. Opening always reads the stored competition first. A copy gets a new identity
 * and a prefixed name before its editor opens.
 */
#include "tumocompetitionlisting.h"

#include "kesulistingitem.h"
#include "prompter.h"
#include "tumocompetition.h"
#include "tumocompetitionedit.h"
#include "tumodb.h"

#include <QPixmap>
#include <QTreeWidget>

TuMoCompetitionListing::TuMoCompetitionListing(QWidget *parent, TuMoDB *db, int state)
    : KesuDBListing(parent, db), tumoDb(db), listedState(state)
{
    tree->setRootIsDecorated(false);
    setUpList(ColumnCount, NameColumn, {NameColumn});
    showAllColumns();
    // Without a database no signals are connected, so the list only changes when initList runs
    // again.
    if (db) {
        connect(db, &TuMoDB::signalCompetitionChanged, this, &TuMoCompetitionListing::updateItem);
        connect(db, &TuMoDB::signalCompetitionRemoved, this, &TuMoCompetitionListing::removeItem);
    }
}

TuMoCompetitionListing::~TuMoCompetitionListing() = default;

QString TuMoCompetitionListing::title()
{
    return TuMoCompetition::stateName(listedState);
}

QIcon TuMoCompetitionListing::icon()
{
    const QImage picture = TuMoCompetition::stateIcon(listedState);
    // A null state image gives an empty icon rather than one built from a null pixmap.
    return picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture));
}

void TuMoCompetitionListing::initList()
{
    tree->setHeaderLabels({tr("Name"), tr("Type")});
    tree->clear();
    QList<TuMoCompetitionHeader> headers;
    if (tumoDb && tumoDb->getCompetitionHeadersOfState(headers, listedState)) {
        // Sorting is off while the rows go in, so the tree sorts once when it is switched back on,
        // not after every insertion.
        tree->setSortingEnabled(false);
        for (const TuMoCompetitionHeader &header : qAsConst(headers))
            addItem(header);
        tree->setSortingEnabled(true);
    }
    KesuDBListing::initList();
}

QTreeWidgetItem *TuMoCompetitionListing::addItem(const TuMoCompetitionHeader &header)
{
    // updateItem relies on this null to take a competition that moved to another state out of this
    // list.
    if (header.state != listedState)
        return nullptr;
    auto *row = new KesuListingItem({header.name, TuMoCompetition::typeName(header.type)});
    row->setCheckState(NameColumn, Qt::Unchecked);
    row->setData(NameColumn, Qt::UserRole, header.ID);
    tree->addTopLevelItem(row);
    return row;
}

void TuMoCompetitionListing::updateItem(const TuMoCompetitionHeader &item)
{
    // old is null for a competition not yet listed here, such as one that just entered this state,
    // so the pair of old and new row covers a competition entering, staying in or leaving the
    // list.
    QTreeWidgetItem *old = findItem(item.ID);
    // A competition of another state now leaves this list.
    replaceRow(old, addItem(item));
}

void TuMoCompetitionListing::removeItem(int ID)
{
    // Deleting a null pointer does nothing, so an ID that is not listed here removes no row.
    delete findItem(ID);
    itemClicked();
}

KesuDialog *TuMoCompetitionListing::openEntry(int id, bool copy)
{
    // A competition that cannot be read as a whole is neither opened nor duplicated.
    TuMoCompetition competition;
    if (!TuMoCompetitionEdit::loadStored(tumoDb, id, competition))
        return nullptr;
    if (copy) {
        // The duplicate is a competition of its own: saved, it shares no row with the
        // original.
        competition.newIdentity();
        // For example a competition named "Liga A" is opened as "Copy: Liga A".
        competition.setName(QStringLiteral("Copy: ") + competition.name);
    }
    return TuMoCompetitionEdit::open(tumoDb, competition);
}

void TuMoCompetitionListing::deleteEntry(int id)
{
    // Success returns without a message; otherwise the database's last error is HTML-escaped
    // because the warning is rich text (the <br>), and without a database the reason stays empty.
    if (tumoDb && tumoDb->removeCompetition(id))
        return;
    // A listing inside a tab usually has no title of its own, so the caption falls back to the
    // title of its top-level window.
    const QString caption = windowTitle().isEmpty() ? window()->windowTitle() : windowTitle();
    Prompter::instance()->message(this, QMessageBox::Warning, caption,
                                  tr("Löschen nicht möglich:") + QStringLiteral("<br>")
                                      + (tumoDb ? tumoDb->lastErrorText().toHtmlEscaped() : QString()),
                                  QMessageBox::Ok, QMessageBox::Ok);
}

void TuMoCompetitionListing::neu()
{
    // No competition is created here; the user is only told to import one.
    Prompter::instance()->message(this, QMessageBox::Information, windowTitle(),
                                  tr("Das Erstellen neuer %1 ist z.Z. noch nicht implementiert!<br>"
                                     "Bitte verwenden Sie den Import.")
                                      .arg(title()),
                                  QMessageBox::Ok, QMessageBox::Ok);
}
