#ifndef FAKERECORD_H
#define FAKERECORD_H

#include <QString>

// A record kind of the smallest form for KesuDBList: the same means equal names, similar
// means the same first letter; it calls itself a club ("Verein").
struct FakeRecord
{
    int id;
    QString name;
    int listId() const { return id; }
    QString listName() const { return name; }
    static QString listKind() { return QStringLiteral("Verein"); }
    bool isSame(const FakeRecord &other) const { return name == other.name; }
    bool isSimilar(const FakeRecord &other) const { return name.at(0) == other.name.at(0); }
};

#endif // FAKERECORD_H
