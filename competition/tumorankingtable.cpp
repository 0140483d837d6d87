/*
 * Shows a ranking in a table of four columns: place in the row header, name with logo, games or
 * played and points, and goals. After setTeams gives a team list, a name cell is edited through a
 * combo box of team names, and a pick is reported by map with the team's id, or 0 for the blank
 * choice. In editable mode a context menu marks the selected rows out of competition or regular,
 * or asks for a team name; all of these are signalled with 1-based row numbers.
 */
#include "tumorankingtable.h"

#include "comboboxdelegate.h"
#include "kesuicon.h"
#include "prompter.h"
#include "tumorankinglist.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QPointer>

TuMoRankingTable::TuMoRankingTable(QWidget *parent, int rows)
    : BaseTable(rows, 4, true, parent)
{
    verticalHeader()->setSectionsMovable(false);
    verticalHeader()->setSectionsClickable(false);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(false);
    // The name column takes the spare width; the other three fit their contents.
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < 4; ++column)
        horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // No editing until setTeams gives a non-empty team list.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

TuMoRankingTable::~TuMoRankingTable()
{
    // The delegate has no parent, so the table deletes it, and it is taken off the view first.
    if (delegate) {
        setItemDelegate(nullptr);
        delete delegate;
    }
}

void TuMoRankingTable::setTeams(const KesuDBList<TuMoTeamData> &list)
{
    teams = list;
    // One choice list at index 0, read by the delegate through a pointer, so later changes reach
    // it.
    choiceLists = QVector<QStringList>(1);
    if (teams.isEmpty()) {
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        return;
    }
    if (!delegate) {
        // Created once and kept for later calls.
        delegate = new ComboBoxDelegate(&choiceLists, nullptr);
        setItemDelegate(delegate);
        connect(delegate, &ComboBoxDelegate::valueChanged, this, &TuMoRankingTable::selected);
    }
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    // The blank first entry takes combo index 0, so index i stands for teams[i - 1], as selected
    // expects.
    QStringList names{QString()};
    for (const TuMoTeamData &team : qAsConst(teams))
        names << team.name;
    choiceLists[0] = names;
}

void TuMoRankingTable::update(const TuMoRankingList &ranking)
{
    const int rowsBefore = rowCount();
    const int centred = Qt::AlignHCenter | Qt::AlignVCenter;
    for (int i = 0; i < ranking.size(); ++i) {
        const TuMoRankingEntry &entry = ranking.at(i);
        const bool played = entry.played() > 0;
        const QString place = played ? QString::number(entry.place) : QString();
        getItem(i, 0);
        if (QTableWidgetItem *header = verticalHeaderItem(i))
            header->setText(place);
        else
            setVerticalHeaderItem(i, new QTableWidgetItem(place));

        // Names come from the register: a plain-text cell shows them as typed, markup
        // included, so nothing needs escaping here.
        setText(i, 0, entry.name, Qt::AlignLeft | Qt::AlignVCenter);
        QTableWidgetItem *cell = item(i, 0);
        // The image's cache key is stored, so the icon is rebuilt only when the logo changes; a
        // null logo counts as 0.
        const qint64 logoKey = entry.logo.isNull() ? 0 : entry.logo.cacheKey();
        // A new cell has no stored key, and 0 would match a null logo, so the validity test makes
        // sure it is set once.
        if (cell->data(Qt::UserRole).toLongLong() != logoKey || !cell->data(Qt::UserRole).isValid()) {
            cell->setIcon(entry.logo.isNull() ? QIcon() : QIcon(QPixmap::fromImage(entry.logo)));
            cell->setData(Qt::UserRole, logoKey);
        }
        // Editable mode shows entry.games with a blank points cell; otherwise played and points
        // appear only when at least one game was played.
        if (editable) {
            setText(i, 1, QString::number(entry.games), centred);
            setText(i, 2, QString(), centred);
        } else if (played) {
            setText(i, 1, QString::number(entry.played()), centred);
            setText(i, 2, QString::number(entry.points()), centred);
        } else {
            setText(i, 1, QString(), centred);
            setText(i, 2, QString(), centred);
        }
        setText(i, 3, entry.goalsText(), centred);
    }
    // Rows beyond the ranking's size are dropped.
    if (ranking.size() < rowCount())
        setRowCount(ranking.size());
    if (rowCount() != rowsBefore)
        updateGeometry();
}

