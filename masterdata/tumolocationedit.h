#ifndef TUMOLOCATIONEDIT_H
#define TUMOLOCATIONEDIT_H

#include "recordeditor.h"
#include "tumolocationdata.h"

class QLineEdit;
class TuMoDB;
class VereinSelector;

// The editor of one venue: hall name, street, postcode, city, phone and the club it
// belongs to. It checks the venue before storing it and follows what other windows do
// to the same venue. The registration import opens it for an imported venue and reads
// the stored venue, with its new ID, back from the record it handed over.
class TuMoLocationEdit : public RecordEditor<TuMoLocationData>
{
    Q_OBJECT

public:
    TuMoLocationEdit(TuMoDB *db, int id, bool copy);
    ~TuMoLocationEdit() override;

    // The open editor of a stored venue is raised; new venues and copies get a new one.
    static TuMoLocationEdit *open(TuMoDB *db, int id, bool copy);
    // A new editor filled with `record`; after each successful save *record holds the
    // stored venue. A record of ID 0 counts as unsaved, and one with faults shows them.
    static TuMoLocationEdit *openRecord(TuMoDB *db, TuMoLocationData *record);

    VereinSelector *clubSelector() const { return clubBox; }

public slots:
    void test() override;
    bool save() override;
    void slotName(const QString &text);
    void slotStreet(const QString &text);
    void slotCode(const QString &text);
    void slotCity(const QString &text);
    void slotPhone(const QString &text);
    void slotClub(int ID);
    void slotLocationRemoved(int ID);
    void slotLocationChanged(int ID);

private:
    void showData() override;

    TuMoDB *tumoDb;
    TuMoLocationData *outsideRecord;
    QLineEdit *nameEdit;
    QLineEdit *streetEdit;
    QLineEdit *codeEdit;
    QLineEdit *cityEdit;
    QLineEdit *phoneEdit;
    VereinSelector *clubBox;
};

#endif // TUMOLOCATIONEDIT_H
