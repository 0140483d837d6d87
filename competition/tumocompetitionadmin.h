#ifndef TUMOCOMPETITIONADMIN_H
#define TUMOCOMPETITIONADMIN_H

#include "tumoadminbase.h"

class QPushButton;
class TuMoCompetition;
class TuMoCompetitionListing;

// The administration of every competition that is no template, sorted by state into the
// tabs "Vorbereitung", "aktuell" and "beendet". Competitions are opened, duplicated and
// deleted through the listings; new ones are made, on the preparation tab, from a stored
// template or a template file; the master data of running competitions go to the
// results service.
class TuMoCompetitionAdmin : public TuMoAdminBase
{
    Q_OBJECT

public:
    TuMoCompetitionAdmin(QWidget *parent, TuMoDB *db);
    ~TuMoCompetitionAdmin() override;

    // The file branch of openNew(): a new competition from a template file.
    void importTemplate();

    TuMoCompetitionListing *listing(int tab) const;
    QPushButton *sendButton() const { return send; }

public slots:
    void listingChanged(int index);
    void openNew() override;
    void sendCycleball();

private:
    // Moves a competition made from a template to preparation and opens it; false, with
    // the model's reason under `title`, when the model refuses.
    bool prepareAndEdit(TuMoCompetition &competition, const QString &title);

    QPushButton *send;
};

#endif // TUMOCOMPETITIONADMIN_H
