#ifndef SAMERECORDQUESTION_H
#define SAMERECORDQUESTION_H

#include <QString>

#include <functional>

// The one decision the data store cannot take itself: whether a record that looks very
// much like a stored one (a club typed a second time, an athlete imported again) is the
// same. The GUI installs an answer that asks the user; without one the answer is no, so
// that a program without a user never joins records on a guess.
class SameRecordQuestion
{
public:
    // kind: "Verein", "Sportler", "Team"; record: the name of the new record; entry: the
    // name of the stored one it resembles. True when they are the same.
    using Answer = std::function<bool(const QString &kind, const QString &record, const QString &entry)>;

    // Installs the answer; an empty one restores "no".
    static void install(const Answer &answer);
    static bool ask(const QString &kind, const QString &record, const QString &entry);
};

#endif // SAMERECORDQUESTION_H
