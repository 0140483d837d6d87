#ifndef ATHLETESELECTIONTABLE_H
#define ATHLETESELECTIONTABLE_H

#include "athlete.h"
#include "comboboxdelegatetable.h"
#include "kesudblist.h"

class AddressDB;

// The athletes of a team (regular players or substitutes) in the team editor: each row
// chooses one athlete of the register, of one club or of all clubs, shown with UCI-ID,
// name and year of birth. The row values are athlete IDs.
class AthleteSelectionTable : public ComboBoxDelegateTable
{
    Q_OBJECT

public:
    // `db` is not owned and must outlive the table.
    AthleteSelectionTable(AddressDB *db, int rows, QWidget *parent);
    ~AthleteSelectionTable() override;

    const KesuDBList<Athlete> &offeredAthletes() const { return athletes; }

public slots:
    // Offers the athletes of that club only (0: of all clubs); the rows keep theirs.
    void setSingleClub(int ID);
    // Reads the offered athletes anew; the rows and their cells stay as they are.
    void readFromDB();
    void selected(int row, int column, int index) override;

protected:
    void updateRow(int row) override;

private:
    AddressDB *db;
    int singleClub;
    KesuDBList<Athlete> athletes;
};

#endif // ATHLETESELECTIONTABLE_H
