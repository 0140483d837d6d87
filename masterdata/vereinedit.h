#ifndef VEREINEDIT_H
#define VEREINEDIT_H

#include "club.h"
#include "recordeditor.h"

class AnsprechpartnerView;
class VereinView;

// The editor of one club of the register: its own data in the club view and its contact
// person in the contact view. It checks the club before storing it, looks for a stored
// club of the same or a very similar name before it stores a changed name, merges the
// edited club into such a club on request (moving its persons, all in one transaction),
// offers to carry a changed nation over to the club's persons, and follows what other
// windows do to the same club.
class VereinEdit : public RecordEditor<Club>
{
    Q_OBJECT

public:
    VereinEdit(AddressDB *db, int mode, int id, bool copy);
    ~VereinEdit() override;

    // The open editor of a stored club is raised; new clubs and copies get a new one.
    static VereinEdit *open(AddressDB *db, int mode, int id, bool copy);
    // A new editor filled with a club of another source (an import); after a successful
    // save *record holds the stored club with its ID.
    static VereinEdit *openRecord(AddressDB *db, Club *record);

    // The contact person counts too, though a club compares without it.
    bool isModified() override;

    VereinView *clubView() const { return view; }
    AnsprechpartnerView *contactView() const { return contact; }

    // Merges the edited club into `other` (after asking); false when the user declines or
    // a write fails, and then nothing is changed.
    bool merge(const Club *other);
    // Gives every person of the club the club's nation, as one write; false (and told)
    // when it fails.
    bool propagateNation();

public slots:
    void editNext();
    bool save() override;
    void slotVereinChanged(int ID);
    void slotVereinRemoved(int ID);

private:
    void showData() override;

    Club *importRecord;
    VereinView *view;
    AnsprechpartnerView *contact;
};

#endif // VEREINEDIT_H
