#include "kesulistingitem.h"

#include "nameorder.h"

#include <QTreeWidget>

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
        if (column < columnTexts.size() && columnTexts.at(column) == text)
            return;
        while (columnTexts.size() <= column)
            columnTexts.append(QString());
        columnTexts[column] = text;
        if (column == keyColumn)
            key.reset();
        // The base keeps the same text and tells the tree.
        if (treeWidget())
            QTreeWidgetItem::setData(column, role, value);
        else if (column >= columnCount())
            QTreeWidgetItem::setData(column, lastColumnRole, true);
        return;
    }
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
    if (!key || keyColumn != column) {
        key = nameCollator().sortKey(columnTexts.value(column));
        keyColumn = column;
    }
    return *key;
}

bool KesuListingItem::operator<(const QTreeWidgetItem &other) const
{
    const QTreeWidget *view = treeWidget();
    const int column = view ? view->sortColumn() : 0;
    // Asked many times per row while a large listing sorts: the exact type is checked, which
    // costs a pointer comparison where a dynamic_cast walks the class tree.
    if (typeid(other) == typeid(KesuListingItem))
        return sortKey(column).compare(static_cast<const KesuListingItem &>(other).sortKey(column)) < 0;
    return nameCollator().compare(text(column), other.text(column)) < 0;
}
