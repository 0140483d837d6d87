#ifndef NAMEORDER_H
#define NAMEORDER_H

#include <QCollator>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <numeric>

// The order in which listings and selectors show names: as a reader of the program's
// language orders them (an umlaut beside its plain letter, ß as ss, case and accents only
// between otherwise equal names), not by character code.

// The collator of the program's language; made on first use and kept, so that it costs
// nothing per name. Sorting many names goes through its sort keys.
const QCollator &nameCollator();
// Reads the program's language again (after the user chose another one).
void followProgramLanguage();
// The locale whose order a language folder's code stands for: "DE" German, "GB" British
// English, any other code the language it names; German when it names none.
QLocale nameOrderLocale(const QString &languageCode);

// Sorts `items` by the names `namesOf(item)` gives, the first name first and each further
// one only between items whose earlier names are equal; items of equal names keep their
// order. Each name's sort key is made once.
template <typename T, typename NamesOf>
void sortByNames(QList<T> &items, NamesOf namesOf)
{
    const QCollator &collator = nameCollator();
    QVector<QVector<QCollatorSortKey>> keys;
    keys.reserve(items.size());
    for (const T &item : qAsConst(items)) {
        QVector<QCollatorSortKey> itemKeys;
        for (const QString &name : namesOf(item))
            itemKeys.append(collator.sortKey(name));
        keys.append(itemKeys);
    }
    QVector<int> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) {
        const QVector<QCollatorSortKey> &first = keys.at(a);
        const QVector<QCollatorSortKey> &second = keys.at(b);
        for (int level = 0; level < first.size() && level < second.size(); ++level) {
            const int result = first.at(level).compare(second.at(level));
            if (result != 0)
                return result < 0;
        }
        return false;
    });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (int index : qAsConst(order))
        sorted.append(items.at(index));
    items = sorted;
}

#endif // NAMEORDER_H
