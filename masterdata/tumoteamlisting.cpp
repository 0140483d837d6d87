/*
 * Lists the register's teams as top-level rows, each with its athletes as child rows in line-up
 * order. fillList rebuilds the whole tree, addItem builds one team with its children and applies
 * the club filter, and updateItem replaces one team's row when the database reports a change or a
 * removal. Deleting first asks about the competitions that list the team, then asks the database,
 * and shows its error text when the database refuses.
 */
#include "tumoteamlisting.h"

#include "addressdb.h"
#include "kesuicon.h"
#include "kesulistingitem.h"
#include "prompter.h"
#include "teamcompetitions.h"
#include "texthelpers.h"
#include "tumodb.h"
#include "tumoteam.h"
#include "tumoteamedit.h"

#include <QTreeWidget>

namespace {

// An athlete below a team's row: the athletes keep the team's order (regulars, then
// substitutes) whatever column the list is sorted by.
class AthleteRow : public QTreeWidgetItem
{
public:
    AthleteRow(QTreeWidgetItem *team, const QString &name, int position) : QTreeWidgetItem(team, {name})
    {
        setData(0, PositionRole, position);
        setFirstColumnSpanned(true);
    }
    bool operator<(const QTreeWidgetItem &other) const override
    {
        // Children compare only by their position in the team, so the line-up keeps its order
        // under any sort. Positions 0 to 3 stay 0 to 3.
        return data(0, PositionRole).toInt() < other.data(0, PositionRole).toInt();
    }

private:
    // UserRole + 1 keeps the position apart from the team ID, which team rows store under
    // Qt::UserRole.
    static constexpr int PositionRole = Qt::UserRole + 1;
};

} // namespace

TuMoTeamListing::TuMoTeamListing(QWidget *parent, TuMoDB *db)
    : KesuDBListing(parent, db), tumoDb(db), club(0)
{
    // Decoration is on so the athlete child rows can be expanded.
    tree->setRootIsDecorated(true);
    // The columns first: columns added later would move the sort column along.
    setUpList(ColumnCount, NameColumn, {NameColumn});
    if (db) {
        connect(db, &TuMoDB::signalTeamChanged, this, &TuMoTeamListing::updateItem);
        connect(db, &TuMoDB::signalTeamRemoved, this, &TuMoTeamListing::updateItem);
    }
}

TuMoTeamListing::~TuMoTeamListing() = default;

QString TuMoTeamListing::title()
{
    return tr("Teams");
}

QIcon TuMoTeamListing::icon()
{
    return kesuIcon(KesuIconGroup);
}

void TuMoTeamListing::initList()
{
    tree->setHeaderLabels({AddressDB::labelText(AddressDB::LabelName), tr("Disziplin"), tr("Spielklasse")});
    fillList();
    KesuDBListing::initList();
}

void TuMoTeamListing::fillList()
{
    tree->clear();
    KesuDBList<TuMoTeamData> teams;
    if (!tumoDb || !tumoDb->getTeams(teams))
        return;
    tree->setSortingEnabled(false);
    for (const TuMoTeamData &team : qAsConst(teams))
        addItem(team);
    tree->setSortingEnabled(true);
}

QTreeWidgetItem *TuMoTeamListing::addItem(const TuMoTeamData &team)
{
    TuMoTeam view(tumoDb, team);
    // A team shows under a club when any of its regulars or substitutes belongs to that club.
    // Athletes of clubs 3 and 8 make it appear under filter 3 and under filter 8.
    if (club > 0 && !view.getClubIds(TeamBase::Both).contains(club))
        return nullptr;
    QTreeWidgetItem *row = new KesuListingItem({view.getName(TeamBase::TeamName), view.classText(), team.storedClass});
    row->setCheckState(NameColumn, Qt::Unchecked);
    // The team's ID sits under Qt::UserRole in the name column, next to the check box.
    row->setData(NameColumn, Qt::UserRole, team.id);
    const QStringList athletes = view.getAthleteNames(TeamBase::Both);
    // The index in the combined list (regulars, then substitutes) becomes the child's sort
    // position.
    for (int i = 0; i < athletes.size(); ++i)
        new AthleteRow(row, athletes.at(i), i);
    tree->addTopLevelItem(row);
    return row;
}

void TuMoTeamListing::updateItem(int ID)
{
    TuMoTeamData team;
    // A team that was removed, or that falls outside the club filter, leaves replaceRow with
    // nullptr.
    const bool found = tumoDb && tumoDb->getTeam(team, ID);
    QTreeWidgetItem *old = findItem(ID);
    replaceRow(old, found ? addItem(team) : nullptr);
}

void TuMoTeamListing::setSingleClub(int ID)
{
    club = ID;
    fillList();
    itemClicked();
}

void TuMoTeamListing::neu()
{
    TuMoTeamEdit::open(tumoDb, 0, false);
}

KesuDialog *TuMoTeamListing::openEntry(int id, bool copy)
{
    return TuMoTeamEdit::open(tumoDb, id, copy);
}

void TuMoTeamListing::deleteEntry(int id)
{
    if (!tumoDb)
        return;
    const QString title = windowTitle().isEmpty() ? window()->windowTitle() : windowTitle();
    // When the user declines, nothing is removed.
    if (!askAboutTeamCompetitions(this, title, tumoDb, id,
                                  tr("Das Team ist in <b>%1 Wettbewerben</b> enthalten.<p> Wollen Sie das Team in "
                                     "all diesen Wettbewerben löschen?")))
        return;
    if (tumoDb->removeTeam(id))
        return;
    Prompter::instance()->message(this, QMessageBox::Warning, title,
                                  plainMessageText(tr("Löschen nicht möglich:\n") + tumoDb->lastErrorText()),
                                  QMessageBox::Ok, QMessageBox::Ok);
}
