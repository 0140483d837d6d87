#ifndef VEREINLISTING_H
#define VEREINLISTING_H

#include "kesudblisting.h"

class Club;
class ListingPictures;

// The list of every club of the register with name, nation, federation and logo. It
// opens the club editor for a club, a copy or a new club, deletes clubs, and follows
// every change and removal of a club anywhere in the program row by row.
class VereinListing : public KesuDBListing
{
    Q_OBJECT

public:
    enum { ItemType = 1000 };
    enum Column { NameColumn, NationColumn, FederationColumn, LogoColumn, ColumnCount };

    VereinListing(QWidget *parent, AddressDB *db);
    ~VereinListing() override;

    QString title() override;
    QIcon icon() override;
    KesuDialog *openEntry(int id, bool copy) override;
    void deleteEntry(int id) override;

    // Builds the club's row and adds it to the tree.
    virtual QTreeWidgetItem *addItem(const Club &club);

public slots:
    void neu() override;
    void initList() override;
    void updateItem(int ID);

private:
    QTreeWidgetItem *createItem(const Club &club);
    void fillList();

    ListingPictures *logos;
};

#endif // VEREINLISTING_H
