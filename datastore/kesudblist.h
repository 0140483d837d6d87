#ifndef KESUDBLIST_H
#define KESUDBLIST_H

#include "samerecordquestion.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

// A list of records of one kind, as the database facades return them. For the kinds that
// imports or users can duplicate (clubs, athletes, teams) it finds an entry that is the
// same as, or very similar to, a given record; in the similar case the installed
// SameRecordQuestion decides (in the program: the user).
//
// The record type provides:
//   int listId() const              database ID, 0 while not stored
//   QString listName() const        display name used in the questions
//   static QString listKind()       "Verein", "Sportler", "Team"
//   bool isSame(const T &) const    and   bool isSimilar(const T &) const
// The tests are always called on the list entry with the given record as argument; an
// entry with the record's own ID is the record itself and never reported.
template <class T>
class KesuDBList : public QList<T>
{
public:
    KesuDBList() = default;
    KesuDBList(const QList<T> &other) : QList<T>(other) {}
    virtual ~KesuDBList() = default;

    int find(const T &record, bool askSimilar)
    {
        if (const T *same = findSame(record))
            return same->listId();
        if (askSimilar) {
            if (const T *similar = findSimilar(record))
                return similar->listId();
        }
        return 0;
    }

    T *findSimilar(const T &record)
    {
        for (T &entry : *this) {
            if (entry.listId() == record.listId() || !entry.isSimilar(record))
                continue;
            if (SameRecordQuestion::ask(T::listKind(), record.listName(), entry.listName()))
                return &entry;
        }
        return nullptr;
    }

    // The entry that is the same as the record; with `notice`, the text that tells the
    // user so ("Verein 'X' existiert bereits!"), for the caller to show.
    T *findSame(const T &record, QString *notice = nullptr)
    {
        for (T &entry : *this) {
            if (entry.listId() == record.listId() || !entry.isSame(record))
                continue;
            if (notice) {
                *notice = QCoreApplication::translate("KesuDBList", "%1 '%2' existiert bereits!\n")
                              .arg(T::listKind(), entry.listName());
            }
            return &entry;
        }
        return nullptr;
    }
};

#endif // KESUDBLIST_H
