#ifndef TUMORANKINGTABLE_H
#define TUMORANKINGTABLE_H

#include "basetable.h"
#include "kesudblist.h"
#include "tumoteamdata.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

class ComboBoxDelegate;
class TuMoRankingList;

// A ranking of a group or a whole competition as four columns: the team with its logo,
// two counters and the goals, the place in the row header. While the competition is
// prepared the table is editable: the rows are the team slots, a team is picked for a
// slot from a combo box, and a context menu marks teams out of competition, back as
// regular, or renames one. The table changes nothing itself; it reports each of these
// by a signal, and the competition editor applies it and refills the table.
class TuMoRankingTable : public BaseTable
{
    Q_OBJECT

public:
    // Entries of the context menu, by their action data.
    enum MenuAction { OutOfCompetitionAction = 1, RegularAction = 2, TeamNameAction = 3 };

    TuMoRankingTable(QWidget *parent, int rows);
    ~TuMoRankingTable() override;

    void setEditable(bool on) { editable = on; }
    bool isEditable() const { return editable; }
    // The teams that may be picked for the slots, in the order offered.
    void setTeams(const KesuDBList<TuMoTeamData> &teams);
    const KesuDBList<TuMoTeamData> &selectableTeams() const { return teams; }
    void update(const TuMoRankingList &ranking);

    // The entries a context menu on the selected rows offers, in menu order.
    QList<int> menuEntries() const;
    // Carries out a context-menu entry on the selected rows.
    void contextAction(int action);

signals:
    // Row counted from 0; the ID 0 clears the slot.
    void map(int row, int ID);
    // Rows counted from 1.
    void markOOC(QList<int> rows);
    void unmarkOOC(QList<int> rows);
    void teamName(int row, QString name);

public slots:
    void selected(int row, int column, int index);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;

private:
    QList<int> selectedRows() const;
    bool allNamed(const QList<int> &rows) const;

    ComboBoxDelegate *delegate = nullptr;
    QVector<QStringList> choiceLists;
    KesuDBList<TuMoTeamData> teams;
    bool editable = true;
};

#endif // TUMORANKINGTABLE_H
