#ifndef TUMOLOCATIONSELECTOR_H
#define TUMOLOCATIONSELECTOR_H

#include "kesudbselector.h"

class TuMoDB;

// The drop-down of the venues of one club (or of all clubs), with an empty entry last
// for no venue. It follows every change and removal of a venue.
class TuMoLocationSelector : public KesuDBSelector
{
    Q_OBJECT

public:
    // `club` 0 offers the venues of every club.
    TuMoLocationSelector(QWidget *parent, TuMoDB *db, int club);
    ~TuMoLocationSelector() override;

    int club() const { return clubId; }

public slots:
    void setSingleClub(int clubID);
    // Reads the venues again.
    void initSelection();

private:
    TuMoDB *db;
    int clubId;
};

#endif // TUMOLOCATIONSELECTOR_H
