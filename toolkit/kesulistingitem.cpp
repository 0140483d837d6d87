/*
 * Rows of a tree listing keep all column texts in one string list and answer the text roles from
 * it, while icons and other roles stay with the base item. Rows sort by collation keys, cached for
 * one column and dropped when that column's text changes. sortRows() orders a set of rows at once
 * and stamps each with a rank and that sorting's number, so operator< can compare two rows of one
 * sorting as integers.
 */
#include "kesulistingitem.h"

#include "nameorder.h"

#include <QTreeWidget>

#include <QVector>

#include <algorithm>
#include <numeric>
#include <typeinfo>

namespace {

// Marks the last column in the item's own role table, so that columnCount() counts every
// column although the texts are kept apart.
const int lastColumnRole = Qt::UserRole + 0x7f00;

bool isTextRole(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

} // namespace

// Only an empty list sets no marker; with three texts the marker sits in column 2, so the base
// counts three columns.
KesuListingItem::KesuListingItem(const QStringList &texts, int type) : QTreeWidgetItem(type), columnTexts(texts)
{
    if (!texts.isEmpty())
        QTreeWidgetItem::setData(texts.size() - 1, lastColumnRole, true);
}

KesuListingItem::~KesuListingItem() = default;

QVariant KesuListingItem::data(int column, int role) const
{
    if (isTextRole(role))
        return column >= 0 && column < columnTexts.size() ? QVariant(columnTexts.at(column)) : QVariant();
    return QTreeWidgetItem::data(column, role);
}

void KesuListingItem::setData(int column, int role, const QVariant &value)
{
    if (column < 0)
        return;
    if (isTextRole(role)) {
        const QString text = value.toString();
        // An unchanged text returns here, so the tree hears nothing of it.
        if (column < columnTexts.size() && columnTexts.at(column) == text)
            return;
        // Writing column 5 of a two-column row first pads columns 2 to 4 with empty strings.
        while (columnTexts.size() <= column)
            columnTexts.append(QString());
        columnTexts[column] = text;
        if (column == keyColumn)
            forgetKey();
        // The base keeps the same text and tells the tree.
        if (treeWidget())
            QTreeWidgetItem::setData(column, role, value);
        else if (column >= columnCount())
            QTreeWidgetItem::setData(column, lastColumnRole, true);
        return;
    }
    // Icon columns below 32 are kept as bits for hasIcon(); column 3 is the bit of value 8, and a
    // null value clears it.
    if (role == Qt::DecorationRole && column < 32) {
        if (value.isNull())
            iconColumns &= ~(1u << column);
        else
            iconColumns |= 1u << column;
    }
    QTreeWidgetItem::setData(column, role, value);
}

bool KesuListingItem::hasIcon(int column) const
{
    if (column >= 32)
        return !QTreeWidgetItem::data(column, Qt::DecorationRole).isNull();
    return column >= 0 && (iconColumns & (1u << column));
}

const QCollatorSortKey &KesuListingItem::sortKey(int column) const
{
    // Building a key for another column replaces the cached one and clears rankedBy, so the row
    // drops out of rank comparisons.
    if (!key || keyColumn != column) {
        key = nameCollator().sortKey(columnTexts.value(column));
        keyColumn = column;
        rankedBy = 0;
    }
    return *key;
}

void KesuListingItem::forgetKey()
{
    key.reset();
    rankedBy = 0;
}

bool KesuListingItem::operator<(const QTreeWidgetItem &other) const
{
    const QTreeWidget *view = treeWidget();
    const int column = view ? view->sortColumn() : 0;
    // Asked many times per row while a large listing sorts: the exact type is checked, which
    // costs a pointer comparison where a dynamic_cast walks the class tree.
    if (typeid(other) == typeid(KesuListingItem)) {
        const auto &row = static_cast<const KesuListingItem &>(other);
        // Ranks count only for rows of one sortRows() holding keys of the sorted column; ranks 3
        // and 5 answer true without the keys.
        if (rankedBy != 0 && rankedBy == row.rankedBy && keyColumn == column && row.keyColumn == column)
            return rank < row.rank;
        return sortKey(column).compare(row.sortKey(column)) < 0;
    }
    // Any other exact type, subclasses included, compares by displayed text with no cached key.
    return nameCollator().compare(text(column), other.text(column)) < 0;
}

bool KesuListingItem::sortRows(QList<QTreeWidgetItem *> &rows, int column, Qt::SortOrder order)
{
    QVector<KesuListingItem *> items;
    items.reserve(rows.size());
    for (QTreeWidgetItem *row : qAsConst(rows)) {
        if (typeid(*row) != typeid(KesuListingItem))
            return false;
        items.append(static_cast<KesuListingItem *>(row));
    }
    QVector<int> ascending(items.size());
    std::iota(ascending.begin(), ascending.end(), 0);
    // Every key is built in this sort, before any rank is set, since building a key clears the
    // stamp.
    std::stable_sort(ascending.begin(), ascending.end(), [&items, column](int a, int b) {
        return items.at(a)->sortKey(column).compare(items.at(b)->sortKey(column)) < 0;
    });
    static quint64 sortings = 0;
    ++sortings;
    // Equal keys share a rank: keys A, A, B get ranks 0, 0, 1.
    int rank = 0;
    for (int i = 0; i < ascending.size(); ++i) {
        KesuListingItem *item = items.at(ascending.at(i));
        if (i > 0 && items.at(ascending.at(i - 1))->sortKey(column).compare(item->sortKey(column)) != 0)
            ++rank;
        item->rank = rank;
        item->rankedBy = sortings;
    }
    // Reversing would also reverse equal rows; sorting the incoming order by falling rank instead
    // turns x(A), y(B), z(A) into y, x, z.
    QVector<int> sorted = ascending;
    if (order == Qt::DescendingOrder) {
        // As the tree sorts downwards: equal rows keep the order they came in.
        std::iota(sorted.begin(), sorted.end(), 0);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&items](int a, int b) { return items.at(b)->rank < items.at(a)->rank; });
    }
    for (int i = 0; i < sorted.size(); ++i)
        rows[i] = items.at(sorted.at(i));
    return true;
}
