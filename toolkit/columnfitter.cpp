#include "columnfitter.h"

#include "kesulistingitem.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QtMath>
#include <QResizeEvent>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Air to the right of the widest text.
const int air = 10;

// The widest text is sought among the rows whose quick estimate comes this near the widest
// estimate; only their texts are laid out.
qreal candidateRange(qreal estimate)
{
    return 8 + estimate / 8;
}

// How many texts of a column are laid out at most in one measuring.
const int mostLaidOut = 16;

// How much wider than the sum of its characters' advances a text may come out when laid out
// (kerning, shaping).
qreal shapingSlack(qreal estimate)
{
    return 2 + estimate / 64;
}

} // namespace

ColumnFitter::ColumnFitter(QTreeWidget *tree)
    : QObject(tree), tree(tree), measuredFont(tree->font()), measuredStyle(tree->style()), latinAdvances(256, -1.0)
{
    QAbstractItemModel *model = tree->model();
    connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnFitter::rowsInserted);
    connect(model, &QAbstractItemModel::dataChanged, this, &ColumnFitter::rowsChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnFitter::rowsRemoved);
    connect(model, &QAbstractItemModel::modelReset, this, [this]() {
        forgetWidths();
        apply();
    });
    connect(tree->header(), &QHeaderView::sectionCountChanged, this, [this]() { apply(); });
    tree->installEventFilter(this);
    tree->viewport()->installEventFilter(this);
}

ColumnFitter::~ColumnFitter() = default;

void ColumnFitter::setNameColumns(const QList<int> &columnList)
{
    nameColumns = columnList;
    apply();
}

void ColumnFitter::setShowAllColumns(bool on)
{
    showAll = on;
    apply();
}

int ColumnFitter::neededWidth(int column) const
{
    const int contents = column < columns.size() && columns.at(column).width > 0 ? columns.at(column).width + air : 0;
    return qMax(contents, tree->header()->sectionSizeHint(column));
}

void ColumnFitter::refit()
{
    latinAdvances.fill(-1.0);
    otherAdvances.clear();
    measuredFont = tree->font();
    measuredStyle = tree->style();
    forgetWidths();
    if (tree->topLevelItemCount() > 0)
        measure(0, tree->topLevelItemCount() - 1);
    apply();
}

bool ColumnFitter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tree->viewport()) {
        if (event->type() == QEvent::Resize) {
            const auto *resize = static_cast<QResizeEvent *>(event);
            if (resize->size().width() != resize->oldSize().width())
                apply();
        }
    } else if (watched == tree) {
        switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::StyleChange:
            refit();
            break;
        case QEvent::Show:
            // Only now are font and style those of the window the listing is shown in.
            if (measuredFont != tree->font() || measuredStyle != tree->style())
                refit();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ColumnFitter::rowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent.isValid())
        return;
    measure(first, last);
    apply();
}

void ColumnFitter::rowsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QVector<int> &roles)
{
    // A ticked box changes no width.
    if (topLeft.parent().isValid()
        || !(roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::DecorationRole)))
        return;
    measure(topLeft.row(), bottomRight.row());
    apply();
}

void ColumnFitter::rowsRemoved(const QModelIndex &parent)
{
    // A listing that was emptied is filled anew: its columns fit the new rows alone.
    if (!parent.isValid() && tree->topLevelItemCount() == 0) {
        forgetWidths();
        apply();
    }
}

void ColumnFitter::forgetWidths()
{
    columns.fill(Column());
}

qreal ColumnFitter::advance(QChar c)
{
    const ushort code = c.unicode();
    if (code < 256) {
        qreal &known = latinAdvances[code];
        if (known < 0)
            known = QFontMetricsF(tree->font()).horizontalAdvance(c);
        return known;
    }
    auto found = otherAdvances.constFind(code);
    if (found != otherAdvances.constEnd())
        return found.value();
    const qreal width = QFontMetricsF(tree->font()).horizontalAdvance(c);
    otherAdvances.insert(code, width);
    return width;
}

qreal ColumnFitter::iconWidth(const QTreeWidgetItem *item, int column) const
{
    const auto *row = dynamic_cast<const KesuListingItem *>(item);
    if (row ? !row->hasIcon(column) : item->data(column, Qt::DecorationRole).isNull())
        return 0;
    return iconSide();
}

qreal ColumnFitter::iconSide() const
{
    return tree->iconSize().isValid() ? tree->iconSize().width()
                                      : tree->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, tree);
}

qreal ColumnFitter::estimate(const QString &text)
{
    // Asked for every character of every row: the advances of Latin-1 characters are read
    // straight from their table.
    const qreal *latin = latinAdvances.constData();
    qreal width = 0;
    for (const QChar c : text) {
        const ushort code = c.unicode();
        const qreal known = code < 256 ? latin[code] : -1.0;
        width += known >= 0 ? known : advance(c);
    }
    return width;
}

