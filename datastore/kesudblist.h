#ifndef KESUDBLIST_H
#define KESUDBLIST_H

#include "prompter.h"
#include "texthelpers.h"

#include <QCoreApplication>
#include <QList>

// A list of records of one kind, as the database facades return them. For the kinds that
// imports or users can duplicate (clubs, athletes, teams) it finds an entry that is the
// same as, or very similar to, a given record; in the similar case the user decides.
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
        if (const T *same = findSame(record, false))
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
            const QString text =
                QCoreApplication::translate("KesuDBList",
                                            "Die %1 <b>%2</b> und <b>%3</b> sind sehr ähnlich.<p>Handelt es sich um den gleichen %1 ?")
                    .arg(T::listKind(), record.listName().toHtmlEscaped(), entry.listName().toHtmlEscaped());
            if (Prompter::instance()->message(nullptr, QMessageBox::Question, QStringLiteral("findSimilar"), text,
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                == QMessageBox::Yes)
                return &entry;
        }
        return nullptr;
    }

    T *findSame(const T &record, bool tell)
    {
        for (T &entry : *this) {
            if (entry.listId() == record.listId() || !entry.isSame(record))
                continue;
            if (tell) {
                // Plain text; a stored name never passes for markup.
                const QString text = plainMessageText(
                    QCoreApplication::translate("KesuDBList", "%1 '%2' existiert bereits!\n")
                        .arg(T::listKind(), entry.listName()));
                Prompter::instance()->message(nullptr, QMessageBox::Critical, QStringLiteral("findSame"), text,
                                              QMessageBox::Ok, QMessageBox::Ok);
            }
            return &entry;
        }
        return nullptr;
    }
};

#endif // KESUDBLIST_H
