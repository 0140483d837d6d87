#ifndef KESUPTRLIST_H
#define KESUPTRLIST_H

#include "kesudbstring.h"

#include <QDebug>
#include <QList>

#include <new>

// A list of pointers to plain records with a cursor, which may own its entries. The
// rulebook queries allocate one record per result row into an owning list; the score
// sheet's judge queue only refers to records its caller keeps.
//
// Ownership follows the auto-delete flag: clearing an owning list releases its entries;
// a list that does not own them only forgets them. Copying and assigning never duplicate
// a record: the copy only refers to the same records and never owns them, so that no
// record is released twice.
template <class T>
class KesuPtrList
{
public:
    KesuPtrList() = default;
    // The same records, not owned by the copy.
    KesuPtrList(const KesuPtrList &other) : items(other.items) {}
    ~KesuPtrList() { clear(); }

    KesuPtrList &operator=(const KesuPtrList &other)
    {
        if (this == &other)
            return *this;
        // Records the source also holds are never released here: after the assignment
        // the target refers to them again.
        if (owning) {
            while (!items.isEmpty()) {
                T *item = items.takeFirst();
                if (!other.items.contains(item))
                    delete item;
            }
            qDebug("deep copy mapped to simple copy!!");
            owning = false;
        }
        items = other.items;
        cursor = 0;
        return *this;
    }

    // Releases the entries when the list owns them, else only forgets them.
    void clear()
    {
        if (owning) {
            while (!items.isEmpty())
                delete items.takeFirst();
        }
        items.clear();
    }

    bool autoDelete() const { return owning; }
    // Clears the list under the old setting first.
    void setAutoDelete(bool on)
    {
        clear();
        owning = on;
    }

    // A new record for the list to own; null when none can be allocated.
    static T *allocate() { return new (std::nothrow) T(); }

    void append(T *item) { items.append(item); }
    int count() const { return items.size(); }
    bool isEmpty() const { return items.isEmpty(); }
    T *at(int index) const { return items.value(index, nullptr); }
    T *first() const { return items.value(0, nullptr); }
    bool contains(const T *item) const { return items.contains(const_cast<T *>(item)); }

    // Takes the first entry off; it is released when the list owns it.
    void removeFirst()
    {
        if (items.isEmpty())
            return;
        T *item = items.takeFirst();
        if (owning)
            delete item;
    }

    // The cursor of an iteration: set to 0 when one starts, left equal to the count when
    // it runs off the end.
    int current() const { return cursor; }
    void setCurrent(int index) { cursor = index; }
    T *firstItem()
    {
        cursor = 0;
        return items.value(cursor, nullptr);
    }
    T *nextItem()
    {
        if (cursor < items.size())
            ++cursor;
        return items.value(cursor, nullptr);
    }

    typename QList<T *>::const_iterator begin() const { return items.constBegin(); }
    typename QList<T *>::const_iterator end() const { return items.constEnd(); }

private:
    QList<T *> items;
    int cursor = 0;
    bool owning = false;
};

// The category list of the rulebook: display names with their category IDs.
using KesuDBStringList = KesuPtrList<KesuDBString>;

#endif // KESUPTRLIST_H
