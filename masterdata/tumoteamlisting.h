#ifndef TUMOTEAMLISTING_H
#define TUMOTEAMLISTING_H

#include "kesudblisting.h"

class TuMoDB;
class TuMoTeamData;

// The list of the register's teams, each with its discipline and age class and its
// class, and its athletes as child rows (substitutes in brackets). It can be narrowed to
// the teams with an athlete of one club, opens the team editor for a team, a copy or a
// new team, and deletes teams: it asks first when competitions list a team, and the
// database refuses to remove a team a competition still names, which the user is told.
class TuMoTeamListing : public KesuDBListing
{
    Q_OBJECT

public:
    enum Column { NameColumn, DisciplineColumn, ClassColumn, ColumnCount };

    TuMoTeamListing(QWidget *parent, TuMoDB *db);
    ~TuMoTeamListing() override;

    QString title() override;
    QIcon icon() override;
    KesuDialog *openEntry(int id, bool copy) override;
    void deleteEntry(int id) override;

    int singleClub() const { return club; }

public slots:
    void neu() override;
    void initList() override;
    // Lists the teams with an athlete of that club only; 0 lists all.
    void setSingleClub(int ID);
    void updateItem(int ID);

private:
    void fillList();
    QTreeWidgetItem *addItem(const TuMoTeamData &team);

    TuMoDB *tumoDb;
    int club;
};

#endif // TUMOTEAMLISTING_H
