#ifndef UEBUNGFILTER_H
#define UEBUNGFILTER_H

#include <QString>

// What an exercise search of the rulebook asks for: a number prefix (else the exercises
// of one discipline), a text prefix, and exact points or a range of points. Zero values
// ask for nothing.
class UebungFilter
{
public:
    UebungFilter() = default;

    QString nr;
    int diszi = 0;
    QString text;
    double minPoints = 0.0;
    double maxPoints = 0.0;
    double points = 0.0;
};

#endif // UEBUNGFILTER_H
