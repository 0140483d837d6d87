#ifndef TUMOSUBSTITUDEEDIT_H
#define TUMOSUBSTITUDEEDIT_H

#include "comboboxdelegatetable.h"

#include <QList>

class TuMoMatchGroup;

// The substitutes of one match group: one row per regular player of each team of the
// group, and in the last column the person who stood in for that player, chosen from the
// athletes of the team's clubs. Every choice changes the group's list at once.
class TuMoSubstitudeEdit : public ComboBoxDelegateTable
{
    Q_OBJECT

public:
    TuMoSubstitudeEdit(TuMoMatchGroup *group, QWidget *parent);

    // The team of a row: the nearest team named in column 0 at or above it; 0 for none.
    int teamOfRow(int row) const;
    // The regular player of a row; 0 for none.
    int playerOfRow(int row) const;
    void fillSubstitutes();
    // The person IDs behind the substitute choices of the last edit, without the empty one.
    const QList<int> &candidateList() const { return candidates; }

public slots:
    void selected(int row, int column, int index) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void updateRow(int row) override;

private:
    QString personName(int id) const;

    TuMoMatchGroup *group;
    QList<int> candidates;
};

#endif // TUMOSUBSTITUDEEDIT_H