qreal ColumnFitter::laidOut(const QTreeWidgetItem *item, int column) const
{
    return QFontMetricsF(tree->font()).horizontalAdvance(item->text(column)) + iconWidth(item, column);
}

int ColumnFitter::measured(int row, int column) const
{
    int width = tree->sizeHintForIndex(tree->model()->index(row, column)).width();
    // The first column of a tree with expand handles starts one step in.
    if (column == 0 && tree->rootIsDecorated())
        width += tree->indentation();
    return width;
}

void ColumnFitter::measure(int first, int last)
{
    const int count = tree->columnCount();
    if (columns.size() < count)
        columns.resize(count);
    if (first > last || count == 0)
        return;
    // The estimates row by row, each row's texts read once.
    const int rows = last - first + 1;
    QVector<const QTreeWidgetItem *> items(rows);
    QVector<qreal> rowEstimates(rows * count);
    QStringList texts;
    const qreal side = iconSide();
    for (int r = 0; r < rows; ++r) {
        const QTreeWidgetItem *item = tree->topLevelItem(first + r);
        items[r] = item;
        const auto *row = dynamic_cast<const KesuListingItem *>(item);
        if (row) {
            texts = row->texts();
        } else {
            texts.clear();
            for (int c = 0; c < count; ++c)
                texts << item->text(c);
        }
        for (int c = 0; c < count; ++c) {
            const qreal icon = row ? (row->hasIcon(c) ? side : 0) : iconWidth(item, c);
            rowEstimates[r * count + c] = (c < texts.size() ? estimate(texts.at(c)) : 0) + icon;
        }
    }
    QVector<QPair<qreal, int>> estimates;
    estimates.reserve(rows);
    for (int c = 0; c < count; ++c) {
        Column &column = columns[c];
        estimates.clear();
        qreal widest = 0;
        for (int r = 0; r < rows; ++r) {
            const qreal e = rowEstimates.at(r * count + c);
            estimates.append({e, r});
            widest = qMax(widest, e);
        }
        // Only rows that may beat the widest so far are laid out, widest estimate first,
        // until no further row can.
        const qreal floor = qMax(widest - candidateRange(widest), column.text - shapingSlack(column.text));
        const auto end = std::partition(estimates.begin(), estimates.end(),
                                        [floor](const QPair<qreal, int> &e) { return e.first >= floor; });
        // At most the first few beyond the limit of laid-out texts are looked at: only they
        // need their order (texts of one width, as dates, are all candidates).
        std::partial_sort(estimates.begin(), estimates.begin() + qMin<int>(mostLaidOut + 1, end - estimates.begin()),
                          end, [](const QPair<qreal, int> &a, const QPair<qreal, int> &b) { return a.first > b.first; });
        // Texts of the same width (numbers, dates, codes) would all be candidates: after a
        // few, the rest is allowed for by their estimates and the slack, a few pixels more
        // than the widest may need.
        int widestRow = -1;
        int laid = 0;
        qreal bound = 0;
        for (auto e = estimates.begin(); e != end && e->first + shapingSlack(e->first) >= column.text; ++e) {
            if (laid++ == mostLaidOut) {
                bound = e->first + shapingSlack(e->first);
                break;
            }
            const qreal width = laidOut(items.at(e->second), c);
            // The first row measured also counts when its text is empty: its check box does.
            if (width > column.text || (column.width == 0 && widestRow < 0)) {
                column.text = qMax(column.text, width);
                widestRow = e->second;
            }
        }
        // The delegate adds what is not text (margins, check box), the same on every row.
        if (widestRow >= 0)
            column.width = qMax(column.width, measured(first + widestRow, c));
        if (bound > column.text) {
            column.width += qCeil(bound - column.text);
            column.text = bound;
        }
    }
}

void ColumnFitter::apply()
{
    if (applying)
        return;
    applying = true;
    QHeaderView *header = tree->header();
    const int count = header->count();
    QVector<int> widths(count);
    int total = 0;
    for (int c = 0; c < count; ++c) {
        widths[c] = header->isSectionHidden(c) ? 0 : neededWidth(c);
        total += widths.at(c);
    }
    // First the tree's own width, which may change the room there is.
    if (showAll)
        tree->setMinimumWidth(total + 2 * tree->frameWidth()
                              + tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree));
    QList<int> growing;
    for (int c : qAsConst(nameColumns)) {
        if (c >= 0 && c < count && !header->isSectionHidden(c))
            growing << c;
    }
    const int spare = tree->viewport()->width() - total;
    if (spare > 0 && !growing.isEmpty()) {
        for (int i = 0; i < growing.size(); ++i)
            widths[growing.at(i)] += spare / growing.size() + (i < spare % growing.size() ? 1 : 0);
    }
    for (int c = 0; c < count; ++c) {
        if (!header->isSectionHidden(c) && header->sectionSize(c) != widths.at(c))
            header->resizeSection(c, widths.at(c));
    }
    applying = false;
}
