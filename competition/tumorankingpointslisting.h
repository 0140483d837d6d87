#ifndef TUMORANKINGPOINTSLISTING_H
#define TUMORANKINGPOINTSLISTING_H

#include "kesudblisting.h"

class TuMoDB;

// The list of every ranking-points system with its name and points. It opens the editor
// of a system, a copy or a new system, deletes systems that no competition applies, and
// follows every change and removal of a system row by row.
class TuMoRankingPointsListing : public KesuDBListing
{
    Q_OBJECT

public:
    enum Column { NameColumn, PointsColumn, ColumnCount };

    TuMoRankingPointsListing(QWidget *parent, TuMoDB *db);
    ~TuMoRankingPointsListing() override;

    QString title() override;
    KesuDialog *openEntry(int id, bool copy) override;
    void deleteEntry(int id) override;

public slots:
    void neu() override;
    void initList() override;
    void updateItem(int ID);

private:
    TuMoDB *tumoDb;
};

#endif // TUMORANKINGPOINTSLISTING_H
