#ifndef COLUMNFITTER_H
#define COLUMNFITTER_H

#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QVector>

class QModelIndex;
class QStyle;
class QTreeWidget;
class QTreeWidgetItem;

// Keeps the columns of a listing's tree as wide as their widest text, with a little air,
// and lets the columns that hold names share the room a wider window gives, so that no
// name is cut off: not at the first showing, not when rows come in later (an import into
// an open, empty listing), not after the window grew. Each row is measured once, when it
// comes in; a new font or style measures every row again. Only the texts that come near
// the widest by a quick estimate (the sum of their characters' advances) are laid out, and
// the item delegate is asked for the widest row alone, so that a register of many thousand
// persons costs little more than reading their texts.
class ColumnFitter : public QObject
{
    Q_OBJECT

public:
    explicit ColumnFitter(QTreeWidget *tree);
    ~ColumnFitter() override;

    // The columns that hold names; they take the room the window has to spare.
    void setNameColumns(const QList<int> &columns);
    // Makes the tree at least as wide as all columns need, so that the window around it
    // grows to show every column whole.
    void setShowAllColumns(bool on);
    // The width the texts of the column need, with the air, whatever room there is.
    int neededWidth(int column) const;
    // Measures every row again and applies the widths.
    void refit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Column
    {
        qreal text = 0;  // the widest text (and icon) laid out
        int width = 0;   // its row as the item delegate measures it
    };

    void rowsInserted(const QModelIndex &parent, int first, int last);
    void rowsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles);
    void rowsRemoved(const QModelIndex &parent);
    void forgetWidths();
    void measure(int first, int last);
    qreal advance(QChar c);
    qreal iconWidth(const QTreeWidgetItem *item, int column) const;
    qreal iconSide() const;
    qreal estimate(const QString &text);
    qreal laidOut(const QTreeWidgetItem *item, int column) const;
    int measured(int row, int column) const;
    void apply();

    QTreeWidget *tree;
    QList<int> nameColumns;
    bool showAll = false;
    bool applying = false;
    QVector<Column> columns;
    // The font and style the widths were measured in.
    QFont measuredFont;
    QStyle *measuredStyle = nullptr;
    QVector<qreal> latinAdvances;
    QHash<ushort, qreal> otherAdvances;
};

#endif // COLUMNFITTER_H
