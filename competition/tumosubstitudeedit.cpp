/*
 * Lists the regular players of each team of a match group and lets only the third column pick a
 * substitute from the athletes of the team's clubs. The team's name and ID sit only in column 0 of
 * its first row, so teamOfRow walks upward to find it, while each row keeps its player's ID in
 * column 1. Each edit rebuilds the choices together with the parallel candidate IDs. selected maps
 * the combo index back to a person ID and writes it into the group's substitute list.
 */
#include "tumosubstitudeedit.h"

#include "athlete.h"
#include "tumocompetition.h"
#include "tumodb.h"
#include "tumomatchgroup.h"
#include "tumoteam.h"

#include <QHeaderView>
#include <QTableWidgetItem>

namespace {

const int leftCentred = Qt::AlignLeft | Qt::AlignVCenter;

} // namespace

TuMoSubstitudeEdit::TuMoSubstitudeEdit(TuMoMatchGroup *matchGroup, QWidget *parent)
    : ComboBoxDelegateTable(2, 3, true, parent), group(matchGroup)
{
    setHorizontalHeaderLabels({tr("Mannschaft"), tr("Spieler"), tr("Ersatz")});
    horizontalHeader()->setStretchLastSection(false);
    verticalHeader()->hide();
    setEditable(0, false);
    setEditable(1, false);
    setEditable(2, true);

    TuMoDB *db = group ? group->database() : nullptr;
    QList<KesuDBString> teams;
    if (group)
        group->getTeams(teams);
    int perTeam = 0;
    if (const TuMoCompetition *competition = group ? group->competition() : nullptr)
        perTeam = TuMoDB::minPlayers(competition->discipline);
    // For example, three players per team and four teams give 12 rows; teams without a valid ID
    // take no rows.
    const int rows = perTeam * teams.size();
    setRowCount(rows);
    values.fill(-1, rows);
    setRegularRows(rows);

    int row = 0;
    for (const KesuDBString &entry : qAsConst(teams)) {
        if (!db || entry.id <= 0)
            continue;
        TuMoTeam team(db, entry.id);
        // The team's ID goes only into its first row; the rows below it have none in column 0.
        if (QTableWidgetItem *cell = getItem(row, 0)) {
            setText(row, 0, entry.name, leftCentred);
            cell->setData(Qt::UserRole, entry.id);
        }
        const KesuDBList<Athlete> players = team.getAthletes(TeamBase::Regulars);
        for (const Athlete &player : players) {
            setText(row, 1, player.name(), leftCentred);
            getItem(row, 1)->setData(Qt::UserRole, player.id());
            ++row;
        }
    }
    // A placeholder choice list of one blank entry; edit replaces it every time.
    setChoiceList(2, {QStringLiteral(" ")});
    fillSubstitutes();
    resizeColumnsToContents();
    resizeRowsToContents();
    setColumnWidth(2, columnWidth(1) * 2);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    // Every column in sight, the substitute's one included, without scrolling sideways.
    int width = 2 * frameWidth();
    for (int column = 0; column < columnCount(); ++column)
        width += columnWidth(column);
    setMinimumWidth(width);
}

int TuMoSubstitudeEdit::teamOfRow(int row) const
{
    // The row is clamped to the last row and the search walks upward: with team IDs at rows 0 and
    // 3, row 5 belongs to the team of row 3.
    for (int r = qMin(row, rowCount() - 1); r >= 0; --r) {
        const QTableWidgetItem *cell = item(r, 0);
        const int id = cell ? cell->data(Qt::UserRole).toInt() : 0;
        if (id != 0)
            return id;
    }
    return 0;
}

int TuMoSubstitudeEdit::playerOfRow(int row) const
{
    const QTableWidgetItem *cell = item(row, 1);
    return cell ? cell->data(Qt::UserRole).toInt() : 0;
}

QString TuMoSubstitudeEdit::personName(int id) const
{
    TuMoDB *db = group ? group->database() : nullptr;
    Athlete person;
    if (!db || id <= 0 || !db->getAthlete(person, id))
        return QString();
    return person.name();
}

void TuMoSubstitudeEdit::fillSubstitutes()
{
    if (!group)
        return;
    const TuMoSubstitudeList &list = group->substitudes();
    for (int row = 0; row < rowCount(); ++row) {
        const int team = teamOfRow(row);
        const int player = playerOfRow(row);
        QString name;
        // The first entry for this team and player wins; no entry, or a substitute of 0, leaves
        // the cell blank.
        for (const TuMoSubstitude &entry : list) {
            if (entry.team == team && entry.player == player) {
                if (entry.substitute != 0)
                    name = personName(entry.substitute);
                break;
            }
        }
        setText(row, 2, name, leftCentred);
    }
}

bool TuMoSubstitudeEdit::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // The choices are built anew at every edit, so a person created meanwhile is offered.
    if (index.isValid() && index.column() == 2 && group) {
        // The empty first choice clears the substitute; choice i matches candidates[i − 1].
        QStringList choices{QString()};
        candidates.clear();
        if (TuMoDB *db = group->database()) {
            TuMoTeam team(db, teamOfRow(index.row()));
            for (int club : team.getClubIds(TeamBase::Both)) {
                Athlete filter;
                filter.setClubId(club);
                KesuDBList<Athlete> athletes;
                db->getAthletes(athletes, &filter, 0);
                for (const Athlete &athlete : qAsConst(athletes)) {
                    choices << athlete.name();
                    candidates << athlete.id();
                }
            }
        }
        setChoiceList(2, choices);
    }
    return ComboBoxDelegateTable::edit(index, trigger, event);
}

void TuMoSubstitudeEdit::selected(int row, int column, int index)
{
    Q_UNUSED(column)
    if (!group)
        return;
    TuMoSubstitude entry;
    entry.team = teamOfRow(row);
    entry.player = playerOfRow(row);
    // For example, index 2 gives candidates[1]; index 0, or one outside the candidates, gives 0,
    // which clears the substitute.
    entry.substitute = index >= 1 && index <= candidates.size() ? candidates.at(index - 1) : 0;
    group->substitudes().set(entry);
}

void TuMoSubstitudeEdit::keyPressEvent(QKeyEvent *event)
{
    // Rows here are players, not values that move up or down.
    QTableWidget::keyPressEvent(event);
}

void TuMoSubstitudeEdit::updateRow(int row)
{
    Q_UNUSED(row)
}
