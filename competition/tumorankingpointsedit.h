#ifndef TUMORANKINGPOINTSEDIT_H
#define TUMORANKINGPOINTSEDIT_H

#include "recordeditor.h"
#include "tumorankingpoints.h"

class QButtonGroup;
class QLineEdit;
class TuMoDB;

// The editor of one ranking-points system: its name, its points as a text of numbers
// separated by ";" and its kind (extra points by place, or bonus game points per slot).
// It hears when the system is changed or removed elsewhere.
class TuMoRankingPointsEdit : public RecordEditor<TuMoRankingPoints>
{
    Q_OBJECT

public:
    // The open editor of the stored system, raised, or a new one; a copy or a new
    // system always gets a window of its own.
    static TuMoRankingPointsEdit *open(TuMoDB *db, int id, bool copy);

    TuMoRankingPointsEdit(TuMoDB *db, int id, bool copy);
    ~TuMoRankingPointsEdit() override;

    QLineEdit *nameField() const { return nameEdit; }
    QLineEdit *valuesField() const { return valuesEdit; }
    QButtonGroup *typeGroup() const { return typeButtons; }

public slots:
    bool save() override;
    void slotName(QString text);
    void slotValues(QString text);
    void slotType(int type);
    void slotRankingPointsRemoved(int ID);
    void slotRankingPointsChanged(int ID);

private:
    void showData() override;

    TuMoDB *tumoDb;
    QLineEdit *nameEdit = nullptr;
    QLineEdit *valuesEdit = nullptr;
    QButtonGroup *typeButtons = nullptr;
};

#endif // TUMORANKINGPOINTSEDIT_H
