#ifndef TUMOMATCHPROPERTY_H
#define TUMOMATCHPROPERTY_H

// One stored property row of a match: its teams, the score of one stage, the two
// conditions or the decisive flag, told apart by the type.
struct TuMoMatchProperty
{
    enum Type {
        Teams = 1,       // t1, t2: team references
        Stage0 = 2,      // 2 to 5: goals of team 1 and team 2 at the end of stage 0 to 3
        Stage1 = 3,
        Stage2 = 4,
        Stage3 = 5,
        Conditions = 7,  // t1, t2: condition of team 1 and team 2
        Decisive = 8     // t1 = t2 = 0 or 1
    };

    int type = 0;
    int t1 = 0;
    int t2 = 0;

    bool operator==(const TuMoMatchProperty &other) const
    {
        return type == other.type && t1 == other.t1 && t2 == other.t2;
    }
    bool operator!=(const TuMoMatchProperty &other) const { return !(*this == other); }
};

#endif // TUMOMATCHPROPERTY_H
