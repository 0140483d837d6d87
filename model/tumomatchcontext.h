#ifndef TUMOMATCHCONTEXT_H
#define TUMOMATCHCONTEXT_H

#include <QImage>
#include <QString>

class TuMoDB;

// What a match asks of the competition it belongs to: the competition's identity and
// database, and what its team slots stand for. The competition implements it; a match
// without one (a null pointer) still works and shows "???" for its teams.
class TuMoMatchContext
{
public:
    virtual ~TuMoMatchContext() = default;

    // The competition's row ID; 0 while it is not stored.
    virtual int competitionID() const = 0;
    // The database the competition lives in; may be null.
    virtual TuMoDB *database() const = 0;
    // The team ID behind a slot reference (slot = |ref|); 0 when the slot is empty or unknown.
    virtual int teamID(int ref) const = 0;
    // Display name and logo of a slot reference. Not const: the competition caches them.
    virtual QString teamName(int ref) = 0;
    virtual QImage teamLogo(int ref) = 0;
    // Which logo stands for a team; 0 shows none.
    virtual int teamLogoKind() const = 0;
    // Whether the team plays out of competition. Without `force` the competition may
    // choose to treat every team as regular.
    virtual bool isOutOfCompetition(int ref, bool force) const = 0;

protected:
    TuMoMatchContext() = default;
    TuMoMatchContext(const TuMoMatchContext &) = default;
    TuMoMatchContext &operator=(const TuMoMatchContext &) = default;
};

#endif // TUMOMATCHCONTEXT_H
