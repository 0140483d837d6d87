#ifndef LISTINGCOLUMNS_H
#define LISTINGCOLUMNS_H

// Checks of a listing's columns as a user sees them: shown in a window, filled while open,
// in a window that grows; and what a column must be at least as wide as to show a text
// whole rather than cut off with "…".

#include <QFontMetrics>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

// The moments at which the columns are checked, as the `when` column of a test's data:
// "open" when the listing is first shown, "filled" after rows came into it while it was
// open and empty (an import), "enlarged" after its window grew.
inline void addColumnCheckMoments()
{
    QTest::addColumn<QString>("when");
    QTest::newRow("first open") << QStringLiteral("open");
    QTest::newRow("filled after opening empty") << QStringLiteral("filled");
    QTest::newRow("window enlarged") << QStringLiteral("enlarged");
}

// The text's advance in the tree's font with the item's text margins, and the check box in
// front of it when the column has one.
inline int widthNeeded(const QTreeWidget *tree, const QString &text, bool withCheckBox)
{
    QStyle *style = tree->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
    int width = tree->fontMetrics().horizontalAdvance(text) + 2 * margin;
    if (withCheckBox)
        width += style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, tree);
    return width;
}

// The sum of the tree's column widths.
inline int columnsWidth(const QTreeWidget *tree)
{
    int width = 0;
    for (int column = 0; column < tree->columnCount(); ++column)
        width += tree->columnWidth(column);
    return width;
}

// Puts the listing into the window, shows it `width` pixels wide and waits until it is.
inline bool showInWindow(QWidget &window, QWidget *listing, int width)
{
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(listing);
    window.resize(width, 300);
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

// Makes the window wide; true when the columns then fill the tree and `column` took part
// of the new room.
inline bool columnGrowsWithTheWindow(QWidget &window, const QTreeWidget *tree, int column)
{
    const int before = tree->columnWidth(column);
    window.resize(1600, window.height());
    return QTest::qWaitFor([tree]() { return columnsWidth(tree) == tree->viewport()->width(); })
           && tree->columnWidth(column) > before;
}

#endif // LISTINGCOLUMNS_H
