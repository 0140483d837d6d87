#ifndef TUMOCOMPETITIONLISTING_H
#define TUMOCOMPETITIONLISTING_H

#include "kesudblisting.h"
#include "tumocompetitionheader.h"

class TuMoDB;

// The list of every competition in one state (templates, preparation, running or
// finished), with name and type. It opens a competition in its editor without blocking,
// duplicates it under a new identity and deletes it, and follows the database's
// competition signals, so that a competition saved in another state leaves this list and
// appears in the list of its new state.
class TuMoCompetitionListing : public KesuDBListing
{
    Q_OBJECT

public:
    enum Column { NameColumn, TypeColumn, ColumnCount };

    TuMoCompetitionListing(QWidget *parent, TuMoDB *db, int state);
    ~TuMoCompetitionListing() override;

    int state() const { return listedState; }

    QString title() override;
    QIcon icon() override;
    KesuDialog *openEntry(int id, bool copy) override;
    void deleteEntry(int id) override;

public slots:
    void neu() override;
    void initList() override;
    void updateItem(const TuMoCompetitionHeader &item);
    void removeItem(int ID);

private:
    // The row of a competition of the listed state, appended to the tree; null for
    // another state.
    QTreeWidgetItem *addItem(const TuMoCompetitionHeader &header);

    TuMoDB *tumoDb;
    int listedState;
};

#endif // TUMOCOMPETITIONLISTING_H
