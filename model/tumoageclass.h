#ifndef TUMOAGECLASS_H
#define TUMOAGECLASS_H

#include <QString>

// One age class of the sport: its ID as teams and competitions store it, the youngest
// and oldest age (whole years, both inclusive) and its translated name.
struct TuMoAgeClass
{
    int id = 0;
    int minAge = 0;
    int maxAge = 0;
    QString name;

    bool operator==(const TuMoAgeClass &other) const
    {
        return id == other.id && minAge == other.minAge && maxAge == other.maxAge && name == other.name;
    }
    bool operator!=(const TuMoAgeClass &other) const { return !(*this == other); }
};

#endif // TUMOAGECLASS_H
