#ifndef TUMOLOCATIONLISTING_H
#define TUMOLOCATIONLISTING_H

#include "kesudblisting.h"

class TuMoDB;
class TuMoLocationData;

// The list of venues ("Spielstätten") with club, federation, city and hall name, of all
// clubs or of one club. It opens the venue editor for a venue, a copy or a new venue,
// deletes venues (the database refuses one that a competition still plays in, and the
// user reads why), and follows every change and removal of a venue anywhere.
class TuMoLocationListing : public KesuDBListing
{
    Q_OBJECT

public:
    enum Column { ClubColumn, FederationColumn, CityColumn, NameColumn, ColumnCount };

    TuMoLocationListing(QWidget *parent, TuMoDB *db);
    ~TuMoLocationListing() override;

    QString title() override;
    QIcon icon() override;
    KesuDialog *openEntry(int id, bool copy) override;
    void deleteEntry(int id) override;

    int singleClub() const { return club; }

public slots:
    void neu() override;
    void initList() override;
    // Lists the venues of that club only; 0 lists all.
    void setSingleClub(int ID);
    void updateItem(int ID);

private:
    void fillList();
    QTreeWidgetItem *addItem(const TuMoLocationData &venue);

    TuMoDB *tumoDb;
    int club;
};

#endif // TUMOLOCATIONLISTING_H
