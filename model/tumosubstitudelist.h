#ifndef TUMOSUBSTITUDELIST_H
#define TUMOSUBSTITUDELIST_H

#include "tumosubstitude.h"

#include <QList>
#include <QString>

class TuMoDB;

// The substitutions of one match group, in the order they were recorded. It travels in
// two text forms: by IDs ("team:player:substitute," per entry) inside one database, and
// by names ("team~player~substitute~|~" per entry) between databases.
class TuMoSubstitudeList : public QList<TuMoSubstitude>
{
public:
    TuMoSubstitudeList() = default;

    // An invalid entry removes the entry of its team and player; a valid one replaces
    // that entry's substitute or is appended.
    void set(const TuMoSubstitude &entry);
    // Removes the first entry of the same team and player.
    void remove(const TuMoSubstitude &entry);
    // The substitute of the first entry for the player, whatever the team; 0 for none.
    int substituteFor(int player) const;

    QString toString() const;
    void fromString(const QString &text);
    QString portableSustitude(TuMoDB *db) const;
    void fromPortable(TuMoDB *db, const QString &text);

    // Ascending by substitute, team, player.
    void sort();
    // Sorts the list, then one row per substitute and team; names are HTML-escaped.
    QString toHtml(TuMoDB *db);

private:
    int indexOf(int team, int player) const;
};

#endif // TUMOSUBSTITUDELIST_H
