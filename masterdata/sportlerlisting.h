#ifndef SPORTLERLISTING_H
#define SPORTLERLISTING_H

#include "kesudblisting.h"

#include <QHash>
#include <QMap>

class Athlete;

// The list of the register's persons (athletes, commissaires, responsible persons),
// optionally of one club only. It opens the person editor for a person, a copy or a new
// person, deletes persons, and follows every change of a person or club anywhere in the
// program row by row, without reading the whole register again.
class SportlerListing : public KesuDBListing
{
    Q_OBJECT

public:
    enum { ItemType = 1000 };
    enum Column { UciColumn, NameColumn, BirthdayColumn, ClubColumn, NationColumn, AthleteColumn,
                  CommissaireColumn, ResponsibleColumn, ColumnCount };

    SportlerListing(QWidget *parent, AddressDB *db);
    ~SportlerListing() override;

    QString title() override;
    QIcon icon() override;
    KesuDialog *openEntry(int id, bool copy) override;
    void deleteEntry(int id) override;

    int singleClub() const { return singleVerein; }
    // A row for the person, or null when the club filter leaves it out. The row is not
    // yet in the tree.
    QTreeWidgetItem *createItem(const Athlete &person);

public slots:
    void neu() override;
    void initList() override;
    void setSingleVerein(int ID);
    void updateItem(int ID);
    void vereinChanged(int ID);

private:
    // Every person's row, in the tree or left out by the club filter, with the person's
    // club: the rows are made once, so that narrowing the list to a club and widening it
    // again costs what the tree then shows, not a new reading of the register.
    struct Row
    {
        QTreeWidgetItem *item;
        int club;
    };

    void fillList();
    void showRows();
    bool passesFilter(int club) const { return singleVerein == 0 || singleVerein == club; }
    void keepRow(int id, QTreeWidgetItem *item, int club);
    QTreeWidgetItem *takeRow(int id);
    void forgetRows();
    QTreeWidgetItem *makeRow(const Athlete &person);
    QString clubName(int id);

    int singleVerein;
    QMap<int, Row> rows;
    // The IDs of each club's persons.
    QMultiHash<int, int> personsOfClub;
    // Club names by ID, read once and then kept current by the club signals.
    QHash<int, QString> clubNames;
    bool clubNamesRead;
};

#endif // SPORTLERLISTING_H
