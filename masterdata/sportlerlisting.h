#ifndef SPORTLERLISTING_H
#define SPORTLERLISTING_H

#include "kesudblisting.h"

#include <QHash>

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
    // The texts of the person's row, column by column, and the row made of them.
    QStringList rowTexts(const Athlete &person);
    QTreeWidgetItem *createItem(const Athlete &person, const QStringList &texts);

public slots:
    void neu() override;
    void initList() override;
    void setSingleVerein(int ID);
    void updateItem(int ID);
    void vereinChanged(int ID);

private:
    void fillList();
    QString clubName(int id);

    int singleVerein;
    // Club names by ID, read once and then kept current by the club signals.
    QHash<int, QString> clubNames;
    bool clubNamesRead;
};

#endif // SPORTLERLISTING_H
