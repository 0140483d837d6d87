#ifndef TUMOCARDREASONLISTING_H
#define TUMOCARDREASONLISTING_H

#include "kesudblisting.h"

class TuMoCardReason;
class TuMoDB;

// The card reasons of one card type (yellow, yellow-red or red), one row per reason. It
// opens the card-reason editor for a reason, a copy or a new reason of its type, deletes
// reasons, and follows every change and removal of a reason anywhere; a reason whose type
// is changed moves to the listing of its new type.
class TuMoCardReasonListing : public KesuDBListing
{
    Q_OBJECT

public:
    TuMoCardReasonListing(QWidget *parent, TuMoDB *db, int type);
    ~TuMoCardReasonListing() override;

    // The card type's name.
    QString title() override;
    // A small picture of the card.
    QIcon icon() override;
    KesuDialog *openEntry(int id, bool copy) override;
    void deleteEntry(int id) override;

    int cardType() const { return type; }
    // The picture of a card of that type (25 × 32 pixels); empty for any other type.
    static QIcon cardIcon(int type);

public slots:
    void neu() override;
    void initList() override;
    void updateItem(const TuMoCardReason &item);
    void removeItem(int ID);

private:
    void fillList();
    QTreeWidgetItem *addItem(const TuMoCardReason &item);

    TuMoDB *tumoDb;
    int type;
};

#endif // TUMOCARDREASONLISTING_H