void TuMoRankingTable::selected(int row, int column, int index)
{
    Q_UNUSED(column)
    if (index >= 1 && index <= teams.size()) {
        emit map(row, teams.at(index - 1).id);
        return;
    }
    if (QTableWidgetItem *cell = getItem(row, 0))
        cell->setText(QString::number(row + 1));
    emit map(row, 0);
}

bool TuMoRankingTable::edit(const QModelIndex &index, EditTrigger trigger, QEvent *event)
{
    // Only the name column is edited, and only once teams are set.
    if (!index.isValid() || index.column() != 0 || teams.isEmpty())
        return false;
    if (QTableWidgetItem *cell = getItem(index.row(), 0)) {
        // A cell becomes editable only when an edit starts.
        cell->setFlags(cell->flags() | Qt::ItemIsEditable);
        if (event && event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            // A printable key is written into the cell's display text before the base starts the
            // edit.
            if (!typed.isEmpty() && typed.at(0).isPrint())
                cell->setData(Qt::DisplayRole, typed);
        }
    }
    return BaseTable::edit(index, trigger, event);
}

QList<int> TuMoRankingTable::selectedRows() const
{
    QList<int> rows;
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    for (const QTableWidgetSelectionRange &range : ranges) {
        // Rows are reported 1-based: a selection of rows 0 to 2 gives 1, 2, 3.
        for (int row = range.topRow(); row <= range.bottomRow(); ++row)
            rows << row + 1;
    }
    return rows;
}

bool TuMoRankingTable::allNamed(const QList<int> &rows) const
{
    for (int row : rows) {
        const QTableWidgetItem *cell = item(row - 1, 0);
        bool number = false;
        (cell ? cell->text() : QString()).toInt(&number);
        if (number)
            return false;
    }
    return true;
}

QList<int> TuMoRankingTable::menuEntries() const
{
    const QList<int> rows = selectedRows();
    if (!editable || rows.isEmpty())
        return {};
    const bool named = allNamed(rows);
    QList<int> entries;
    // Out of competition is offered only when every selected row is named, regular always, and the
    // team name only for a single named row.
    if (named)
        entries << OutOfCompetitionAction;
    entries << RegularAction;
    if (rows.size() == 1 && named)
        entries << TeamNameAction;
    return entries;
}

void TuMoRankingTable::contextAction(int action)
{
    const QList<int> rows = selectedRows();
    // The check is repeated because the slot may be called without the menu.
    if (!editable || rows.isEmpty())
        return;
    switch (action) {
    case OutOfCompetitionAction:
        emit markOOC(rows);
        break;
    case RegularAction:
        emit unmarkOOC(rows);
        break;
    case TeamNameAction: {
        const int row = rows.first();
        // Back to the 0-based row of the cell.
        const QTableWidgetItem *cell = item(row - 1, 0);
        QString name;
        const QString label = tr("Teamname für") + QStringLiteral("  <b>")
                              + (cell ? cell->text() : QString()).toHtmlEscaped() + QStringLiteral("</b>");
        // A cancelled prompt still emits teamName, with an empty name.
        if (!Prompter::instance()->getText(this, QString(), label, &name))
            name.clear();
        emit teamName(row, name);
        break;
    }
    default:
        break;
    }
}

void TuMoRankingTable::contextMenuEvent(QContextMenuEvent *event)
{
    const QList<int> entries = menuEntries();
    if (entries.isEmpty())
        return;
    // The entries are told apart by their data: a translation or a desktop that adds
    // keyboard accelerators changes their texts.
    QMenu menu;
    for (int entry : entries) {
        QAction *action = nullptr;
        switch (entry) {
        case OutOfCompetitionAction:
            action = menu.addAction(tr("Außer Konkurrenz"));
            break;
        case RegularAction:
            action = menu.addAction(tr("reguläres Team"));
            break;
        default:
            action = menu.addAction(kesuIcon(KesuIconPencil), tr("Teamname"));
            break;
        }
        // contextAction switches on this data.
        action->setData(entry);
    }
    // The table may go while its menu is open (its window closed, the program ending);
    // the event is still the sender's and is taken all the same.
    QPointer<TuMoRankingTable> alive(this);
    QAction *chosen = menu.exec(QCursor::pos());
    event->accept();
    // chosen is null when the menu was closed without a choice.
    if (alive && chosen)
        contextAction(chosen->data().toInt());
}
