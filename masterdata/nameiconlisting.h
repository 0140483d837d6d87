#ifndef NAMEICONLISTING_H
#define NAMEICONLISTING_H

#include "kesudblisting.h"
#include "nameicon.h"

class ListingPictures;

// Bits of the fields a name-and-icon listing and editor show.
enum NameIconFields { NameIconShortName = 1, NameIconLongName = 2, NameIconIcon = 4 };

// The list of one name-and-icon table (leagues, federations, nations): short name, long
// name and icon as its field set says. A template record (an empty record of the kind)
// names the table. It opens the name-and-icon editor for a record, a copy or a new record,
// deletes records and follows every change and removal of a record of its own table.
class NameIconListing : public KesuDBListing
{
    Q_OBJECT

public:
    // `templateRecord` is an empty record of the listed kind.
    NameIconListing(QWidget *parent, AddressDB *db, const QString &title, int fields,
                    const NameIcon &templateRecord = NameIcon());
    ~NameIconListing() override;

    QString title() override;
    KesuDialog *openEntry(int id, bool copy) override;
    void deleteEntry(int id) override;

    int fields() const { return fieldSet; }
    const NameIcon &templateRecord() const { return kind; }

public slots:
    void neu() override;
    void initList() override;
    void updateItem(const NameIcon &item);

protected:
    // Makes the listing one of that kind and fills it.
    void setTemplate(const NameIcon &templateRecord);

private:
    // id 0: the template alone; below 0: every record; above 0: that one record (an empty
    // one of no table when it cannot be read).
    KesuDBList<NameIcon> fetchRecords(int id);
    void fillList();
    QTreeWidgetItem *addItem(const NameIcon &record);

    NameIcon kind;
    QString titleText;
    int fieldSet;
    ListingPictures *icons = nullptr;
};

#endif // NAMEICONLISTING_H
