#ifndef KESULISTINGITEM_H
#define KESULISTINGITEM_H

#include <QCollatorSortKey>
#include <QStringList>
#include <QTreeWidgetItem>

#include <optional>

// A row of a record listing. It keeps its texts itself, one allocation for all columns
// instead of one entry per column in the item's role tables, which is most of what a row
// costs in a register of many thousand persons. Rows sort by the text of the sorted column
// as a reader of the program's language orders it (nameCollator()), not by character code;
// the collation key of that text is made at the first comparison and kept until the text
// changes, so that sorting costs one key per row and then byte comparisons. Rows put in
// order together (sortRows()) compare by their rank in that order, which costs an integer
// comparison where keys are compared byte by byte.
class KesuListingItem : public QTreeWidgetItem
{
public:
    explicit KesuListingItem(const QStringList &texts, int type = Type);
    ~KesuListingItem() override;

    // The texts of all columns, without going through data().
    const QStringList &texts() const { return columnTexts; }
    // Whether the column shows a picture, without going through data().
    bool hasIcon(int column) const;

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant &value) override;
    bool operator<(const QTreeWidgetItem &other) const override;

    // Puts `rows` in the order a tree sorting them by `column` in `order` gives them: a
    // stable sort of them as they come. Returns false, leaving them as they are, when not
    // every row is a KesuListingItem.
    static bool sortRows(QList<QTreeWidgetItem *> &rows, int column, Qt::SortOrder order);

private:
    const QCollatorSortKey &sortKey(int column) const;
    void forgetKey();

    QStringList columnTexts;
    // The columns (of the first 32) that show a picture; any later column counts as one.
    quint32 iconColumns = 0;
    mutable int keyColumn = -1;
    mutable std::optional<QCollatorSortKey> key;
    // Rows ranked by one sortRows() share its number (0: not ranked); equal keys have equal
    // ranks, so that ranks order exactly as keys do.
    mutable quint64 rankedBy = 0;
    int rank = 0;
};

#endif // KESULISTINGITEM_H
